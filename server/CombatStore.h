#pragma once

#include "SqliteFile.h"
#include "World.h"

#include <QString>

#include <optional>

namespace gloomveil::server {

/// What the fights change in the data folder's SQLite file: each account's
/// kills, re-spawns and experience (the columns the player's details
/// show), and a re-spawned character's place and hands. Every change is
/// one committed transaction.
class CombatStore {
public:
    struct KillStats {
        int kills = 0;
        int respawns = 0;
    };

    explicit CombatStore(const QString& dataFolder);
    /// Its tables are the accounts' and the world's: they must be open.
    bool open(QString* error);

    /// His kills and re-spawns as stored (0 and 0 for a name not stored).
    KillStats killStats(const QString& name) const;
    /// One kill more; his counts afterwards, or nothing when not stored.
    std::optional<KillStats> addKill(const QString& killer);
    /// His experience grows by amount (kept within 32 bits); the total, or
    /// nothing when not stored.
    std::optional<qint64> addExperience(const QString& name, qint64 amount);
    /// Coming back to life: he stands at the position, holds nothing (what
    /// he held is in his pack) and has one re-spawn more, all together or
    /// not at all. His counts afterwards.
    std::optional<KillStats> respawn(const QString& name, Position at);

private:
    SqliteFile m_file;
};

} // namespace gloomveil::server
