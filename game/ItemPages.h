#pragma once

#include "CarriedPages.h"

#include <optional>

namespace gloomveil {

struct GameLists;

/// The carried page whose item buttons fit the item in slot `slot` of the page in
/// front (tab 1 weapons, tab 3 backpack, any other tab spells), read from
/// that list's row at slot + its page offset, by the row's trimmed type.
/// Nothing for an empty row or any other type.
std::optional<CarriedPage> itemPageOfSlot(const GameLists& lists, int tab, int slot);

} // namespace gloomveil
