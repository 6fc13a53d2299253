#pragma once

#include <QString>

namespace gloomveil::server {

class ClientConnection;
struct ServerParts;

/// New accounts, and a player's changes to his own details.
class SignUpHandler {
public:
    explicit SignUpHandler(ServerParts& parts)
        : m_parts(parts) {}

    /// "NEWUSER:" arguments (no login needed).
    void newUser(ClientConnection& connection, const QString& arguments);
    /// "USERUPDATE:" arguments, for the player logged in on the connection.
    void userUpdate(ClientConnection& connection, const QString& arguments);

private:
    ServerParts& m_parts;
};

} // namespace gloomveil::server
