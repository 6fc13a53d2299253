#include "StatisticsRoll.h"

#include <QRandomGenerator>

#include <cmath>

namespace gloomveil {

namespace {

struct RaceBase {
    const char* key;
    StatisticValues values; // strength, dexterity, constitution, intelligence, wisdom, charm
};

constexpr std::array<RaceBase, 6> raceBases{{
    {"HUMAN", {14, 15, 14, 13, 13, 13}},
    {"ELF", {12, 16, 14, 14, 12, 12}},
    {"DWARF", {16, 15, 16, 12, 11, 10}},
    {"HALFLING", {12, 15, 14, 15, 13, 11}},
    {"CENTAUR", {18, 14, 15, 11, 11, 10}},
    {"HALFELF", {13, 16, 14, 14, 12, 11}},
}};

} // namespace

UnitRandom programRandom() {
    return [] {
        // 24 random bits over 2^24: exactly representable, never 1.0f.
        return static_cast<float>(QRandomGenerator::global()->generate() >> 8) *
               (1.0f / 16777216.0f);
    };
}

int Rand(int low, int high, const UnitRandom& random) {
    const double r = static_cast<double>(random());
    return static_cast<int>(std::floor(r * (static_cast<double>(high) - low + 1))) + low;
}

StatisticValues baseStatistics(const QString& raceKey) {
    const QString upper = raceKey.toUpper();
    for (const RaceBase& race : raceBases) {
        if (upper == QLatin1String(race.key))
            return race.values;
    }
    return {};
}

StatisticValues GenerateStats(const QString& raceKey, const UnitRandom& random) {
    StatisticValues values = baseStatistics(raceKey);
    for (int roll = 0; roll < 3; ++roll) {
        int& value = values[static_cast<size_t>(Rand(1, StatisticCount, random) - 1)];
        value = Rand(value, value + 2, random);
    }
    return values;
}

} // namespace gloomveil
