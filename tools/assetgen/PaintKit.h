#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace gloomveil::assetgen {

class ArtRandom;

// Drawing steps that several painters share: light, darkness, grain, stars, ridges, text.
namespace PaintKit {

// A transparent-free canvas filled with one colour.
QImage canvas(QSize size, const QColor& fill = Qt::black);
// A fully transparent canvas, for sprites whose mask is cut from their coverage.
QImage transparentCanvas(QSize size);

void verticalGradient(QPainter& painter, const QRectF& rect, const QColor& top,
                      const QColor& bottom);
// Darkens the edges; strength 0..1 is the corner darkness.
void vignette(QPainter& painter, const QRectF& rect, qreal strength);
// A soft light that fades to nothing at radius.
void glow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour);
// Per-pixel brightness noise, the film grain that keeps flat gradients from looking drawn.
void grain(QImage& image, ArtRandom& random, int amount);
void stars(QPainter& painter, const QRectF& rect, ArtRandom& random, int count);
// A jagged skyline closed to the bottom of rect.
QPainterPath ridge(const QRectF& rect, ArtRandom& random, qreal baseY, qreal roughness, int steps);
// Text filled with a vertical metal gradient over a dark drop shadow.
void engravedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                  const QColor& light, const QColor& dark, int flags = Qt::AlignCenter);
// A dark iron border with a thin gilt inner line.
void ornateFrame(QPainter& painter, const QRectF& rect, qreal width, const QColor& gilt);
// Stone blocks in courses, each block shaded a little differently.
void stoneWall(QPainter& painter, const QRectF& rect, ArtRandom& random, qreal blockHeight,
               const QColor& stone);
// A torch bracket with its flame and the warm light it throws.
void torch(QPainter& painter, const QPointF& base, qreal scale);
// A mixture of two colours; t = 0 gives a, 1 gives b.
QColor mix(const QColor& a, const QColor& b, qreal t);
// The colour with another alpha.
QColor withAlpha(QColor colour, int alpha);

} // namespace PaintKit

} // namespace gloomveil::assetgen
