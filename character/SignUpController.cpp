/*
 * Reduces the connection attempt to a yes or no, and writes sign-up lines stamped with the
 * socket's local address. Each connect call builds a fresh SignUpConnection, unless the link is
 * already open.
 */
#include "SignUpController.h"

#include "ClientCore.h"
#include "EventPump.h"
#include "SignUpConnection.h"

namespace gloomveil {

bool SignUpController::connect(const std::function<bool()>& stop) {
    if (m_core.connection().isConnected())
        return true;
    SignUpConnection link(m_core, m_lamp, m_connectAttemptMs);
    return link.connect(stop) == SignUpConnection::Outcome::Connected;
}

bool SignUpController::sendNewUser(SignUpRecord record) {
    // The record is a copy, so filling ip here leaves the caller's record unchanged.
    record.ip = m_core.connection().localAddressText();
    return send(newUserLine(record));
}

bool SignUpController::sendUpdate(SignUpRecord record) {
    record.ip = m_core.connection().localAddressText();
    return send(userUpdateLine(record));
}

// Events are pumped only after a successful write. A failed write returns false at once.
bool SignUpController::send(const QString& line) {
    if (!m_core.sender().writeDirect(line))
        return false;
    pumpEvents();
    return true;
}

} // namespace gloomveil
