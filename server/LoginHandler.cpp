#include "LoginHandler.h"

#include "AccountStore.h"
#include "ClientConnection.h"
#include "ClientTexts.h"
#include "PlayerRegistry.h"
#include "ServerParts.h"
#include "ServerTexts.h"

namespace gloomveil::server {

void LoginHandler::versionCheck(ClientConnection& connection, const QString& text) {
    // The answer is unframed: in the middle of a session it would be read
    // as the start of a frame and cost the frames around it.
    const std::optional<ClientVersion> version = parseVersionCheck(text);
    if (!version || connection.isLoggedIn())
        return;
    connection.sendUnframed(*version < m_parts.settings.minVersion
                                ? QByteArrayLiteral("UPDATENOW")
                                : QByteArrayLiteral("NOUPDATENOW"));
}

void LoginHandler::login(ClientConnection& connection, const QString& arguments) {
    if (connection.isLoggedIn())
        return;
    const std::optional<LoginRequest> request = parseLogin(arguments);
    if (!request)
        return;
    if (request->version < m_parts.settings.minVersion) {
        connection.send(QStringLiteral("UPDATENOW:"));
        return;
    }
    if (m_parts.loginsDisabled) {
        connection.send(QStringLiteral("SERVER-UPDATE:"));
        return;
    }
    switch (m_parts.store.checkPassword(request->user, request->password)) {
    case AccountStore::PasswordCheck::UnknownUser:
        connection.send(QStringLiteral("Invalid User Name!:") + request->user);
        return;
    case AccountStore::PasswordCheck::WrongPassword:
        connection.send(QStringLiteral("Invalid Password!:") + request->user);
        return;
    case AccountStore::PasswordCheck::Accepted:
        break;
    }
    if (ClientConnection* other = m_parts.registry.find(request->user)) {
        if (!request->clearOtherSession) {
            connection.send(QStringLiteral("Already Logged On!:") + request->user);
            return;
        }
        // The older session is told and closes itself; it no longer speaks
        // for the player from here on.
        other->send(messageBox(QLatin1String(SessionClearedText)));
        leave(*other);
        other->retire();
    }
    if (m_parts.registry.count() >= m_parts.settings.maxPlayers) {
        connection.send(
            QStringLiteral("The maximum of 4096:players are online.  Please try again later."));
        return;
    }
    accept(connection, request->user);
}

void LoginHandler::accept(ClientConnection& connection, const QString& name) {
    m_parts.store.recordLogin(name);
    const std::optional<Account> account = m_parts.store.find(name);
    if (!account)
        return;
    connection.setLoggedIn(name);
    m_parts.registry.add(&connection);
    connection.send(connectionAccepted(m_parts.registry.onlinePlayers()));
    // Both set the lobby's player panel and nothing else touches it, so they
    // may share a frame without another command slipping between them.
    connection.send(QStringList{playerDetails(*account), myDetails(*account)});
    QList<ContactEntry> contacts = m_parts.store.contactsOf(name);
    for (ContactEntry& c : contacts)
        c.online = m_parts.registry.find(c.name) != nullptr;
    connection.send(contactsList(contacts));
    m_parts.registry.sendToAll(loggedIn(name, connection.number()), &connection);
}

void LoginHandler::leave(ClientConnection& connection) {
    if (!connection.isLoggedIn() || !m_parts.registry.remove(&connection))
        return;
    const QString name = connection.playerName();
    m_parts.store.addMinutesPlayed(name, connection.minutesLoggedIn());
    m_parts.registry.sendToAll(loggedOut(name, connection.number()));
}

} // namespace gloomveil::server
