#pragma once

#include <QImage>

namespace gloomveil::assetgen {

// A sprite in the masked-blit form: the sprite is black wherever it is transparent and
// the mask is white there and black where the sprite covers, so that AND with the mask
// and then OR with the sprite draws it over any background.
struct SpriteSheet {
    QImage sprite;
    QImage mask;

    // Splits a drawing on a transparent canvas; pixels at least half covered belong to
    // the sprite.
    static SpriteSheet fromCoverage(const QImage& drawing);
};

} // namespace gloomveil::assetgen
