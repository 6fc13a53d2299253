// The whole road over a real socket: a scripted server's bytes, whole or
// dripped, become the same commands; a server that hangs up is noticed.
#include "CoreFixture.h"
#include "EventPump.h"

#include <QRandomGenerator>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// A session of 240 frames: plain and compressed, some carrying several
/// commands joined by "#", with payload bytes across the whole byte range.
struct Session {
    QByteArray bytes;
    QStringList commands;
};

Session makeSession() {
    Session s;
    QRandomGenerator random(1007);
    int n = 0;
    for (int frame = 0; frame < 240; ++frame) {
        QByteArrayList joined;
        const int count = frame % 5 == 0 ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            QByteArray command = "CMD:" + QByteArray::number(n++) + ':';
            const int extra = static_cast<int>(random.bounded(40));
            for (int b = 0; b < extra; ++b) {
                char c = static_cast<char>(random.bounded(32, 256));
                if (c == '#')
                    c = '+';
                command.append(c);
            }
            joined.append(command);
            s.commands.append(QString::fromLatin1(command));
        }
        const QByteArray text = joined.join('#');
        s.bytes +=
            frame % 3 == 1 ? ScriptedPeer::compressedFrame(text) : ScriptedPeer::plainFrame(text);
    }
    return s;
}

} // namespace

class TestCoreSessionWire : public QObject {
    Q_OBJECT
private slots:
    void dripYieldsTheSameCommandsAsWhole_data();
    void dripYieldsTheSameCommandsAsWhole();
    void serverHangingUpIsNoticedAfterItsLastCommands_data();
    void serverHangingUpIsNoticedAfterItsLastCommands();
    void bytesSentDuringAFullRingWaitArrive();
    void hangUpDuringAnArrivalWithAnIncompleteFrameIsNoticed();
    void lostLinkIsNotReportedOverAServerMessage();
    void aNewConnectionStartsBetweenFrames();

private:
    QStringList wholeOrder;
};

void TestCoreSessionWire::dripYieldsTheSameCommandsAsWhole_data() {
    QTest::addColumn<QString>("delivery");
    QTest::newRow("whole") << "whole";
    QTest::newRow("random cuts") << "cuts";
    QTest::newRow("one byte per read") << "drip";
}

void TestCoreSessionWire::dripYieldsTheSameCommandsAsWhole() {
    QFETCH(QString, delivery);
    const Session session = makeSession();
    CoreFixture f;
    f.recordKeywords({"CMD"});
    QVERIFY(f.connectToPeer());
    const auto bytesRead = [&] {
        return f.core.connection().bytesReceived();
    };
    if (delivery == "whole") {
        f.peer->sendInPieces(session.bytes, {}, bytesRead);
    } else if (delivery == "cuts") {
        QList<qsizetype> cuts;
        QRandomGenerator random(42);
        for (qsizetype at = 0; at < session.bytes.size(); at += random.bounded(1, 97))
            cuts.append(at);
        f.peer->sendInPieces(session.bytes, cuts, bytesRead);
    } else {
        f.peer->drip(session.bytes, bytesRead);
    }
    // Everything is framed before the first tick, so the order in which the
    // joined commands are split behind later ones is the same for every
    // delivery: the ring holds the same texts.
    QVERIFY(f.tickUntil([&] { return f.handled.size() >= session.commands.size(); }));
    QCOMPARE(f.handled.size(), session.commands.size());
    if (delivery == "whole")
        wholeOrder = f.handled;
    else
        QCOMPARE(f.handled, wholeOrder);
    QStringList sortedHandled = f.handled;
    QStringList sortedSent = session.commands;
    sortedHandled.sort();
    sortedSent.sort();
    QCOMPARE(sortedHandled, sortedSent);
    QCOMPARE(f.core.connection().bytesReceived(), qint64(session.bytes.size()));
    QCOMPARE(f.dialogs.texts(), QStringList());
    QVERIFY(!f.core.receivePath().ReceiveBusy());
}

void TestCoreSessionWire::serverHangingUpIsNoticedAfterItsLastCommands_data() {
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QByteArray>("lastBytes");
    QTest::newRow("logged in") << true << QByteArray("#9@MAINMSG:x");
    QTest::newRow("logged in, last frame cut short") << true << QByteArray("#9@MAINMSG:x#9@MAI");
    QTest::newRow("not logged in") << false << QByteArray("#9@MAINMSG:x");
}

void TestCoreSessionWire::serverHangingUpIsNoticedAfterItsLastCommands() {
    QFETCH(bool, loggedIn);
    QFETCH(QByteArray, lastBytes);
    CoreFixture f;
    f.core.state().LoginAccepted = loggedIn;
    QVERIFY(f.connectToPeer());
    f.peer->send(lastBytes);
    f.peer->closeClient();
    const bool noticed = f.tickUntil([&] { return f.shell.endCount > 0; }, loggedIn ? 5000 : 300);
    QCOMPARE(noticed, loggedIn);
    // What the server said before hanging up was handled first.
    QCOMPARE(f.core.infoList().lines(), QStringList{"x"});
    if (loggedIn) {
        QCOMPARE(f.dialogs.texts(), QStringList{"FATAL ERROR: Communication with the server "
                                                "was interrupted.  Press OK to End."});
    } else {
        QCOMPARE(f.dialogs.texts(), QStringList());
    }
}

void TestCoreSessionWire::bytesSentDuringAFullRingWaitArrive() {
    // The first command is handled inside the ring-full wait of a long
    // arrival (no tick runs yet); the server answers it at once and then
    // stays silent. Those bytes come in while the arrival still runs, behind
    // more than the socket's capped read buffer holds.
    CoreFixture f;
    QVERIFY(f.connectToPeer());
    f.core.dispatcher().setTickInterval(0);
    f.core.dispatcher().registerHandler("CMD", [&](const QString& text) {
        f.handled.append(text);
        if (f.handled.size() == 1)
            f.peer->send(ScriptedPeer::plainFrame("CMD:late"));
    });
    QByteArray burst;
    for (int i = 0; i < 5000; ++i)
        burst +=
            ScriptedPeer::plainFrame("CMD:" + QByteArray::number(i) + ':' + QByteArray(250, 'x'));
    QVERIFY(burst.size() > Connection::ReadBufferCap);
    f.peer->send(burst);
    QVERIFY(waitUntil([&] { return !f.handled.isEmpty(); }, 10000));
    QVERIFY(f.tickUntil([&] { return f.handled.size() == 5001; }, 20000));
    QCOMPARE(f.handled.last(), "CMD:late");
}

void TestCoreSessionWire::hangUpDuringAnArrivalWithAnIncompleteFrameIsNoticed() {
    // The server hangs up while an arrival shows its error report; the
    // arrival then ends with a frame cut short, which can never complete.
    CoreFixture f;
    f.core.state().LoginAccepted = true;
    QVERIFY(f.connectToPeer());
    f.dialogs.whileShown = [&] {
        f.peer->closeClient();
        waitUntil([&] { return !f.core.connection().isConnected(); }, 5000);
    };
    f.peer->send("Zab@#9@MAINMSG:x#9@MAI");
    QVERIFY(f.tickUntil([&] { return f.shell.endCount > 0; }, 5000));
    QCOMPARE(f.core.infoList().lines(), QStringList{"x"});
    QCOMPARE(f.dialogs.texts().size(), 2);
    QVERIFY(f.dialogs.texts().first().startsWith("Error in Data Arrival\rErr: 13 - Type mismatch"));
    QCOMPARE(f.dialogs.texts().last(), "FATAL ERROR: Communication with the server was "
                                       "interrupted.  Press OK to End.");
}

void TestCoreSessionWire::lostLinkIsNotReportedOverAServerMessage() {
    // A server message is up when the server hangs up: the lost link is
    // reported after the player has read it, not on top of it.
    CoreFixture f;
    f.core.state().LoginAccepted = true;
    QVERIFY(f.connectToPeer());
    int shownWhileUp = -1;
    f.dialogs.whileShown = [&] {
        waitUntil([&] { return !f.core.connection().isConnected(); }, 5000);
        pauseFor(200); // ticks run inside the message, as they do in the game's dialog
        shownWhileUp = static_cast<int>(f.dialogs.shown.size());
    };
    f.peer->send(ScriptedPeer::plainFrame("MSGBOX:Goodbye"));
    f.peer->closeClient();
    QVERIFY(f.tickUntil([&] { return f.shell.endCount > 0; }, 5000));
    QCOMPARE(shownWhileUp, 1);
    QCOMPARE(f.dialogs.texts(),
             (QStringList{"Goodbye", "FATAL ERROR: Communication with the "
                                     "server was interrupted.  Press OK to End."}));
}

QTEST_MAIN(TestCoreSessionWire)
#include "tst_core_session_wire.moc"

void TestCoreSessionWire::aNewConnectionStartsBetweenFrames() {
    // The last connection closed inside a frame: the next one's first frame
    // must not be read as the rest of it (the sign-up window reconnects).
    CoreFixture f;
    f.recordKeywords({"K"});
    QVERIFY(f.connectToPeer());
    f.peer->send("#9@K:cut");
    QVERIFY(waitUntil([&] { return f.core.receivePath().FrameIncomplete(); }, 5000));
    f.peer->closeClient();
    QVERIFY(waitUntil([&] { return !f.core.connection().isConnected(); }, 5000));
    QVERIFY(f.connectToPeer());
    f.peer->send(ScriptedPeer::plainFrame("K:2"));
    QVERIFY(waitUntil([&] { return !f.core.ring().isEmpty(); }, 5000));
    f.core.dispatcher().dispatchPending();
    QCOMPARE(f.handled, QStringList{"K:2"});
    QCOMPARE(f.dialogs.texts(), QStringList());
}
