#pragma once

#include <QString>

namespace gloomveil::server {

class ClientConnection;
struct ServerParts;

/// Chat lines and slash commands: the server relays every line; the
/// client never talks to another client.
class ChatHandler {
public:
    explicit ChatHandler(ServerParts& parts);

    /// "PECHAT:" arguments: to one player, or to the lobby's chat (every
    /// player online, those in the game too).
    void personalLine(ClientConnection& connection, const QString& arguments);
    /// "CLCHAT:" and "PACHAT:" (keyword given): clans and parties are not
    /// kept by this server yet; the sender is told so in that chat.
    void groupLine(ClientConnection& connection, const QString& keyword);
    /// "CMD:" arguments: a slash line.
    void slashCommand(ClientConnection& connection, const QString& arguments);

private:
    /// False when the sender is over the flood limit (and told once).
    bool admit(ClientConnection& connection);

    ServerParts& m_parts;
};

} // namespace gloomveil::server
