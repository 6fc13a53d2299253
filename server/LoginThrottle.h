#pragma once

#include <QHash>
#include <QString>

namespace gloomveil::server {

/// How failed logins slow down the next attempt.
struct LoginThrottleRules {
    /// Failures that cost nothing: from this many on, every attempt waits.
    int freeFailures = 3;
    /// The first wait; each further failure doubles it, up to the ceiling.
    int baseDelayMs = 1000;
    int maxDelayMs = 30000;
    /// Failed logins one connection may make; then it is closed.
    int failuresPerConnection = 10;
    /// A failure this old no longer counts.
    qint64 forgetAfterMs = 15 * 60 * 1000;
};

/// Counts failed logins per connection and per account and says how long
/// the next attempt must wait: nothing for the first few, then a delay that
/// doubles with each failure. An account under attack answers its owner
/// later, never refuses him; a success on the account clears its count.
class LoginThrottle {
public:
    explicit LoginThrottle(const LoginThrottleRules& rules)
        : m_rules(rules) {}

    /// The wait after this many recent failures.
    static qint64 delayAfter(int failures, const LoginThrottleRules& rules);

    /// How long an attempt on account through this connection must wait
    /// from now (0: at once). An empty account counts the connection only.
    qint64 delayBefore(int connection, const QString& account, qint64 nowMs) const;
    /// Records a failure; true when the connection has used up its attempts.
    bool failed(int connection, const QString& account, qint64 nowMs);
    void succeeded(int connection, const QString& account);
    void forgetConnection(int connection) { m_byConnection.remove(connection); }

private:
    struct Record {
        int failures = 0;
        qint64 lastMs = 0;
    };
    qint64 waitFor(const Record& record, qint64 nowMs) const;
    void count(Record& record, qint64 nowMs) const;

    LoginThrottleRules m_rules;
    QHash<int, Record> m_byConnection;
    // Only accounts that exist get a record, so its size is bounded by theirs.
    QHash<QString, Record> m_byAccount;
};

} // namespace gloomveil::server
