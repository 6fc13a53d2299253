// The shooter end to end: a real client in the demo world of a reference
// server on loopback types "//playspace", plays a game with keys and sets a
// record; the server keeps it, pays the prize, and the next request shows it.
#include "ClientContext.h"
#include "DialogAnswerer.h"
#include "ModalScript.h"
#include "ServerFixture.h"
#include "ServerPlayer.h"
#include "ShooterModule.h"
#include "frmClientMain.h"
#include "frmGame.h"

#include "ChatLinePart.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::shooter;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

/// A player in the game with the program folder's shooter data.
struct Pilot {
    explicit Pilot(quint16 port)
        : player(port) {
        QDir().mkpath(player.home.filePath("SpaceShooter"));
        for (const char* folder : {"levels", "grx"})
            QFile::link(QString(GLOOMVEIL_PROGRAM_DIR "/SpaceShooter/") + folder,
                        player.home.filePath(QString("SpaceShooter/") + folder));
    }
    frmGame* screen() const { return player.context->game().screen(); }
    ShooterModule& shooter() const { return player.context->shooter(); }
    bool enter() {
        QTest::mouseClick(player.main().cmdStartGame(), Qt::LeftButton);
        return eventually([&] {
            auto* whereAmI = screen() ? screen()->findChild<QPushButton*>("cmdWhereAmI") : nullptr;
            return whereAmI && whereAmI->isEnabled();
        });
    }
    /// "//playspace" typed into the room line, Enter pressed.
    void askForTheRecord() {
        QLineEdit* line = screen()->chatLine().txtMessage();
        QTest::keyClicks(line, "//playspace");
        QTest::keyClick(line, Qt::Key_Return);
    }
    QString gold() const { return screen()->goldLabel(); }
    ServerPlayer player;
};

/// The game's message dialog asking Yes or No, when it is up.
QDialog* gameOverQuestion() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* no = dialog ? dialog->findChild<QLabel*>("lblNo") : nullptr;
    return no && no->isVisible() ? dialog : nullptr;
}

void hold(QWidget* w, Qt::Key key, bool down) {
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestShooterEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void aRecordReachesTheServer();
};

void TestShooterEndToEnd::aRecordReachesTheServer() {
    ServerFixture server([](server::ServerSettings& s) {
        s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD);
    });
    server.addAccount("ANN", "PW");
    // The missing sound card at start-up: OK. The shooter's own windows
    // are driven by the script below.
    DialogAnswerer answers;
    Pilot ann(server.port());
    QVERIFY(ann.player.login("ANN", "PW"));
    QVERIFY(ann.enter());
    QVERIFY(eventually([&] { return ann.gold() == "100"; }));
    answers.stop();
    QString firstRecord, secondRecord, secondHolder;
    int scoreAtTheEnd = 0;
    bool flew = false;
    QString gameOver;
    ModalScript script({
        {[&] { return ann.shooter().launchWindow() &&
                      ann.shooter().launchWindow()->cmdOK()->isEnabled(); },
         [&] {
             firstRecord = ann.shooter().launchWindow()->lblHighScore()->text();
             ann.shooter().launchWindow()->cmdOK()->click();
         }},
        {[&] { return ann.shooter().mainWindow() && ann.shooter().mainWindow()->isVisible(); },
         [&] { ann.shooter().mainWindow()->cmdPlay()->click(); }},
        {[&] { return ann.shooter().shipChoice() && ann.shooter().shipChoice()->isVisible(); },
         [&] {
             ann.shooter().shipChoice()->optShip(0)->click();
             ann.shooter().shipChoice()->cmdSelect()->click();
         }},
        // Flying on the real timer: left and fire held for a while.
        {[&] { return ann.shooter().mainWindow()->isGameTimerActive(); },
         [&] {
             frmSpaceMain* game = ann.shooter().mainWindow();
             const int x = game->engine().state().ship.x;
             hold(game, Qt::Key_Left, true);
             hold(game, Qt::Key_Space, true);
             QTest::qWait(300);
             hold(game, Qt::Key_Left, false);
             hold(game, Qt::Key_Space, false);
             flew = game->engine().state().ship.x < x && game->engine().shotsLeft() < 20;
             // Then an enemy rams the last of the hull.
             ShooterState& s = game->engine().state();
             s.ship.shields = 0;
             s.ship.hull = 1;
             s.score = 1750;
             s.enemies[0] = EnemyShip{s.ship.x, s.ship.y, 150, 0, 0, 150, 0, true, 1};
         }},
        // The game over question: No, the window closes.
        {[&] { return gameOverQuestion() != nullptr; },
         [&] {
             QDialog* question = gameOverQuestion();
             gameOver = question->property("messageText").toString();
             QTest::mouseClick(question->findChild<QLabel*>("lblNo"), Qt::LeftButton);
         }},
        {[&] { return !ann.shooter().mainWindow(); },
         [&] { scoreAtTheEnd = ann.shooter().HighScoreTarget(); }},
    });
    ann.askForTheRecord();
    QVERIFY2(eventually([&] { return script.finished() || script.stuckAt >= 0; }) &&
                 script.stuckAt < 0,
             qPrintable(QString("stuck at step %1").arg(script.stuckAt)));
    QCOMPARE(firstRecord, "High Score: 0");
    QVERIFY(flew);
    QVERIFY(scoreAtTheEnd > 0);
    QVERIFY(gameOver.startsWith("Congratulations, you have set a new High Score"));
    QCOMPARE(ann.gold(), "1100");

    // The next request shows her record, as the server keeps it.
    ModalScript again({
        {[&] { return ann.shooter().launchWindow() &&
                      ann.shooter().launchWindow()->cmdOK()->isEnabled(); },
         [&] {
             secondRecord = ann.shooter().launchWindow()->lblHighScore()->text();
             secondHolder = ann.shooter().launchWindow()->lblHighScoreUser()->text();
             ann.shooter().launchWindow()->cmdCancel()->click();
         }},
    });
    ann.askForTheRecord();
    QVERIFY(eventually([&] { return again.finished(); }));
    QCOMPARE(secondRecord, "High Score: " + QString::number(scoreAtTheEnd));
    QCOMPARE(secondHolder, "Achieved By: ANN");
    // The prize is the server's too: the account's gold.
    QCOMPARE(server.store->find("ANN")->gold, 1100);
}

QTEST_MAIN(TestShooterEndToEnd)
#include "tst_shooter_e2e.moc"
