#include "PlayerRegistry.h"

#include "ClientConnection.h"

namespace gloomveil::server {

ClientConnection* PlayerRegistry::find(const QString& name) const {
    for (ClientConnection* c : m_players)
        if (c->playerName() == name)
            return c;
    return nullptr;
}

void PlayerRegistry::add(ClientConnection* connection) {
    m_players.append(connection);
}

bool PlayerRegistry::remove(ClientConnection* connection) {
    return m_players.removeOne(connection);
}

QList<OnlinePlayer> PlayerRegistry::onlinePlayers() const {
    QList<OnlinePlayer> list;
    for (const ClientConnection* c : m_players)
        list.append({c->number(), c->mode(), c->playerName()});
    return list;
}

void PlayerRegistry::sendToAll(const QString& command, const ClientConnection* except) const {
    // A send may drop a connection that stopped reading; work on a copy.
    const QList<ClientConnection*> players = m_players;
    for (ClientConnection* c : players)
        if (c != except)
            c->send(command);
}

} // namespace gloomveil::server
