#pragma once

#include "CharacterTables.h"

#include <QString>

namespace gloomveil {

// The race table itself (labels, roll keys, which class offers which) is
// shared with the server: CharacterTables.h.

/// The race a lobby panel caption names (HUMAN, ELF, DWARF, HALFLING,
/// CENTAUR or HALF ELF, any case); -1 for anything else.
int raceIndexOfCaption(const QString& caption);

} // namespace gloomveil
