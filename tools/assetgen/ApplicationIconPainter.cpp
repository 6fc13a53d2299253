/*
 * Paints the application icon at any square size: a stone tile, a glowing lantern, and a
 * translucent torn veil clipped to the tile. The painting happens in 64-unit coordinates, and icon
 * scales the painter to the requested size. The three parts are drawn in order, each covering the
 * one before. Only the lantern's centre bar depends on size, and it is left out below 32 pixels.
 */
#include "ApplicationIconPainter.h"

#include "PaintKit.h"

#include <QPainter>
#include <QPainterPath>

namespace gloomveil::assetgen {

namespace {

const QColor Stone(38, 34, 46);
const QColor StoneLight(74, 66, 88);
const QColor Iron(24, 20, 22);
const QColor Flame(255, 196, 92);
const QColor Veil(120, 134, 170);

// Drawn in a 64-unit box and scaled, so every size shares one design.
constexpr qreal Units = 64.0;

// A 60-unit rounded square inset 2 units from each edge; it is both filled as the tile and used as
// the veil's clip, so the cloth never spills past the rounded corners.
QPainterPath tileShape() {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    return shape;
}

void tile(QPainter& painter) {
    const QPainterPath shape = tileShape();
    // A vertical gradient from the tile's top edge (y 2) to its bottom (y 62), light at the top
    // and dark at the bottom.
    QLinearGradient fill(0, 2, 0, 62);
    fill.setColorAt(0, StoneLight);
    fill.setColorAt(1, Stone);
    painter.fillPath(shape, fill);
    // The outline pen is 2 units wide, so it scales with the icon: a quarter of a 16-pixel icon's
    // units gives half a pixel.
    painter.setPen(QPen(Iron, 2));
    painter.drawPath(shape);
}

void lantern(QPainter& painter, bool detailed) {
    // The glow is painted first so the handle, cap, glass and base all sit over it.
    PaintKit::glow(painter, QPointF(32, 36), 24, PaintKit::withAlpha(Flame, 150));
    // Handle and cap.
    painter.setPen(QPen(Iron, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the
    // ellipse above the cap.
    painter.drawArc(QRectF(26, 10, 12, 10), 0, 180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Iron);
    // A trapezoid 20 units wide at y 22, narrowing to 12 units at y 16, sitting on top of the
    // glass.
    painter.drawPolygon(
        QPolygonF({QPointF(22, 22), QPointF(42, 22), QPointF(38, 16), QPointF(26, 16)}));
    // Glass with the flame behind it.
    const QRectF glass(24, 22, 16, 22);
    // The glass spans x 24 to 40 and y 22 to 44; the light fades from near white at (32, 35)
    // through the flame colour to a dark orange at radius 12.
    QRadialGradient light(QPointF(32, 35), 12);
    light.setColorAt(0, QColor(255, 246, 214));
    light.setColorAt(0.45, Flame);
    light.setColorAt(1, QColor(176, 92, 30));
    painter.setBrush(light);
    painter.drawRect(glass);
    // The centre bar is drawn with a pen, then the pen is cleared again so the base below is
    // filled without an outline.
    if (detailed) {
        painter.setPen(QPen(Iron, 1.5));
        painter.drawLine(QPointF(32, 22), QPointF(32, 44));
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(Iron);
    painter.drawRect(QRectF(21, 44, 22, 4));
}

void veil(QPainter& painter) {
    // A torn, half-clear cloth hanging from the upper left over the lantern's
    // side, the light showing through it.
    QPainterPath cloth;
    cloth.moveTo(2, 2);
    cloth.lineTo(30, 2);
    cloth.cubicTo(24, 16, 22, 34, 28, 48);
    cloth.lineTo(22, 46);
    cloth.lineTo(24, 54);
    cloth.lineTo(16, 50);
    cloth.lineTo(14, 62);
    cloth.lineTo(2, 62);
    cloth.closeSubpath();
    // The cloth fades diagonally from more to less opaque, and to a darker blue, from the top left
    // toward the bottom.
    QLinearGradient fill(2, 2, 28, 62);
    fill.setColorAt(0, PaintKit::withAlpha(Veil, 210));
    fill.setColorAt(1, PaintKit::withAlpha(Veil.darker(170), 150));
    // Saving and restoring keeps the clip and the cleared pen from reaching anything painted
    // later.
    painter.save();
    painter.setClipPath(tileShape());
    painter.setPen(Qt::NoPen);
    painter.fillPath(cloth, fill);
    painter.restore();
}

} // namespace

QImage ApplicationIconPainter::icon(int size) const {
    QImage image = PaintKit::transparentCanvas(QSize(size, size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One unit becomes size/64 pixels, for example 0.25 at 16 and 8 at 512.
    painter.scale(size / Units, size / Units);
    tile(painter);
    // Below 32 pixels the thin lines only blur.
    lantern(painter, size >= 32);
    veil(painter);
    // The painter is ended so it no longer paints on the image before the image is returned.
    painter.end();
    return image;
}

} // namespace gloomveil::assetgen
