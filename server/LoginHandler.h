#pragma once

#include <QString>

namespace gloomveil::server {

class ClientConnection;
struct ServerParts;

/// The version check, the login with each of its answers, and the goodbye
/// when a player's connection goes.
class LoginHandler {
public:
    explicit LoginHandler(ServerParts& parts)
        : m_parts(parts) {}

    /// "HI:~V" + version: answered unframed.
    void versionCheck(ClientConnection& connection, const QString& text);
    /// The arguments of "LOGIN:".
    void login(ClientConnection& connection, const QString& arguments);
    /// The player on this connection leaves (connection closed or replaced).
    void leave(ClientConnection& connection);

private:
    void accept(ClientConnection& connection, const QString& name);

    ServerParts& m_parts;
};

} // namespace gloomveil::server
