#pragma once

#include <QString>

namespace gloomveil {

class CommandSender;
class Connection;
struct SessionState;
struct WorldState;

/// The room chat line and the mode options of the game screen: what they
/// send.
class RoomChat {
public:
    RoomChat(const SessionState& state, const WorldState& world, CommandSender& sender,
             const Connection& connection);

    /// Enter in the chat line: true when the line went out and the box is
    /// to be emptied. Blank lines send nothing; a room line needs the
    /// connection and otherwise stays in the box.
    bool enter(const QString& typed);
    /// A mode option became selected.
    void chooseMode(bool attack);

private:
    const SessionState& m_state;
    const WorldState& m_world;
    CommandSender& m_sender;
    const Connection& m_connection;
};

} // namespace gloomveil
