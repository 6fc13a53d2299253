#pragma once

#include "PortLink.h"

namespace gloomveil {

class CarriedPages;
class GameFrame;
class MapMovement;
class PeopleColumn;
class RoomItemsColumn;

/// The loaded game screen as the list commands see it: the parts that draw
/// the lists, and the frame and movement they ask for the gold label, the
/// focus and the movement buttons.
class ListScreen {
public:
    virtual ~ListScreen() = default;

    virtual GameFrame& frame() = 0;
    virtual MapMovement& movement() = 0;
    virtual PeopleColumn& peopleColumn() = 0;
    virtual RoomItemsColumn& roomItemsColumn() = 0;
    virtual CarriedPages& carriedPages() = 0;
};

/// Attached by the game screen while it is loaded; without it the list
/// commands change the lists alone.
using ListScreenLink = PortLink<ListScreen>;

} // namespace gloomveil
