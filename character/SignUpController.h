#pragma once

#include "SignUpRecord.h"

#include <functional>

namespace gloomveil {

class ClientCore;
class StatusLamp;

/// The sign-up window's side of the wire: it opens the connection a new
/// account is sent on and writes the NEWUSER and USERUPDATE lines. The
/// window only checks what was typed and shows the outcome.
class SignUpController {
public:
    SignUpController(ClientCore& core, StatusLamp& lamp, int connectAttemptMs)
        : m_core(core)
        , m_lamp(lamp)
        , m_connectAttemptMs(connectAttemptMs) {}

    /// Connects unless connected already (up to 36 attempts); stop() is
    /// asked while waiting. False when no connection was made.
    bool connect(const std::function<bool()>& stop);
    /// Writes the NEWUSER line on the open connection, with its local
    /// address. False when the line could not be written.
    bool sendNewUser(SignUpRecord record);
    /// Writes the USERUPDATE line on the open connection; a link that is
    /// gone is a failure, not a silent success.
    bool sendUpdate(SignUpRecord record);

private:
    bool send(const QString& line);

    ClientCore& m_core;
    StatusLamp& m_lamp;
    int m_connectAttemptMs;
};

} // namespace gloomveil
