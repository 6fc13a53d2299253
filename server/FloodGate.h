#pragma once

#include <QtGlobal>

namespace gloomveil::server {

/// How many chat lines one player may send: a burst, then a steady rate. A
/// player who floods loses the excess lines, not everyone else's evening.
class FloodGate {
public:
    FloodGate(int burst, double perSecond)
        : m_burst(burst)
        , m_perSecond(perSecond)
        , m_tokens(burst) {}

    enum class Verdict { Allowed, Refused, FirstRefused };

    /// Whether a line sent at nowMs (a steady clock) may go out;
    /// FirstRefused for the first refusal after an allowed line, so the
    /// sender is told once, not once per line.
    Verdict check(qint64 nowMs);

private:
    int m_burst;
    double m_perSecond;
    double m_tokens;
    qint64 m_lastMs = -1;
    bool m_refusing = false;
};

} // namespace gloomveil::server
