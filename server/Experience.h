#pragma once

#include <QtGlobal>

namespace gloomveil::server {

class ClientConnection;
class CombatStore;
struct GameEvents;

/// Experience given to a player, the one way every handler gives it: stored
/// first, then told him ("EXP:" amount) and whoever follows experience.
class Experience {
public:
    Experience(CombatStore& store, const GameEvents& events);

    /// Gives amount (1 or more) to the player logged in on the connection;
    /// false, and nothing told, when it could not be stored.
    bool award(ClientConnection& player, qint64 amount);

private:
    CombatStore& m_store;
    const GameEvents& m_events;
};

} // namespace gloomveil::server
