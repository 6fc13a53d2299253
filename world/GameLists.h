#pragma once

#include "ItemRecord.h"
#include "PersonRecord.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace gloomveil {

/// An ordered list with a fixed number of rows and the first row of the page
/// that shows it. Rows past the count are empty.
template <typename Row, int Capacity> struct ListTable {
    static constexpr int capacity = Capacity;

    QList<Row> rows;                ///< the rows in use, row 0 first
    std::int16_t displayOffset = 0; ///< the row shown in the page's first slot

    int count() const { return static_cast<int>(rows.size()); }

    /// Appends at row = count; false (and nothing kept) when the list is full.
    bool append(const Row& row) {
        if (count() >= Capacity)
            return false;
        rows.append(row);
        return true;
    }

    /// The row, or nothing past the rows in use.
    const Row* rowAt(int row) const { return row >= 0 && row < count() ? &rows.at(row) : nullptr; }

    /// Empties the list and puts the page back at its first row.
    void reset() {
        rows.clear();
        displayOffset = 0;
    }
};

using CarriedItemList = ListTable<ItemRecord, 201>;
using RoomItemList = ListTable<RoomItemRecord, 200>;
using PeopleList = ListTable<PersonRecord, 201>;

/// The client's copy of what the server last said about the player's room and
/// belongings, with the people selection that paging and removal keep
/// consistent. The game screen draws its pages from it.
struct GameLists {
    CarriedItemList CarriedWeapons; ///< page offset: iItemsCarriedDisplayOffset
    CarriedItemList BackpackItems;  ///< page offset: iItemsBackpackDisplayOffset
    CarriedItemList CarriedSpells;  ///< page offset: iItemsSpellsDisplayOffset
    RoomItemList RoomItems;         ///< page offset: iItemsDisplayOffset
    PeopleList RoomPeople;          ///< page offset: iDisplayOffset

    HandItem LeftHandItem;
    HandItem RightHandItem;

    /// 0 to 5: a slot of the people page; 6: the player's own picture.
    std::int16_t SelectedPersonSlot = 0;
    bool TargetSelected = false;
    /// The slot whose outline was last shown.
    std::int16_t HighlightedSlot = 0;
};

/// A state-of-repair bar's value: the text rounded to a whole number, kept
/// within the bar's 0 to 100 (text that is no number reads as 0).
int repairBarValue(const QString& sStateOfRepair);

/// Where a carried item that is not gold goes: a hand by its wearing field,
/// else a list by its type. NoHand: a wearing field naming neither hand.
enum class CarriedPlace { LeftHand, RightHand, NoHand, Weapons, Spells, Backpack };
CarriedPlace carriedPlace(const ItemRecord& item);

/// Files one carried item that is not gold: a held item into its hand (and no
/// list), otherwise into weapons, spells or the backpack by its type. Only
/// the fields each list keeps are kept. False when it was filed nowhere (an
/// unknown hand or a full list).
bool fileCarriedItem(GameLists& lists, const ItemRecord& item);

/// The gold label after a gold entry: both numeric values added, rounded to a
/// whole number, without spaces.
QString addGold(const QString& goldLabel, const QString& amount);

/// Removes the first row whose identifier is exactly sText; the removed row,
/// or nothing when it is not there.
std::optional<ItemRecord> removeCarriedItem(CarriedItemList& list, const QString& sText);

/// Removes the first room item whose identifier is exactly sText, then moves
/// the page up by one row whether found or not (never below row 0), so the
/// page stays filled as the list shrinks. True when found.
bool removeItemFromRoom(RoomItemList& list, const QString& sText);

/// What removing a person asks of the screen beyond the list.
struct PersonRemoval {
    bool found = false;
    /// The person shown in the selected slot left: the target is dropped, so
    /// the screen resets the spell charge, cancels a conversation and hides
    /// the outline and the target buttons.
    bool selectedPersonRemoved = false;
};

/// Removes the first person whose name matches without regard to case.
PersonRemoval removeUserFromList(GameLists& lists, const QString& sUserName);

/// The name shown in the selected people slot, empty when the selection is
/// not a slot of the page (or the slot is empty).
QString selectedPlayerName(const GameLists& lists);

/// The page slot (0 to 5) that shows the name at the current offset; an
/// empty name is shown nowhere.
std::optional<int> slotShowingPerson(const GameLists& lists, const QString& sUserName);

/// The selection part of redrawing the people page: when the name is shown,
/// its slot becomes the selected and highlighted one. The slot whose outline
/// the screen shows, or nothing (the outlines stay as they are).
std::optional<int> highlightPerson(GameLists& lists, const QString& sSelectedPlayer);

/// Whether a backpack row has this picture number (a transport's needed item).
bool BackpackHolds(const GameLists& lists, const QString& sNumber);

/// Sets the mode of the first person with exactly this name.
void updateMode(PeopleList& people, const QString& sPlayer, std::int16_t iMode);

/// Brings a dead non-player character back with a new picture.
void reviveAI(PeopleList& people, const QString& sUserName, std::int32_t lClass);

} // namespace gloomveil
