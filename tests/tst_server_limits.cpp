// The reference server under clients that guess passwords, never log in,
// open too many connections or send long texts: the other players go on
// being served.
#include "InputLimits.h"
#include "ServerFixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

QByteArray guesses(const QByteArray& user, int count) {
    QByteArray texts;
    for (int i = 0; i < count; ++i)
        texts += loginLine(user, "GUESS" + QByteArray::number(i)) + '#';
    return texts;
}

/// Waits until the client's version check was answered, so the server has
/// taken the connection on.
bool versionChecked(WireClient& client) {
    client.sendRaw(versionCheckHello());
    return waitFor([&] { return client.versionConfirmed(); }, 5000);
}

} // namespace

class TestServerLimits : public QObject {
    Q_OBJECT
private slots:
    void guessingDoesNotStallOthers();
    void failedLoginsSlowDown();
    void laterTextsWaitForTheLoginAnswer();
    void goneWhileTheLoginIsChecked();
    void signUpsPerAddressAreCapped();
    void connectionsThatDoNotLogInAreClosed();
    void waitingConnectionsAreCapped();
    void longestClientTextInSeveralReads();
};

void TestServerLimits::guessingDoesNotStallOthers() {
    // Real password hashes, as the server stores them.
    ServerFixture f([](server::ServerSettings& s) {
        s.passwordIterations = server::PasswordHash::DefaultIterations;
    });
    f.addAccount("WREN", "LANTERN");
    f.addAccount("CORVIN", "EMBER");
    auto guesser = f.client();
    guesser->sendRaw(guesses("WREN", 2000));

    auto player = f.client();
    QVERIFY(player->login("CORVIN", "EMBER"));
    QList<qint64> relays;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer relay;
        relay.start();
        player->send("PECHAT:CORVIN~Lobby@line " + QByteArray::number(i));
        QVERIFY(!player->waitForCommand("CHATFROM-LOBBY:CORVIN~line").isEmpty());
        relays.append(relay.elapsed());
        player->takeCommands();
        QTest::qWait(20);
    }
    std::sort(relays.begin(), relays.end());
    qInfo("relay times while guessed at: median %lld ms, slowest %lld ms", relays.at(7),
          relays.last());
    // Each hash holds a worker for tens of milliseconds; on the event loop
    // they would add up to seconds. The bound leaves room for a loaded,
    // instrumented build.
    QVERIFY2(relays.at(7) < 100, qPrintable(QString::number(relays.at(7))));
    QVERIFY2(relays.last() < 500, qPrintable(QString::number(relays.last())));

    // The guesser was answered, and slowed down after a few tries.
    const qsizetype answered = guesser->commands().filter("Invalid Password!:WREN").size();
    QVERIFY(answered >= 1);
    QVERIFY(answered <= 6);
}

void TestServerLimits::failedLoginsSlowDown() {
    ServerFixture f([](server::ServerSettings& s) {
        s.loginThrottle.freeFailures = 2;
        s.loginThrottle.baseDelayMs = 1500;
        s.loginThrottle.failuresPerConnection = 3;
    });
    f.addAccount("WREN", "LANTERN");
    auto guesser = f.client();
    guesser->sendRaw(guesses("WREN", 3));
    QVERIFY(waitFor([&] { return guesser->commands().filter("Invalid Password!").size() == 2; }));
    // The third waits for the delay, then the connection has used its tries.
    QTest::qWait(300);
    QCOMPARE(guesser->commands().filter("Invalid Password!").size(), 2);
    QVERIFY(waitFor([&] { return guesser->commands().filter("Invalid Password!").size() == 3; }));
    QVERIFY(guesser->waitForClosed());

    // The account is slowed down on a new connection too, but its owner
    // gets in, which clears the count.
    auto owner = f.client();
    QElapsedTimer wait;
    wait.start();
    QVERIFY(owner->login("WREN", "LANTERN"));
    QVERIFY(wait.elapsed() >= 500);
    auto other = f.client();
    wait.restart();
    other->send(loginLine("WREN", "WRONG"));
    QVERIFY(!other->waitForCommand("Invalid Password!:WREN").isEmpty());
    QVERIFY(wait.elapsed() < 1000);
}

void TestServerLimits::laterTextsWaitForTheLoginAnswer() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    auto ann = f.client();
    // The chat line and a second login come while the password is checked.
    ann->send(loginLine("ANN", "PW") + "#PECHAT:ANN~Lobby@first words#" + loginLine("ANN", "PW"));
    QVERIFY(!ann->waitForCommand("CHATFROM-LOBBY:ANN~first words").isEmpty());
    const QStringList got = ann->commands();
    const qsizetype accepted = got.indexOf(QRegularExpression("Connection Accepted:.*"));
    QVERIFY(accepted >= 0);
    QVERIFY(accepted < got.indexOf("CHATFROM-LOBBY:ANN~first words"));
    QCOMPARE(got.filter("Already Logged On!").size(), 0);
}

void TestServerLimits::goneWhileTheLoginIsChecked() {
    // His socket is not read while the hash runs; the close is found after
    // it, and the session does not outlive the connection.
    ServerFixture f;
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto bob = f.client();
    QVERIFY(bob->login("BOB", "PW"));
    auto ann = f.client();
    ann->send(loginLine("ANN", "PW"));
    ann->close();
    QVERIFY(!bob->waitForCommand("LOGGED-OUT:ANN").isEmpty());
    auto again = f.client();
    QVERIFY(again->login("ANN", "PW"));
}

void TestServerLimits::signUpsPerAddressAreCapped() {
    ServerFixture f([](server::ServerSettings& s) { s.signUpsPerHour = 2; });
    auto c = f.client();
    for (const QByteArray name : {"ONE", "TWO"}) {
        c->send("NEWUSER:" + newUserText(name, "PW"));
        QVERIFY(!c->waitForCommand("NEWUSERADDED:" + name).isEmpty());
    }
    c->send("NEWUSER:" + newUserText("THREE", "PW"));
    QVERIFY(c->waitForCommand("MSGBOX:").contains("too many characters"));
    QVERIFY(!f.store->exists("THREE"));
}

void TestServerLimits::connectionsThatDoNotLogInAreClosed() {
    ServerFixture f([](server::ServerSettings& s) { s.loginIdleMs = 400; });
    f.addAccount("ANN", "PW");
    auto silent = f.client();
    auto talking = f.client();
    auto player = f.client();
    QVERIFY(player->login("ANN", "PW"));
    // Texts keep a connection open; silence closes it.
    for (int i = 0; i < 6; ++i) {
        talking->sendRaw(versionCheckHello());
        QTest::qWait(150);
    }
    QVERIFY(talking->isConnected());
    QVERIFY(silent->waitForClosed(3000));
    QVERIFY(waitFor([&] { return !talking->isConnected(); }, 3000));
    QVERIFY(player->isConnected());
}

void TestServerLimits::waitingConnectionsAreCapped() {
    ServerFixture f([](server::ServerSettings& s) { s.maxWaitingConnections = 2; });
    f.addAccount("ANN", "PW");
    auto first = f.client();
    auto second = f.client();
    QVERIFY(versionChecked(*first));
    QVERIFY(versionChecked(*second));
    auto refused = f.client();
    QVERIFY(refused->waitForClosed(3000));
    // Once one has logged in, there is room again.
    QVERIFY(first->login("ANN", "PW"));
    auto third = f.client();
    QVERIFY(versionChecked(*third));
    QVERIFY(third->isConnected());
}

void TestServerLimits::longestClientTextInSeveralReads() {
    ServerFixture f;
    f.addAccount("ANN", "PW");
    f.addAccount("BOB", "PW");
    auto ann = f.client();
    auto bob = f.client();
    QVERIFY(ann->login("ANN", "PW"));
    QVERIFY(bob->login("BOB", "PW"));
    const QByteArray head = "PECHAT:ANN~Lobby@";
    const QByteArray line(limits::ClientTextLength - head.size() - 1, 'x');
    const QByteArray text = head + line + '#';
    // A pasted line as it may come: in pieces, with pauses between.
    for (qsizetype at = 0; at < text.size(); at += 700) {
        ann->sendRaw(text.mid(at, 700));
        QTest::qWait(50);
    }
    QCOMPARE(bob->waitForCommand("CHATFROM-LOBBY:"), "CHATFROM-LOBBY:ANN~" + line);
    QVERIFY(ann->isConnected());
}

QTEST_MAIN(TestServerLimits)
#include "tst_server_limits.moc"
