/*
 * Applies the server's take, drop and equip messages to GameLists and returns what the screen
 * needs in order to report them. Each apply function splits its arguments with fieldsBetween, then
 * moves rows between the room list, the carried lists and the hands through the GameLists helpers.
 * returnHeldItem puts a held item back into the carried lists by its type, and applyDropSuccess
 * depends on this before it removes the dropped row.
 */
#include "ItemActions.h"

#include "Conversions.h"
#include "ListParsers.h"
#include "RaisedError.h"

namespace gloomveil {

namespace {

std::int16_t level16(const QString& field) {
    // A level that is not numeric raises before any list changes.
    if (!isNumericValue(field))
        throw typeMismatchError(QStringLiteral("GameLists"));
    return ToInteger(field);
}

} // namespace

TakeSuccess applyTakeSuccess(GameLists& lists, const QString& arguments) {
    const QStringList f = fieldsBetween(arguments, u"@!~|$");
    ItemRecord item;
    item.sText = f.at(0);
    item.sItemType = f.at(1);
    item.sItemDescription = f.at(2);
    item.sNumber = f.at(3);
    item.sStateOfRepair = f.at(4);
    item.iLevel = level16(f.at(5));
    // Wearing "0" makes fileCarriedItem choose a list by type, never a hand; the power "100" is
    // what a taken weapon or spell keeps.
    item.sWearing = QStringLiteral("0");
    item.sPower = QStringLiteral("100");
    // The room row goes whether or not the item can then be filed; gold is never filed.
    removeItemFromRoom(lists.RoomItems, item.sText);
    const bool gold = item.sItemType == QLatin1String("GOLD");
    return {item.sItemDescription, gold, item.sText,
            gold ? QStringList()
                 : fileCarriedItemOrReport(lists, item, QStringLiteral("TAKE-SUCCESS"))};
}

OtherPersonsItem applyTaken(GameLists& lists, const QString& arguments) {
    const QStringList f = fieldsBetween(arguments, u"~|~");
    removeItemFromRoom(lists.RoomItems, f.at(0));
    return {f.at(1), f.at(3), {}};
}

OtherPersonsItem applyDropped(GameLists& lists, const QString& arguments) {
    const QStringList f = fieldsBetween(arguments, u"~|@!");
    return {f.at(1), f.at(4),
            appendRoomItemOrReport(lists,
                                   RoomItemRecord{f.at(2), f.at(0), f.at(3), f.at(4), QString()},
                                   QStringLiteral("DROPPED"))};
}

DropSuccess applyDropSuccess(GameLists& lists, const QString& arguments) {
    const QStringList f = fieldsBetween(arguments, u"@!$");
    const QString& sText = f.at(0);
    const QString& type = f.at(1);
    const QString& description = f.at(2);
    const std::int16_t level = level16(f.at(3));

    // Putting a held item back first lets removeCarriedItem below find it and take it out again,
    // so the dropped item ends up only in the room. An empty identifier never matches an empty
    // hand.
    for (HandItem* hand : {&lists.LeftHandItem, &lists.RightHandItem})
        if (!sText.isEmpty() && hand->sText == sText)
            returnHeldItem(lists, *hand);

    // Any other type leaves list null, which the result reports; the room row then gets an empty
    // picture number, as it also does when the row is not found.
    CarriedItemList* list = type == QLatin1String("WEAPONS")    ? &lists.CarriedWeapons
                            : type == QLatin1String("SPELLS")   ? &lists.CarriedSpells
                            : type == QLatin1String("BACKPACK") ? &lists.BackpackItems
                                                                : nullptr;
    QString sNumber;
    if (list) {
        if (const std::optional<ItemRecord> removed = removeCarriedItem(*list, sText))
            sNumber = removed->sNumber;
    }
    return {description, list == nullptr,
            appendRoomItemOrReport(
                lists, RoomItemRecord{sNumber, sText, type, description, IntegerToText(level)},
                QStringLiteral("DROP-SUCCESS"))};
}

EquipOutcome equipWeapon(GameLists& lists, const QString& sSelectedItem) {
    // The left hand is tried first. HandsFull returns before the weapons list is touched, so the
    // weapon stays carried.
    HandItem* hand = lists.LeftHandItem.sText.isEmpty()    ? &lists.LeftHandItem
                     : lists.RightHandItem.sText.isEmpty() ? &lists.RightHandItem
                                                           : nullptr;
    if (!hand)
        return EquipOutcome::HandsFull;
    const std::optional<ItemRecord> weapon = removeCarriedItem(lists.CarriedWeapons, sSelectedItem);
    if (!weapon || sSelectedItem.isEmpty())
        return EquipOutcome::NotCarried;
    // Type and description are trimmed, and the repair text becomes a bar value.
    hand->sItemDescription = weapon->sItemDescription.trimmed();
    hand->sItemType = weapon->sItemType.trimmed();
    hand->sPower = weapon->sPower;
    hand->sNumber = weapon->sNumber;
    hand->sText = sSelectedItem;
    hand->repairBar = repairBarValue(weapon->sStateOfRepair);
    return hand == &lists.LeftHandItem ? EquipOutcome::LeftHand : EquipOutcome::RightHand;
}

QString returnHeldItem(GameLists& lists, HandItem& hand) {
    if (hand.sText.isEmpty())
        return {};
    ItemRecord item;
    item.sText = hand.sText;
    item.sNumber = hand.sNumber;
    item.sItemType = hand.sItemType;
    item.sItemDescription = hand.sItemDescription;
    // Wearing "0" makes fileCarriedItem file the item by its type, not back into a hand; the
    // repair comes back as the bar's whole number.
    item.sWearing = QStringLiteral("0");
    item.sStateOfRepair = QString::number(hand.repairBar);
    item.sPower = hand.sPower;
    fileCarriedItem(lists, item);
    const QString identifier = hand.sText;
    hand = HandItem{};
    return identifier;
}

} // namespace gloomveil
