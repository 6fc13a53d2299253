#pragma once

#include <QtGlobal>

namespace gloomveil::server {

class ClientConnection;

/// A player's gold in hand as the world holds it, for the handlers that
/// read it or change it in the store (trades, the bank, gifts, thieves, the
/// shooter's prize). The world handler implements it.
class PlayerGold {
public:
    virtual ~PlayerGold() = default;

    /// His gold in hand as the server holds it; 0 when he is not in the game.
    virtual qint64 goldOf(const ClientConnection& connection) const = 0;
    /// Another handler has changed his gold in the store by amount (less
    /// than 0 when it took some): the world's copy follows, so his next
    /// gold entry is right.
    virtual void goldPaid(ClientConnection& connection, qint64 amount) = 0;
};

} // namespace gloomveil::server
