// Spells on the real game screen against a scripted server, on a clock the
// test moves: choosing a spell, charging it at a target, casting the four
// kinds with their mana costs, timed spells running out or cancelled with
// their end commands, and every way a charge is stopped; the spells' rules
// as tables.
#include "CarriedPages.h"
#include "GameLobby.h"
#include "GameModule.h"
#include "GameTabs.h"
#include "InformationPanel.h"
#include "ItemDetails.h"
#include "PeopleColumn.h"
#include "SessionState.h"
#include "SlotPicture.h"
#include "SpellPanel.h"
#include "SpellRules.h"
#include "SpellsController.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// A carried spell entry: picture|id@SPELLS!description¬0%repair+power$level.
QByteArray spell(const QByteArray& id, const QByteArray& picture, const QByteArray& description,
                 const QByteArray& level = "1") {
    // The repair (80) and power (15) fields are fixed and only the level varies, so spell("S2",
    // "47", "Frost", "2") yields "47|S2@SPELLS!Frost", the ¬ separator byte, then "0%80+15$2". The
    // panel tests later read back 80 as the state of repair, 15 as the attack power and 2 as the
    // level.
    return picture + "|" + id + "@SPELLS!" + description +
           "\xAC"
           "0%80+15$" +
           level;
}

// The kind is stored as text because spellKindOf parses a string. The rate sets the charge step
// that ends each cast command: rate 3 gives "33.33" and rate 20 gives "5". The charge and duration
// are in whole seconds.
ItemDetailsRecord catalogueSpell(int kind, int mana, int charge, int duration, int rate) {
    // The description is the same for every spell, and the information panel shows it after a
    // leading "\r".
    ItemDetailsRecord r;
    r.Description = QStringLiteral("What the spell does.");
    r.ManaCost = mana;
    r.ChargeSeconds = charge;
    r.DurationSeconds = duration;
    r.SpellKind = QString::number(kind);
    r.SpellRate = rate;
    return r;
}

/// BOB in the game with four spells, 100 mana, GRUB in the room, and a
/// clock that moves only when the test says.
struct Spellbook {
    // Each failed step returns early, so ready stays false and every test stops at its
    // QVERIFY(book.ready).
    Spellbook() {
        if (!lobby.loggedIn)
            return;
        WorldState& world = lobby.context->world();
        world.CurrentLocation = QStringLiteral("010;010");
        // The catalogue keys match the picture field of the carried entries below (46, 47, 50,
        // 51), which is how a carried spell reaches its mana cost, charge time and rate. Kind 0
        // casts as SPELLATTACK, kind 1 as SPELLTIMED and kind 3 as SPELLSPECIALTIMED in the tests
        // below.
        world.Items.set(46, catalogueSpell(0, 10, 3, 0, 3));   // an attack
        world.Items.set(47, catalogueSpell(0, 10, 0, 0, 20));  // charged at once
        world.Items.set(50, catalogueSpell(1, 20, 0, 30, 12)); // timed
        world.Items.set(51, catalogueSpell(3, 30, 0, 60, 10)); // special timed
        // This is set before the game starts, so the controller's elapsed and remaining times come
        // only from now, and only pass() moves it.
        spells().setClock([this] { return now; });
        // The game screen has to have asked the server exactly one WHEREAMI before the scripted
        // replies are served.
        if (!lobby.startGame() || !lobby.sentExactly("WHEREAMI:#"))
            return;
        // Slots 0 to 3 hold Firebolt, Frost, Ward and Shadow veil in that order, and choose(k)
        // relies on that order. GRUB is the second person in the room, which target() clicks.
        ready = lobby.serve({"ITEMS-CARRIED:BOB~" + spell("S1", "46", "Firebolt") + "~" +
                                 spell("S2", "47", "Frost", "2") + "~" + spell("S3", "50", "Ward") +
                                 "~" + spell("S4", "51", "Shadow veil") + "^",
                             "ROOM-PEOPLE:010;010~BOB^4@False|7_1+0}False}False~"
                             "GRUB^9@False|3_1+0}True}False"});
        // The test starts at 100 mana, so each expected mana figure is 100 minus the costs of the
        // casts that completed.
        screen().vitals().addMana(100);
        // Tab 2 is the page that choose() clicks into. The tests show that clicking tab 2 again
        // while a cast charges aborts it, and that moving to tab 1 drops the selected spell.
        QTest::mouseClick(screen().tabs().tabButton(2), Qt::LeftButton);
    }
    frmGame& screen() { return *lobby.screen(); }
    SpellsController& spells() { return lobby.context->game().spells(); }
    SpellPanel& panel() { return *screen().spellPanel(); }
    CarriedPages& pages() { return *screen().carriedPages(); }
    PeopleColumn& people() { return *screen().peopleColumn(); }
    // The charge and timed bars run from 0 to 10000, as chargeBarValue and timedBarValue in the
    // rule tests show.
    int bar() { return panel().pBarSpell()->value(); }
    int mana() { return screen().vitals().prgMana()->value(); }
    QString remain() { return panel().lblTimeRemain()->text(); }
    // value() returns an empty string when no message has been shown yet, where last() would
    // assert.
    QString lastMessage() { return lobby.scrollTexts().value(lobby.scrollTexts().size() - 1); }
    void choose(int k) { QTest::mouseClick(pages().Spells(k), Qt::LeftButton); }
    // Clicking the same person again deselects them, and that stops a running charge without
    // starting a new one.
    void target() { QTest::mouseClick(people().RoomPlayerImage(1), Qt::LeftButton); }
    /// The clock moves on and both timers tick once.
    void pass(int seconds) {
        now = now.addSecs(seconds);
        // Each timer is ticked only while active, as a real timeout would be. The charge tick runs
        // first, so a cast that finishes charging in this step is sent before the timed spell is
        // checked. pass(0) ticks without moving the clock, which is enough for spells with no
        // charge time.
        if (spells().tmrChargeSpells().isActive())
            spells().chargeTick();
        if (spells().tmrSpell().isActive())
            spells().spellTick();
    }
    void castNow() { QTest::mouseClick(people().cmdSpellCast(), Qt::LeftButton); }

    // A fixed starting instant keeps every elapsed time independent of the wall clock.
    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(12, 0));
    GameLobby lobby{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    bool ready = false;
};

} // namespace

class TestGameSpells : public QObject {
    Q_OBJECT
private slots:
    // the rules
    void steps_data();
    void steps();
    void informationLines();
    void castCommands();
    void bars();

    // on the screen
    void choosingASpellFillsThePanels();
    void chargingAtATargetAndCasting();
    void aSpellWithoutChargeTimeIsChargedAtTheFirstTick();
    void castingWithoutManaOrCharge();
    void timedSpellRunsOutOrIsCancelled();
    void chargeStoppedByTargetsLeavingAndPages();
    void aDeadPlayerChoosesNoSpell();
};

// ---- the rules

void TestGameSpells::steps_data() {
    // The step is 100 divided by the rate, written with at most two decimals and without trailing
    // zeros. For example, 100 / 32 = 3.125 becomes "3.12" under round-half-to-even, and a rate of
    // zero or below gives a single step of 100.
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("step");
    QTest::newRow("a third") << 3 << "33.33";
    QTest::newRow("whole") << 20 << "5";
    QTest::newRow("quarters") << 16 << "6.25";
    QTest::newRow("a half rounds to even") << 32 << "3.12";
    QTest::newRow("no rate: one step") << 0 << "100";
    QTest::newRow("a negative rate too") << -4 << "100";
}

void TestGameSpells::steps() {
    QFETCH(int, rate);
    QFETCH(QString, step);
    QCOMPARE(spellStep(rate), step);
}

void TestGameSpells::informationLines() {
    // The bonus is ten percent per level, so level 2 gives " + 20%" and level 0 gives no text at
    // all.
    QCOMPARE(spellBonus(0), QString());
    QCOMPARE(spellBonus(2), QString(" + 20%"));
    QCOMPARE(spellPowerInfo("15", 2, 10), QString("Attack Power: 15 + 20%  Mana Cost: 10"));
    // A power of "0", or one that is not a number, drops the attack part but keeps its two leading
    // spaces before the mana cost.
    QCOMPARE(spellPowerInfo("0", 2, 10), QString("  Mana Cost: 10"));
    QCOMPARE(spellPowerInfo("much", 0, 5), QString("  Mana Cost: 5"));
    QCOMPARE(spellDefenceInfo(8, 2), std::optional<QString>("Defence Power: 8 + 20%"));
    // A defence power of zero gives no line at all rather than an empty one.
    QCOMPARE(spellDefenceInfo(0, 2), std::nullopt);
}

void TestGameSpells::castCommands() {
    // The fields are kind, target, mana cost, description, caster, spell id and rate. The attack
    // command joins the first six with "~" and appends the step for rate 3.
    SpellCastRequest r{SpellKind::Attack, "GRUB", 10, "Firebolt", "bob", "S1", 3};
    QCOMPARE(spellCast(r)->command, QString("SPELLATTACK:GRUB~10~Firebolt~bob~S1~33.33"));
    QVERIFY(spellCast(r)->endCommand.isEmpty());
    r.kind = SpellKind::Special;
    QCOMPARE(spellCast(r)->command.left(13), QString("SPELLSPECIAL:"));
    r.kind = SpellKind::Timed;
    QCOMPARE(spellCast(r)->command.left(11), QString("SPELLTIMED:"));
    // The plain timed end names the target and the spell id, while the special timed end (the next
    // case) names the target and the description instead.
    QCOMPARE(spellCast(r)->endCommand, QString("SPELLTIMEDEND:GRUB~S1"));
    r.kind = SpellKind::SpecialTimed;
    QCOMPARE(spellCast(r)->command.left(18), QString("SPELLSPECIALTIMED:"));
    QCOMPARE(spellCast(r)->endCommand, QString("SPELLSPECIALTIMEDEND:GRUB~Firebolt"));
    r.kind = SpellKind::Other;
    // Only the Other kind produces no request, and the screen tests send nothing for it.
    QVERIFY(!spellCast(r));
    // Surrounding spaces are trimmed before the kind is read. An unknown number or an empty string
    // both give Other.
    QCOMPARE(spellKindOf(" 3 "), SpellKind::SpecialTimed);
    QCOMPARE(spellKindOf("4"), SpellKind::Other);
    QCOMPARE(spellKindOf(""), SpellKind::Other);
}

void TestGameSpells::bars() {
    // The charge has no time, so it is full at once. One second of three gives 3333, and seven
    // seconds of three is clamped to the full 10000.
    QCOMPARE(chargeBarValue(0, 0), 10000);
    QCOMPARE(chargeBarValue(1, 3), 3333);
    QCOMPARE(chargeBarValue(7, 3), 10000);
    // The bar shows the fraction of time still remaining: 20 of 30 seconds gives 6667. A negative
    // remainder is clamped to 0, and a zero duration gives no value.
    QCOMPARE(timedBarValue(20, 30, 10000), std::optional<int>(6667));
    QCOMPARE(timedBarValue(-2, 30, 10000), std::optional<int>(0));
    QCOMPARE(timedBarValue(5, 0, 10000), std::nullopt);
}

// ---- on the screen

void TestGameSpells::choosingASpellFillsThePanels() {
    Spellbook book;
    QVERIFY(book.ready);
    // Slot 1 holds Frost (S2), catalogued as picture 47 with no charge time.
    book.choose(1);
    QVERIFY(book.pages().Spells(1)->isRaised());
    QCOMPARE(book.pages().selectedSlot(CarriedPage::Spells), 1);
    QCOMPARE(book.lobby.context->game().items().selectedItem(), QString("S2"));
    QCOMPARE(book.panel().lblSpellSelected()->text(), QString("Frost"));
    QVERIFY(book.panel().pctSpellSelected()->isVisible());
    QCOMPARE(book.panel().pctSpellSelected()->pictureNumber(), 47);
    QCOMPARE(book.panel().SpellSelectedLevel()->text(), QString("2"));
    QCOMPARE(book.panel().prgSpellSelectedStateOfRepair()->value(), 80);
    InformationPanel& info = *book.screen().pctDisplay0();
    QCOMPARE(info.lblTitle()->text(), QString("Frost"));
    // The power 15 comes from the carried entry and the +20% from its level 2. The mana cost of 10
    // comes from catalogue entry 47.
    QCOMPARE(info.lblPowerInfo()->text(), QString("Attack Power: 15 + 20%  Mana Cost: 10"));
    QCOMPARE(info.information(), QString("\rWhat the spell does."));
    // Frost has no charge time, so the panel reads zero seconds even before a target exists.
    QCOMPARE(book.remain(), QString("0 seconds to cast"));
    QVERIFY(book.pages().cmdDrop(1)->isEnabled());
    // No target: nothing charges, no cast button.
    QVERIFY(!book.spells().tmrChargeSpells().isActive());
    QVERIFY(book.people().cmdSpellCast()->isHidden());
    // The same slot again changes nothing.
    book.choose(1);
    QVERIFY(book.pages().Spells(1)->isRaised());
    // Re-clicking the chosen slot sends nothing to the server.
    QVERIFY(book.lobby.sentExactly(""));
}

void TestGameSpells::chargingAtATargetAndCasting() {
    Spellbook book;
    QVERIFY(book.ready);
    // Firebolt charges for 3 seconds at rate 3.
    book.choose(0);
    QCOMPARE(book.remain(), QString("3 seconds to cast"));
    // A target chosen while a spell is selected starts the charge at once.
    book.target();
    QVERIFY(book.spells().tmrChargeSpells().isActive());
    QCOMPARE(book.bar(), 0);
    book.pass(1);
    // While charging at a target, the text carries a leading space. The same count during the
    // cast's own recharge further down has no leading space.
    QCOMPARE(book.remain(), QString(" 2 seconds to cast"));
    QCOMPARE(book.bar(), 3333);
    QVERIFY(book.people().cmdSpellCast()->isHidden());
    // After 1 + 2 = 3 seconds the charge is complete: the timer stops, the lamp shows charged and
    // the cast button appears.
    book.pass(2);
    QCOMPARE(book.bar(), 10000);
    QVERIFY(!book.spells().tmrChargeSpells().isActive());
    QCOMPARE(book.panel().ledSpell()->state(), SpellLamp::State::Charged);
    QVERIFY(!book.people().cmdSpellCast()->isHidden());
    QCOMPARE(book.remain(), QString());

    // The cast charges once more in place, then goes out.
    book.castNow();
    QVERIFY(book.people().cmdSpellCast()->isHidden());
    QCOMPARE(book.panel().ledSpell()->state(), SpellLamp::State::Off);
    book.pass(1);
    QCOMPARE(book.remain(), QString("2 seconds to cast"));
    QVERIFY(book.lobby.sentExactly(""));
    book.pass(2);
    QVERIFY(book.lobby.sentExactly("SPELLATTACK:GRUB~10~Firebolt~bob~S1~33.33#"));
    // 100 - 10 = 90, and the bar's format text repeats the new value.
    QCOMPARE(book.mana(), 90);
    QCOMPARE(book.screen().vitals().prgMana()->format(), QString("Mana (90) "));
    QCOMPARE(book.lastMessage(), QString("You used the Firebolt"));
    QCOMPARE(book.spells().spellInProgress(), 0);
    // The next charge starts at once.
    QVERIFY(book.spells().tmrChargeSpells().isActive());
    QCOMPARE(book.bar(), 0);
}

void TestGameSpells::aSpellWithoutChargeTimeIsChargedAtTheFirstTick() {
    Spellbook book;
    QVERIFY(book.ready);
    // The target is chosen before the spell this time, and the charge still starts.
    book.target();
    book.choose(1);
    QVERIFY(book.spells().tmrChargeSpells().isActive());
    // Frost has no charge time, so a tick without moving the clock fills the bar.
    book.pass(0);
    QCOMPARE(book.bar(), 10000);
    QVERIFY(!book.people().cmdSpellCast()->isHidden());
    book.castNow();
    // Rate 20 gives the step "5".
    QVERIFY(book.lobby.sentExactly("SPELLATTACK:GRUB~10~Frost~bob~S2~5#"));

    // At himself: his own name is the target.
    QTest::mouseClick(book.screen().pctMe(), Qt::LeftButton);
    book.pass(0);
    book.castNow();
    QVERIFY(book.lobby.sentExactly("SPELLATTACK:bob~10~Frost~bob~S2~5#"));
    // Two Frost casts at 10 mana each: 100 - 20 = 80.
    QCOMPARE(book.mana(), 80);
}

void TestGameSpells::castingWithoutManaOrCharge() {
    Spellbook book;
    QVERIFY(book.ready);
    // Adding 5 minus the current mana leaves exactly 5, below Firebolt's and Frost's cost of 10.
    book.screen().vitals().addMana(5 - book.mana());
    book.target();
    book.choose(1);
    QCOMPARE(book.lastMessage(), QString("Not enough Mana to cast spell"));
    QVERIFY(!book.spells().tmrChargeSpells().isActive());
    book.castNow(); // hidden: nothing
    // The button is hidden, so the click does nothing, but calling cast() directly reaches the
    // mana check and repeats the refusal.
    book.spells().cast();
    QCOMPARE(book.lastMessage(), QString("Not enough Mana to cast spell"));
    QVERIFY(book.lobby.sentExactly(""));

    // Mana enough, but the cast's own charge is aborted by a page change:
    // the spell is not charged.
    book.screen().vitals().addMana(100);
    book.choose(0);
    book.pass(3);
    book.castNow();
    // Clicking tab 2 again counts as a page change during the cast's recharge, and it aborts the
    // cast.
    QTest::mouseClick(book.screen().tabs().tabButton(2), Qt::LeftButton);
    book.pass(1);
    QCOMPARE(book.lastMessage(), QString("No spell slected"));
    QVERIFY(book.lobby.sentExactly(""));
    QCOMPARE(book.mana(), 105);
}

void TestGameSpells::timedSpellRunsOutOrIsCancelled() {
    Spellbook book;
    QVERIFY(book.ready);
    book.target();
    // Ward is kind 1: 20 mana, no charge time, 30 seconds long, rate 12, so 100 / 12 gives the
    // step "8.33".
    book.choose(2);
    book.pass(0);
    book.castNow();
    QVERIFY(book.lobby.sentExactly("SPELLTIMED:GRUB~20~Ward~bob~S3~8.33#"));
    // The end command is kept from the moment of the cast, so a cancel or a timeout can send it
    // later.
    QCOMPARE(book.spells().timedSpellEndCode(), QString("SPELLTIMEDEND:GRUB~S3"));
    QVERIFY(book.spells().tmrSpell().isActive());
    QCOMPARE(book.panel().ledSpell()->state(), SpellLamp::State::Running);
    QVERIFY(book.panel().cmdCancelSpell()->isEnabled());
    for (QPushButton* b :
         {book.pages().cmdSpellsDown(), book.pages().cmdSpellsUp(), book.pages().cmdTrade(1),
          book.pages().cmdDrop(1), book.pages().cmdPractice()})
        QVERIFY(!b->isEnabled());
    // While it runs, another spell cannot be chosen and a page change keeps
    // it selected.
    book.choose(0);
    QCOMPARE(book.pages().selectedSlot(CarriedPage::Spells), 2);
    QTest::mouseClick(book.screen().tabs().tabButton(0), Qt::LeftButton);
    QCOMPARE(book.pages().selectedSlot(CarriedPage::Spells), 2);
    QTest::mouseClick(book.screen().tabs().tabButton(2), Qt::LeftButton);

    // After 10 of 30 seconds, 20 remain, and 20 / 30 of 10000 rounds to 6667.
    book.pass(10);
    QCOMPARE(book.remain(), QString(" 20 seconds remaining"));
    QCOMPARE(book.bar(), 6667);
    QVERIFY(book.lobby.sentExactly(""));

    // Cancelled: it ends at the next tick with its end command.
    QTest::mouseClick(book.panel().cmdCancelSpell(), Qt::LeftButton);
    QVERIFY(!book.panel().cmdCancelSpell()->isEnabled());
    book.pass(1);
    QVERIFY(book.lobby.sentExactly("SPELLTIMEDEND:GRUB~S3#"));
    QVERIFY(!book.spells().tmrSpell().isActive());
    QCOMPARE(book.remain(), QString());
    QVERIFY(book.pages().cmdSpellsDown()->isEnabled());

    // One cast afterwards runs its whole time.
    book.pass(0);
    book.castNow();
    QVERIFY(book.lobby.sentExactly("SPELLTIMED:GRUB~20~Ward~bob~S3~8.33#"));
    // The spell is still running after 29 seconds. The tick at 30 seconds ends it.
    book.pass(29);
    QVERIFY(book.spells().tmrSpell().isActive());
    book.pass(1);
    QVERIFY(book.lobby.sentExactly("SPELLTIMEDEND:GRUB~S3#"));
    // Two Ward casts at 20 mana each: 100 - 40 = 60.
    QCOMPARE(book.mana(), 60);

    // The special timed kind ends with the spell's description.
    book.choose(3);
    book.pass(0);
    book.castNow();
    QVERIFY(book.lobby.sentExactly("SPELLSPECIALTIMED:GRUB~30~Shadow veil~bob~S4~10#"));
    QCOMPARE(book.spells().timedSpellEndCode(), QString("SPELLSPECIALTIMEDEND:GRUB~Shadow veil"));
}

void TestGameSpells::chargeStoppedByTargetsLeavingAndPages() {
    Spellbook book;
    QVERIFY(book.ready);
    book.choose(0);
    book.target();
    // Three seconds completes Firebolt's charge.
    book.pass(3);
    QCOMPARE(book.panel().ledSpell()->state(), SpellLamp::State::Charged);

    // The target leaves the room: the charge stops with him.
    QVERIFY(book.lobby.serve("DEPARTED:GRUB"));
    QCOMPARE(book.panel().ledSpell()->state(), SpellLamp::State::Off);
    QCOMPARE(book.bar(), 0);
    QVERIFY(!book.spells().tmrChargeSpells().isActive());
    QVERIFY(book.people().cmdSpellCast()->isHidden());

    // A target click stops a charge and starts a new one; clicking the
    // target again (deselecting) only stops it.
    QVERIFY(book.lobby.serve("ARRIVED:GRUB^9@False|3_1+0}True}False"));
    book.target();
    book.pass(3);
    QCOMPARE(book.bar(), 10000);
    // This second click deselects GRUB. The bar drops to 0 and no new charge starts.
    book.target();
    QCOMPARE(book.bar(), 0);
    QVERIFY(!book.spells().tmrChargeSpells().isActive());

    // Another page drops the spell: its box and lamp go.
    book.target();
    // Moving to tab 1 clears the spell slot to -1, so the following tick has nothing to charge.
    QTest::mouseClick(book.screen().tabs().tabButton(1), Qt::LeftButton);
    QCOMPARE(book.pages().selectedSlot(CarriedPage::Spells), -1);
    QVERIFY(!book.panel().pctSpellSelected()->isVisibleTo(&book.panel()));
    book.pass(1);
    QVERIFY(!book.spells().tmrChargeSpells().isActive());
    QVERIFY(book.lobby.sentExactly(""));
}

void TestGameSpells::aDeadPlayerChoosesNoSpell() {
    Spellbook book;
    QVERIFY(book.ready);
    // BOB is killed, and from then on spell choice and casting send nothing.
    QVERIFY(book.lobby.serve("KILLED:BOB^1~GRUB"));
    book.choose(0);
    QCOMPARE(book.pages().selectedSlot(CarriedPage::Spells), -1);
    // Even a direct call to start the attack sends nothing while he is dead.
    book.spells().SpellAttack(false, 1);
    QVERIFY(book.lobby.sentExactly(""));
}

QTEST_MAIN(TestGameSpells)
#include "tst_game_spells.moc"
