#pragma once

#include "GameLists.h"

namespace gloomveil {

/// The paging buttons of the room, people and carried lists.
enum class PageButton {
    ItemListDown,    ///< room items, one row on
    ItemListUp,      ///< room items, one row back
    ListDown,        ///< people, one row on
    ListUp,          ///< people, one row back
    WeaponsNext,     ///< weapons, three rows on
    WeaponsPrevious, ///< weapons, three rows back
    BackPackDown,    ///< backpack, five rows on
    BackpackUp,      ///< backpack, five rows back
    SpellsDown,      ///< spells, three rows on
    SpellsUp,        ///< spells, three rows back
};

/// What a paging button asks of the screen beyond the offsets.
struct PageMove {
    bool moved = false; ///< the page moved: redraw it
    /// People paging: the selected slot followed its person and the outline
    /// is to be hidden (the selection stays in force while on the page).
    bool hideOutline = false;
    /// People paging: the selected person left the page; the target buttons
    /// are to be hidden.
    bool targetDropped = false;
};

/// Moves the page of the button's list when its rule allows; the people
/// buttons also move the selected slot so it names the same person. The
/// player's own picture (slot 6) is not a page slot and stays selected.
PageMove pressPageButton(GameLists& lists, PageButton button);

} // namespace gloomveil
