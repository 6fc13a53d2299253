// The real gloomveil-server program: accounts and places in the world survive
// kill -9, a trade killed at any point has moved everything or nothing, a
// flooding client does not keep another player's login from being
// answered, and the operator speaks on standard input.
#include "AccountStore.h"
#include "ServerFixture.h"
#include "WorldStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// The server program on a free loopback port over a data folder.
class ServerProcess {
public:
    explicit ServerProcess(const QString& dataFolder, const QStringList& more = {}) {
        const QString portFile = dataFolder + "/port";
        // The data folder is reused when a test restarts the server, so the old file must go
        // first; otherwise the wait would end at once and return the previous run's port.
        QFile::remove(portFile);
        m_process.setProgram(GLOOMVEIL_SERVER_BINARY);
        m_process.setArguments(
            QStringList{"--listen", "127.0.0.1:0", "--data", dataFolder, "--port-file", portFile} +
            more);
        // Only the error channel is forwarded, so standard output can still be read;
        // operatorOnStandardInput reads it.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        // The wait also ends when the process is not running, so a program that fails to start
        // does not hold the test until the wait runs out.
        waitFor([&] {
            return QFile(portFile).size() > 0 || m_process.state() == QProcess::NotRunning;
        });
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly))
            m_port = quint16(file.readAll().trimmed().toUInt());
    }
    // A server that is still running when the test leaves the scope is killed and waited for, so
    // no process outlives its data folder. After killHard or a shutdown, nothing is done.
    ~ServerProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    quint16 port() const { return m_port; }
    QProcess& process() { return m_process; }
    // Stands in for a crash: after it, the data folder holds only what the server had already
    // written.
    void killHard() {
        m_process.kill(); // SIGKILL: no chance to tidy up
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace

class TestServerProcess : public QObject {
    Q_OBJECT
private slots:
    void accountSurvivesKill();
    void placeInTheWorldSurvivesKill();
    void aTradeKilledMovesAllOrNothing_data();
    void aTradeKilledMovesAllOrNothing();
    void floodDoesNotStopLogins();
    void operatorOnStandardInput();
};

// Three runs of the program over one folder: the sign-up is made and then killed, the update is
// made and then killed, and the last run logs in with the new password.
void TestServerProcess::accountSurvivesKill() {
    QTemporaryDir data;
    {
        ServerProcess server(data.path());
        QVERIFY(server.port() != 0);
        WireClient client(server.port());
        client.send("NEWUSER:" + newUserText("KEEPER", "PW"));
        QCOMPARE(client.waitForCommand("NEWUSERADDED:"), "NEWUSERADDED:KEEPER");
        server.killHard();
    }
    {
        ServerProcess server(data.path());
        WireClient client(server.port());
        QVERIFY(client.login("KEEPER", "PW"));
        // The update is built from the sign-up text, with "Smith" replaced by "Stone" and
        // everything after "~Hunter" cut off; the 7 is the length of "~Hunter", so that field is
        // kept.
        QByteArray update = newUserText("KEEPER", "NEWPW").replace("Smith", "Stone");
        update = update.left(update.indexOf("~Hunter") + 7);
        client.send("USERUPDATE:" + update);
        // The answer already carries the new name before the kill, so the last run tests what was
        // stored, not what was answered.
        QVERIFY(client.waitForCommand("PLAYERDETAILS:").contains("~Ann~Stone~"));
        server.killHard();
    }
    ServerProcess server(data.path());
    WireClient client(server.port());
    // The old password "PW" would not get in here. Acceptance with "NEWPW" shows that the password
    // change survived the second kill.
    client.send(loginLine("KEEPER", "NEWPW"));
    QVERIFY(!client.waitForCommand("Connection Accepted:").isEmpty());
    QVERIFY(client.waitForCommand("PLAYERDETAILS:")
                .startsWith("PLAYERDETAILS:KEEPER~Hunter~Human~100~2~"));
}

void TestServerProcess::placeInTheWorldSurvivesKill() {
    QTemporaryDir data;
    const QStringList world{"--world", GLOOMVEIL_DEMO_WORLD};
    // Logs in, reads the map and the catalogue as the client does and
    // answers where it stands.
    const auto enter = [](WireClient& client) {
        client.login("KEEPER", "PW");
        waitFor([&] { return !client.commands().filter("MAPTEXT:").isEmpty(); });
        for (const QByteArray ack :
             {"#Started binary map:", "#Done binary map:", "#Started map:", "#Done map:",
              "#Started stockdetails:", "#Done stock details:", "WHEREAMI:"})
            client.send(ack);
        return client.waitForCommand("START:");
    };
    QString moved;
    {
        ServerProcess server(data.path(), world);
        QVERIFY(server.port() != 0);
        WireClient client(server.port());
        client.send("NEWUSER:" + newUserText("KEEPER", "PW"));
        QVERIFY(!client.waitForCommand("NEWUSERADDED:").isEmpty());
        const QString start = enter(client);
        QVERIFY(!start.isEmpty());
        client.takeCommands();
        // Told of the step, so the step is on disk.
        client.send("EAST:");
        // mid(2) drops "L:", leaving the new location. mid(6) below drops "START:", so the two
        // locations compare directly.
        moved = client.waitForCommand("L:").mid(2);
        QVERIFY(!moved.isEmpty() && moved != start.mid(6));
        server.killHard();
    }
    ServerProcess server(data.path(), world);
    WireClient client(server.port());
    // After the restart, the start location is the cell reached by the step, not the first start.
    QCOMPARE(enter(client), "START:" + moved);
}

void TestServerProcess::aTradeKilledMovesAllOrNothing_data() {
    QTest::addColumn<QString>("killedAfter");
    // The "finalise" row sends the items but does not wait for the answer, so the kill may land on
    // either side of the exchange. That row only checks that the exchange is whole.
    QTest::addColumn<int>("exchanged"); // 0 no, 1 yes, -1 either, as long as it is whole
    QTest::newRow("the offers") << "offers" << 0;
    QTest::newRow("the acceptance") << "deal" << 0;
    QTest::newRow("the finalising, unanswered") << "finalise" << -1;
    QTest::newRow("the trade is told") << "final" << 1;
}

void TestServerProcess::aTradeKilledMovesAllOrNothing() {
    QFETCH(QString, killedAfter);
    QFETCH(int, exchanged);
    QTemporaryDir data;
    const QStringList world{"--world", GLOOMVEIL_DEMO_WORLD};
    QString sword;
    {
        ServerProcess server(data.path(), world);
        QVERIFY(server.port() != 0);
        WireClient ann(server.port());
        WireClient bob(server.port());
        // Both players sign up, log in, acknowledge the map and catalogue and wait for
        // ROOM-PEOPLE:, so both are in the world before the trade starts.
        for (auto [client, name] : {std::pair{&ann, "ANN"}, std::pair{&bob, "BOB"}}) {
            client->send("NEWUSER:" + newUserText(name, "PW"));
            QVERIFY(!client->waitForCommand("NEWUSERADDED:").isEmpty());
            QVERIFY(client->login(name, "PW"));
            waitFor([&] { return !client->commands().filter("STOCKDETAILS:").isEmpty(); });
            for (const QByteArray ack :
                 {"#Started binary map:", "#Done binary map:", "#Started map:", "#Done map:",
                  "#Started stockdetails:", "#Done stock details:", "WHEREAMI:"})
                client->send(ack);
            QVERIFY(!client->waitForCommand("ROOM-PEOPLE:").isEmpty());
        }
        const QString carried = ann.commands().filter("ITEMS-CARRIED:").value(0);
        // The sword's identifier is the last '|'-separated field of the text that comes before
        // "@WEAPONS!Short sword" in Ann's carried list.
        sword = carried.section("@WEAPONS!Short sword", 0, 0).section('|', -1);
        QVERIFY(!sword.isEmpty());

        ann.send("TRADEWITH:BOB");
        bob.waitForCommand("TRADEREQ:");
        bob.send("TRADEACCEPT:ANN");
        ann.waitForCommand("TRADEACCEPT:");
        ann.send("MAKEOFFER:BOB~W~" + sword.toLatin1() + "~100~0~0");
        bob.waitForCommand("MAKEOFFER:");
        bob.send("MAKEOFFER:ANN~W~~0~~50");
        QVERIFY(!ann.waitForCommand("MAKEOFFER:").isEmpty());
        // The steps add up: each row after "offers" also does the steps of the rows before it.
        if (killedAfter != "offers") {
            ann.send("MAKEDEAL:BOB");
            QVERIFY(!bob.waitForCommand("MAKEDEAL:").isEmpty());
        }
        if (killedAfter == "finalise" || killedAfter == "final")
            bob.send("TRADEITEMS:ANN~~0~50~" + sword.toLatin1() + "~100~0");
        if (killedAfter == "final")
            QVERIFY(!bob.waitForCommand("TRADEFINAL:").isEmpty());
        server.killHard();
    }
    // What the store holds after the kill: the sword is one player's, and
    // the gold is what it was in all.
    {
        // The stores are opened directly on the folder the killed process left, with no server in
        // between.
        server::AccountStore accounts(data.path(), 1000);
        server::WorldStore items(data.path());
        QString error;
        QVERIFY2(accounts.open(&error) && items.open(&error), qPrintable(error));
        // True only when that player is stored and carries an item with the sword's identifier; a
        // player missing from the store counts as not owning it.
        const auto owns = [&](const char* name) {
            const auto c = items.find(name);
            return c &&
                   std::any_of(c->carried.cbegin(), c->carried.cend(),
                               [&](const server::CarriedItem& i) { return i.identifier == sword; });
        };
        const qint64 annGold = accounts.find("ANN")->gold;
        const qint64 bobGold = accounts.find("BOB")->gold;
        // The asserts fix the amounts: 200 gold in all, Ann with 100 when the sword stayed, and
        // 150 when it moved. So a whole exchange moves 50 gold from Bob to Ann along with the
        // sword.
        QCOMPARE(annGold + bobGold, qint64(200));
        // Exactly one of the two owns the sword: it is neither lost nor copied.
        QVERIFY(owns("ANN") != owns("BOB"));
        const bool moved = owns("BOB");
        QCOMPARE(annGold, qint64(moved ? 150 : 100));
        if (exchanged >= 0)
            QCOMPARE(moved, exchanged == 1);
    }
}

// Each sign-up uses its own connection, which closes at the end of its loop pass.
void TestServerProcess::floodDoesNotStopLogins() {
    QTemporaryDir data;
    ServerProcess server(data.path());
    for (const QByteArray name : {"FLOOD", "WATCHER", "LATE"}) {
        WireClient signUp(server.port());
        signUp.send("NEWUSER:" + newUserText(name, "PW"));
        QVERIFY(!signUp.waitForCommand("NEWUSERADDED:").isEmpty());
    }
    WireClient watcher(server.port());
    QVERIFY(watcher.login("WATCHER", "PW"));
    WireClient flood(server.port());
    QVERIFY(flood.login("FLOOD", "PW"));

    QByteArray lines;
    for (int i = 0; i < 100000; ++i)
        lines += "PECHAT:FLOOD~Lobby@flood line " + QByteArray::number(i) + "#";
    // 100000 chat lines go out in one raw write.
    flood.sendRaw(lines);
    // Waiting for the first relayed line makes sure the flood is being handled before the late
    // login is sent.
    QVERIFY(!watcher.waitForCommand("CHATFROM-LOBBY:FLOOD~flood line 0").isEmpty());

    WireClient late(server.port());
    QElapsedTimer answered;
    answered.start();
    late.send(loginLine("LATE", "PW"));
    QVERIFY(!late.waitForCommand("Connection Accepted:", 60000).isEmpty());
    qInfo("login answered %lld ms into the flood", answered.elapsed());
    // The flood is cut at the sender; the others see its first lines only.
    QVERIFY(!flood.waitForCommand("PECHAT:Gloomveil~You are sending lines too fast").isEmpty());
    QVERIFY(watcher.commands().filter("CHATFROM-LOBBY:FLOOD~").size() < 100);
}

void TestServerProcess::operatorOnStandardInput() {
    QTemporaryDir data;
    ServerProcess server(data.path());
    {
        WireClient signUp(server.port());
        signUp.send("NEWUSER:" + newUserText("ANN", "PW"));
        QVERIFY(!signUp.waitForCommand("NEWUSERADDED:").isEmpty());
    }
    WireClient ann(server.port());
    QVERIFY(ann.login("ANN", "PW"));
    // The two operator commands are lines written to the program's standard input. The lowercase
    // "ann" still boots the account ANN.
    server.process().write("mainmsg Hello from the operator\nboot ann\n");
    QCOMPARE(ann.waitForCommand("MAINMSG:"), "MAINMSG:Hello from the operator");
    QCOMPARE(ann.waitForCommand("BOOTED:"), "BOOTED:");
    QVERIFY(ann.waitForClosed());
    // "shutdown" must end the program normally with exit code 0 within 20 s, and the boot must
    // appear on standard output.
    server.process().write("shutdown\n");
    QVERIFY(server.process().waitForFinished(20000));
    QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process().exitCode(), 0);
    QVERIFY(server.process().readAllStandardOutput().contains("ANN booted"));
}

QTEST_GUILESS_MAIN(TestServerProcess)
#include "tst_server_process.moc"
