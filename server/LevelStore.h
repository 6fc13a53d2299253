#pragma once

#include "SqliteFile.h"

#include <QString>

#include <optional>

namespace gloomveil::server {

/// A player's level and the statistic points he has not spent yet.
struct LevelState {
    int level = 1;
    int unspent = 0;
};

/// Levels and statistic points in the data folder's SQLite file. The level
/// is kept in the account too, where the lobby and the player information
/// read it; a point spent raises the account's statistic. Each change is one
/// transaction over both.
class LevelStore {
public:
    /// A statistic a point raises, by the column of the accounts table.
    enum class Stat { Strength, Dexterity, Constitution, Charm, Wisdom, Intelligence };
    /// STAT:STRENGTH, DEX, CONST, CHARM, WISDOM, INT; nothing for any other.
    static std::optional<Stat> statOfCommand(const QString& name);

    explicit LevelStore(const QString& dataFolder);

    bool open(QString* error);

    /// Before the first level-up, the account's level with nothing unspent;
    /// nothing for an unknown player.
    std::optional<LevelState> find(const QString& name) const;
    /// The player reached `level` (above the stored one): one point more
    /// for each level gained. False when nothing changed.
    bool raiseTo(const QString& name, int level);

    enum class Spend { Spent, NoPoints, AtMost, Failed };
    /// One unspent point onto a statistic, which may not go above `highest`.
    Spend spend(const QString& name, Stat stat, int highest);
    /// The account's value of a statistic; nothing for an unknown player.
    std::optional<int> statistic(const QString& name, Stat stat) const;

private:
    SqliteFile m_file;
};

} // namespace gloomveil::server
