// The dispatcher: one text a tick, keywords, logs, unknown texts, the generic
// commands, and orderly failure of handlers.
#include "CoreFixture.h"
#include "GenericCommands.h"
#include "Inflate.h"
#include "RaisedError.h"
#include "RecordingGameScreen.h"

#include <QTest>

#include <stdexcept>

using namespace gloomveil;
using namespace gloomveil::test;

class TestCoreDispatcher : public QObject {
    Q_OBJECT
private slots:
    void oneTextPerTickInOrder();
    void dispatchPendingRunsTheTicksAtOnce();
    void aKeywordRegisteredTwiceIsRefused();
    void nothingIsTakenWhileAFrameIsIncomplete();
    void splitPiecesTakeTheJoinedTextsPlace();
    void unknownTexts_data();
    void unknownTexts();
    void commandLogHoldsWholeTextsAndPieces();
    void compressedTextInTheRingIsInflatedAndLogged();
    void handlerFailuresAreOrderly();
    void closingDownEndsTheProgramAtTheNextTick();
    void timeResetsTheClockAndAnswers();
    void msgBox_data();
    void msgBox();
    void mainMsgAndTableInfo();
};

void TestCoreDispatcher::oneTextPerTickInOrder() {
    // recordKeywords makes texts for the named keywords show up in f.handled, which is what every
    // check here reads. The ten texts go straight into the inbound queue without any framing.
    CoreFixture f;
    f.recordKeywords({"K"});
    for (int i = 0; i < 10; ++i)
        f.core.inbound().AddToQueue(QStringLiteral("K:%1").arg(i));
    for (int i = 0; i < 10; ++i) {
        // Each tick takes exactly one text, so after tick i the count is i + 1 and the newest
        // entry is K:i.
        f.core.dispatcher().tick();
        QCOMPARE(f.handled.size(), i + 1);
        QCOMPARE(f.handled.last(), QStringLiteral("K:%1").arg(i));
    }
    // An eleventh tick on the empty queue handles nothing more.
    f.core.dispatcher().tick();
    QCOMPARE(f.handled.size(), 10);
}

void TestCoreDispatcher::dispatchPendingRunsTheTicksAtOnce() {
    CoreFixture f;
    f.recordKeywords({"A", "B", "C"});
    int idles = 0;
    // Counts every idle signal the dispatcher emits during the call below.
    connect(&f.core.dispatcher(), &Dispatcher::idle, [&] { ++idles; });
    // Pieces a handler's split queues are dispatched in the same call.
    f.arrive(ScriptedPeer::plainFrame("A:1#B:2") + ScriptedPeer::plainFrame("C:3"));
    // Four texts are taken: the joined A:1#B:2 itself, its two pieces and C:3. The joined text
    // counts although no handler records it.
    QCOMPARE(f.core.dispatcher().dispatchPending(), 4);
    QCOMPARE(f.handled, (QStringList{"A:1", "B:2", "C:3"}));
    // idle fires once for the whole call, not once per text.
    QCOMPARE(idles, 1);

    // Nothing is taken while a frame is incomplete, as at a tick.
    f.handled.clear();
    // The second frame lacks its last character, so not even the whole first frame is taken. Once
    // 5 arrives, both frames come through in one call.
    f.arrive("#3@A:4#3@A:");
    QCOMPARE(f.core.dispatcher().dispatchPending(), 0);
    f.arrive("5");
    QCOMPARE(f.core.dispatcher().dispatchPending(), 2);
    QCOMPARE(f.handled, (QStringList{"A:4", "A:5"}));

    // Closing down ends the program and leaves the ring alone.
    f.core.inbound().AddToQueue(QStringLiteral("A:6"));
    f.core.state().ClosingDown = true;
    // With ClosingDown set, the call takes nothing, returns 0 and ends the program once through
    // the shell.
    QCOMPARE(f.core.dispatcher().dispatchPending(), 0);
    QCOMPARE(f.shell.endCount, 1);
    // A:6 is left in the ring untouched.
    QCOMPARE(f.core.ring().count(), 1);
}

void TestCoreDispatcher::aKeywordRegisteredTwiceIsRefused() {
    CoreFixture f;
    Dispatcher& dispatcher = f.core.dispatcher();
    dispatcher.registerCommands({{"K", [&](const QString& t) {
                                      f.handled.append("first " + t);
                                  }}});
    // Twice in one table, again in a later table, and one the core owns.
    const auto refusal = [](const std::function<void()>& registration) -> QString {
        try {
            registration();
        } catch (const DuplicateKeyword& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    };
    const Dispatcher::Handler other = [&](const QString& t) {
        f.handled.append("second " + t);
    };
    QVERIFY(refusal([&] {
                // Both entries for J sit in the same table.
                dispatcher.registerCommands({{"J", other}, {"J", other}});
            }).contains("\"J\""));
    QVERIFY(refusal([&] { dispatcher.registerCommands({{"K", other}}); }).contains("\"K\""));
    // MSGBOX already belongs to the core's own commands, so registering it from outside is refused
    // too.
    QVERIFY(refusal([&] { dispatcher.registerHandler("MSGBOX", other); }).contains("\"MSGBOX\""));
    // The first owner keeps the keyword.
    dispatcher.dispatchText("K:1");
    QCOMPARE(f.handled, QStringList{"first K:1"});
}

void TestCoreDispatcher::nothingIsTakenWhileAFrameIsIncomplete() {
    CoreFixture f;
    f.recordKeywords({"K"});
    // The third frame is one character short, so three ticks take none of the frames, not even the
    // two whole ones before it.
    f.arrive("#3@K:1#3@K:2#3@K:");
    for (int i = 0; i < 3; ++i)
        f.core.dispatcher().tick();
    QCOMPARE(f.handled, QStringList());
    // Once 3 completes the last frame, three ticks hand over all three texts in order.
    f.arrive("3");
    for (int i = 0; i < 3; ++i)
        f.core.dispatcher().tick();
    QCOMPARE(f.handled, (QStringList{"K:1", "K:2", "K:3"}));
}

void TestCoreDispatcher::splitPiecesTakeTheJoinedTextsPlace() {
    // Whether C came in the same read as the joined text or after it had
    // been split, A and B are handled before it: where a command is handled
    // must not depend on how the server's bytes were cut into reads.
    const QByteArray joined = ScriptedPeer::compressedFrame("A:1#B:2");
    const QByteArray behind = ScriptedPeer::plainFrame("C:3");
    const QStringList inOrder{"A:1", "B:2", "C:3"};
    {
        CoreFixture f;
        f.recordKeywords({"A", "B", "C"});
        f.arrive(joined + behind);
        // Four ticks: the joined text, which is split, then A, B and C.
        for (int i = 0; i < 4; ++i)
            f.core.dispatcher().tick();
        QCOMPARE(f.handled, inOrder);
    }
    {
        CoreFixture f;
        f.recordKeywords({"A", "B", "C"});
        f.arrive(joined);
        // This tick takes and splits the joined text before C has arrived.
        f.core.dispatcher().tick();
        f.arrive(behind);
        // The pieces are still handled before C, although C arrived after the split.
        for (int i = 0; i < 3; ++i)
            f.core.dispatcher().tick();
        QCOMPARE(f.handled, inOrder);
    }
}

void TestCoreDispatcher::unknownTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("messageBox");
    QTest::newRow("no colon") << "HELLO" << true;
    QTest::newRow("unknown keyword") << "HELLO:x" << true;
    // Keywords are matched with case, so time is unknown even though TIME has a handler.
    QTest::newRow("keyword in another case") << "time:x" << true;
    // This text is logged to the info list but raises no box.
    QTest::newRow("server version") << "Server Version 2:x" << false;
    QTest::newRow("empty text") << "" << true;
}

void TestCoreDispatcher::unknownTexts() {
    QFETCH(QString, text);
    QFETCH(bool, messageBox);
    CoreFixture f;
    f.core.infoList().addLine("earlier", false);
    f.core.dispatcher().dispatchText(text);
    if (messageBox) {
        // The box shows the fixed prefix followed by the whole text, as a plain box.
        QCOMPARE(f.dialogs.texts(), QStringList{"Corrupted command detected: " + text});
        QVERIFY(f.dialogs.shown.first().plainBox);
    } else {
        QCOMPARE(f.dialogs.texts(), QStringList());
    }
    // Every row, boxed or not, adds the text to the info list and selects the new line, row 1.
    QCOMPARE(f.core.infoList().lines(), (QStringList{"earlier", text}));
    QCOMPARE(f.core.infoList().selectedRow(), 1);
}

void TestCoreDispatcher::commandLogHoldsWholeTextsAndPieces() {
    CoreFixture f;
    f.recordKeywords({"A", "B"});
    f.core.state().CommandLogEnabled = true;
    // Commands.log gets the joined text first, then each piece as it is handled, each line ending
    // in CR LF.
    f.core.inbound().AddToQueue("A:1#B:2");
    // Three ticks: the joined text, then its two pieces.
    for (int i = 0; i < 3; ++i)
        f.core.dispatcher().tick();
    QCOMPARE(f.home.read("Commands.log"), QByteArray("A:1#B:2\r\nA:1\r\nB:2\r\n"));
    QCOMPARE(f.handled, (QStringList{"A:1", "B:2"}));
}

void TestCoreDispatcher::compressedTextInTheRingIsInflatedAndLogged() {
    CoreFixture f;
    f.recordKeywords({"A", "B"});
    // A compressed frame holding one text is inflated, and that text is handled at once.
    f.core.dispatcher().dispatchText(QString::fromLatin1(ScriptedPeer::compressedFrame("A:1")));
    // A frame holding two texts is inflated, but both pieces are left in the ring rather than
    // handled in this call.
    f.core.dispatcher().dispatchText(QString::fromLatin1(ScriptedPeer::compressedFrame("B:1#B:2")));
    QCOMPARE(f.handled, QStringList{"A:1"});
    QCOMPARE(f.drainRing(), (QStringList{"B:1", "B:2"}));
    // Each inflation writes a start line and a finish line to LogIn.log.
    QCOMPARE(f.home.read("LogIn.log"),
             QByteArray("Uncompressing String\r\nFinished Uncompressing String A\r\n"
                        "Uncompressing String\r\nFinished Uncompressing String B\r\n"));
}

void TestCoreDispatcher::handlerFailuresAreOrderly() {
    CoreFixture f;
    f.recordKeywords({"OK"});
    // BAD throws the program's RaisedError and WORSE a plain std::runtime_error. Both must be
    // caught inside the dispatcher.
    f.core.dispatcher().registerHandler(
        "BAD", [](const QString&) { throw RaisedError(13, "BAD", "Type mismatch"); });
    f.core.dispatcher().registerHandler("WORSE",
                                        [](const QString&) { throw std::runtime_error("boom"); });
    for (const char* text : {"BAD:1", "WORSE:2", "OK:3"})
        f.core.inbound().AddToQueue(QString::fromLatin1(text));
    // A compressed text that fails to inflate, placed in the ring directly.
    f.core.dispatcher().dispatchText("Z5@zzzzz");
    // tickUntil keeps ticking until the ring is empty, so every queued text and the one that fails
    // to inflate are taken.
    QVERIFY(f.tickUntil([&] { return f.core.ring().isEmpty(); }));
    // OK:3 is still handled after the two failing texts queued ahead of it.
    QCOMPARE(f.handled, QStringList{"OK:3"});
    const QStringList lines = f.core.infoList().lines();
    // Each failing text reaches the info list exactly once. No box is shown, and the program keeps
    // running.
    QVERIFY(lines.filter("BAD:1").size() == 1);
    QVERIFY(lines.filter("WORSE:2").size() == 1);
    QVERIFY(lines.filter("Z5@zzzzz").size() == 1);
    QCOMPARE(f.dialogs.texts(), QStringList());
    QCOMPARE(f.shell.endCount, 0);
}

void TestCoreDispatcher::closingDownEndsTheProgramAtTheNextTick() {
    CoreFixture f;
    QStringList captions;
    connect(&f.core.dispatcher(), &Dispatcher::timeCaptionChanged,
            [&](const QString& caption) { captions.append(caption); });
    // start sets the timer going. The first tick sends one non-empty time caption and does not end
    // the program.
    f.core.dispatcher().start();
    f.core.dispatcher().tick();
    QCOMPARE(f.shell.endCount, 0);
    QCOMPARE(captions.size(), 1);
    QVERIFY(!captions.first().isEmpty());
    f.core.state().ClosingDown = true;
    // Only the tick after ClosingDown is set ends the program, and it also stops the dispatcher's
    // timer.
    f.core.dispatcher().tick();
    QCOMPARE(f.shell.endCount, 1);
    QVERIFY(!f.core.dispatcher().timer().isActive());
}

void TestCoreDispatcher::timeResetsTheClockAndAnswers() {
    CoreFixture f;
    QVERIFY(f.connectToPeer());
    f.core.state().GameClockOffsetMinutes = 42;
    // TIME resets the game clock offset to 0 (from 42 here) and sends #Started map:# to the
    // server.
    f.core.dispatcher().dispatchText("TIME:12:30");
    QVERIFY(f.peer->waitForReceived("#Started map:#"));
    // An exact comparison, so nothing else was sent.
    QCOMPARE(f.peer->received(), QByteArray("#Started map:#"));
    QCOMPARE(f.core.state().GameClockOffsetMinutes, 0);
}

void TestCoreDispatcher::msgBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gameLoaded");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("quits");
    // Without a game screen the box sits at offset 1000 on both axes; with one attached, the
    // offset is 0.
    QTest::newRow("lobby") << "MSGBOX:Your session has been cleared." << false << 1000 << false;
    QTest::newRow("game screen") << "MSGBOX:a:b" << true << 0 << false;
    // Only this exact text also runs the quit action besides showing the box.
    QTest::newRow("session cleared")
        << "MSGBOX:Your session has been cleared.  Gloomveil will now close." << false << 1000
        << true;
}

void TestCoreDispatcher::msgBox() {
    QFETCH(QString, text);
    QFETCH(bool, gameLoaded);
    QFETCH(int, offset);
    QFETCH(bool, quits);
    CoreFixture f;
    int quitCount = 0;
    // The quit action is replaced with a counter, so the test process itself keeps running.
    f.core.genericCommands().setQuitAction([&] { ++quitCount; });
    RecordingGameScreen game;
    if (gameLoaded)
        f.core.gameScreen().attach(game);
    f.core.dispatcher().dispatchText(text);
    // mid(7) drops the seven characters of MSGBOX:, so the box shows the rest with any further
    // colons, e.g. a:b.
    QCOMPARE(f.dialogs.texts(), QStringList{text.mid(7)});
    QCOMPARE(f.dialogs.shown.first().offsetX, offset);
    QCOMPARE(f.dialogs.shown.first().offsetY, offset);
    // Every row expects a plain box, never a yes/no question.
    QVERIFY(!f.dialogs.shown.first().yesNo);
    QCOMPARE(quitCount, quits ? 1 : 0);
}

void TestCoreDispatcher::mainMsgAndTableInfo() {
    CoreFixture f;
    f.core.infoList().addLine("first", true);
    // Only the first colon ends the keyword, so Welcome: all is added whole. The selection stays
    // on row 0.
    f.core.dispatcher().dispatchText("MAINMSG:Welcome: all");
    QCOMPARE(f.core.infoList().lines(), (QStringList{"first", "Welcome: all"}));
    QCOMPARE(f.core.infoList().selectedRow(), 0);

    // Only Failed after TABLEINFO: raises a box; any other answer shows nothing.
    f.core.dispatcher().dispatchText("TABLEINFO:ok");
    QCOMPARE(f.dialogs.texts(), QStringList());
    f.core.dispatcher().dispatchText("TABLEINFO:Failed");
    QCOMPARE(f.dialogs.texts(), QStringList{"Failed to retrieve table data"});
    QVERIFY(f.dialogs.shown.first().plainBox);
}

QTEST_MAIN(TestCoreDispatcher)
#include "tst_core_dispatcher.moc"
