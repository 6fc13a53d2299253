#pragma once

#include "CharacterTables.h"

#include <QString>

#include <array>
#include <functional>

namespace gloomveil {

/// A uniform number in [0, 1), single precision as the roll expects.
using UnitRandom = std::function<float()>;

/// The program's one random source; the system seeds it once, the roll never.
UnitRandom programRandom();

/// A uniform whole number from low to high inclusive.
int Rand(int low, int high, const UnitRandom& random);

/// The base values, then three times: pick a statistic and replace its
/// value v by a number from v to v + 2. Each ends between base and base + 6.
StatisticValues GenerateStats(const QString& raceKey, const UnitRandom& random);

} // namespace gloomveil
