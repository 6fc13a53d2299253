// The game screen's list parts (people, room items, carried pages) and the
// list commands: the commands arrive through the receive path and the
// dispatcher to the real handlers, the parts draw the lists, and the paging
// buttons move the pages.
#include "CarriedPages.h"
#include "CoreFixture.h"
#include "GameLists.h"
#include "GameLobby.h"
#include "GameParts.h"
#include "GameTabs.h"
#include "ListScreen.h"
#include "ListsController.h"
#include "PeopleColumn.h"
#include "RoomItemsColumn.h"
#include "SelectionOutline.h"
#include "SlotPicture.h"
#include "VitalsPanel.h"
#include "WidgetPlacement.h"
#include "frmGame.h"

#include <QEnterEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// Stands in for the game frame. It counts ResetFocus calls, holds the gold label's text (starting
// at "100"), and does nothing for the other calls; currentTab is always 0.
class RecordingFrame : public GameFrame {
public:
    void DisplayScrollMessage(const QString&, std::uint32_t) override {}
    void ResetFocus() override { ++focusResets; }
    QString goldLabel() const override { return gold; }
    void setGoldLabel(const QString& value) override { gold = value; }
    void showRoomDescription(const QString&) override {}
    int currentTab() const override { return 0; }
    void selectTab(int) override {}
    void hideInformationPanel() override {}
    void setHelpEnabled(bool) override {}

    int focusResets = 0;
    QString gold = "100";
};

// Counts SetButtons calls, which the room-people handler makes to unlock movement.
class RecordingMovement : public MapMovement {
public:
    void SetButtons() override { ++setButtons; }
    void LockGameControls() override {}

    int setButtons = 0;
};

// Each number gets a 48 by 48 fill whose hue steps by 37 degrees, so nearby pictures differ. For
// example, n = 10 gives a hue of 370 % 360 = 10.
QPixmap swatch(int n) {
    QPixmap picture(48, 48);
    picture.fill(QColor::fromHsv((n * 37) % 360, 200, 200));
    return picture;
}

/// The parts on a plain host window, with doubles of the frame and the map.
class TestScreen {
public:
    // The parts are parented to host, which deletes them. The carried pages get host as each of
    // their three page parents. The frame, movement and host are declared before the part
    // pointers, so they exist when the initialisers run and outlive the parts.
    TestScreen(GameLists& lists, ListPictures pictures)
        : people(new PeopleColumn(lists, pictures, recordingFrame, &host))
        , roomItems(new RoomItemsColumn(lists, pictures, recordingFrame, &host))
        , carried(new CarriedPages(lists, pictures, recordingFrame, &host, {&host, &host, &host})) {
        // Sized from twips to the game window's size. The two columns are placed at their own twip
        // constants, which the skull position check relies on.
        host.resize(twipsToPixels(12020, 9405));
        placeTwips(people, PeopleColumn::LeftTwips, PeopleColumn::TopTwips,
                   PeopleColumn::WidthTwips, PeopleColumn::HeightTwips);
        placeTwips(roomItems, RoomItemsColumn::LeftTwips, RoomItemsColumn::TopTwips,
                   RoomItemsColumn::WidthTwips, RoomItemsColumn::HeightTwips);
    }

    // Hands the controller the frame, movement and the three parts as pointers into this object.
    ListScreen pieces() {
        return {&recordingFrame, &recordingMovement, people, roomItems, carried};
    }

    RecordingFrame recordingFrame;
    RecordingMovement recordingMovement;
    QWidget host;
    PeopleColumn* people;
    RoomItemsColumn* roomItems;
    CarriedPages* carried;
};

/// The client core with the list commands registered to a controller, and
/// a screen that can be loaded and unloaded.
struct ListsFixture {
    // Fills 40 item and 40 small pictures, more than the picture numbers the commands below use.
    // The short names RI and RP reach the same handlers as the long ones.
    ListsFixture() {
        for (int n = 1; n <= 40; ++n) {
            items.add(swatch(n));
            small.add(swatch(100 + n));
        }
        misc.add(swatch(7));
        f.core.dispatcher().registerCommands({
            {"ITEMS-CARRIED", handlerOf(controller, &ListsController::onItemsCarried)},
            {"ROOM-ITEMS", handlerOf(controller, &ListsController::onRoomItems)},
            {"RI", handlerOf(controller, &ListsController::onRoomItems)},
            {"ROOM-PEOPLE", handlerOf(controller, &ListsController::onRoomPeople)},
            {"RP", handlerOf(controller, &ListsController::onRoomPeople)},
            {"ARRIVED", handlerOf(controller, &ListsController::onArrived)},
            {"DEPARTED", handlerOf(controller, &ListsController::onDeparted)},
        });
    }

    TestScreen& load() {
        // Replacing the unique_ptr deletes any earlier screen. The pictures are built over the
        // fixture's lists, which outlive every screen.
        screen = std::make_unique<TestScreen>(lists, ListPictures{items, small, misc});
        return *screen;
    }

    /// One command through the receive path and a dispatcher tick.
    bool deliver(const QByteArray& command) {
        // The command goes in as a plain frame on the receive path. Dispatcher ticks run until the
        // ring is empty, and the result reports whether it emptied.
        f.arrive(ScriptedPeer::plainFrame(command));
        return f.tickUntil([this] { return f.core.ring().isEmpty(); });
    }

    CoreFixture f;
    GameLists lists;
    PictureList items;
    PictureList small;
    PictureList misc;
    // The callback asks for the screen each time it is needed. Without a loaded screen it gives an
    // empty ListScreen, so commands can change the lists with nothing drawn.
    ListsController controller{{lists,
                                f.core.sender(),
                                f.core.infoList(),
                                [this] { return screen ? screen->pieces() : ListScreen{}; },
                                {}}};
    std::unique_ptr<TestScreen> screen;
};

// A slot hidden from the host shows as "-". A visible slot shows its tag, so a visible empty slot
// shows as "".
QStringList tags(const QList<SlotPicture*>& cells, const QWidget& host) {
    QStringList shown;
    for (SlotPicture* slot : cells)
        shown.append(slot->isVisibleTo(&host) ? slot->tag() : QStringLiteral("-"));
    return shown;
}

QList<SlotPicture*> weaponSlots(const CarriedPages& pages) {
    QList<SlotPicture*> cells;
    // WeaponSlots is 9, as the hidden(9) comparisons for the weapons page require.
    for (int k = 0; k < CarriedPages::WeaponSlots; ++k)
        cells.append(pages.CarriedItem(k));
    return cells;
}

QList<SlotPicture*> backpackSlots(const CarriedPages& pages) {
    QList<SlotPicture*> cells;
    for (int k = 0; k < CarriedPages::BackpackSlots; ++k)
        cells.append(pages.BackPack(k));
    return cells;
}

QList<SlotPicture*> spellSlots(const CarriedPages& pages) {
    QList<SlotPicture*> cells;
    for (int k = 0; k < CarriedPages::SpellSlots; ++k)
        cells.append(pages.Spells(k));
    return cells;
}

// The expected tags for a page of count slots that are all hidden.
QStringList hidden(int count) {
    return QStringList(count, QStringLiteral("-"));
}

/// A carried item entry: number|id@type!description¬wearing%repair+power$level.
QByteArray carried(const QByteArray& id, const QByteArray& type, const QByteArray& wearing = "0",
                   const QByteArray& description = "thing") {
    // Every entry has picture 3, repair 80, power 5 and level 2; a spell's level label reads "2".
    return "3|" + id + "@" + type + "!" + description + "\xAC" + wearing + "%80+5$2";
}

QByteArray person(const QByteArray& name, const QByteArray& dead = "False",
                  const QByteArray& hiddenFlag = "0") {
    // Every person has picture 4 and level 7. The last two flags are read back as lblIsAI "True"
    // and lblTalkative "False".
    return name + "^4@" + dead + "|7_1+" + hiddenFlag + "}True}False";
}

// Rows are numbered from 0 after the prefix, so after paging, slot 0 shows prefix plus the offset.
// The padded description tests nothing here.
void fillItems(CarriedItemList& list, int count, const QString& prefix) {
    for (int row = 0; row < count; ++row) {
        ItemRecord item;
        item.sNumber = "1";
        item.sText = prefix + QString::number(row);
        item.sItemDescription = "  about " + item.sText + "  ";
        list.append(item);
    }
}

} // namespace

class TestGameLists : public QObject {
    Q_OBJECT
private slots:
    void goldEntryAnsweredOnTheWire();
    void handsByWearing_data();
    void handsByWearing();
    void caretCutsOnlyTheItemLists();
    void roomItemsStopAtTwoHundred();
    void pageSteps_data();
    void pageSteps();
    void carriedPagingDropsTheSelection();
    void peoplePagingCarriesTheSelection();
    void roomPeopleHiddenAndDead();
    void unreadablePeopleStillUnlockMovement();
    void departed_data();
    void departed();
    void tooltips_data();
    void tooltips();
    void listsChangeWithoutAScreen();
    void listsOnTheGameScreen();
};

void TestGameLists::goldEntryAnsweredOnTheWire() {
    ListsFixture x;
    TestScreen& screen = x.load();
    // This test goes over a real connection to the scripted peer, so the replies are checked as
    // bytes on the wire.
    QVERIFY(x.f.connectToPeer());

    // Two gold entries sit among a weapon and a potion; the text before the first ~ and after the
    // ^ is ignored.
    x.f.peer->send(ScriptedPeer::plainFrame("ITEMS-CARRIED:head~" + carried("W1", "WEAPONS") +
                                            "~3|A7@GOLD!250\xAC"
                                            "0%0+0$0~" +
                                            carried("P1", "POTION") +
                                            "~3|B9@GOLD!25.4\xAC"
                                            "0%0+0$0^trailer"));
    // DELETE-GOLD:B9 is the last reply expected, so waiting for it means both gold entries have
    // been answered.
    QVERIFY(x.f.tickUntil([&] { return x.f.peer->received().contains("DELETE-GOLD:B9#"); }));

    // Each gold entry is answered in list order.
    QCOMPARE(x.f.peer->received(), QByteArray("DELETE-GOLD:A7#DELETE-GOLD:B9#"));
    // Gold goes to the label and not to a page: 100 + 250 + 25 = 375, so the entry of 25.4 counts
    // as 25.
    QCOMPARE(screen.recordingFrame.gold, QString("375"));
    QStringList weapons = hidden(9);
    weapons[0] = "W1";
    QCOMPARE(tags(weaponSlots(*screen.carried), screen.host), weapons);
    QStringList backpack = hidden(15);
    backpack[0] = "P1";
    // The POTION entry lands on the backpack page.
    QCOMPARE(tags(backpackSlots(*screen.carried), screen.host), backpack);
    QCOMPARE(screen.carried->prgStateOfRepair(0)->value(), 80);
}

void TestGameLists::handsByWearing_data() {
    QTest::addColumn<QByteArray>("wearing");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("firstWeapon");

    // Wearing 1 puts the weapon in the left hand and off the weapons page; 2 does the same for the
    // right hand.
    QTest::newRow("left hand") << QByteArray("1") << "H"
                               << ""
                               << "-";
    QTest::newRow("right hand") << QByteArray("2") << ""
                                << "H"
                                << "-";
    // Wearing 3 names no hand, and the weapon is shown nowhere.
    QTest::newRow("unknown hand: dropped") << QByteArray("3") << ""
                                           << ""
                                           << "-";
    // 0 and an empty wearing both leave the weapon on the page.
    QTest::newRow("not held") << QByteArray("0") << ""
                              << ""
                              << "H";
    QTest::newRow("empty: not held") << QByteArray("") << ""
                                     << ""
                                     << "H";
}

void TestGameLists::handsByWearing() {
    QFETCH(QByteArray, wearing);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, firstWeapon);
    ListsFixture x;
    TestScreen& screen = x.load();

    QVERIFY(x.deliver("ITEMS-CARRIED:~" + carried("H", "WEAPONS", wearing) + "^"));

    CarriedPages& pages = *screen.carried;
    QCOMPARE(pages.imgLeftHand()->tag(), left);
    QCOMPARE(pages.imgRightHand()->tag(), right);
    // A held weapon shows its picture, 3, and its repair, 80. An empty hand shows picture 0 and a
    // bar at 0.
    QCOMPARE(pages.imgLeftHand()->pictureNumber(), left.isEmpty() ? 0 : 3);
    QCOMPARE(pages.prgLeftWeapon()->value(), left.isEmpty() ? 0 : 80);
    QCOMPARE(pages.prgRightWeapon()->value(), right.isEmpty() ? 0 : 80);
    QCOMPARE(tags(weaponSlots(pages), screen.host).first(), firstWeapon);

    // A new list leaves the hands as they are.
    QVERIFY(x.deliver("ITEMS-CARRIED:^"));
    QCOMPARE(pages.imgLeftHand()->tag(), left);
    QCOMPARE(pages.imgRightHand()->tag(), right);
    QCOMPARE(tags(weaponSlots(pages), screen.host), hidden(9));
    QCOMPARE(tags(spellSlots(pages), screen.host), hidden(9));
    QCOMPARE(tags(backpackSlots(pages), screen.host), hidden(15));
}

void TestGameLists::caretCutsOnlyTheItemLists() {
    ListsFixture x;
    TestScreen& screen = x.load();

    QVERIFY(
        x.deliver("ITEMS-CARRIED:~" + carried("S1", "SPELLS") + "^~" + carried("S2", "SPELLS")));
    // The room list also stops at ^: R3 is not read, and slot 2 is visible with an empty tag.
    QVERIFY(x.deliver("RI:~5|R1@SPELLS!a spell$4~6|R2@ROCK!a rock$9^~7|R3@ROCK!after$1"));
    // The people list has no ^, and both names are read.
    QVERIFY(x.deliver("RP:~" + person("ANN") + "~" + person("BOB")));

    QCOMPARE(tags(spellSlots(*screen.carried), screen.host).mid(0, 2), QStringList({"S1", "-"}));
    // The level label takes the entry's level, 2.
    QCOMPARE(screen.carried->SpellLevel(0)->text(), QString("2"));
    QCOMPARE(tags({screen.roomItems->RoomItem(0), screen.roomItems->RoomItem(1),
                   screen.roomItems->RoomItem(2)},
                  screen.host),
             QStringList({"R1", "R2", ""}));
    // Only a spell shows its level.
    QVERIFY(screen.roomItems->RoomLevel(0)->isVisibleTo(&screen.host));
    // A room spell shows its level, 4; the rock's level label stays hidden.
    QCOMPARE(screen.roomItems->RoomLevel(0)->text(), QString("4"));
    QVERIFY(!screen.roomItems->RoomLevel(1)->isVisibleTo(&screen.host));
    QCOMPARE(screen.people->lblRoomPlayer(0)->text(), QString("ANN"));
    QCOMPARE(screen.people->lblRoomPlayer(1)->text(), QString("BOB"));
}

void TestGameLists::roomItemsStopAtTwoHundred() {
    ListsFixture x;
    TestScreen& screen = x.load();
    QByteArray list = "ROOM-ITEMS:head";
    // 201 entries are served, I0 to I200.
    for (int row = 0; row <= 200; ++row)
        list += "~1|I" + QByteArray::number(row) + "@ROCK!rock$0";
    QVERIFY(x.deliver(list + "^"));
    // The list keeps the first 200, so I200 is never stored.
    QCOMPARE(x.lists.RoomItems.count(), 200);

    // The offset is set directly, so the next presses start near the end.
    x.lists.RoomItems.displayOffset = 194;
    RoomItemsColumn& column = *screen.roomItems;
    QTest::mouseClick(column.cmdItemListDown(), Qt::LeftButton);
    QTest::mouseClick(column.cmdItemListDown(), Qt::LeftButton);
    // The column shows five items, so 195 is the last offset: the first press moves to it and the
    // second stays there.
    QCOMPARE(x.lists.RoomItems.displayOffset, 195);
    // Slot 4 on the last page holds I199, the 200th item.
    QCOMPARE(column.RoomItem(4)->tag(), QString("I199"));
}

void TestGameLists::pageSteps_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("startOffset");
    QTest::addColumn<QList<int>>("offsets"); // after each press

    // Backpack pages step by 5 and stop while the next page would still start on a row. With 12
    // rows: 0, 5, 10, and not 15.
    QTest::newRow("cmdBackPackDown, 12 items")
        << "cmdBackPackDown" << 12 << 0 << QList<int>{5, 10, 10};
    QTest::newRow("cmdBackpackUp") << "cmdBackpackUp" << 12 << 10 << QList<int>{5, 0, 0};
    // Weapons and spells step by 3 on the same rule: 7 weapons go 0, 3, 6, and 5 spells go 0, 3.
    QTest::newRow("cmdWeaponsNext, 7 weapons") << "cmdWeaponsNext" << 7 << 0 << QList<int>{3, 6, 6};
    QTest::newRow("cmdWeaponsPrevious") << "cmdWeaponsPrevious" << 7 << 6 << QList<int>{3, 0, 0};
    QTest::newRow("cmdSpellsDown, 5 spells") << "cmdSpellsDown" << 5 << 0 << QList<int>{3, 3};
    QTest::newRow("cmdSpellsUp") << "cmdSpellsUp" << 5 << 3 << QList<int>{0, 0};
    // Room items move one row at a time up to rows minus 5, the column's five slots; 7 items stop
    // at 2.
    QTest::newRow("cmdItemListDown, 7 items") << "cmdItemListDown" << 7 << 0 << QList<int>{1, 2, 2};
    QTest::newRow("cmdItemListUp") << "cmdItemListUp" << 7 << 2 << QList<int>{1, 0, 0};
    // People move one row at a time up to rows minus 6, the column's six slots; 8 people stop at
    // 2.
    QTest::newRow("cmdListDown, 8 people") << "cmdListDown" << 8 << 0 << QList<int>{1, 2, 2};
    QTest::newRow("cmdListUp") << "cmdListUp" << 8 << 1 << QList<int>{0, 0};
}

void TestGameLists::pageSteps() {
    QFETCH(QString, button);
    QFETCH(int, rows);
    QFETCH(int, startOffset);
    QFETCH(QList<int>, offsets);
    ListsFixture x;
    GameLists& lists = x.lists;

    // Which list the button pages, and the first slot of its page.
    std::int16_t* offset = nullptr;
    std::function<QString(TestScreen&)> firstShown;
    if (button.startsWith("cmdBack")) {
        fillItems(lists.BackpackItems, rows, "B");
        offset = &lists.BackpackItems.displayOffset;
        firstShown = [](TestScreen& s) {
            return s.carried->BackPack(0)->tag();
        };
    } else if (button.startsWith("cmdWeapons")) {
        fillItems(lists.CarriedWeapons, rows, "B");
        offset = &lists.CarriedWeapons.displayOffset;
        firstShown = [](TestScreen& s) {
            return s.carried->CarriedItem(0)->tag();
        };
    } else if (button.startsWith("cmdSpells")) {
        fillItems(lists.CarriedSpells, rows, "B");
        offset = &lists.CarriedSpells.displayOffset;
        firstShown = [](TestScreen& s) {
            return s.carried->Spells(0)->tag();
        };
    } else if (button.startsWith("cmdItemList")) {
        for (int row = 0; row < rows; ++row)
            lists.RoomItems.append({"1", "B" + QString::number(row), "ROCK", "rock", "0"});
        offset = &lists.RoomItems.displayOffset;
        firstShown = [](TestScreen& s) {
            return s.roomItems->RoomItem(0)->tag();
        };
    } else {
        for (int row = 0; row < rows; ++row)
            lists.RoomPeople.append({"P" + QString::number(row), QString::number(row + 1), "False",
                                     "1", "0", "0", "False", "False"});
        offset = &lists.RoomPeople.displayOffset;
        firstShown = [](TestScreen& s) {
            return s.people->lblRoomPlayer(0)->text();
        };
    }
    *offset = static_cast<std::int16_t>(startOffset);
    TestScreen& screen = x.load();
    // The button is found by its object name, which matches the names in the table.
    auto* pressed = screen.host.findChild<QPushButton*>(button);
    QVERIFY(pressed);

    for (int press = 0; press < offsets.size(); ++press) {
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(*offset, offsets.at(press));
        const QString prefix = button.startsWith("cmdList") ? "P" : "B";
        QCOMPARE(firstShown(screen), prefix + QString::number(offsets.at(press)));
        // Each press resets the focus once, even one that leaves the page where it was.
        QCOMPARE(screen.recordingFrame.focusResets, press + 1);
    }
}

void TestGameLists::carriedPagingDropsTheSelection() {
    ListsFixture x;
    fillItems(x.lists.CarriedWeapons, 2, "W");
    fillItems(x.lists.BackpackItems, 2, "B");
    TestScreen& screen = x.load();
    CarriedPages& pages = *screen.carried;

    // Each carried page keeps its own selected slot, so two selections stand at once.
    pages.selectSlot(CarriedPage::Weapons, 1);
    pages.selectSlot(CarriedPage::Backpack, 0);
    const QRect resting = pages.CarriedItem(0)->pictureRect();
    const int rise = twipsToPixels(SlotPicture::RaiseTwips);
    // A raised picture moves up and left by RaiseTwips against a resting slot on the same page.
    QCOMPARE(pages.CarriedItem(1)->pictureRect(), resting.translated(-rise, -rise));
    pages.cmdEquip()->setEnabled(true);
    pages.cmdUse()->setEnabled(true);

    // The page cannot move back, but the selection goes all the same.
    QTest::mouseClick(pages.cmdWeaponsPrevious(), Qt::LeftButton);
    QCOMPARE(x.lists.CarriedWeapons.displayOffset, 0);
    QCOMPARE(pages.selectedSlot(CarriedPage::Weapons), -1);
    QCOMPARE(pages.CarriedItem(1)->pictureRect(), resting);
    QVERIFY(!pages.cmdEquip()->isEnabled());
    QVERIFY(!pages.cmdUse()->isEnabled());
    // Another page keeps its own.
    QCOMPARE(pages.selectedSlot(CarriedPage::Backpack), 0);
    QVERIFY(pages.BackPack(0)->isRaised());

    // Paging the backpack drops its selection too, even though two items leave the page nowhere to
    // move.
    QTest::mouseClick(pages.cmdBackPackDown(), Qt::LeftButton);
    QCOMPARE(pages.selectedSlot(CarriedPage::Backpack), -1);
    QVERIFY(!pages.BackPack(0)->isRaised());
}

void TestGameLists::peoplePagingCarriesTheSelection() {
    ListsFixture x;
    TestScreen& screen = x.load();
    QVERIFY(x.deliver("ROOM-PEOPLE:~" + person("A") + "~" + person("B") + "~" + person("C") + "~" +
                      person("D") + "~" + person("E") + "~" + person("F") + "~" + person("G") +
                      "~" + person("H")));
    PeopleColumn& people = *screen.people;
    // B selected as a click would select him.
    x.lists.TargetSelected = true;
    people.DisplayUsers("B");
    people.cmdAttack()->show();
    QVERIFY(people.shpSelected(1)->isVisibleTo(&screen.host));

    // Moving down one row puts B in slot 0. The selected slot follows him and the target stays,
    // but no outline is shown on any slot.
    QTest::mouseClick(people.cmdListDown(), Qt::LeftButton);
    QCOMPARE(people.lblRoomPlayer(0)->text(), QString("B"));
    QCOMPARE(x.lists.SelectedPersonSlot, 0);
    QVERIFY(x.lists.TargetSelected);
    for (int k = 0; k < PeopleColumn::SlotCount; ++k)
        QVERIFY(!people.shpSelected(k)->isVisibleTo(&screen.host));
    QVERIFY(people.cmdAttack()->isVisibleTo(&screen.host));

    // B leaves the page: the target is dropped.
    QTest::mouseClick(people.cmdListDown(), Qt::LeftButton);
    QCOMPARE(x.lists.SelectedPersonSlot, -1);
    QVERIFY(!x.lists.TargetSelected);
    QVERIFY(!people.cmdAttack()->isVisibleTo(&screen.host));
}

void TestGameLists::roomPeopleHiddenAndDead() {
    ListsFixture x;
    TestScreen& screen = x.load();
    // GHOST carries the hidden flag and is not shown, so CORPSE moves up to slot 1 with a skull.
    QVERIFY(x.deliver("ROOM-PEOPLE:~" + person("ANN") + "~" + person("GHOST", "False", "1") + "~" +
                      person("CORPSE", "True")));
    QVERIFY(x.deliver("ARRIVED:" + person("ZED", "True")));

    PeopleColumn& people = *screen.people;
    const QWidget& host = screen.host;
    // Only ROOM-PEOPLE calls SetButtons; ARRIVED does not, so the count is 1 after both.
    QCOMPARE(screen.recordingMovement.setButtons, 1);
    const QStringList names{"ANN", "CORPSE", "ZED", "", "", ""};
    for (int k = 0; k < PeopleColumn::SlotCount; ++k) {
        QCOMPARE(people.lblRoomPlayer(k)->text(), names.at(k));
        QCOMPARE(people.RoomPlayerImage(k)->isVisibleTo(&host), !names.at(k).isEmpty());
        QCOMPARE(people.PlayerLevel(k)->isVisibleTo(&host), !names.at(k).isEmpty());
        // The arrival's dead flag is not read: he comes in alive.
        QCOMPARE(people.Skull(k)->isVisibleTo(&host), k == 1);
    }
    // The picture slot's tag and picture number both come from the entry's picture, 4.
    QCOMPARE(people.RoomPlayerImage(0)->tag(), QString("4"));
    QCOMPARE(people.RoomPlayerImage(0)->pictureNumber(), 4);
    QCOMPARE(people.PlayerLevel(0)->text(), QString("7"));
    QCOMPARE(people.lblIsAI(0), QString("True"));
    QCOMPARE(people.lblTalkative(0), QString("False"));

    // The skull sits at its place of the window, below its picture's top.
    const QPoint skull = people.Skull(1)->mapTo(&host, QPoint(0, 0));
    const QPoint picture = people.RoomPlayerImage(1)->mapTo(&host, QPoint(0, 0));
    // Positions are compared in host pixels, within one pixel, since converting twips rounds.
    QVERIFY(qAbs(skull.x() - twipsToPixels(PeopleColumn::SkullLeftTwips)) <= 1);
    QVERIFY(qAbs(skull.y() - picture.y() - twipsToPixels(PeopleColumn::SkullDropTwips)) <= 1);

    // A new room empties the column.
    QVERIFY(x.deliver("RP:"));
    QCOMPARE(screen.recordingMovement.setButtons, 2);
    for (int k = 0; k < PeopleColumn::SlotCount; ++k) {
        QVERIFY(!people.RoomPlayerImage(k)->isVisibleTo(&host));
        QVERIFY(!people.Skull(k)->isVisibleTo(&host));
        QVERIFY(people.RoomPlayerImage(k)->tag().isEmpty());
    }
}

void TestGameLists::unreadablePeopleStillUnlockMovement() {
    ListsFixture x;
    TestScreen& screen = x.load();
    QVERIFY(x.deliver("ROOM-PEOPLE:~" + person("ANN")));

    // The second list has an entry that cannot be read. The whole list is dropped, not just that
    // entry, yet SetButtons is still called.
    QVERIFY(x.deliver("ROOM-PEOPLE:~" + person("BOB") + "~NOBODY^x@y"));

    QCOMPARE(screen.recordingMovement.setButtons, 2);
    QCOMPARE(x.lists.RoomPeople.count(), 0);
    QVERIFY(!screen.people->RoomPlayerImage(0)->isVisibleTo(&screen.host));
    // The failure is logged on the info list as an unhandled command.
    QVERIFY(x.f.core.infoList().lines().last().startsWith("Command not handled"));
}

void TestGameLists::departed_data() {
    QTest::addColumn<QByteArray>("leaving");
    QTest::addColumn<bool>("targetSelected");
    QTest::addColumn<int>("outline");   // the slot outlined after, -1 none
    QTest::addColumn<bool>("targeted"); // target buttons still shown

    // BOB is selected in slot 1. The name is matched without regard to case, so "bob" removes him,
    // his outline and the target buttons.
    QTest::newRow("the selected person, any case") << QByteArray("bob") << true << -1 << false;
    // When someone above BOB leaves, the outline moves up with him to slot 0. When someone below
    // leaves, or the name matches nobody, it stays at 1.
    QTest::newRow("one before him: the outline follows") << QByteArray("ANN") << true << 0 << true;
    QTest::newRow("one after him") << QByteArray("CAT") << true << 1 << true;
    QTest::newRow("nobody of that name") << QByteArray("ZED") << true << 1 << true;
    // With the outline hidden and no target, a departure shows no outline. The buttons were shown
    // by hand and stay.
    QTest::newRow("no selection in force: no outline") << QByteArray("ANN") << false << -1 << true;
}

void TestGameLists::departed() {
    QFETCH(QByteArray, leaving);
    QFETCH(bool, targetSelected);
    QFETCH(int, outline);
    QFETCH(bool, targeted);
    ListsFixture x;
    TestScreen& screen = x.load();
    PeopleColumn& people = *screen.people;
    QVERIFY(x.deliver("ROOM-PEOPLE:~" + person("ANN") + "~" + person("BOB") + "~" + person("CAT")));
    x.lists.TargetSelected = true;
    people.DisplayUsers("BOB");
    people.cmdAttack()->show();
    people.cmdTalk()->show();
    if (!targetSelected) {
        // Deselected: the outline went, the slot number stays.
        people.shpSelected(1)->hide();
        x.lists.TargetSelected = false;
    }

    QVERIFY(x.deliver("DEPARTED:" + leaving));

    for (int k = 0; k < PeopleColumn::SlotCount; ++k)
        QCOMPARE(people.shpSelected(k)->isVisibleTo(&screen.host), k == outline);
    QCOMPARE(people.cmdAttack()->isVisibleTo(&screen.host), targeted);
    QCOMPARE(people.cmdTalk()->isVisibleTo(&screen.host), targeted);
    // The flag is compared only for rows that started with a target.
    if (targetSelected)
        QCOMPARE(x.lists.TargetSelected, targeted);
}

void TestGameLists::tooltips_data() {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("tooltip");

    // Descriptions are shown trimmed and with their markup as given. Room slot 1 names the row at
    // the current offset plus one.
    QTest::newRow("room item") << "RoomItem(1)"
                               << "a <b>rock</b>";
    QTest::newRow("weapon") << "CarriedItem(0)"
                            << "a sword";
    QTest::newRow("spell") << "Spells(0)"
                           << "a spell";
    QTest::newRow("backpack") << "BackPack(0)"
                              << "a potion";
    // A slot with no item has no tooltip.
    QTest::newRow("empty slot") << "BackPack(1)"
                                << "";
}

void TestGameLists::tooltips() {
    QFETCH(QString, slot);
    QFETCH(QString, tooltip);
    ListsFixture x;
    TestScreen& screen = x.load();
    QVERIFY(x.deliver("ITEMS-CARRIED:~" + carried("W", "WEAPONS", "0", "  a sword ") + "~" +
                      carried("S", "SPELLS", "0", "a spell ") + "~" +
                      carried("P", "POTION", "0", " a potion") + "^"));
    QVERIFY(x.deliver(
        "ROOM-ITEMS:~1|R0@ROCK!first$0~1|R1@ROCK!  second $0~1|R2@ROCK! a <b>rock</b> $0^"));
    // The room page moved on since it was drawn: the tooltip is the row under
    // the slot now.
    x.lists.RoomItems.displayOffset = 1;

    auto* target = screen.host.findChild<SlotPicture*>(slot);
    QVERIFY(target);
    // The tooltip is filled when the slot sees an Enter event, so one is sent before reading it.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(target, &enter);
    QCOMPARE(target->toolTip(), tooltip);
}

void TestGameLists::listsChangeWithoutAScreen() {
    ListsFixture x;
    QVERIFY(x.f.connectToPeer());
    // Three commands in one send, each ended by #, arrive while no screen is loaded. The gold
    // entry is still answered.
    x.f.peer->send(ScriptedPeer::plainFrame("ITEMS-CARRIED:~3|G1@GOLD!5\xAC"
                                            "0%0+0$0~" +
                                            carried("W1", "WEAPONS") + "^#ROOM-PEOPLE:~" +
                                            person("ANN", "True") + "#ROOM-ITEMS:~1|R1@ROCK!r$0^"));
    // The room list is the last of the three, so once it holds one row all three have been
    // handled.
    QVERIFY(x.f.tickUntil([&] { return x.lists.RoomItems.count() == 1; }));
    QCOMPARE(x.f.peer->received(), QByteArray("DELETE-GOLD:G1#"));

    // The screen that loads afterwards draws what the lists hold.
    TestScreen& screen = x.load();
    QCOMPARE(screen.carried->CarriedItem(0)->tag(), QString("W1"));
    QCOMPARE(screen.people->lblRoomPlayer(0)->text(), QString("ANN"));
    QVERIFY(screen.people->Skull(0)->isVisibleTo(&screen.host));
    QCOMPARE(screen.roomItems->RoomItem(0)->tag(), QString("R1"));
}

void TestGameLists::listsOnTheGameScreen() {
    GameLobby lobby(QStringLiteral(PELLORIN_PROGRAM_DIR));
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    frmGame& screen = *lobby.screen();
    // Set after startGame, so the served gold of 15 adds to 10 and gives 25.
    screen.vitals().lblGold()->setText("10");
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));

    // serve takes several commands at once; the dead BOB is drawn in people slot 1 with a skull.
    QVERIFY(lobby.serve({"ITEMS-CARRIED:~3|G4@GOLD!15\xAC"
                         "0%0+0$0~" +
                             carried("W1", "WEAPONS") + "~" + carried("S1", "SPELLS") + "^",
                         "ROOM-PEOPLE:~" + person("ALICE") + "~" + person("BOB", "True"),
                         "ROOM-ITEMS:~2|R1@ROCK!a rock$0^"}));

    QVERIFY(lobby.sentExactly("DELETE-GOLD:G4#"));
    QCOMPARE(screen.vitals().lblGold()->text(), QString("25"));
    QVERIFY(screen.peopleColumn()->Skull(1)->isVisible());
    QCOMPARE(screen.roomItemsColumn()->RoomItem(0)->tag(), QString("R1"));
    // The carried pages are the tab area's pages 1 to 3.
    CarriedPages& carriedPages = *screen.carriedPages();
    // Each carried page sits on its tab page: weapons on 1, spells on 2, backpack on 3.
    QCOMPARE(carriedPages.page(CarriedPage::Weapons)->parentWidget(), screen.tabs().page(1));
    QCOMPARE(carriedPages.page(CarriedPage::Spells)->parentWidget(), screen.tabs().page(2));
    QCOMPARE(carriedPages.page(CarriedPage::Backpack)->parentWidget(), screen.tabs().page(3));
    QTest::mouseClick(screen.tabs().tabButton(1), Qt::LeftButton);
    // The weapon slot becomes visible only once its tab is clicked.
    QVERIFY(carriedPages.CarriedItem(0)->isVisible());
    QCOMPARE(carriedPages.CarriedItem(0)->tag(), QString("W1"));
}

QTEST_MAIN(TestGameLists)
#include "tst_game_lists.moc"
