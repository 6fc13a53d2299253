#pragma once

#include <QString>

#include <array>

namespace gloomveil {

/// The six statistics in the order the roll picks them (1 Strength ... 6 Charm).
enum class Statistic { Strength, Dexterity, Constitution, Intelligence, Wisdom, Charm };
inline constexpr int StatisticCount = 6;

/// Six values indexed by Statistic.
using StatisticValues = std::array<int, StatisticCount>;

/// The value of one statistic.
inline int valueOf(const StatisticValues& values, Statistic which) {
    return values[static_cast<size_t>(which)];
}

/// The seven character classes, indexed as the sign-up window's class
/// buttons: Hunter, Druid, Necromancer, Fighter, Mage, Paladin, Rogue.
inline constexpr int CharacterClassCount = 7;

/// The six races, indexed as the sign-up window's race boxes: Human, Elf,
/// Dwarf, Halfling, Centaur, Half Elf.
inline constexpr int RaceCount = 6;
inline constexpr int HumanRace = 0;

/// A rolled statistic lies from the race's base to this much above it, and
/// the six together are at most this much above the base.
inline constexpr int MostAboveBase = 6;

/// The points that levels bring raise a statistic no higher than this.
inline constexpr int HighestStatistic = 50;

/// The class name ("Hunter"), which is also what a sign-up sends; empty
/// outside 0 to 6.
QString className(int classIndex);
/// The class of that exact name; -1 for any other text.
int classIndexOfName(const QString& name);

/// The race's label, which is what a sign-up sends ("Half Elf"); empty
/// outside 0 to 5.
QString raceLabel(int raceIndex);
/// The race of that exact label; -1 for any other text.
int raceIndexOfLabel(const QString& label);
/// The key the statistics roll takes ("halfelf").
QString raceRollKey(int raceIndex);

/// Whether a class offers a race; false outside both ranges.
bool classOffersRace(int classIndex, int raceIndex);

/// The starting values of a race's roll key (compared without regard to
/// case); all 0 for a key not in the table.
StatisticValues baseStatistics(const QString& raceKey);

/// Whether the race's roll can end at these values: each from the base to
/// MostAboveBase above it, all together at most MostAboveBase above.
bool canBeRolled(int raceIndex, const StatisticValues& values);

} // namespace gloomveil
