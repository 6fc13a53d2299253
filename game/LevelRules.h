#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace gloomveil {

/// The number a text starts with, as a whole number: sign, digits and a
/// fraction read up to the first other character (0 when it starts with
/// none), halves to even, held within the 32-bit range.
std::int32_t leadingWhole(const QString& text);
/// The same number unrounded.
double leadingValue(const QString& text);

/// LUP: a~b~c, a level gained.
struct LevelUp {
    std::int32_t levelStart = 0; // b: where the new level starts
    std::int32_t nextLevel = 0;  // c: where the one after starts
};
/// Nothing when a separator is missing.
std::optional<LevelUp> parseLevelUp(const QString& arguments);

/// PLAYER-LEVELS: the player's numbers as the server holds them.
struct PlayerLevels {
    QString gold;
    QString level;
    QString goldInBank;
    bool attackMode = false;
    QString experienceText; // as received, trimmed, for the caption
    std::int32_t experience = 0;
    std::int32_t nutrition = 0;
    std::int32_t health = 0;
    QString manaText;
    std::int32_t mana = 0;
    std::int32_t nextLevel = 0;
    std::int32_t manaMaximum = 1; // 0 (or less) counts as 1
    std::int32_t refillMs = 0;    // 0: the mana does not refill by itself
};
/// f1~...~f7~f8@f9@f10@f11@f12; nothing when a separator is missing.
std::optional<PlayerLevels> parsePlayerLevels(const QString& arguments);

} // namespace gloomveil
