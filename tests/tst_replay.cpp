// A session recorded from the reference server (tests/data, made by
// tools/recorder: ANN logs in, walks to the tunnel rat, kills it, and buys a
// sword from BOB) played into a fresh whole client through its receive path,
// once with each connection's bytes in one read and once one byte per read.
// Framing and queueing must not depend on how the bytes were cut: both runs
// end in the same state, and it is the state the session ended in.
#include "ClientContext.h"
#include "ClientSnapshot.h"
#include "GameLobby.h"
#include "ReceivePath.h"
#include "WorldMap.h"
#include "frmGame.h"

#include <QFile>
#include <QtTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

const QString ProgramFolder = QStringLiteral(PELLORIN_PROGRAM_DIR);

/// The recording as its two connections brought it: the version check's
/// reply came alone on the first, so no read ever held it with what followed.
QList<QByteArray> recordedConnections() {
    QFile file(QStringLiteral(GLOOMVEIL_RECORDING));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const QByteArray reply = QByteArrayLiteral("NOUPDATENOW");
    if (!bytes.startsWith(reply))
        return {};
    return {reply, bytes.mid(reply.size())};
}

/// ANN's client logged in to a scripted server that only listens, in the
/// game, fed the recording in reads of readSize bytes (0: each connection's
/// bytes in one read); what the queue holds is dispatched after each read,
/// as the ticks between reads would. The commands the client sends meanwhile
/// go to the scripted server, which never answers, and are kept.
struct Replay {
    explicit Replay(qsizetype readSize) {
        if (!lobby.loggedIn || !lobby.startGame())
            return;
        // The screen's clocks (mana refill, the game's hour) would add what
        // the time did to what the bytes did.
        lobby.screen()->stopTimers();
        lobby.sent();
        const QList<QByteArray> connections = recordedConnections();
        if (connections.isEmpty())
            return;
        ClientCore& core = lobby.context->core();
        for (const QByteArray& bytes : connections) {
            const qsizetype step = readSize > 0 ? readSize : bytes.size();
            for (qsizetype at = 0; at < bytes.size(); at += step) {
                const QByteArray read = bytes.mid(at, step);
                core.receivePath().dataArrival(read, read.size());
                core.dispatcher().dispatchPending();
            }
        }
        done =
            core.ring().isEmpty() && !core.receivePath().ReceiveBusy() && !lobby.shell.hasEnded();
        snapshot = snapshotOf(*lobby.context);
        // A marker behind what the client sent shows that all of it has come.
        core.sender().writeDirect(QStringLiteral("REPLAYED#"));
        if (lobby.peer.waitForReceived("REPLAYED#"))
            sent = QString::fromLatin1(lobby.sent()).split(QLatin1Char('#'), Qt::SkipEmptyParts);
    }

    GameLobby lobby{ProgramFolder, "ann"};
    bool done = false;
    ClientSnapshot snapshot;
    QStringList sent;
};

} // namespace

class TestReplay : public QObject {
    Q_OBJECT
private slots:
    void oneReadEndsWhereTheSessionEnded();
    void oneBytePerReadEndsAsOneRead();
};

void TestReplay::oneReadEndsWhereTheSessionEnded() {
    Replay whole(0);
    QVERIFY(whole.done);
    const ClientSnapshot& s = whole.snapshot;
    QCOMPARE(s.value("location label"), QString("Location (028;014)"));
    QVERIFY2(s.value("position").startsWith("28;14 "), qPrintable(s.value("position")));
    const GridCell here = gridCellOf({28, 14});
    QVERIFY(s.value("revealed cells").contains(QString("%1,%2").arg(here.column).arg(here.row)));
    QVERIFY(s.value("room text").contains("A Passage"));
    // The rat she killed lies dead beside her; BOB came after her.
    QVERIFY2(s.value("people page").contains("Gnawing Tunnel Rat (dead)"),
             qPrintable(s.value("people page")));
    QVERIFY(s.value("people page").contains("BOB"));
    QCOMPARE(s.value("kills, respawns"), QString("1, 0"));
    // Her details came at the login: they must not undo what the fight gave.
    QCOMPARE(s.value("experience points, dead"), QString("20, 0"));
    QVERIFY2(s.value("health").startsWith("950 "), qPrintable(s.value("health")));
    // BOB's sword among her weapons, her own still in her hand, 50 of her
    // 100 gold paid.
    QVERIFY2(s.value("weapons").contains("WEAPONS|Short sword"), qPrintable(s.value("weapons")));
    QVERIFY(s.value("right hand").startsWith("WEAPONS|Short sword"));
    QCOMPARE(s.value("gold"), QString("50"));
    QVERIFY(s.value("trade page").startsWith("You must select a player to trade with."));
    // The acknowledgements of the bulk texts went out, each once.
    for (const char* ack : {"Started binary map:", "Done binary map:", "Started map:", "Done map:",
                            "Started stockdetails:", "Done stock details:"})
        QCOMPARE(whole.sent.count(ack), 1);
}

void TestReplay::oneBytePerReadEndsAsOneRead() {
    Replay whole(0);
    Replay dripped(1);
    QVERIFY(whole.done && dripped.done);
    const QString differences =
        ClientSnapshot::differences(whole.snapshot, dripped.snapshot, "one read", "byte by byte");
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QCOMPARE(dripped.sent, whole.sent);
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
