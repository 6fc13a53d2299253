#pragma once

#include "SpriteSheet.h"

#include <QSize>

class QPainter;

namespace gloomveil::assetgen {

// The enemies of each level, facing down the field: a sheet of four frames one above
// the other, a fixed 39 pixels apart, and the level's (unused) boss.
class EnemyPainter {
public:
    static constexpr int frameCount = 4;
    static constexpr int framePitch = 39;
    static constexpr int designCount = 5;
    static constexpr QSize bossSize{120, 90};

    // design 1..5; frame must fit the pitch (height at most 39).
    SpriteSheet enemySheet(int design, QSize frame) const;
    SpriteSheet boss(int design) const;

private:
    // Draws one design into a 100 x 100 box; frame animates wings, eyes and flames.
    static void draw(QPainter& painter, int design, int frame);
    static void boneWasp(QPainter& painter, int frame);
    static void eyeDrone(QPainter& painter, int frame);
    static void skullShip(QPainter& painter, int frame);
    static void wraithManta(QPainter& painter, int frame);
    static void voidCrab(QPainter& painter, int frame);
};

} // namespace gloomveil::assetgen
