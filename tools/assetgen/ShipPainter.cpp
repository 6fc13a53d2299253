/*
 * Paints animated sprite sheets for three ship shapes. sheet lays frameCount frames side by side
 * on a transparent canvas, moves and clips the painter to each cell, and calls executioner,
 * dreadnaut or speeder with the frame index. Both here and in frameSize, shipType 0 and 1 pick the
 * first two shapes and any other value picks the speeder. Each shape draws its exhaust before its
 * hull so the hull covers the flame roots, and flameOf sets the flame length for each frame.
 */
#include "ShipPainter.h"

#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace gloomveil::assetgen {

namespace {
// Flame lengths per frame, so the engines seem to breathe.
constexpr qreal flameOf[ShipPainter::frameCount] = {0.7, 1.0, 0.8, 1.15};

// Shades from left to right: dark at both edges and brightest at 40%, so the highlight sits left
// of centre. darker(200) halves the brightness and lighter(140) raises it by 40%.
QLinearGradient hullAcross(qreal left, qreal right, const QColor& colour) {
    QLinearGradient gradient(left, 0, right, 0);
    gradient.setColorAt(0, colour.darker(200));
    gradient.setColorAt(0.4, colour.lighter(140));
    gradient.setColorAt(0.6, colour);
    gradient.setColorAt(1, colour.darker(260));
    return gradient;
}
} // namespace

// Each size holds its hull plus its longest flame. A flame reaches 0.7 of its length below the
// nozzle, so the executioner's flame at frame 3 ends at 48 + 0.7 × 11.5 ≈ 56, inside the 59 rows.
QSize ShipPainter::frameSize(int shipType) {
    switch (shipType) {
    case 0:
        return {54, 59};
    case 1:
        return {102, 64};
    default:
        return {37, 30};
    }
}

// The control point lies 1.4 × length below the nozzle, so the curve's tip peaks at 0.7 × length,
// and filling closes the path along the nozzle line. The painter is left with no pen and this
// brush, so callers set both again before drawing more.
void ShipPainter::exhaust(QPainter& painter, const QPointF& nozzle, qreal width, qreal length,
                          const QColor& colour) {
    QPainterPath flame;
    flame.moveTo(nozzle + QPointF(-width / 2, 0));
    flame.quadTo(nozzle + QPointF(0, length * 1.4), nozzle + QPointF(width / 2, 0));
    QLinearGradient heat(nozzle, nozzle + QPointF(0, length));
    heat.setColorAt(0, QColor(255, 255, 230));
    heat.setColorAt(0.35, colour);
    heat.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(heat);
    painter.drawPath(flame);
}

void ShipPainter::executioner(QPainter& painter, int frame) {
    const qreal flame = flameOf[frame];
    exhaust(painter, QPointF(20, 48), 6, 10 * flame, QColor(255, 80, 40));
    exhaust(painter, QPointF(34, 48), 6, 10 * flame, QColor(255, 80, 40));
    QPainterPath hull;
    hull.moveTo(27, 1);
    hull.lineTo(33, 18);
    hull.lineTo(52, 40);
    hull.lineTo(50, 46);
    hull.lineTo(37, 42);
    hull.lineTo(34, 49);
    hull.lineTo(20, 49);
    hull.lineTo(17, 42);
    hull.lineTo(4, 46);
    hull.lineTo(2, 40);
    hull.lineTo(21, 18);
    hull.closeSubpath();
    painter.setPen(QPen(QColor(30, 24, 20), 1));
    painter.setBrush(hullAcross(2, 52, QColor(200, 190, 170)));
    painter.drawPath(hull);
    painter.setPen(QPen(QColor(200, 30, 30), 1.4));
    painter.drawLine(QPointF(10, 41), QPointF(22, 30));
    painter.drawLine(QPointF(44, 41), QPointF(32, 30));
    QRadialGradient canopy(QPointF(26, 20), 7);
    canopy.setColorAt(0, QColor(200, 255, 200));
    canopy.setColorAt(1, QColor(20, 90, 40));
    painter.setPen(Qt::NoPen);
    painter.setBrush(canopy);
    painter.drawEllipse(QPointF(27, 22), 3.5, 7);
}

void ShipPainter::dreadnaut(QPainter& painter, int frame) {
    const qreal flame = flameOf[frame];
    // Engines sit on the hull's mirror line x = 51 and 21 units either side of it.
    for (const qreal x : {30.0, 51.0, 72.0})
        exhaust(painter, QPointF(x, 54), 10, 9 * flame, QColor(80, 160, 255));
    QPainterPath hull;
    hull.moveTo(51, 2);
    hull.lineTo(62, 14);
    hull.lineTo(98, 34);
    hull.lineTo(100, 48);
    hull.lineTo(80, 54);
    hull.lineTo(22, 54);
    hull.lineTo(2, 48);
    hull.lineTo(4, 34);
    hull.lineTo(40, 14);
    hull.closeSubpath();
    painter.setPen(QPen(QColor(20, 20, 24), 1));
    painter.setBrush(hullAcross(2, 100, QColor(120, 120, 132)));
    painter.drawPath(hull);
    // The two gun pods the shots leave from.
    for (const qreal x : {24.0 + 7, 68.0 + 7}) {
        // Pods are drawn over the hull with the dark outline pen still set from the hull; each
        // glow sits at the pod's top end.
        painter.setBrush(hullAcross(x - 6, x + 6, QColor(90, 80, 70)));
        painter.drawRoundedRect(QRectF(x - 5, 6, 10, 34), 3, 3);
        PaintKit::glow(painter, QPointF(x, 7), 5, QColor(255, 120, 40, 200));
    }
    painter.setPen(QPen(QColor(210, 170, 70), 1.5));
    painter.drawLine(QPointF(10, 44), QPointF(92, 44));
    QRadialGradient bridge(QPointF(51, 26), 9);
    bridge.setColorAt(0, QColor(255, 230, 160));
    bridge.setColorAt(1, QColor(110, 70, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bridge);
    painter.drawEllipse(QPointF(51, 28), 6, 9);
}

void ShipPainter::speeder(QPainter& painter, int frame) {
    const qreal flame = flameOf[frame];
    // A single engine on the hull's mirror line x = 18.5, half of the 37-wide frame.
    exhaust(painter, QPointF(18.5, 24), 5, 7 * flame, QColor(200, 90, 255));
    QPainterPath hull;
    hull.moveTo(18.5, 1);
    hull.lineTo(23, 12);
    hull.lineTo(28, 4);
    hull.lineTo(30, 18);
    hull.lineTo(36, 26);
    hull.lineTo(22, 24);
    hull.lineTo(15, 24);
    hull.lineTo(1, 26);
    hull.lineTo(7, 18);
    hull.lineTo(9, 4);
    hull.lineTo(14, 12);
    hull.closeSubpath();
    painter.setPen(QPen(QColor(20, 10, 30), 1));
    painter.setBrush(hullAcross(1, 36, QColor(150, 80, 190)));
    painter.drawPath(hull);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 200, 255));
    painter.drawEllipse(QPointF(18.5, 14), 2, 4);
}

SpriteSheet ShipPainter::sheet(int shipType) const {
    const QSize frame = frameSize(shipType);
    QImage drawing = PaintKit::transparentCanvas(QSize(frame.width() * frameCount, frame.height()));
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < frameCount; ++index) {
        // save/restore undoes the translation, clip, pen and brush after every frame, and the clip
        // keeps a frame's flames out of the next cell. Frame k starts at k × frame width, for
        // example 102·k for type 1.
        painter.save();
        painter.translate(index * frame.width(), 0);
        painter.setClipRect(QRect(QPoint(0, 0), frame));
        switch (shipType) {
        case 0:
            executioner(painter, index);
            break;
        case 1:
            dreadnaut(painter, index);
            break;
        default:
            speeder(painter, index);
            break;
        }
        painter.restore();
    }
    // The painter must let go of the image before it is handed to fromCoverage.
    painter.end();
    return SpriteSheet::fromCoverage(drawing);
}

} // namespace gloomveil::assetgen
