/*
 * Opens the server connection for a sign-up by trying up to Attempts times, waiting up to
 * m_attemptMs on each try. A handler on the connection's failed signal sets a local flag. It
 * ignores the failure that this code's own close may cause after a time-out. A failure recorded
 * during one attempt ends the loop with Refused at the start of the next attempt. A stop request
 * or a closing program ends it with Stopped, and running out of attempts gives TimedOut. Every
 * return goes through finish, which removes the signal handler because that handler refers to
 * local variables.
 */
#include "SignUpConnection.h"

#include "ClientCore.h"
#include "EventPump.h"
#include "ProgramShell.h"
#include "ServerAddress.h"
#include "StatusLamp.h"
#include "UserDialogs.h"

namespace gloomveil {

SignUpConnection::Outcome SignUpConnection::connect(const std::function<bool()>& stop) {
    Connection& connection = m_core.connection();
    const SessionState& state = m_core.state();
    InformationList& info = m_core.infoList();
    // When the host text does not parse, the connect call below builds a ServerAddress from the
    // raw host text instead.
    const auto address = parseServerAddress(state.ServerHost);
    // Read fresh on each call. An empty stop function counts as never asking to stop.
    const auto halted = [&] {
        return (stop && stop()) || state.ClosingDown || m_core.shell().hasEnded();
    };

    // The socket's error state lasts from a failed attempt to the next one.
    bool socketFailed = false;
    // Set only around the close after a time-out, so a failed signal raised by that close is not
    // recorded as a socket error.
    bool abandoning = false;
    const QMetaObject::Connection watch =
        QObject::connect(&connection, &Connection::failed, [&](const QString&) {
            if (!abandoning)
                socketFailed = true;
        });
    const auto finish = [&](Outcome outcome) {
        QObject::disconnect(watch);
        return outcome;
    };

    for (int attempt = 0; attempt < Attempts; ++attempt) {
        info.addLine(QStringLiteral("Connecting..."), true);
        // A failure recorded while waiting in the previous attempt ends the loop here. This
        // happens after "Connecting..." is shown and before any new try.
        if (socketFailed) {
            m_core.dialogs().showMessage(QStringLiteral("Unable to connect.  Timeout Expired."));
            return finish(Outcome::Refused);
        }
        connection.connectToServer(address.value_or(ServerAddress{state.ServerHost}));
        // A refused connection ends the wait early; it still counts as this
        // attempt running out, as it did when the attempts only polled.
        waitUntil([&] { return connection.isConnected() || socketFailed || halted(); },
                  m_attemptMs);
        // Checked before the connected test, so a stop wins even when the link has just come up.
        // The link is closed before returning.
        if (halted()) {
            connection.close();
            return finish(Outcome::Stopped);
        }
        if (connection.isConnected())
            return finish(Outcome::Connected);
        info.addLine(QStringLiteral("Unable to connect.  Timeout Expired."), false);
        info.addLine(QStringLiteral("Not Connected"), true);
        m_lamp.setCode(255);
        // After a real failure the flag stays set, so the next pass returns Refused. With 36
        // attempts, a refusal on attempt 3 returns at the top of attempt 4, while a refusal on
        // attempt 36 falls through to TimedOut.
        if (!socketFailed) {
            abandoning = true;
            connection.close();
            abandoning = false;
        }
    }
    return finish(Outcome::TimedOut);
}

} // namespace gloomveil
