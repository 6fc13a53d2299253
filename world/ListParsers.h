#pragma once

#include "GameLists.h"
#include "ItemRecord.h"
#include "PersonRecord.h"

#include <QString>
#include <QStringList>

namespace gloomveil {

// The pure side of the whole-list and arrival commands: their entries parsed
// and filed into GameLists. A text that cannot be read raises RaisedError
// (a missing separator, a number or flag that is none, a number out of
// range); the lists are then left emptied, never half filled.

/// Splits an entry at its separators in grammar order: each field runs from
/// its separator to the first next separator in what is left; the last field
/// runs to the end. A missing separator raises RaisedError.
QStringList fieldsBetween(const QString& entry, QStringView separators);

/// One carried item: sNumber|sText@sItemType!description¬sWearing%repair+power$level.
ItemRecord parseCarriedItem(const QString& entry);
/// One room item: sNumber|sText@sItemType!sDescription$sItemLevel.
RoomItemRecord parseRoomItem(const QString& entry);
/// One person: name^class@dead|level_mode+hidden}isAI}talkative.
PersonRecord parsePerson(const QString& entry);
/// A person arriving: as a listed person, but the dead flag is not read and
/// is taken as false.
PersonRecord parseArrivedPerson(const QString& entry);

/// The "~"-separated entries after the head of a list text. A text with no
/// "~" is a head alone and holds no entries.
QStringList listEntries(const QString& listText);

/// What ITEMS-CARRIED asks of the screen beyond the lists.
struct CarriedItemsUpdate {
    QString goldLabel;    ///< the gold label after every gold entry was added
    QStringList outbound; ///< "DELETE-GOLD:" + identifier for each gold entry, in order
};

/// ITEMS-CARRIED: empties the three carried lists (the hands stay), then
/// files the entries before the first "^". Gold entries are added to the
/// gold label and answered, not filed.
CarriedItemsUpdate applyItemsCarried(GameLists& lists, const QString& arguments,
                                     const QString& goldLabel);

/// ROOM-ITEMS and RI: replaces the room items by the entries before the first
/// "^"; entries past the list's 200 rows are dropped.
void applyRoomItems(GameLists& lists, const QString& arguments);

/// ROOM-PEOPLE and RP: replaces the people in the room; hidden people are not
/// listed. Never cut at "^", which separates fields of a person.
void applyRoomPeople(GameLists& lists, const QString& arguments);

/// ARRIVED: appends the person unless hidden; true when listed.
bool applyArrived(GameLists& lists, const QString& arguments);

/// DEPARTED: removes the named person (see removeUserFromList).
PersonRemoval applyDeparted(GameLists& lists, const QString& arguments);

} // namespace gloomveil
