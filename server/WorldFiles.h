#pragma once

#include "World.h"

#include <QString>

#include <optional>

namespace gloomveil::server {

/// The item pictures the client has (numbered from 1).
inline constexpr int ItemPictures = 64;
/// The portraits a person in a room may show (numbered from 1).
inline constexpr int PersonPortraits = 52;

/// Reads the world folder: map.txt, rooms.txt, people.txt, items.txt,
/// kit.txt, and catalogue.txt, shops.txt, creatures.txt and levels.txt when there (their formats are told at the top of each
/// file and in the architecture notes). Nothing, with the file, line and reason in error, when a
/// file is missing or a line is wrong: a world that reads only half would show players a map the
/// server does not hold.
std::optional<World> readWorld(const QString& folder, QString* error);

// The readers of the single files, each given the file's text; on a fault
// they return false with "line N: reason" in error. Rooms, people and items
// are checked against the map, so the map is read first.
bool readMapFile(const QString& text, World& world, QString* error);
bool readRoomsFile(const QString& text, World& world, QString* error);
bool readPeopleFile(const QString& text, World& world, QString* error);
bool readItemsFile(const QString& text, World& world, QString* error);
bool readKitFile(const QString& text, World& world, QString* error);
/// catalogue.txt and shops.txt may be missing together (a world without
/// shops); shops are read after the catalogue they sell from.
bool readCatalogueFile(const QString& text, World& world, QString* error);
bool readShopsFile(const QString& text, World& world, QString* error);
/// creatures.txt (optional): how the people of people.txt fight; read after
/// them. Without a line a character cannot be fought.
bool readCreaturesFile(const QString& text, World& world, QString* error);
/// levels.txt may be missing (a world of one level).
bool readLevelsFile(const QString& text, World& world, QString* error);

} // namespace gloomveil::server
