/*
 * Pure rules for the vital bars, kept apart from widgets: rounding a server amount, adding to a
 * bar within its range, the mana refill's every-second report toggle, and splitting the KILLSTATS
 * and MODE-CHANGE arguments.
 */
#include "VitalRules.h"

#include "Conversions.h"
#include "RaisedError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gloomveil {

std::int32_t wholeAmount(const QString& amount) {
    // nearbyint rounds as the default floating-point mode does: halves to even.
    const double rounded = std::nearbyint(ToDouble(amount));
    // A NaN fails both comparisons, so it raises too.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        throw overflowError(QStringLiteral("wholeAmount"));
    return static_cast<std::int32_t>(rounded);
}

int addedWithinRange(int value, std::int64_t amount, int minimum, int maximum) {
    // Summing in 64 bits clamps instead of wrapping: value 900 plus amount 5000000000 in 0..1000
    // gives 1000.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, minimum, maximum));
}

ManaRefill::Tick ManaRefill::tick(int value, int maximum) {
    if (value >= maximum)
        return {value, std::nullopt};
    // With the toggle starting false, value 10 of 1000 gives 11 unreported, then 12 reported.
    Tick result{value + 1, std::nullopt};
    if (m_reportNext)
        result.report = result.value;
    m_reportNext = !m_reportNext;
    return result;
}

KillStats parseKillStats(const QString& arguments) {
    const qsizetype tilde = arguments.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return {TrimOrEmpty(arguments), QString()};
    return {TrimOrEmpty(arguments.left(tilde)), TrimOrEmpty(arguments.mid(tilde + 1))};
}

std::optional<ModeChange> parseModeChange(const QString& arguments) {
    const qsizetype at = arguments.indexOf(QLatin1Char('@'));
    if (at < 0)
        return std::nullopt;
    return ModeChange{arguments.left(at), ToInteger(arguments.mid(at + 1))};
}

} // namespace gloomveil
