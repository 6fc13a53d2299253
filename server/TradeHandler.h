#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace gloomveil::server {

class ClientConnection;
class ServerCommands;
class TradeWorld;
class WorldStore;
struct ServerParts;

/// Trades between two players standing in the same room: the request and
/// its answer, the offers, the acceptance and the exchange. The server
/// relays nothing it has not checked: offers are rebuilt from what it holds
/// of the items and gold, the exchange is the offers as they stand, and it
/// is done in one transaction of the store. A trade ends when either side
/// withdraws or declines, leaves the room or the game, or drops; nothing
/// has moved until the exchange.
class TradeHandler {
public:
    TradeHandler(ServerParts& parts, TradeWorld& world, WorldStore& store);
    ~TradeHandler();

    /// TRADEWITH, TRADEACCEPT, TRADEDECLINE, TRADEWITHDRAW, MAKEOFFER,
    /// MAKEDEAL and TRADEITEMS.
    void registerCommands(ServerCommands& commands);

    /// "TRADEWITH:" name.
    void tradeWith(ClientConnection& connection, const QString& arguments);
    /// "TRADEACCEPT:" asker.
    void accept(ClientConnection& connection, const QString& arguments);
    /// "TRADEDECLINE:" partner and "TRADEWITHDRAW:" partner: the trade is off.
    void decline(ClientConnection& connection, const QString& arguments);
    void withdraw(ClientConnection& connection, const QString& arguments);
    /// "MAKEOFFER:" partner "~" type "~" item "~" repair "~" level "~" gold.
    void makeOffer(ClientConnection& connection, const QString& arguments);
    /// "MAKEDEAL:" partner: the sender accepts the partner's offer.
    void makeDeal(ClientConnection& connection, const QString& arguments);
    /// "TRADEITEMS:" partner "~" own item "~" repair "~" own gold "~"
    /// partner's item "~" repair "~" partner's gold: the exchange.
    void tradeItems(ClientConnection& connection, const QString& arguments);

    /// The player left his room or the game: his trade, if any, is off.
    void playerLeft(const ClientConnection& connection);

    /// The most gold one offer may carry.
    static constexpr qint64 MaxGold = 2'000'000'000;

private:
    struct Offer;
    struct Trade;
    using TradePtr = std::shared_ptr<Trade>;

    /// The trade of the connection with the partner the client names, when
    /// both still stand in one room; else nothing (a stale or foreign name).
    TradePtr tradeOf(ClientConnection& connection, const QString& partnerName) const;
    ClientConnection* partnerOf(const Trade& trade, const ClientConnection& me) const;
    int sideOf(const Trade& trade, const ClientConnection& me) const;
    /// Ends the trade: each side named gets its keyword (empty: nothing).
    void end(const TradePtr& trade, const ClientConnection& by, const QString& toBy,
             const QString& toOther);
    bool sameRoom(const ClientConnection& a, const ClientConnection& b) const;

    ServerParts& m_parts;
    TradeWorld& m_world;
    WorldStore& m_store;
    QHash<const ClientConnection*, TradePtr> m_trades;
};

} // namespace gloomveil::server
