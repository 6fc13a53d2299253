// Start-up, the version check, Connect with every login reply, the commands
// that end a session, Disconnect and reconnect: the real windows against a
// scripted server on loopback.
#include "ClientContext.h"
#include "DialogAnswerer.h"
#include "EventPump.h"
#include "KeyTyping.h"
#include "LobbyFixture.h"
#include "PortraitPanel.h"
#include "RecordingShell.h"
#include "ScriptedPeer.h"
#include "SessionFlow.h"
#include "SignedPictures.h"
#include "StatusLamp.h"
#include "TempHome.h"
#include "Twips.h"
#include "frmChat.h"
#include "frmClientMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

// The version field the client sends in its hello and login texts. The version check and loginText
// both build on it.
const QByteArray Version = "000100090000";
// The client's first message. The scripted peer uses it as the trigger for a version reply.
const QByteArray Hello = "HI:~V" + Version + "#";

// Wraps text in ScriptedPeer's plain framing so a reply reaches the client as one command.
QByteArray frame(const QByteArray& text) {
    return ScriptedPeer::plainFrame(text);
}

using Lobby = LobbyFixture;

// Options under which the fixture does not answer the version check. ipLine, empty by default,
// sets the contents of the IP line the client reads.
LobbyFixture::Options silentServer(const QByteArray& ipLine = {}) {
    LobbyFixture::Options options;
    options.answerVersionCheck = false;
    options.ipLine = ipLine;
    return options;
}

// Builds the exact LOGIN bytes the peer expects. For example, loginText("BOB", "PW") gives
// "LOGIN:BOB~PW~NoClear~V" followed by Version and "#". The form "~clear~V" is the resend after
// the player agrees to end an older session.
QByteArray loginText(const char* user, const char* password, const char* form = "~NoClear~V") {
    return "LOGIN:" + QByteArray(user) + "~" + password + form + Version + "#";
}

} // namespace

// Most tests start a Lobby against a scripted loopback peer with a DialogAnswerer in place, then
// check dialogs, info lines, shell calls and widget states.
class TestSessionLogin : public QObject {
    Q_OBJECT
private slots:
    void versionCheck_data();
    void versionCheck();
    void blankIpLineSelectsTheDefaultHost();
    void logFileSwitchWritesTheHeader();
    void loginAccepted();
    void emptyCredentials_data();
    void emptyCredentials();
    void refusals_data();
    void refusals();
    void alreadyLoggedOnAnsweredYes();
    void sessionEndingCommands_data();
    void sessionEndingCommands();
    void disconnectAndReconnect();
    void closingWhileConnectedAsksFirst();
    void msgBoxClosingTextQuits();
    void separatorsCannotBeTyped();
    void secondCopyEndsAtOnce();
    void sessionEndingCommandFollowedByAClose_data();
    void sessionEndingCommandFollowedByAClose();
    void closedConnectionAfterADisconnectIsNotFatal();
    void refusalFollowedByACloseDisconnectsOnce();
    void refusedConnectionsEndTheirAttemptsAtOnce();
};

// reply is the peer's answer to Hello, and answer is what the client must send next. started is
// what start() returns. With no reply the client reports a timeout and still starts. UPDATENOW
// stops it from starting, and it sends nothing more.
void TestSessionLogin::versionCheck_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("started");
    QTest::newRow("confirmed") << QByteArray("NOUPDATENOW") << QByteArray(":Server Check OK#")
                               << true;
    QTest::newRow("silent server")
        << QByteArray() << QByteArray("Error: Timeout on server check#") << true;
    QTest::newRow("update required") << QByteArray("UPDATENOW") << QByteArray() << false;
}

void TestSessionLogin::versionCheck() {
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, answer);
    QFETCH(bool, started);
    Lobby lobby(silentServer());
    // An empty reply sets up no rule, so the peer stays silent and the client's wait runs out.
    if (!reply.isEmpty())
        lobby.peer.respond(Hello, reply);
    DialogAnswerer answerer;
    QCOMPARE(lobby.context->start(), started);
    // received() holds every byte from the client in order, so this pins down both Hello and
    // whatever the client sent after it.
    QCOMPARE(lobby.peer.received(), Hello + answer);
    if (started) {
        QCOMPARE(lobby.shell.endCount, 0);
        QCOMPARE(lobby.main().windowTitle(), QString("Gloomveil - v1.9.0"));
        QCOMPARE(lobby.main().lblVersion()->text(), QString("Gloomveil - v1.9.0"));
        QCOMPARE(lobby.context->world().NoAttackMessages.value(1),
                 QString("You cannot attack in the here, Rottweilers on guard"));
        QVERIFY(lobby.main().cmdConnect()->isEnabled());
        // After start the log file exists but is still empty.
        QVERIFY(lobby.home.read("LogIn.log").isEmpty());
        QVERIFY(QFile::exists(lobby.home.filePath("LogIn.log")));
    } else {
        // The update path ends the program exactly once and opens exactly one address through the
        // shell.
        QCOMPARE(lobby.shell.endCount, 1);
        QCOMPARE(lobby.shell.openedAddresses.size(), 1);
        QCOMPARE(answerer.texts().last(),
                 QString("There is a software update available.\rYou must update before you can "
                         "continue\rWhen download starts click 'Open from current location'."));
    }
}

void TestSessionLogin::blankIpLineSelectsTheDefaultHost() {
    // An IP line with only spaces and CR LF falls back to "localhost".
    Lobby lobby(silentServer("   \r\n"));
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    QCOMPARE(lobby.context->core().state().ServerHost, QString("localhost"));
}

void TestSessionLogin::logFileSwitchWritesTheHeader() {
    LobbyFixture::Options logFile;
    logFile.switches = {"NORES", "LOGFILE"};
    Lobby lobby(logFile);
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    const QList<QByteArray> lines = lobby.home.read("Commands.log").split('\n');
    // Splitting on '\n' gives five pieces, because four CR LF lines leave an empty fifth piece.
    // Each piece keeps its '\r': a blank line, a rule of 65 dashes, the title, then another rule.
    QCOMPARE(lines.size(), 5); // four CR LF lines
    QCOMPARE(lines.at(0), QByteArray("\r"));
    QCOMPARE(lines.at(1), QByteArray(65, '-') + "\r");
    QVERIFY(lines.at(2).startsWith("Gloomveil - "));
    QCOMPARE(lines.at(3), QByteArray(65, '-') + "\r");
    QVERIFY(lobby.context->core().state().CommandLogEnabled);
}

void TestSessionLogin::loginAccepted() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    // The rule expects the name and password trimmed and upper-cased, while login() below types
    // them with spaces and in lower case.
    lobby.peer.respond(loginText("BOB", "SECRET"), frame("Connection Accepted:3!1!ALICE~7!2!BOB~"));
    lobby.login("  bob ", " secret");

    // Taken from "LOGIN" onward to skip the version exchange that came before it.
    QCOMPARE(lobby.peer.received().mid(lobby.peer.received().indexOf("LOGIN")),
             loginText("BOB", "SECRET"));
    QCOMPARE(lobby.context->session().players().rows().size(), 2);
    // BOB is listed with mode 2, so he shows "In Game".
    QCOMPARE(lobby.context->session().players().rows().at(1).status, QString("In Game"));
    const QStringList expected{"Connecting...", "Connected...", "Sending Login Request...",
                               "Login Request Accepted....", "Connection Established."};
    QCOMPARE(lobby.infoLines(), expected);
    frmClientMain& main = lobby.main();
    // While a session is open, the controls that start one are disabled and the ones that use it
    // are enabled.
    for (QWidget* off : QList<QWidget*>{main.cmdConnect(), main.cmdNewUser(), main.cmdQuit(),
                                        main.txtUsername(), main.txtPassword()})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    for (QWidget* on : QList<QWidget*>{main.cmdDisconnect(), main.cmdStartGame(),
                                       main.cmdPlayerDetails(), main.cmdWhatsNew()})
        QVERIFY2(on->isEnabled(), qPrintable(on->objectName()));
    QCOMPARE(main.LED1()->code(), 1);
    QVERIFY(!main.LED1()->firstSwitch());
    QVERIFY(main.LED1()->secondSwitch());
    QVERIFY(!main.pctPlayerImage()->isHidden());
    QCOMPARE(main.lblPlayerName()->text(), QString("bob"));
    // The state keeps the name exactly as typed, spaces included, while the panel shows it trimmed
    // and the wire carries it upper-cased.
    QCOMPARE(lobby.context->core().state().CurrentUserName, QString("  bob "));
    QVERIFY(lobby.context->core().state().LoginAccepted);
    // The chat window opens on its personal panel below the lobby's top.
    QVERIFY(lobby.context->social().chatWindow().isVisible());
    QVERIFY(lobby.context->social().state().panels().PersonalChatOnShow);
    // The chat window sits at the main window's frame corner, moved by 150 twips across and 3500
    // twips down, both converted to pixels.
    QCOMPARE(lobby.context->social().chatWindow().pos(),
             main.frameGeometry().topLeft() + QPoint(twipsToPixels(150), twipsToPixels(3500)));
    QCOMPARE(answerer.texts(), QStringList());
}

void TestSessionLogin::emptyCredentials_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // Input made only of spaces counts as empty, and the user-name check comes before the password
    // check.
    QTest::newRow("no user name") << "   "
                                  << "x"
                                  << "Please specify a Username";
    QTest::newRow("no password") << "bob"
                                 << "  "
                                 << "Please specify a Password";
}

void TestSessionLogin::emptyCredentials() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    // Nothing may be sent for empty credentials, so the byte count must not change. Connect and
    // New User stay enabled.
    const qsizetype before = lobby.peer.received().size();
    lobby.login(user, password);
    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(lobby.peer.received().size(), before);
    QVERIFY(lobby.main().cmdConnect()->isEnabled());
    QVERIFY(lobby.main().cmdNewUser()->isEnabled());
}

void TestSessionLogin::refusals_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<int>("ledCode");
    // Each row gives the refusal reply, the dialog text, the last info line and the LED code. In
    // the "server full" row there is no dialog, the reply itself becomes the last info line, and
    // the LED code is 255 rather than 2.
    QTest::newRow("invalid user name")
        << QByteArray("Invalid User Name!:x") << "Invalid User, please click button to register."
        << "Disconnected..." << 2;
    QTest::newRow("invalid password")
        << QByteArray("Invalid Password!:x") << "The password is invalid.  Please Re-enter."
        << "Disconnected..." << 2;
    QTest::newRow("server update")
        << QByteArray("SERVER-UPDATE:x")
        << "A server update is in progress, logins are currently disabled.  Please try again "
           "in a few minutes."
        << "Disconnected..." << 2;
    QTest::newRow("server full") << QByteArray("The maximum of 4096:players reached") << QString()
                                 << "The maximum of 4096:players reached" << 255;
}

void TestSessionLogin::refusals() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(QString, lastLine);
    QFETCH(int, ledCode);
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.peer.respond(loginText("BOB", "PW"), frame(reply));
    lobby.login("bob", "pw");
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(lobby.infoLines().last(), lastLine);
    // Whatever the refusal, the client ends up disconnected, with Connect enabled again and the
    // portrait hidden.
    QCOMPARE(lobby.main().LED1()->code(), ledCode);
    QVERIFY(lobby.main().cmdConnect()->isEnabled());
    QVERIFY(lobby.main().cmdNewUser()->isEnabled());
    QVERIFY(!lobby.context->core().state().LoginAccepted);
    QVERIFY(!lobby.context->core().connection().isConnected());
    QVERIFY(lobby.main().pctPlayerImage()->isHidden());
}

void TestSessionLogin::alreadyLoggedOnAnsweredYes() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer, {Answer::Yes}));
    // There are two rules. The first login is answered "Already Logged On!". Answering Yes makes
    // the client resend with "~clear~", which the second rule accepts, and allRulesFired confirms
    // it did.
    lobby.peer.respond(loginText("BOB", "PW"), frame("Already Logged On!:"));
    lobby.peer.respond(loginText("BOB", "PW", "~clear~V"), frame("Connection Accepted:7!1!BOB~"));
    lobby.login("bob", "pw");
    // The question quotes the name as typed, "bob", not as sent.
    QCOMPARE(answerer.texts(),
             QStringList{"bob is allready connected!\rDo you want to kill the current session "
                         "and proceed?"});
    QVERIFY(lobby.peer.allRulesFired());
    QVERIFY(lobby.context->core().state().LoginAccepted);
    QVERIFY(lobby.main().cmdDisconnect()->isEnabled());
    QCOMPARE(lobby.infoLines().first(), QString("Connecting..."));
    QVERIFY(lobby.infoLines().contains("Already Logged On!"));
}

void TestSessionLogin::sessionEndingCommands_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ends");
    // ends says whether the shell's end is called. Of these commands, only the shutdown warning
    // leaves the program running.
    QTest::newRow("booted") << QByteArray("BOOTED:") << "You have been booted by Gloomveil Admin!"
                            << true;
    QTest::newRow("shutdown now")
        << QByteArray("SHUTDOWN-NOW:")
        << "The server is now shutting down for maintenance.  Gloomveil will now close.  Please "
           "login again in a few miniutes."
        << true;
    QTest::newRow("shutdown warning")
        << QByteArray("SHUTDOWN-WARNING:")
        << "The server will be shutting down for maintenance in a few minutes.  Please logout "
           "and close Gloomveil as soon as possible.\rThe server will only be down for a few "
           "minutes please try again later."
        << false;
    QTest::newRow("update now")
        << QByteArray("UPDATENOW:")
        << "There is a software update available.  You must update before you can continue.\r"
           "When download starts click 'Open from current location'.\rGloomveil will now close."
        << true;
}

void TestSessionLogin::sessionEndingCommands() {
    QFETCH(QByteArray, command);
    QFETCH(QString, message);
    QFETCH(bool, ends);
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    // Both frames come in one response, so the session-ending command arrives straight after
    // acceptance.
    lobby.peer.respond(loginText("BOB", "PW"),
                       frame("Connection Accepted:7!1!BOB~") + frame(command));
    lobby.login("bob", "pw");
    // Waits because the dialog may open only after the login call has returned.
    QVERIFY(answerer.waitForDialogs(1));
    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(lobby.shell.endCount, ends ? 1 : 0);
    // UPDATENOW is the only row that opens an address through the shell.
    QCOMPARE(lobby.shell.openedAddresses.size(), command.startsWith("UPDATENOW") ? 1 : 0);
}

void TestSessionLogin::disconnectAndReconnect() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.peer.respond(loginText("BOB", "PW"), frame("Connection Accepted:7!1!BOB~"));
    lobby.login("bob", "pw");
    QVERIFY(lobby.context->core().state().LoginAccepted);

    QTest::mouseClick(lobby.main().cmdDisconnect(), Qt::LeftButton);
    QCOMPARE(lobby.infoLines().last(), QString("Disconnected..."));
    // After Disconnect the LED shows code 2 with its second switch off, and the login controls are
    // usable again.
    QCOMPARE(lobby.main().LED1()->code(), 2);
    QVERIFY(!lobby.main().LED1()->secondSwitch());
    QVERIFY(!lobby.context->core().state().SessionConnected);
    QVERIFY(lobby.main().cmdConnect()->isEnabled());
    QVERIFY(lobby.main().txtUsername()->isEnabled());
    QVERIFY(!lobby.main().cmdDisconnect()->isEnabled());
    QVERIFY(lobby.main().pctPlayerImage()->isHidden());

    // Logging in again must open a fresh connection, so the peer's count must grow by exactly one.
    const int connections = lobby.peer.connectionCount();
    lobby.peer.respond(loginText("BOB", "PW"), frame("Connection Accepted:7!1!BOB~"));
    lobby.login("bob", "pw");
    QCOMPARE(lobby.peer.connectionCount(), connections + 1);
    QVERIFY(lobby.context->core().state().LoginAccepted);
    QVERIFY(!lobby.main().pctPlayerImage()->isHidden());
    QCOMPARE(answerer.texts(), QStringList());
}

void TestSessionLogin::closingWhileConnectedAsksFirst() {
    Lobby lobby;
    DialogAnswerer answerer;
    // The first close is answered No, so the program keeps running. The second is answered Yes, so
    // it ends once.
    QVERIFY(lobby.start(answerer, {Answer::No, Answer::Yes}));
    // The version check leaves SessionConnected set, so even now closing asks.
    lobby.main().close();
    QCOMPARE(lobby.shell.endCount, 0);
    lobby.main().close();
    QCOMPARE(lobby.shell.endCount, 1);
    QCOMPARE(answerer.texts(), QStringList(2, "Do you want to disconnect?"));
    QVERIFY(lobby.context->core().state().ClosingDown);
}

void TestSessionLogin::msgBoxClosingTextQuits() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    // Text that ends the session in a MSGBOX shows that text and then a second, farewell dialog
    // whose opening the test checks. After that the program ends and the main window is hidden.
    lobby.context->core().dispatcher().dispatchText(
        "MSGBOX:Your session has been cleared.  Gloomveil will now close.");
    QCOMPARE(answerer.texts().size(), 2);
    QVERIFY(answerer.texts().at(1).startsWith(
        "Please send your comments to: feedback@gloomveil.example\r\r"));
    QCOMPARE(lobby.shell.endCount, 1);
    QVERIFY(lobby.main().isHidden());
}

void TestSessionLogin::separatorsCannotBeTyped() {
    Lobby lobby(silentServer());
    QLineEdit* field = lobby.main().txtUsername();
    // typeText sends real key events, so the field's input filter applies and only "a" and "b" get
    // through.
    typeText(field, QString::fromLatin1("a\"#$%&'*:;@^`|~\xAC") + QChar(0x20AC) + "b");
    QCOMPARE(field->text(), QString("ab"));
    field->clear();
    // The field takes nine characters at most, so "\xE9tienne-1" is what remains. The password
    // field has the same limit.
    typeText(field, QString::fromLatin1("\xE9tienne-12345"));
    QCOMPARE(field->text(), QString::fromLatin1("\xE9tienne-1")); // nine characters at most
    QCOMPARE(lobby.main().txtPassword()->maxLength(), 9);
}

void TestSessionLogin::secondCopyEndsAtOnce() {
    // Runs the built program as a separate process. The test is skipped when that program is not
    // found at this path.
    const QString program = QCoreApplication::applicationDirPath() + "/../program/gloomveil";
    if (!QFile::exists(program))
        QSKIP("the program is not built next to the tests");
    TempHome home;
    home.write("ip.txt", "127.0.0.1:9");
    // The IP line and the short connect attempt keep the first copy busy without a real server.
    home.write("settings.ini", "[Session]\nConnectAttemptMs=100\n");
    addSignedStartupPictures(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets both copies run without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {"--home", home.path(), "NORES"});
    QVERIFY(first.waitForStarted());
    // The lock file shows that the first copy is up before the second one starts.
    QVERIFY(waitUntil([&] { return QFile::exists(home.filePath("gloomveil.lock")); }, 20000));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, {"--home", home.path(), "NORES"});
    // The second copy must exit on its own with code 0 while the first one is still running.
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

void TestSessionLogin::sessionEndingCommandFollowedByAClose_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("booted") << QByteArray("BOOTED:") << "You have been booted by Gloomveil Admin!";
    QTest::newRow("shutdown now")
        << QByteArray("SHUTDOWN-NOW:")
        << "The server is now shutting down for maintenance.  Gloomveil will now close.  Please "
           "login again in a few miniutes.";
    QTest::newRow("session cleared")
        << QByteArray("MSGBOX:Your session has been cleared.  Gloomveil will now close.")
        << "Your session has been cleared.  Gloomveil will now close.";
}

void TestSessionLogin::sessionEndingCommandFollowedByAClose() {
    // The server ends the session and hangs up at once; its message stays up
    // a while, with ticks running inside it. The player sees that message
    // (and the farewell of quitting), never the lost-link message on top.
    QFETCH(QByteArray, command);
    QFETCH(QString, message);
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.peer.respond(loginText("BOB", "PW"), frame("Connection Accepted:7!1!BOB~"));
    lobby.login("bob", "pw");
    QVERIFY(lobby.state().LoginAccepted);
    // Each dialog stays open for 300 ms, so timer ticks run while it is up, as the comment above
    // describes.
    answerer.setAnswerDelay(300);
    lobby.peer.send(frame(command));
    // The peer hangs up right after sending the command, so the close lands while its message is
    // showing.
    lobby.peer.closeClient();
    QVERIFY(waitUntil([&] { return lobby.shell.endCount > 0; }, 10000));
    // Gives any late lost-link dialog time to show up before the checks below.
    pauseFor(100);
    QCOMPARE(answerer.texts().first(), message);
    QVERIFY2(answerer.texts().filter("Communication with the server was interrupted").isEmpty(),
             qPrintable(answerer.texts().join(" | ")));
    QCOMPARE(lobby.shell.endCount, 1);
}

void TestSessionLogin::closedConnectionAfterADisconnectIsNotFatal() {
    // Logged in, then disconnected: the sign-up window opens its own
    // connection on the same socket, and the server closes it.
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.peer.respond(loginText("BOB", "PW"), frame("Connection Accepted:7!1!BOB~"));
    lobby.login("bob", "pw");
    QVERIFY(lobby.state().LoginAccepted);
    QTest::mouseClick(lobby.main().cmdDisconnect(), Qt::LeftButton);
    QVERIFY(!lobby.state().LoginAccepted);

    Connection& connection = lobby.context->core().connection();
    const int connections = lobby.peer.connectionCount();
    // Opens a second connection on the same Connection object after Disconnect, as the sign-up
    // window would, and lets the peer close it.
    connection.connectToServer({"127.0.0.1", lobby.peer.port()});
    QVERIFY(waitUntil([&] { return lobby.peer.connectionCount() > connections; }, 5000));
    lobby.peer.closeClient();
    QVERIFY(waitUntil([&] { return !connection.isConnected(); }, 5000));
    // Negated wait: for a full 500 ms the program must not end, and no dialog may appear.
    QVERIFY(!waitUntil([&] { return lobby.shell.endCount > 0; }, 500));
    QCOMPARE(answerer.texts(), QStringList());
}

void TestSessionLogin::refusalFollowedByACloseDisconnectsOnce() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    // The peer answers with a refusal and closes at once, so the client sees both the refusal and
    // the close.
    lobby.peer.respondAndClose(loginText("BOB", "PW"), frame("Invalid Password!:x"));
    lobby.login("bob", "pw");
    QVERIFY(answerer.waitForDialogs(1));
    // Lets the close be processed before counting.
    pauseFor(200);
    QCOMPARE(answerer.texts(), QStringList{"The password is invalid.  Please Re-enter."});
    // Only one "Disconnected..." line appears even though the refusal and the close both end the
    // link.
    QCOMPARE(lobby.infoLines().filter("Disconnected...").size(), 1);
    QVERIFY(lobby.main().cmdConnect()->isEnabled());
    QCOMPARE(lobby.shell.endCount, 0);
}

void TestSessionLogin::refusedConnectionsEndTheirAttemptsAtOnce() {
    // A port nobody listens on refuses at once; each of the 40 attempts ends
    // then, not when its wait (here the program's 3 s) runs out. A watchdog
    // stops the attempts if they take far longer than refusals do.
    quint16 closedPort = 0;
    {
        // The probe listens on a port the system picks, and the port is read off before the block
        // ends and the server closes. That leaves a loopback port with nobody listening on it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    LobbyFixture::Options options = silentServer("127.0.0.1:" + QByteArray::number(closedPort));
    // With a 3 s wait per attempt, 40 attempts that ran out their waits would take 120 s, far more
    // than the 40 s watchdog allows.
    options.connectAttemptMs = 3000;
    Lobby lobby(options);
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    QVERIFY(lobby.main().cmdConnect()->isEnabled());

    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        lobby.state().ClosingDown = true;
    });
    watchdog.start(40000);
    // login() returns only after every attempt has ended, so the watchdog is stopped right after
    // it.
    lobby.login("bob", "pw");
    watchdog.stop();
    QVERIFY(!watchdogFired);
    const QStringList lines = lobby.infoLines();
    // Each of the 40 attempts adds one "Connecting..." line and one timeout line. The run finishes
    // with "Not Connected" and LED code 255.
    QCOMPARE(lines.filter("Connecting...").size(), 40);
    QCOMPARE(lines.filter("Unable to connect.  Timeout Expired.").size(), 40);
    QCOMPARE(lines.last(), QString("Not Connected"));
    QCOMPARE(lobby.main().LED1()->code(), 255);
    QVERIFY(lobby.main().cmdConnect()->isEnabled());
    QVERIFY(lobby.main().cmdNewUser()->isEnabled());
    QCOMPARE(answerer.texts(), QStringList());
}

QTEST_MAIN(TestSessionLogin)
#include "tst_session_login.moc"
