#pragma once

#include "HomeFolder.h"
#include "PictureList.h"
#include "SharpPictures.h"

#include <QStringList>

namespace gloomveil {

// The picture lists that are part of the program (not signed) live in
// folders under Images/ in the program folder; the asset generator writes
// them. Numbered lists hold 1.png, 2.png ... up to the first missing number.
// With `ratio` 2 each picture's double-size sibling (1@2x.png) is taken where
// it exists.

/// The highest picture number the map codes draw.
inline constexpr int MapPictureCount = 28;

/// Keys of the map pictures, each its own file (Images/map/grey.png ...).
QStringList mapPictureKeys();

/// 1.png, 2.png ... of the folder under the program folder, up to the first
/// missing number.
PictureList loadNumberedPictures(const HomeFolder& programFolder, const QString& folder,
                                 int ratio = pictureRatio());

/// Images/map/1.png to 28.png as pictures 1 to 28 (a missing one stays an
/// empty picture so numbers keep their place), then the keyed pictures.
PictureList loadMapPictures(const HomeFolder& programFolder, int ratio = pictureRatio());

} // namespace gloomveil
