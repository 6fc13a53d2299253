#pragma once

#include "ChatHandler.h"
#include "ContactHandler.h"
#include "LoginHandler.h"
#include "PasswordWorkers.h"
#include "PlayerRegistry.h"
#include "ServerParts.h"
#include "ServerSettings.h"
#include "SignUpHandler.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>

namespace gloomveil::server {

class AccountStore;
class ClientConnection;

/// The server's hub, event-driven on one thread (password hashes are worked
/// out on a few threads of their own): accepts clients, gives each a
/// connection number, and hands each client text to the handler of its
/// keyword.
class GameServer : public QObject {
    Q_OBJECT
public:
    GameServer(const ServerSettings& settings, AccountStore& store, QObject* parent = nullptr);
    ~GameServer() override;

    /// Starts listening; false with the reason in error.
    bool listen(QString* error);
    quint16 port() const { return m_server.serverPort(); }
    QHostAddress address() const { return m_server.serverAddress(); }

    const PlayerRegistry& registry() const { return m_registry; }

    // The operator's actions.
    /// Sends a command to every player online.
    void sendToAll(const QString& command);
    /// Tells the player he was booted and ends his session. False when he
    /// is not online.
    bool boot(const QString& name);
    /// Holds logins back (answered with SERVER-UPDATE) or lets them in again.
    void setLoginsDisabled(bool disabled) { m_parts.loginsDisabled = disabled; }
    bool loginsDisabled() const { return m_parts.loginsDisabled; }
    /// Tells everyone the server is shutting down, stops accepting, and
    /// emits finished() when every client has gone or after the grace time.
    void shutDown();

signals:
    void finished();

private:
    void onNewConnection();
    void onText(ClientConnection* connection, const QString& text);
    void onClosed(ClientConnection* connection);
    int nextConnectionNumber();
    int waitingConnections() const;

    const ServerSettings& m_settings;
    QTcpServer m_server;
    PlayerRegistry m_registry;
    PasswordWorkers m_workers;
    ServerParts m_parts;
    LoginHandler m_login;
    ChatHandler m_chat;
    ContactHandler m_contacts;
    SignUpHandler m_signUp;
    QHash<int, ClientConnection*> m_connections;
    int m_lastNumber = 0;
    bool m_shuttingDown = false;
};

} // namespace gloomveil::server
