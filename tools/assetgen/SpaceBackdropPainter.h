#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class QPainter;

namespace gloomveil::assetgen {

class ArtRandom;

// The shooter's scrolling backgrounds, one per level. They scroll down endlessly, so
// every feature that crosses the top or bottom edge is drawn on both.
class SpaceBackdropPainter {
public:
    static constexpr QSize size{411, 492};

    QImage level(int number) const;

private:
    static void wrapped(QPainter& painter, const QPointF& at, qreal radius, const QColor& colour);
};

} // namespace gloomveil::assetgen
