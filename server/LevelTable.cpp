/*
 * Holds each level's starting experience in ascending order in m_starts, level n at index n - 1.
 * The list is seeded with 0, so level 1 always exists and last() always has an element to read.
 */
#include "LevelTable.h"

#include <algorithm>

namespace gloomveil::server {

bool LevelTable::add(int level, qint64 experience) {
    if (level != highestLevel() + 1 || level > MostLevels || experience <= m_starts.last() ||
        experience > MostExperience)
        return false;
    m_starts.append(experience);
    return true;
}

int LevelTable::levelFor(qint64 experience) const {
    // The first start above the total ends the reached levels.
    const auto above = std::upper_bound(m_starts.cbegin(), m_starts.cend(), experience);
    // upper_bound counts the starts at or below the total. With starts {0, 100, 250}, 100 gives
    // level 2 and 99 gives level 1. A negative total gives 0, which is raised to 1.
    return std::max(1, static_cast<int>(above - m_starts.cbegin()));
}

qint64 LevelTable::startOf(int level) const {
    return m_starts.at(std::clamp(level, 1, highestLevel()) - 1);
}

qint64 LevelTable::nextAfter(int level) const {
    return level >= highestLevel() ? startOf(highestLevel()) : startOf(level + 1);
}

} // namespace gloomveil::server
