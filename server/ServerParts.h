#pragma once

namespace gloomveil::server {

class AccountStore;
class PlayerRegistry;
struct ServerSettings;

/// What the request handlers share: the settings, the store, the players
/// online, and whether logins are held back for a server update.
struct ServerParts {
    const ServerSettings& settings;
    AccountStore& store;
    PlayerRegistry& registry;
    bool loginsDisabled = false;
};

} // namespace gloomveil::server
