/*
 * Loads pictures at the screen's density and scales them in device pixels. pictureRatio picks 1 or
 * 2, loadSharpPicture prefers the "@2x" file when the ratio is above 1, and scaledForDevice sizes
 * a picture for a logical area.
 */
#include "SharpPictures.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cmath>

namespace gloomveil {

int pictureRatio() {
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Any ratio above 1 counts as 2, so a screen at 150 % also gets the double-size file; without
    // a GUI application the answer is 1.
    return app && app->devicePixelRatio() > 1.0 ? 2 : 1;
}

QString doubleSizePath(const QString& path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return path + QStringLiteral("@2x");
    return path.left(path.size() - suffix.size() - 1) + QStringLiteral("@2x.") + suffix;
}

QPixmap loadSharpPicture(const QString& path, int ratio) {
    if (ratio > 1) {
        const QString sharp = doubleSizePath(path);
        if (QFileInfo::exists(sharp)) {
            QPixmap picture(sharp);
            // An unreadable double-size file falls back to the plain picture, which may itself be
            // null.
            if (!picture.isNull()) {
                picture.setDevicePixelRatio(2.0);
                return picture;
            }
        }
    }
    QPixmap picture(path);
    picture.setDevicePixelRatio(1.0);
    return picture;
}

QPixmap scaledForDevice(const QPixmap& picture, QSize logical, qreal ratio,
                        Qt::AspectRatioMode mode) {
    if (picture.isNull() || logical.isEmpty())
        return {};
    const qreal deviceRatio = ratio > 0 ? ratio : 1.0;
    // The logical size times the ratio, rounded: 100 x 50 at 1.5 gives 150 x 75 device pixels. A
    // ratio of 0 or below is taken as 1.
    const QSize device(int(std::lround(logical.width() * deviceRatio)),
                       int(std::lround(logical.height() * deviceRatio)));
    // Only an exact size match with no aspect ratio to keep skips the rescale.
    QPixmap scaled = picture.size() == device && mode == Qt::IgnoreAspectRatio
                         ? picture
                         : picture.scaled(device, mode, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(deviceRatio);
    return scaled;
}

} // namespace gloomveil
