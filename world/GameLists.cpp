/*
 * Keeps the GameLists tables in step with server events: filing a carried item into a hand or one
 * of the three carried lists, removing items and people, and reading or moving the people-page
 * selection. A page slot maps to the row displayOffset + slot, so every selection check adds the
 * offset first. Removing a person clears TargetSelected only when the removed row sits in the
 * selected slot.
 */
#include "GameLists.h"

#include "Conversions.h"

#include <algorithm>
#include <cmath>

namespace gloomveil {

int repairBarValue(const QString& sStateOfRepair) {
    // Clamping comes before ToLong, so "140" gives 100 and "-5" gives 0.
    return ToLong(std::clamp(ToDouble(sStateOfRepair), 0.0, 100.0));
}

namespace {

void holdInHand(HandItem& hand, const ItemRecord& item) {
    // A hand keeps the repair only as a bar value, and keeps neither the level nor the wearing
    // field.
    hand.sItemType = item.sItemType;
    hand.sItemDescription = item.sItemDescription;
    hand.sNumber = item.sNumber;
    hand.sPower = item.sPower;
    hand.sText = item.sText;
    hand.repairBar = repairBarValue(item.sStateOfRepair);
}

} // namespace

CarriedPlace carriedPlace(const ItemRecord& item) {
    // Empty or "0" means not held, so the type decides; "1" and "2" pick a hand, and any other
    // value, such as "3", gives NoHand.
    if (!item.sWearing.isEmpty() && item.sWearing != QLatin1String("0")) {
        if (item.sWearing == QLatin1String("1"))
            return CarriedPlace::LeftHand;
        if (item.sWearing == QLatin1String("2"))
            return CarriedPlace::RightHand;
        return CarriedPlace::NoHand;
    }
    if (item.sItemType == QLatin1String("WEAPONS"))
        return CarriedPlace::Weapons;
    if (item.sItemType == QLatin1String("SPELLS"))
        return CarriedPlace::Spells;
    return CarriedPlace::Backpack;
}

bool fileCarriedItem(GameLists& lists, const ItemRecord& item) {
    // The copy drops its wearing field so no list row claims to be held; the spells case files the
    // item as given, whose wearing is empty or "0" by then.
    ItemRecord kept = item;
    kept.sWearing.clear();
    switch (carriedPlace(item)) {
    case CarriedPlace::LeftHand:
        holdInHand(lists.LeftHandItem, item);
        return true;
    case CarriedPlace::RightHand:
        holdInHand(lists.RightHandItem, item);
        return true;
    case CarriedPlace::NoHand:
        return false;
    case CarriedPlace::Weapons:
        kept.iLevel = 0;
        return lists.CarriedWeapons.append(kept);
    case CarriedPlace::Spells:
        return lists.CarriedSpells.append(item);
    case CarriedPlace::Backpack:
        break;
    }
    kept.iLevel = 0;
    kept.sPower.clear();
    return lists.BackpackItems.append(kept);
}

QString addGold(const QString& goldLabel, const QString& amount) {
    // Both texts are read as numbers, so "120" plus "30" gives "150".
    return QString::number(ToLong(ToDouble(goldLabel) + ToDouble(amount)));
}

std::optional<ItemRecord> removeCarriedItem(CarriedItemList& list, const QString& sText) {
    for (int row = 0; row < list.count(); ++row) {
        // takeAt shifts the later rows up, and displayOffset is left as it was.
        if (list.rows.at(row).sText == sText)
            return list.rows.takeAt(row);
    }
    return std::nullopt;
}

bool removeItemFromRoom(RoomItemList& list, const QString& sText) {
    bool found = false;
    for (int row = 0; row < list.count(); ++row) {
        if (list.rows.at(row).sText == sText) {
            list.rows.removeAt(row);
            found = true;
            break;
        }
    }
    // Example: 10 rows left with the page at 4 moves it to 3; at offset 0 the decrement gives -1,
    // which the max below raises back to 0.
    if (list.count() > list.displayOffset)
        --list.displayOffset;
    list.displayOffset = std::max<std::int16_t>(list.displayOffset, 0);
    return found;
}

PersonRemoval removeUserFromList(GameLists& lists, const QString& sUserName) {
    PersonRemoval removal;
    // Both sides are upper-cased, so "bob" removes "Bob".
    const QString wanted = sUserName.toUpper();
    PeopleList& people = lists.RoomPeople;
    for (int row = 0; row < people.count(); ++row) {
        if (people.rows.at(row).sUserName.toUpper() != wanted)
            continue;
        // Example: with the page at row 6 and slot 2 selected, removing row 8 removes the selected
        // person.
        removal.found = true;
        // The player's own picture (slot 6) shows no row of the list.
        removal.selectedPersonRemoved = lists.SelectedPersonSlot >= 0 &&
                                        lists.SelectedPersonSlot <= 5 &&
                                        row == people.displayOffset + lists.SelectedPersonSlot;
        people.rows.removeAt(row);
        break;
    }
    // SelectedPersonSlot itself is kept; only the target flag is cleared.
    if (removal.selectedPersonRemoved)
        lists.TargetSelected = false;
    return removal;
}

bool BackpackHolds(const GameLists& lists, const QString& sNumber) {
    return std::any_of(lists.BackpackItems.rows.cbegin(), lists.BackpackItems.rows.cend(),
                       [&](const ItemRecord& item) { return item.sNumber == sNumber; });
}

QString selectedPlayerName(const GameLists& lists) {
    if (lists.SelectedPersonSlot < 0 || lists.SelectedPersonSlot > 5)
        return {};
    const PersonRecord* person =
        lists.RoomPeople.rowAt(lists.RoomPeople.displayOffset + lists.SelectedPersonSlot);
    // rowAt gives null for a slot past the rows in use, which yields the empty name.
    return person ? person->sUserName : QString();
}

std::optional<int> slotShowingPerson(const GameLists& lists, const QString& sUserName) {
    if (sUserName.isEmpty())
        return std::nullopt;
    for (int slot = 0; slot < 6; ++slot) {
        const PersonRecord* person = lists.RoomPeople.rowAt(lists.RoomPeople.displayOffset + slot);
        // A row with an empty lClass does not count as shown, and the name must match exactly,
        // unlike in removeUserFromList.
        if (person && !person->lClass.isEmpty() && person->sUserName == sUserName)
            return slot;
    }
    return std::nullopt;
}

std::optional<int> highlightPerson(GameLists& lists, const QString& sSelectedPlayer) {
    const std::optional<int> slot = slotShowingPerson(lists, sSelectedPlayer);
    if (slot) {
        // The selected and highlighted slots move together; when the name is not shown, neither
        // changes.
        lists.SelectedPersonSlot = static_cast<std::int16_t>(*slot);
        lists.HighlightedSlot = static_cast<std::int16_t>(*slot);
    }
    return slot;
}

void updateMode(PeopleList& people, const QString& sPlayer, std::int16_t iMode) {
    for (PersonRecord& person : people.rows) {
        if (person.sUserName == sPlayer) {
            // Only the first exact match changes; an unknown name changes nothing.
            person.iMode = IntegerToText(iMode);
            return;
        }
    }
}

void reviveAI(PeopleList& people, const QString& sUserName, std::int32_t lClass) {
    for (PersonRecord& person : people.rows) {
        if (person.sUserName == sUserName) {
            person.lClass = QString::number(lClass);
            person.bIsPlayerDead = QStringLiteral("False");
            return;
        }
    }
}

} // namespace gloomveil
