// The receive path, inflation, the queue with its bulk payloads, and sending.
#include "CoreFixture.h"
#include "EventPump.h"
#include "Inflate.h"
#include "RaisedError.h"
#include "TextFiles.h"

#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// As the uncompressString rows show, compressPayload produces "<length>:<stream>". This returns
// everything after the first ':', the bare zlib stream, so tests can put any declared length in
// front of it.
QByteArray zlibStream(const QByteArray& text) {
    const QByteArray payload = compressPayload(text);
    return payload.mid(payload.indexOf(':') + 1);
}

// Builds a compressed-frame header by hand around a payload, using the payload's byte count as the
// length. For example, zFrame("5:garbage") gives "Z9@5:garbage", a frame that is well formed on
// the outside with a bad payload inside.
QByteArray zFrame(const QByteArray& payload) {
    return QByteArrayLiteral("Z") + QByteArray::number(payload.size()) + '@' + payload;
}

// The text shown for a failure inside an arrival. The description runs straight into "Occured",
// and step is the entry point the report names, which is 5 in every case in this file.
QString arrivalError(qint32 number, const char* description, int step) {
    return QStringLiteral("Error in Data Arrival\rErr: %1 - %2Occured at Entry Point %3\r"
                          "Please report this error to support@gloomveil.example")
        .arg(number)
        .arg(QString::fromLatin1(description))
        .arg(step);
}

} // namespace

class TestCoreWire : public QObject {
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void unframedReplies();
    void unframedRepliesCutByTheNetwork_data();
    void unframedRepliesCutByTheNetwork();
    void corruptStreamEndsProgram_data();
    void corruptStreamEndsProgram();
    void arrivalErrorsAreReportedAndFramingResumes();
    void uncompressString_data();
    void uncompressString();
    void addToQueueStripsHeadersAndInflates();
    void splitCommands_data();
    void splitCommands();
    void bulkPayloadsAreAcknowledged_data();
    void bulkPayloadsAreAcknowledged();
    void sendCommand();
    void sendFailureIsFatal_data();
    void sendFailureIsFatal();
    void fullRingMetInsideAnArrivalDrains();
    void joinedTextsInAFullRingKeepTheirOrder();
    void anyFailureInAnArrivalIsReported();
};

// Each row gives the chunks delivered as separate arrivals, the texts expected in the ring,
// whether the receive path is left mid-frame, and the unparsed tail it keeps.
void TestCoreWire::framing_data() {
    QTest::addColumn<QByteArrayList>("arrivals");
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("buffer");

    QTest::newRow("whole frame") << QByteArrayList{"#5@hello"} << QStringList{"hello"} << false
                                 << QString();
    QTest::newRow("four arrivals")
        << QByteArrayList{"#", "5", "@he", "llo"} << QStringList{"hello"} << false << QString();
    // Two frames complete. The third declares 4 bytes but only "fg" has come, so its header and
    // partial payload stay in the buffer and the path stays busy.
    QTest::newRow("third frame waits")
        << QByteArrayList{"#3@abc#2@de#4@fg"} << QStringList{"abc", "de"} << true
        << QStringLiteral("#4@fg");
    // "hi" brings the third frame to its 4 bytes, and it is queued as "fghi".
    QTest::newRow("third frame completes")
        << QByteArrayList{"#3@abc#2@de#4@fg", "hi"} << QStringList{"abc", "de", "fghi"} << false
        << QString();
    QTest::newRow("compressed frame") << QByteArrayList{ScriptedPeer::compressedFrame("MSG:hello")}
                                      << QStringList{"MSG:hello"} << false << QString();
    // Cut at byte 9, which the row name places inside the compressed stream, so inflation must
    // wait until the whole declared payload has arrived.
    QTest::newRow("compressed frame cut in its stream")
        << QByteArrayList{ScriptedPeer::compressedFrame("MSG:hello").left(9),
                          ScriptedPeer::compressedFrame("MSG:hello").mid(9)}
        << QStringList{"MSG:hello"} << false << QString();
    QTest::newRow("plain then compressed then plain")
        << QByteArrayList{"#2@ab" + ScriptedPeer::compressedFrame("CD:x") + "#1@e"}
        << QStringList{"ab", "CD:x", "e"} << false << QString();
    // The length "x" reads as 0, so an empty text is queued and the "#1@a" that follows is framed
    // normally.
    QTest::newRow("length field not a number counts as 0")
        << QByteArrayList{"#x@#1@a"} << QStringList{"", "a"} << false << QString();
    QTest::newRow("empty frame") << QByteArrayList{"#0@"} << QStringList{""} << false << QString();
    // The header is split across arrivals: "#1" and "1@" together give a length of 11, which is
    // exactly "MSG:abcdefg".
    QTest::newRow("header split before @") << QByteArrayList{"#1", "1@MSG:", "abcdefg"}
                                           << QStringList{"MSG:abcdefg"} << false << QString();
    // 14 is the length of "CHAT:UPDATENOW". Reply words count as replies only outside a frame;
    // inside one they are just payload.
    QTest::newRow("version reply text inside a frame is payload")
        << QByteArrayList{"#14@CHAT:", "UPDATENOW"} << QStringList{"CHAT:UPDATENOW"} << false
        << QString();
    // Latin-1 maps each byte to one code point, so bytes above 127 reach the ring unchanged.
    QTest::newRow("bytes 128 to 255 pass unchanged")
        << QByteArrayList{"#3@\xAC\xFF\x80"} << QStringList{QString::fromLatin1("\xAC\xFF\x80")}
        << false << QString();
}

void TestCoreWire::framing() {
    QFETCH(QByteArrayList, arrivals);
    QFETCH(QStringList, queued);
    QFETCH(bool, busy);
    QFETCH(QString, buffer);

    CoreFixture f;
    for (const QByteArray& arrival : arrivals)
        f.arrive(arrival);

    QCOMPARE(f.dialogs.texts(), QStringList());
    QCOMPARE(f.shell.endCount, 0);
    QCOMPARE(f.core.receivePath().ReceiveBusy(), busy);
    QCOMPARE(f.core.receivePath().ReceiveBuffer(), buffer);
    // FrameIncomplete is expected to agree with ReceiveBusy in every row.
    QCOMPARE(f.core.receivePath().FrameIncomplete(), busy);
    QCOMPARE(f.drainRing(), queued);
}

// NOUPDATENOW confirms the version, and the rest of that same arrival is dropped while busy stays
// set. UPDATENOW instead shows the update notice, opens an https address and ends the program,
// after which frames are dropped while the prompt is active.
void TestCoreWire::unframedReplies() {
    {
        CoreFixture f;
        f.arrive("#2@ab");
        f.arrive("NOUPDATENOW#3@abc");
        QVERIFY(f.core.receivePath().VersionConfirmed());
        QCOMPARE(f.drainRing(), QStringList{QStringLiteral("ab")}); // "#3@abc" is lost
        QVERIFY(f.core.receivePath().ReceiveBusy());
        // The next arrival frames again and clears the flag when it empties.
        f.arrive("#1@c");
        QVERIFY(!f.core.receivePath().ReceiveBusy());
        QCOMPARE(f.drainRing(), QStringList{QStringLiteral("c")});
    }
    {
        CoreFixture f;
        f.arrive("UPDATENOW");
        QCOMPARE(f.dialogs.texts(),
                 QStringList{QStringLiteral(
                     "There is a software update available.\rYou must update before you can "
                     "continue\rWhen download starts click 'Open from current location'.")});
        QCOMPARE(f.shell.openedAddresses.size(), 1);
        QVERIFY(f.shell.openedAddresses.first().startsWith(QLatin1String("https://")));
        QCOMPARE(f.shell.endCount, 1);
        QVERIFY(f.core.receivePath().UpdatePromptActive());
        f.arrive("#1@a"); // dropped
        QVERIFY(f.core.ring().isEmpty());
    }
}

// Unframed replies can come in pieces, so they must be recognised across reads. "NO" followed by a
// frame start is neither reply and is treated as a corrupt stream.
void TestCoreWire::unframedRepliesCutByTheNetwork_data() {
    QTest::addColumn<QByteArrayList>("arrivals");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("dialog"); // the one dialog shown, or none
    QTest::addColumn<QStringList>("queued");

    const QString update = QStringLiteral(
        "There is a software update available.\rYou must update before you can continue\rWhen "
        "download starts click 'Open from current location'.");
    // One arrival per byte of "NOUPDATENOW#1@a", 15 in all. The range-for does not include the
    // terminating null.
    QByteArrayList dripped;
    for (const char c : QByteArray("NOUPDATENOW#1@a"))
        dripped.append(QByteArray(1, c));
    QTest::newRow("no update in two reads")
        << QByteArrayList{"NOUP", "DATENOW", "#1@a"} << true << QString() << QStringList{"a"};
    QTest::newRow("no update one byte per read")
        << dripped << true << QString() << QStringList{"a"};
    QTest::newRow("update in two reads")
        << QByteArrayList{"UPDATE", "NOW"} << false << update << QStringList{};
    QTest::newRow("a start that is no reply is a corrupt frame")
        << QByteArrayList{"NO", "#1@a"} << false << QStringLiteral("FATAL STREAM ERROR")
        << QStringList{};
}

void TestCoreWire::unframedRepliesCutByTheNetwork() {
    QFETCH(QByteArrayList, arrivals);
    QFETCH(bool, confirmed);
    QFETCH(QString, dialog);
    QFETCH(QStringList, queued);

    CoreFixture f;
    for (const QByteArray& arrival : arrivals)
        f.arrive(arrival);
    QCOMPARE(f.core.receivePath().VersionConfirmed(), confirmed);
    QCOMPARE(f.dialogs.texts(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
    QCOMPARE(f.shell.endCount, dialog.isEmpty() ? 0 : 1);
    QCOMPARE(f.drainRing(), queued);
}

// 2147483647 is above the framer's length cap, and 20 digits overflow 32 bits. The "Z" and
// "67108900@" row shows the cap is still checked when the header arrives in two reads.
void TestCoreWire::corruptStreamEndsProgram_data() {
    QTest::addColumn<QByteArrayList>("arrivals");
    QTest::addColumn<QStringList>("queued");

    QTest::newRow("frame starts with X") << QByteArrayList{"X5@hello"} << QStringList{};
    // The "a" framed before the junk byte X stays queued.
    QTest::newRow("junk after a good frame") << QByteArrayList{"#1@aX"} << QStringList{"a"};
    QTest::newRow("length beyond the cap") << QByteArrayList{"#2147483647@abc"} << QStringList{};
    QTest::newRow("length overflowing 32 bits")
        << QByteArrayList{"#99999999999999999999@abc"} << QStringList{};
    QTest::newRow("cut header beyond the cap") << QByteArrayList{"Z", "67108900@"} << QStringList{};
}

void TestCoreWire::corruptStreamEndsProgram() {
    QFETCH(QByteArrayList, arrivals);
    QFETCH(QStringList, queued);

    CoreFixture f;
    for (const QByteArray& arrival : arrivals)
        f.arrive(arrival);
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("FATAL STREAM ERROR")});
    // plainBox marks the plain message box, as opposed to the game's own dialog.
    QVERIFY(f.dialogs.shown.first().plainBox);
    QCOMPARE(f.shell.endCount, 1);
    QCOMPARE(f.drainRing(), queued);
    // Once the stream is fatal, later arrivals are not framed.
    f.arrive("#1@a"); // the program has ended: nothing more is framed
    QVERIFY(f.core.ring().isEmpty());
}

// In each case a bad compressed frame sits between two good ones. The error is reported but does
// not end the program, unlike a corrupt stream. A non-numeric length in a Z header raises a type
// mismatch, whereas the "#x@" framing row reads it as 0.
void TestCoreWire::arrivalErrorsAreReportedAndFramingResumes() {
    struct Case {
        const char* name;
        QByteArray bad;
        QString report;
    };
    const QList<Case> cases{
        {"length field not a number", "Zab@",
         arrivalError(runtime_error::TypeMismatch, "Type mismatch", 5)},
        {"absurd inflated length", zFrame("2147483647:" + zlibStream("hello")),
         arrivalError(RaisedError::objectErrorNumber(4), "Insufficient memory to uncompress string",
                      5)},
        {"corrupt stream", zFrame("5:garbage"),
         arrivalError(RaisedError::objectErrorNumber(3), "Cannot uncompress corrupt data", 5)},
    };
    // A fresh fixture for each case, so one failure cannot affect the next.
    for (const Case& c : cases) {
        CoreFixture f;
        f.arrive("#1@a" + c.bad + "#1@b");
        QVERIFY2(f.dialogs.texts() == QStringList{c.report}, c.name);
        QCOMPARE(f.shell.endCount, 0);
        // Frames queued before stay; frames behind the bad one still arrive.
        QVERIFY2(f.drainRing() == (QStringList{QStringLiteral("a"), QStringLiteral("b")}), c.name);
        QVERIFY2(!f.core.receivePath().ReceiveBusy(), c.name);
    }
}

// A payload is "<declared length><separator><zlib stream>". zlibResult 0 means success; any other
// value, negated and passed to objectErrorNumber, gives the number of the error that must be
// raised.
void TestCoreWire::uncompressString_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("inflated");
    QTest::addColumn<int>("zlibResult");
    QTest::addColumn<QString>("description");

    const QByteArray hello = zlibStream("hello world");
    QTest::newRow("exact length") << "11:" + hello << QStringLiteral("hello world") << 0
                                  << QString();
    // 20 declared for 11 inflated bytes, so the result is padded with 9 spaces.
    QTest::newRow("longer length pads with spaces")
        << "20:" + hello << QStringLiteral("hello world         ") << 0 << QString();
    // Any single byte separates the length from the stream, not only ':'.
    QTest::newRow("any separator byte")
        << "11~" + hello << QStringLiteral("hello world") << 0 << QString();
    // Declaring 5 for 11 bytes gives zlib's buffer error, -5.
    QTest::newRow("short length")
        << "5:" + hello << QString() << -5
        << QStringLiteral("Insufficient space in output buffer to uncompress string");
    QTest::newRow("corrupt data") << QByteArray("11:not zlib at all") << QString() << -3
                                  << QStringLiteral("Cannot uncompress corrupt data");
    // Dropping the last 8 bytes leaves an incomplete stream, which counts as corrupt (-3).
    QTest::newRow("truncated stream") << "11:" + hello.left(hello.size() - 8) << QString() << -3
                                      << QStringLiteral("Cannot uncompress corrupt data");
    // A declared length above the cap, or one that overflows, gives the memory error (-4).
    QTest::newRow("declared length beyond the cap")
        << "2147483647:" + hello << QString() << -4
        << QStringLiteral("Insufficient memory to uncompress string");
    QTest::newRow("declared length overflowing")
        << "99999999999999999999:" + hello << QString() << -4
        << QStringLiteral("Insufficient memory to uncompress string");
}

// Exactly one branch must match the row: success needs zlibResult 0, and a raised error needs a
// non-zero code. The source is UncompressString in every error case.
void TestCoreWire::uncompressString() {
    QFETCH(QByteArray, payload);
    QFETCH(QString, inflated);
    QFETCH(int, zlibResult);
    QFETCH(QString, description);

    try {
        const QString result = UncompressString(QString::fromLatin1(payload));
        QCOMPARE(zlibResult, 0);
        QCOMPARE(result, inflated);
    } catch (const RaisedError& error) {
        QVERIFY(zlibResult != 0);
        QCOMPARE(error.number(), RaisedError::objectErrorNumber(-zlibResult));
        QCOMPARE(error.source(), QStringLiteral("UncompressString"));
        QCOMPARE(error.description(), description);
    }
}

// AddToQueue strips a "#n@" header, inflates a compressed frame, and queues a text without a
// header unchanged. A Z header with a non-numeric length raises instead of queueing.
void TestCoreWire::addToQueueStripsHeadersAndInflates() {
    CoreFixture f;
    f.core.inbound().AddToQueue(QStringLiteral("#9@MSG:hello"));
    f.core.inbound().AddToQueue(QString::fromLatin1(ScriptedPeer::compressedFrame("MSG:z")));
    f.core.inbound().AddToQueue(QStringLiteral("no header"));
    QCOMPARE(f.drainRing(), (QStringList{QStringLiteral("MSG:hello"), QStringLiteral("MSG:z"),
                                         QStringLiteral("no header")}));
    QVERIFY_THROWS_EXCEPTION(RaisedError, f.core.inbound().AddToQueue(QStringLiteral("Zab@x")));
}

void TestCoreWire::splitCommands_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<bool>("raises");
    // Splitting on '#' keeps empty pieces: "A#B#" gives A, B and an empty text, and a lone "#"
    // gives two empty texts.
    QTest::newRow("trailing #") << QStringLiteral("A#B#")
                                << QStringList{QStringLiteral("A"), QStringLiteral("B"), QString()}
                                << false;
    QTest::newRow("lone #") << QStringLiteral("#") << QStringList{QString(), QString()} << false;
    QTest::newRow("##") << QStringLiteral("A##B")
                        << QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")}
                        << false;
    // The split stops there; what came before the bad piece is kept.
    QTest::newRow("a piece that fails to inflate")
        << QStringLiteral("A#Zab@x#B") << QStringList{QStringLiteral("A")} << true;
}

void TestCoreWire::splitCommands() {
    QFETCH(QString, text);
    QFETCH(QStringList, queued);
    QFETCH(bool, raises);
    CoreFixture f;
    bool raised = false;
    try {
        f.core.inbound().SplitCommands(text);
    } catch (const RaisedError&) {
        raised = true;
    }
    // The ring is checked even when a raise happened, so the pieces queued before the bad one are
    // verified.
    QCOMPARE(raised, raises);
    QCOMPARE(f.drainRing(), queued);
}

// Each row gives the text, the prefix the reader is registered under, what the reader receives,
// and the acknowledgement bytes that go out. The BMAP and STOCKDETAILS readers get the whole text;
// the others get only what follows the prefix.
void TestCoreWire::bulkPayloadsAreAcknowledged_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("readerGets");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("empty map text") << QStringLiteral("MAPTEXT:") << QStringLiteral("MAPTEXT:")
                                    << QString() << QByteArray("#Started map:##Done map:#");
    QTest::newRow("answers") << QStringLiteral("ANSWERS:1:yes") << QStringLiteral("ANSWERS:")
                             << QStringLiteral("1:yes")
                             << QByteArray("#Started answers:##Done answers:#");
    QTest::newRow("binary map gets the whole text")
        << QStringLiteral("BMAP:0101") << QStringLiteral("BMAP:") << QStringLiteral("BMAP:0101")
        << QByteArray("#Started binary map:##Done binary map:#");
    QTest::newRow("task list") << QStringLiteral("TASKLIST:t") << QStringLiteral("TASKLIST:")
                               << QStringLiteral("t")
                               << QByteArray("#Started tasklist:##Done tasklist:#");
    QTest::newRow("my task list") << QStringLiteral("MYTASKLIST:m") << QStringLiteral("MYTASKLIST:")
                                  << QStringLiteral("m")
                                  << QByteArray("#Started my tasklist:##Done my tasklist:#");
    QTest::newRow("stock details gets the whole text")
        << QStringLiteral("STOCKDETAILS:s") << QStringLiteral("STOCKDETAILS:")
        << QStringLiteral("STOCKDETAILS:s")
        << QByteArray("#Started stockdetails:##Done stock details:#");
}

void TestCoreWire::bulkPayloadsAreAcknowledged() {
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, readerGets);
    QFETCH(QByteArray, wire);

    CoreFixture f;
    QVERIFY(f.connectToPeer());
    QStringList read;
    f.core.inbound().registerBulkReader(prefix, [&](const QString& t) { read.append(t); });

    // Through the receive path as a frame, and as a piece of a split text.
    f.arrive(ScriptedPeer::plainFrame(text.toLatin1()));
    // The payload is delivered twice: once as a frame and once as the second piece of a split.
    // Each delivery produces one pair of acknowledgements, so wire is expected twice. Only "X:1"
    // reaches the ring, because the bulk payload is handed to its reader instead.
    f.core.inbound().SplitCommands(QStringLiteral("X:1#") + text);
    // Waits until both pairs of acknowledgements have arrived, then compares the received bytes
    // exactly.
    QVERIFY(f.peer->waitForReceived(wire + wire));
    QCOMPARE(f.peer->received(), wire + wire);
    QCOMPARE(read, (QStringList{readerGets, readerGets}));
    QCOMPARE(f.drainRing(), QStringList{QStringLiteral("X:1")});
}

void TestCoreWire::sendCommand() {
    CoreFixture f;
    QVERIFY(f.connectToPeer());
    // SendCommand puts '#' after each command. This gives "#Started map:#" on the wire, and then
    // "RESPAWN:#", "NORTH:#" and "SOUTH:#".
    f.core.SendCommand(QStringLiteral("#Started map:"));
    // While PlayerDead is set, the three sends put only one "RESPAWN:" on the wire, and that
    // "NORTH:" does not go out at all.
    f.core.state().PlayerDead = true;
    f.core.SendCommand(QStringLiteral("RESPAWN:1"));
    f.core.SendCommand(QStringLiteral("NORTH:"));
    f.core.SendCommand(QStringLiteral("RESPAWN:"));
    f.core.state().PlayerDead = false;
    f.core.state().CurrentUserName = QStringLiteral("Tom");
    f.core.state().RecordingActive = true;
    f.core.SendCommand(QStringLiteral("NORTH:"));
    f.core.SendCommand(QStringLiteral("SOUTH:"));
    // writeDirect sends the text exactly as given, with its own '#', and does not write to the
    // recording file.
    QVERIFY(f.core.sender().writeDirect(QStringLiteral("LOGIN:A~B~NoClear~V000100090000#")));

    const QByteArray wire("#Started map:#RESPAWN:#NORTH:#SOUTH:#LOGIN:A~B~NoClear~V000100090000#");
    QVERIFY(f.peer->waitForReceived(wire));
    QCOMPARE(f.peer->received(), wire);
    // Recorded lines: only what went through SendCommand while recording.
    QCOMPARE(f.home.read(QStringLiteral("Tom.log")), QByteArray("NORTH:\r\nSOUTH:\r\n"));
    QCOMPARE(f.dialogs.texts(), QStringList());

    // A user name cannot steer the recording file out of the home folder.
    QCOMPARE(f.core.sender().recordingFilePath(QStringLiteral("../x")),
             f.home.filePath(QStringLiteral("_.._x.log")));
}

// The two ways a send can fail: there is no connection, or the recording file cannot be opened.
void TestCoreWire::sendFailureIsFatal_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("recording");
    QTest::newRow("not connected") << false << false;
    QTest::newRow("recording file not writable") << true << true;
}

void TestCoreWire::sendFailureIsFatal() {
    QFETCH(bool, connected);
    QFETCH(bool, recording);
    CoreFixture f;
    if (connected)
        QVERIFY(f.connectToPeer());
    if (recording) {
        f.core.state().CurrentUserName = QStringLiteral("Tom");
        f.core.state().RecordingActive = true;
        QVERIFY(QDir(f.home.path()).mkdir(QStringLiteral("Tom.log"))); // a folder in the way
    }
    f.core.SendCommand(QStringLiteral("NORTH:"));
    f.core.SendCommand(QStringLiteral("SOUTH:")); // after the end: nothing more
    QCOMPARE(f.dialogs.texts(),
             QStringList{QStringLiteral("FATAL ERROR: Communication with the server was "
                                        "interrupted.  Press OK to End.")});
    // Unlike the stream error, this report uses the game's dialog and not a plain box.
    QVERIFY(!f.dialogs.shown.first().plainBox);
    QCOMPARE(f.shell.endCount, 1);
}

void TestCoreWire::fullRingMetInsideAnArrivalDrains() {
    // One arrival with 10 000 commands: the ring fills while the arrival holds
    // ReceiveBusy, so the wait itself must let the dispatcher take texts.
    CoreFixture f;
    f.recordKeywords({QStringLiteral("CMD")});
    f.core.dispatcher().setTickInterval(0);
    QByteArray arrival;
    QStringList expected;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray command = "CMD:" + QByteArray::number(i);
        expected.append(QString::fromLatin1(command));
        // Every seventh command (i % 7 == 0) is compressed, so one arrival mixes both frame kinds.
        arrival +=
            i % 7 == 0 ? ScriptedPeer::compressedFrame(command) : ScriptedPeer::plainFrame(command);
    }
    f.arrive(arrival);
    // The arrival has returned with busy cleared, even though the ring filled while it ran.
    QVERIFY(!f.core.receivePath().ReceiveBusy());
    QVERIFY(f.tickUntil([&] { return f.core.ring().isEmpty(); }));
    // The exact order is checked, so compressed and plain frames must keep their arrival order.
    QCOMPARE(f.handled, expected);
    QCOMPARE(f.dialogs.texts(), QStringList());
}

void TestCoreWire::joinedTextsInAFullRingKeepTheirOrder() {
    // The ring fills with joined texts; each split, taken while the ring is
    // full, must queue its pieces behind what waits, without nesting a wait
    // per split.
    CoreFixture f;
    f.recordKeywords({QStringLiteral("A"), QStringLiteral("B")});
    f.core.dispatcher().setTickInterval(0);
    QByteArray arrival;
    QStringList expected;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray a = "A:" + QByteArray::number(i);
        const QByteArray b = "B:" + QByteArray::number(i);
        expected << QString::fromLatin1(a) << QString::fromLatin1(b);
        // Each frame carries "A:i#B:i", and expected lists A before B for each i, so any
        // reordering of split pieces shows up.
        arrival += ScriptedPeer::plainFrame(a + '#' + b);
    }
    f.arrive(arrival);
    QVERIFY(f.tickUntil([&] { return f.core.ring().isEmpty(); }, 60000));
    QCOMPARE(f.handled.size(), expected.size());
    QCOMPARE(f.handled, expected);
    QCOMPARE(f.dialogs.texts(), QStringList());
}

void TestCoreWire::anyFailureInAnArrivalIsReported() {
    // Whatever a reader inside an arrival throws is that arrival's error: it
    // is reported, framing goes on, and the next arrival is framed as usual.
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString report;
    };
    // A bad_alloc maps to OutOfMemory. A std::runtime_error maps to InternalError with its message
    // appended. Anything else thrown maps to InternalError with no message.
    const QList<Case> cases{
        {"out of memory", [] { throw std::bad_alloc(); },
         arrivalError(runtime_error::OutOfMemory, "Out of memory", 5)},
        {"standard exception", [] { throw std::runtime_error("reader broke"); },
         arrivalError(runtime_error::InternalError, "Internal error: reader broke", 5)},
        {"anything else", [] { throw 42; },
         arrivalError(runtime_error::InternalError, "Internal error", 5)},
    };
    for (const Case& c : cases) {
        CoreFixture f;
        QVERIFY(f.connectToPeer()); // the bulk payload's acknowledgements go out
        f.core.inbound().registerBulkReader(QStringLiteral("MAPTEXT:"),
                                            [&](const QString&) { c.fail(); });
        // The failing bulk payload sits between "a" and "b".
        f.arrive("#1@a" + ScriptedPeer::plainFrame("MAPTEXT:x") + "#1@b");
        QVERIFY2(f.dialogs.texts() == QStringList{c.report}, c.name);
        QVERIFY2(f.drainRing() == (QStringList{QStringLiteral("a"), QStringLiteral("b")}), c.name);
        QVERIFY2(!f.core.receivePath().ReceiveBusy(), c.name);
        // The next arrival is framed normally, so the failure left no partial state in the receive
        // path.
        f.arrive("#1@c");
        QVERIFY2(f.drainRing() == QStringList{QStringLiteral("c")}, c.name);
        // A failure inside an arrival never ends the program.
        QCOMPARE(f.shell.endCount, 0);
    }
}

QTEST_MAIN(TestCoreWire)
#include "tst_core_wire.moc"
