#include "CharacterRaces.h"

#include "ClassDescriptions.h"

#include <array>

namespace gloomveil {

namespace {

struct Race {
    const char* label;
    const char* rollKey;
};

constexpr std::array<Race, RaceCount> races{{
    {"Human", "human"},
    {"Elf", "elf"},
    {"Dwarf", "dwarf"},
    {"Halfling", "halfling"},
    {"Centaur", "centaur"},
    {"Half Elf", "halfelf"},
}};

// Which races each class offers, in race-box order.
constexpr std::array<std::array<bool, RaceCount>, CharacterClassCount> offers{{
    {true, true, true, true, true, true},     // Hunter
    {true, false, false, false, false, true}, // Druid
    {true, true, false, false, false, true},  // Necromancer
    {true, true, true, true, true, true},     // Fighter
    {true, true, false, false, false, true},  // Mage
    {true, false, false, false, false, true}, // Paladin
    {true, true, true, true, true, true},     // Rogue
}};

bool isRace(int index) {
    return index >= 0 && index < RaceCount;
}

} // namespace

QString raceLabel(int raceIndex) {
    return isRace(raceIndex) ? QString::fromLatin1(races[static_cast<size_t>(raceIndex)].label)
                             : QString();
}

QString raceRollKey(int raceIndex) {
    return isRace(raceIndex) ? QString::fromLatin1(races[static_cast<size_t>(raceIndex)].rollKey)
                             : QString();
}

bool classOffersRace(int classIndex, int raceIndex) {
    if (classIndex < 0 || classIndex >= CharacterClassCount || !isRace(raceIndex))
        return false;
    return offers[static_cast<size_t>(classIndex)][static_cast<size_t>(raceIndex)];
}

int raceIndexOfCaption(const QString& caption) {
    const QString upper = caption.toUpper();
    for (int i = 0; i < RaceCount; ++i) {
        if (upper == raceLabel(i).toUpper())
            return i;
    }
    return -1;
}

} // namespace gloomveil
