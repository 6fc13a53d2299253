#pragma once

#include "SpriteSheet.h"

#include <QSize>

class QPainter;

namespace gloomveil::assetgen {

// The player's three ships, each a sheet of four frames side by side (the engines
// flicker from frame to frame), pointing up the field.
class ShipPainter {
public:
    static constexpr int frameCount = 4;
    // Indexed by ship type: Executioner, Dreadnaut, Speeder.
    static QSize frameSize(int shipType);

    SpriteSheet sheet(int shipType) const;

private:
    static void executioner(QPainter& painter, int frame);
    static void dreadnaut(QPainter& painter, int frame);
    static void speeder(QPainter& painter, int frame);
    static void exhaust(QPainter& painter, const QPointF& nozzle, qreal width, qreal length,
                        const QColor& colour);
};

} // namespace gloomveil::assetgen
