#pragma once

#include "LevelStore.h"
#include "WorldHandler.h"

#include <QString>

#include <functional>
#include <optional>

namespace gloomveil::server {

class ClientConnection;
class LevelTable;
class ServerCommands;
struct ServerParts;

/// Levels and statistic points: a player whose experience reaches the next
/// level's start gets LUP and one point per level gained; STAT: spends a
/// point, checked against what the store holds; PLAYER-LEVELS tells a player
/// his numbers (gold in hand and in the bank among them) on entering the
/// game and whenever the server must set his client right. Levels come
/// from the world's levels.txt.
class LevelHandler {
public:
    struct Needs {
        ServerParts& parts;
        const LevelTable& levels;
        LevelStore& store;
        /// What the world holds of a player in it; nothing when he is not.
        std::function<std::optional<WorldHandler::Standing>(ClientConnection&)> inWorld;
        /// His health as the fights hold it.
        std::function<int(const ClientConnection&)> health;
        /// The gold in his bank; without a bank, none.
        std::function<qint64(const QString&)> goldInBank;
        int manaMaximum = 1000;
        int manaRefillMs = 9999;
    };

    explicit LevelHandler(Needs needs);

    void registerCommands(ServerCommands& commands);

    /// "STAT:" and a statistic's name: one unspent point onto it.
    void stat(ClientConnection& connection, const QString& arguments);
    /// PLAYER-LEVELS with what the server holds of him: on entering the
    /// world, and after a change his client made that the server refused.
    void tellLevels(ClientConnection& connection);
    /// His experience is now `total`: the levels it reaches, each with its
    /// LUP, and the points they bring, stored first.
    void experienceChanged(ClientConnection& connection, qint64 total);

private:
    Needs m_needs;
};

} // namespace gloomveil::server
