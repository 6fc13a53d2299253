#pragma once

#include "AccountStore.h"
#include "ClientTexts.h"

#include <QString>

namespace gloomveil::server {

class ClientConnection;
struct ServerParts;

/// New accounts, and a player's changes to his own details. Passwords are
/// hashed on the hash workers while the connection is held; an address may
/// create a few accounts an hour.
class SignUpHandler {
public:
    explicit SignUpHandler(ServerParts& parts)
        : m_parts(parts) {}

    /// "NEWUSER:" arguments (no login needed).
    void newUser(ClientConnection& connection, const QString& arguments);
    /// "USERUPDATE:" arguments, for the player logged in on the connection.
    void userUpdate(ClientConnection& connection, const QString& arguments);

private:
    void created(ClientConnection& connection, const SignUpRecord& record,
                 AccountStore::CreateResult result);
    void updated(ClientConnection& connection, const SignUpRecord& record, const QString& hash);
    void updateFailed(ClientConnection& connection);

    ServerParts& m_parts;
};

} // namespace gloomveil::server
