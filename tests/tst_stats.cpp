// The statistics roll (base table, Rand, three re-rolls) with a scripted
// random source, the races each class offers, and the character half of
// the sign-up window: class buttons, race boxes, dice.
#include "CharacterPanel.h"
#include "CharacterRaces.h"
#include "ClassDescriptions.h"
#include "ClickableLabel.h"
#include "RecordingDialogs.h"
#include "StatisticsRoll.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <cmath>
#include <numeric>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// The largest float below 1, the top of what a unit random source gives. Rand maps it to the high
// end.
const float JustBelowOne = std::nextafter(1.0f, 0.0f);

/// Plays back the given numbers, then keeps giving 0.
struct ScriptedRandom {
    // Consumed front to back. Once empty, the source gives 0, which picks the low end of any
    // range.
    QList<float> values;
    UnitRandom source() {
        // The returned function captures this, so the ScriptedRandom must outlive every use of the
        // source.
        return [this] {
            return values.isEmpty() ? 0.0f : values.takeFirst();
        };
    }
};

int total(const StatisticValues& v) {
    return std::accumulate(v.begin(), v.end(), 0);
}

/// A host window with the character half on it, as the sign-up window has.
struct Panel {
    // The panel reads the details mode through a function on each use, so setting detailsMode
    // later takes effect. Every sound the panel plays is recorded in sounds.
    explicit Panel(UnitRandom random = programRandom()) {
        panel = new CharacterPanel(
            CharacterPanel::Services{dialogs,
                                     [this](const QString& s) { sounds.append(s); },
                                     std::move(random),
                                     [this] { return detailsMode; },
                                     {}},
            &host, QRect(0, 0, 150, 154), QRect(160, 0, 328, 350));
    }
    // A race counts as offered only when both its box and its label are shown. isHidden is used
    // because the host window is never shown, and isVisible would then be false for every child.
    QStringList visibleRaces() const {
        QStringList races;
        for (int i = 0; i < RaceCount; ++i) {
            if (!panel->chkRace(i)->isHidden() && !panel->lblRace(i)->isHidden())
                races.append(panel->lblRace(i)->text());
        }
        return races;
    }
    // Ticked boxes count even when hidden, which the hidden-box test relies on.
    QStringList tickedRaces() const {
        QStringList races;
        for (int i = 0; i < RaceCount; ++i) {
            if (panel->chkRace(i)->isChecked())
                races.append(panel->lblRace(i)->text());
        }
        return races;
    }
    // Reads the six statistic labels back as numbers. A label that is not a number reads as 0.
    StatisticValues shown() const {
        StatisticValues v{};
        for (int i = 0; i < StatisticCount; ++i)
            v[static_cast<size_t>(i)] =
                panel->statisticLabel(static_cast<Statistic>(i))->text().toInt();
        return v;
    }

    QWidget host;
    RecordingDialogs dialogs;
    QStringList sounds;
    bool detailsMode = false;
    CharacterPanel* panel = nullptr;
};

// Each statistic must lie between its race base and base + 6, and the total may exceed the base
// total by at most 6. Three re-rolls of at most 2 points each allow exactly that.
bool withinRace(const StatisticValues& v, const QString& key) {
    const StatisticValues base = baseStatistics(key);
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] < base[i] || v[i] > base[i] + 6)
            return false;
    }
    return total(v) >= total(base) && total(v) <= total(base) + 6;
}

} // namespace

class TestStats : public QObject {
    Q_OBJECT
private slots:
    void randRange_data();
    void randRange();
    void scriptedRolls_data();
    void scriptedRolls();
    void manyRollsStayInRange_data();
    void manyRollsStayInRange();
    void racesOfClasses_data();
    void racesOfClasses();
    void raceCaptions_data();
    void raceCaptions();

    void classSelectionTicksHumanAndRolls_data();
    void classSelectionTicksHumanAndRolls();
    void switchingRaceRollsForTheNewRace();
    void untickingLeavesNoRaceAndNoRoll();
    void checkValidRaceIgnoresHiddenTickedBox();
    void detailsModeNeverRolls();
    void badClassIndexIsReported();
};

void TestStats::randRange_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("expected");
    // The rows fit low plus floor(r × (high − low + 1)). For example, 0.67 over 14..16 gives 14 +
    // floor(2.01) = 16.
    QTest::newRow("zero gives low") << 0.0f << 1 << 6 << 1;
    QTest::newRow("just below one gives high") << JustBelowOne << 1 << 6 << 6;
    QTest::newRow("half of three") << 0.5f << 14 << 16 << 15;
    QTest::newRow("two thirds of three") << 0.67f << 14 << 16 << 16;
    QTest::newRow("single value") << JustBelowOne << 7 << 7 << 7;
}

void TestStats::randRange() {
    QFETCH(float, r);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, expected);
    QCOMPARE(Rand(low, high, [r] { return r; }), expected);
}

void TestStats::scriptedRolls_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<float>>("randoms");
    QTest::addColumn<QList<int>>("expected"); // strength ... charm
    // Three re-rolls of two randoms each: the first picks one of six statistics and the second
    // adds 0 to 2. Traced for human (base 14,15,14,13,13,13): 0 picks strength and 0.99 adds 2,
    // giving 16; 0.5 picks the fourth and 0.5 adds 1, giving 14; 0.99 picks charm and 0 adds 0.
    QTest::newRow("three different statistics")
        << "human" << QList<float>{0.0f, 0.99f, 0.5f, 0.5f, 0.99f, 0.0f}
        << QList<int>{16, 15, 14, 14, 13, 13};
    QTest::newRow("the same statistic three times reaches base + 6")
        << "HUMAN" << QList<float>{0.0f, 0.99f, 0.0f, 0.99f, 0.0f, 0.99f}
        << QList<int>{20, 15, 14, 13, 13, 13};
    QTest::newRow("key in any case, lowest rolls keep the base")
        << "HalfElf" << QList<float>{0.0f, 0.0f, 0.2f, 0.0f, 0.9f, 0.0f}
        << QList<int>{13, 16, 14, 14, 12, 11};
    QTest::newRow("dwarf wisdom and dexterity")
        << "dwarf" << QList<float>{0.7f, 0.4f, 0.2f, 0.99f, 0.7f, 0.9f}
        << QList<int>{16, 17, 16, 12, 14, 10};
    // An unknown key gives a base of all zeros. Two raises of 2 on charm and one of 1 on strength
    // give 4 and 1.
    QTest::newRow("unknown key starts at zero")
        << "gnome" << QList<float>{0.99f, 0.99f, 0.99f, 0.99f, 0.0f, 0.5f}
        << QList<int>{1, 0, 0, 0, 0, 4};
}

void TestStats::scriptedRolls() {
    QFETCH(QString, key);
    QFETCH(QList<float>, randoms);
    QFETCH(QList<int>, expected);
    ScriptedRandom random{randoms};
    const StatisticValues values = GenerateStats(key, random.source());
    QCOMPARE(QList<int>(values.begin(), values.end()), expected);
    // Exactly six randoms are drawn per roll, so none of the script is left over.
    QVERIFY(random.values.isEmpty());
}

void TestStats::manyRollsStayInRange_data() {
    QTest::addColumn<QString>("key");
    for (const char* key : {"human", "elf", "dwarf", "halfling", "centaur", "halfelf", "ogre", ""})
        QTest::newRow(*key ? key : "empty key") << QString(key);
}

void TestStats::manyRollsStayInRange() {
    QFETCH(QString, key);
    const UnitRandom random = programRandom();
    const StatisticValues base = baseStatistics(key);
    StatisticValues lowest = base, highest = base;
    // Twenty thousand rolls per key with the program's own random source. Each roll must stay
    // within its race limits while the lowest and highest seen values are tracked.
    for (int i = 0; i < 20000; ++i) {
        const StatisticValues v = GenerateStats(key, random);
        QVERIFY2(withinRace(v, key), qPrintable(QString("roll %1").arg(i)));
        for (size_t s = 0; s < v.size(); ++s) {
            lowest[s] = std::min(lowest[s], v[s]);
            highest[s] = std::max(highest[s], v[s]);
        }
    }
    // Every statistic can be picked and raised: none is stuck at its base.
    for (size_t s = 0; s < base.size(); ++s)
        QVERIFY2(highest[s] >= base[s] + 4, qPrintable(QString("statistic %1").arg(s)));
    // A human's strength is never raised in some roll, so its lowest seen value is the base of 14.
    // Its top stays at 20, and charm at 13 + 6.
    if (key == "human") {
        QCOMPARE(lowest[size_t(Statistic::Strength)], 14);
        QVERIFY(highest[size_t(Statistic::Strength)] <= 20);
        QVERIFY(highest[size_t(Statistic::Charm)] <= 19);
    }
}

void TestStats::racesOfClasses_data() {
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<QStringList>("races");
    // Class indices 0 to 6 in button order. Index 7 is past the last class, so it offers no race.
    const QStringList all{"Human", "Elf", "Dwarf", "Halfling", "Centaur", "Half Elf"};
    QTest::newRow("Hunter") << 0 << all;
    QTest::newRow("Druid") << 1 << QStringList{"Human", "Half Elf"};
    QTest::newRow("Necromancer") << 2 << QStringList{"Human", "Elf", "Half Elf"};
    QTest::newRow("Fighter") << 3 << all;
    QTest::newRow("Mage") << 4 << QStringList{"Human", "Elf", "Half Elf"};
    QTest::newRow("Paladin") << 5 << QStringList{"Human", "Half Elf"};
    QTest::newRow("Rogue") << 6 << all;
    QTest::newRow("no class") << 7 << QStringList{};
}

void TestStats::racesOfClasses() {
    QFETCH(int, classIndex);
    QFETCH(QStringList, races);
    QStringList offered;
    for (int race = 0; race < RaceCount; ++race) {
        if (classOffersRace(classIndex, race))
            offered.append(raceLabel(race));
    }
    QCOMPARE(offered, races);
    // Only real class indices are tried on the panel. The shown boxes must match the offered list.
    if (classIndex < CharacterClassCount) {
        Panel p;
        p.panel->selectClass(classIndex);
        QCOMPARE(p.visibleRaces(), races);
    }
}

void TestStats::raceCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("race");
    // Captions match in any case. The test trims outer blanks itself before the call.
    QTest::newRow("half elf in capitals") << "HALF ELF" << 5;
    QTest::newRow("mixed case") << "Halfling" << 3;
    QTest::newRow("blanks around") << " Elf " << 1;
    // The roll key "halfelf" is not a caption, since the caption has a space.
    QTest::newRow("roll key is not a caption") << "halfelf" << -1;
    QTest::newRow("unknown") << "Gnome" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestStats::raceCaptions() {
    QFETCH(QString, caption);
    QFETCH(int, race);
    QCOMPARE(raceIndexOfCaption(caption.trimmed()), race);
}

void TestStats::classSelectionTicksHumanAndRolls_data() {
    QTest::addColumn<int>("classIndex");
    for (int i = 0; i < CharacterClassCount; ++i)
        QTest::newRow(qPrintable(className(i))) << i;
}

void TestStats::classSelectionTicksHumanAndRolls() {
    QFETCH(int, classIndex);
    Panel p;
    // Halfling is ticked first, so the class button must move the tick to Human.
    p.panel->chkRace(3)->click(); // Halfling first, so the class has to change it
    p.sounds.clear();
    QTest::mouseClick(p.panel->cmdClassSelect(classIndex), Qt::LeftButton);

    QCOMPARE(p.tickedRaces(), QStringList{"Human"});
    QVERIFY(withinRace(p.shown(), "human"));
    QCOMPARE(p.panel->lblCharMain()->text(), className(classIndex));
    QCOMPARE(p.panel->rtbCharText()->toPlainText(),
             classDescription(classIndex).replace('\r', '\n'));
    const QTextBlock first = p.panel->rtbCharText()->document()->begin();
    // The first character of the description is drawn in yellow.
    QCOMPARE(first.begin().fragment().charFormat().foreground().color(), QColor(255, 255, 0));
    // Ticking Human rolls, then the class rolls again.
    QCOMPARE(p.sounds, (QStringList{"Dice.wav", "Message.wav", "Dice.wav"}));
    QVERIFY(p.panel->CheckValidRace());
    QCOMPARE(p.panel->SelectedRace(), QString("Human"));
}

void TestStats::switchingRaceRollsForTheNewRace() {
    Panel p;
    p.panel->selectClass(0);
    p.panel->chkRace(3)->click();
    QCOMPARE(p.tickedRaces(), QStringList{"Halfling"});
    QVERIFY(withinRace(p.shown(), "halfling"));
    // Two hundred alternating clicks between Human and Halfling. Each click ticks only that race
    // and rolls within its limits. The last click in the loop is on Halfling.
    for (int i = 0; i < 200; ++i) {
        p.panel->chkRace(i % 2 ? 3 : 0)->click();
        QVERIFY(withinRace(p.shown(), i % 2 ? "halfling" : "human"));
    }
    p.panel->chkRace(0)->click();
    QCOMPARE(p.tickedRaces(), QStringList{"Human"});
    QVERIFY(p.panel->CheckValidRace());
    QCOMPARE(p.panel->SelectedRace(), QString("Human"));

    // The dice roll again for the ticked race.
    p.sounds.clear();
    QTest::mouseClick(p.panel->imgDice(), Qt::LeftButton);
    QCOMPARE(p.sounds, QStringList{"Dice.wav"});
    QVERIFY(withinRace(p.shown(), "human"));
}

// Clicking the ticked Elf box again unticks it. That leaves no race, plays no sound and keeps the
// last values. The dice then change nothing.
void TestStats::untickingLeavesNoRaceAndNoRoll() {
    Panel p;
    p.panel->selectClass(2);
    p.panel->chkRace(1)->click(); // Elf
    const StatisticValues elf = p.shown();
    p.sounds.clear();
    p.panel->chkRace(1)->click(); // unticked again
    QCOMPARE(p.tickedRaces(), QStringList{});
    QCOMPARE(p.shown(), elf);
    QCOMPARE(p.sounds, QStringList{});
    QVERIFY(!p.panel->CheckValidRace());
    QTest::mouseClick(p.panel->imgDice(), Qt::LeftButton);
    QCOMPARE(p.shown(), elf);
}

void TestStats::checkValidRaceIgnoresHiddenTickedBox() {
    Panel p;
    p.panel->selectClass(0);
    // Dwarf stays ticked after switching to Druid, but its box is hidden, so it does not make a
    // valid race.
    p.panel->chkRace(2)->click(); // Dwarf, which Druids are not offered
    p.panel->SetRaceOptions(1);
    QVERIFY(p.panel->chkRace(2)->isChecked());
    QVERIFY(p.panel->chkRace(2)->isHidden());
    QVERIFY(!p.panel->CheckValidRace());

    p.panel->chkRace(5)->click(); // Half Elf, shown
    QVERIFY(p.panel->CheckValidRace());
    QCOMPARE(p.panel->SelectedRace(), QString("Half Elf"));
}

// In the details mode, neither the dice, a race tick nor rollDice changes the texts set here or
// plays any sound.
void TestStats::detailsModeNeverRolls() {
    Panel p;
    p.panel->selectClass(0);
    p.detailsMode = true;
    p.panel->setStatisticTexts({"17", "16", "15", "14", "13", "12"});
    p.sounds.clear();
    QTest::mouseClick(p.panel->imgDice(), Qt::LeftButton);
    p.panel->chkRace(1)->click();
    p.panel->rollDice();
    const std::array<QString, StatisticCount> kept{"17", "16", "15", "14", "13", "12"};
    QCOMPARE(p.panel->statisticTexts(), kept);
    QCOMPARE(p.sounds, QStringList{});
}

void TestStats::badClassIndexIsReported() {
    Panel p;
    p.panel->selectClass(0);
    // Index 7 is past the last class, so an error is shown. The six race boxes shown for Hunter
    // are still shown.
    p.panel->SetRaceOptions(7);
    QCOMPARE(p.dialogs.texts(), QStringList{"Error Setting Race Options"});
    QCOMPARE(p.visibleRaces().size(), RaceCount);
    // Index 9 gives two more errors, in this order, and the class caption stays Hunter.
    p.panel->selectClass(9);
    QCOMPARE(p.dialogs.texts(),
             (QStringList{"Error Setting Race Options", "Error Displaying Char Info Text",
                          "Error Setting Race Options"}));
    QCOMPARE(p.panel->lblCharMain()->text(), QString("Hunter"));
}

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
