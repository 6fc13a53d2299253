#include "SpriteSheet.h"

#include <algorithm>

namespace gloomveil::assetgen {

SpriteSheet SpriteSheet::fromCoverage(const QImage& drawing) {
    const QImage source = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    SpriteSheet sheet{QImage(source.size(), QImage::Format_RGB32),
                      QImage(source.size(), QImage::Format_RGB32)};
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* sprite = reinterpret_cast<QRgb*>(sheet.sprite.scanLine(y));
        auto* mask = reinterpret_cast<QRgb*>(sheet.mask.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const bool covered = qAlpha(in[x]) >= 128;
            // Premultiplied colour is the colour over black; keep it away from pure black
            // so a dark part of the ship is not taken for a hole.
            const QRgb over = in[x];
            sprite[x] = covered ? qRgb(std::max(qRed(over), 8), std::max(qGreen(over), 8),
                                       std::max(qBlue(over), 8))
                                : qRgb(0, 0, 0);
            mask[x] = covered ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return sheet;
}

} // namespace gloomveil::assetgen
