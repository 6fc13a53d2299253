#pragma once

#include "GameParts.h"

namespace gloomveil {

struct GameLists;

/// The page whose item buttons fit the item in slot `slot` of the page in
/// front (tab 1 weapons, tab 3 backpack, any other tab spells), read from
/// that list's row at slot + its page offset, by the row's trimmed type.
/// None for an empty row or any other type.
ItemPage itemPageOfSlot(const GameLists& lists, int tab, int slot);

} // namespace gloomveil
