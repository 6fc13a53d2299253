#pragma once

namespace gloomveil {

class CarriedPages;
class GameFrame;
class MapMovement;
class PeopleColumn;
class RoomItemsColumn;
class SpellCharge;

/// The loaded game screen's pieces the list commands draw on: the parts that
/// show the lists, the frame (gold label), the movement buttons and the spell charge. All null
/// while no game screen is loaded.
struct ListScreen {
    GameFrame* frame = nullptr;
    MapMovement* movement = nullptr;
    PeopleColumn* people = nullptr;
    RoomItemsColumn* roomItems = nullptr;
    CarriedPages* carried = nullptr;
    SpellCharge* spells = nullptr;
};

} // namespace gloomveil
