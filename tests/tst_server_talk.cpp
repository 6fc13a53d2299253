// The reference server's bank, thieves, conversations and quests: the bank
// kept in the store and checked against the gold the server holds, a thief
// taking gold, the dialogue followed step by step with its gifts, and the
// journal growing as the player talks and takes, all kept across a restart.
// Through real loopback sockets; the data files' faults as a table.
#include "ServerFixture.h"
#include "TalkFiles.h"
#include "WorldFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// A room of 5 x 3 floor cells at 010;010 to 014;012 (the bank's square
/// 012;012 among them), everything else wall; players start at 010;010 with
/// a torch lying there. The Warden of Tests at 011;010 talks and asks gold
/// and bread; a thief waits at 014;012.
struct TalkWorld {
    TalkWorld() {
        write("map.txt", testMapText("legend . 0\nlegend # 1\nstart 010;010\n", [](int x, int y) {
                  return x >= 10 && x <= 14 && y >= 10 && y <= 12 ? QLatin1Char('.')
                                                                  : QLatin1Char('#');
              }));
        write("rooms.txt", "010;010-014;012 | 0 | | A room\n");
        write("people.txt", "Warden of Tests | 011;010 | 9 | 3 | yes\n"
                            "Quiet Statue Here | 011;010 | 9 | 3 | no\n"
                            "Sly Thief Rob | 014;012 | 4 | 2 | no\n");
        write("items.txt", "010;010 | 58 | BACKPACK | 0 | Torch: unlit\n");
        write("kit.txt", "59 | BACKPACK | 0 | 100 | 0 | 0 | Bread: stale\n");
        write("catalogue.txt", "58 | BACKPACK | 0 | 5 | 0 | 0 | 0 | 0 | 0 | 0 | Torch | A torch.\n");
        write("shops.txt", "");
        write("thieves.txt", "Sly Thief Rob | 10 | 7 | 5\n");
        write("conversations.txt",
              "character | Warden of Tests\n"
              "topic | 1 | Work | work\n"
              "topic | 2 | Bread | bread\n"
              "node | work | Will you help?\n"
              "answer | work | 100 | Yes. | errand |\n"
              "answer | work | 101 | No. | bye |\n"
              "node | errand | Ten gold for the oil, then.\n"
              "answer | errand | 102 | Here is the gold. | thanks | gold 10\n"
              "answer | errand | 103 | Here is a fortune. | thanks | gold 5000\n"
              "node | thanks | Good.\n"
              "node | bye | Farewell.\n"
              "node | bread | Have you bread?\n"
              "answer | bread | 104 | Take it. | thanks | item 59\n");
        write("tasks.txt", "task | 1 | 0 | False | Errand | Do the errand.\n"
                           "task | 2 | 1 | False | Light | Find a torch.\n"
                           "objective | 1 | talk Warden of Tests/thanks\n"
                           "objective | 1 | take 58\n"
                           "objective | 1 | kill Some Creature\n"
                           "objective | 2 | take 58\n"
                           "shown | 1 | Warden of Tests/errand\n");
    }
    void write(const char* name, const QString& text) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }
    QTemporaryDir dir;
};

struct TalkServer {
    TalkServer(const QString& world, const QString& data)
        : fixture([&](server::ServerSettings& s) {
            s.worldFolder = world;
            s.dataFolder = data;
        }) {}
    ServerFixture fixture;
};

/// ANN, with 100 gold, entered in the talk world on a server of her own.
struct AnnInTheWorld {
    AnnInTheWorld() {
        s.fixture.addAccount("ANN", "PW");
        entered = enterWorld(*ann, "ANN");
    }
    TalkWorld world;
    QTemporaryDir data;
    TalkServer s{world.dir.path(), data.path()};
    std::unique_ptr<WireClient> ann = s.fixture.client();
    bool entered = false;
};

/// The next answer of one of the keywords, the commands taken.
QString answerTo(WireClient& c, const QByteArray& text, const QString& keywords) {
    c.takeCommands();
    const qsizetype before = c.commands().size();
    c.send(text);
    QString answer;
    waitFor([&] {
        const QStringList got =
            c.commands().mid(before).filter(QRegularExpression("^(" + keywords + "):"));
        answer = got.value(0);
        return !got.isEmpty();
    });
    return answer;
}

/// Nothing of the keywords comes within a short while.
bool silentTo(WireClient& c, const QByteArray& text, const QString& keywords) {
    c.takeCommands();
    c.send(text);
    QTest::qWait(150);
    return c.takeCommands().filter(QRegularExpression("^(" + keywords + "):")).isEmpty();
}

/// Gold in hand and in the bank of a PLAYER-LEVELS text.
QString balances(const QString& levels) {
    const QStringList f = levels.mid(14).split('~');
    return f.value(0) + "/" + f.value(2);
}

QString walk(WireClient& c, const QList<QByteArray>& steps) {
    QString at;
    for (const QByteArray& step : steps) {
        c.takeCommands();
        c.send(step);
        at = c.waitForCommand("L:");
        c.waitForCommand("ROOM-PEOPLE:");
    }
    return at;
}

} // namespace

class TestServerTalk : public QObject {
    Q_OBJECT
private slots:
    void demoWorldReads();
    void badFiles_data();
    void badFiles();
    void bankKeepsTheTotalAndSurvivesRestart();
    void bankRefusals_data();
    void bankRefusals();
    void thiefTakesOnceARest();
    void conversationStepsAndGifts();
    void journalGrowsAndSurvivesRestart();
};

void TestServerTalk::demoWorldReads() {
    QString error;
    const std::optional<server::World> world = server::readWorld(GLOOMVEIL_DEMO_WORLD, &error);
    QVERIFY2(world, qPrintable(error));
    const std::optional<server::TalkData> talk =
        server::readTalkData(GLOOMVEIL_DEMO_WORLD, *world, &error);
    QVERIFY2(talk, qPrintable(error));
    // The bank's square and its door east are walkable; every talkative
    // character has something to say; there is a quest with a sub-task.
    QVERIFY(world->isWalkable({12, 12}) && world->isWalkable({13, 12}));
    for (const server::NonPlayer& n : world->nonPlayers())
        QVERIFY2(!n.talkative || talk->conversations.contains(n.name), qPrintable(n.name));
    QVERIFY(!talk->thieves.isEmpty());
    QVERIFY(std::any_of(talk->tasks.cbegin(), talk->tasks.cend(),
                        [](const server::QuestTask& t) { return t.parent != 0; }));
}

void TestServerTalk::badFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("thief unknown") << "thieves.txt" << "Nobody At All | 10 | 5 | 5\n"
                                   << "line 1: Nobody At All is not one of the people";
    QTest::newRow("thief share") << "thieves.txt" << "Sly Thief Rob | 0 | 5 | 5\n" << "line 1: a share";
    QTest::newRow("talk to the silent")
        << "conversations.txt" << "character | Quiet Statue Here\n"
        << "line 1: Quiet Statue Here is not one of the talkative people";
    QTest::newRow("node missing")
        << "conversations.txt"
        << "character | Warden of Tests\ntopic | 1 | A | nowhere\n"
        << "line 2: Warden of Tests has no node nowhere";
    QTest::newRow("answer number twice")
        << "conversations.txt"
        << "character | Warden of Tests\nnode | a | Hi\nanswer | a | 5 | x | a |\n"
           "answer | a | 5 | y | a |\n"
        << "line 4: the answer number 5 is used already";
    QTest::newRow("answer number too big")
        << "conversations.txt"
        << "character | Warden of Tests\nnode | a | Hi\nanswer | a | 100000 | x | a |\n"
        << "line 3: an answer number is 0 to 99999";
    QTest::newRow("separator in words")
        << "conversations.txt" << "character | Warden of Tests\nnode | a | Hi@there\n"
        << "line 2: the text may not hold \"@\"";
    QTest::newRow("bad gift")
        << "conversations.txt"
        << "character | Warden of Tests\nnode | a | Hi\nanswer | a | 1 | x | a | gold -3\n"
        << "line 3: a gift is";
    QTest::newRow("seven topics")
        << "conversations.txt"
        << "character | Warden of Tests\nnode | a | Hi\ntopic | 1 | t | a\ntopic | 2 | t | a\n"
           "topic | 3 | t | a\ntopic | 4 | t | a\ntopic | 5 | t | a\ntopic | 6 | t | a\n"
           "topic | 7 | t | a\n"
        << "line 9: a character offers at most 6 topics";
    QTest::newRow("task id too big") << "tasks.txt" << "task | 1000 | 0 | False | A | b\n"
                                     << "line 1: a task id is 1 to 999";
    QTest::newRow("parent unknown") << "tasks.txt" << "task | 2 | 1 | False | A | b\n"
                                    << "line 1: the parent 1 is not written above";
    QTest::newRow("description the journal cannot wrap")
        << "tasks.txt" << "task | 1 | 0 | False | A | " + QString(70, 'x') + "\n"
        << "line 1: every 65 characters of a description need a blank";
    QTest::newRow("objective unknown")
        << "tasks.txt" << "task | 1 | 0 | False | A | b\nobjective | 1 | dance 3\n"
        << "line 2: an objective is";
    QTest::newRow("shown at no node")
        << "tasks.txt" << "task | 1 | 0 | False | A | b\nshown | 1 | Warden of Tests/x\n"
        << "line 2: a top-level task is shown";
}

void TestServerTalk::badFiles() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    TalkWorld world;
    world.write(qPrintable(file), text);
    QString error;
    const std::optional<server::World> map = server::readWorld(world.dir.path(), &error);
    QVERIFY2(map, qPrintable(error));
    QVERIFY(!server::readTalkData(world.dir.path(), *map, &error));
    QVERIFY2(error.contains(file + " " + reason), qPrintable(error));
    // The server does not start on such a world.
    ServerFixture probe;
    server::ServerSettings settings = probe.settings;
    settings.worldFolder = world.dir.path();
    server::GameServer broken(settings, *probe.store);
    QString why;
    QVERIFY(!broken.openWorld(&why));
    QVERIFY2(why.contains(reason), qPrintable(why));
}

void TestServerTalk::bankKeepsTheTotalAndSurvivesRestart() {
    TalkWorld world;
    QTemporaryDir data;
    {
        TalkServer s(world.dir.path(), data.path());
        s.fixture.addAccount("ANN", "PW");
        auto ann = s.fixture.client();
        QVERIFY(enterWorld(*ann, "ANN"));
        QCOMPARE(balances(receivedEver(*ann, "PLAYER-LEVELS:")), "100/0");
        QVERIFY(walk(*ann, {"EAST:", "EAST:", "SOUTH:", "SOUTH:"}).endsWith("012;012"));
        // Deposits and withdrawals that keep the total are stored, unanswered.
        QVERIFY(silentTo(*ann, "BANK:60~40", "PLAYER-LEVELS"));
        QVERIFY(silentTo(*ann, "BANK:45~55", "PLAYER-LEVELS"));
        // The gold in hand the world sends on entering again is the stored one.
        ann->send("BACKTOLOBBY:");
        ann->takeCommands();
        ann->send("WHEREAMI:");
        QVERIFY(ann->waitForCommand("ITEMS-CARRIED:").contains("@GOLD!55"));
    }
    TalkServer s(world.dir.path(), data.path());
    auto ann = s.fixture.client();
    QVERIFY(enterWorld(*ann, "ANN"));
    QCOMPARE(balances(receivedEver(*ann, "PLAYER-LEVELS:")), "55/45");
}

void TestServerTalk::bankRefusals_data() {
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<QByteArray>("report");
    const QList<QByteArray> intoBank{"EAST:", "EAST:", "SOUTH:", "SOUTH:"};
    QTest::newRow("gold made") << intoBank << QByteArray("BANK:60~50");
    QTest::newRow("gold lost") << intoBank << QByteArray("BANK:10~10");
    QTest::newRow("negative bank") << intoBank << QByteArray("BANK:-10~110");
    QTest::newRow("negative hand") << intoBank << QByteArray("BANK:110~-10");
    QTest::newRow("not numbers") << intoBank << QByteArray("BANK:abc~def");
    QTest::newRow("fractions") << intoBank << QByteArray("BANK:50.5~49.5");
    QTest::newRow("one field") << intoBank << QByteArray("BANK:100");
    QTest::newRow("three fields") << intoBank << QByteArray("BANK:50~50~0");
    QTest::newRow("too long") << intoBank << QByteArray("BANK:1000000000000000~0");
    QTest::newRow("outside the bank") << QList<QByteArray>{"EAST:"} << QByteArray("BANK:50~50");
}

void TestServerTalk::bankRefusals() {
    QFETCH(QList<QByteArray>, steps);
    QFETCH(QByteArray, report);
    AnnInTheWorld in;
    QVERIFY(in.entered);
    TalkServer& s = in.s;
    WireClient* ann = in.ann.get();
    walk(*ann, steps);
    // Refused, and told what the store holds.
    QCOMPARE(balances(answerTo(*ann, report, "PLAYER-LEVELS")), "100/0");
    QCOMPARE(s.fixture.store->find("ANN")->gold, 100);
}

void TestServerTalk::thiefTakesOnceARest() {
    AnnInTheWorld in;
    QVERIFY(in.entered);
    TalkServer& s = in.s;
    WireClient* ann = in.ann.get();
    // Onto the thief's square: a tenth of 100, but at most 7.
    walk(*ann, {"EAST:", "EAST:", "EAST:", "EAST:", "SOUTH:"});
    QCOMPARE(answerTo(*ann, "SOUTH:", "ST_GOLD"), "ST_GOLD:Sly Thief Rob~7");
    QCOMPARE(s.fixture.store->find("ANN")->gold, 93);
    // Away and back again within his rest: nothing more.
    walk(*ann, {"NORTH:"});
    QVERIFY(silentTo(*ann, "SOUTH:", "ST_GOLD"));
    QCOMPARE(s.fixture.store->find("ANN")->gold, 93);
}

void TestServerTalk::conversationStepsAndGifts() {
    AnnInTheWorld in;
    QVERIFY(in.entered);
    TalkServer& s = in.s;
    WireClient* ann = in.ann.get();
    const QString answers = receivedEver(*ann, "ANSWERS:");
    QVERIFY(answers.contains("100~Yes." + QString(QChar(0)) + "101~No."));
    const QString talk = "CONVERSATIONS|CONVANSWERS|MESSAGE|GOLDSPENT|NOGOLD|ITEMGIVEN|NOITEM";

    // Only a character on the player's square is talked to.
    QVERIFY(answerTo(*ann, "TALKTO:Warden of Tests", talk).startsWith("MESSAGE:"));
    walk(*ann, {"EAST:"});
    QVERIFY(answerTo(*ann, "TALKTO:Somebody Else", talk).startsWith("MESSAGE:"));
    QCOMPARE(answerTo(*ann, "TALKTO:Quiet Statue Here", talk), "MESSAGE:Gloomveil~There is nobody here to talk to by that name.");
    // Answers not offered, or offered to nobody, are not taken.
    QVERIFY(silentTo(*ann, "GETANSWER:100", talk));
    QCOMPARE(answerTo(*ann, "TALKTO:Warden of Tests", talk), "CONVERSATIONS:@1~Work@2~Bread");
    QVERIFY(silentTo(*ann, "GETANSWER:100", talk));
    QVERIFY(silentTo(*ann, "GETANSWER:9~", talk));
    QCOMPARE(answerTo(*ann, "GETANSWER:1~", talk), "CONVANSWERS:Will you help?@100@101");
    QVERIFY(silentTo(*ann, "GETANSWER:102", talk));
    QCOMPARE(answerTo(*ann, "GETANSWER:100", talk), "CONVANSWERS:Ten gold for the oil, then.@102@103");

    // A gift he cannot give keeps him at the step.
    QCOMPARE(answerTo(*ann, "GETANSWER:103", talk), "NOGOLD:5000");
    QCOMPARE(answerTo(*ann, "GETANSWER:102", talk), "GOLDSPENT:10");
    QVERIFY(ann->waitForCommand("CONVANSWERS:") == "CONVANSWERS:Good.");
    QCOMPARE(s.fixture.store->find("ANN")->gold, 90);
    // The last word ended it.
    QVERIFY(silentTo(*ann, "GETANSWER:102", talk));

    // The bread of his kit is given by its identifier; then he has none.
    QCOMPARE(answerTo(*ann, "TALKTO:Warden of Tests", talk).left(14), "CONVERSATIONS:");
    answerTo(*ann, "GETANSWER:2~", talk);
    QVERIFY(QRegularExpression("^ITEMGIVEN:C\\d+$")
                .match(answerTo(*ann, "GETANSWER:104", talk))
                .hasMatch());
    answerTo(*ann, "TALKTO:Warden of Tests", talk);
    answerTo(*ann, "GETANSWER:2~", talk);
    QCOMPARE(answerTo(*ann, "GETANSWER:104", talk), "NOITEM:");
    ann->takeCommands();
    ann->send("WHEREAMI:");
    QVERIFY(!ann->waitForCommand("ITEMS-CARRIED:").contains("Bread"));

    // Walking away ends the conversation.
    answerTo(*ann, "TALKTO:Warden of Tests", talk);
    walk(*ann, {"WEST:", "EAST:"});
    QVERIFY(silentTo(*ann, "GETANSWER:1~", talk));
}

void TestServerTalk::journalGrowsAndSurvivesRestart() {
    TalkWorld world;
    QTemporaryDir data;
    const QString progress = "SHOWTASK|PTASK-COMPLETE|STASK-COMPLETE";
    {
        TalkServer s(world.dir.path(), data.path());
        s.fixture.addAccount("ANN", "PW");
        auto ann = s.fixture.client();
        QVERIFY(enterWorld(*ann, "ANN"));
        QCOMPARE(receivedEver(*ann, "TASKLIST:"),
                 "TASKLIST:2~1@0@Errand@Do the errand.@False@3~2@1@Light@Find a torch.@False@1");
        QCOMPARE(receivedEver(*ann, "MYTASKLIST:"), "MYTASKLIST:0");
        // Before the errand is given, taking the torch counts for nothing.
        QVERIFY(silentTo(*ann, "TAKE:R1~010;010", progress));
        QVERIFY(!answerTo(*ann, "DROP:R1~010;010", "DROP-SUCCESS").isEmpty());
        walk(*ann, {"EAST:"});
        answerTo(*ann, "TALKTO:Warden of Tests", "CONVERSATIONS");
        answerTo(*ann, "GETANSWER:1~", "CONVANSWERS");
        QCOMPARE(answerTo(*ann, "GETANSWER:100", progress), "SHOWTASK:1");
        // The talk objective, then the torch: the task counts up, the
        // sub-task of one objective is complete.
        QCOMPARE(answerTo(*ann, "GETANSWER:102", progress), "STASK-COMPLETE:1");
        walk(*ann, {"WEST:"});
        ann->takeCommands();
        ann->send("TAKE:R1~010;010");
        QVERIFY(!ann->waitForCommand("STASK-COMPLETE:1").isEmpty());
        QVERIFY(!ann->waitForCommand("PTASK-COMPLETE:2").isEmpty());
        // Each objective counts once.
        QVERIFY(silentTo(*ann, "DROP:R1~010;010", progress));
        QVERIFY(silentTo(*ann, "TAKE:R1~010;010", progress));
    }
    TalkServer s(world.dir.path(), data.path());
    auto ann = s.fixture.client();
    QVERIFY(enterWorld(*ann, "ANN"));
    QCOMPARE(receivedEver(*ann, "MYTASKLIST:"), "MYTASKLIST:2~1@0@2~2@1@1");
}

QTEST_MAIN(TestServerTalk)
#include "tst_server_talk.moc"
