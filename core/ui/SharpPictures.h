#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace gloomveil {

// Pictures on high-density screens. Next to a picture "name.png" the program
// folder may hold "name@2x.png", the same picture drawn at twice the size
// (Qt's naming). On a screen scaled to 200 % that one is loaded and marked
// with a device pixel ratio of 2, so it covers the same logical area with
// twice the detail; on an unscaled screen nothing changes.

/// 2 when any screen of the program is scaled above 100 %, else 1.
int pictureRatio();

/// "dir/name@2x.ext" for "dir/name.ext".
QString doubleSizePath(const QString& path);

/// The picture at `path`; when `ratio` is above 1 and the double-size
/// sibling exists, that one instead, marked with a device pixel ratio of 2.
QPixmap loadSharpPicture(const QString& path, int ratio = pictureRatio());

/// `picture` scaled to cover `logical` logical pixels on a device of
/// `ratio`: as many device pixels as the device shows, not upscaled later.
QPixmap scaledForDevice(const QPixmap& picture, QSize logical, qreal ratio,
                        Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);

/// A picture's size in logical pixels, whatever its device pixel ratio.
inline QSize logicalSize(const QPixmap& picture) {
    return picture.deviceIndependentSize().toSize();
}

} // namespace gloomveil
