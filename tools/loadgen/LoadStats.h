#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace gloomveil::load {

/// Answer times in milliseconds; percentiles by sorting at the end.
class LatencySamples {
public:
    void add(double ms) {
        m_ms.push_back(static_cast<float>(ms));
        m_sorted = false;
    }
    std::size_t count() const { return m_ms.size(); }
    /// The value below which the fraction q (0..1) of the samples lie; 0
    /// without samples.
    double percentile(double q) const;
    double highest() const;
    void clear() { m_ms.clear(); }

private:
    mutable std::vector<float> m_ms;
    mutable bool m_sorted = false;
};

/// What the clients saw, counted from the start of the measured time (the
/// failures from the very start).
struct LoadStats {
    LatencySamples steps;
    LatencySamples chats;
    LatencySamples logins; // connect to the first room list
    LatencySamples recentSteps; // since the last progress line
    std::int64_t stepsSent = 0;
    std::int64_t stepsAnswered = 0;
    std::int64_t stepsLate = 0; // a second went by with the last step unanswered
    std::int64_t chatsSent = 0;
    std::int64_t chatsAnswered = 0;
    std::int64_t tradesStarted = 0;
    std::int64_t tradesDone = 0;
    std::int64_t signUps = 0;
    std::int64_t bytesIn = 0;
    std::int64_t framesIn = 0;
    // Never cleared: a failure anywhere fails the run.
    std::int64_t errors = 0;
    std::int64_t lost = 0;
    QStringList firstProblems;

    /// A client saw something a healthy session never shows.
    void error(const QString& what);
    /// A request went unanswered.
    void lostAnswer(const QString& what);
    /// Starts the measured time: the counts and samples so far were the ramp's.
    void startMeasuring();

private:
    void note(const QString& what);
};

} // namespace gloomveil::load
