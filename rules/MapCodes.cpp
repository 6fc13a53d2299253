/*
 * Turns the cell codes the server sends into the picture numbers the map view draws, and decides
 * which codes a player may step onto. Most codes map to a picture by name. Codes whose number
 * already equals their picture's number are cast straight across. The five people codes, 50 to 54,
 * are shifted onto the people pictures 5 to 9.
 */
#include "MapCodes.h"

namespace gloomveil {

std::optional<MapPicture> pictureOfMapCode(int code) {
    switch (static_cast<MapCode>(code)) {
    case MapCode::Floor:
        return MapPicture::Flagstone;
    case MapCode::Wall:
        return MapPicture::Wall;
    case MapCode::DeepWater:
        return MapPicture::DeepWater;
    case MapCode::Mountain:
        return MapPicture::Mountain;
    case MapCode::Chasm:
        return MapPicture::Chasm;
    case MapCode::DoorInWall:
        return MapPicture::DoorInWall;
    case MapCode::DeadWood:
        return MapPicture::DeadWood;
    case MapCode::Road:
        return MapPicture::Road;
    case MapCode::Doorway:
        return MapPicture::Doorway;
    case MapCode::Chest:
        return MapPicture::Chest;
    case MapCode::Lava:
        return MapPicture::Lava;
    // These codes share their picture's number.
    case MapCode::Grass:
    case MapCode::Sand:
    case MapCode::Bridge:
    case MapCode::StairsDown:
    case MapCode::StairsUp:
    case MapCode::Rubble:
    case MapCode::Marsh:
        return static_cast<MapPicture>(code);
    case MapCode::OnePerson:
    case MapCode::TwoPeople:
    case MapCode::ThreePeople:
    case MapCode::FourPeople:
    case MapCode::FiveOrMorePeople:
        // Shifts the people run onto the pictures' people run: code 52 (ThreePeople) gives 52 - 50
        // + 5 = 7, which is ThreePeople's picture. This works only while both runs stay
        // consecutive and in the same order.
        return static_cast<MapPicture>(code - static_cast<int>(MapCode::OnePerson) +
                                       static_cast<int>(MapPicture::OnePerson));
    }
    // Any unlisted value, such as 9, 11, 12, 14 to 16 or a negative code, matches no case and ends
    // here, because the enum's fixed int base lets any int be cast to it.
    return std::nullopt;
}

bool isWalkableMapCode(int code) {
    const auto c = static_cast<MapCode>(code);
    // Only these three codes give true, so grass, sand, bridges, stairs and people codes all count
    // as not walkable here.
    return c == MapCode::Floor || c == MapCode::Road || c == MapCode::Doorway;
}

} // namespace gloomveil
