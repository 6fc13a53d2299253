/*
 * Runs the lobby session from program start to quit: startup and the version check, connecting and
 * logging in, the lobby's buttons, starting the game, disconnecting and closing. Long waits run in
 * place through waitUntil and pumpEvents, so button presses and socket signals arrive while a
 * method is still waiting, and the class's own flags keep those re-entered calls from repeating
 * work. SessionState flags carry progress between them: ClosingDown, LoginFailed and LoginAccepted
 * end waits, and AbortPanelReveal keeps the controls panel when a disconnect follows. StartUp must
 * run before Connect, since it sets ServerHost.
 */
#include "SessionFlow.h"

#include "ClientCore.h"
#include "ConnectedPlayers.h"
#include "Conversions.h"
#include "DisplayMode.h"
#include "EventPump.h"
#include "LoginTexts.h"
#include "NewsFiles.h"
#include "ProgramShell.h"
#include "ReceivePath.h"
#include "ResourcePictures.h"
#include "ServerAddress.h"
#include "SoundPlayer.h"
#include "StatusLamp.h"
#include "TextFiles.h"
#include "TitleAnimation.h"
#include "Twips.h"
#include "UserDialogs.h"
#include "WindowSlide.h"
#include "WireText.h"
#include "WorldState.h"
#include "frmClientMain.h"
#include "frmDataWarehouse.h"
#include "frmFakeGameForm.h"
#include "frmWhatsNew.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

namespace gloomveil {

namespace {

// Closes the farewell message that Quit shows after the feedback address.
const char* const FarewellThanks =
    "Thank you to every player who braved the early dungeons with us: your reports, "
    "ideas and patience made Gloomveil what it is.";

} // namespace

// The constructor only wires signals; the New User and Player Details buttons do nothing when no
// accounts port is plugged in.
SessionFlow::SessionFlow(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts)) {
    frmClientMain& main = m_parts.main;
    connect(&main, &frmClientMain::connectClicked, this, &SessionFlow::Connect);
    connect(&main, &frmClientMain::disconnectClicked, this, &SessionFlow::Disconnect);
    connect(&main, &frmClientMain::quitClicked, this, &SessionFlow::Quit);
    connect(&main, &frmClientMain::closeRequested, this, &SessionFlow::CloseMainWindow);
    connect(&main, &frmClientMain::newUserClicked, this, [this] {
        if (m_parts.ports.accounts)
            m_parts.ports.accounts->openNewUser();
    });
    connect(&main, &frmClientMain::whatsNewClicked, this, [this] {
        // A modal dialog on the stack: exec runs its own event loop until the player closes it.
        frmWhatsNew news(m_parts.core.home(), &m_parts.main);
        news.exec();
    });
    connect(&main, &frmClientMain::startGameClicked, this, &SessionFlow::StartGame);
    connect(&main, &frmClientMain::playerDetailsClicked, this, [this] {
        if (m_parts.ports.accounts)
            m_parts.ports.accounts->openPlayerDetails();
    });
    connect(&m_parts.core.dispatcher(), &Dispatcher::timeCaptionChanged, m_parts.main.lblTime(),
            &QLabel::setText);
    // A server that hangs up while we wait for its login answer ends the
    // wait the way a refusal does.
    // Each connection is disconnected once, however many of a refusal, the
    // server's close and the player ask for it.
    connect(&m_parts.core.connection(), &Connection::connected, this,
            [this] { m_disconnected = false; });
    // Acts only during Connect's login wait: LoginFailed is one of that wait's end conditions, so
    // Connect returns without completing the login, and AbortPanelReveal makes Disconnect leave
    // the controls panel as it is.
    connect(&m_parts.core.connection(), &Connection::closedByPeer, this, [this] {
        if (!m_waitingForLogin)
            return;
        SessionState& state = m_parts.core.state();
        state.LoginFailed = true;
        state.AbortPanelReveal = true;
        Disconnect();
    });
    // Generic commands end the program through the same farewell path as the Quit button.
    m_parts.core.genericCommands().setQuitAction([this] { Quit(); });
}

bool SessionFlow::noRes() const {
    // Matches a whole argument, case included: "NORES" counts, "-nores" does not.
    return m_parts.arguments.contains(QStringLiteral("NORES"));
}

void SessionFlow::playSound(const QString& name) {
    // With no sound player every cue is silent.
    if (m_parts.sounds)
        m_parts.sounds->playCue(name);
}

void SessionFlow::showImageStore(const QString& caption) {
    m_parts.imageStore.setWindowTitle(caption);
    m_parts.imageStore.show();
    // Pumping lets the window paint before the long work that follows blocks the loop.
    pumpEvents();
}

void SessionFlow::info(const QString& text, bool select) {
    m_parts.core.infoList().addLine(text, select);
}

void SessionFlow::endProgram() {
    m_parts.core.shell().endProgram();
}

void SessionFlow::enableConnectAndNewUser() {
    m_parts.main.cmdConnect()->setEnabled(true);
    m_parts.main.cmdNewUser()->setEnabled(true);
}

bool SessionFlow::isUpdateAccount() const {
    // Both sides are trimmed and upper-cased as loginText sends them, so the comparison sees the
    // texts the server receives.
    const QString user = upperSingleByte(TrimOrEmpty(m_parts.main.txtUsername()->text()));
    const QString password = upperSingleByte(TrimOrEmpty(m_parts.main.txtPassword()->text()));
    return user == m_parts.settings.updateAccountUser &&
           password == m_parts.settings.updateAccountPassword;
}

// Each step that may show a dialog or load resources is followed by a hasEnded check, since ending
// the program during it must stop the rest of startup.
void SessionFlow::StartUp() {
    ClientCore& core = m_parts.core;
    SessionState& state = core.state();
    frmClientMain& main = m_parts.main;

    state.PlayerPictureNumber = 1;
    state.SoundAvailable = false;
    showImageStore(QStringLiteral("Gloomveil - Please Wait"));
    if (m_parts.sounds)
        state.SoundAvailable = m_parts.sounds->CheckSoundDevice(core.dialogs());
    if (core.shell().hasEnded())
        return;

    // Switches are whole arguments: a home folder's path may hold the letters.
    if (m_parts.arguments.contains(QStringLiteral("LOGFILE"))) {
        state.CommandLogEnabled = true;
        // A rule of 65 dashes frames the caption and start time in the command log.
        const QString rule(65, QLatin1Char('-'));
        for (const QString& line :
             {QString(), rule,
              main.windowTitle() + QStringLiteral(" - ") +
                  QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
              rule})
            core.logs().appendCommand(line);
    }
    core.logs().emptyLoginLog();

    const QString ipFile = core.home().writablePath(QStringLiteral("ip.txt"));
    // An empty ip.txt is created so the player has a file to edit; left blank, it selects the
    // default host.
    if (!QFile::exists(ipFile))
        writeTextFile(ipFile, QString());
    state.ServerHost =
        serverHostFromIpFile(readLines(ipFile).value(0), m_parts.settings.defaultHost);

    // The version check needs ServerHost, so it comes after ip.txt is read.
    CheckVersion();
    if (core.shell().hasEnded() || state.ClosingDown)
        return;

    if (main.AVIPlayer()->open(core.home().filePath(QStringLiteral("Animation/title"))))
        main.AVIPlayer()->play();
    state.CurrentClanName = QStringLiteral("NO CLAN");
    state.CurrentPartyName = QStringLiteral("NO PARTY");
    // Without NORES the lobby owns its screen area: no frame, at the corner.
    if (!noRes())
        main.setWindowFlag(Qt::FramelessWindowHint, true);
    UpdateWhatsNew(core.home());
    const QString background = m_parts.pictures.LoadResourcePicture(QStringLiteral("bg3"));
    if (core.shell().hasEnded())
        return;
    main.setBackgroundPicture(background);
    showImageStore(QStringLiteral("Loading - Please wait"));
    m_parts.imageStore.ReconstructImages();
    if (core.shell().hasEnded())
        return;
    m_parts.imageStore.hide();

    main.move(0, 0);
    // The screen size is recorded before SetDisplayMode switches to 800 by 600.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        state.SavedScreenWidth = screen->size().width();
        state.SavedScreenHeight = screen->size().height();
    }
    if (!noRes())
        m_parts.displayMode.SetDisplayMode(800, 600);
    main.applyLobbySize();
    core.infoList().clear();
    // ClosingDown and PlayerDetailsMode start cleared once startup has finished.
    state.ClosingDown = false;
    state.PlayerDetailsMode = false;
    main.setWindowTitle(programCaption());
    main.lblVersion()->setText(programCaption());
    m_parts.world.NoAttackMessages[1] =
        QStringLiteral("You cannot attack in the here, Rottweilers on guard");
}

// Returns false on a refused connection, a timeout, closing down or an ended program, and true
// only when connected and not closing.
bool SessionFlow::waitForSocket(int timeoutMs) {
    Connection& connection = m_parts.core.connection();
    const SessionState& state = m_parts.core.state();
    // A refused connection ends the wait at once; only a server that does
    // not answer at all makes the attempt wait out its time.
    bool failed = false;
    const QMetaObject::Connection watch = connect(&connection, &Connection::failed, this,
                                                  [&failed](const QString&) { failed = true; });
    waitUntil(
        [&] {
            return connection.isConnected() || failed || state.ClosingDown ||
                   m_parts.core.shell().hasEnded();
        },
        timeoutMs);
    // The lambda holds a reference to the local flag, so the signal connection must be dropped
    // before returning.
    disconnect(watch);
    return connection.isConnected() && !state.ClosingDown;
}

// Opens a short connection: sends the HI text, waits up to versionReplyMs for the receive path to
// confirm, answers the server with OK or a timeout line, lingers for versionCheckLingerMs and
// closes. A socket that never connects is closed and Connect and New User are re-enabled without
// sending anything.
void SessionFlow::CheckVersion() {
    ClientCore& core = m_parts.core;
    SessionState& state = core.state();
    // Cleared first so a confirmation from an earlier check cannot end this wait.
    core.receivePath().clearVersionConfirmed();
    state.SessionConnected = true;

    const auto address = parseServerAddress(state.ServerHost);
    // A host text that does not parse is tried whole as the server address.
    core.connection().connectToServer(address.value_or(ServerAddress{state.ServerHost}));
    if (!waitForSocket(m_parts.settings.connectAttemptMs)) {
        if (state.ClosingDown || core.shell().hasEnded())
            return;
        core.connection().close();
        enableConnectAndNewUser();
        return;
    }
    core.sender().writeDirect(versionCheckText());
    pumpEvents();
    waitUntil([&] { return core.receivePath().VersionConfirmed() || core.shell().hasEnded(); },
              m_parts.settings.versionReplyMs);
    if (core.shell().hasEnded())
        return;
    core.sender().writeDirect(core.receivePath().VersionConfirmed()
                                  ? QStringLiteral(":Server Check OK#")
                                  : QStringLiteral("Error: Timeout on server check#"));
    pumpEvents();
    pauseFor(m_parts.settings.versionCheckLingerMs);
    core.connection().close();
}

// CurrentUserName is taken from the box before the connected check, so even a press that returns
// at once updates it.
void SessionFlow::Connect() {
    ClientCore& core = m_parts.core;
    SessionState& state = core.state();
    frmClientMain& main = m_parts.main;
    Connection& connection = core.connection();

    state.LoginAccepted = false;
    state.SessionConnected = true;
    state.CurrentUserName = main.txtUsername()->text();
    if (connection.isConnected())
        return;
    // Disabled before any wait so a second press cannot start another attempt; the returns for
    // missing fields or a failed connection re-enable them.
    main.cmdConnect()->setEnabled(false);
    main.cmdNewUser()->setEnabled(false);
    main.lblPlayerName()->setText(TrimOrEmpty(main.txtUsername()->text()));
    if (m_parts.ports.chat)
        m_parts.ports.chat->resetForConnect();
    state.CurrentUserNameUpper = upperSingleByte(main.txtUsername()->text());

    if (TrimOrEmpty(main.txtUsername()->text()).isEmpty()) {
        core.dialogs().showMessage(QStringLiteral("Please specify a Username"));
        enableConnectAndNewUser();
        return;
    }
    if (TrimOrEmpty(main.txtPassword()->text()).isEmpty()) {
        core.dialogs().showMessage(QStringLiteral("Please specify a Password"));
        enableConnectAndNewUser();
        return;
    }

    main.LED1()->setCode(1);
    main.LED1()->setFirstSwitch(true);
    main.LED1()->setSecondSwitch(true);

    const auto address = parseServerAddress(state.ServerHost);
    bool connected = false;
    // Up to 40 attempts; a refused connection fails at once, so only a silent server costs the
    // full time, e.g. 40 × 5000 ms = 200 s with connectAttemptMs at 5000.
    for (int attempt = 0; attempt < 40 && !connected; ++attempt) {
        info(QStringLiteral("Connecting..."), true);
        if (state.ClosingDown || core.shell().hasEnded())
            return;
        connection.connectToServer(address.value_or(ServerAddress{state.ServerHost}));
        connected = waitForSocket(m_parts.settings.connectAttemptMs);
        if (state.ClosingDown || core.shell().hasEnded())
            return;
        if (!connected) {
            info(QStringLiteral("Unable to connect.  Timeout Expired."), false);
            info(QStringLiteral("Not Connected"), true);
            main.LED1()->setCode(255);
            connection.close();
        }
    }
    if (!connected) {
        enableConnectAndNewUser();
        return;
    }

    info(QStringLiteral("Connected..."), false);
    info(QStringLiteral("Sending Login Request..."), true);
    core.sender().writeDirect(
        loginText(main.txtUsername()->text(), main.txtPassword()->text(), false));

    // The update account only delivers its login line: the connection closes without waiting for
    // an answer.
    if (isUpdateAccount()) {
        enableConnectAndNewUser();
        pumpEvents();
        core.dialogs().messageBox(QStringLiteral("SERVER UPDATE MESSAGE SENT OK!"));
        connection.close();
        info(QStringLiteral("Not Connected"), true);
        return;
    }

    // Both are reset before the wait so an earlier session's failure or completion cannot end it.
    state.LoginFailed = false;
    m_loginCompleted = false;
    // Connect can be re-entered from this wait; only the outermost call clears m_waitingForLogin,
    // so the closedByPeer handler keeps acting for the outer wait.
    const bool outerWait = !m_waitingForLogin;
    m_waitingForLogin = true;
    waitUntil(
        [&] {
            return (state.SessionConnected && state.LoginAccepted) || state.ClosingDown ||
                   state.LoginFailed || core.shell().hasEnded();
        },
        -1);
    if (outerWait)
        m_waitingForLogin = false;
    if (state.ClosingDown || state.LoginFailed || core.shell().hasEnded())
        return;
    // A Connect pressed again from inside this wait has completed the login.
    if (m_loginCompleted)
        return;
    completeLogin();
}

// Marks the login done before any widget change, so an outer Connect still waiting returns without
// repeating it. The chat opens 150 twips right of and 3500 twips below the main window's frame
// corner.
void SessionFlow::completeLogin() {
    m_loginCompleted = true;
    frmClientMain& main = m_parts.main;
    for (QWidget* w : QList<QWidget*>{main.cmdConnect(), main.cmdNewUser(), main.cmdQuit(),
                                      main.txtPassword(), main.txtUsername()})
        w->setEnabled(false);
    const QRect mainTwips = rectInTwips(main.frameGeometry());
    if (m_parts.ports.chat)
        m_parts.ports.chat->showPersonal(mainTwips.x() + 150, mainTwips.y() + 3500);
    main.cmdStartGame()->setEnabled(true);
    main.ShowControls(true);
    main.cmdDisconnect()->setEnabled(true);
    main.cmdPlayerDetails()->setEnabled(true);
    main.cmdWhatsNew()->setEnabled(true);
}

// m_disconnected is cleared only by the connection's connected signal, so a second call before the
// next connection does nothing.
void SessionFlow::Disconnect() {
    ClientCore& core = m_parts.core;
    SessionState& state = core.state();
    frmClientMain& main = m_parts.main;
    if (m_disconnected)
        return;
    m_disconnected = true;
    // Logged out: a later connection (the sign-up window's) that the server
    // closes is not a lost game session.
    state.LoginAccepted = false;

    main.LED1()->setCode(2);
    main.LED1()->setSecondSwitch(false);
    main.txtUsername()->setEnabled(true);
    main.txtPassword()->setEnabled(true);
    for (QPushButton* b :
         {main.cmdDisconnect(), main.cmdStartGame(), main.cmdPlayerDetails(), main.cmdConnect()})
        b->setEnabled(false);
    // A refused login, StartGame or closing down sets AbortPanelReveal, and then the controls
    // panel stays as it stands.
    if (!state.AbortPanelReveal)
        main.ShowControls(false);
    main.cmdConnect()->setEnabled(true);
    core.connection().close();
    info(QStringLiteral("Disconnected..."), true);
    state.SessionConnected = false;
    // A disconnected client shows nobody online: not the players, not the
    // contacts of the session that ended.
    m_parts.players.fillFromList(QString());
    if (m_parts.ports.chat)
        m_parts.ports.chat->sessionEnded();
    playSound(QStringLiteral("PowerOff.wav"));
    main.cmdNewUser()->setEnabled(true);
    // A loaded game screen is unloaded, so the next session starts from the lobby.
    if (GameScreen* game = core.gameScreen().get())
        game->unload();
    main.cmdQuit()->setEnabled(true);
}

// The scope guard clears m_enteringGame on every return, the early ones after the slide included.
void SessionFlow::StartGame() {
    ClientCore& core = m_parts.core;
    frmClientMain& main = m_parts.main;
    // One entry at a time: the slide lets a second press through.
    if (m_enteringGame || (m_parts.ports.game && m_parts.ports.game->isGameScreenLoaded()))
        return;
    m_enteringGame = true;
    const auto done = qScopeGuard([this] { m_enteringGame = false; });

    // Set first so a disconnect during the slide leaves the controls panel as it is.
    core.state().AbortPanelReveal = true;
    if (m_parts.ports.chat)
        m_parts.ports.chat->hideAndClearPanels();
    info(QStringLiteral("Initialising... Please Wait....."), true);
    pumpEvents();
    main.LED1()->setCode(0);
    playSound(QStringLiteral("PushAsideObject.wav"));

    frmFakeGameForm standBy(m_parts.pictures);
    if (core.shell().hasEnded())
        return;
    // The stand-by window starts just right of the main window at its size and slides left onto
    // it.
    const QRect place = main.frameGeometry();
    standBy.setFixedSize(place.size());
    standBy.move(place.x() + place.width(), place.y());
    standBy.show();
    standBy.raise();
    slideWindowTo(&standBy, place.x(), m_parts.motion);
    // The session may have ended while the window slid in.
    if (m_disconnected || core.shell().hasEnded())
        return;
    if (m_parts.ports.game)
        m_parts.ports.game->enterGame();
    // The stand-by window is hidden whether or not the game screen loaded; the lobby is hidden
    // only when it did.
    standBy.hide();
    playSound(QStringLiteral("PowerOn.wav"));
    if (m_parts.ports.game && m_parts.ports.game->isGameScreenLoaded())
        main.hide();
}

// The display mode is restored before the farewell message, and the program ends after a
// one-second pause that lets the message be seen.
void SessionFlow::Quit() {
    ClientCore& core = m_parts.core;
    m_parts.displayMode.RestoreDisplayMode();
    m_parts.main.hide();
    if (m_parts.ports.chat)
        m_parts.ports.chat->hide();
    core.dialogs().showMessage(QStringLiteral("Please send your comments to: ") +
                               m_parts.settings.feedbackEmail + QStringLiteral("\r\r") +
                               QString::fromLatin1(FarewellThanks));
    pumpEvents();
    pauseFor(1000);
    endProgram();
}

// A connected session asks first, and declining leaves everything running. ClosingDown is set
// before Disconnect so any wait still running returns at once.
void SessionFlow::CloseMainWindow() {
    ClientCore& core = m_parts.core;
    SessionState& state = core.state();
    if (state.SessionConnected) {
        if (!core.dialogs().showMessage(QStringLiteral("Do you want to disconnect?"), true, 0,
                                        1000))
            return;
        state.ClosingDown = true;
        state.AbortPanelReveal = true;
        Disconnect();
        pumpEvents();
        core.connection().close();
        endProgram();
        return;
    }
    state.ClosingDown = true;
    core.connection().close();
    endProgram();
}

} // namespace gloomveil
