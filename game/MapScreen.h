#pragma once

#include "PortLink.h"

namespace gloomveil {

class GameFrame;
class MapPart;
class PeopleSelection;

/// The loaded game screen as the location commands see it: the map part
/// they draw on, and the frame and people column they ask for the room text,
/// the messages, the tabs and the selection outline.
class MapScreen {
public:
    virtual ~MapScreen() = default;

    virtual GameFrame& gameFrame() = 0;
    virtual PeopleSelection& peopleSelection() = 0;
    virtual MapPart& map() = 0;
};

/// Attached by the game screen while it is loaded; without it the location
/// commands change the world alone.
using MapScreenLink = PortLink<MapScreen>;

} // namespace gloomveil
