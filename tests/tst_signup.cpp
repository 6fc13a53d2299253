// The sign-up window end to end: the real lobby and windows against a
// scripted server on loopback (the NEWUSER and USERUPDATE lines, the
// connection attempts, NEWUSERADDED), the load step of both modes, the
// portrait strip, the key filter and the checks on leaving a box.
#include "CharacterPanel.h"
#include "ClickableLabel.h"
#include "ClientContext.h"
#include "DialogAnswerer.h"
#include "EventPump.h"
#include "InformationList.h"
#include "KeyTyping.h"
#include "LobbyFixture.h"
#include "NewUserFlow.h"
#include "PortraitPanel.h"
#include "PortraitStrip.h"
#include "RecordingShell.h"
#include "ScriptedPeer.h"
#include "SignUpController.h"
#include "SignedPictures.h"
#include "StatusLamp.h"
#include "TempHome.h"
#include "Twips.h"
#include "frmChat.h"
#include "frmClientMain.h"
#include "frmNewUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

// Wraps a reply in the framing ScriptedPeer::plainFrame applies, so the strings handed to
// respond() reach the client as complete server messages.
QByteArray frame(const QByteArray& text) {
    return ScriptedPeer::plainFrame(text);
}

/// A loopback listener whose queue is full, so a client's connection
/// attempt hangs until it gives up; openUp() makes room for one more.
class Blackhole {
public:
    // Binds to loopback with the zeroed address's port 0 so the system picks a free port, listens
    // with a backlog of 0, then reads the chosen port back. The filler's connection is never
    // accepted until openUp or readNextClient, so it holds the queue's place.
    Blackhole() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // address{} zeroed sin_port, so bind lets the system choose the port; getsockname below
        // reports which one.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 0);
        // getsockname needs length set to the buffer size on entry.
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        // sin_port is in network byte order; ntohs turns it into the number used in addressLine.
        m_port = ntohs(address.sin_port);
        // Synchronous connect with a 2 s limit, so the queue is already occupied when the
        // constructor returns and before any client under test tries to connect.
        m_filler.connectToHost(QHostAddress::LocalHost, m_port);
        m_filler.waitForConnected(2000);
    }
    // Only the listening descriptor is closed here.
    ~Blackhole() { ::close(m_fd); }
    QByteArray addressLine() const { return "127.0.0.1:" + QByteArray::number(m_port); }
    /// Takes the waiting connection off the queue.
    void openUp() { m_taken.append(::accept(m_fd, nullptr, nullptr)); }
    /// The bytes the next queued client sent, up to its first "#".
    QByteArray readNextClient() {
        // accept blocks until a connection is queued and returns the oldest one. In
        // firstAttemptTimesOutThenOneSucceeds openUp has already taken the filler, so this is the
        // client's connection.
        const int fd = ::accept(m_fd, nullptr, nullptr);
        QTcpSocket socket;
        // The QTcpSocket takes over the accepted descriptor for reading.
        socket.setSocketDescriptor(fd);
        QByteArray bytes;
        // Keeps reading while no '#' has arrived and each wait sees data within 3 s, so a line
        // split over several reads is joined; on timeout whatever arrived so far is returned.
        while (!bytes.contains('#') && socket.waitForReadyRead(3000))
            bytes += socket.readAll();
        return bytes;
    }

private:
    // Listening descriptor; -1 until the constructor's socket() call.
    int m_fd = -1;
    // Port chosen by the system, in host byte order.
    quint16 m_port = 0;
    // The connection that fills the listen queue.
    QTcpSocket m_filler;
    // Descriptors accepted by openUp, kept for the Blackhole's lifetime.
    QList<int> m_taken;
};

/// A client in a temporary home whose ip.txt names the server under test.
/// The lobby with the sign-up window's background signed too.
struct Lobby : LobbyFixture {
    // Builds the LobbyFixture options: the ip.txt line, the time allowed for each connection
    // attempt in milliseconds, and the extra picture.
    static Options options(const QByteArray& ipLine, int attemptMs) {
        Options o;
        o.ipLine = ipLine;
        o.connectAttemptMs = attemptMs;
        o.extraPictures = {"bg5"};
        return o;
    }
    // An empty ipLine leaves the server choice to LobbyFixture; 300 ms per attempt unless a test
    // such as everyAttemptTimesOut asks for less.
    explicit Lobby(const QByteArray& ipLine = {}, int attemptMs = 300)
        : LobbyFixture(options(ipLine, attemptMs)) {}

    // Opens the window the way a player does, through the lobby's New User button, and returns the
    // window the new-user flow now holds, or null if it holds none.
    frmNewUser* openNewUser() {
        QTest::mouseClick(main().cmdNewUser(), Qt::LeftButton);
        return context->character().newUser().window();
    }

    /// Fills every box as a player would type it.
    static void fill(frmNewUser* w, const QString& password = "secret",
                     const QString& confirmation = "SECRET") {
        // keyClicks sends real key events, so every value passes the window's key filter. The
        // defaults differ only in case, which a submit accepts; address boxes other than 1 and 2
        // stay empty and appear as empty fields in the NEWUSER line.
        QTest::keyClicks(w->txtUsrName(), "bob");
        QTest::keyClicks(w->txtPassword(0), password);
        QTest::keyClicks(w->txtPassword(1), confirmation);
        QTest::keyClicks(w->txtForename(), "Robert");
        QTest::keyClicks(w->txtSurname(), "Smith");
        QTest::keyClicks(w->txtAddress(1), "1 High Street");
        QTest::keyClicks(w->txtAddress(2), "Little Wick");
        QTest::keyClicks(w->txtPostCode(), "AB1 2CD");
        QTest::keyClicks(w->txtEmail(), "bob@example.com");
    }

    /// The statistics as the window shows them, in the line's order.
    static QByteArray statisticsField(frmNewUser* w) {
        // Reads the six statistic labels in a fixed order and joins them with '~' in Latin-1,
        // giving the same text that closes a NEWUSER line, so a test can expect whatever the dice
        // rolled.
        const CharacterPanel& c = w->character();
        QStringList values;
        for (Statistic s : {Statistic::Charm, Statistic::Constitution, Statistic::Intelligence,
                            Statistic::Strength, Statistic::Wisdom, Statistic::Dexterity})
            values.append(c.statisticLabel(s)->text());
        return values.join('~').toLatin1();
    }

    // Returns the bytes sent after the server's version-check reply; 17 is the length of ":Server
    // Check OK#". Example: "...:Server Check OK#NEWUSER:BOB~...#" yields "NEWUSER:BOB~...#"; with
    // no marker the whole buffer is returned.
    QByteArray sentAfterHello() const {
        const QByteArray all = peer.received();
        const qsizetype end = all.indexOf(":Server Check OK#");
        return end < 0 ? all : all.mid(end + 17);
    }
};

} // namespace

// Each slot builds its own Lobby and DialogAnswerer, so no client state carries between tests; the
// answerer records each message box text, and most tests finish by checking that none appeared.
class TestSignUp : public QObject {
    Q_OBJECT
private slots:
    void opensOverTheLobby();
    void newUserLineAndAccountCreated();
    void submitChecks_data();
    void submitChecks();
    void noInternet();
    void separatorsCannotBeTyped();
    void leavingBoxes();
    void portraitStrip();
    void firstAttemptTimesOutThenOneSucceeds();
    void refusedConnection();
    void everyAttemptTimesOut();
    void cancel();
    void cancelWhileConnecting();
    void playerDetails();
    void playerDetailsKeepTheCountry_data();
    void playerDetailsKeepTheCountry();
    void playerDetailsShowsThePlainPortrait();
    void lobbyPortraitFollowsTheLoggedInPlayer();
    void playerDetailsShowsTheChosenPortraitAndWholeTexts();
    void clickingAThumbnailChoosesIt();
    void chosenClassButtonStandsOut();
};

// Puts the lobby into states that opening the sign-up must undo (Player Details mode on, chat
// window shown, name and password typed), then checks the window's defaults and that those states
// were reset.
void TestSignUp::opensOverTheLobby() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.main().txtUsername()->setText("bob");
    lobby.main().txtPassword()->setText("pw");
    lobby.state().PlayerDetailsMode = true;
    lobby.context->social().chatWindow().show();
    frmNewUser* w = lobby.openNewUser();
    QVERIFY(w);

    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());
    QCOMPARE(w->windowTitle(), QString("New User Sign Up"));
    // The sign-up window takes exactly the lobby frame's geometry, covering it.
    QCOMPARE(w->geometry(), lobby.main().frameGeometry());
    QVERIFY(!lobby.state().PlayerDetailsMode);
    QVERIFY(!lobby.context->social().chatWindow().isVisible());
    QVERIFY(!lobby.context->social().state().panels().PersonalChatOnShow);
    QCOMPARE(w->cmdSignUp()->text(), QString("Submit Sign Up Request"));
    QCOMPARE(w->cmdCancel()->text(), QString("Cancel Sign Up Request"));
    QVERIFY(!w->character().imgDice()->isHidden());
    QCOMPARE(w->dtpBirthday()->text(), QString("01/01/1980"));
    QCOMPARE(w->cboCountry()->currentText(), QString("United Kingdom"));
    QCOMPARE(w->cboCountry()->count(), 50);
    QVERIFY(w->chkNewsletter()->isChecked());
    // Clicking the caption label toggles the checkbox, as a click on the box would.
    QTest::mouseClick(w->lblNewsLetter(), Qt::LeftButton);
    QVERIFY(!w->chkNewsletter()->isChecked());
    QCOMPARE(w->character().lblCharMain()->text(), QString("Hunter"));
    QVERIFY(w->character().chkRace(0)->isChecked());
    QVERIFY(!w->cmdBack()->isEnabled());
    QVERIFY(w->cmdNext()->isEnabled());
    QVERIFY(!w->pctImage()->pixmap().isNull());
    for (int n = 1; n <= PortraitStrip::PortraitCount; ++n)
        QVERIFY(!w->portraits().RoomPlayerImage(n)->pixmap().isNull());
    // The lobby's name and password are taken over; the focus waits in the
    // confirmation box.
    QCOMPARE(w->txtUsrName()->text(), QString("bob"));
    QCOMPARE(w->txtPassword(0)->text(), QString("pw"));
    QCOMPARE(w->txtPassword(1)->text(), QString());
    QCOMPARE(w->focusWidget(), w->txtPassword(1));
    QCOMPARE(w->txtPassword(0)->echoMode(), QLineEdit::Password);
    QCOMPARE(answerer.texts(), QStringList());
}

// Uses passwords that differ only in case and surrounding blanks, class 2, race 5, portrait 3 (two
// Next clicks from 1), a country with a trailing blank and the newsletter unticked, then checks
// the exact NEWUSER line and the lobby afterwards.
void TestSignUp::newUserLineAndAccountCreated() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    Lobby::fill(w, " Secret", "SECRET  ");
    QTest::mouseClick(w->character().cmdClassSelect(2), Qt::LeftButton); // Necromancer
    QTest::mouseClick(w->character().chkRace(5), Qt::LeftButton);        // Half Elf
    QTest::mouseClick(w->cmdNext(), Qt::LeftButton);
    QTest::mouseClick(w->cmdNext(), Qt::LeftButton);
    w->cboCountry()->setCurrentText("Belgium ");
    QTest::mouseClick(w->lblNewsLetter(), Qt::LeftButton);
    // Read before submitting: a successful submit destroys the window, as the check after the line
    // shows.
    const QByteArray statistics = Lobby::statisticsField(w);
    // The scripted peer answers with NEWUSERADDED once it receives bytes containing this fragment
    // of the NEWUSER line.
    lobby.peer.respond("Necromancer~", frame("NEWUSERADDED:BOB"));
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);

    // Name in capitals, the client's address, the two empty address fields, the password trimmed
    // and in capitals, the country sent untrimmed, False for the unticked newsletter, 3 for the
    // portrait, then race, class and the statistics.
    const QByteArray expected = "NEWUSER:BOB~Robert~Smith~127.0.0.1~1 High Street~Little Wick~~~"
                                "AB1 2CD~bob@example.com~01/01/1980~SECRET~Belgium ~False~3~"
                                "Half Elf~Necromancer~" +
                                statistics + "#";
    QVERIFY(lobby.peer.waitForReceived(expected));
    QCOMPARE(lobby.sentAfterHello(), expected);
    QCOMPARE(answerer.texts(), QStringList());
    // Closed, the chat window back on its personal panel, the lobby ready.
    QVERIFY(!lobby.context->character().newUser().window());
    QVERIFY(lobby.context->social().chatWindow().isVisible());
    // The chat window is placed 150 by 3500 twips from the lobby frame's top-left corner.
    QCOMPARE(lobby.context->social().chatWindow().pos(),
             lobby.main().frameGeometry().topLeft() +
                 QPoint(twipsToPixels(150), twipsToPixels(3500)));
    QCOMPARE(lobby.main().txtUsername()->text(), QString("bob"));
    // The lobby gets the password as typed, untrimmed and in its own case, while the line sent
    // carries "SECRET".
    QCOMPARE(lobby.main().txtPassword()->text(), QString(" Secret"));
    QCOMPARE(lobby.state().PlayerPictureNumber, 3);
    // Charm comes first in the statistics field, so the lobby's charm label is expected to match
    // its leading two characters.
    QCOMPARE(lobby.main().panelLabel("lblStatCharm")->text().toLatin1(), statistics.left(2));

    // NEWUSERADDED closes the sign-up's connection and asks for a login.
    QVERIFY(waitUntil([&] { return lobby.infoLines().contains("Press Connect to Login."); }, 5000));
    const QStringList lines = lobby.infoLines();
    QCOMPARE(lines.mid(lines.size() - 3),
             (QStringList{"Disconnected...", "An account for BOB has been created successfully.",
                          "Press Connect to Login."}));
    // The information list selects its newest line.
    QCOMPARE(lobby.context->core().infoList().selectedRow(), lines.size() - 1);
    QVERIFY(lobby.state().LoginFailed);
    QVERIFY(!lobby.context->core().connection().isConnected());
    QVERIFY(!lobby.main().cmdStartGame()->isEnabled());
    QVERIFY(!lobby.main().cmdPlayerDetails()->isEnabled());
    QVERIFY(lobby.main().cmdConnect()->isEnabled());
}

// One row per submit check. The checks stop at the first failure: with forename and surname both
// blank only the forename message appears. Blanks count as empty, and the last row shows passwords
// differing only in case and blanks pass.
void TestSignUp::submitChecks_data() {
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("untickRace");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Every field here is valid, so the unticked race alone produces the message; an empty focus
    // means the focus is not checked.
    QTest::newRow("no race chosen") << "Rob"
                                    << "Smith"
                                    << "pw"
                                    << "pw"
                                    << "a@b" << true << "Please select a Charater Race"
                                    << "";
    QTest::newRow("forename and surname blank") << " "
                                                << ""
                                                << "pw"
                                                << "pw"
                                                << "a@b" << false << "Please enter a Forename"
                                                << "txtForename";
    QTest::newRow("surname blank") << "Rob"
                                   << "  "
                                   << "pw"
                                   << "pw"
                                   << "a@b" << false << "Please enter a Surname"
                                   << "txtSurname";
    QTest::newRow("password blank") << "Rob"
                                    << "Smith"
                                    << ""
                                    << ""
                                    << "a@b" << false << "Please enter a Password"
                                    << "txtPassword(0)";
    QTest::newRow("confirmation differs") << "Rob"
                                          << "Smith"
                                          << "pw"
                                          << "pw2"
                                          << "a@b" << false << "Password Confirmation Mis-match"
                                          << "txtPassword(1)";
    QTest::newRow("e-mail blank") << "Rob"
                                  << "Smith"
                                  << "pw"
                                  << "pw"
                                  << " " << false << "Please enter an Email address"
                                  << "txtEmail";
    QTest::newRow("case and blanks only: sent") << "Rob"
                                                << "Smith"
                                                << " pw"
                                                << "PW "
                                                << "a@b" << false << ""
                                                << "";
}

// setText bypasses the key filter, so values such as a lone blank reach the checks directly. The
// byte and connection counts taken before the click prove a rejected submit neither sends nor
// connects.
void TestSignUp::submitChecks() {
    QFETCH(QString, forename);
    QFETCH(QString, surname);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, email);
    QFETCH(bool, untickRace);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    QTest::keyClicks(w->txtUsrName(), "rob");
    w->txtForename()->setText(forename);
    w->txtSurname()->setText(surname);
    w->txtPassword(0)->setText(password);
    w->txtPassword(1)->setText(confirmation);
    w->txtEmail()->setText(email);
    if (untickRace)
        QTest::mouseClick(w->character().chkRace(0), Qt::LeftButton);
    const qsizetype before = lobby.peer.received().size();
    const int connections = lobby.peer.connectionCount();
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);

    // An empty message marks a row that must be sent.
    if (message.isEmpty()) {
        // Sent trimmed and in capitals; without browsing, iClass is the
        // shared picture number, 1 for a new client.
        QVERIFY(lobby.peer.waitForReceived("#"));
        QVERIFY(lobby.sentAfterHello().startsWith("NEWUSER:ROB~Rob~Smith~127.0.0.1~~~~~~a@b~"
                                                  "01/01/1980~PW~United Kingdom~True~1~Human~"
                                                  "Hunter~"));
        // 22 separators means 23 fields, the statistics included.
        QCOMPARE(lobby.sentAfterHello().count('~'), 22);
        QCOMPARE(answerer.texts(), QStringList());
        return;
    }
    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(lobby.peer.received().size(), before);
    QCOMPARE(lobby.peer.connectionCount(), connections);
    QCOMPARE(lobby.context->character().newUser().window(), w);
    QVERIFY(w->isVisible());
    if (!focus.isEmpty())
        QCOMPARE(w->focusWidget()->objectName(), focus);
}

// Builds a window directly rather than through the lobby, with the final Services callable
// answering false for the internet check, so the submit stops with a message before any byte is
// sent.
void TestSignUp::noInternet() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    ClientContext& c = *lobby.context;
    // Passes true to MotionSettings for the window's Services.
    const MotionSettings reducedMotion(true);
    // A separate controller on the lobby's LED1, with 300 ms per attempt.
    SignUpController signUp(c.core(), *c.session().mainWindow().LED1(), 300);
    frmNewUser w(frmNewUser::Services{c.core(),
                                      c.session().mainWindow(),
                                      reducedMotion,
                                      signUp,
                                      {},
                                      {},
                                      {},
                                      [](const QString&) {},
                                      programRandom(),
                                      [] {
                                          return false;
                                      }});
    Lobby::fill(&w);
    const qsizetype before = lobby.peer.received().size();
    QTest::mouseClick(w.cmdSignUp(), Qt::LeftButton);
    // The message's two lines are separated by a carriage return.
    QCOMPARE(answerer.texts(), QStringList{"Please connect to the internet\rprior to connecting"});
    QCOMPARE(lobby.peer.received().size(), before);
}

// Types every separator character into each of the window's own line edits; all are dropped except
// '@', which only the e-mail box keeps. The last check shows the username box stops at nine
// characters.
void TestSignUp::separatorsCannotBeTyped() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    // Latin-1 text with '\xAC' plus the euro sign U+20AC; 'a' and 'b' are the only characters
    // expected to survive.
    const QString separators = QString::fromLatin1("a\"#$%&'*:;@^`|~\xAC") + QChar(0x20AC) + "b";
    for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
        // Only direct children of the window are checked; the date edit's inner line edit is
        // skipped.
        if (field->parent() != w)
            continue; // the date picker's own box
        field->clear();
        typeText(field, separators);
        QCOMPARE(field->text(), QString(field == w->txtEmail() ? "a@b" : "ab"));
    }
    typeText(w->txtUsrName(), "cdefghijkl");
    // "ab" plus the ten letters is twelve characters; the box keeps the first nine.
    QCOMPARE(w->txtUsrName()->text(), QString("abcdefghi")); // nine characters at most
    QVERIFY(w->character().rtbCharText()->isReadOnly());
}

// The leave-box checks react to focus moving, so the window is made active first and setFocus with
// TabFocusReason stands in for tabbing. A mismatch clears both passwords and returns focus to the
// first; a bad address gives one message, and a fixed one gives none.
void TestSignUp::leavingBoxes() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    w->txtPassword(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->txtPassword(0), "secret");
    w->txtPassword(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->txtPassword(1), "SECRET ");
    // "SECRET " matches "secret" once trimmed and compared without case, so leaving the box shows
    // nothing.
    w->txtForename()->setFocus(Qt::TabFocusReason); // matches: nothing said
    w->txtPassword(1)->setFocus(Qt::TabFocusReason);
    // Now "SECRET x" against "secret", which no longer matches.
    QTest::keyClicks(w->txtPassword(1), "x");
    w->txtForename()->setFocus(Qt::TabFocusReason);
    QVERIFY(answerer.waitForDialogs(1));
    QCOMPARE(answerer.texts(), QStringList{"Your passwords don't match!"});
    // The focus returns to the first password box after the message, so the test polls for it.
    QVERIFY(waitUntil([&] { return w->focusWidget() == w->txtPassword(0); }, 2000));
    QCOMPARE(w->txtPassword(0)->text(), QString());
    QCOMPARE(w->txtPassword(1)->text(), QString());

    // The offscreen platform does not hand the activation back by itself.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtEmail()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->txtEmail(), "bob.example.com");
    w->txtSurname()->setFocus(Qt::TabFocusReason);
    QVERIFY(answerer.waitForDialogs(2));
    QCOMPARE(answerer.texts().last(), QString("Please enter a valid Email Address"));
    // Gives "bob.example.com@x", which now contains '@'.
    QTest::keyClicks(w->txtEmail(), "@x");
    w->txtEmail()->setFocus(Qt::TabFocusReason);
    w->txtSurname()->setFocus(Qt::TabFocusReason);
    // The short pause lets any late message appear before the count is checked.
    pauseFor(50);
    QCOMPARE(answerer.texts().size(), 2);
}

// Steps the selection from 1 to 21 with Next and back with Back. The selected thumbnail sits at
// the raised top and the one before it at the lowered top; seven thumbnails fit in the strip, and
// the view slides only when the selection would leave it.
void TestSignUp::portraitStrip() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    PortraitStrip& strip = w->portraits();
    // Top of thumbnail n in pixels, compared with the strip's twip constants.
    const auto top = [&](int n) {
        return strip.RoomPlayerImage(n)->y();
    };
    // True when thumbnail n lies wholly inside the strip's visible rectangle.
    const auto inView = [&](int n) {
        return strip.rect().contains(strip.RoomPlayerImage(n)->geometry());
    };
    QCOMPARE(top(1), twipsToPixels(PortraitStrip::RaisedTopTwips));
    QCOMPARE(top(2), twipsToPixels(PortraitStrip::LoweredTopTwips));
    QVERIFY(inView(7) && !inView(8));

    QTest::mouseClick(w->cmdBack(), Qt::LeftButton); // disabled on 1
    QCOMPARE(strip.SelectedPortrait(), 1);
    for (int n = 2; n <= 21; ++n) {
        QTest::mouseClick(w->cmdNext(), Qt::LeftButton);
        QCOMPARE(strip.SelectedPortrait(), n);
        QCOMPARE(w->ShownPicture(), n);
        QCOMPARE(top(n), twipsToPixels(PortraitStrip::RaisedTopTwips));
        QCOMPARE(top(n - 1), twipsToPixels(PortraitStrip::LoweredTopTwips));
        QVERIFY(inView(n) && !inView(n - 1));
        QVERIFY(w->cmdBack()->isEnabled());
    }
    QVERIFY(!w->cmdNext()->isEnabled());
    QVERIFY(inView(21) && !inView(20));
    QTest::mouseClick(w->cmdBack(), Qt::LeftButton);
    QCOMPARE(strip.SelectedPortrait(), 20);
    // Going back from 21 to 20 keeps 21 in view: the strip does not slide while the selection is
    // still visible.
    QVERIFY(inView(20) && inView(21) && !inView(19));
    QVERIFY(w->cmdNext()->isEnabled());
    for (int n = 19; n >= 1; --n)
        QTest::mouseClick(w->cmdBack(), Qt::LeftButton);
    QCOMPARE(strip.SelectedPortrait(), 1);
    QCOMPARE(w->ShownPicture(), 1);
    QVERIFY(!w->cmdBack()->isEnabled());
    for (int n = 1; n <= 7; ++n)
        QVERIFY(inView(n));
    QVERIFY(!inView(8));
    // Any use of the arrows counts as browsing, even when the selection ends where it started.
    QVERIFY(w->PortraitBrowsed());
    QCOMPARE(w->record().portrait, 1);
}

// The full queue makes the first attempt time out; the handler frees a place as soon as the
// timeout line appears, so the next attempt connects and the NEWUSER line can be read from it.
void TestSignUp::firstAttemptTimesOutThenOneSucceeds() {
    Blackhole server;
    Lobby lobby(server.addressLine());
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer)); // the version check times out too
    frmNewUser* w = lobby.openNewUser();
    Lobby::fill(w);
    // Cleared so the comparison below covers only the sign-up's lines.
    lobby.context->core().infoList().clear();
    connect(&lobby.context->core().infoList(), &InformationList::lineAdded, this,
            [&](const QString& line) {
                if (line == "Unable to connect.  Timeout Expired.")
                    server.openUp();
            });
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);

    QCOMPARE(lobby.infoLines(),
             (QStringList{"Connecting...", "Unable to connect.  Timeout Expired.", "Not Connected",
                          "Connecting..."}));
    // LED1 is expected to show code 255 once connected.
    QCOMPARE(lobby.main().LED1()->code(), 255);
    QCOMPARE(answerer.texts(), QStringList());
    // The window is gone even though this server never answers.
    QVERIFY(!lobby.context->character().newUser().window());
    const QByteArray sent = server.readNextClient();
    QVERIFY2(sent.startsWith("NEWUSER:BOB~Robert~Smith~127.0.0.1~"), sent.constData());
    QVERIFY(sent.endsWith("#"));
}

// Listens on a free port and closes it at the end of the block, so connecting there is refused.
// One message appears, and the window is hidden with its entries kept, so New User returns the
// same object.
void TestSignUp::refusedConnection() {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    Lobby lobby("127.0.0.1:" + QByteArray::number(closedPort));
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    Lobby::fill(w);
    lobby.context->core().infoList().clear();
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);

    QCOMPARE(answerer.texts(), QStringList{"Unable to connect.  Timeout Expired."});
    QCOMPARE(lobby.infoLines(),
             (QStringList{"Connecting...", "Unable to connect.  Timeout Expired.", "Not Connected",
                          "Connecting...", "Not Connected"}));
    // Hidden, not closed: New User brings it back as it was.
    QCOMPARE(lobby.context->character().newUser().window(), w);
    QVERIFY(!w->isVisible());
    QVERIFY(!lobby.context->social().chatWindow().isVisible());
    QCOMPARE(lobby.openNewUser(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->txtForename()->text(), QString("Robert"));
}

// With 40 ms per attempt every connection attempt times out: 36 attempts, each logged, then "Not
// Connected", with no message and the window hidden.
void TestSignUp::everyAttemptTimesOut() {
    Blackhole server;
    Lobby lobby(server.addressLine(), 40);
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    Lobby::fill(w);
    lobby.context->core().infoList().clear();
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);

    const QStringList lines = lobby.infoLines();
    QCOMPARE(lines.count("Connecting..."), 36);
    QCOMPARE(lines.count("Unable to connect.  Timeout Expired."), 36);
    QCOMPARE(lines.last(), QString("Not Connected"));
    QCOMPARE(answerer.texts(), QStringList());
    QVERIFY(!lobby.context->core().connection().isConnected());
    QVERIFY(!w->isVisible());
}

// Cancel closes the window, restores the chat window and its personal panel flag, and sends
// nothing; the pause allows any late bytes to arrive before the count is compared.
void TestSignUp::cancel() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    Lobby::fill(w);
    const qsizetype before = lobby.peer.received().size();
    QTest::mouseClick(w->cmdCancel(), Qt::LeftButton);
    QVERIFY(!lobby.context->character().newUser().window());
    QVERIFY(lobby.context->social().chatWindow().isVisible());
    QVERIFY(lobby.context->social().state().panels().PersonalChatOnShow);
    pauseFor(50);
    QCOMPARE(lobby.peer.received().size(), before);
    QCOMPARE(answerer.texts(), QStringList());
}

// Clicks Cancel once the first failed attempt reports "Not Connected". The zero-delay timer runs
// the click from the event loop instead of inside the lineAdded handler, and the count of two
// shows one more attempt begins before it is handled.
void TestSignUp::cancelWhileConnecting() {
    Blackhole server;
    Lobby lobby(server.addressLine());
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    Lobby::fill(w);
    lobby.context->core().infoList().clear();
    connect(&lobby.context->core().infoList(), &InformationList::lineAdded, this,
            [&](const QString& line) {
                if (line == "Not Connected")
                    QTimer::singleShot(0, w->cmdCancel(), &QPushButton::click);
            });
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);

    QVERIFY(!lobby.context->character().newUser().window());
    QCOMPARE(lobby.infoLines().count("Connecting..."), 2);
    QVERIFY(!lobby.context->core().connection().isConnected());
    QVERIFY(lobby.context->social().chatWindow().isVisible());
    QCOMPARE(answerer.texts(), QStringList());
}

// Logs in with a scripted PLAYERDETAILS reply, opens Player Details and checks the window is
// filled from it: no dice, class buttons hidden, only the player's race shown, ticked and
// disabled. Then sends the USERUPDATE line, which ends with race and class and carries no
// statistics.
void TestSignUp::playerDetails() {
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.peer.respond("LOGIN:BOB~PW~NoClear~V000100090000#",
                       frame("Connection Accepted:3!1!BOB~") +
                           frame("PLAYERDETAILS:bob~Mage~Elf~0120~3~045~7~2~88~2~Peace~Ann~Smith~"
                                 "1 Road~Town~~~AB1~ann@x.example~24/12/1975~k~false~5~12~16~11~"
                                 "13~14~15~0~4567~0~0"));
    lobby.main().txtUsername()->setText("bob");
    lobby.main().txtPassword()->setText("pw");
    QTest::mouseClick(lobby.main().cmdConnect(), Qt::LeftButton);
    // Portrait field 5 arriving in the shared state shows the details have been processed.
    QVERIFY(waitUntil([&] { return lobby.state().PlayerPictureNumber == 5; }, 5000));
    QTest::mouseClick(lobby.main().cmdPlayerDetails(), Qt::LeftButton);
    frmNewUser* w = lobby.context->character().newUser().window();
    QVERIFY(w);

    QVERIFY(lobby.state().PlayerDetailsMode);
    QVERIFY(w->isVisible());
    QCOMPARE(w->cmdSignUp()->text(), QString("Update Player Details"));
    QCOMPARE(w->cmdCancel()->text(), QString("Cancel Player Update"));
    QVERIFY(w->character().imgDice()->isHidden());
    for (int i = 0; i < 7; ++i)
        QVERIFY(!w->character().cmdClassSelect(i)->isVisibleTo(w));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(w->character().chkRace(i)->isHidden(), i != 1);
    QVERIFY(w->character().chkRace(1)->isChecked());
    QVERIFY(!w->character().chkRace(1)->isEnabled());
    QCOMPARE(w->character().lblCharMain()->text(), QString("Mage"));
    QCOMPARE(w->txtForename()->text(), QString("Ann"));
    QCOMPARE(w->txtAddress(2)->text(), QString("Town"));
    QCOMPARE(w->txtEmail()->text(), QString("ann@x.example"));
    QCOMPARE(w->dtpBirthday()->text(), QString("24/12/1975"));
    QVERIFY(!w->chkNewsletter()->isChecked());
    QCOMPARE(w->txtUsrName()->text(), QString("bob"));
    // The PLAYERDETAILS statistics are 12~16~11~13~14~15; the window shows them in a different
    // order, which this array pins.
    const std::array<QString, StatisticCount> lobbyStats{"12", "16", "11", "15", "14", "13"};
    QCOMPARE(w->character().statisticTexts(), lobbyStats);
    QCOMPARE(lobby.main().pctPlayerImage()->picturePath(), lobby.home.filePath("Resources/5.jpg"));
    // Nothing re-rolls in this mode.
    QTest::mouseClick(w->character().imgDice(), Qt::LeftButton);
    w->character().chkRace(1)->click();
    QCOMPARE(w->character().statisticTexts(), lobbyStats);

    // The first password box already holds the lobby's "pw", so only the confirmation is typed.
    QTest::keyClicks(w->txtPassword(1), "pw");
    // Cleared so the buffer holds only the update line.
    lobby.peer.clearReceived();
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);
    const QByteArray expected = "USERUPDATE:BOB~Ann~Smith~127.0.0.1~1 Road~Town~~~AB1~"
                                "ann@x.example~24/12/1975~PW~k~False~5~Elf~Mage#";
    QVERIFY(lobby.peer.waitForReceived(expected));
    QCOMPARE(lobby.peer.received(), expected);
    QVERIFY(!lobby.context->character().newUser().window());
    QVERIFY(lobby.context->social().chatWindow().isVisible());
    QCOMPARE(answerer.texts(), QStringList());
}

namespace {

// A PLAYERDETAILS reply matching the one in playerDetails, with the name, portrait, e-mail and
// country field open to each test.
QByteArray detailsFrame(const QByteArray& name, int portrait,
                        const QByteArray& email = "ann@x.example",
                        const QByteArray& country = "k") {
    return frame("PLAYERDETAILS:" + name +
                 "~Mage~Elf~0120~3~045~7~2~88~2~Peace~Ann~Smith~1 Road~Town~~~AB1~" + email +
                 "~24/12/1975~" + country + "~false~" + QByteArray::number(portrait) +
                 "~12~16~11~13~14~15~0~4567~0~0");
}

// The LOGIN request the scripted peer waits for before sending its reply.
QByteArray loginLine(const QByteArray& user, const QByteArray& password) {
    return "LOGIN:" + user + "~" + password + "~NoClear~V000100090000#";
}

} // namespace

// A portrait whose signature fails must not end the program from the Player
// Details button: the lobby shows the plain file there.
void TestSignUp::playerDetailsShowsThePlainPortrait() {
    // Writes an unreadable signature next to portrait 5; shell.endCount of 0 shows the program was
    // not ended, and the lobby points at the plain file.
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.home.write("Resources/5.jpg.sgn", "not a signature");
    lobby.peer.respond(loginLine("BOB", "PW"),
                       frame("Connection Accepted:3!1!BOB~") + detailsFrame("bob", 5));
    lobby.login("bob", "pw");
    QVERIFY(waitUntil([&] { return lobby.state().PlayerPictureNumber == 5; }, 5000));

    QTest::mouseClick(lobby.main().cmdPlayerDetails(), Qt::LeftButton);
    QCOMPARE(lobby.shell.endCount, 0);
    QVERIFY(lobby.context->character().newUser().window());
    QCOMPARE(lobby.main().pctPlayerImage()->picturePath(), lobby.home.filePath("Resources/5.jpg"));
}

// The lobby shows the logged-in player's own portrait from the details sent
// at every login; Player Details then Cancel leaves it; after logging out
// and in as someone else, the new player's portrait shows.
void TestSignUp::lobbyPortraitFollowsTheLoggedInPlayer() {
    // Logs in as BOB with portrait 5, opens and cancels Player Details, disconnects, then logs in
    // as ANN with portrait 9, checking the lobby picture path at each step.
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    const auto shownPortrait = [&] {
        return lobby.main().pctPlayerImage()->picturePath();
    };
    lobby.peer.respond(loginLine("BOB", "PW"),
                       frame("Connection Accepted:3!1!BOB~") + detailsFrame("bob", 5));
    lobby.login("bob", "pw");
    QVERIFY(waitUntil([&] { return lobby.state().PlayerPictureNumber == 5; }, 5000));
    QCOMPARE(shownPortrait(), lobby.home.filePath("Resources/5.jpg"));

    QTest::mouseClick(lobby.main().cmdPlayerDetails(), Qt::LeftButton);
    frmNewUser* w = lobby.context->character().newUser().window();
    QVERIFY(w);
    QTest::mouseClick(w->cmdCancel(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !lobby.context->character().newUser().window(); }, 5000));
    QCOMPARE(shownPortrait(), lobby.home.filePath("Resources/5.jpg"));

    QTest::mouseClick(lobby.main().cmdDisconnect(), Qt::LeftButton);
    lobby.peer.respond(loginLine("ANN", "PW"),
                       frame("Connection Accepted:4!1!ANN~") + detailsFrame("ann", 9));
    lobby.login("ann", "pw");
    QVERIFY(waitUntil([&] { return lobby.state().PlayerPictureNumber == 9; }, 5000));
    QCOMPARE(shownPortrait(), lobby.home.filePath("Resources/9.jpg"));
    QCOMPARE(answerer.texts(), QStringList());
}

namespace {

// Converted to RGB32 so the label's picture and the file compare pixel for pixel regardless of
// their stored formats.
QImage shownImage(const QLabel* label) {
    return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Loads portrait n from the temporary home's Resources folder.
QImage portraitFile(const TempHome& home, int n) {
    return QImage(home.filePath(QString("Resources/%1.jpg").arg(n)))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Player Details: the strip highlights the player's portrait, which is the
// large one; every caption keeps clear of its box; the password shows "*";
// the e-mail box shows the address from its beginning.
void TestSignUp::playerDetailsShowsTheChosenPortraitAndWholeTexts() {
    // Logs in with portrait 12 and a long e-mail address, then checks the strip selection, the
    // large picture, caption widths, the masked password and the e-mail box's scroll position.
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.peer.respond(loginLine("BOB", "PW"),
                       frame("Connection Accepted:3!1!BOB~") +
                           detailsFrame("bob", 12, "annabel.longfellow@gloomveil.example"));
    lobby.login("bob", "pw");
    QVERIFY(waitUntil([&] { return lobby.state().PlayerPictureNumber == 12; }, 5000));
    QTest::mouseClick(lobby.main().cmdPlayerDetails(), Qt::LeftButton);
    frmNewUser* w = lobby.context->character().newUser().window();
    QVERIFY(w);

    PortraitStrip& strip = w->portraits();
    QCOMPARE(strip.SelectedPortrait(), 12);
    QCOMPARE(w->ShownPicture(), 12);
    QCOMPARE(strip.RoomPlayerImage(12)->y(), twipsToPixels(PortraitStrip::RaisedTopTwips));
    QVERIFY(strip.rect().contains(strip.RoomPlayerImage(12)->geometry()));
    QCOMPARE(shownImage(w->pctImage()), portraitFile(lobby.home, 12));
    QVERIFY(w->cmdBack()->isEnabled());
    QVERIFY(w->cmdNext()->isEnabled());

    // Each label with the "caption" class property must fit its text plus a 6 px margin.
    for (QLabel* caption : w->findChildren<QLabel*>()) {
        if (caption->property("class").toString() != "caption")
            continue;
        caption->ensurePolished();
        QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) + 6 <= caption->width(),
                 qPrintable(caption->text()));
    }
    QLineEdit* password = w->txtPassword(0);
    password->ensurePolished();
    // One '*' per password character.
    QCOMPARE(password->displayText(), QString(password->text().size(), '*'));
    QVERIFY(!password->text().isEmpty());
    QLineEdit* email = w->txtEmail();
    QCOMPARE(email->text(), QString("annabel.longfellow@gloomveil.example"));
    email->grab(); // the box scrolls its text as it paints
    // Position 0 under x = 6 means the box shows the address from its first character.
    QCOMPARE(email->cursorPositionAt(QPoint(6, email->height() / 2)), 0);
}

// A click on a thumbnail chooses that portrait, as the arrows would.
void TestSignUp::clickingAThumbnailChoosesIt() {
    // Clicking thumbnail 5 selects it, shows it large, counts as browsing and enables both arrows;
    // after clicking 11, Back moves to 10, as the arrows would from any selection.
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    PortraitStrip& strip = w->portraits();

    QTest::mouseClick(strip.RoomPlayerImage(5), Qt::LeftButton);
    QCOMPARE(strip.SelectedPortrait(), 5);
    QCOMPARE(w->ShownPicture(), 5);
    QCOMPARE(shownImage(w->pctImage()), portraitFile(lobby.home, 5));
    QVERIFY(w->PortraitBrowsed());
    QCOMPARE(w->record().portrait, 5);
    QVERIFY(w->cmdBack()->isEnabled());
    QVERIFY(w->cmdNext()->isEnabled());

    QTest::mouseClick(strip.RoomPlayerImage(11), Qt::LeftButton);
    QCOMPARE(strip.SelectedPortrait(), 11);
    QTest::mouseClick(w->cmdBack(), Qt::LeftButton);
    QCOMPARE(strip.SelectedPortrait(), 10);
    QCOMPARE(w->ShownPicture(), 10);
    QCOMPARE(shownImage(w->pctImage()), portraitFile(lobby.home, 10));
    QCOMPARE(answerer.texts(), QStringList());
}

// The chosen class button looks unlike the others.
void TestSignUp::chosenClassButtonStandsOut() {
    // Averages each button's rendered pixels and requires the chosen button's mean colour to
    // differ from another's by more than 90 in summed channel differences.
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    frmNewUser* w = lobby.openNewUser();
    CharacterPanel& character = w->character();
    // Mean red, green and blue over every pixel of the button's grab.
    const auto meanColour = [](QWidget* button) {
        const QImage image = button->grab().toImage();
        qint64 sum[3] = {0, 0, 0};
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
        }
        // Pixel count, widened to 64 bits before the division.
        const qint64 count = qint64(image.width()) * image.height();
        return QColor(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
    };

    // Only the clicked button stays checked among the seven.
    QTest::mouseClick(character.cmdClassSelect(2), Qt::LeftButton);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(character.cmdClassSelect(i)->isChecked(), i == 2);
    const QColor chosen = meanColour(character.cmdClassSelect(2));
    const QColor other = meanColour(character.cmdClassSelect(3));
    const int difference = std::abs(chosen.red() - other.red()) +
                           std::abs(chosen.green() - other.green()) +
                           std::abs(chosen.blue() - other.blue());
    QVERIFY2(difference > 90, qPrintable(QString::number(difference)));
}

// The country is field 21 of PLAYERDETAILS: Player Details shows it and an
// update sends it back, whether or not the window's list names it.
void TestSignUp::playerDetailsKeepTheCountry_data() {
    // The first two rows show "Norway" and "Norway " both map to the list's "Norway " entry; a
    // name the list lacks is added, raising its 50 entries to 51.
    QTest::addColumn<QByteArray>("country");
    QTest::addColumn<QByteArray>("shown"); // and sent back
    QTest::addColumn<int>("listSize");
    QTest::newRow("as the list spells it") << QByteArray("Norway ") << QByteArray("Norway ") << 50;
    QTest::newRow("trimmed") << QByteArray("Norway") << QByteArray("Norway ") << 50;
    QTest::newRow("not in the list") << QByteArray("Atlantis") << QByteArray("Atlantis") << 51;
}

// Shows the country from PLAYERDETAILS, then checks the update line carries the shown text back
// unchanged.
void TestSignUp::playerDetailsKeepTheCountry() {
    QFETCH(QByteArray, country);
    QFETCH(QByteArray, shown);
    QFETCH(int, listSize);
    Lobby lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    lobby.peer.respond(loginLine("BOB", "PW"),
                       frame("Connection Accepted:3!1!BOB~") +
                           detailsFrame("bob", 5, "ann@x.example", country));
    lobby.login("bob", "pw");
    QVERIFY(waitUntil([&] { return lobby.state().PlayerPictureNumber == 5; }, 5000));
    QTest::mouseClick(lobby.main().cmdPlayerDetails(), Qt::LeftButton);
    frmNewUser* w = lobby.context->character().newUser().window();
    QVERIFY(w);
    QCOMPARE(w->cboCountry()->currentText(), QString::fromLatin1(shown));
    QCOMPARE(w->cboCountry()->count(), listSize);

    QTest::keyClicks(w->txtPassword(1), "pw");
    lobby.peer.clearReceived();
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);
    // The fragment places the country between the password and the newsletter flag.
    QVERIFY(lobby.peer.waitForReceived("~PW~" + shown + "~False~5~Elf~Mage#"));
}

QTEST_MAIN(TestSignUp)
#include "tst_signup.moc"
