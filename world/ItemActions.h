#pragma once

#include "GameLists.h"

#include <QString>
#include <QStringList>

namespace gloomveil {

// The pure side of taking, dropping and holding items: the server's answers
// and the player's own hand moves applied to GameLists. A text that cannot
// be read raises RaisedError and changes nothing.

/// TAKE-SUCCESS: sText@sItemType!sItemDescription~sNumber|sStateOfRepair$iLevel.
struct TakeSuccess {
    QString description;
    bool gold = false; ///< a gold entry: its description is the amount
    QString sText;
    QStringList ignored; ///< the item, when its list had no row for it
};
/// Removes the item from the room and files it as carried, not held, at
/// power 100. Gold is not filed: the caller adds it to the gold label.
TakeSuccess applyTakeSuccess(GameLists& lists, const QString& arguments);

/// Someone else's take or drop, as the message about it names them.
struct OtherPersonsItem {
    QString person;
    QString description;
    QStringList ignored; ///< DROPPED: the item, when the room's list had no row for it
};
/// TAKEN: sText~taker|ignored~description; the item leaves the room.
OtherPersonsItem applyTaken(GameLists& lists, const QString& arguments);
/// DROPPED: sText~dropper|sNumber@sItemType!sItemDescription; the item is
/// added to the room with no level.
OtherPersonsItem applyDropped(GameLists& lists, const QString& arguments);

/// DROP-SUCCESS: sText@sItemType!sItemDescription$iLevel.
struct DropSuccess {
    QString description;
    /// The type was none of WEAPONS, SPELLS, BACKPACK: no list held it, and
    /// the room entry has no picture.
    bool unknownType = false;
    QStringList ignored; ///< the item, when the room's list had no row for it
};
/// A held item goes back to its list first; then it leaves its list and is
/// added to the room.
DropSuccess applyDropSuccess(GameLists& lists, const QString& arguments);

enum class EquipOutcome { LeftHand, RightHand, HandsFull, NotCarried };
/// The carried weapon sSelectedItem into the first free hand (left first),
/// out of the weapons list. Nothing changes when both hands are busy or the
/// weapon is not in the list.
EquipOutcome equipWeapon(GameLists& lists, const QString& sSelectedItem);

/// Puts the held weapon back into its list (not held, level 0) and empties
/// the hand; the identifier it was held under, empty when the hand was free.
QString returnHeldItem(GameLists& lists, HandItem& hand);

} // namespace gloomveil
