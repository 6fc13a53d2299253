// Items: taking, dropping, holding and drinking, and the information panel.
// The rules that change the lists come first as tables; then the whole
// client in the game against a scripted server on loopback, clicked as a
// player clicks it.
#include "CarriedPages.h"
#include "ClientContext.h"
#include "DescriptionBox.h"
#include "GameLobby.h"
#include "GameTabs.h"
#include "InformationPanel.h"
#include "ItemActions.h"
#include "Potions.h"
#include "RaisedError.h"
#include "RoomItemsColumn.h"
#include "SlotPicture.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmDataWarehouse.h"
#include "frmGame.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// The program folder comes from a build-time definition; every GameLobby in this file starts from
// it.
const QString ProgramFolder = QStringLiteral(PELLORIN_PROGRAM_DIR);

/// One carried entry: picture|id@type!description¬wearing%repair+power$level.
QByteArray carried(const QByteArray& id, const QByteArray& type, const QByteArray& wearing = "0",
                   const QByteArray& description = "thing", const QByteArray& picture = "3") {
    // Repair 80, power 12 and level 0 are fixed for every entry, so the "Attack Power: 12" line
    // and the repair of 80 seen later come from here. For example, carried("W1", "WEAPONS") gives
    // 3|W1@WEAPONS!thing¬0%80+12$0.
    return picture + "|" + id + "@" + type + "!" + description + "\xAC" + wearing + "%80+12$0";
}

// Keeps only each row's sText, in list order, so two lists compare by which items they hold and
// where, and not by their other fields.
QStringList identifiers(const CarriedItemList& list) {
    QStringList ids;
    for (const ItemRecord& row : list.rows)
        ids += row.sText;
    return ids;
}

// The room list's counterpart of identifiers(), reading the sText of each room row in order.
QStringList roomIdentifiers(const GameLists& lists) {
    QStringList ids;
    for (const RoomItemRecord& row : lists.RoomItems.rows)
        ids += row.sText;
    return ids;
}

/// A player in the game at 010;010 holding the carried entries given.
struct InGame {
    // Each failed step returns early and leaves ready false: no login, a game that will not start,
    // or a first message other than exactly WHEREAMI. The location is set before the game starts,
    // and the TAKE and DROP commands below carry it.
    explicit InGame(const QByteArray& items = {}) {
        if (!lobby.loggedIn)
            return;
        lobby.context->world().CurrentLocation = QStringLiteral("010;010");
        if (!lobby.startGame() || !lobby.sentExactly("WHEREAMI:#"))
            return;
        // The entries are wrapped as one ITEMS-CARRIED command for BOB and closed by ^. An empty
        // argument serves nothing, and the player is then ready with empty pages.
        ready = items.isEmpty() || lobby.serve("ITEMS-CARRIED:BOB" + items + "^");
    }
    // Dereferences the lobby's game screen, which exists only once startGame has succeeded.
    frmGame& screen() { return *lobby.screen(); }
    CarriedPages& pages() { return *screen().carriedPages(); }
    // The same lists object that the command handlers change, so a test reads what a served
    // command did without going through the screen.
    GameLists& lists() { return lobby.context->world().Lists; }
    // Clicks the tab's button as a player would, so the page becomes visible by the screen's own
    // path. Tab 1 holds weapons and tab 3 the backpack.
    void showTab(int tab) { QTest::mouseClick(screen().tabs().tabButton(tab), Qt::LeftButton); }

    GameLobby lobby{ProgramFolder};
    bool ready = false;
};

} // namespace

// The potion and unreadable-answer cases call the rule functions directly on plain values. The
// other slots drive the whole client through the lobby.
class TestGameItems : public QObject {
    Q_OBJECT
private slots:
    // the rules
    void potions_data();
    void potions();
    void unreadableAnswersChangeNothing_data();
    void unreadableAnswersChangeNothing();

    // on the screen, over the wire
    void takingMovesAWeaponFromTheRoomToTheWeaponsPage();
    void othersTakingAndDropping();
    void selectingAWeaponFillsTheInformationPanel();
    void equippingAndUnequipping();
    void equippingWithBothHandsBusy();
    void droppingTheWeaponInTheRightHand();
    void dropConfirmationOfAnUnknownType();
    void usingPotions_data();
    void usingPotions();
    void aDeadPlayerDoesNothingWithItems();
    void theKeyboardTakesAndSelects();
};

// ---- the rules

void TestGameItems::potions_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    // -1 marks a description that potionByDescription must not know. Any other value is what
    // potionTarget must return.
    QTest::addColumn<int>("asked"); // -1: not a potion
    // At 300 of a 1000 top the target is 1300, so potionTarget itself does not hold the result to
    // the maximum. usingPotions shows where the bar is kept to its top.
    QTest::newRow("max health beyond the top") << "Max Health" << 300 << 1000 << 1300;
    QTest::newRow("small health") << "Small Health" << 100 << 1000 << 400;
    QTest::newRow("medium health") << "Medium Health" << 0 << 1000 << 600;
    // At a top of 1005, a value of 300 and a value of 301 both give 602, from below and from
    // above, as the row names put it.
    QTest::newRow("half rounds to even, down") << "Basic Grade Mana" << 300 << 1005 << 602;
    QTest::newRow("half rounds to even, up") << "Basic Grade Mana" << 301 << 1005 << 602;
    QTest::newRow("intermediate mana") << "Intermediate Mana" << 10 << 500 << 310;
    QTest::newRow("master mana fills") << "Master Grade Mana" << 10 << 1000 << 1000;
    // The lookup is exact: a lowercase name and a leading space are both unknown, as is an
    // ordinary item.
    QTest::newRow("case matters") << "max health" << 0 << 1000 << -1;
    QTest::newRow("padded is not known") << " Max Health" << 0 << 1000 << -1;
    QTest::newRow("bread") << "Bread" << 0 << 1000 << -1;
}

void TestGameItems::potions() {
    QFETCH(QString, description);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(int, asked);
    const std::optional<PotionEffect> potion = potionByDescription(description);
    // The presence of a potion must match the table. potionTarget is compared only when a potion
    // was found, so the -1 rows never reach it.
    QCOMPARE(potion.has_value(), asked >= 0);
    if (potion)
        QCOMPARE(potionTarget(*potion, value, maximum), asked);
}

void TestGameItems::unreadableAnswersChangeNothing_data() {
    // which picks the handler under test. The names give the command each number stands for.
    QTest::addColumn<int>("which"); // 0 TAKE-SUCCESS, 1 TAKEN, 2 DROP-SUCCESS, 3 DROPPED
    QTest::addColumn<QString>("arguments");
    // Each argument lacks a part its handler needs, or holds a value it cannot read, such as a
    // level that is not a number or is 70000.
    QTest::newRow("take: no level") << 0 << "R1@WEAPONS!axe~6|100";
    QTest::newRow("take: level no number") << 0 << "R1@WEAPONS!axe~6|100$x";
    QTest::newRow("taken: no description") << 1 << "R1~ANN|0";
    QTest::newRow("drop: no type") << 2 << "R1!axe$0";
    QTest::newRow("drop: level too big") << 2 << "R1@WEAPONS!axe$70000";
    QTest::newRow("dropped: no picture") << 3 << "R1~ANN|WEAPONS!axe";
}

void TestGameItems::unreadableAnswersChangeNothing() {
    QFETCH(int, which);
    QFETCH(QString, arguments);
    GameLists lists;
    // Both lists start with R1, so a handler that removed or added something before raising would
    // show in the comparison at the end.
    lists.RoomItems.append({"6", "R1", "WEAPONS", "axe", "0"});
    lists.CarriedWeapons.append({"6", "R1", "WEAPONS", "axe", "", "100", "12", 0});
    // A copy taken before the call, so the comparison sees the lists as they were and not a
    // reference to the changed ones.
    const GameLists before = lists;
    switch (which) {
    case 0:
        // The handler must raise RaisedError; returning quietly fails the row.
        QVERIFY_THROWS_EXCEPTION(RaisedError, applyTakeSuccess(lists, arguments));
        break;
    case 1:
        QVERIFY_THROWS_EXCEPTION(RaisedError, applyTaken(lists, arguments));
        break;
    case 2:
        QVERIFY_THROWS_EXCEPTION(RaisedError, applyDropSuccess(lists, arguments));
        break;
    default:
        QVERIFY_THROWS_EXCEPTION(RaisedError, applyDropped(lists, arguments));
    }
    // Only identifiers are compared: the room list and the carried weapons must hold the same
    // items in the same order as before.
    QCOMPARE(roomIdentifiers(lists), roomIdentifiers(before));
    QCOMPARE(identifiers(lists.CarriedWeapons), identifiers(before.CarriedWeapons));
}

// ---- on the screen

void TestGameItems::takingMovesAWeaponFromTheRoomToTheWeaponsPage() {
    InGame game;
    QVERIFY(game.ready);
    QVERIFY(game.lobby.serve("ROOM-ITEMS:010;010~6|R7@WEAPONS!Woodsman's axe$0^"));
    RoomItemsColumn& room = *game.screen().roomItemsColumn();
    // A room slot's tag is the item's identifier, and the served item lands in slot 0.
    QCOMPARE(room.RoomItem(0)->tag(), QString("R7"));

    // A click asks; the item stays in the room until the server answers.
    QTest::mouseClick(room.RoomItem(0), Qt::LeftButton);
    // sentExactly checks the whole of what was sent since the last check. A click sends TAKE with
    // the item and the current location.
    QVERIFY(game.lobby.sentExactly("TAKE:R7~010;010#"));
    QCOMPARE(roomIdentifiers(game.lists()), QStringList{"R7"});
    // An empty slot asks for nothing.
    QTest::mouseClick(room.RoomItem(1), Qt::LeftButton);
    // An empty expectation asserts that nothing at all was sent.
    QVERIFY(game.lobby.sentExactly(""));

    // The answer holds picture 6 and 90 after the bar, but no power. The carried row still gets a
    // power of 100, and 90 as its state of repair.
    QVERIFY(game.lobby.serve("TAKE-SUCCESS:R7@WEAPONS!Woodsman's axe~6|90$0"));
    // A successful take empties the room list and the room slot's tag together, and the new weapon
    // fills carried slot 0 with picture 6.
    QVERIFY(game.lists().RoomItems.rows.isEmpty());
    QCOMPARE(room.RoomItem(0)->tag(), QString());
    const ItemRecord* axe = game.lists().CarriedWeapons.rowAt(0);
    QVERIFY(axe);
    QCOMPARE(axe->sText, QString("R7"));
    QCOMPARE(axe->sPower, QString("100"));
    QCOMPARE(axe->sStateOfRepair, QString("90"));
    QCOMPARE(game.pages().CarriedItem(0)->tag(), QString("R7"));
    QCOMPARE(game.pages().CarriedItem(0)->pictureNumber(), 6);
    // The scroll line and its colour code are both checked, so a change in either breaks this
    // test.
    QCOMPARE(game.lobby.scrollTexts().last(), QString("You have taken the Woodsman's axe"));
    QCOMPARE(game.lobby.scrollColours().last(), 16711680);

    // A failure with empty arguments still writes a line, with a different colour code and a
    // trailing space.
    QVERIFY(game.lobby.serve("TAKE-FAILED:"));
    QCOMPARE(game.lobby.scrollTexts().last(), QString("You have failed to take the item "));
    QCOMPARE(game.lobby.scrollColours().last(), 255);
}

void TestGameItems::othersTakingAndDropping() {
    InGame game;
    QVERIFY(game.ready);
    QVERIFY(game.lobby.serve("ROOM-ITEMS:010;010~6|R7@WEAPONS!axe$0~59|R8@BACKPACK!bread$0^"));
    // TAKEN by another player removes R7 from the room by its identifier and leaves R8. Their name
    // and the description go into the scroll line.
    QVERIFY(game.lobby.serve("TAKEN:R7~ANN|0~axe"));
    QCOMPARE(roomIdentifiers(game.lists()), QStringList{"R8"});
    QCOMPARE(game.lobby.scrollTexts().last(), QString("ANN has taken the axe"));
    QCOMPARE(game.lobby.scrollColours().last(), 255);

    // DROPPED appends C4 at the end of the room list with picture 1 from the arguments, so it is
    // drawn in the slot after R8.
    QVERIFY(game.lobby.serve("DROPPED:C4~ANN|1@WEAPONS!Short sword"));
    QCOMPARE(roomIdentifiers(game.lists()), (QStringList{"R8", "C4"}));
    QCOMPARE(game.lists().RoomItems.rowAt(1)->sNumber, QString("1"));
    QCOMPARE(game.screen().roomItemsColumn()->RoomItem(1)->tag(), QString("C4"));
    QCOMPARE(game.lobby.scrollTexts().last(), QString("ANN has dropped the Short sword"));
    QCOMPARE(game.lobby.scrollColours().last(), 16711680);
}

void TestGameItems::selectingAWeaponFillsTheInformationPanel() {
    // The sword has picture 1 and the torch picture 58. The item details are stored under those
    // same numbers, and the panel finds its text through them.
    InGame game("~" + carried("W1", "WEAPONS", "0", "Short sword", "1") + "~" +
                carried("B1", "BACKPACK", "0", "Torch", "58"));
    QVERIFY(game.ready);
    ItemDetailsRecord sword;
    sword.Description = "A plain blade.";
    sword.DefencePower = 3;
    // Items.set fills the world's item details. The panel's description and defence line come from
    // here, while the attack line's 12 comes from the carried entry.
    game.lobby.context->world().Items.set(1, sword);
    ItemDetailsRecord torch;
    torch.Description = "It burns for hours.";
    game.lobby.context->world().Items.set(58, torch);
    InformationPanel& panel = *game.screen().pctDisplay0();

    game.showTab(1);
    QTest::mouseClick(game.pages().CarriedItem(0), Qt::LeftButton);
    QVERIFY(game.pages().CarriedItem(0)->isRaised());
    QVERIFY(game.pages().cmdDrop(0)->isEnabled());
    QVERIFY(game.pages().cmdEquip()->isEnabled());
    // The information text starts with a newline before the description.
    QCOMPARE(panel.rtbInformation()->toPlainText(), QString("\nA plain blade."));
    QCOMPARE(panel.lblPowerInfo()->text(), QString("Attack Power: 12 at 100% strength"));
    QCOMPARE(panel.lblDefenceInfo()->text(), QString("Defence Power: 3 at 100% strength"));
    QVERIFY(!panel.lblPowerInfo()->isHidden());

    // The selected slot again changes nothing: not the panel, not the buttons.
    panel.lblTitle()->setText("untouched");
    game.pages().cmdDrop(0)->setEnabled(false);
    QTest::mouseClick(game.pages().CarriedItem(0), Qt::LeftButton);
    QCOMPARE(panel.lblTitle()->text(), QString("untouched"));
    QVERIFY(!game.pages().cmdDrop(0)->isEnabled());
    QVERIFY(game.pages().CarriedItem(0)->isRaised());

    // Information shows the panel in place of the room's text; a click on
    // it puts them back.
    game.pages().cmdInformation(0)->setEnabled(true);
    QTest::mouseClick(game.pages().cmdInformation(0), Qt::LeftButton);
    QVERIFY(panel.isVisible());
    QVERIFY(game.screen().rtb2()->isHidden());
    // Clicking the panel itself hides it and shows the room's text again.
    QTest::mouseClick(&panel, Qt::LeftButton);
    QVERIFY(panel.isHidden());
    QVERIFY(!game.screen().rtb2()->isHidden());

    // A backpack item: its title and text, no power lines.
    game.showTab(3);
    // A backpack selection shows its description as the title and hides both power lines; Use
    // becomes available.
    QTest::mouseClick(game.pages().BackPack(0), Qt::LeftButton);
    QCOMPARE(panel.lblTitle()->text(), QString("Torch"));
    QCOMPARE(panel.rtbInformation()->toPlainText(), QString("\nIt burns for hours."));
    QVERIFY(panel.lblPowerInfo()->isHidden());
    QVERIFY(panel.lblDefenceInfo()->isHidden());
    QVERIFY(game.pages().cmdUse()->isEnabled());
    // Selecting and showing information send nothing to the server.
    QVERIFY(game.lobby.sentExactly(""));
}

void TestGameItems::equippingAndUnequipping() {
    InGame game("~" + carried("W1", "WEAPONS", "0", "Short sword", "1") + "~" +
                carried("W2", "WEAPONS", "1", "Dagger", "4"));
    QVERIFY(game.ready);
    game.showTab(1);
    // Wearing 1 puts W2 in the left hand when the list arrives, so the weapons page holds only W1.
    QCOMPARE(game.pages().imgLeftHand()->tag(), QString("W2"));

    // The left hand is busy: the sword goes into the right one at once.
    QTest::mouseClick(game.pages().CarriedItem(0), Qt::LeftButton);
    QTest::mouseClick(game.pages().cmdEquip(), Qt::LeftButton);
    // With the left hand taken, EQUIP names hand 2. The client moves the weapon locally at once,
    // before any answer: hand set, weapon list emptied, drop disabled.
    QVERIFY(game.lobby.sentExactly("EQUIP:W1~2#"));
    QCOMPARE(game.lists().RightHandItem.sText, QString("W1"));
    QCOMPARE(game.pages().imgRightHand()->tag(), QString("W1"));
    QCOMPARE(game.pages().imgRightHand()->pictureNumber(), 1);
    QCOMPARE(game.pages().imgRightHand()->toolTip(), QString("Short sword"));
    QVERIFY(game.lists().CarriedWeapons.rows.isEmpty());
    QVERIFY(!game.pages().cmdDrop(0)->isEnabled());

    // EQUIPPED sets the vitals' attack and defence bars and each hand's repair bar. The right
    // hand's bar takes the 50 of the entry for hand 2.
    QVERIFY(game.lobby.serve("EQUIPPED:@1~12|80@2~-8|50"));
    QCOMPARE(game.screen().vitals().prgAttackPower()->value(), 10);
    QCOMPARE(game.screen().vitals().prgDefencePower()->value(), 4);
    QCOMPARE(game.pages().prgRightWeapon()->value(), 50);

    // A click on a hand gives the weapon back to the page.
    QTest::mouseClick(game.pages().imgLeftHand(), Qt::LeftButton);
    // UNEQUIP is sent and the hand cleared locally. W2 goes back to the page with a repair of 80.
    QVERIFY(game.lobby.sentExactly("UNEQUIP:W2#"));
    QCOMPARE(game.lists().LeftHandItem, HandItem{});
    QCOMPARE(game.pages().imgLeftHand()->tag(), QString());
    QVERIFY(game.pages().prgLeftWeapon()->isHidden());
    QCOMPARE(identifiers(game.lists().CarriedWeapons), QStringList{"W2"});
    QCOMPARE(game.lists().CarriedWeapons.rowAt(0)->sStateOfRepair, QString("80"));
    // An empty hand sends nothing.
    QTest::mouseClick(game.pages().imgLeftHand(), Qt::LeftButton);
    QVERIFY(game.lobby.sentExactly(""));

    // An empty EQUIPPED zeroes the attack bar and hides the right hand's repair bar.
    QVERIFY(game.lobby.serve("EQUIPPED:"));
    QCOMPARE(game.screen().vitals().prgAttackPower()->value(), 0);
    QVERIFY(game.pages().prgRightWeapon()->isHidden());

    // A double click (a click, then the double) holds the weapon in the
    // hand that is free.
    QTest::mouseClick(game.pages().CarriedItem(0), Qt::LeftButton);
    // The single click first selects. The double click then equips into hand 1, the free one now
    // that W1 is in the right hand.
    QTest::mouseDClick(game.pages().CarriedItem(0), Qt::LeftButton);
    QVERIFY(game.lobby.sentExactly("EQUIP:W2~1#"));
}

void TestGameItems::equippingWithBothHandsBusy() {
    InGame game("~" + carried("W1", "WEAPONS") + "~" + carried("L", "WEAPONS", "1") + "~" +
                carried("R", "WEAPONS", "2"));
    QVERIFY(game.ready);
    game.showTab(1);
    QTest::mouseClick(game.pages().CarriedItem(0), Qt::LeftButton);
    QTest::mouseClick(game.pages().cmdEquip(), Qt::LeftButton);
    // waitForDialogs blocks until the answerer has handled one dialog; its text is checked exactly
    // as the client shows it.
    QVERIFY(game.lobby.answerer.waitForDialogs(1));
    QCOMPARE(game.lobby.answerer.texts(), QStringList{"You're hands are full!"});
    QVERIFY(game.lobby.sentExactly(""));
    // Neither the list nor the hands change when both are full.
    QCOMPARE(identifiers(game.lists().CarriedWeapons), QStringList{"W1"});
    QCOMPARE(game.lists().LeftHandItem.sText, QString("L"));
    QCOMPARE(game.lists().RightHandItem.sText, QString("R"));
}

void TestGameItems::droppingTheWeaponInTheRightHand() {
    InGame game("~" + carried("W1", "WEAPONS") + "~" +
                carried("R", "WEAPONS", "2", "Short sword", "1"));
    QVERIFY(game.ready);
    game.showTab(1);
    QTest::mouseClick(game.pages().CarriedItem(0), Qt::LeftButton);
    QTest::mouseClick(game.pages().cmdDrop(0), Qt::LeftButton);
    // DROP carries the current location. The button is disabled and the slot lowered at once, but
    // W1 stays listed until the server answers.
    QVERIFY(game.lobby.sentExactly("DROP:W1~010;010#"));
    QVERIFY(!game.pages().cmdDrop(0)->isEnabled());
    QVERIFY(!game.pages().CarriedItem(0)->isRaised());

    // The server confirms the drop of the held sword: back from the hand,
    // out of the list, into the room with its picture.
    QVERIFY(game.lobby.serve("DROP-SUCCESS:R@WEAPONS!Short sword$0"));
    QCOMPARE(game.lists().RightHandItem, HandItem{});
    QCOMPARE(game.pages().imgRightHand()->pictureNumber(), 0);
    QCOMPARE(identifiers(game.lists().CarriedWeapons), QStringList{"W1"});
    QCOMPARE(roomIdentifiers(game.lists()), QStringList{"R"});
    // The room row takes picture 1 from the held sword, and the room slot shows it by tag.
    QCOMPARE(game.lists().RoomItems.rowAt(0)->sNumber, QString("1"));
    QCOMPARE(game.screen().roomItemsColumn()->RoomItem(0)->tag(), QString("R"));
    QCOMPARE(game.lobby.scrollTexts().last(), QString("You have dropped the Short sword"));
}

void TestGameItems::dropConfirmationOfAnUnknownType() {
    InGame game("~" + carried("B1", "BACKPACK"));
    QVERIFY(game.ready);
    // ROCK is no carried type: an error dialog appears and B1 stays in the backpack list.
    QVERIFY(game.lobby.serve("DROP-SUCCESS:B1@ROCK!a rock$0"));
    QVERIFY(game.lobby.answerer.waitForDialogs(1));
    QCOMPARE(game.lobby.answerer.texts(), QStringList{"ERROR!"});
    // No list gave it up, yet the room lists it, without a picture.
    QCOMPARE(identifiers(game.lists().BackpackItems), QStringList{"B1"});
    // The room still gains B1, with an empty picture number since no list supplied one.
    QCOMPARE(roomIdentifiers(game.lists()), QStringList{"B1"});
    QCOMPARE(game.lists().RoomItems.rowAt(0)->sNumber, QString());
}

void TestGameItems::usingPotions_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<int>("health");
    QTest::addColumn<int>("mana");
    // An empty value means a dialog instead of a command. The last two columns are the bar values
    // after use.
    QTest::addColumn<QByteArray>("sent"); // empty: nothing is sent
    QTest::addColumn<int>("healthAfter");
    QTest::addColumn<int>("manaAfter");
    // The bars keep to their tops: 300 + 1000 leaves the health bar at 1000.
    QTest::newRow("max health at 300 of 1000")
        << QByteArray("Max Health") << 300 << 0 << QByteArray("USEITEM:P1~1000#") << 1000 << 0;
    // Small Health at 100 asks 400, which is sent and set on the health bar.
    QTest::newRow("small health") << QByteArray("Small Health") << 100 << 0
                                  << QByteArray("USEITEM:P1~400#") << 400 << 0;
    // Master Grade Mana raises mana from 20 to 1000, and the health bar stays as set.
    QTest::newRow("master mana") << QByteArray("Master Grade Mana") << 1000 << 20
                                 << QByteArray("USEITEM:P1~1000#") << 1000 << 1000;
    // A plain item sends nothing, and both bars keep their values.
    QTest::newRow("not a potion") << QByteArray("Bread") << 500 << 20 << QByteArray() << 500 << 20;
}

void TestGameItems::usingPotions() {
    QFETCH(QByteArray, description);
    QFETCH(int, health);
    QFETCH(int, mana);
    QFETCH(QByteArray, sent);
    QFETCH(int, healthAfter);
    QFETCH(int, manaAfter);
    InGame game("~" + carried("P1", "BACKPACK", "0", description, "26"));
    QVERIFY(game.ready);
    VitalsPanel& vitals = game.screen().vitals();
    // The bars are set directly before the click, since potionTarget works from their current
    // values and tops.
    vitals.pBarHealth()->setValue(health);
    vitals.prgMana()->setValue(mana);
    game.showTab(3);
    QTest::mouseClick(game.pages().BackPack(0), Qt::LeftButton);
    QTest::mouseClick(game.pages().cmdUse(), Qt::LeftButton);
    if (sent.isEmpty()) {
        QVERIFY(game.lobby.answerer.waitForDialogs(1));
        QCOMPARE(game.lobby.answerer.texts(), QStringList{"Cannot Use Bread Here"});
        QVERIFY(game.lobby.sentExactly(""));
        // A refused item stays in the backpack.
        QCOMPARE(identifiers(game.lists().BackpackItems), QStringList{"P1"});
    } else {
        QVERIFY(game.lobby.sentExactly(sent));
        // A used potion leaves the backpack list and its slot at once, along with the scroll line
        // naming it.
        QVERIFY(game.lists().BackpackItems.rows.isEmpty());
        QCOMPARE(game.pages().BackPack(0)->tag(), QString());
        QCOMPARE(game.lobby.scrollTexts().last(), "You have used the " + description);
    }
    QCOMPARE(vitals.pBarHealth()->value(), healthAfter);
    QCOMPARE(vitals.prgMana()->value(), manaAfter);
    // In every case the Use button ends disabled.
    QVERIFY(!game.pages().cmdUse()->isEnabled());
}

void TestGameItems::aDeadPlayerDoesNothingWithItems() {
    InGame game("~" + carried("W1", "WEAPONS") + "~" + carried("L", "WEAPONS", "1"));
    QVERIFY(game.ready);
    QVERIFY(game.lobby.serve("ROOM-ITEMS:010;010~6|R7@WEAPONS!axe$0^"));
    // KILLED naming BOB marks the player dead, shown by the respawn button becoming visible.
    QVERIFY(game.lobby.serve("KILLED:BOB^1~GRUB THE ORC KING"));
    QVERIFY(!game.screen().cmdRespawn()->isHidden());
    game.showTab(1);
    QTest::mouseClick(game.pages().CarriedItem(0), Qt::LeftButton);
    // A click no longer raises the slot, so nothing is selected for the buttons to act on.
    QVERIFY(!game.pages().CarriedItem(0)->isRaised());
    QTest::mouseClick(game.screen().roomItemsColumn()->RoomItem(0), Qt::LeftButton);
    // The hand keeps its weapon too: the server would not hear of it.
    QTest::mouseClick(game.pages().imgLeftHand(), Qt::LeftButton);
    // Selecting, taking from the room and unequipping all sent nothing.
    QVERIFY(game.lobby.sentExactly(""));
    QCOMPARE(game.lists().LeftHandItem.sText, QString("L"));
}

void TestGameItems::theKeyboardTakesAndSelects() {
    InGame game("~" + carried("W1", "WEAPONS") + "~" + carried("W2", "WEAPONS", "0", "Axe", "2") +
                "~" + carried("B1", "BACKPACK"));
    QVERIFY(game.ready);
    QVERIFY(game.lobby.serve("ROOM-ITEMS:010;010~6|R7@WEAPONS!axe$0~59|R8@BACKPACK!bread$0^"));
    frmGame& screen = game.screen();
    // The window must be active for key clicks on it to reach its shortcuts, hence the wait.
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));

    // Ctrl and the slot's number take a room item, as a click does; the
    // key is named beside the item.
    SlotPicture* bread = screen.roomItemsColumn()->RoomItem(1);
    QEvent enter(QEvent::Enter);
    // An Enter event makes the slot fill its tooltip. Room slot 1 is named with Ctrl+2, its index
    // plus one, in the platform's native text.
    QCoreApplication::sendEvent(bread, &enter);
    QCOMPARE(bread->toolTip(),
             "bread (" + QKeySequence("Ctrl+2").toString(QKeySequence::NativeText) + ")");
    QTest::keyClick(&screen, Qt::Key_2, Qt::ControlModifier);
    QVERIFY(game.lobby.sentExactly("TAKE:R8~010;010#"));
    // An empty slot takes nothing.
    QTest::keyClick(&screen, Qt::Key_5, Qt::ControlModifier);
    QVERIFY(game.lobby.sentExactly(""));

    // Alt+Right and Alt+Left walk the page in front, round it.
    game.showTab(1);
    const auto raised = [&] { return game.pages().selectedSlot(CarriedPage::Weapons); };
    const QList<std::pair<Qt::Key, int>> steps{
        {Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 0}, {Qt::Key_Left, 1}};
    for (const auto& [key, slot] : steps) {
        QTest::keyClick(&screen, key, Qt::AltModifier);
        QCOMPARE(raised(), slot);
        QVERIFY(game.pages().CarriedItem(slot)->isRaised());
    }
    // The item buttons act on what the keys selected.
    QSignalSpy equipped(game.pages().cmdEquip(), &QPushButton::clicked);
    QTest::keyClick(&screen, Qt::Key_E, Qt::AltModifier);
    // A key clicks its button as a short animation does.
    QTRY_COMPARE_WITH_TIMEOUT(equipped.count(), 1, 2000);
    // Slot 1 holds W2, and with both hands free the equip goes to hand 1.
    QVERIFY(game.lobby.sentExactly("EQUIP:W2~1#"));
    // The backpack page is its own walk.
    game.showTab(3);
    QTest::keyClick(&screen, Qt::Key_Left, Qt::AltModifier);
    // The backpack page has its own selection; Left from none selects its only item, at slot 0.
    QCOMPARE(game.pages().selectedSlot(CarriedPage::Backpack), 0);
}

QTEST_MAIN(TestGameItems)
#include "tst_game_items.moc"
