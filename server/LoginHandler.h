#pragma once

#include "ClientTexts.h"
#include "LoginThrottle.h"

#include <QElapsedTimer>
#include <QString>

namespace gloomveil::server {

class ClientConnection;
struct ServerParts;

/// The version check, the login with each of its answers, and the goodbye
/// when a player's connection goes. The password is checked on the hash
/// workers while the connection is held, so the answer keeps its place
/// among the client's texts; failed logins slow the next attempt down.
class LoginHandler {
public:
    explicit LoginHandler(ServerParts& parts);

    /// "HI:~V" + version: answered unframed.
    void versionCheck(ClientConnection& connection, const QString& text);
    /// The arguments of "LOGIN:".
    void login(ClientConnection& connection, const QString& arguments);
    /// The player on this connection leaves (connection closed or replaced).
    void leave(ClientConnection& connection);
    /// The connection is gone: its failed logins no longer count.
    void forget(const ClientConnection& connection);

private:
    void checkPassword(ClientConnection& connection, const LoginRequest& request);
    void passwordChecked(ClientConnection& connection, const LoginRequest& request, bool matches);
    void accept(ClientConnection& connection, const QString& name);

    ServerParts& m_parts;
    LoginThrottle m_throttle;
    QElapsedTimer m_clock;
};

} // namespace gloomveil::server
