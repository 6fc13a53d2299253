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
    if (m_players.isEmpty())
        return;
    // Framed once: every session's encoder would give the same bytes. A send
    // never closes a connection at once, so the list stays as it is.
    const QByteArray frame = m_players.first()->frame(command);
    for (ClientConnection* c : m_players)
        if (c != except)
            c->sendFrame(frame);
}

} // namespace gloomveil::server
