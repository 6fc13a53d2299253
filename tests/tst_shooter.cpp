// The shooter's windows over a client core: HIGHSCORE to "Play for Gold",
// the game window, the ship choice, playing with keys on a clock the test
// moves, and the end of a game with its record, prize and wire texts.
#include "CoreFixture.h"
#include "ModalScript.h"
#include "ShieldPanel.h"
#include "ShooterModule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace gloomveil;
using namespace gloomveil::shooter;
using namespace gloomveil::test;

namespace {

/// The game screen as the shooter sees it.
struct FakeHost : ShooterHost {
    // The starting gold and bank labels. A record adds its 1000 prize to gold, giving "1100", and
    // the bank label "5" is sent unchanged in the BANK text.
    QString gold = "100";
    QString bank = "5";
    // Counts the clearChatLine calls; the launch test expects exactly one per shooter session.
    int chatCleared = 0;
    QString goldLabel() const override { return gold; }
    QString bankGoldLabel() const override { return bank; }
    void setGoldLabel(const QString& g) override { gold = g; }
    void clearChatLine() override { ++chatCleared; }
    QWidget* shooterOwner() override { return nullptr; }
};

// sendEvent delivers the key synchronously, so the window has handled it before the next line
// runs. A key stays held until a matching release is sent.
void key(QWidget* w, int k, bool down) {
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The fixture and host are declared before module, so both exist by the time module's initializer
// takes them.
struct Shooter {
    Shooter() {
        // The program folder's shooter data, as the build writes it.
        QDir().mkpath(fixture.home.filePath("SpaceShooter"));
        // Symlinks the build's levels and grx folders into the fixture home, so the module reads
        // the real data without copying it.
        for (const char* folder : {"levels", "grx"})
            QFile::link(QString(GLOOMVEIL_PROGRAM_DIR "/SpaceShooter/") + folder,
                        fixture.home.filePath(QString("SpaceShooter/") + folder));
    }
    CoreFixture fixture;
    FakeHost host;
    // The only clock the module sees, through the lambda below. It starts at 1000 and moves only
    // when tick() is called.
    std::int64_t now = 1000;
    // The sound callback records each played file name in sounds, which the key test searches for
    // "fire.wav".
    ShooterModule module{{fixture.core, host, [this](const QString& s) { sounds << s; },
                          [this] { return now; }, 42}};
    QStringList sounds;

    frmPlaySpaceShooter* launch() const { return module.launchWindow(); }
    frmSpaceMain* main() const { return module.mainWindow(); }
    frmSpaceShip* choice() const { return module.shipChoice(); }
    // The launch window counts as ready only once OK is enabled, so scripts wait on that rather
    // than on visibility.
    bool launchReady() const { return launch() && launch()->cmdOK()->isEnabled(); }
    bool playing() const { return main() && main()->isGameTimerActive(); }
    /// One game tick 20 ms later.
    void tick() {
        // The clock advances before the engine ticks, so each tick sees exactly 20 ms more than
        // the last.
        now += 20;
        main()->tick();
    }
};

} // namespace

class TestShooter : public QObject {
    Q_OBJECT
private slots:
    void launchWindowShowsTheRecord_data();
    void launchWindowShowsTheRecord();
    void playingWithKeys();
    void gameOverBelowTheTarget();
    void newRecordPaysAndReports();
};

void TestShooter::launchWindowShowsTheRecord_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("toBeat");
    // The first row shows the date turning from year-month-day into day-month-year. The second
    // shows an empty record offering 30000 to beat. The third shows 12345.5 rounded to 12346 and
    // the markup in the name kept as it is.
    QTest::newRow("a record") << "HIGHSCORE:45000~PLAYER1~2004-03-07" << "High Score: 45000"
                              << "Achieved By: PLAYER1" << "Date: 07-03-2004" << "45000";
    QTest::newRow("no record: 30000 shown to beat") << "HIGHSCORE:0~~" << "High Score: 0"
                                                    << "Achieved By: " << "Date: " << "30000";
    QTest::newRow("halves to even") << "HIGHSCORE:12345.5~<b>X</b>~2004-03-07"
                                    << "High Score: 12346" << "Achieved By: <b>X</b>"
                                    << "Date: 07-03-2004" << "12346";
}

void TestShooter::launchWindowShowsTheRecord() {
    QFETCH(QString, command);
    // Each data row gets a fresh Shooter, so no window or clock carries over between rows.
    Shooter s;
    QString seenScore, seenBy, seenDate, seenToBeat;
    // This starts as RichText, so the PlainText check below passes only if the label's real format
    // was read.
    Qt::TextFormat byFormat = Qt::RichText;
    // Each step waits until its condition holds, then runs its action; stuckAt names the step
    // whose condition never came true.
    ModalScript script({
        {[&] { return s.launchReady(); },
         [&] {
             seenScore = s.launch()->lblHighScore()->text();
             seenBy = s.launch()->lblHighScoreUser()->text();
             byFormat = s.launch()->lblHighScoreUser()->textFormat();
             seenDate = s.launch()->lblHighScoreDate()->text();
             s.launch()->cmdOK()->click();
         }},
        {[&] { return s.main() && s.main()->isVisible(); }, [&] { s.main()->cmdPlay()->click(); }},
        {[&] { return s.choice() && s.choice()->isVisible(); },
         [&] {
             seenToBeat = s.choice()->lblHighScore()->text();
             // Quit closes the shooter's window too.
             s.choice()->cmdCancel()->click();
         }},
    });
    s.fixture.core.dispatcher().start();
    // The checks below read what the script's actions saved; script.finished() confirms every step
    // ran before this call returned.
    s.module.onHighScore(command);
    QVERIFY2(script.finished(), qPrintable(QString("stuck at step %1").arg(script.stuckAt)));
    QTEST(seenScore, "score");
    QTEST(seenBy, "by");
    // Plain text makes "<b>X</b>" show literally instead of as bold.
    QCOMPARE(byFormat, Qt::PlainText);
    QTEST(seenDate, "date");
    QTEST(seenToBeat, "toBeat");
    // Cancelling the ship choice tears down the game window, and the chat line is cleared once
    // along the way.
    QVERIFY(!s.main());
    QCOMPARE(s.host.chatCleared, 1);
}

void TestShooter::playingWithKeys() {
    Shooter s;
    int xBefore = 0, xAfter = 0, xPaused = 0, shots = 0, ring = 0;
    bool pausedTimer = false, stoppedOnExit = false;
    QString info, caption;
    frmSpaceMain* window = nullptr;
    ModalScript script({
        {[&] { return s.launchReady(); }, [&] { s.launch()->cmdOK()->click(); }},
        {[&] { return s.main() && s.main()->isVisible(); }, [&] { s.main()->cmdPlay()->click(); }},
        {[&] { return s.choice() && s.choice()->isVisible(); },
         [&] {
             // Ship 1 fills the info text with the Dreadnaut's details. Ship 0, clicked last, is
             // the Executioner that step four requires.
             s.choice()->optShip(1)->click();
             info = s.choice()->lblInfo()->toPlainText();
             s.choice()->optShip(0)->click(); // the last click counts
             s.choice()->cmdSelect()->click();
         }},
        // The level's start message is typed first, then the game runs.
        {[&] { return s.playing(); },
         [&] {
             window = s.main();
             // With any other ship, the action returns early, leaving xAfter and the other values
             // at 0, and the checks below fail.
             if (window->engine().state().shipType != ShipType::Executioner)
                 return;
             xBefore = window->engine().state().ship.x;
             // Right and space held together.
             key(window, Qt::Key_Right, true);
             key(window, Qt::Key_Space, true);
             // The first shot waits until more than 100 ms after the start.
             for (int k = 0; k < 6; ++k)
                 s.tick();
             key(window, Qt::Key_Right, false);
             key(window, Qt::Key_Space, false);
             xAfter = window->engine().state().ship.x;
             shots = window->shotsPanel()->shotsShown();
             // ring is set only if the shields label still reads "100%" after the ticks.
             ring = window->lblShields()->text() == "100%";
             // Paused: the timer runs on, the game stands still.
             window->cmdPause()->click();
             key(window, Qt::Key_Left, true);
             s.tick();
             key(window, Qt::Key_Left, false);
             xPaused = window->engine().state().ship.x;
             pausedTimer = window->isGameTimerActive();
             caption = window->cmdPause()->text();
             // Exit must stop both the game timer and the typing of the start message.
             window->cmdExit()->click();
             stoppedOnExit = !window->isGameTimerActive() && !window->isTyping();
         }},
    });
    s.fixture.core.dispatcher().start();
    s.module.onHighScore("HIGHSCORE:100~A~2026-12-13");
    QVERIFY2(script.finished(), qPrintable(QString("stuck at step %1").arg(script.stuckAt)));
    QCOMPARE(info, "Ship Name: Dreadnaut\nSpeed: 3\nHull: 5000\nShields: 1000\nShots: 40\n\n"
                   "Details: This is a dreadnaught class ship. It is extremly slow but heavily "
                   "armed and it can take a beating.");
    QCOMPARE(xAfter, xBefore + 60);
    QCOMPARE(shots, 19);
    QVERIFY(ring);
    QCOMPARE(xPaused, xAfter);
    QVERIFY(pausedTimer);
    QCOMPARE(caption, "Resume");
    QVERIFY(stoppedOnExit);
    QVERIFY(s.sounds.contains("fire.wav"));
}

void TestShooter::gameOverBelowTheTarget() {
    Shooter s;
    // The single prepared answer, No, goes to the game-over question, so no second round starts.
    s.fixture.dialogs.answers = {false}; // No: the window closes
    bool speeder = false;
    ModalScript script({
        {[&] { return s.launchReady(); }, [&] { s.launch()->cmdOK()->click(); }},
        {[&] { return s.main() && s.main()->isVisible(); }, [&] { s.main()->cmdPlay()->click(); }},
        {[&] { return s.choice() && s.choice()->isVisible(); },
         [&] { s.choice()->cmdSelect()->click(); }}, // none chosen: the Speeder
        {[&] { return s.playing(); },
         [&] {
             ShooterState& st = s.main()->engine().state();
             speeder = st.shipType == ShipType::Speeder;
             // A -50 score plus the 350 from the rammed enemy gives 300, equal to the target.
             // Since 300 does not beat 300, the dialog reports "Your Score Was: 300" and no prize
             // is paid.
             st.score = -50; // with the rammed enemy equal to the target: not a record
             st.ship.shields = 0;
             st.ship.hull = 600;
             // The enemy is placed on the ship's own position. With shields at 0 and hull at 600,
             // the collision in the next tick ends the game.
             st.enemies[0] = EnemyShip{st.ship.x, st.ship.y, 150, 0, 0, 150, 0, true, 1};
             s.tick();
         }},
    });
    s.fixture.core.dispatcher().start();
    s.module.onHighScore("HIGHSCORE:300~A~2026-12-13");
    QVERIFY2(script.finished(), qPrintable(QString("stuck at step %1").arg(script.stuckAt)));
    QCOMPARE(s.fixture.dialogs.texts(),
             QStringList{"Game Over - Your Score Was: 300\nYou needed to beat: 300\nPlay Again?"});
    QVERIFY(speeder);
    QVERIFY(!s.main());
    // Without a record, gold stays "100" and the target stays 300.
    QCOMPARE(s.host.gold, "100");
    QCOMPARE(s.module.HighScoreTarget(), 300);
}

void TestShooter::newRecordPaysAndReports() {
    Shooter s;
    // The connected peer receives the client's wire texts, so the record report can be checked.
    QVERIFY(s.fixture.connectToPeer());
    // This user name appears in the NEWHIGHSCORE text below.
    s.fixture.core.state().CurrentUserName = "Ann";
    // Yes reopens the ship choice, and the fifth step waits for it to appear.
    s.fixture.dialogs.answers = {true}; // Yes: the ship choice again
    QString toBeatAfter;
    ModalScript script({
        {[&] { return s.launchReady(); }, [&] { s.launch()->cmdOK()->click(); }},
        {[&] { return s.main() && s.main()->isVisible(); }, [&] { s.main()->cmdPlay()->click(); }},
        {[&] { return s.choice() && s.choice()->isVisible(); },
         [&] { s.choice()->cmdSelect()->click(); }},
        {[&] { return s.playing(); },
         [&] {
             ShooterState& st = s.main()->engine().state();
             st.score = 0;
             st.ship.shields = 0;
             st.ship.hull = 600;
             st.enemies[0] = EnemyShip{st.ship.x, st.ship.y, 150, 0, 0, 150, 0, true, 1};
             s.tick(); // 350 for the rammed enemy: above 300
         }},
        {[&] { return s.choice() && s.choice()->isVisible(); },
         [&] {
             toBeatAfter = s.choice()->lblHighScore()->text();
             s.choice()->cmdCancel()->click();
         }},
    });
    s.fixture.core.dispatcher().start();
    s.module.onHighScore("HIGHSCORE:300~A~2026-12-13");
    QVERIFY2(script.finished(), qPrintable(QString("stuck at step %1").arg(script.stuckAt)));
    QCOMPARE(s.fixture.dialogs.texts(),
             QStringList{"Congratulations, you have set a new High Score\nYou have won 1000 Gold "
                         "and set the new target.\nPlay Again?"});
    // 100 plus the 1000 prize gives 1100, and the rammed score of 350 becomes both the target and
    // the ship choice's to-beat label.
    QCOMPARE(s.host.gold, "1100");
    QCOMPARE(s.module.HighScoreTarget(), 350);
    QCOMPARE(toBeatAfter, "350");
    // The record and the new bank state go out as two "#"-terminated texts: name and score, then
    // bank label and gold.
    QVERIFY(s.fixture.peer->waitForReceived("NEWHIGHSCORE:Ann~350#BANK:5~1100#"));
}

QTEST_MAIN(TestShooter)
#include "tst_shooter.moc"
