#pragma once

#include <QString>

#include <cstdint>

namespace gloomveil {

/// One item the player carries, as the server describes it. Every field is the
/// server's text except the level.
struct ItemRecord {
    QString sNumber;          ///< picture number in the item pictures
    QString sText;            ///< the identifier every command about the item carries
    QString sItemType;        ///< "WEAPONS", "SPELLS", "GOLD" or a backpack type
    QString sItemDescription; ///< the slot's tooltip (trimmed when shown)
    QString sWearing;         ///< "" or "0": not held; "1" left hand; "2" right hand
    QString sStateOfRepair;   ///< 0 to 100
    QString sPower;           ///< 0 or more offensive, below 0 defensive
    std::int16_t iLevel = 0;  ///< kept for spells only

    bool operator==(const ItemRecord&) const = default;
};

/// One item lying in the room.
struct RoomItemRecord {
    QString sNumber;
    QString sText;
    QString sItemType;
    QString sDescription;
    QString sItemLevel; ///< shown only for spells

    bool operator==(const RoomItemRecord&) const = default;
};

/// The item held in one hand. Held items are rows of no list; the hand keeps
/// what the screen needs to show it and to name it in commands.
struct HandItem {
    QString sItemType;
    QString sItemDescription;
    QString sNumber; ///< empty: the hand shows no picture
    QString sPower;
    QString sText;     ///< the identifier, the hand picture's tag
    int repairBar = 0; ///< the hand's state-of-repair bar, 0 to 100

    bool operator==(const HandItem&) const = default;
};

} // namespace gloomveil
