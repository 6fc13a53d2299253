/*
 * Holds fixed race and class tables and answers lookups by index, name, label or roll key. Indices
 * are positions in these arrays. Out-of-range indices give an empty string or false, and names or
 * labels that match nothing give -1. canBeRolled checks a set of statistics against a race's base
 * values and the MostAboveBase allowance.
 */
#include "CharacterTables.h"

namespace gloomveil {

namespace {

struct Race {
    const char* label;
    const char* rollKey;
    StatisticValues base; // strength, dexterity, constitution, intelligence, wisdom, charm
};

// The order here is the race index every function uses and the order of each class's offers array.
constexpr std::array<Race, RaceCount> races{{
    {"Human", "human", {14, 15, 14, 13, 13, 13}},
    {"Elf", "elf", {12, 16, 14, 14, 12, 12}},
    {"Dwarf", "dwarf", {16, 15, 16, 12, 11, 10}},
    {"Halfling", "halfling", {12, 15, 14, 15, 13, 11}},
    {"Centaur", "centaur", {18, 14, 15, 11, 11, 10}},
    {"Half Elf", "halfelf", {13, 16, 14, 14, 12, 11}},
}};

struct CharacterClass {
    const char* name;
    std::array<bool, RaceCount> offers; // in race-box order
};

// Druid's offers {true, false, false, false, false, true} allow only Human and Half Elf.
constexpr std::array<CharacterClass, CharacterClassCount> classes{{
    {"Hunter", {true, true, true, true, true, true}},
    {"Druid", {true, false, false, false, false, true}},
    {"Necromancer", {true, true, false, false, false, true}},
    {"Fighter", {true, true, true, true, true, true}},
    {"Mage", {true, true, false, false, false, true}},
    {"Paladin", {true, false, false, false, false, true}},
    {"Rogue", {true, true, true, true, true, true}},
}};

bool isRace(int index) {
    return index >= 0 && index < RaceCount;
}

bool isClass(int index) {
    return index >= 0 && index < CharacterClassCount;
}

} // namespace

QString className(int classIndex) {
    return isClass(classIndex) ? QString::fromLatin1(classes[static_cast<size_t>(classIndex)].name)
                               : QString();
}

// Names are matched exactly, case included; raceIndexOfLabel matches labels the same way.
int classIndexOfName(const QString& name) {
    for (int i = 0; i < CharacterClassCount; ++i)
        if (name == QLatin1String(classes[static_cast<size_t>(i)].name))
            return i;
    return -1;
}

QString raceLabel(int raceIndex) {
    return isRace(raceIndex) ? QString::fromLatin1(races[static_cast<size_t>(raceIndex)].label)
                             : QString();
}

int raceIndexOfLabel(const QString& label) {
    for (int i = 0; i < RaceCount; ++i)
        if (label == QLatin1String(races[static_cast<size_t>(i)].label))
            return i;
    return -1;
}

QString raceRollKey(int raceIndex) {
    return isRace(raceIndex) ? QString::fromLatin1(races[static_cast<size_t>(raceIndex)].rollKey)
                             : QString();
}

// Invalid indices on either side give false rather than indexing outside the tables.
bool classOffersRace(int classIndex, int raceIndex) {
    if (!isClass(classIndex) || !isRace(raceIndex))
        return false;
    return classes[static_cast<size_t>(classIndex)].offers[static_cast<size_t>(raceIndex)];
}

// Unlike the label lookups, roll keys compare without case, so "Elf" finds the elf row; an unknown
// key returns a value-initialised StatisticValues.
StatisticValues baseStatistics(const QString& raceKey) {
    for (const Race& race : races)
        if (raceKey.compare(QLatin1String(race.rollKey), Qt::CaseInsensitive) == 0)
            return race.base;
    return {};
}

// Each value must lie between the base and the base plus MostAboveBase, and the excesses together
// must not exceed MostAboveBase. A Human with strength 13 fails at once, below the base of 14.
bool canBeRolled(int raceIndex, const StatisticValues& values) {
    if (!isRace(raceIndex))
        return false;
    const StatisticValues& base = races[static_cast<size_t>(raceIndex)].base;
    int above = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] < base[i] || values[i] > base[i] + MostAboveBase)
            return false;
        above += values[i] - base[i];
    }
    return above <= MostAboveBase;
}

} // namespace gloomveil
