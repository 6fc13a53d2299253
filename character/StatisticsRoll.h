#pragma once

#include <QString>

#include <array>
#include <functional>

namespace gloomveil {

/// The six statistics in the order the roll picks them (1 Strength ... 6 Charm).
enum class Statistic { Strength, Dexterity, Constitution, Intelligence, Wisdom, Charm };
inline constexpr int StatisticCount = 6;

/// Six values indexed by Statistic.
using StatisticValues = std::array<int, StatisticCount>;

/// A uniform number in [0, 1), single precision as the roll expects.
using UnitRandom = std::function<float()>;

/// The program's one random source; the system seeds it once, the roll never.
UnitRandom programRandom();

/// A uniform whole number from low to high inclusive.
int Rand(int low, int high, const UnitRandom& random);

/// The starting values of a race key (compared without regard to case);
/// all 0 for a key not in the table.
StatisticValues baseStatistics(const QString& raceKey);

/// The base values, then three times: pick a statistic and replace its
/// value v by a number from v to v + 2. Each ends between base and base + 6.
StatisticValues GenerateStats(const QString& raceKey, const UnitRandom& random);

/// The value of one statistic.
inline int valueOf(const StatisticValues& values, Statistic which) {
    return values[static_cast<size_t>(which)];
}

} // namespace gloomveil
