#pragma once

#include <functional>

namespace gloomveil::server {

class AccountStore;
class ClientConnection;
class PasswordWorkers;
class PlayerRegistry;
struct ServerSettings;

/// What the request handlers share: the settings, the store, the players
/// online, the password hash workers, whether logins are held back for a
/// server update, and who else must know when a player comes or goes.
struct ServerParts {
    const ServerSettings& settings;
    AccountStore& store;
    PlayerRegistry& registry;
    PasswordWorkers& workers;
    bool loginsDisabled = false;
    /// Told of each player accepted, after the lobby's texts, and of each
    /// player about to leave (while still logged in); unset without a world.
    std::function<void(ClientConnection&)> playerAccepted;
    std::function<void(ClientConnection&)> playerLeaving;
};

} // namespace gloomveil::server
