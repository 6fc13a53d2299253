/*
 * Turns failure counts into waits. Each Record holds a failure count and the time of the latest
 * failure: count() adds one, starting over when the last failure is older than forgetAfterMs, and
 * waitFor() measures the wait from that latest failure. delayBefore() and failed() apply this to
 * the connection's record and, for a non-empty account, to the account's as well.
 */
#include "LoginThrottle.h"

#include <algorithm>

namespace gloomveil::server {

qint64 LoginThrottle::delayAfter(int failures, const LoginThrottleRules& rules) {
    // With the default rules (3 free, 1000 base, 30000 ceiling), 3 failures wait 1000 ms and 4
    // wait 2000; 8 would wait 32000 and are cut to 30000.
    const int beyond = failures - rules.freeFailures;
    if (beyond < 0)
        return 0;
    // Doubling stops well before the shift could overflow.
    const int doublings = std::min(beyond, 30);
    return std::min<qint64>(static_cast<qint64>(rules.baseDelayMs) << doublings, rules.maxDelayMs);
}

qint64 LoginThrottle::waitFor(const Record& record, qint64 nowMs) const {
    // For a record with lastMs 10000 and 4 failures, the delay is 2000, so at nowMs 11500 the
    // attempt waits 500 ms.
    if (record.failures == 0 || nowMs - record.lastMs >= m_rules.forgetAfterMs)
        return 0;
    return std::max<qint64>(0, record.lastMs + delayAfter(record.failures, m_rules) - nowMs);
}

void LoginThrottle::count(Record& record, qint64 nowMs) const {
    if (nowMs - record.lastMs >= m_rules.forgetAfterMs)
        record.failures = 0;
    ++record.failures;
    record.lastMs = nowMs;
}

qint64 LoginThrottle::delayBefore(int connection, const QString& account, qint64 nowMs) const {
    // value() gives a default Record, with 0 failures and so no wait, for a connection or account
    // never seen; the longer of the two waits applies.
    qint64 wait = waitFor(m_byConnection.value(connection), nowMs);
    if (!account.isEmpty())
        wait = std::max(wait, waitFor(m_byAccount.value(account), nowMs));
    return wait;
}

bool LoginThrottle::failed(int connection, const QString& account, qint64 nowMs) {
    Record& byConnection = m_byConnection[connection];
    count(byConnection, nowMs);
    if (!account.isEmpty())
        count(m_byAccount[account], nowMs);
    return byConnection.failures >= m_rules.failuresPerConnection;
}

void LoginThrottle::succeeded(int connection, const QString& account) {
    m_byConnection.remove(connection);
    m_byAccount.remove(account);
}

} // namespace gloomveil::server
