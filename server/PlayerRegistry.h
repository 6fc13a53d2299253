#pragma once

#include "ServerTexts.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace gloomveil::server {

class ClientConnection;

/// The players logged in, in the order they logged in, by name.
class PlayerRegistry {
public:
    /// The connection the player is logged in on, or null.
    ClientConnection* find(const QString& name) const;
    int count() const { return static_cast<int>(m_players.size()); }
    const QList<ClientConnection*>& players() const { return m_players; }

    void add(ClientConnection* connection);
    /// False when the connection was not a logged-in player.
    bool remove(ClientConnection* connection);

    /// The connected-players list of "Connection Accepted".
    QList<OnlinePlayer> onlinePlayers() const;

    /// Sends to every player, except one (or none).
    void sendToAll(const QString& command, const ClientConnection* except = nullptr) const;

private:
    QList<ClientConnection*> m_players;
};

} // namespace gloomveil::server
