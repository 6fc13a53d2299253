#pragma once

#include "GoldStore.h"
#include "TalkData.h"
#include "World.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace gloomveil::server {

class ClientConnection;
class ServerCommands;
class WorldPlayers;
struct ServerParts;

/// The bank and gold taken: "BANK:" from a player in the bank, checked
/// against the gold the store holds for him and stored in one transaction;
/// the balances told to each player entering the world (and again after a
/// report that is refused); and the thieves.
class BankHandler {
public:
    /// The bank's square: the client opens its window there.
    static constexpr Position BankSquare{12, 12};

    BankHandler(ServerParts& parts, WorldPlayers& world, GoldStore& gold, QList<Thief> thieves);

    /// BANK.
    void registerCommands(ServerCommands& commands);

    /// "BANK:" bank "~" hand, the balances the client worked out.
    void bank(ClientConnection& connection, const QString& arguments);

    /// Subscribed to the world's events.
    void playerEntered(ClientConnection& connection);
    void playerMoved(ClientConnection& connection, Position at);

private:
    void tellBalances(ClientConnection& connection);

    ServerParts& m_parts;
    WorldPlayers& m_world;
    GoldStore& m_gold;
    QList<Thief> m_thieves;
    // When each thief last robbed each player (thief + "/" + player); kept
    // in memory only: a restart lets them try again.
    QHash<QString, QDateTime> m_lastTheft;
};

} // namespace gloomveil::server
