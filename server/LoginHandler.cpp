/*
 * Takes a login from its first text to the lobby. login() parses the request, refuses old clients
 * and disabled logins, and asks the throttle for a delay. checkPassword() looks up the stored hash
 * and hands it to the password workers. passwordChecked() settles failures, an existing session
 * and the player cap, and accept() registers the player and sends his lobby. Each asynchronous
 * step holds the connection and reaches it again through a QPointer, so a connection that closed
 * or was destroyed meanwhile is skipped.
 */
#include "LoginHandler.h"

#include "AccountStore.h"
#include "ClientConnection.h"
#include "ClientTexts.h"
#include "PasswordWorkers.h"
#include "PlayerRegistry.h"
#include "ServerParts.h"
#include "ServerTexts.h"

#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace gloomveil::server {

LoginHandler::LoginHandler(ServerParts& parts)
    : m_parts(parts)
    , m_throttle(parts.settings.loginThrottle) {
    // The throttle's times are milliseconds counted from this start.
    m_clock.start();
}

void LoginHandler::versionCheck(ClientConnection& connection, const QString& text) {
    // The answer is unframed: in the middle of a session it would be read
    // as the start of a frame and cost the frames around it.
    const std::optional<ClientVersion> version = parseVersionCheck(text);
    // Unparsable texts, and texts from a logged-in session, get no answer.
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
    const bool known = m_parts.store.exists(request->user);
    // A name without an account is passed as an empty name, so only the connection number keys
    // that delay.
    const qint64 wait = m_throttle.delayBefore(
        connection.number(), known ? request->user : QString(), m_clock.elapsed());
    if (wait <= 0) {
        checkPassword(connection, *request);
        return;
    }
    // Held, so the client's later texts wait behind this answer.
    connection.hold();
    QPointer<ClientConnection> held(&connection);
    // The request is copied into the lambda because the parsed one ends with this call. The
    // connection is the timer's context, so Qt drops the timer if the connection is destroyed
    // first.
    QTimer::singleShot(wait, &connection, [this, held, request = *request] {
        if (!held || held->isClosed())
            return;
        held->release();
        checkPassword(*held, request);
    });
}

void LoginHandler::checkPassword(ClientConnection& connection, const LoginRequest& request) {
    const std::optional<QString> stored = m_parts.store.passwordHashOf(request.user);
    if (!stored) {
        // A name with no account counts against the connection only.
        const bool usedUp = m_throttle.failed(connection.number(), QString(), m_clock.elapsed());
        connection.send(QStringLiteral("Invalid User Name!:") + request.user);
        if (usedUp)
            connection.closeWhenSent();
        return;
    }
    // The connection is held until the workers answer, so texts arriving meanwhile are not handled
    // ahead of the result.
    connection.hold();
    QPointer<ClientConnection> held(&connection);
    m_parts.workers.verify(request.password, *stored, [this, held, request](bool matches) {
        if (!held || held->isClosed())
            return;
        held->release();
        passwordChecked(*held, request, matches);
    });
}

void LoginHandler::passwordChecked(ClientConnection& connection, const LoginRequest& request,
                                   bool matches) {
    if (!matches) {
        // A wrong password counts against both the connection and the name.
        const bool usedUp = m_throttle.failed(connection.number(), request.user, m_clock.elapsed());
        connection.send(QStringLiteral("Invalid Password!:") + request.user);
        if (usedUp) {
            std::fprintf(stderr, "connection %d (%s): too many failed logins, closed\n",
                         connection.number(), qPrintable(connection.peerAddress()));
            connection.closeWhenSent();
        }
        return;
    }
    m_throttle.succeeded(connection.number(), request.user);
    // The operator may have held logins back while the hash was worked out.
    if (m_parts.loginsDisabled) {
        connection.send(QStringLiteral("SERVER-UPDATE:"));
        return;
    }
    if (ClientConnection* other = m_parts.registry.find(request.user)) {
        if (!request.clearOtherSession) {
            connection.send(QStringLiteral("Already Logged On!:") + request.user);
            return;
        }
        // The older session is told and closes itself; it no longer speaks
        // for the player from here on.
        other->send(messageBox(QLatin1String(SessionClearedText)));
        leave(*other);
        other->retire();
    }
    // The cap is checked after a replaced session has left, so taking over one's own session does
    // not count twice.
    if (m_parts.registry.count() >= m_parts.settings.maxPlayers) {
        connection.send(
            QStringLiteral("The maximum of 4096:players are online.  Please try again later."));
        return;
    }
    accept(connection, request.user);
}

void LoginHandler::accept(ClientConnection& connection, const QString& name) {
    m_parts.store.recordLogin(name);
    const std::optional<Account> account = m_parts.store.find(name);
    // If the account cannot be read back, the connection stays logged out and gets no answer.
    if (!account)
        return;
    // He is logged in and registered before the online list is built from the registry and before
    // any hook runs.
    connection.setLoggedIn(name);
    m_parts.registry.add(&connection);
    connection.send(connectionAccepted(m_parts.registry.onlinePlayers()));
    // Both set the lobby's player panel and nothing else touches it, so they
    // may share a frame without another command slipping between them.
    connection.send(QStringList{playerDetails(*account), myDetails(*account)});
    QList<ContactEntry> contacts = m_parts.store.contactsOf(name);
    // Each contact's online flag reflects the registry at this moment.
    for (ContactEntry& c : contacts)
        c.online = m_parts.registry.find(c.name) != nullptr;
    connection.send(contactsList(contacts));
    // Everyone else hears of the login; the new player is left out of this broadcast.
    m_parts.registry.sendToAll(loggedIn(name, connection.number()), &connection);
    if (m_parts.playerAccepted)
        m_parts.playerAccepted(connection);
}

void LoginHandler::forget(const ClientConnection& connection) {
    // Only the connection number is passed, so the throttle's count for a name is not dropped
    // here.
    m_throttle.forgetConnection(connection.number());
}

void LoginHandler::leave(ClientConnection& connection) {
    // A connection that never logged in, or was already taken out (as a replaced session is), is
    // ignored, so leave may be called twice.
    if (!connection.isLoggedIn() || !m_parts.registry.players().contains(&connection))
        return;
    // playerLeaving runs while the player is still registered.
    if (m_parts.playerLeaving)
        m_parts.playerLeaving(connection);
    if (!m_parts.registry.remove(&connection))
        return;
    const QString name = connection.playerName();
    // Minutes are added only after the registry removal succeeded, so they are counted once.
    m_parts.store.addMinutesPlayed(name, connection.minutesLoggedIn());
    m_parts.registry.sendToAll(loggedOut(name, connection.number()));
}

} // namespace gloomveil::server
