/*
 * Relays chat from logged-in connections. Personal lines go to one player, or to everyone through
 * the lobby target. Clan and party lines and slash commands go to the two group handlers given to
 * setGroups. Input from connections that have not logged in is dropped. admit is tested last, so
 * malformed or blank lines do not use up the sender's flood allowance. Until setGroups supplies a
 * handler, group lines are ignored and CLAN or PARTY commands are reported as unknown.
 */
#include "ChatHandler.h"

#include "ClientConnection.h"
#include "ClientTexts.h"
#include "GroupHandler.h"
#include "InputLimits.h"
#include "PlayerRegistry.h"
#include "ServerParts.h"
#include "ServerTexts.h"
#include "SteadyClock.h"

namespace gloomveil::server {

namespace {

// The raw target is compared exactly, before normalisation, so only this spelling reaches the
// lobby.
const QString LobbyTarget = QStringLiteral("Lobby");

} // namespace

ChatHandler::ChatHandler(ServerParts& parts)
    : m_parts(parts) {}

bool ChatHandler::admit(ClientConnection& connection) {
    // The clock comes from steadyMs. A FirstRefused verdict tells the sender once; later Refused
    // verdicts stay silent.
    switch (connection.chatGate().check(steadyMs())) {
    case FloodGate::Verdict::Allowed:
        return true;
    case FloodGate::Verdict::FirstRefused:
        connection.send(serverChatLine(
            QStringLiteral("You are sending lines too fast; the rest are not delivered.")));
        return false;
    case FloodGate::Verdict::Refused:
        return false;
    }
    // Reached only for a verdict outside the listed enum values.
    return false;
}

void ChatHandler::personalLine(ClientConnection& connection, const QString& arguments) {
    if (!connection.isLoggedIn())
        return;
    const std::optional<ChatLine> chat = parseChatLine(arguments);
    if (!chat || chat->line.trimmed().isEmpty() || !admit(connection))
        return;
    // The sender is the player logged in on this connection, whatever the
    // line claims.
    const QString& sender = connection.playerName();
    // The lobby's chat is everyone's: a player in the game keeps it in his
    // chat window, and his own lines come back to him there.
    if (chat->target == LobbyTarget) {
        m_parts.registry.sendToAll(chatFromLobby(sender, chat->line));
        return;
    }
    // Other targets are trimmed and upper-cased as login names are, so "bob " finds BOB.
    const QString target = normalisedCredential(chat->target);
    if (ClientConnection* to = m_parts.registry.find(target)) {
        to->send(chatFrom(sender, chat->line));
        return;
    }
    // A target that is blank after trimming gets its own message.
    connection.send(serverChatLine(
        target.isEmpty()
            ? QStringLiteral("Choose someone to chat with; your line was not delivered.")
            : target + QStringLiteral(" is not online; your line was not delivered.")));
}

void ChatHandler::setGroups(GroupHandler* clans, GroupHandler* parties) {
    m_clans = clans;
    m_parties = parties;
}

void ChatHandler::groupLine(ClientConnection& connection, const QString& keyword,
                            const QString& arguments) {
    if (!connection.isLoggedIn())
        return;
    // Any keyword other than CLCHAT picks the parties.
    GroupHandler* groups = keyword == QLatin1String("CLCHAT") ? m_clans : m_parties;
    const std::optional<ChatLine> chat = parseChatLine(arguments);
    // The line goes to the sender's own group, whatever it is addressed to.
    if (!groups || !chat || chat->line.trimmed().isEmpty() ||
        chat->line.size() > limits::ChatLineLength || !admit(connection))
        return;
    groups->chatLine(connection, chat->line);
}

void ChatHandler::slashCommand(ClientConnection& connection, const QString& arguments) {
    if (!connection.isLoggedIn())
        return;
    const std::optional<SlashCommand> command = parseSlashCommand(arguments);
    if (!command || !admit(connection))
        return;
    // Prefix match on the upper-cased word: "//CLANJOIN x" hands "JOIN" and "x" to the clan
    // handler. Clans are tried before parties.
    for (auto [stem, groups] : {std::pair{QLatin1String("CLAN"), m_clans},
                                std::pair{QLatin1String("PARTY"), m_parties}}) {
        if (groups && command->word.startsWith(stem)) {
            groups->slashCommand(connection, command->word.mid(stem.size()), command->argument);
            return;
        }
    }
    connection.send(serverChatLine(QStringLiteral("Unknown command: //") + command->word));
}

} // namespace gloomveil::server
