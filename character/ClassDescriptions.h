#pragma once

#include "CharacterTables.h"

#include <QString>

#include <cstdint>

namespace gloomveil {

/// Class descriptions are shown in yellow (0x00BBGGRR).
inline constexpr std::uint32_t ClassDescriptionColour = 65535;

/// The class description: its sentences joined by CR; empty outside 0 to 6.
QString classDescription(int index);

/// The class a "Class:" caption names: the upper-cased caption equals the
/// upper-cased class name exactly. -1 for any other caption.
int classIndexOfCaption(const QString& caption);

} // namespace gloomveil
