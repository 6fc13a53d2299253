// The game state lists: the whole-list and arrival commands parsed and filed,
// the gold entry, the hands, removal, paging and the held-item power bars.
#include "GameLists.h"
#include "HeldItems.h"
#include "ItemActions.h"
#include "ListPaging.h"
#include "ListParsers.h"
#include "RaisedError.h"

#include <QTest>

#include <functional>

using namespace gloomveil;

namespace {

/// A carried-item entry in the server's grammar.
QString carried(const QString& number, const QString& text, const QString& type,
                const QString& description, const QString& wearing, const QString& repair = "100",
                const QString& power = "5", const QString& level = "0") {
    // Joins the fields with the separators the server uses: number|text@type!description, then the
    // not sign (U+00AC) before wearing, then %repair+power$level. The defaults give full repair,
    // power 5 and level 0, so tests only spell out the fields they check.
    return number + "|" + text + "@" + type + "!" + description + QChar(0x00AC) + wearing + "%" +
           repair + "+" + power + "$" + level;
}

// Builds "n|Rn@TYPE!item n$3". The text is R followed by the index, so with n = 1 the entry is
// "1|R1@MISC!item 1$3", and the level is always 3.
QString roomItem(int n, const QString& type = "MISC") {
    return QString("%1|R%1@%2!item %1$3").arg(n).arg(type);
}

/// A person entry in the server's grammar.
QString person(const QString& name, const QString& dead = "False", const QString& hidden = "0",
               const QString& level = "4") {
    // Builds name^class@dead|level_mode+hidden}x}y with class 12 and mode 1 fixed. A hidden value
    // other than "0" keeps the person off the list; the last field is the one the malformed "lacks
    // talkative" row removes.
    return name + "^12@" + dead + "|" + level + "_1+" + hidden + "}0}1";
}

// Collects the display text of each row in order, so a whole list can be compared with a
// QStringList.
QStringList textsOf(const CarriedItemList& list) {
    QStringList texts;
    for (const ItemRecord& item : list.rows)
        texts.append(item.sText);
    return texts;
}

// Collects user names in row order; hidden people are never in the rows, so they never appear
// here.
QStringList namesOf(const PeopleList& list) {
    QStringList names;
    for (const PersonRecord& p : list.rows)
        names.append(p.sUserName);
    return names;
}

/// Entries joined after a head, as a list command carries them.
QString listOf(int count, const std::function<QString(int)>& entry) {
    // Starts with the head "h" and puts "~" before every entry, with no closing "^". Item lists
    // need callers to add the "^", and mid(2) drops the "h~" so a second list can follow the
    // first.
    QString text = "h";
    for (int n = 0; n < count; ++n)
        text += "~" + entry(n);
    return text;
}

// Puts all five list sizes in one string, so one comparison also shows that no other list was
// touched.
QString countsOf(const GameLists& lists) {
    return QString("%1 weapons, %2 backpack, %3 spells, %4 room items, %5 people")
        .arg(lists.CarriedWeapons.count())
        .arg(lists.BackpackItems.count())
        .arg(lists.CarriedSpells.count())
        .arg(lists.RoomItems.count())
        .arg(lists.RoomPeople.count());
}

// Fills the room with R0 to R(count-1), all of type MISC, and closes the text with "^" because
// room item lists are cut there.
GameLists withRoomItems(int count) {
    GameLists lists;
    QString arguments = "head";
    for (int n = 0; n < count; ++n)
        arguments += "~" + roomItem(n);
    applyRoomItems(lists, arguments + "^");
    return lists;
}

// No "^" is added, because a people list is not cut at "^" (see the "not cut at ^" row).
GameLists withPeople(const QStringList& names) {
    GameLists lists;
    QString arguments = "head";
    for (const QString& name : names)
        arguments += "~" + person(name);
    applyRoomPeople(lists, arguments);
    return lists;
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows that
// QFETCH and QTEST read in the slot of the same name.
class TestWorldLists : public QObject {
    Q_OBJECT
private slots:
    void carriedItemFields();
    void itemsCarried_data();
    void itemsCarried();
    void itemsCarriedKeepsHands();
    void roomItemsCutAndCapacity();
    void entriesBeyondTheRows_data();
    void entriesBeyondTheRows();
    void roomPeople_data();
    void roomPeople();
    void arrivedAndDeparted();
    void departedSelectedPerson();
    void removeRoomItemOffset_data();
    void removeRoomItemOffset();
    void removeCarriedItem();
    void paging_data();
    void paging();
    void peoplePagingMovesSelection();
    void heldPowers_data();
    void heldPowers();
    void malformedRaises_data();
    void malformedRaises();
};

// Checks that each field lands in its own member. The level "2.5" is read as a number and rounded,
// while repair and power stay text, so "-12" keeps its sign.
void TestWorldLists::carriedItemFields() {
    const ItemRecord item =
        parseCarriedItem(carried("3", "S9", "SPELLS", " a fire ", "0", "80", "-12", "2.5"));
    QCOMPARE(item.sNumber, "3");
    QCOMPARE(item.sText, "S9");
    QCOMPARE(item.sItemType, "SPELLS");
    QCOMPARE(item.sItemDescription, " a fire ");
    QCOMPARE(item.sWearing, "0");
    QCOMPARE(item.sStateOfRepair, "80");
    QCOMPARE(item.sPower, "-12");
    QCOMPARE(item.iLevel, std::int16_t(2)); // halves to even
    // A description may hold separators of fields before it.
    QCOMPARE(parseCarriedItem(carried("1", "X", "MISC", "a|b@c!", "")).sItemDescription, "a|b@c!");
}

void TestWorldLists::itemsCarried_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("weapons");
    QTest::addColumn<QStringList>("backpack");
    QTest::addColumn<QStringList>("spells");
    QTest::addColumn<QString>("leftHand");
    QTest::addColumn<QString>("rightHand");
    QTest::addColumn<QString>("gold");
    QTest::addColumn<QStringList>("outbound");

    // With an empty argument the lists are still cleared (the OLD weapon set up first is gone),
    // and the gold label becomes the base passed in.
    QTest::newRow("nothing after the colon")
        << "" << QStringList() << QStringList() << QStringList() << ""
        << ""
        << "100" << QStringList();
    // A head with no entries also clears every list.
    QTest::newRow("head alone") << "7^" << QStringList() << QStringList() << QStringList() << ""
                                << ""
                                << "100" << QStringList();
    QTest::newRow("filed by type")
        << "h~" + carried("1", "W1", "WEAPONS", "sword", "") + "~" +
               carried("2", "B1", "FOOD", "bread", "0") + "~" +
               carried("3", "S1", "SPELLS", "bolt", "") + "~" +
               carried("4", "W2", "WEAPONS", "axe", "0") + "^"
        << QStringList{"W1", "W2"} << QStringList{"B1"} << QStringList{"S1"} << ""
        << ""
        << "100" << QStringList();
    // The gold sum is 100 base + 250 + 0.5, and the expected label is 351. Each gold entry is
    // answered with a DELETE-GOLD line naming its text, in entry order.
    QTest::newRow("gold is added and answered, never filed")
        << "h~" + carried("9", "A7", "GOLD", "250", "") + "~" +
               carried("9", "A8", "GOLD", "0.5", "") + "^"
        << QStringList() << QStringList() << QStringList() << ""
        << ""
        << "351" << QStringList{"DELETE-GOLD:A7", "DELETE-GOLD:A8"};
    // A wearing value of "1" goes to the left hand and "2" to the right. Neither appears in the
    // weapons list.
    QTest::newRow("held items go to their hands only")
        << "h~" + carried("1", "W1", "WEAPONS", "sword", "1") + "~" +
               carried("2", "W2", "WEAPONS", "shield", "2") + "^"
        << QStringList() << QStringList() << QStringList() << "W1"
        << "W2"
        << "100" << QStringList();
    // A wearing value of 3 is neither hand, so the item is in no list and no hand.
    QTest::newRow("an unknown hand drops the item")
        << "h~" + carried("1", "W1", "WEAPONS", "sword", "3") + "^" << QStringList()
        << QStringList() << QStringList() << ""
        << ""
        << "100" << QStringList();
    // Everything after the first "^" is discarded, so W9 never appears.
    QTest::newRow("the trailer after ^ is ignored")
        << "h~" + carried("1", "W1", "WEAPONS", "sword", "") + "^~" +
               carried("2", "W9", "WEAPONS", "x", "")
        << QStringList{"W1"} << QStringList() << QStringList() << ""
        << ""
        << "100" << QStringList();
    // When there is no "^", the text runs to its end.
    QTest::newRow("no ^ keeps the whole text")
        << "h~" + carried("1", "W1", "WEAPONS", "sword", "") << QStringList{"W1"} << QStringList()
        << QStringList() << ""
        << ""
        << "100" << QStringList();
    // The blank piece between the last "~" and "^" is dropped. An empty piece between two items
    // raises an error instead (see malformedRaises).
    QTest::newRow("a trailing ~ ends the list")
        << "h~" + carried("1", "W1", "WEAPONS", "sword", "") + "~ ^" << QStringList{"W1"}
        << QStringList() << QStringList() << ""
        << ""
        << "100" << QStringList();
}

void TestWorldLists::itemsCarried() {
    QFETCH(QString, arguments);
    GameLists lists;
    // Earlier contents and paging are replaced.
    applyItemsCarried(lists, "h~" + carried("1", "OLD", "WEAPONS", "old", "") + "^", "0");
    lists.CarriedWeapons.displayOffset = 3;
    // The third argument is the gold base that each GOLD entry's amount is added to.
    const CarriedItemsUpdate update = applyItemsCarried(lists, arguments, "100");
    QTEST(textsOf(lists.CarriedWeapons), "weapons");
    QTEST(textsOf(lists.BackpackItems), "backpack");
    QTEST(textsOf(lists.CarriedSpells), "spells");
    QTEST(lists.LeftHandItem.sText, "leftHand");
    QTEST(lists.RightHandItem.sText, "rightHand");
    QTEST(update.goldLabel, "gold");
    QTEST(update.outbound, "outbound");
    // Paging is reset to the top whenever the carried lists are filled again.
    QCOMPARE(lists.CarriedWeapons.displayOffset, std::int16_t(0));
}

// An empty argument leaves the held items as they were, and each hand keeps its own copy of the
// item's number, power and description.
void TestWorldLists::itemsCarriedKeepsHands() {
    GameLists lists;
    applyItemsCarried(lists, "h~" + carried("6", "W1", "WEAPONS", "sword", "1", "73.5", "9") + "^",
                      "0");
    const HandItem held = lists.LeftHandItem;
    QCOMPARE(held.sNumber, "6");
    QCOMPARE(held.sPower, "9");
    QCOMPARE(held.sItemDescription, "sword");
    // Repair "73.5" rounds to 74 for the bar.
    QCOMPARE(held.repairBar, 74);
    applyItemsCarried(lists, "", "0");
    QCOMPARE(lists.LeftHandItem, held);
}

void TestWorldLists::entriesBeyondTheRows_data() {
    QTest::addColumn<QString>("full"); // the list filled to its last row first
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("ignored");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<int>("goldAnswers");

    // Each lambda builds one kind of entry from an index. Which list fills up, and which names are
    // reported as ignored, follow from these texts.
    const auto weapon = [](int n) {
        return carried("1", QString("W%1").arg(n), "WEAPONS", "a", "");
    };
    const auto food = [](int n) {
        return carried("2", QString("B%1").arg(n), "FOOD", "b", "");
    };
    const auto spell = [](int n) {
        return carried("3", QString("S%1").arg(n), "SPELLS", "c", "");
    };
    const auto gold = [](int n) {
        return carried("9", QString("G%1").arg(n), "GOLD", "1", "");
    };
    const auto room = [](int n) {
        return roomItem(n);
    };
    const auto people = [](int n) {
        return person(QString("P%1").arg(n));
    };

    // The weapons list holds 201 rows, so W0 to W200 are kept and the two extra are named in one
    // line.
    QTest::newRow("weapons beyond the list's rows")
        << ""
        << "ITEMS-CARRIED" << listOf(203, weapon) + "^"
        << QStringList{"ITEMS-CARRIED: weapons beyond the list's 201 ignored: W201, W202"}
        << "201 weapons, 0 backpack, 0 spells, 0 room items, 0 people" << 0;
    // mid(2) removes the second list's "h~", so both lists share one head. Each list that
    // overflows gets its own line, backpack first.
    QTest::newRow("backpack and spells beyond theirs, a line each")
        << ""
        << "ITEMS-CARRIED" << listOf(202, food) + "~" + listOf(202, spell).mid(2) + "^"
        << QStringList{"ITEMS-CARRIED: backpack items beyond the list's 201 ignored: B201",
                       "ITEMS-CARRIED: spells beyond the list's 201 ignored: S201"}
        << "0 weapons, 201 backpack, 201 spells, 0 room items, 0 people" << 0;
    // Every gold entry under the row limit is added and answered. With a base of "0" and an amount
    // of "1" each, the label is 201, which equals the number of answers checked below.
    QTest::newRow("gold entries beyond as many answered")
        << ""
        << "ITEMS-CARRIED" << listOf(203, gold) + "^"
        << QStringList{"ITEMS-CARRIED: gold entries beyond the list's 201 ignored: G201, G202"}
        << "0 weapons, 0 backpack, 0 spells, 0 room items, 0 people" << 201;
    // The hand number that could not be placed is reported, not the item's text.
    QTest::newRow("a hand neither left nor right")
        << ""
        << "ITEMS-CARRIED"
        << "h~" + carried("1", "W1", "WEAPONS", "a", "3") + "^"
        << QStringList{"ITEMS-CARRIED: hands outside 1 to 2 ignored: 3"}
        << "0 weapons, 0 backpack, 0 spells, 0 room items, 0 people" << 0;
    // The room item list holds 200, one fewer than the carried lists, so R200 to R202 are ignored.
    QTest::newRow("room items beyond the list's rows")
        << ""
        << "ROOM-ITEMS" << listOf(203, room) + "^"
        << QStringList{"ROOM-ITEMS: room items beyond the list's 200 ignored: R200, R201, R202"}
        << "0 weapons, 0 backpack, 0 spells, 200 room items, 0 people" << 0;
    // Each pass used to copy what was left of the text: this list took hours.
    QTest::newRow("a long list is read in one pass")
        << ""
        << "RI" << listOf(300000, room) + "^"
        << QStringList{"RI: room items beyond the list's 200 ignored: R200, R201, R202 and 299797 "
                       "more"}
        << "0 weapons, 0 backpack, 0 spells, 200 room items, 0 people" << 0;
    // GHOST is hidden and takes no row, so P0 to P200 fill the 201 rows and only P201 and P202 are
    // over.
    QTest::newRow("people beyond the list's rows; the hidden take none")
        << ""
        << "ROOM-PEOPLE"
        << "h~" + person("GHOST", "False", "1") + "~" + listOf(203, people).mid(2)
        << QStringList{"ROOM-PEOPLE: people beyond the list's 201 ignored: P201, P202"}
        << "0 weapons, 0 backpack, 0 spells, 0 room items, 201 people" << 0;
    // These rows fill a list to capacity first and then add one entry through a single-item
    // command. Each reports its one ignored entry under its own command name.
    QTest::newRow("an item taken into a full list")
        << "weapons"
        << "TAKE-SUCCESS"
        << "W9@WEAPONS!axe~1|100$0"
        << QStringList{"TAKE-SUCCESS: weapons beyond the list's 201 ignored: W9"}
        << "201 weapons, 0 backpack, 0 spells, 0 room items, 0 people" << 0;
    QTest::newRow("an item dropped into a full room")
        << "room items"
        << "DROPPED"
        << "R9~BOB|1@MISC!rope"
        << QStringList{"DROPPED: room items beyond the list's 200 ignored: R9"}
        << "0 weapons, 0 backpack, 0 spells, 200 room items, 0 people" << 0;
    QTest::newRow("the player's own drop into a full room")
        << "room items"
        << "DROP-SUCCESS"
        << "R9@MISC!rope$0"
        << QStringList{"DROP-SUCCESS: room items beyond the list's 200 ignored: R9"}
        << "0 weapons, 0 backpack, 0 spells, 200 room items, 0 people" << 0;
    QTest::newRow("an arrival in a full room")
        << "people"
        << "ARRIVED" << person("LATE")
        << QStringList{"ARRIVED: people beyond the list's 201 ignored: LATE"}
        << "0 weapons, 0 backpack, 0 spells, 0 room items, 201 people" << 0;
}

// The list is first filled to exactly its capacity, so any single added entry must be refused.
void TestWorldLists::entriesBeyondTheRows() {
    QFETCH(QString, full);
    QFETCH(QString, command);
    QFETCH(QString, arguments);
    GameLists lists;
    if (full == "people")
        applyRoomPeople(lists, listOf(PeopleList::capacity,
                                      [](int n) { return person(QString("P%1").arg(n)); }));
    if (full == "weapons")
        applyItemsCarried(
            lists,
            listOf(CarriedItemList::capacity,
                   [](int n) { return carried("1", QString("W%1").arg(n), "WEAPONS", "a", ""); }) +
                "^",
            "0");
    if (full == "room items")
        applyRoomItems(lists,
                       listOf(RoomItemList::capacity, [](int n) { return roomItem(n); }) + "^");
    QStringList ignored;
    int goldAnswers = 0;
    // ITEMS-CARRIED is checked with a gold base of "0", so the label equals the count of gold
    // answers when each gold entry holds "1".
    if (command == "ITEMS-CARRIED") {
        const CarriedItemsUpdate update = applyItemsCarried(lists, arguments, "0");
        ignored = update.ignored;
        goldAnswers = int(update.outbound.size());
        QCOMPARE(update.goldLabel, QString::number(goldAnswers));
    } else if (command == "ROOM-PEOPLE") {
        ignored = applyRoomPeople(lists, arguments, command);
    } else if (command == "ARRIVED") {
        // applyArrived returns false when the person is not added. Here the ignored line is
        // written through the pointer.
        QVERIFY(!applyArrived(lists, arguments, &ignored));
    } else if (command == "TAKE-SUCCESS") {
        ignored = applyTakeSuccess(lists, arguments).ignored;
    } else if (command == "DROPPED") {
        ignored = applyDropped(lists, arguments).ignored;
    } else if (command == "DROP-SUCCESS") {
        ignored = applyDropSuccess(lists, arguments).ignored;
    } else {
        // This branch handles both ROOM-ITEMS and RI. The command text is passed so that the
        // ignored line is named after it.
        ignored = applyRoomItems(lists, arguments, command);
    }
    QTEST(ignored, "ignored");
    QTEST(countsOf(lists), "counts");
    QTEST(goldAnswers, "goldAnswers");
}

void TestWorldLists::roomItemsCutAndCapacity() {
    GameLists lists = withRoomItems(201);
    QCOMPARE(lists.RoomItems.count(), 200);
    QCOMPARE(lists.RoomItems.rows.last().sText, "R199");
    // The page steps over the 200 rows and stops with the last five shown.
    for (int press = 0; press < 400 && pressPageButton(lists, PageButton::ItemListDown).moved;
         ++press) {
    }
    // 200 rows with five shown give a last offset of 200 - 5 = 195.
    QCOMPARE(lists.RoomItems.displayOffset, std::int16_t(195));

    // The trailer after "^" is dropped, leaving one item, and the new list also resets the page.
    applyRoomItems(lists, "h~" + roomItem(1, "SPELLS") + "^~" + roomItem(2));
    QCOMPARE(lists.RoomItems.count(), 1);
    QCOMPARE(lists.RoomItems.displayOffset, std::int16_t(0));
    // roomItem(1, "SPELLS") is "1|R1@SPELLS!item 1$3", which splits into number, text, type,
    // description and level.
    const RoomItemRecord expected{"1", "R1", "SPELLS", "item 1", "3"};
    QCOMPARE(lists.RoomItems.rows.first(), expected);
}

void TestWorldLists::roomPeople_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("dead");

    // An empty argument clears the two OLD people.
    QTest::newRow("empty") << "" << QStringList() << QStringList();
    QTest::newRow("head alone") << "3" << QStringList() << QStringList();
    QTest::newRow("not cut at ^") << "h~" + person("ANNA") + "~" + person("BORIS")
                                  << QStringList{"ANNA", "BORIS"} << QStringList{"False", "False"};
    QTest::newRow("hidden is not listed")
        << "h~" + person("ANNA", "False", "1") + "~" + person("BORIS") << QStringList{"BORIS"}
        << QStringList{"False"};
    // Dead flags are normalised: "True" and "true" become "True", "-1" counts as true, and "0"
    // becomes "False".
    QTest::newRow("dead flag as word or number")
        << "h~" + person("A", "True") + "~" + person("B", "true") + "~" + person("C", "-1") + "~" +
               person("D", "0")
        << QStringList{"A", "B", "C", "D"} << QStringList{"True", "True", "True", "False"};
}

void TestWorldLists::roomPeople() {
    QFETCH(QString, arguments);
    QFETCH(QStringList, dead);
    // Two earlier people and a moved page check that each command replaces the list and resets the
    // offset.
    GameLists lists = withPeople({"OLD1", "OLD2"});
    lists.RoomPeople.displayOffset = 1;
    applyRoomPeople(lists, arguments);
    QTEST(namesOf(lists.RoomPeople), "names");
    QStringList shownDead;
    for (const PersonRecord& p : lists.RoomPeople.rows)
        shownDead.append(p.bIsPlayerDead);
    QCOMPARE(shownDead, dead);
    QCOMPARE(lists.RoomPeople.displayOffset, std::int16_t(0));
}

void TestWorldLists::arrivedAndDeparted() {
    GameLists lists = withPeople({"ANNA"});
    // The dead flag of an arrival is not read at all.
    QVERIFY(applyArrived(lists, "BORIS^007@whatever|12_3+0}1}0"));
    // A hidden value of 2 also keeps the arrival out, so any non-zero hidden value is treated as
    // hidden, not just 1.
    QVERIFY(!applyArrived(lists, person("GHOST", "False", "2")));
    // The class "007" is stored as "7", so it is read as a number and written back. The dead flag,
    // whatever its text, is stored as "False".
    const PersonRecord boris{"BORIS", "7", "False", "12", "3", "0", "1", "0"};
    QCOMPARE(lists.RoomPeople.rows.last(), boris);
    QVERIFY(applyArrived(lists, "CARL^5@x|9_2+0}0}1"));

    // Removing the second keeps the third person's own fields; names match
    // without regard to case.
    const PersonRemoval removal = applyDeparted(lists, "boris");
    QVERIFY(removal.found);
    QCOMPARE(namesOf(lists.RoomPeople), (QStringList{"ANNA", "CARL"}));
    const PersonRecord carl{"CARL", "5", "False", "9", "2", "0", "0", "1"};
    QCOMPARE(lists.RoomPeople.rows.last(), carl);
    QVERIFY(!applyDeparted(lists, "NOBODY").found);
    QCOMPARE(lists.RoomPeople.count(), 2);

    // updateMode finds the person by exact name and stores the mode as text. The "carl" call below
    // changes nothing.
    updateMode(lists.RoomPeople, "CARL", 4);
    QCOMPARE(lists.RoomPeople.rows.last().iMode, "4");
    updateMode(lists.RoomPeople, "carl", 9); // exact names only
    QCOMPARE(lists.RoomPeople.rows.last().iMode, "4");
    lists.RoomPeople.rows.first().bIsPlayerDead = "True";
    // reviveAI sets the class and clears the dead flag of the named person.
    reviveAI(lists.RoomPeople, "ANNA", 31);
    QCOMPARE(lists.RoomPeople.rows.first().lClass, "31");
    QCOMPARE(lists.RoomPeople.rows.first().bIsPlayerDead, "False");
}

void TestWorldLists::departedSelectedPerson() {
    // Each case sets the page and the selected slot, then removes one person and checks whether
    // the selection went with them.
    struct Case {
        const char* name;
        int offset;
        int slot;
        QString departing;
        bool selectedRemoved;
    };
    const Case cases[] = {
        {"the selected person", 1, 1, "C", true},
        {"another person", 1, 1, "B", false},
        {"own picture is no row", 0, 6, "G", false},
    };
    for (const Case& c : cases) {
        GameLists lists = withPeople({"A", "B", "C", "D", "E", "F", "G", "H"});
        lists.RoomPeople.displayOffset = static_cast<std::int16_t>(c.offset);
        lists.SelectedPersonSlot = static_cast<std::int16_t>(c.slot);
        lists.TargetSelected = true;
        // The selected row is offset + slot: with offset 1 and slot 1 that is index 2, "C". Slot 6
        // is the player's own picture and names nobody.
        QCOMPARE(selectedPlayerName(lists), c.slot == 6 ? QString() : "C");
        const PersonRemoval removal = applyDeparted(lists, c.departing);
        QVERIFY2(removal.found, c.name);
        QVERIFY2(removal.selectedPersonRemoved == c.selectedRemoved, c.name);
        QVERIFY2(lists.TargetSelected == !c.selectedRemoved, c.name);
    }
    // Redrawing after a departure highlights the selected name where it now
    // stands; an empty name highlights nobody, not a nameless person.
    GameLists lists = withPeople({"A", "B", "C", "D"});
    // The second person has an empty name. This checks that highlighting "" does not pick that
    // row.
    applyRoomPeople(lists,
                    "h~" + person("A") + "~" + person("") + "~" + person("C") + "~" + person("D"));
    lists.SelectedPersonSlot = 3;
    lists.TargetSelected = true;
    const QString selected = selectedPlayerName(lists);
    QCOMPARE(selected, "D");
    applyDeparted(lists, "C");
    // After C leaves, D moves from index 3 to 2, so both the selected and highlighted slots follow
    // it to 2.
    QCOMPARE(highlightPerson(lists, selected), std::optional<int>(2));
    QCOMPARE(lists.SelectedPersonSlot, std::int16_t(2));
    QCOMPARE(lists.HighlightedSlot, std::int16_t(2));
    QVERIFY(lists.TargetSelected);
    QCOMPARE(highlightPerson(lists, ""), std::nullopt);
    QCOMPARE(highlightPerson(lists, "d"), std::nullopt); // exact names only
    QCOMPARE(lists.SelectedPersonSlot, std::int16_t(2));
}

void TestWorldLists::removeRoomItemOffset_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("newOffset");

    // Removing R2 from ten items moves the offset from 5 to 4. The next two rows show the offset
    // also drops by one when nothing is found, unless it is already 0.
    QTest::newRow("ten items, page at 5") << 10 << 5 << "R2" << true << 4;
    QTest::newRow("not listed, page at 0") << 3 << 0 << "R9" << false << 0;
    QTest::newRow("not listed, page at 2") << 8 << 2 << "X" << false << 1;
}

void TestWorldLists::removeRoomItemOffset() {
    QFETCH(int, count);
    QFETCH(int, offset);
    QFETCH(QString, removed);
    GameLists lists = withRoomItems(count);
    lists.RoomItems.displayOffset = static_cast<std::int16_t>(offset);
    QTEST(removeItemFromRoom(lists.RoomItems, removed), "found");
    QTEST(int(lists.RoomItems.displayOffset), "newOffset");
}

// Three weapons are loaded so that the middle one can be removed and the last one's fields checked
// after the shift.
void TestWorldLists::removeCarriedItem() {
    GameLists lists;
    applyItemsCarried(lists,
                      "h~" + carried("1", "W1", "WEAPONS", "a", "") + "~" +
                          carried("2", "W2", "WEAPONS", "b", "") + "~" +
                          carried("3", "W3", "WEAPONS", "c", "") + "^",
                      "0");
    const std::optional<ItemRecord> removed =
        gloomveil::removeCarriedItem(lists.CarriedWeapons, "W2");
    QVERIFY(removed);
    QCOMPARE(removed->sNumber, "2");
    QCOMPARE(textsOf(lists.CarriedWeapons), (QStringList{"W1", "W3"}));
    QCOMPARE(lists.CarriedWeapons.rows.last().sItemDescription, "c");
    // Text matching is exact, so "w1" does not find W1.
    QVERIFY(!gloomveil::removeCarriedItem(lists.CarriedWeapons, "w1"));
}

void TestWorldLists::paging_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("offsets"); // after each of four presses

    // Stores the button as an int so the row can be built with <<. The offsets list is checked
    // after each of four presses.
    const auto row = [](const char* name, PageButton b, int count, int start, QList<int> offsets) {
        QTest::newRow(name) << int(b) << count << start << offsets;
    };
    // Backpack steps by 5 and moves only while offset + 5 < count: 0, 5, 10, then 15 is not below
    // 12, so it stays at 10.
    row("backpack 12 down", PageButton::BackPackDown, 12, 0, {5, 10, 10, 10});
    row("backpack up", PageButton::BackpackUp, 12, 10, {5, 0, 0, 0});
    row("backpack 5 stays", PageButton::BackPackDown, 5, 0, {0, 0, 0, 0});
    // Weapons and spells step by 3: for 10 weapons 9 is the last offset, and for 7 spells it is 6.
    row("weapons 10 next", PageButton::WeaponsNext, 10, 0, {3, 6, 9, 9});
    row("weapons previous", PageButton::WeaponsPrevious, 10, 6, {3, 0, 0, 0});
    row("spells 7 down", PageButton::SpellsDown, 7, 0, {3, 6, 6, 6});
    row("spells up", PageButton::SpellsUp, 7, 6, {3, 0, 0, 0});
    // Room items step by one and stop with five shown: 7 - 5 = 2.
    row("room items 7 down", PageButton::ItemListDown, 7, 0, {1, 2, 2, 2});
    row("room items up", PageButton::ItemListUp, 7, 2, {1, 0, 0, 0});
    // People step by one and stop at 2 with 8 people, so six rows are shown (8 - 6 = 2).
    row("people 8 down", PageButton::ListDown, 8, 0, {1, 2, 2, 2});
    row("people up", PageButton::ListUp, 8, 1, {0, 0, 0, 0});
    row("empty list", PageButton::WeaponsNext, 0, 0, {0, 0, 0, 0});
}

void TestWorldLists::paging() {
    QFETCH(int, button);
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QList<int>, offsets);
    // Every list gets count entries, so any button can be tested against the same count.
    GameLists lists = withRoomItems(count);
    QString carriedText = "h";
    QString peopleText = "h";
    for (int n = 0; n < count; ++n) {
        carriedText += "~" + carried("1", QString("W%1").arg(n), "WEAPONS", "w", "") + "~" +
                       carried("2", QString("B%1").arg(n), "FOOD", "b", "") + "~" +
                       carried("3", QString("S%1").arg(n), "SPELLS", "s", "");
        peopleText += "~" + person(QString("P%1").arg(n));
    }
    applyItemsCarried(lists, carriedText + "^", "0");
    applyRoomPeople(lists, peopleText);
    QCOMPARE(lists.RoomPeople.count(), count);
    // Returns a reference to the offset that the button pages. The spells buttons break out of the
    // switch to the final return.
    const auto pageOf = [&](PageButton b) -> std::int16_t& {
        switch (b) {
        case PageButton::ItemListDown:
        case PageButton::ItemListUp:
            return lists.RoomItems.displayOffset;
        case PageButton::ListDown:
        case PageButton::ListUp:
            return lists.RoomPeople.displayOffset;
        case PageButton::WeaponsNext:
        case PageButton::WeaponsPrevious:
            return lists.CarriedWeapons.displayOffset;
        case PageButton::BackPackDown:
        case PageButton::BackpackUp:
            return lists.BackpackItems.displayOffset;
        case PageButton::SpellsDown:
        case PageButton::SpellsUp:
            break;
        }
        return lists.CarriedSpells.displayOffset;
    };
    const auto b = static_cast<PageButton>(button);
    pageOf(b) = static_cast<std::int16_t>(start);
    QList<int> seen;
    for (int press = 0; press < offsets.size(); ++press) {
        const int before = pageOf(b);
        const PageMove move = pressPageButton(lists, b);
        seen.append(pageOf(b));
        // moved must be true exactly when the offset changed.
        QCOMPARE(move.moved, pageOf(b) != before);
    }
    QCOMPARE(seen, offsets);
}

void TestWorldLists::peoplePagingMovesSelection() {
    GameLists lists = withPeople({"A", "B", "C", "D", "E", "F", "G", "H"});
    lists.SelectedPersonSlot = 1;
    lists.HighlightedSlot = 1;
    lists.TargetSelected = true;

    // Moving down one row shifts slot 1 to slot 0, so the same person, B, stays selected. The
    // outline is hidden while it moves.
    PageMove move = pressPageButton(lists, PageButton::ListDown);
    QVERIFY(move.moved && move.hideOutline && !move.targetDropped);
    QCOMPARE(lists.SelectedPersonSlot, std::int16_t(0));
    QCOMPARE(lists.HighlightedSlot, std::int16_t(0));
    QCOMPARE(selectedPlayerName(lists), "B"); // still the same person
    // One more row down would put the selection at slot -1, so the target is dropped.
    move = pressPageButton(lists, PageButton::ListDown);
    QVERIFY(move.moved && move.targetDropped);
    QVERIFY(!lists.TargetSelected);

    // The player's own picture stays selected while the page moves.
    lists.SelectedPersonSlot = 6;
    lists.TargetSelected = true;
    move = pressPageButton(lists, PageButton::ListUp);
    QVERIFY(move.moved && !move.hideOutline && !move.targetDropped);
    QCOMPARE(lists.SelectedPersonSlot, std::int16_t(6));
    QVERIFY(lists.TargetSelected);

    // A page that cannot move leaves the selection alone.
    lists.SelectedPersonSlot = 3;
    lists.RoomPeople.displayOffset = 0;
    QVERIFY(!pressPageButton(lists, PageButton::ListUp).moved);
    QCOMPARE(lists.SelectedPersonSlot, std::int16_t(3));
}

void TestWorldLists::heldPowers_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("attack");
    QTest::addColumn<int>("defence");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("leftShown");
    QTest::addColumn<bool>("rightShown");

    QTest::newRow("one offensive in the left hand")
        << "X1~20|50" << 10 << 0 << 50 << 0 << true << false;
    QTest::newRow("defensive in the right hand")
        << "X2~-30|90" << 0 << 27 << 0 << 90 << false << true;
    QTest::newRow("two entries") << "X1~10|100@2~-8|75" << 10 << 6 << 100 << 75 << true << true;
    // Hand 0 is neither hand, so no bar is shown. Powers 5 and 7 at half repair give 2.5 and 3.5,
    // which round to even as 2 and 4, making 6.
    QTest::newRow("halves to even") << "X0~5|50@0~7|50" << 6 << 0 << 0 << 0 << false << false;
    QTest::newRow("zero power is offensive") << "X3~0|100" << 0 << 0 << 0 << 0 << false << false;
    // Attack 400 + 400 = 800 is capped at 500, and defence 900 is capped at 500 as well.
    QTest::newRow("bars stop at 500")
        << "X1~400|100@2~400|100@0~-900|100" << 500 << 500 << 100 << 100 << true << true;
    // Power 10 at 150 repair gives 10 × 150 / 100 = 15 attack, but the bar is held at 100.
    QTest::newRow("repair outside the bar") << "X1~10|150" << 15 << 0 << 100 << 0 << true << false;
    // Each entry used to copy the rest of the text: this one took hours.
    QTest::newRow("many entries are read in one pass")
        << "X" + QString("1~1|100@").repeated(200000) + "2~-1|100" << 500 << 1 << 100 << 100 << true
        << true;
}

void TestWorldLists::heldPowers() {
    QFETCH(QString, data);
    // Each entry is a hand digit, "~", power and "|" repair, with entries split by "@". The
    // leading X comes before the first entry. Positive power counts as attack and negative as
    // defence, scaled by repair / 100: 20 at 50 gives 10, and -30 at 90 gives 27.
    const HeldPowers powers = processAllItemsHeld(data);
    QTEST(powers.attackPower, "attack");
    QTEST(powers.defencePower, "defence");
    QTEST(powers.leftWeaponBar, "left");
    QTEST(powers.rightWeaponBar, "right");
    QTEST(powers.leftWeaponBarShown, "leftShown");
    QTEST(powers.rightWeaponBarShown, "rightShown");
}

void TestWorldLists::malformedRaises_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("arguments");

    // The entry has no not sign (U+00AC) before the wearing field.
    QTest::newRow("carried item lacks a separator") << "ITEMS-CARRIED"
                                                    << "h~1|W@WEAPONS!x%1+2$0^";
    // A level of 40000 does not fit the 16-bit level field.
    QTest::newRow("carried level out of range")
        << "ITEMS-CARRIED"
        << "h~" + carried("1", "W", "X", "d", "", "1", "1", "40000") + "^";
    QTest::newRow("empty entry between items") << "ITEMS-CARRIED"
                                               << "h~~" + carried("1", "W", "X", "d", "") + "^";
    // 1e12 is too large for a 32-bit gold amount.
    QTest::newRow("gold beyond 32 bits") << "ITEMS-CARRIED"
                                         << "h~" + carried("1", "G", "GOLD", "1e12", "") + "^";
    // The entry has no "$level".
    QTest::newRow("room item lacks its level") << "ROOM-ITEMS"
                                               << "h~1|R@MISC!thing^";
    QTest::newRow("person class not a number") << "ROOM-PEOPLE"
                                               << "h~ANNA^x@False|1_0+0}0}0";
    QTest::newRow("person dead flag not a flag") << "ROOM-PEOPLE"
                                                 << "h~ANNA^1@maybe|1_0+0}0}0";
    QTest::newRow("person level out of range") << "ROOM-PEOPLE"
                                               << "h~ANNA^1@False|99999_0+0}0}0";
    // The entry stops one "}" field short.
    QTest::newRow("person lacks talkative") << "ROOM-PEOPLE"
                                            << "h~ANNA^1@False|1_0+0}0";
    QTest::newRow("arrival lacks fields") << "ARRIVED"
                                          << "ANNA";
    // An empty held list raises an error rather than giving zero powers.
    QTest::newRow("held list empty") << "HELD"
                                     << "";
    QTest::newRow("held power not a number") << "HELD"
                                             << "X1~strong|50";
    // The first entry has no "|" before the next "@".
    QTest::newRow("held entry lacks |") << "HELD"
                                        << "X1~20@2~5|5";
}

void TestWorldLists::malformedRaises() {
    QFETCH(QString, command);
    QFETCH(QString, arguments);
    // The lists are filled before the bad command, so clearing them, or keeping them, can be seen
    // afterwards.
    GameLists lists = withRoomItems(3);
    applyItemsCarried(lists, "h~" + carried("1", "W1", "WEAPONS", "a", "") + "^", "0");
    applyRoomPeople(lists, "h~" + person("OLD"));
    try {
        if (command == "ITEMS-CARRIED")
            applyItemsCarried(lists, arguments, "0");
        else if (command == "ROOM-ITEMS")
            applyRoomItems(lists, arguments);
        else if (command == "ROOM-PEOPLE")
            applyRoomPeople(lists, arguments);
        else if (command == "ARRIVED")
            applyArrived(lists, arguments);
        else
            processAllItemsHeld(arguments);
        // This line is reached only if no RaisedError was thrown.
        QFAIL("no error raised");
    } catch (const RaisedError&) {
    }
    // A list whose text could not be read is left empty, never half filled.
    if (command == "ITEMS-CARRIED")
        QCOMPARE(lists.CarriedWeapons.count(), 0);
    if (command == "ROOM-ITEMS")
        QCOMPARE(lists.RoomItems.count(), 0);
    if (command == "ROOM-PEOPLE")
        QCOMPARE(lists.RoomPeople.count(), 0);
    // A failed arrival leaves the existing people untouched, unlike a failed whole-list command.
    if (command == "ARRIVED")
        QCOMPARE(namesOf(lists.RoomPeople), QStringList{"OLD"});
}

// Runs the slots under a QCoreApplication. The moc include supplies the Q_OBJECT code for the
// class declared in this file.
QTEST_GUILESS_MAIN(TestWorldLists)
#include "tst_world_lists.moc"
