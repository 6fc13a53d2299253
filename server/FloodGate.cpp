/*
 * Counts each player's chat lines as a token bucket: tokens fill at m_perSecond up to m_burst, and
 * each allowed line spends one.
 */
#include "FloodGate.h"

#include <algorithm>

namespace gloomveil::server {

FloodGate::Verdict FloodGate::check(qint64 nowMs) {
    // The first call only sets the clock, and a clock that has not moved adds nothing; at 2 per
    // second, 1500 ms after the last line adds 3 tokens.
    if (m_lastMs >= 0 && nowMs > m_lastMs)
        m_tokens = std::min<double>(m_burst, m_tokens + (nowMs - m_lastMs) * m_perSecond / 1000.0);
    // An earlier nowMs never moves the clock back, so a later call cannot count the same time
    // twice.
    m_lastMs = std::max(m_lastMs, nowMs);
    if (m_tokens < 1.0) {
        const bool first = !m_refusing;
        m_refusing = true;
        return first ? Verdict::FirstRefused : Verdict::Refused;
    }
    m_tokens -= 1.0;
    m_refusing = false;
    return Verdict::Allowed;
}

} // namespace gloomveil::server
