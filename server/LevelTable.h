#pragma once

#include <QList>

namespace gloomveil::server {

/// The experience at which each level starts: level 1 at 0, then each level
/// the world's levels.txt names, in order. A world without the file has
/// level 1 alone.
class LevelTable {
public:
    /// The most levels a world may have.
    static constexpr int MostLevels = 100;
    /// The most experience a level may start at: the client's bars and
    /// counters are 32-bit.
    static constexpr qint64 MostExperience = 2000000000;

    /// Level n (from 2) starts at `experience`, above the level before.
    /// False when n is not the next level or the experience does not rise.
    bool add(int level, qint64 experience);

    int highestLevel() const { return static_cast<int>(m_starts.size()); }
    /// The level a total of experience reaches (1 for 0 or less).
    int levelFor(qint64 experience) const;
    /// Where a level starts (0 for level 1 or less; the highest's start
    /// beyond it).
    qint64 startOf(int level) const;
    /// Where the level after this one starts; for the highest level, its
    /// own start (there is nothing more to reach).
    qint64 nextAfter(int level) const;

private:
    QList<qint64> m_starts{0};
};

} // namespace gloomveil::server
