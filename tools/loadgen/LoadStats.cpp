/*
 * Keeps the load run's answer-time samples and its failure counts. Samples are sorted only when a
 * percentile is first asked for, and only the first 20 problem texts are kept while every error
 * and lost answer is still counted.
 */
#include "LoadStats.h"

#include <algorithm>
#include <cmath>

namespace gloomveil::load {

namespace {

// Enough problems to show what went wrong without flooding the summary.
constexpr int ProblemsKept = 20;

} // namespace

double LatencySamples::percentile(double q) const {
    if (m_ms.empty())
        return 0;
    if (!m_sorted) {
        std::sort(m_ms.begin(), m_ms.end());
        m_sorted = true;
    }
    // This is the nearest rank. With 10 samples, q = 0.95 gives rank ceil(9.5) = 10 and index 9; q
    // = 0 gives rank 0, raised to 1, so index 0.
    const double rank = std::ceil(q * static_cast<double>(m_ms.size()));
    const std::size_t index =
        std::min(m_ms.size() - 1, static_cast<std::size_t>(std::max(1.0, rank)) - 1);
    return m_ms[index];
}

double LatencySamples::highest() const {
    return m_ms.empty() ? 0 : *std::max_element(m_ms.cbegin(), m_ms.cend());
}

void LoadStats::note(const QString& what) {
    if (firstProblems.size() < ProblemsKept)
        firstProblems.append(what);
}

void LoadStats::error(const QString& what) {
    ++errors;
    note(what);
}

void LoadStats::lostAnswer(const QString& what) {
    ++lost;
    note(what);
}

void LoadStats::startMeasuring() {
    steps.clear();
    chats.clear();
    stepsSent = stepsAnswered = stepsLate = 0;
    chatsSent = chatsAnswered = 0;
    tradesStarted = tradesDone = 0;
    bytesIn = framesIn = 0;
}

} // namespace gloomveil::load
