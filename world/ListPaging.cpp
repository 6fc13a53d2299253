/*
 * Moves the display offsets of the room, people and carried lists when a paging button is pressed.
 * pressPageButton gives each list its visible-row limit and step, pageForward and pageBack change
 * only that list's displayOffset, and pagePeople also shifts the selected and highlighted slots so
 * they stay on the same person. When that person scrolls outside slots 0 to 5, the target is
 * dropped.
 */
#include "ListPaging.h"

#include <algorithm>

namespace gloomveil {

namespace {

/// Pages forward by step while more rows than the page's visible rule
/// allows lie past the offset.
template <typename List> bool pageForward(List& list, int limit, int step) {
    // The page moves only while the offset is below count minus limit: with 8 people and a limit
    // of 6 it moves from offsets 0 and 1 and stops at 2, and a list no longer than its limit never
    // moves.
    if (list.displayOffset >= list.count() - limit)
        return false;
    list.displayOffset = static_cast<std::int16_t>(list.displayOffset + step);
    return true;
}

template <typename List> bool pageBack(List& list, int step) {
    if (list.displayOffset <= 0)
        return false;
    // The step is clamped at 0, so a backpack at offset 3 paged back by 5 lands on 0, not -2.
    list.displayOffset = static_cast<std::int16_t>(std::max(0, list.displayOffset - step));
    return true;
}

PageMove pagePeople(GameLists& lists, bool forward) {
    PageMove move;
    move.moved = forward ? pageForward(lists.RoomPeople, 6, 1) : pageBack(lists.RoomPeople, 1);
    if (!move.moved || lists.SelectedPersonSlot == 6)
        return move;
    move.hideOutline = lists.TargetSelected;
    const int follow = forward ? -1 : 1;
    // Paging forward moves every person up one slot, so the selection moves the opposite way; a
    // selection in slot 0 becomes -1 and drops the target.
    lists.SelectedPersonSlot = static_cast<std::int16_t>(lists.SelectedPersonSlot + follow);
    lists.HighlightedSlot = static_cast<std::int16_t>(lists.HighlightedSlot + follow);
    if (lists.SelectedPersonSlot < 0 || lists.SelectedPersonSlot > 5) {
        move.targetDropped = true;
        lists.TargetSelected = false;
    }
    return move;
}

} // namespace

PageMove pressPageButton(GameLists& lists, PageButton button) {
    switch (button) {
    case PageButton::ItemListDown:
        return {pageForward(lists.RoomItems, 5, 1)};
    case PageButton::ItemListUp:
        return {pageBack(lists.RoomItems, 1)};
    case PageButton::ListDown:
        return pagePeople(lists, true);
    case PageButton::ListUp:
        return pagePeople(lists, false);
    case PageButton::WeaponsNext:
        // Weapons and spells page by whole pages of three, and the backpack by pages of five,
        // while the room lists move one row at a time.
        return {pageForward(lists.CarriedWeapons, 3, 3)};
    case PageButton::WeaponsPrevious:
        return {pageBack(lists.CarriedWeapons, 3)};
    case PageButton::BackPackDown:
        return {pageForward(lists.BackpackItems, 5, 5)};
    case PageButton::BackpackUp:
        return {pageBack(lists.BackpackItems, 5)};
    case PageButton::SpellsDown:
        return {pageForward(lists.CarriedSpells, 3, 3)};
    case PageButton::SpellsUp:
        return {pageBack(lists.CarriedSpells, 3)};
    }
    return {};
}

} // namespace gloomveil
