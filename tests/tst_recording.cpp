// Recording the commands sent and playing them back one per location update:
// the two buttons on the game screen against a scripted server on loopback,
// the recording file's name kept inside the home folder.
#include "ClientContext.h"
#include "CommandSender.h"
#include "DialogAnswerer.h"
#include "EventPump.h"
#include "GameLobby.h"
#include "SessionState.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

/// Bob in the game at 010;010 with the recorder's buttons on show (NORES).
struct Recorder {
    Recorder() {
        if (!lobby.loggedIn)
            return;
        lobby.context->world().CurrentLocation = QStringLiteral("010;010");
        ready = lobby.startGame() && lobby.sentExactly("WHEREAMI:#");
    }
    frmGame& screen() { return *lobby.screen(); }
    SessionState& state() { return lobby.context->core().state(); }
    QString fileName() const { return QStringLiteral("bob.log"); }
    QByteArray file() const { return lobby.home.read(fileName()); }
    void record() { QTest::mouseClick(screen().cmdRecording(), Qt::LeftButton); }
    void play() { QTest::mouseClick(screen().cmdPlayback(), Qt::LeftButton); }
    /// Starts a recording, answering the question with Yes.
    bool startRecording() {
        answer(Answer::Yes);
        record();
        return lobby.answerer.texts().size() == 1 && state().RecordingActive;
    }
    /// The next dialog's answer; the texts seen so far are forgotten.
    void answer(Answer answer) {
        lobby.answerer.clearTexts();
        lobby.answerer.expect(answer);
    }
    QStringList dialogTexts() const { return lobby.answerer.texts(); }

    GameLobby lobby{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    bool ready = false;
};

const QString Question = QStringLiteral(
    "Are you sure you want to start recording.  This will delete all previous logs for this "
    "player?");

} // namespace

class TestRecording : public QObject {
    Q_OBJECT
private slots:
    void theFileNameStaysInTheHomeFolder_data();
    void theFileNameStaysInTheHomeFolder();
    void recording();
    void noKeepsTheEarlierRecording();
    void playbackStepsOnLocationUpdates();
    void aRecordingOfItsFirstLineAlone();
    void aMissingRecording();
    void recordingAndPlaybackTakeTurns();
    void leavingTheGameStopsBoth();
};

void TestRecording::theFileNameStaysInTheHomeFolder_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "Bob" << "Bob.log";
    QTest::newRow("parent folder") << "../x" << "_.._x.log";
    QTest::newRow("deeper") << "a/../../etc/passwd" << "a_.._.._etc_passwd.log";
    QTest::newRow("only dots") << ".." << "_...log";
    QTest::newRow("hidden") << ".profile" << "_.profile.log";
    QTest::newRow("absolute") << "/tmp/evil" << "_tmp_evil.log";
    QTest::newRow("backslashes") << "..\\..\\x" << "_.._.._x.log";
    QTest::newRow("control characters") << QString("a\nb") + QChar(0) << "a_b_.log";
    QTest::newRow("empty") << "" << "_.log";
}

void TestRecording::theFileNameStaysInTheHomeFolder() {
    QFETCH(QString, user);
    QFETCH(QString, file);
    LobbyFixture fixture;
    const QString path = fixture.context->core().sender().recordingFilePath(user);
    QCOMPARE(QFileInfo(path).fileName(), file);
    QCOMPARE(QFileInfo(path).absoluteDir(), QDir(fixture.home.path()));
}

void TestRecording::recording() {
    Recorder r;
    QVERIFY(r.ready);
    QCOMPARE(r.screen().cmdRecording()->text(), QString("Start Recording"));
    r.lobby.home.write(r.fileName(), "020;020\r\nWEST:\r\n");

    r.answer(Answer::Yes);
    r.record();
    QCOMPARE(r.dialogTexts(), QStringList{Question});
    // The earlier recording is gone; the first line is where the player is.
    QCOMPARE(r.file(), QByteArray("010;010\r\n"));
    QCOMPARE(r.screen().cmdRecording()->text(), QString("Stop Recording"));
    QVERIFY(!r.screen().cmdPlayback()->isEnabled());

    r.lobby.context->core().sender().SendCommand("EAST:");
    r.lobby.context->core().sender().SendCommand("TAKE:R1~011;010");
    QCOMPARE(r.file(), QByteArray("010;010\r\nEAST:\r\nTAKE:R1~011;010\r\n"));

    r.record();
    QVERIFY(!r.state().RecordingActive);
    QCOMPARE(r.screen().cmdRecording()->text(), QString("Start Recording"));
    r.lobby.context->core().sender().SendCommand("WEST:");
    QCOMPARE(r.file(), QByteArray("010;010\r\nEAST:\r\nTAKE:R1~011;010\r\n"));
    QVERIFY(r.lobby.sentExactly("EAST:#TAKE:R1~011;010#WEST:#"));
}

void TestRecording::noKeepsTheEarlierRecording() {
    Recorder r;
    QVERIFY(r.ready);
    r.lobby.home.write(r.fileName(), "020;020\r\nWEST:\r\n");
    r.answer(Answer::No);
    r.record();
    QCOMPARE(r.dialogTexts(), QStringList{Question});
    QVERIFY(!r.state().RecordingActive);
    QCOMPARE(r.screen().cmdRecording()->text(), QString("Start Recording"));
    QCOMPARE(r.file(), QByteArray("020;020\r\nWEST:\r\n"));
}

void TestRecording::playbackStepsOnLocationUpdates() {
    Recorder r;
    QVERIFY(r.ready);
    r.lobby.home.write(r.fileName(), "012;010\r\nEAST:\r\nTAKE:R1~013;010\r\nSOUTH:\r\n");

    r.play();
    QCOMPARE(r.screen().cmdPlayback()->text(), QString("Stop Playback"));
    QVERIFY(!r.screen().cmdRecording()->isEnabled());
    // The start square, sent and run here as a move there, which sends the
    // first command.
    QVERIFY(waitUntil([&] { return r.lobby.context->world().CurrentLocation == "012;010"; }, 5000));
    QVERIFY(r.lobby.sentExactly("T:012;010#EAST:#"));

    const QList<std::pair<QByteArray, QByteArray>> steps{
        {"L:013;010", "TAKE:R1~013;010#"},
        // Taking is not a move: the replay waits for the next location.
        {"TAKE-FAILED:", ""},
        {"L:013;011", "SOUTH:#"},
        // After the last command, the first again, not the start square.
        {"L:013;012", "EAST:#"},
        // The bank square does not step.
        {"L:012;012", ""},
        {"L:014;012", "TAKE:R1~013;010#"},
    };
    for (const auto& [served, sent] : steps) {
        QVERIFY(r.lobby.serve(served));
        QVERIFY2(r.lobby.sentExactly(sent), served.constData());
    }

    // Stopped, nothing more; started again, from the start square.
    r.play();
    QCOMPARE(r.screen().cmdPlayback()->text(), QString("Start Playback"));
    QVERIFY(r.lobby.serve("L:014;011"));
    QVERIFY(r.lobby.sentExactly(""));
    r.play();
    QVERIFY(waitUntil([&] { return r.lobby.context->world().CurrentLocation == "012;010"; }, 5000));
    QVERIFY(r.lobby.sentExactly("T:012;010#EAST:#"));
    // Nothing of the replay went into a recording.
    QCOMPARE(r.file(), QByteArray("012;010\r\nEAST:\r\nTAKE:R1~013;010\r\nSOUTH:\r\n"));
}

void TestRecording::aRecordingOfItsFirstLineAlone() {
    Recorder r;
    QVERIFY(r.ready);
    r.lobby.home.write(r.fileName(), "011;010\r\n");
    r.play();
    QVERIFY(waitUntil([&] { return r.lobby.context->world().CurrentLocation == "011;010"; }, 5000));
    QVERIFY(r.lobby.serve("L:012;010"));
    QVERIFY(r.lobby.sentExactly("T:011;010#"));
    QCOMPARE(r.screen().cmdPlayback()->text(), QString("Stop Playback"));
}

void TestRecording::aMissingRecording() {
    Recorder r;
    QVERIFY(r.ready);
    r.answer(Answer::Ok);
    r.play();
    QCOMPARE(r.dialogTexts(), QStringList{"The log file does not exist for bob - Knobber!"});
    // Nothing to replay: the button is back at rest and no step follows.
    QCOMPARE(r.screen().cmdPlayback()->text(), QString("Start Playback"));
    QVERIFY(!r.state().PlaybackActive);
    QVERIFY(r.lobby.serve("L:011;010"));
    QVERIFY(r.lobby.sentExactly(""));
}

void TestRecording::recordingAndPlaybackTakeTurns() {
    Recorder r;
    QVERIFY(r.ready);
    QVERIFY(r.startRecording());
    // Playback would replay the file being written.
    r.play();
    QVERIFY(!r.state().PlaybackActive);
    r.record();
    r.play();
    QVERIFY(r.state().PlaybackActive);
    r.lobby.answerer.clearTexts();
    r.record();
    QVERIFY(r.dialogTexts().isEmpty());
    QVERIFY(!r.state().RecordingActive);
}

void TestRecording::leavingTheGameStopsBoth() {
    Recorder r;
    QVERIFY(r.ready);
    QVERIFY(r.startRecording());
    r.screen().unload();
    QVERIFY(waitUntil([&] { return r.lobby.screen() == nullptr; }, 5000));
    QVERIFY(!r.state().RecordingActive);
    QVERIFY(!r.state().PlaybackActive);
    // The next screen starts at rest, and says so truly.
    QVERIFY(r.lobby.startGame());
    QCOMPARE(r.screen().cmdRecording()->text(), QString("Start Recording"));
    r.lobby.context->core().sender().SendCommand("EAST:");
    QCOMPARE(r.file(), QByteArray("010;010\r\n"));
}

QTEST_MAIN(TestRecording)
#include "tst_recording.moc"
