/*
 * Finds a race's index by matching the upper-cased caption against each upper-cased race label; -1
 * when none matches.
 */
#include "CharacterRaces.h"

namespace gloomveil {

int raceIndexOfCaption(const QString& caption) {
    const QString upper = caption.toUpper();
    for (int i = 0; i < RaceCount; ++i) {
        if (upper == raceLabel(i).toUpper())
            return i;
    }
    return -1;
}

} // namespace gloomveil
