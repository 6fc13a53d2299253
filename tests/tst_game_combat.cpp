// Fighting on the real game screen against a scripted server: choosing a
// target among the room's people or oneself, the attack on the wire with
// its stamina, the fight's reports, dying (only the re-spawn goes out) and
// coming back; the fight's rules and readers as tables.
#include "CarriedPages.h"
#include "CombatRules.h"
#include "DialogAnswerer.h"
#include "GameLists.h"
#include "GameLobby.h"
#include "GameTabs.h"
#include "MapPart.h"
#include "PeopleColumn.h"
#include "RaisedError.h"
#include "SelectionOutline.h"
#include "SessionState.h"
#include "SlotPicture.h"
#include "TargetSelection.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// A person entry: name^picture@dead|level_mode+hidden}AI}talkative.
QByteArray person(const QByteArray& name, const QByteArray& ai = "True",
                  const QByteArray& talkative = "False", const QByteArray& dead = "False") {
    // Example: person("ANN", "False") gives "ANN^4@False|7_1+0}False}False", a player with picture
    // 4, alive, level 7, mode 1, not hidden.
    return name + "^4@" + dead + "|7_1+0}" + ai + "}" + talkative;
}

/// BOB in the game at 010;010 with the room's people given.
struct InGame {
    // The default room puts BOB in slot 0, the AI GRUB THE ORC KING in slot 1 and the player ANN
    // in slot 2; each entry follows a "~".
    explicit InGame(const QByteArray& people = "~" + person("BOB", "False") + "~" +
                                               person("GRUB THE ORC KING") + "~" +
                                               person("ANN", "False")) {
        // A failed login leaves ready false, which each test that builds an InGame checks before
        // going on.
        if (!lobby.loggedIn)
            return;
        // The location is set before the game starts so that the room reply served below matches
        // it.
        lobby.context->world().CurrentLocation = QStringLiteral("010;010");
        // Starting the game must send only the WHEREAMI request; anything else leaves ready false.
        if (!lobby.startGame() || !lobby.sentExactly("WHEREAMI:#"))
            return;
        // The room's people are served as the answer to WHEREAMI, filling the people column.
        ready = lobby.serve("ROOM-PEOPLE:010;010" + people);
    }
    frmGame& screen() { return *lobby.screen(); }
    PeopleColumn& people() { return *screen().peopleColumn(); }
    GameLists& lists() { return lobby.context->world().Lists; }
    SessionState& state() { return lobby.context->core().state(); }
    // Clicks the slot's picture; the right button is the quick attack.
    void press(int k, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(people().RoomPlayerImage(k), button);
    }
    // isHidden looks only at the widget's own flag, so it works while the screen itself is not
    // shown, where isVisible would give false.
    bool shown(QWidget* w) { return !w->isHidden(); }
    // Returns the first person slot whose outline shows, 6 for the own outline found by its object
    // name, or -1 when none shows.
    int outlined() {
        for (int k = 0; k < PeopleColumn::SlotCount; ++k)
            if (shown(people().shpSelected(k)))
                return k;
        return shown(screen().findChild<SelectionOutline*>("shpSelected(6)")) ? 6 : -1;
    }
    int stamina() { return screen().vitals().pbarStamina()->value(); }
    void setStamina(int value) { screen().vitals().pbarStamina()->setValue(value); }
    // QList::value gives an empty string for index -1, so an empty scroll reads as no message.
    QString lastMessage() { return lobby.scrollTexts().value(lobby.scrollTexts().size() - 1); }

    // Declared before ready, so the lobby is built before the constructor body uses it.
    GameLobby lobby{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    bool ready = false;
};

} // namespace

class TestGameCombat : public QObject {
    Q_OBJECT
private slots:
    // the rules
    void attackRule_data();
    void attackRule();
    void readers();
    void unreadableDamageRaisesBeforeAnythingChanges();

    // choosing a target
    void targetButtonsFollowThePerson_data();
    void targetButtonsFollowThePerson();
    void selectingMovingAndDeselecting();
    void selectingOneself();
    void theKeyboardChoosesTargets();
    void clearingTheSelectionForOthers();

    // attacking over the wire
    void attackOnTheWire();
    void attackRefusals();
    void quickAttack();

    // the fight's reports
    void reportsOfAFight();
    void deathByAttackThenOnlyTheRespawnGoesOut();
    void killedByTheServer();
    void respawnsOfOthers();
};

// ---- the rules

void TestGameCombat::attackRule_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("noAttack");
    QTest::addColumn<int>("stamina");
    QTest::addColumn<int>("check");

    QTest::newRow("allowed") << "ANN" << 0 << 100 << int(AttackCheck::Allowed);
    QTest::newRow("21 stamina is enough") << "ANN" << 0 << 21 << int(AttackCheck::Allowed);
    // Stamina must exceed 20: 21 passes and 20 is TooTired.
    QTest::newRow("20 stamina is not") << "ANN" << 0 << 20 << int(AttackCheck::TooTired);
    // The own name is matched ignoring case and surrounding spaces.
    QTest::newRow("oneself, any case, padded") << " bob " << 0 << 100 << int(AttackCheck::Self);
    // Self is checked before the no-attack room, and the room (last row) before stamina.
    QTest::newRow("oneself before the room") << "BOB" << 1 << 100 << int(AttackCheck::Self);
    // A name of only spaces counts as no target.
    QTest::newRow("no name") << "  " << 0 << 100 << int(AttackCheck::NoTarget);
    QTest::newRow("forbidden room before stamina")
        << "ANN" << 1 << 5 << int(AttackCheck::ForbiddenHere);
}

void TestGameCombat::attackRule() {
    QFETCH(QString, target);
    QFETCH(int, noAttack);
    QFETCH(int, stamina);
    QFETCH(int, check);
    // The enum is cast to int to match the int column.
    QCOMPARE(int(checkAttack(target, "BOB", noAttack, stamina)), check);
}

void TestGameCombat::readers() {
    // The U+00AC character splits "damage~target" from the held items; the damage stays text.
    const AttackResults results = parseAttackResults("17~ANN\u00AC@1~12|100");
    QCOMPARE(results.damage, QString("17"));
    QCOMPARE(results.target, QString("ANN"));
    QCOMPARE(results.heldItems, QString("@1~12|100"));
    QCOMPARE(inflictedMessage(results), QString("You inflicted 17 damage points to ANN"));

    // The held list has "~" and "|" of its own; the weapon follows its "+".
    const Attacked hit = parseAttacked("ANN~25\u00AC@1~12|100@2~-8|80+Short sword");
    QCOMPARE(hit.attacker, QString("ANN"));
    QCOMPARE(hit.damage, 25);
    QCOMPARE(hit.heldItems, QString("@1~12|100@2~-8|80"));
    QCOMPARE(attackedMessage(hit),
             QString("Attacked by ANN with Short sword inflicting 25 damage points"));
    // A damage that is not a number reads as 0, and nothing after "+" gives Bare Hands.
    const Attacked bare = parseAttacked("GRUB~x\u00AC+");
    QCOMPARE(bare.damage, 0); // not a number
    QCOMPARE(attackedMessage(bare),
             QString("Attacked by GRUB with Bare Hands inflicting 0 damage points"));
    // Without the U+00AC part the weapon after "+" is still read.
    QCOMPARE(parseAttacked("GRUB~9+Club").weapon, QString("Club"));

    // The body is victim^number~killer: first is the victim, second the killer.
    QCOMPARE(parseKilled("ANN^12~BOB").first, QString("ANN"));
    QCOMPARE(parseKilled("ANN^12~BOB").second, QString("BOB"));
    QCOMPARE(fightMessage(parseFight("ANN~GRUB")), QString("ANN has attacked GRUB"));

    // An AI re-spawn carries its class and name after "AI^"; a player's carries only a connection
    // number.
    const std::optional<Respawn> ai = parseRespawn("AI^21~The Drowned Knight");
    QVERIFY(ai && ai->nonPlayer);
    QCOMPARE(ai->lClass, 21);
    QCOMPARE(ai->name, QString("The Drowned Knight"));
    const std::optional<Respawn> player = parseRespawn("7^3");
    QVERIFY(player && !player->nonPlayer);
    QCOMPARE(player->connection, 7);
    // A class or connection that is not a number gives no Respawn at all.
    QVERIFY(!parseRespawn("AI^x~Knight"));
    QVERIFY(!parseRespawn("someone^3"));
}

void TestGameCombat::unreadableDamageRaisesBeforeAnythingChanges() {
    // A damage too large to read throws RaisedError from the parser.
    QVERIFY_THROWS_EXCEPTION(RaisedError, parseAttacked("ANN~70000\u00AC+"));
    InGame game;
    QVERIFY(game.ready);
    // On the wire the separator is the single byte 0xAC; the raise comes before health, death or
    // any reply changes.
    QVERIFY(game.lobby.serve("ATTACKED:ANN~70000\xAC+"));
    // Health starts at 1000 and stays there.
    QCOMPARE(game.screen().vitals().pBarHealth()->value(), 1000);
    QVERIFY(!game.state().PlayerDead);
    QVERIFY(game.lobby.sentExactly(""));
}

// ---- choosing a target

void TestGameCombat::targetButtonsFollowThePerson_data() {
    // Talk shows only for an AI that is talkative; trade only for a player, whatever his talkative
    // flag.
    QTest::addColumn<QByteArray>("ai");
    QTest::addColumn<QByteArray>("talkative");
    QTest::addColumn<bool>("talk");
    QTest::addColumn<bool>("trade");

    QTest::newRow("a talkative character")
        << QByteArray("True") << QByteArray("True") << true << false;
    QTest::newRow("a silent character")
        << QByteArray("True") << QByteArray("False") << false << false;
    QTest::newRow("a player") << QByteArray("False") << QByteArray("False") << false << true;
    QTest::newRow("a player never talks")
        << QByteArray("False") << QByteArray("True") << false << true;
}

void TestGameCombat::targetButtonsFollowThePerson() {
    QFETCH(QByteArray, ai);
    QFETCH(QByteArray, talkative);
    QFETCH(bool, talk);
    QFETCH(bool, trade);
    // SOMEONE sits in slot 1, so press(1) selects him.
    InGame game("~" + person("BOB", "False") + "~" + person("SOMEONE", ai, talkative));
    QVERIFY(game.ready);
    game.press(1);
    QVERIFY(game.shown(game.people().cmdAttack()));
    QCOMPARE(game.shown(game.people().cmdTalk()), talk);
    QCOMPARE(game.shown(game.people().cmdStartTrade()), trade);
    // The spell button stays hidden for a selected person.
    QVERIFY(!game.shown(game.people().cmdSpellCast()));
}

void TestGameCombat::selectingMovingAndDeselecting() {
    InGame game;
    QVERIFY(game.ready);
    GameLists& lists = game.lists();
    QCOMPARE(game.outlined(), -1);

    game.press(1);
    QCOMPARE(game.outlined(), 1);
    QCOMPARE(game.people().shpSelected(1)->colour(), 0u); // black, then it cycles
    QCOMPARE(lists.SelectedPersonSlot, 1);
    // A click sets both the selected and the highlighted slot.
    QCOMPARE(lists.HighlightedSlot, 1);
    QVERIFY(lists.TargetSelected);
    // The target name is the person's full name as served.
    QCOMPARE(game.screen().targets().targetName(), QString("GRUB THE ORC KING"));

    // Another person: the outline moves to him.
    game.press(2);
    QCOMPARE(game.outlined(), 2);
    QCOMPARE(lists.SelectedPersonSlot, 2);
    // ANN is a player, so trade appears.
    QVERIFY(game.shown(game.people().cmdStartTrade()));

    // Him again: deselected; the slot number stays.
    game.press(2);
    QCOMPARE(game.outlined(), -1);
    QVERIFY(!lists.TargetSelected);
    // Deselecting clears TargetSelected and every button but keeps SelectedPersonSlot at 2.
    QCOMPARE(lists.SelectedPersonSlot, 2);
    for (QPushButton* b : {game.people().cmdAttack(), game.people().cmdTalk(),
                           game.people().cmdStartTrade(), game.people().cmdSpellCast()})
        QVERIFY(!game.shown(b));
    // Selecting is local: nothing goes to the server.
    QVERIFY(game.lobby.sentExactly(""));
}

void TestGameCombat::selectingOneself() {
    InGame game;
    QVERIFY(game.ready);
    game.press(1);
    // The own picture takes the selection from slot 1; its outline lies outside the slots and is
    // reported as 6.
    QTest::mouseClick(game.screen().pctMe(), Qt::LeftButton);
    QCOMPARE(game.outlined(), 6);
    QCOMPARE(game.lists().SelectedPersonSlot, 6);
    QVERIFY(game.lists().TargetSelected);
    // Oneself is named in lower case here, unlike the room's BOB.
    QCOMPARE(game.screen().targets().targetName(), QString("bob"));
    // Nothing but a spell acts on oneself.
    QVERIFY(!game.shown(game.people().cmdAttack()));
    QVERIFY(!game.shown(game.people().cmdTalk()));
    QVERIFY(!game.shown(game.people().cmdStartTrade()));

    // A location update drops the selection, the own outline too.
    QVERIFY(game.lobby.serve("L:010;011"));
    // Unlike deselecting, a location update resets SelectedPersonSlot to -1.
    QCOMPARE(game.outlined(), -1);
    QCOMPARE(game.lists().SelectedPersonSlot, -1);
    // A person's too, with his buttons: the target stays behind.
    game.press(1);
    QVERIFY(game.lobby.serve("L:010;012"));
    QCOMPARE(game.outlined(), -1);
    // TargetSelected goes false and the attack button hides.
    QVERIFY(!game.lists().TargetSelected);
    QVERIFY(!game.shown(game.people().cmdAttack()));

    // The first click on the own picture selects oneself, the second deselects.
    QTest::mouseClick(game.screen().pctMe(), Qt::LeftButton);
    QTest::mouseClick(game.screen().pctMe(), Qt::LeftButton);
    QCOMPARE(game.outlined(), -1);
    QVERIFY(!game.lists().TargetSelected);
}

void TestGameCombat::theKeyboardChoosesTargets() {
    InGame game;
    QVERIFY(game.ready);
    // Key clicks go to the active window, so the screen is activated and the test waits until it
    // is.
    game.screen().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.screen()));
    // F1 to F6 press the people's slots as a click does; Alt+M oneself.
    QTest::keyClick(&game.screen(), Qt::Key_F2);
    QCOMPARE(game.outlined(), 1);
    QCOMPARE(game.lists().SelectedPersonSlot, 1);
    // Alt+M toggles oneself: first outline 6, then none.
    QTest::keyClick(&game.screen(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(game.outlined(), 6);
    QTest::keyClick(&game.screen(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(game.outlined(), -1);
    QVERIFY(!game.lists().TargetSelected);
}

void TestGameCombat::clearingTheSelectionForOthers() {
    InGame game;
    QVERIFY(game.ready);
    game.press(2);
    // The screen is bound as a PeopleSelection, the interface through which others clear the
    // selection.
    PeopleSelection& selection = game.screen();
    selection.clearPersonSelection();
    QCOMPARE(game.outlined(), -1);
    QVERIFY(!game.lists().TargetSelected);
    // As with a second click, the slot number stays.
    QCOMPARE(game.lists().SelectedPersonSlot, 2);
    QVERIFY(!game.shown(game.people().cmdStartTrade()));
    QVERIFY(!game.shown(game.people().cmdAttack()));
}

// ---- attacking over the wire

void TestGameCombat::attackOnTheWire() {
    InGame game;
    QVERIFY(game.ready);
    game.press(1);
    QTest::mouseClick(game.people().cmdAttack(), Qt::LeftButton);
    // The stamina before the attack's cost goes with it.
    QVERIFY(game.lobby.sentExactly("ATTACK:GRUB THE ORC KING~100#"));
    // An attack costs 20: 100 drops to 80 or less, and 21 below drops to 1.
    QVERIFY(game.stamina() <= 80);
    // The stamina timer starts with the attack.
    QVERIFY(game.screen().vitals().tmrStamina().isActive());
    // The stamina comes back, a point a tick.
    QVERIFY(
        QTest::qWaitFor([&] { return !game.screen().vitals().tmrStamina().isActive(); }, 10000));
    QCOMPARE(game.stamina(), 100);

    // The timer is stopped so that stamina does not rise while the next value is set and checked.
    game.screen().vitals().tmrStamina().stop();
    game.setStamina(21);
    QTest::mouseClick(game.people().cmdAttack(), Qt::LeftButton);
    QVERIFY(game.lobby.sentExactly("ATTACK:GRUB THE ORC KING~21#"));
    // The attack restarted the timer; it is stopped before reading 21 - 20 = 1.
    game.screen().vitals().tmrStamina().stop();
    QCOMPARE(game.stamina(), 1);
}

void TestGameCombat::attackRefusals() {
    InGame game;
    QVERIFY(game.ready);
    game.press(1);
    game.screen().vitals().tmrStamina().stop();
    game.setStamina(20);
    QTest::mouseClick(game.people().cmdAttack(), Qt::LeftButton);
    // At 20 the attack is refused and no stamina is spent.
    QCOMPARE(game.stamina(), 20);

    // A room where fighting is forbidden says so in yellow.
    game.setStamina(100);
    WorldState& world = game.lobby.context->world();
    // Message number 1 gives the room's refusal text, shown in yellow, 65535.
    world.NoAttackMessageNumber = 1;
    QTest::mouseClick(game.people().cmdAttack(), Qt::LeftButton);
    QCOMPARE(game.lastMessage(), QString("You cannot attack in the here, Rottweilers on guard"));
    QCOMPARE(game.lobby.scrollColours().last(), 65535);
    // A number with no text of its own still says why.
    world.NoAttackMessageNumber = 4;
    QTest::mouseClick(game.people().cmdAttack(), Qt::LeftButton);
    QCOMPARE(game.lastMessage(), QString("You cannot attack in the here, Rottweilers on guard"));
    // Back to 0 so the next check depends only on the target.
    world.NoAttackMessageNumber = 0;

    // Oneself, by a player whose own entry is on the page: nothing at all.
    game.press(0);
    QTest::mouseClick(game.people().cmdAttack(), Qt::LeftButton);
    QCOMPARE(game.stamina(), 100);
    QVERIFY(game.lobby.sentExactly(""));
}

void TestGameCombat::quickAttack() {
    InGame game;
    QVERIFY(game.ready);
    // Nothing while the attack button is hidden.
    game.press(1, Qt::RightButton);
    QVERIFY(game.lobby.sentExactly(""));
    game.press(1);
    // With GRUB selected, a right click attacks at once.
    game.press(1, Qt::RightButton);
    QVERIFY(game.lobby.sentExactly("ATTACK:GRUB THE ORC KING~100#"));
    QCOMPARE(game.outlined(), 1); // another button does not deselect
    game.screen().vitals().tmrStamina().stop();
    // Full stamina again so the next attack carries 100.
    game.setStamina(100);
    // A double click on him: the press before it has selected him already.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the double click at once, without the event loop.
    QCoreApplication::sendEvent(game.people().RoomPlayerImage(1), &doubleClick);
    QVERIFY(game.lobby.sentExactly("ATTACK:GRUB THE ORC KING~100#"));
}

// ---- the fight's reports

void TestGameCombat::reportsOfAFight() {
    InGame game;
    QVERIFY(game.ready);
    VitalsPanel& vitals = game.screen().vitals();
    // The held list @1~12|90@2~-8|80 sets the attack and defence bars.
    QVERIFY(game.lobby.serve("ATTACK-RESULTS:17~GRUB THE ORC KING\xAC@1~12|90@2~-8|80"));
    QCOMPARE(game.lastMessage(), QString("You inflicted 17 damage points to GRUB THE ORC KING"));
    // 12 × 90 / 100 = 10.8, shown as 11.
    QCOMPARE(vitals.prgAttackPower()->value(), 11); // 12 at 90%
    QCOMPARE(vitals.prgDefencePower()->value(), 6);
    // A held item shows the right weapon's bar.
    QVERIFY(game.shown(game.screen().carriedPages()->prgRightWeapon()));
    // An empty held list after the separator hides both weapon bars.
    QVERIFY(game.lobby.serve("ATTACK-RESULTS:3~GRUB THE ORC KING\xAC"));
    QVERIFY(!game.shown(game.screen().carriedPages()->prgLeftWeapon()));
    QVERIFY(!game.shown(game.screen().carriedPages()->prgRightWeapon()));

    QVERIFY(game.lobby.serve("ATTACKED:GRUB THE ORC KING~40\xAC+"));
    // 1000 - 40 = 960.
    QCOMPARE(vitals.pBarHealth()->value(), 960);
    QCOMPARE(game.lastMessage(), QString("Attacked by GRUB THE ORC KING with Bare Hands "
                                         "inflicting 40 damage points"));
    QVERIFY(game.lobby.serve("FIGHT:ANN~GRUB THE ORC KING"));
    QCOMPARE(game.lastMessage(), QString("ANN has attacked GRUB THE ORC KING"));
    QVERIFY(game.lobby.serve("ALREADYDEAD:GRUB THE ORC KING"));
    QCOMPARE(game.lastMessage(), QString("GRUB THE ORC KING is already dead!"));

    // His kill: the skull, the message, the kill count.
    const QString kills = vitals.lblKillCount()->text();
    // The victim's name matches slot 1 despite its case; BOB as killer raises the own kill count.
    QVERIFY(game.lobby.serve("KILLED:grub the orc king^0~BOB"));
    QVERIFY(game.shown(game.people().Skull(1)));
    QCOMPARE(game.lastMessage(), QString("You killed grub the orc king"));
    QCOMPARE(vitals.lblKillCount()->text(), QString::number(kills.toInt() + 1));
    // A kill between others shows the victim's skull in slot 2 and a red message.
    QVERIFY(game.lobby.serve("KILLED:ANN^5~GRUB THE ORC KING"));
    QCOMPARE(game.lastMessage(), QString("ANN was killed by GRUB THE ORC KING"));
    QVERIFY(game.shown(game.people().Skull(2)));
    QCOMPARE(game.lobby.scrollColours().last(), 255);
    // No kill here names BOB as victim, so he stays alive and nothing is sent.
    QVERIFY(!game.state().PlayerDead);
    QVERIFY(game.lobby.sentExactly(""));
}

void TestGameCombat::deathByAttackThenOnlyTheRespawnGoesOut() {
    InGame game("~" + person("BOB", "False") + "~" + person("GRUB THE ORC KING"));
    QVERIFY(game.ready);
    // Gives BOB a short sword in the left hand, L1, which dying takes away.
    QVERIFY(game.lobby.serve("ITEMS-CARRIED:BOB~1|L1@WEAPONS!Short sword\xAC"
                             "1%100+12$0^"));
    // He stands on a road of a small map.
    WorldState& world = game.lobby.context->world();
    // 441 = 21 × 21 cells, every one road code 7.
    world.Map.readBinaryMap(QStringLiteral("BMAP:20:20:") + QStringLiteral("7~").repeated(441));
    world.PlayerX = 10;
    world.PlayerY = 10;
    QCOMPARE(game.lists().LeftHandItem.sText, QString("L1"));
    VitalsPanel& vitals = game.screen().vitals();
    // Sets health to exactly 30, so the 30-damage blow brings it to 0.
    vitals.addHealth(30 - vitals.pBarHealth()->value());
    QVERIFY(game.lobby.serve("ATTACKED:GRUB THE ORC KING~30\xAC+Cleaver"));
    // Dying sends only DIED.
    QVERIFY(game.lobby.sentExactly("DIED:#"));
    QVERIFY(game.state().PlayerDead);
    QCOMPARE(game.lastMessage(), QString("You have died, click 'Re-spawn' to start again."));
    QVERIFY(game.shown(game.screen().cmdRespawn()));
    // The killing blow is told once, whatever the server adds.
    const qsizetype messages = game.lobby.scrollTexts().size();
    QVERIFY(game.lobby.serve("KILLED:BOB^3~GRUB THE ORC KING"));
    QVERIFY(game.lobby.serve("ATTACKED:GRUB THE ORC KING~30\xAC+Cleaver"));
    QCOMPARE(game.lobby.scrollTexts().size(), messages);
    // Slot 0, BOB's own entry, shows his skull.
    QVERIFY(game.shown(game.people().Skull(0)));

    // Dead: the attack, a step, the mana report go nowhere.
    game.press(1);
    QTest::mouseClick(game.people().cmdAttack(), Qt::LeftButton);
    QTest::keyClick(&game.screen(), Qt::Key_Up);
    game.lobby.context->core().sender().SendCommand("MANAUPDATE:5");
    QVERIFY(game.lobby.sentExactly(""));

    QTest::mouseClick(game.screen().cmdRespawn(), Qt::LeftButton);
    // The re-spawn button sends RESPAWN and revives him.
    QVERIFY(game.lobby.sentExactly("RESPAWN:#"));
    QVERIFY(!game.state().PlayerDead);
    QVERIFY(!game.shown(game.screen().cmdRespawn()));
    // He comes back at 12;8 with full health, one re-spawn counted, the first tab shown and his
    // left hand empty.
    QCOMPARE(world.PlayerX, 12);
    QCOMPARE(world.PlayerY, 8);
    QCOMPARE(vitals.pBarHealth()->value(), 1000);
    QCOMPARE(vitals.lblRespawnCount()->text(), QString("1"));
    QCOMPARE(game.lastMessage(), QString("You have been re-spawned"));
    QCOMPARE(game.screen().currentTab(), 0);
    QVERIFY(game.lists().LeftHandItem.sText.isEmpty());
    QCOMPARE(game.screen().carriedPages()->imgLeftHand()->pictureNumber(), 0);
    // The cell of his death has become floor; the one he stands on is a road.
    QCOMPARE(world.Map.mapCodeText(gridCellOf({10, 10})), QString("0"));
    QCOMPARE(world.Map.mapCodeText(gridCellOf({12, 8})), QString("7"));
    // Alive again: he plays on.
    game.lobby.context->core().sender().SendCommand("MANAUPDATE:5");
    // The command held back while dead now goes out with its "#".
    QVERIFY(game.lobby.sentExactly("MANAUPDATE:5#"));
}

void TestGameCombat::killedByTheServer() {
    InGame game;
    QVERIFY(game.ready);
    // The server names bob as victim: he is dead at once, yet nothing is sent, not even DIED.
    QVERIFY(game.lobby.serve("KILLED:bob^3~ANN"));
    QVERIFY(game.state().PlayerDead);
    QVERIFY(game.shown(game.screen().cmdRespawn()));
    QCOMPARE(game.lastMessage(), QString("You have died, click 'Re-spawn' to start again."));
    QVERIFY(game.lobby.sentExactly(""));
    // Back in the lobby, the death stays behind: the lobby's commands go out.
    game.lobby.answerer.expect(DialogAnswerer::Answer::Yes);
    QTest::mouseClick(game.screen().cmdQuit(), Qt::LeftButton);
    QVERIFY(game.lobby.sentExactly("BACKTOLOBBY:#"));
    // Going back to the lobby clears the death.
    QVERIFY(!game.state().PlayerDead);
}

void TestGameCombat::respawnsOfOthers() {
    InGame game("~" + person("BOB", "False") + "~" +
                person("GRUB THE ORC KING", "True", "False", "True") + "~" +
                person("ALICE", "False"));
    QVERIFY(game.ready);
    // GRUB was served dead, so his skull shows from the start.
    QVERIFY(game.shown(game.people().Skull(1)));
    QVERIFY(game.lobby.serve("RESPAWN:AI^9~GRUB THE ORC KING"));
    QVERIFY(!game.shown(game.people().Skull(1)));
    // The AI's class from the re-spawn, 9, becomes its picture.
    QCOMPARE(game.people().RoomPlayerImage(1)->pictureNumber(), 9);
    QCOMPARE(game.lastMessage(), QString("GRUB THE ORC KING Re-spawned!"));

    // A player re-spawns elsewhere: he leaves this room, and the target
    // with him. ALICE is connection 3 in the lobby's list.
    game.press(2);
    // Connection 3 is ALICE: her slot 2 empties and the selection on her is dropped.
    QVERIFY(game.lobby.serve("RESPAWN:3^1"));
    QCOMPARE(game.people().lblRoomPlayer(2)->text(), QString());
    QCOMPARE(game.lastMessage(), QString("ALICE Re-spawned!"));
    QVERIFY(!game.lists().TargetSelected);
    QVERIFY(!game.shown(game.people().cmdAttack()));
    QCOMPARE(game.outlined(), -1);
    // Someone the lobby does not know: nothing happens.
    const qsizetype messages = game.lobby.scrollTexts().size();
    // An unknown connection and one that is not a number change nothing, not even the message
    // count.
    QVERIFY(game.lobby.serve("RESPAWN:99^1"));
    QVERIFY(game.lobby.serve("RESPAWN:x^1"));
    QCOMPARE(game.lobby.scrollTexts().size(), messages);
}

QTEST_MAIN(TestGameCombat)
#include "tst_game_combat.moc"
