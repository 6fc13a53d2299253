// Levels: LUP and PLAYER-LEVELS read as tables and shown on the real game
// screen against a scripted server, and the statistic points spent in their
// window with the STAT: commands on the wire.
#include "ChatLinePart.h"
#include "ClickableLabel.h"
#include "ClientContext.h"
#include "EventPump.h"
#include "GameLobby.h"
#include "LevelRules.h"
#include "SessionState.h"
#include "VitalsPanel.h"
#include "frmClientMain.h"
#include "frmDistributeStats.h"
#include "frmGame.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// The fixture logs in through a GameLobby, starts the game and expects exactly "WHEREAMI:#" sent.
// `ready` stays false if login, the start or that send fails, and every test checks it first.
struct OnScreen {
    OnScreen() {
        if (!lobby.loggedIn)
            return;
        // `&&` skips the send check when the start fails.
        ready = lobby.startGame() && lobby.sentExactly("WHEREAMI:#");
    }
    frmGame& screen() { return *lobby.screen(); }
    VitalsPanel& vitals() { return screen().vitals(); }
    SessionState& state() { return lobby.context->core().state(); }
    QLabel* gameStat(const char* name) { return screen().findChild<QLabel*>(name); }
    QLabel* lobbyStat(const char* name) { return lobby.main().panelLabel(name); }
    /// Opens the points window; `act` runs with it up and must close it.
    bool withStats(const std::function<void(frmDistributeStats&)>& act) {
        bool opened = false;
        QTimer::singleShot(0, &screen(), [&] {
            if (auto* window = screen().findChild<frmDistributeStats*>()) {
                opened = true;
                act(*window);
                window->reject();
            }
        });
        QTest::mouseClick(screen().cmdStats(), Qt::LeftButton);
        return opened;
    }

    GameLobby lobby{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    bool ready = false;
};

// Searches the first six StatRows entries for one whose name label matches and returns its row, or
// −1 if none does. Label names are used exactly as StatRows spells them.
int rowOf(const char* nameLabel) {
    for (int row = 0; row < 6; ++row)
        if (QLatin1String(StatRows.at(static_cast<size_t>(row)).nameLabel) ==
            QLatin1String(nameLabel))
            return row;
    return -1;
}

} // namespace

class TestLevels : public QObject {
    Q_OBJECT
private slots:
    void readingLevelUps_data();
    void readingLevelUps();
    void readingPlayerLevels_data();
    void readingPlayerLevels();

    void aLevelUpOnTheScreen();
    void playerLevelsOnTheScreen();
    void spendingPoints();
    void pointsLeftFromAnEarlierVisitWaitForTheNextLevel();
};

// A LUP payload is read as a start and a next value in the second and third `~` fields. At least
// two separators are needed, and the first field is not checked.
void TestLevels::readingLevelUps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("next");
    QTest::newRow("plain") << "x~1000~2500" << true << 1000 << 2500;
    // Spaces are trimmed and halves round to even: 999.5 becomes 1000 and 2500.5 becomes 2500.
    QTest::newRow("spaces and fractions") << "x~ 999.5 ~ 2500.5 " << true << 1000 << 2500;
    // Fields after the third are ignored.
    QTest::newRow("the rest is c") << "x~1~2~3" << true << 1 << 2;
    // Only a leading number is read, so "12abc" gives 12, and "x" gives 0 without failing the
    // parse.
    QTest::newRow("leading number only") << "x~12abc~x" << true << 12 << 0;
    QTest::newRow("one separator") << "x~1000" << false << 0 << 0;
    QTest::newRow("none") << "" << false << 0 << 0;
}

void TestLevels::readingLevelUps() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(int, start);
    QFETCH(int, next);
    const std::optional<LevelUp> up = parseLevelUp(text);
    QCOMPARE(up.has_value(), read);
    if (up) {
        QCOMPARE(up->levelStart, start);
        QCOMPARE(up->nextLevel, next);
    }
}

// The payload holds gold, level, bank, mode, experience, nutrition, health and mana separated by
// `~`, then `@x@`, the next level, the mana maximum and the refill time in seconds, separated by
// `@`.
void TestLevels::readingPlayerLevels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("attack");
    QTest::addColumn<int>("manaMaximum");
    QTest::addColumn<int>("refillMs");
    const QString base = "150~3~2000~%1~1200~80~900~40@x@2500@%2@%3";
    // A refill of "2.5" seconds becomes 2500 ms.
    QTest::newRow("the example") << base.arg("1", "500", "2.5") << true << true << 500 << 2500;
    // A mana maximum of 0 is raised to 1.
    QTest::newRow("mana maximum 0 is 1") << base.arg("1", "0", "2") << true << true << 1 << 2000;
    // Only the "1" rows set attack mode: both "0" and "yes" read as peace.
    QTest::newRow("mode 0 is peace") << base.arg("0", "500", "2") << true << false << 500 << 2000;
    QTest::newRow("mode yes is peace") << base.arg("yes", "500", "2") << true << false << 500
                                       << 2000;
    QTest::newRow("no refill") << base.arg("1", "500", "0") << true << true << 500 << 0;
    // A refill that is not a number reads as 0 rather than failing the parse. A missing `@` or `~`
    // field, as in the last two rows, does fail it.
    QTest::newRow("refill not a number") << base.arg("1", "500", "soon") << true << true << 500
                                         << 0;
    QTest::newRow("an @ missing") << "150~3~2000~1~1200~80~900~40@x@2500" << false << false << 0
                                  << 0;
    QTest::newRow("a ~ missing") << "150~3~2000~1~1200~80" << false << false << 0 << 0;
}

void TestLevels::readingPlayerLevels() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(bool, attack);
    QFETCH(int, manaMaximum);
    QFETCH(int, refillMs);
    const std::optional<PlayerLevels> levels = parsePlayerLevels(text);
    QCOMPARE(levels.has_value(), read);
    if (!levels)
        return;
    // Gold, level and bank are kept as the text the server sent.
    QCOMPARE(levels->gold, QString("150"));
    QCOMPARE(levels->level, QString("3"));
    QCOMPARE(levels->goldInBank, QString("2000"));
    QCOMPARE(levels->attackMode, attack);
    QCOMPARE(levels->experience, 1200);
    QCOMPARE(levels->nutrition, 80);
    QCOMPARE(levels->health, 900);
    QCOMPARE(levels->mana, 40);
    QCOMPARE(levels->nextLevel, 2500);
    QCOMPARE(levels->manaMaximum, manaMaximum);
    QCOMPARE(levels->refillMs, refillMs);
}

void TestLevels::aLevelUpOnTheScreen() {
    OnScreen on;
    QVERIFY(on.ready);
    QVERIFY(!on.screen().cmdStats()->isEnabled());
    QProgressBar* experience = on.vitals().prgExperience();
    // The experience bar is set to 0–5000 at 1500 and the level label to 4, so that the level-up's
    // effect on each can be seen.
    experience->setRange(0, 5000);
    on.vitals().showExperience(1500);
    on.state().ExperiencePoints = 1500;
    on.screen().MyLevel()->setText("4");
    const std::int16_t points = on.state().StatPoints;

    // One LUP adds one stat point, turns the stats button on, prints the level-up message in
    // colour 65535, sets the experience bar's range to 1000–2500 while keeping 1500, raises the
    // level to 5 and sends nothing.
    QVERIFY(on.lobby.serve("LUP:x~1000~2500"));
    QCOMPARE(on.state().StatPoints, std::int16_t(points + 1));
    QVERIFY(on.screen().cmdStats()->isEnabled());
    QCOMPARE(on.lobby.scrollTexts().last(), QString("Well done.  You have now leveled up."));
    QCOMPARE(on.lobby.scrollColours().last(), 65535);
    QCOMPARE(experience->minimum(), 1000);
    QCOMPARE(experience->maximum(), 2500);
    QCOMPARE(experience->value(), 1500);
    QCOMPARE(on.screen().MyLevel()->text(), QString("5"));
    QVERIFY(on.lobby.sentExactly(""));
}

void TestLevels::playerLevelsOnTheScreen() {
    OnScreen on;
    QVERIFY(on.ready);
    // Peace first, so that the levels' attack mode is a change to report.
    on.screen().chatLine().optPeace()->setChecked(true);
    // Checking peace on the chat line sends the mode change for BOB at once.
    QVERIFY(on.lobby.sentExactly("MODE:BOB~0#"));

    // Mode field 1 switches the screen to attack and sends "MODE:BOB~1#". A refill of 2.5 s starts
    // the mana timer at 2500 ms.
    QVERIFY(on.lobby.serve("PLAYER-LEVELS:150~3~2000~1~1200~80~900~40@x@2500@500@2.5"));
    VitalsPanel& v = on.vitals();
    QCOMPARE(v.lblGold()->text(), QString("150"));
    QCOMPARE(on.screen().MyLevel()->text(), QString("3"));
    QCOMPARE(v.lblGoldInBank()->text(), QString("2000"));
    QVERIFY(on.screen().chatLine().optAttck()->isChecked());
    QCOMPARE(on.state().ExperiencePoints, 1200);
    QCOMPARE(v.prgExperience()->maximum(), 2500);
    QCOMPARE(v.prgExperience()->value(), 1200);
    QCOMPARE(v.prgExperience()->format(), QString("Experience (1200) "));
    QCOMPARE(v.prgHunger()->value(), 80);
    QCOMPARE(v.pBarHealth()->value(), 900);
    QCOMPARE(v.prgMana()->maximum(), 500);
    QCOMPARE(v.prgMana()->value(), 40);
    QCOMPARE(v.prgMana()->format(), QString("Mana (40) "));
    QCOMPARE(v.tmrManaRecharge().interval(), 2500);
    QVERIFY(v.tmrManaRecharge().isActive());
    QVERIFY(on.lobby.sentExactly("MODE:BOB~1#"));

    // No refill interval: the mana stays where the server put it.
    QVERIFY(on.lobby.serve("PLAYER-LEVELS:150~3~2000~0~1200~80~900~40@x@2500@0@0"));
    QVERIFY(!v.tmrManaRecharge().isActive());
    QCOMPARE(v.prgMana()->maximum(), 1);
    QVERIFY(on.screen().chatLine().optPeace()->isChecked());
    // Malformed: nothing changes.
    QVERIFY(on.lobby.serve("PLAYER-LEVELS:9~9~9~1~9~9~9~9@9@9"));
    QCOMPARE(v.lblGold()->text(), QString("150"));
}

void TestLevels::spendingPoints() {
    OnScreen on;
    QVERIFY(on.ready);
    on.gameStat("lblStatWisdom")->setText("14");
    on.gameStat("lblStatDexterity")->setText("9");
    QVERIFY(on.lobby.serve({"LUP:x~0~100", "LUP:x~100~200"}));
    const int wisdom = rowOf("lblWisdom");
    const int dexterity = rowOf("lblDextrity");

    QCOMPARE(on.state().StatPoints, std::int16_t(2));
    QVERIFY(on.withStats([&](frmDistributeStats& window) {
        QCOMPARE(window.windowTitle(), QString("Distribute Stat Points"));
        QCOMPARE(window.lblStatPoints()->text(), QString("2"));
        QCOMPARE(window.valueLabel(dexterity)->text(), QString("9"));
        // A single click spends nothing.
        QTest::mouseClick(window.nameLabel(wisdom), Qt::LeftButton);
        QCOMPARE(window.valueLabel(wisdom)->text(), QString("14"));
        // Each double-click spends one point: wisdom goes from 14 to 16 and the points from 2 to
        // 0.
        QTest::mouseDClick(window.nameLabel(wisdom), Qt::LeftButton);
        QTest::mouseDClick(window.nameLabel(wisdom), Qt::LeftButton);
        QCOMPARE(window.valueLabel(wisdom)->text(), QString("16"));
        QCOMPARE(window.lblStatPoints()->text(), QString("0"));
        // With no point left a double-click does nothing.
        QTest::mouseDClick(window.nameLabel(wisdom), Qt::LeftButton);
        QCOMPARE(window.valueLabel(wisdom)->text(), QString("16"));
    }));
    // Closing the window copies the new value to both the game screen and the lobby panel, and
    // with no points left the stats button goes off.
    QCOMPARE(on.gameStat("lblStatWisdom")->text(), QString("16"));
    QCOMPARE(on.lobbyStat("lblStatWisdom")->text(), QString("16"));
    QCOMPARE(on.state().StatPoints, std::int16_t(0));
    QVERIFY(!on.screen().cmdStats()->isEnabled());
    // One "STAT:WISDOM#" is sent for each point spent.
    QVERIFY(on.lobby.sentExactly("STAT:WISDOM#STAT:WISDOM#"));

    // From the keyboard: Space on the name raises it; Dexterity from what
    // the screen showed.
    QVERIFY(on.lobby.serve("LUP:x~200~300"));
    QVERIFY(on.withStats([&](frmDistributeStats& window) {
        window.nameLabel(dexterity)->setFocus();
        // Space on the focused name label spends a point the same way: dexterity rises from the 9
        // set on the screen to 10, and "STAT:DEX#" is sent.
        QTest::keyClick(window.nameLabel(dexterity), Qt::Key_Space);
        QCOMPARE(window.valueLabel(dexterity)->text(), QString("10"));
    }));
    QCOMPARE(on.gameStat("lblStatDexterity")->text(), QString("10"));
    QCOMPARE(on.lobbyStat("lblStatDexterity")->text(), QString("10"));
    QVERIFY(on.lobby.sentExactly("STAT:DEX#"));
}

void TestLevels::pointsLeftFromAnEarlierVisitWaitForTheNextLevel() {
    OnScreen on;
    QVERIFY(on.ready);
    QVERIFY(on.lobby.serve("LUP:x~0~100"));
    QVERIFY(on.screen().cmdStats()->isEnabled());
    // The screen is unloaded with a point still unspent. The wait gives the lobby up to 5000 ms to
    // drop its screen before starting a new game.
    on.screen().unload();
    QVERIFY(waitUntil([&] { return on.lobby.screen() == nullptr; }, 5000));
    QVERIFY(on.lobby.startGame());
    // On the new screen the stats button starts off, although the stored point count is still 1.
    QVERIFY(!on.screen().cmdStats()->isEnabled());
    QCOMPARE(on.state().StatPoints, std::int16_t(1));
}

// QTEST_MAIN builds main, and the moc include supports the Q_OBJECT TestLevels declared in this
// file.
QTEST_MAIN(TestLevels)
#include "tst_levels.moc"
