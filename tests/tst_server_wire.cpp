// The reference server over loopback, spoken to by hand: the version check,
// every login answer, sign-up and details, chat, contacts, the operator's
// commands, clients that misbehave, clients slow to read, and the thread
// that writes to their sockets.
#include "ClientConnection.h"
#include "ServerFixture.h"
#include "SocketWriter.h"

#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace gloomveil;
using namespace gloomveil::test;

// Each slot starts its own ServerFixture, so accounts, settings and sessions never carry over
// between tests.
class TestServerWire : public QObject {
    Q_OBJECT
private slots:
    void versionCheck_data();
    void versionCheck();
    void loginRefusals_data();
    void loginRefusals();
    void loginAccepted();
    void clearFormEndsTheOtherSession();
    void serverFull();
    void signUp();
    void signUpRefusals_data();
    void signUpRefusals();
    void userUpdate();
    void chat();
    void chatFloodIsCut();
    void slashAndGroupLines();
    void contacts();
    void operatorCommands();
    void shutDown();
    void misbehavingClients();
    void endlessTextIsDropped();
    void slowReader_data();
    void slowReader();
    void socketWriter_data();
    void socketWriter();
};

// As text "1.10.0" would sort before "1.9.0"; the refusal shows the parts are compared as numbers.
void TestServerWire::versionCheck_data() {
    QTest::addColumn<QString>("minVersion");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("current") << "1.9.0" << true;
    QTest::newRow("client too old") << "1.10.0" << false;
}

void TestServerWire::versionCheck() {
    QFETCH(QString, minVersion);
    QFETCH(bool, confirmed);
    // The dotted text is parsed into the version the server demands.
    ServerFixture f(
        [&](server::ServerSettings& s) { s.minVersion = *server::parseDottedVersion(minVersion); });
    auto c = f.client();
    // The hello goes out unframed, as raw bytes.
    c->sendRaw(versionCheckHello());
    // The wait ends on either outcome, and the comparison that follows tells them apart.
    QVERIFY(waitFor([&] { return c->versionConfirmed() || c->updatePromptShown(); }));
    QCOMPARE(c->versionConfirmed(), confirmed);
    // Follow-up lines are sent as well; the login that comes after must still be answered.
    c->send(":Server Check OK");
    c->send("Error: Timeout on server check");
    // An old client that logs in anyway is told to update as a command.
    f.addAccount("ANN", "PW");
    auto login = f.client();
    login->send(loginLine("ANN", "PW"));
    // A login from a client that passed the check is accepted; otherwise the client is told to
    // update.
    QVERIFY(!login->waitForCommand(confirmed ? "Connection Accepted:" : "UPDATENOW:").isEmpty());
}

// Each answer is a reply prefix, a colon and the name that was tried.
void TestServerWire::loginRefusals_data() {
    QTest::addColumn<QByteArray>("login");
    QTest::addColumn<QString>("answer");
    QTest::newRow("unknown user") << loginLine("NOBODY", "PW") << "Invalid User Name!:NOBODY";
    QTest::newRow("wrong password") << loginLine("ANN", "WRONG") << "Invalid Password!:ANN";
    // BOB is already logged in by the test before this login is sent.
    QTest::newRow("already logged on") << loginLine("BOB", "PW") << "Already Logged On!:BOB";
}

void TestServerWire::loginRefusals() {
    QFETCH(QByteArray, login);
    QFETCH(QString, answer);
    ServerFixture f;
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto bob = f.client();
    QVERIFY(bob->login("BOB", "PW"));
    auto c = f.client();
    c->send(login);
    // section(':', 0, 0) keeps the text before the first colon, e.g. "Invalid Password!".
    QCOMPARE(c->waitForCommand(answer.section(':', 0, 0)), answer);
    // A refused login announces nobody and leaves the connection usable.
    QTest::qWait(50);
    QCOMPARE(bob->takeCommands(), QStringList());
    QVERIFY(c->isConnected());
}

void TestServerWire::loginAccepted() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto ann = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    auto bob = f.client();
    // A lower-case name and password with stray spaces still log BOB in.
    bob->send(loginLine(" bob", "pw "));
    // MYPARTY: is the last of the six answers, so waiting for it collects them all.
    QVERIFY(!bob->waitForCommand("MYPARTY:").isEmpty());
    const QStringList got = bob->takeCommands();
    QCOMPARE(got.size(), 6);
    // The accepted line lists both ANN and BOB.
    QCOMPARE(got.at(0), "Connection Accepted:1!1!ANN~2!1!BOB~");
    // Only the start of the details is fixed; the rest is not compared.
    QVERIFY(got.at(1).startsWith("PLAYERDETAILS:BOB~Hunter~Human~100~1~0~0~0~120~0~Peace~Ann~"));
    QVERIFY(got.at(2).startsWith("MYDETAILS:BOB~Hunter~Human~"));
    QCOMPARE(got.at(3), "CONTACTS:0~");
    QCOMPARE(got.at(4), "MYCLAN:NO CLAN");
    QCOMPARE(got.at(5), "MYPARTY:NO PARTY");
    // Details arrive together, compressed.
    QCOMPARE(bob->framesWithSeveralCommands(), 1);
    QCOMPARE(bob->compressedFrames(), 1);
    QCOMPARE(ann->waitForCommand("LOGGED-IN:"), "LOGGED-IN:BOB^2");
    // A version check inside a session gets no unframed answer.
    bob->sendRaw(versionCheckHello());
    bob->send("PECHAT:BOB~Lobby@after the check");
    QVERIFY(!bob->waitForCommand("CHATFROM-LOBBY:BOB~after the check").isEmpty());
    QVERIFY(!bob->versionConfirmed());

    // Closing BOB's socket logs him out and counts one play in his account.
    bob->close();
    QCOMPARE(ann->waitForCommand("LOGGED-OUT:"), "LOGGED-OUT:BOB^2");
    QCOMPARE(f.store->find("BOB")->timesPlayed, 1);
}

void TestServerWire::clearFormEndsTheOtherSession() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto bob = f.client();
    QVERIFY(bob->login("BOB", "PW"));
    auto first = f.client();
    QVERIFY(first->login("ANN", "PW"));
    auto second = f.client();
    // The third argument asks for the earlier ANN session to be cleared, as the MSGBOX sent to the
    // first connection shows.
    QVERIFY(second->login("ANN", "PW", true));
    QCOMPARE(first->waitForCommand("MSGBOX:"),
             "MSGBOX:Your session has been cleared.  Gloomveil will now close.");
    // BOB sees ANN leave and then arrive again.
    QVERIFY(!bob->waitForCommand("LOGGED-OUT:ANN^").isEmpty());
    QVERIFY(!bob->waitForCommand("LOGGED-IN:ANN^").isEmpty());
    // The old session speaks for nobody any more and is closed for it.
    first->send("PECHAT:ANN~Lobby@ghost");
    // The old connection's next line makes the server close it.
    QVERIFY(first->waitForClosed());
    second->send("PECHAT:ANN~Lobby@here");
    QCOMPARE(bob->waitForCommand("CHATFROM-LOBBY:"), "CHATFROM-LOBBY:ANN~here");
}

void TestServerWire::serverFull() {
    // With room for one player, BOB's login after ANN's is refused.
    ServerFixture f([](server::ServerSettings& s) { s.maxPlayers = 1; });
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto ann = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    auto bob = f.client();
    bob->send(loginLine("BOB", "PW"));
    QCOMPARE(bob->waitForCommand("The maximum of 4096:"),
             "The maximum of 4096:players are online.  Please try again later.");
}

void TestServerWire::signUp() {
    ServerFixture f;
    auto c = f.client();
    // The name is trimmed and upper-cased, as NEWUSERADDED:CARL shows.
    c->send("NEWUSER:" + newUserText(" carl ", "Secret "));
    QCOMPARE(c->waitForCommand("NEWUSERADDED:"), "NEWUSERADDED:CARL");
    c->takeCommands();
    // A second sign-up with the same name is refused, whatever the password.
    c->send("NEWUSER:" + newUserText("CARL", "OTHER"));
    QCOMPARE(c->waitForCommand("That User Name Is In Use!:"), "That User Name Is In Use!:CARL");
    // The new player logs in with the password as the client sends it.
    auto again = f.client();
    // The password was sent as "Secret " and is accepted as "SECRET".
    QVERIFY(again->login("CARL", "SECRET"));
    // These values come from the sign-up text and the server's defaults.
    const server::Account carl = *f.store->find("CARL");
    QCOMPARE(carl.portrait, 5);
    QCOMPARE(carl.gold, 100);
    QCOMPARE(carl.statistics.dexterity, 15);
}

void TestServerWire::signUpRefusals_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("answer");
    // A name containing '^' is refused with the same answer as a name already taken.
    QTest::newRow("name we cannot take")
        << "NEWUSER:" + newUserText("A^B", "PW") << "That User Name Is In Use!:A^B";
    QTest::newRow("stats no race rolls")
        << "NEWUSER:" + newUserText("DAN", "PW", "Hunter", "Human", "30~14~13~14~13~15")
        << "MSGBOX:Your character could not be created: Those statistics cannot be rolled for a "
           "Human.";
    QTest::newRow("class and race")
        << "NEWUSER:" + newUserText("DAN", "PW", "Paladin", "Dwarf", "10~16~12~16~11~15")
        << "MSGBOX:Your character could not be created: A Paladin cannot be of that race.";
    // Too few fields bring no answer at all.
    QTest::newRow("fields missing") << QByteArray("NEWUSER:DAN~x~y") << QString();
}

void TestServerWire::signUpRefusals() {
    QFETCH(QByteArray, text);
    QFETCH(QString, answer);
    ServerFixture f;
    auto c = f.client();
    c->send(text);
    c->send("PECHAT:X~Lobby@marker"); // answered by nothing before a login
    // For the silent row a fixed pause stands in for a wait that nothing would end.
    if (answer.isEmpty()) {
        QTest::qWait(100);
        QCOMPARE(c->takeCommands(), QStringList());
    } else {
        QCOMPARE(c->waitForCommand(answer.section(':', 0, 0)), answer);
    }
    // No row ever creates the account.
    QVERIFY(!f.store->exists("DAN"));
}

void TestServerWire::userUpdate() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto ann = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    // Someone else's details are not ours to change.
    QByteArray update =
        newUserText("BOB", "HACKED").left(newUserText("BOB", "HACKED").lastIndexOf("~Human") + 13);
    ann->send("USERUPDATE:" + update);
    // ANN's own update changes the surname and the portrait number (the "~5~" field) and is cut
    // right after "~Hunter".
    update = newUserText("ANN", "NEWPW").replace("Smith", "Jones").replace("~5~", "~9~");
    update = update.left(update.indexOf("~Hunter") + 7).replace("~Human~", "~~");
    ann->send("USERUPDATE:" + update);
    // The answer repeats her details with the new surname in place.
    const QString details = ann->waitForCommand("PLAYERDETAILS:");
    QVERIFY(details.startsWith("PLAYERDETAILS:ANN~Hunter~Human~"));
    QVERIFY(details.contains("~Ann~Jones~"));
    QVERIFY(!ann->waitForCommand("MYDETAILS:ANN~").isEmpty());
    QCOMPARE(f.store->find("ANN")->portrait, 9);
    QCOMPARE(f.store->find("ANN")->race, "Human"); // class and race stay
    // ANN's new password works, and BOB's old one still does.
    QCOMPARE(f.store->checkPassword("ANN", "NEWPW"), server::AccountStore::PasswordCheck::Accepted);
    QCOMPARE(f.store->checkPassword("BOB", "PW"), server::AccountStore::PasswordCheck::Accepted);
}

void TestServerWire::chat() {
    ServerFixture f;
    for (const char* name : {"ANN", "BOB", "CAT"})
        f.addAccount(name, "PW");
    auto ann = f.client();
    auto bob = f.client();
    auto cat = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    QVERIFY(bob->login("BOB", "PW"));
    QVERIFY(cat->login("CAT", "PW"));
    ann->takeCommands();
    bob->takeCommands();

    // The line claims another sender; the server names the real one.
    ann->send("PECHAT:CAT~Lobby@hello: all ~ of you");
    // The sender gets the line as well, and the ':' and '~' inside the text reach every listener
    // unchanged.
    for (WireClient* c : {ann.get(), bob.get(), cat.get()})
        QCOMPARE(c->waitForCommand("CHATFROM-LOBBY:"), "CHATFROM-LOBBY:ANN~hello: all ~ of you");
    ann->takeCommands();
    bob->takeCommands();
    cat->takeCommands();

    // A line addressed to ANN reaches only her.
    bob->send("PECHAT:BOB~ANN@just you");
    QCOMPARE(ann->waitForCommand("CHATFROM:"), "CHATFROM:BOB~just you");
    bob->send("PECHAT:BOB~NOBODY@anyone?");
    QCOMPARE(bob->waitForCommand("PECHAT:"),
             "PECHAT:Gloomveil~NOBODY is not online; your line was not delivered.");
    // Neither an empty target nor a blank text is delivered; at least one of them brings an answer
    // beginning "Choose someone".
    bob->send("PECHAT:BOB~@to whom?");
    bob->send("PECHAT:BOB~ANN@   ");
    QVERIFY(!bob->waitForCommand("PECHAT:Gloomveil~Choose someone").isEmpty());
    QCOMPARE(cat->takeCommands(), QStringList());
    // CAT heard nothing, and ANN got only the private line.
    QCOMPARE(ann->takeCommands(), QStringList{"CHATFROM:BOB~just you"});
}

void TestServerWire::chatFloodIsCut() {
    ServerFixture f([](server::ServerSettings& s) {
        // A burst of 5 refilled at 0.001 lines a second allows about one more line every 1000 s,
        // so no refill happens during the test.
        s.chatBurst = 5;
        s.chatPerSecond = 0.001;
    });
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto ann = f.client();
    auto bob = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    QVERIFY(bob->login("BOB", "PW"));
    QByteArray lines;
    for (int i = 0; i < 50; ++i)
        lines += "PECHAT:ANN~Lobby@line " + QByteArray::number(i) + "#";
    ann->sendRaw(lines);
    QVERIFY(!ann->waitForCommand("PECHAT:Gloomveil~You are sending lines too fast").isEmpty());
    QVERIFY(!bob->waitForCommand("CHATFROM-LOBBY:ANN~line 4").isEmpty());
    QTest::qWait(100);
    QCOMPARE(bob->takeCommands().size(), 5);
    // The warning comes once however many lines are cut.
    QCOMPARE(ann->takeCommands().filter("too fast").size(), 1);
}

void TestServerWire::slashAndGroupLines() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    auto ann = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    ann->send("CMD://CLANINVITE BOB");
    ann->send("CMD://dance wildly");
    ann->send("CLCHAT:ANN~NO CLAN@hi clan");
    ann->send("PACHAT:ANN~NO PARTY@hi party");
    QVERIFY(!ann->waitForCommand("PACHAT:").isEmpty());
    // Each line is answered in order, on the channel the line used.
    QCOMPARE(ann->takeCommands(),
             (QStringList{"CLCHAT:Gloomveil~Only the leader of a clan may invite players to it.",
                          "PECHAT:Gloomveil~Unknown command: //DANCE",
                          "CLCHAT:Gloomveil~You are not in a clan; your line was not delivered.",
                          "PACHAT:Gloomveil~You are not in a party; your line was not "
                          "delivered."}));
}

void TestServerWire::contacts() {
    ServerFixture f;
    for (const char* name : {"ANN", "BOB", "CAT"})
        f.addAccount(name, "PW");
    auto bob = f.client();
    QVERIFY(bob->login("BOB", "PW"));
    {
        auto ann = f.client();
        QVERIFY(ann->login("ANN", "PW"));
        // The owner is the player on the connection, whatever the text says.
        ann->send("ADD-CONTACT:CAT@bob");
        QCOMPARE(ann->waitForCommand("CONTACT-ADD:"), "CONTACT-ADD:ANN@BOB");
        QCOMPARE(ann->waitForCommand("CONTACTS:"), "CONTACTS:1~BOB^5@True");
        ann->takeCommands();
        ann->send("ADD-CONTACT:ANN@CAT");
        QCOMPARE(ann->waitForCommand("CONTACTS:"), "CONTACTS:2~BOB^5@True~CAT^5@False");
        ann->takeCommands();
        ann->send("ADD-CONTACT:ANN@BOB"); // already there: the list again
        QCOMPARE(ann->waitForCommand("CONTACTS:"), "CONTACTS:2~BOB^5@True~CAT^5@False");
        ann->send("ADD-CONTACT:ANN@GHOST");
        QCOMPARE(ann->waitForCommand("PECHAT:"),
                 "PECHAT:Gloomveil~GHOST could not be added to your contacts.");
        // Adding herself brings no awaited answer; the stored list below shows she was not added.
        ann->send("ADD-CONTACT:ANN@ANN");
        ann->send("DELETE-CONTACT:ANN@BOB");
        QCOMPARE(ann->waitForCommand("CONTACT-DELETE:"), "CONTACT-DELETE:ANN@BOB");
    }
    // Only CAT is left in ANN's list, and CAT's own list stays empty.
    QCOMPARE(f.store->contactsOf("ANN"), (QList<server::ContactEntry>{{"CAT", 5, false}}));
    QCOMPARE(f.store->contactsOf("CAT"), QList<server::ContactEntry>());
    // The list is kept for the next login.
    auto ann = f.client();
    // A bare login line, so the CONTACTS: answer can be awaited directly.
    ann->send(loginLine("ANN", "PW"));
    QCOMPARE(ann->waitForCommand("CONTACTS:"), "CONTACTS:1~CAT^5@False");
}

void TestServerWire::operatorCommands() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto ann = f.client();
    auto bob = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    QVERIFY(bob->login("BOB", "PW"));
    // News of others may trail a login's answer by the news delay.
    QVERIFY(!ann->waitForCommand("LOGGED-IN:BOB").isEmpty());
    ann->takeCommands();
    // The count covers both logged-in players.
    QCOMPARE(f.console->execute("warn"), "warned 2 players");
    QCOMPARE(f.console->execute("msgbox Back soon"), "sent");
    QCOMPARE(f.console->execute("mainmsg Welcome"), "sent");
    QCOMPARE(f.console->execute("msg The bell tolls"), "sent");
    QCOMPARE(f.console->execute("players"), "1 ANN 127.0.0.1\n2 BOB 127.0.0.1");
    // MSG: is the last of the four, so once it arrives the queue holds all of them in the order
    // sent.
    QVERIFY(!ann->waitForCommand("MSG:").isEmpty());
    QCOMPARE(ann->takeCommands(), (QStringList{"SHUTDOWN-WARNING:", "MSGBOX:Back soon",
                                               "MAINMSG:Welcome", "MSG:The bell tolls"}));

    // "bob" boots BOB, so the name is matched without regard to case.
    QCOMPARE(f.console->execute("boot bob"), "BOB booted");
    QCOMPARE(bob->waitForCommand("BOOTED:"), "BOOTED:");
    QCOMPARE(ann->waitForCommand("LOGGED-OUT:"), "LOGGED-OUT:BOB^2");
    QVERIFY(bob->waitForClosed());
    // A second boot finds him gone.
    QCOMPARE(f.console->execute("boot bob"), "BOB is not online");

    // During the update a new login gets SERVER-UPDATE: instead of being accepted.
    QCOMPARE(f.console->execute("update"), "logins held back for the update");
    QVERIFY(!ann->waitForCommand("SERVER-UPDATE:").isEmpty());
    auto late = f.client();
    late->send(loginLine("BOB", "PW"));
    QVERIFY(!late->waitForCommand("SERVER-UPDATE:").isEmpty());
    QCOMPARE(f.console->execute("update off"), "logins open");
    // Once logins reopen, the same held-back connection can log in.
    QVERIFY(late->login("BOB", "PW"));
}

void TestServerWire::shutDown() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    auto ann = f.client();
    auto idle = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    bool finished = false;
    // The flag is set from the server's finished signal.
    QObject::connect(f.server.get(), &server::GameServer::finished, [&] { finished = true; });
    QCOMPARE(f.console->execute("shutdown"), "shutting down");
    QCOMPARE(ann->waitForCommand("SHUTDOWN-NOW:"), "SHUTDOWN-NOW:");
    // The connection that never logged in is closed as well.
    QVERIFY(idle->waitForClosed());
    // ANN's socket is closed by the test before it waits for the server to finish.
    ann->close();
    QVERIFY(waitFor([&] { return finished; }));
}

void TestServerWire::misbehavingClients() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    auto ann = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    {
        auto garbage = f.client();
        QByteArray noise;
        // A fixed, repeatable sequence of 4096 bytes.
        for (int i = 0; i < 4096; ++i)
            noise += char((i * 131 + 7) % 256);
        // Empty or truncated commands follow the noise, each framed by '#'.
        garbage->sendRaw(noise + "#LOGIN:#LOGIN:~~~#USERUPDATE:#ADD-CONTACT:#NEWUSER:~#HI:~V#");
        garbage->sendRaw("PECHAT:ANN~Lobby@half a li"); // and goes mid-line
        QTest::qWait(100);
        // After all that the connection is still open.
        QVERIFY(garbage->isConnected());
    }
    auto bob = f.client();
    // The account is added after the client connects; the login still succeeds.
    f.addAccount("BOB", "PW");
    QVERIFY(bob->login("BOB", "PW"));
    QCOMPARE(ann->waitForCommand("LOGGED-IN:"), "LOGGED-IN:BOB^3");
    // ANN hears only BOB's arrival; nothing from the noisy client reached her.
    QCOMPARE(ann->takeCommands(), QStringList{"LOGGED-IN:BOB^3"});
}

void TestServerWire::endlessTextIsDropped() {
    ServerFixture f([](server::ServerSettings& s) { s.maxPendingText = 1000; });
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto ann = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    auto bob = f.client();
    QVERIFY(bob->login("BOB", "PW"));
    // 5000 bytes with no closing '#' exceed the 1000 allowed to wait, so BOB is disconnected and
    // logged out.
    bob->sendRaw("PECHAT:BOB~Lobby@" + QByteArray(5000, 'x'));
    QVERIFY(bob->waitForClosed());
    QVERIFY(!ann->waitForCommand("LOGGED-OUT:BOB^").isEmpty());
    // The server still serves ANN afterwards.
    ann->send("PECHAT:ANN~Lobby@still here");
    QCOMPARE(ann->waitForCommand("CHATFROM-LOBBY:"), "CHATFROM-LOBBY:ANN~still here");
}

// How the slow reader's case ends: he reads again, the server drops him, or he closes with data
// still unread.
enum class SlowReaderEnds { ReadsOn, Dropped, LeavesUnread };

void TestServerWire::slowReader_data() {
    QTest::addColumn<qint64>("maxUnsent");
    QTest::addColumn<int>("newsDelayMs");
    QTest::addColumn<SlowReaderEnds>("ends");
    // More than the system's socket buffers hold, so the server keeps the
    // rest and sends it as the client reads.
    QTest::newRow("all kept, sent at the end of the turn")
        << qint64(64 << 20) << 0 << SlowReaderEnds::ReadsOn;
    QTest::newRow("all kept, others' news batched")
        << qint64(64 << 20) << 20 << SlowReaderEnds::ReadsOn;
    QTest::newRow("too much left unread") << qint64(1 << 20) << 20 << SlowReaderEnds::Dropped;
    QTest::newRow("gone while his frames are being written")
        << qint64(64 << 20) << 0 << SlowReaderEnds::LeavesUnread;
}

void TestServerWire::slowReader() {
    QFETCH(qint64, maxUnsent);
    QFETCH(int, newsDelayMs);
    QFETCH(SlowReaderEnds, ends);
    ServerFixture f([&](server::ServerSettings& s) {
        s.maxUnsentBytes = maxUnsent;
        s.newsDelayMs = newsDelayMs;
        s.compressAbove = 1 << 30; // the bytes as they are, not a few kilobytes
    });
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto ann = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    auto bob = f.client();
    QVERIFY(bob->login("BOB", "PW"));
    QVERIFY(!ann->waitForCommand("LOGGED-IN:BOB").isEmpty());
    ann->takeCommands();
    // ANN's client stops reading, so the server's bytes pile up.
    ann->setReading(false);
    // The connection is taken from the registry, so the test can send to it directly.
    server::ClientConnection* toAnn = f.server->registry().find("ANN");
    QVERIFY(toAnn);
    // 24 MiB in frames of 96 KiB, each numbered, with the event loop turning
    // between them so the sends meet a full socket.
    constexpr int Frames = 256;
    // 96 * 1024 = 98304 characters a frame; 256 frames make 24 MiB.
    const QString filler(96 * 1024, QLatin1Char('x'));
    // The registry is checked on every turn, so sending stops once the server has removed ANN.
    for (int i = 0; i < Frames && f.server->registry().find("ANN"); ++i) {
        toAnn->send(QStringLiteral("NEWS:%1~").arg(i) + filler);
        // Turning the event loop lets the server try to write between frames.
        QCoreApplication::processEvents();
    }
    if (ends == SlowReaderEnds::LeavesUnread)
        ann->close();
    // Whether dropped or gone, ANN is logged out and BOB still gets answers.
    if (ends != SlowReaderEnds::ReadsOn) {
        QCOMPARE(bob->waitForCommand("LOGGED-OUT:"), "LOGGED-OUT:ANN^1");
        // The others are served as before.
        bob->send("PECHAT:BOB~Lobby@still here");
        QVERIFY(!bob->waitForCommand("CHATFROM-LOBBY:BOB~still here").isEmpty());
        return;
    }
    // Answers to his own texts go out behind what waited for him.
    ann->setReading(true);
    ann->send("PECHAT:ANN~Lobby@after the news");
    QVERIFY(!ann->waitForCommand("CHATFROM-LOBBY:ANN~after the news", 30000).isEmpty());
    const QStringList got = ann->takeCommands();
    // 256 news frames plus the chat line, each checked in order.
    QCOMPARE(got.size(), Frames + 1);
    for (int i = 0; i < Frames; ++i)
        QVERIFY2(got.at(i) == QStringLiteral("NEWS:%1~").arg(i) + filler,
                 qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(got.at(i).left(12))));
    QVERIFY(ann->isConnected());
}

// Each row picks how the writer's work ends.
void TestServerWire::socketWriter_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("read to the end") << "read";
    // Answers are written at once when nothing waits before them.
    QTest::newRow("answers among the news, read to the end") << "answers";
    QTest::newRow("closed once all is read") << "drain";
    QTest::newRow("peer gone while bytes wait") << "gone";
    QTest::newRow("closed by us while the socket is full") << "closed";
}

void TestServerWire::socketWriter() {
    // The writer thread alone, on a socket pair whose small buffer fills
    // long before the bytes are all handed over.
    QFETCH(QString, ending);
    int fds[2];
    // A connected pair: fds[0] is written by the outbox, fds[1] is read by the test.
    QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0);
    // A 4096-byte send buffer fills long before the 200000 bytes are handed over; the reading end
    // does not block.
    const int small = 4096;
    ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    auto writer = std::make_unique<server::SocketWriter>();
    // The outbox is bound to fds[0]; the test holds it shared.
    const std::shared_ptr<server::Outbox> outbox = writer->open(fds[0]);
    int events = 0;
    // onEvent counts the outbox's events; each row expects a fixed number.
    outbox->onEvent = [&] { ++events; };
    QByteArray expected;
    for (int i = 0; i < 200; ++i) {
        // An 8-digit index and 992 letters, 1000 bytes a piece; 200 pieces make 200000 bytes.
        QByteArray piece = QByteArray::number(i).rightJustified(8, '0') +
                           QByteArray(992, static_cast<char>('a' + i % 26));
        expected += piece;
        // In the "answers" row every third piece is handed with the flag set.
        outbox->hand(piece, ending == "answers" && i % 3 == 0);
        // The outbox takes the bytes, leaving the caller's array empty.
        QVERIFY(piece.isEmpty());
    }
    QByteArray got;
    // A read of at most 1500 bytes; with no data or an error nothing is appended.
    const auto readFrom = [&got](int fd) {
        char buffer[1500];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
    };
    if (ending == "read" || ending == "answers" || ending == "drain") {
        // The call is expected to return false while bytes still wait.
        if (ending == "drain")
            QVERIFY(!outbox->closeWhenDrained());
        QVERIFY(waitFor([&] {
            readFrom(fds[1]);
            return got.size() >= expected.size();
        }));
        // Every byte arrives, in order.
        QCOMPARE(got, expected);
        // Only the drain row ends with an event.
        QVERIFY(waitFor([&] { return events == (ending == "drain" ? 1 : 0); }));
        QVERIFY(!outbox->failed());
        QCOMPARE(outbox->unsentBytes(), 0);
    } else if (ending == "gone") {
        // One chunk is read, then the reading end is closed while bytes still wait.
        readFrom(fds[1]);
        ::close(fds[1]);
        // The failure is reported once, and the queued bytes are discarded.
        QVERIFY(waitFor([&] { return events == 1; }));
        QVERIFY(outbox->failed());
        QCOMPARE(outbox->unsentBytes(), 0);
        // What is handed over later is thrown away, not queued.
        QByteArray late("late");
        outbox->hand(late);
        QCOMPARE(outbox->unsentBytes(), 0);
    } else {
        // Waiting until some bytes have gone out puts the close in the middle of the writing.
        QVERIFY(waitFor([&] { return outbox->unsentBytes() < expected.size(); }));
        outbox->close();
        ::close(fds[0]);
        // The descriptor's number goes to the next socket (the lowest free
        // one): the old outbox must never write to it again.
        int next[2];
        QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM, 0, next) == 0);
        ::fcntl(next[1], F_SETFL, O_NONBLOCK);
        QByteArray late("late");
        // A hand-off after close must not reach any socket.
        outbox->hand(late);
        // The new outbox may get the same descriptor number the old one had.
        const std::shared_ptr<server::Outbox> fresh = writer->open(next[0]);
        QByteArray hello("hello");
        fresh->hand(hello);
        QByteArray onNext;
        // readFrom appends only to got, so the swaps make it fill onNext from the new pair while
        // got keeps the old pair's bytes.
        QVERIFY(waitFor([&] {
            readFrom(fds[1]); // the rest of the old pair, unblocking any stray write
            std::swap(got, onNext);
            readFrom(next[1]);
            std::swap(got, onNext);
            return onNext.size() >= 5;
        }));
        // A further pause and read catch any stray write arriving late.
        QTest::qWait(50);
        std::swap(got, onNext);
        readFrom(next[1]);
        std::swap(got, onNext);
        // The new socket got only its own bytes.
        QCOMPARE(onNext, QByteArray("hello"));
        // The old pair got a prefix of the pieces and never "late".
        QVERIFY(expected.startsWith(got));
        ::close(fds[1]);
        ::close(next[1]);
        // The writer is destroyed before next[0] is closed.
        writer.reset();
        ::close(next[0]);
        // Closing the outbox ourselves brings no event.
        QCOMPARE(events, 0);
        return;
    }
    // As in the close row, the writer goes before its descriptor is closed.
    writer.reset();
    ::close(fds[0]);
    // The gone row has closed fds[1] already.
    if (ending != "gone")
        ::close(fds[1]);
}

// QTEST_GUILESS_MAIN builds the test without a GUI application object.
QTEST_GUILESS_MAIN(TestServerWire)
#include "tst_server_wire.moc"
