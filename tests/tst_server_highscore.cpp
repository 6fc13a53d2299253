// The shooter's record on the reference server: answered to players in the
// world, a new record taken only when it beats the stored one and could
// have been played in the time, its prize paid once, all kept across a
// restart. Through real loopback sockets.
#include "HighScoreHandler.h"
#include "ServerFixture.h"

#include <QDateTime>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

struct RecordServer {
    explicit RecordServer(const QString& data)
        : fixture([&](server::ServerSettings& s) {
            s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD);
            s.dataFolder = data;
        }) {}
    ServerFixture fixture;
};

QString today() {
    return QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
}

/// The record as the server answers it now.
QString recordNow(WireClient& c) {
    c.send("HIGHSCORE:");
    const QString answer = c.waitForCommand("HIGHSCORE:");
    c.takeCommands();
    return answer;
}

/// Claims a score; the server's refusal, or empty when it was taken (a
/// taken record is not answered: the next location shows its gold).
QString claim(WireClient& c, const QByteArray& text) {
    const qsizetype before = c.commands().size();
    c.send("NEWHIGHSCORE:" + text);
    c.send("WHEREAMI:");
    c.waitForCommand("ROOM-PEOPLE:");
    const QStringList messages = c.commands().mid(before).filter("MESSAGE:");
    c.takeCommands();
    return messages.value(0);
}

const QString Refused = "MESSAGE:Gloomveil~Your score was not taken as a new record.";

} // namespace

class TestServerHighScore : public QObject {
    Q_OBJECT
private slots:
    void claimedScores_data();
    void claimedScores();
    void theMostAGameCanScore();
    void recordRisesAndPaysOnce();
    void claimsTheServerCannotBelieve_data();
    void claimsTheServerCannotBelieve();
};

void TestServerHighScore::claimedScores_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("score"); // -1: refused
    QTest::newRow("name and score") << "ANN~350" << qint64(350);
    QTest::newRow("another name: the session decides") << "BOB~700" << qint64(700);
    QTest::newRow("nine digits") << "A~999999999" << qint64(999999999);
    QTest::newRow("ten digits") << "A~1000000000" << qint64(-1);
    QTest::newRow("negative") << "A~-5" << qint64(-1);
    QTest::newRow("a fraction") << "A~5.5" << qint64(-1);
    QTest::newRow("an exponent") << "A~1e9" << qint64(-1);
    QTest::newRow("no score") << "A~" << qint64(-1);
    QTest::newRow("nothing") << "" << qint64(-1);
}

void TestServerHighScore::claimedScores() {
    QFETCH(QString, text);
    QFETCH(qint64, score);
    const std::optional<std::int64_t> claimed = server::claimedScore(text);
    QCOMPARE(claimed.value_or(-1), score);
}

void TestServerHighScore::theMostAGameCanScore() {
    // One enemy enters each 20 ms tick; a game that has just begun can
    // still clear a full field with a bonus.
    QCOMPARE(server::mostPointsIn(0), 350 + 1750);
    QCOMPARE(server::mostPointsIn(1000), 51 * 350 + 1750);
    QCOMPARE(server::mostPointsIn(-5), 350 + 1750);
}

void TestServerHighScore::recordRisesAndPaysOnce() {
    QTemporaryDir data;
    {
        RecordServer s(data.path());
        s.fixture.addAccount("ANN", "PW");
        s.fixture.addAccount("BOB", "PW");
        auto ann = s.fixture.client();
        auto bob = s.fixture.client();
        // Not in the world yet: the shooter is not there to ask about.
        QVERIFY(ann->login("ANN", "PW"));
        ann->send("HIGHSCORE:");
        ann->send("NEWHIGHSCORE:ANN~100");
        QTest::qWait(100);
        QVERIFY(ann->commands().filter("HIGHSCORE:").isEmpty());
        ann->close();

        ann = s.fixture.client();
        QVERIFY(enterWorld(*ann, "ANN"));
        QVERIFY(enterWorld(*bob, "BOB"));
        const QString gold = goldIn(*ann);
        QCOMPARE(recordNow(*ann), "HIGHSCORE:0~~");
        QTest::qWait(50);
        // Taken: the record is hers (whatever name the text gives) and 1000
        // gold is added to what the server holds for her.
        QCOMPARE(claim(*ann, "SOMEONE~2400"), QString());
        QCOMPARE(goldIn(*ann).toInt(), gold.toInt() + 1000);
        QCOMPARE(recordNow(*bob), "HIGHSCORE:2400~ANN~" + today());
        // The same score again, or less: not a record, no gold.
        QTest::qWait(50);
        QCOMPARE(claim(*ann, "ANN~2400"), Refused);
        QCOMPARE(claim(*ann, "ANN~900"), Refused);
        QCOMPARE(goldIn(*ann).toInt(), gold.toInt() + 1000);
        // Bob beats it after his own game.
        QTest::qWait(50);
        QCOMPARE(claim(*bob, "BOB~2401"), QString());
        QCOMPARE(recordNow(*ann), "HIGHSCORE:2401~BOB~" + today());
    }
    // Kept across a restart.
    RecordServer again(data.path());
    auto ann = again.fixture.client();
    QVERIFY(enterWorld(*ann, "ANN"));
    QCOMPARE(recordNow(*ann), "HIGHSCORE:2401~BOB~" + today());
}

void TestServerHighScore::claimsTheServerCannotBelieve_data() {
    QTest::addColumn<bool>("askFirst");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("without opening the shooter") << false << QByteArray("ANN~300");
    QTest::newRow("more than a game can score so soon") << true << QByteArray("ANN~5000000");
    QTest::newRow("not a number") << true << QByteArray("ANN~lots");
    QTest::newRow("negative") << true << QByteArray("ANN~-300");
    QTest::newRow("too long") << true << QByteArray("ANN~" + QByteArray(5000, '9'));
}

void TestServerHighScore::claimsTheServerCannotBelieve() {
    QFETCH(bool, askFirst);
    QFETCH(QByteArray, text);
    QTemporaryDir data;
    RecordServer s(data.path());
    s.fixture.addAccount("ANN", "PW");
    auto ann = s.fixture.client();
    QVERIFY(enterWorld(*ann, "ANN"));
    const QString gold = goldIn(*ann);
    if (askFirst)
        QCOMPARE(recordNow(*ann), "HIGHSCORE:0~~");
    QCOMPARE(claim(*ann, text), Refused);
    QCOMPARE(goldIn(*ann), gold);
    QCOMPARE(recordNow(*ann), "HIGHSCORE:0~~");
}

QTEST_GUILESS_MAIN(TestServerHighScore)
#include "tst_server_highscore.moc"
