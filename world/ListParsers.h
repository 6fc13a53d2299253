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

/// The most gold entries one ITEMS-CARRIED is answered for: as many as a
/// carried list has rows.
inline constexpr int MostGoldEntries = CarriedItemList::capacity;

// Entries beyond what a list has room for are left out and named in lines
// for the information list (see IgnoredValues); they are still read, so a
// malformed one raises as any other.

/// What ITEMS-CARRIED asks of the screen beyond the lists.
struct CarriedItemsUpdate {
    QString goldLabel;    ///< the gold label after every gold entry was added
    QStringList outbound; ///< "DELETE-GOLD:" + identifier for each gold entry, in order
    QStringList ignored; ///< items beyond a list's rows, gold beyond MostGoldEntries, unknown hands
};

/// ITEMS-CARRIED: empties the three carried lists (the hands stay), then
/// files the entries before the first "^". Gold entries are added to the
/// gold label and answered, not filed.
CarriedItemsUpdate applyItemsCarried(GameLists& lists, const QString& arguments,
                                     const QString& goldLabel);

/// ROOM-ITEMS and RI: replaces the room items by the entries before the first
/// "^"; entries past the list's 200 rows are dropped. The lines naming them.
QStringList applyRoomItems(GameLists& lists, const QString& arguments,
                           const QString& keyword = QStringLiteral("ROOM-ITEMS"));

/// ROOM-PEOPLE and RP: replaces the people in the room; hidden people are not
/// listed. Never cut at "^", which separates fields of a person. The lines
/// naming the people past the list's rows.
QStringList applyRoomPeople(GameLists& lists, const QString& arguments,
                            const QString& keyword = QStringLiteral("ROOM-PEOPLE"));

/// Files one carried item that is not gold (see fileCarriedItem); the line
/// naming it when its list is full, with keyword the command that brought it.
QStringList fileCarriedItemOrReport(GameLists& lists, const ItemRecord& item,
                                    const QString& keyword);
/// Appends a room item; the line naming it when the list is full.
QStringList appendRoomItemOrReport(GameLists& lists, const RoomItemRecord& item,
                                   const QString& keyword);

/// ARRIVED: appends the person unless hidden; true when listed. A person
/// the full list has no row for is named in ignored.
bool applyArrived(GameLists& lists, const QString& arguments, QStringList* ignored = nullptr);

/// DEPARTED: removes the named person (see removeUserFromList).
PersonRemoval applyDeparted(GameLists& lists, const QString& arguments);

} // namespace gloomveil
