/*
 * Turns the lobby's presence commands into changes of the connected-players grid, the chat
 * window's contacts and the information list. LOGGED-IN and LOGGED-OUT carry "name^number" and add
 * or remove rows; IN-GAME and BACKTOLOBBY carry a connection number and only change a row's
 * status.
 */
#include "LobbyCommands.h"

#include "ConnectedPlayers.h"
#include "Conversions.h"
#include "Dispatcher.h"
#include "GenericCommands.h"
#include "InformationList.h"

namespace gloomveil {

// Splits at the first caret: "GRIM^12" gives name GRIM and number 12, "a^b^c" keeps "b^c" as the
// number, and text with no caret becomes the whole name.
NameAndNumber parseNameAndNumber(const QString& arguments) {
    const qsizetype caret = arguments.indexOf(QLatin1Char('^'));
    if (caret < 0)
        return {arguments, QString()};
    return {arguments.left(caret), arguments.mid(caret + 1)};
}

void LobbyCommands::onLoggedIn(const QString& text) {
    const NameAndNumber who = parseNameAndNumber(commandArguments(text));
    if (m_parts.ports.chat)
        m_parts.ports.chat->contactOnline(who.name, true);
    // The chat contact and the sound come before the name checks, so a blank name or the player's
    // own login still reaches them.
    if (m_parts.noRes && m_parts.playSound)
        m_parts.playSound(QStringLiteral("crow.wav"));
    const QString name = TrimOrEmpty(who.name);
    // The server's report of this player's own login adds no line and no row.
    if (name.isEmpty() || who.name == m_parts.ownLoginName())
        return;
    m_parts.infoList.addLine(who.name + QStringLiteral(" just logged in"), true);
    m_parts.infoList.addLines(m_parts.players.add(
        {name, QString::fromLatin1(ConnectedPlayers::InLobby), TrimOrEmpty(who.number)},
        commandKeyword(text)));
}

void LobbyCommands::onLoggedOut(const QString& text) {
    const NameAndNumber who = parseNameAndNumber(commandArguments(text));
    if (m_parts.ports.chat)
        m_parts.ports.chat->contactOnline(who.name, false);
    if (!TrimOrEmpty(who.name).isEmpty())
        m_parts.infoList.addLine(who.name + QStringLiteral(" just logged out"), true);
    // Removal is by exact name; a name with no row changes nothing.
    m_parts.players.removeFirstNamed(who.name);
}

void LobbyCommands::onInGame(const QString& text) {
    // IN-GAME:number^anything: the number stands where a name would.
    const NameAndNumber who = parseNameAndNumber(commandArguments(text));
    // Example: "IN-GAME:12^x" marks the row numbered 12 as in game.
    m_parts.players.UpdateUserAsInGame(ToLong(who.name));
}

void LobbyCommands::onBackToLobby(const QString& text) {
    m_parts.players.UpdateUserAsInLobby(ToLong(commandArguments(text)));
}

} // namespace gloomveil
