/*
 * Supplies a unit random source drawn from Qt's global generator and uses it to roll statistics.
 * Rand maps a number in [0, 1) onto an inclusive whole range, and GenerateStats starts from a
 * race's base values and raises three randomly picked ones.
 */
#include "StatisticsRoll.h"

#include <QRandomGenerator>

#include <cmath>

namespace gloomveil {

UnitRandom programRandom() {
    return [] {
        // 24 random bits over 2^24: exactly representable, never 1.0f.
        return static_cast<float>(QRandomGenerator::global()->generate() >> 8) *
               (1.0f / 16777216.0f);
    };
}

int Rand(int low, int high, const UnitRandom& random) {
    const double r = static_cast<double>(random());
    // For example, low 3, high 5 and r 0.7 give floor(0.7 × 3) + 3 = 5. Because r stays below 1,
    // the result never exceeds high.
    return static_cast<int>(std::floor(r * (static_cast<double>(high) - low + 1))) + low;
}

StatisticValues GenerateStats(const QString& raceKey, const UnitRandom& random) {
    StatisticValues values = baseStatistics(raceKey);
    for (int roll = 0; roll < 3; ++roll) {
        // The same statistic can be picked on more than one roll, so its gains add up.
        int& value = values[static_cast<size_t>(Rand(1, StatisticCount, random) - 1)];
        value = Rand(value, value + 2, random);
    }
    return values;
}

} // namespace gloomveil
