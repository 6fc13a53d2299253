/*
 * Turns the room chat line and the mode options into commands for the sender.
 */
#include "RoomChat.h"

#include "CommandSender.h"
#include "Connection.h"
#include "Conversions.h"
#include "SessionState.h"
#include "WorldState.h"

namespace gloomveil {

RoomChat::RoomChat(const SessionState& state, const WorldState& world, CommandSender& sender,
                   const Connection& connection)
    : m_state(state)
    , m_world(world)
    , m_sender(sender)
    , m_connection(connection) {}

bool RoomChat::enter(const QString& typed) {
    const QString line = TrimOrEmpty(typed);
    if (line.isEmpty())
        return false;
    // This command is matched before the connection check, so it goes to the sender even when
    // disconnected.
    if (line == QLatin1String("//playspace")) {
        m_sender.SendCommand(QStringLiteral("HIGHSCORE:"));
        return true;
    }
    // Player BOB at location L typing hi sends ROCHAT:BOB~L@hi#.
    if (!m_connection.isConnected())
        return false;
    // Straight to the socket: a chat line is neither recorded nor held back
    // while the player is dead.
    m_sender.writeDirect(QStringLiteral("ROCHAT:") + m_state.CurrentUserNameUpper +
                         QLatin1Char('~') + m_world.CurrentLocation + QLatin1Char('@') + line +
                         QLatin1Char('#'));
    return true;
}

void RoomChat::chooseMode(bool attack) {
    // ~1 marks attack mode, ~0 the other option.
    m_sender.SendCommand(QStringLiteral("MODE:") + m_state.CurrentUserNameUpper +
                         (attack ? QStringLiteral("~1") : QStringLiteral("~0")));
}

} // namespace gloomveil
