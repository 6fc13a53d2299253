#pragma once

namespace gloomveil::server {

class AccountStore;
class PasswordWorkers;
class PlayerRegistry;
struct ServerSettings;

/// What the request handlers share: the settings, the store, the players
/// online, the password hash workers, and whether logins are held back for
/// a server update.
struct ServerParts {
    const ServerSettings& settings;
    AccountStore& store;
    PlayerRegistry& registry;
    PasswordWorkers& workers;
    bool loginsDisabled = false;
};

} // namespace gloomveil::server
