#pragma once

#include "PlayerGold.h"
#include "World.h"
#include "WorldTexts.h"

#include <QString>

#include <functional>
#include <optional>

namespace gloomveil::server {

class ClientConnection;

/// What a trade needs to know of the world and asks of it: where a player
/// stands, what he carries and his gold as the server holds them, and his
/// lists sent again after an exchange. The world handler implements it.
class TradeWorld : public PlayerGold {
public:
    virtual ~TradeWorld() = default;

    /// Where the player stands; nothing when he is not in the game.
    virtual std::optional<Position> positionOf(const ClientConnection& connection) const = 0;
    /// His portrait (the picture the other side shows of him).
    virtual int portraitOf(const ClientConnection& connection) const = 0;
    virtual std::optional<CarriedItem> carriedItem(const ClientConnection& connection,
                                                   const QString& identifier) const = 0;
    /// True when his list for items of that type has room for one more.
    virtual bool hasRoomFor(const ClientConnection& connection, const QString& type) const = 0;
    /// After the store changed his items and gold (by goldChange): his
    /// lists as the store holds them and the change of gold go to him.
    virtual void carriedChanged(ClientConnection& connection, qint64 goldChange) = 0;
    /// Called whenever a player leaves the room he stood in (a step, a
    /// transport, back to the lobby, logging out).
    virtual void onRoomLeft(std::function<void(const ClientConnection&)> observer) = 0;
};

} // namespace gloomveil::server
