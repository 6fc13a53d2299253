#pragma once

#include "HomeFolder.h"

#include <QStringList>

namespace gloomveil {

/// Moves news delivered by an update (WHATSNEW.TXT) into the news shown in
/// the window (WHATSNEWFULL.TXT), replacing it, and deletes the delivery.
/// Does nothing when there is no delivery.
void UpdateWhatsNew(const HomeFolder& programFolder);

/// The items the news window lists: the lines of WHATSNEWFULL.TXT (none for
/// an empty file), or the single item "No Items" when it does not exist.
QStringList whatsNewItems(const HomeFolder& programFolder);

} // namespace gloomveil
