#pragma once

#include <functional>

namespace gloomveil {

class ClientCore;
class StatusLamp;

/// Opens the connection a sign-up is sent on: up to 36 attempts, each with a
/// wall-clock time-out, reported in the lobby's information list and lamp.
class SignUpConnection {
public:
    static constexpr int Attempts = 36;

    enum class Outcome {
        Connected,
        Refused,  // the socket reported an error; the player was told
        TimedOut, // every attempt ran out of time
        Stopped,  // cancelled, or the program is closing
    };

    SignUpConnection(ClientCore& core, StatusLamp& lamp, int attemptMs)
        : m_core(core)
        , m_lamp(lamp)
        , m_attemptMs(attemptMs) {}

    /// Connects to the server host; stop() is asked while waiting.
    Outcome connect(const std::function<bool()>& stop);

private:
    ClientCore& m_core;
    StatusLamp& m_lamp;
    int m_attemptMs;
};

} // namespace gloomveil
