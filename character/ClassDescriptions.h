#pragma once

#include <QString>

#include <cstdint>

namespace gloomveil {

/// The seven character classes, indexed as the sign-up window's class
/// buttons: Hunter, Druid, Necromancer, Fighter, Mage, Paladin, Rogue.
inline constexpr int CharacterClassCount = 7;

/// Class descriptions are shown in yellow (0x00BBGGRR).
inline constexpr std::uint32_t ClassDescriptionColour = 65535;

/// The class name ("Hunter"); empty outside 0 to 6.
QString className(int index);

/// The class description: its sentences joined by CR; empty outside 0 to 6.
QString classDescription(int index);

/// The class a "Class:" caption names: the upper-cased caption equals the
/// upper-cased class name exactly. -1 for any other caption.
int classIndexOfCaption(const QString& caption);

} // namespace gloomveil
