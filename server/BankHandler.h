#pragma once

#include "GoldStore.h"
#include "TalkData.h"
#include "World.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace gloomveil::server {

class ClientConnection;
class PlayerGold;
class ServerCommands;
class WorldPlayers;

/// The bank and gold taken: "BANK:" from a player in the bank, checked
/// against the gold the store holds for him and stored in one transaction
/// (a report that is refused is answered with the true balances); and the
/// thieves.
class BankHandler {
public:
    /// The bank's square: the client opens its window there.
    static constexpr Position BankSquare{12, 12};

    struct Needs {
        WorldPlayers& world;
        PlayerGold& hand;
        GoldStore& gold;
        QList<Thief> thieves;
        /// Tells the player his balances as the server holds them (with
        /// the rest of his levels: the client has no other record of them).
        std::function<void(ClientConnection&)> tellBalances;
    };
    explicit BankHandler(Needs needs);

    /// BANK.
    void registerCommands(ServerCommands& commands);

    /// "BANK:" bank "~" hand, the balances the client worked out.
    void bank(ClientConnection& connection, const QString& arguments);

    /// Subscribed to the world's events: a thief on the square robs him.
    void playerMoved(ClientConnection& connection, Position at);

private:
    Needs m_needs;
    // When each thief last robbed each player (thief + "/" + player); kept
    // in memory only: a restart lets them try again.
    QHash<QString, QDateTime> m_lastTheft;
};

} // namespace gloomveil::server
