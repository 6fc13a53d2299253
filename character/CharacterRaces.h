#pragma once

#include <QString>

namespace gloomveil {

/// The six races, indexed as the sign-up window's race boxes: Human, Elf,
/// Dwarf, Halfling, Centaur, Half Elf.
inline constexpr int RaceCount = 6;
inline constexpr int HumanRace = 0;

/// The race box's label, which is what the sign-up sends ("Half Elf").
QString raceLabel(int raceIndex);

/// The key the statistics roll takes ("halfelf").
QString raceRollKey(int raceIndex);

/// Whether a class (0 to 6) offers a race; false outside both ranges.
bool classOffersRace(int classIndex, int raceIndex);

/// The race a lobby panel caption names (HUMAN, ELF, DWARF, HALFLING,
/// CENTAUR or HALF ELF, any case); -1 for anything else.
int raceIndexOfCaption(const QString& caption);

} // namespace gloomveil
