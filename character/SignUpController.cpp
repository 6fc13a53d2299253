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
    record.ip = m_core.connection().localAddressText();
    if (!m_core.sender().writeDirect(newUserLine(record)))
        return false;
    pumpEvents();
    return true;
}

bool SignUpController::sendUpdate(SignUpRecord record) {
    record.ip = m_core.connection().localAddressText();
    if (!m_core.sender().writeDirect(userUpdateLine(record)))
        return false;
    pumpEvents();
    return true;
}

} // namespace gloomveil
