#pragma once

#include "SpriteSheet.h"

#include <QSize>

namespace gloomveil::assetgen {

// The shooter's small sprites: the shot, the seven explosion frames side by side and the
// five bonus items side by side.
class EffectPainter {
public:
    static constexpr QSize shotSize{14, 14};
    static constexpr QSize explosionFrame{66, 53};
    static constexpr int explosionFrames = 7;
    static constexpr QSize bonusFrame{30, 30};
    static constexpr int bonusKinds = 5;

    SpriteSheet shot() const;
    SpriteSheet explosion() const;
    // Kinds: 0 clears the field, 1 restores shields, 2 repairs the hull, 3 is a cursed
    // trap, 4 a boost.
    SpriteSheet bonuses() const;
};

} // namespace gloomveil::assetgen
