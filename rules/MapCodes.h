#pragma once

#include <optional>

namespace gloomveil {

/// The map pictures (the image store's map list), numbered from 1. The
/// asset generator draws them; the map view shows them for the map codes.
enum class MapPicture : int {
    Flagstone = 1,
    DeepWater = 2,
    Player = 3,
    Wall = 4,
    OnePerson = 5,
    TwoPeople = 6,
    ThreePeople = 7,
    FourPeople = 8,
    FiveOrMorePeople = 9,
    DeadWood = 10,
    Pillar = 11,
    IronFence = 12,
    Lava = 13,
    DoorInWall = 14,
    Well = 15,
    Statue = 16,
    Grass = 17,
    Sand = 18,
    Bridge = 19,
    StairsDown = 20,
    StairsUp = 21,
    Rubble = 22,
    Marsh = 23,
    Mountain = 24,
    Chasm = 25,
    Road = 26,
    Doorway = 27,
    Chest = 28,
};
inline constexpr int MapPictureCount = static_cast<int>(MapPicture::Chest);

/// The codes of the map's cells as the server sends them: what stands on
/// the cell. Codes 50 to 54 mark people in view.
enum class MapCode : int {
    Floor = 0,
    Wall = 1,
    DeepWater = 2,
    Mountain = 3,
    Chasm = 4,
    DoorInWall = 5,
    DeadWood = 6,
    Road = 7,
    Doorway = 8,
    Chest = 10,
    Lava = 13,
    Grass = 17,
    Sand = 18,
    Bridge = 19,
    StairsDown = 20,
    StairsUp = 21,
    Rubble = 22,
    Marsh = 23,
    OnePerson = 50,
    TwoPeople = 51,
    ThreePeople = 52,
    FourPeople = 53,
    FiveOrMorePeople = 54,
};

/// The picture drawn for a cell's code; nothing for a code that draws none.
std::optional<MapPicture> pictureOfMapCode(int code);

/// Whether a player may step onto a cell of this code (floor, road, doorway).
bool isWalkableMapCode(int code);

} // namespace gloomveil
