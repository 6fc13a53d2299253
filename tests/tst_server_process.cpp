// The real gloomveil-server program: accounts and places in the world survive
// kill -9, a flooding client does not keep another player's login from being
// answered, and the operator speaks on standard input.
#include "ServerFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// The server program on a free loopback port over a data folder.
class ServerProcess {
public:
    explicit ServerProcess(const QString& dataFolder, const QStringList& more = {}) {
        const QString portFile = dataFolder + "/port";
        QFile::remove(portFile);
        m_process.setProgram(GLOOMVEIL_SERVER_BINARY);
        m_process.setArguments(
            QStringList{"--listen", "127.0.0.1:0", "--data", dataFolder, "--port-file", portFile} +
            more);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        waitFor([&] {
            return QFile(portFile).size() > 0 || m_process.state() == QProcess::NotRunning;
        });
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly))
            m_port = quint16(file.readAll().trimmed().toUInt());
    }
    ~ServerProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    quint16 port() const { return m_port; }
    QProcess& process() { return m_process; }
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
    void floodDoesNotStopLogins();
    void operatorOnStandardInput();
};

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
        QByteArray update = newUserText("KEEPER", "NEWPW").replace("Smith", "Stone");
        update = update.left(update.indexOf("~Hunter") + 7);
        client.send("USERUPDATE:" + update);
        QVERIFY(client.waitForCommand("PLAYERDETAILS:").contains("~Ann~Stone~"));
        server.killHard();
    }
    ServerProcess server(data.path());
    WireClient client(server.port());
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
        moved = client.waitForCommand("L:").mid(2);
        QVERIFY(!moved.isEmpty() && moved != start.mid(6));
        server.killHard();
    }
    ServerProcess server(data.path(), world);
    WireClient client(server.port());
    QCOMPARE(enter(client), "START:" + moved);
}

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
    flood.sendRaw(lines);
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
    server.process().write("mainmsg Hello from the operator\nboot ann\n");
    QCOMPARE(ann.waitForCommand("MAINMSG:"), "MAINMSG:Hello from the operator");
    QCOMPARE(ann.waitForCommand("BOOTED:"), "BOOTED:");
    QVERIFY(ann.waitForClosed());
    server.process().write("shutdown\n");
    QVERIFY(server.process().waitForFinished(20000));
    QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process().exitCode(), 0);
    QVERIFY(server.process().readAllStandardOutput().contains("ANN booted"));
}

QTEST_GUILESS_MAIN(TestServerProcess)
#include "tst_server_process.moc"
