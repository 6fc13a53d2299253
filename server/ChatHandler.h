#pragma once

#include <QString>

namespace gloomveil::server {

class ClientConnection;
class GroupHandler;
struct ServerParts;

/// Chat lines and slash commands: the server relays every line; the
/// client never talks to another client.
class ChatHandler {
public:
    explicit ChatHandler(ServerParts& parts);

    /// "PECHAT:" arguments: to one player, or to the lobby's chat (every
    /// player online, those in the game too).
    void personalLine(ClientConnection& connection, const QString& arguments);
    /// The clans' and parties' handlers, which get their chat lines and
    /// slash commands from here.
    void setGroups(GroupHandler* clans, GroupHandler* parties);
    /// "CLCHAT:" and "PACHAT:" (keyword given): to the members of the
    /// sender's clan or party.
    void groupLine(ClientConnection& connection, const QString& keyword, const QString& arguments);
    /// "CMD:" arguments: a slash line.
    void slashCommand(ClientConnection& connection, const QString& arguments);

private:
    /// False when the sender is over the flood limit (and told once).
    bool admit(ClientConnection& connection);

    ServerParts& m_parts;
    GroupHandler* m_clans = nullptr;
    GroupHandler* m_parties = nullptr;
};

} // namespace gloomveil::server
