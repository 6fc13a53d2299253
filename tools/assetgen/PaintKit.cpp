/*
 * Supplies free drawing helpers that the asset painters call on a QPainter or QImage they already
 * hold: canvases, gradients, glows, grain, stars, ridges, engraved text, frames, stone walls and
 * torches. Each helper that changes the painter's pen, brush, clip or hints wraps its work in save
 * and restore, so the caller's state comes back unchanged; verticalGradient and vignette only
 * fill, and ridge only builds a path. The random helpers take every value from the caller's
 * ArtRandom in a fixed order, so adding or removing a draw shifts all later draws. mix and
 * withAlpha are colour arithmetic that the other helpers and painters reuse.
 */
#include "PaintKit.h"

#include "ArtRandom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace gloomveil::assetgen {

namespace PaintKit {

// Premultiplied ARGB is the format grain expects, since grain caps each channel at alpha. An
// opaque fill gives a picture with no transparent pixels.
QImage canvas(QSize size, const QColor& fill) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Every pixel starts at alpha 0, so only painted areas gain coverage, and grain skips whatever
// stays untouched.
QImage transparentCanvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void verticalGradient(QPainter& painter, const QRectF& rect, const QColor& top,
                      const QColor& bottom) {
    // The gradient runs down the left edge only, and fillRect repeats it across the width, so each
    // row has a single colour.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect, gradient);
}

void vignette(QPainter& painter, const QRectF& rect, qreal strength) {
    // Half the diagonal makes the gradient end exactly at the corners: a 200 by 250 rect has a
    // diagonal of about 320.2, so the radius is about 160.1.
    const qreal radius = std::hypot(rect.width(), rect.height()) / 2;
    QRadialGradient gradient(rect.center(), radius);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    // The gradient stays clear out to 55% of the radius, so the centre is untouched and the
    // darkening builds only towards the edges.
    gradient.setColorAt(0.55, QColor(0, 0, 0, 0));
    // Strength is clamped to 0..1 before scaling: 0.75 gives a corner alpha of qRound(191.25) =
    // 191, and any value above 1 gives 255.
    gradient.setColorAt(1, QColor(0, 0, 0, qRound(255 * std::clamp(strength, 0.0, 1.0))));
    painter.fillRect(rect, gradient);
}

void glow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
    QRadialGradient gradient(centre, radius);
    // The edge is the same colour at alpha 0, and the middle keeps a third of the alpha. For
    // example, alpha 150 gives 50 at 35% of the radius, fading to 0 at the rim.
    QColor edge = colour;
    edge.setAlpha(0);
    QColor middle = colour;
    middle.setAlpha(colour.alpha() / 3);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(0.35, middle);
    gradient.setColorAt(1, edge);
    // NoPen and the gradient brush apply only to this ellipse; restore hands back the caller's pen
    // and brush.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void grain(QImage& image, ArtRandom& random, int amount) {
    // An amount of zero or less leaves the image as it is and takes no random draws.
    if (amount <= 0)
        return;
    for (int y = 0; y < image.height(); ++y) {
        // Each scan line is read as 32-bit QRgb words, which assumes a 32-bit format such as the
        // one canvas and transparentCanvas create.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Fully transparent pixels are skipped and take no draw, so the random sequence
            // depends on how much of the image is covered.
            if (alpha == 0)
                continue;
            // One delta per pixel moves all three channels together, so the noise changes
            // brightness but not hue.
            const int delta = random.integer(-amount, amount);
            const auto shift = [&](int channel) {
                // Channels are capped at alpha, because a premultiplied channel may not exceed it.
                // For example, alpha 128 with red 125 and delta +4 gives 128, not 129.
                return std::clamp(channel + delta, 0, alpha);
            };
            line[x] = qRgba(shift(qRed(pixel)), shift(qGreen(pixel)), shift(qBlue(pixel)), alpha);
        }
    }
}

void stars(QPainter& painter, const QRectF& rect, ArtRandom& random, int count) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // Each star takes its draws in this order: x, y, brightness, the 8% chance, then size. Most
    // stars get a radius of 0.3 to 0.8; the rare large ones get 0.9 to 1.6.
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.real(rect.left(), rect.right()),
                         random.real(rect.top(), rect.bottom()));
        const int brightness = random.integer(90, 255);
        const qreal size = random.chance(0.08) ? random.real(0.9, 1.6) : random.real(0.3, 0.8);
        // Blue is raised by 25, capped at 255, which gives a faint blue tint: brightness 240 gives
        // (240, 240, 255).
        QColor colour(brightness, brightness, std::min(255, brightness + 25));
        // Only a radius above 1.0 gets a halo of four times that radius, so large stars between
        // 0.9 and 1.0 have none. The halo is drawn first so the dot sits on top of it.
        if (size > 1.0)
            glow(painter, at, size * 4, QColor(200, 210, 255, 70));
        painter.setBrush(colour);
        painter.drawEllipse(at, size, size);
    }
    painter.restore();
}

QPainterPath ridge(const QRectF& rect, ArtRandom& random, qreal baseY, qreal roughness, int steps) {
    QPainterPath path;
    // The path starts at the bottom-left corner, so the closed shape fills everything below the
    // skyline.
    path.moveTo(rect.left(), rect.bottom());
    qreal y = baseY;
    // The loop places steps + 1 points from the left edge to the right edge inclusive, so steps
    // must be positive.
    for (int i = 0; i <= steps; ++i) {
        const qreal x = rect.left() + rect.width() * i / steps;
        // Each step jitters y by up to roughness and clamps it inside rect.
        y = std::clamp(y + random.real(-roughness, roughness), rect.top(), rect.bottom());
        // Each step then pulls y 15% back towards baseY, so the line wanders without drifting off:
        // a y of baseY + 10 becomes baseY + 8.5.
        y += (baseY - y) * 0.15;
        path.lineTo(x, y);
    }
    // The path drops to the bottom-right corner, and closeSubpath returns it to the start along
    // the bottom edge.
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

void engravedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                  const QColor& light, const QColor& dark, int flags) {
    const QFontMetricsF metrics(font);
    // boundingRect places the aligned text inside rect. addText needs a baseline, so the baseline
    // is set to the top plus the ascent.
    const QRectF bounds = metrics.boundingRect(rect, flags, text);
    QPainterPath path;
    path.addText(bounds.left(), bounds.top() + metrics.ascent(), font, text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The shadow offset grows with pixel size and is at least 1: 36-pixel text shifts 2 right and
    // 3 down. A font sized in points reports pixelSize -1, so the minimum applies.
    const qreal offset = std::max<qreal>(1.0, font.pixelSize() / 18.0);
    painter.setBrush(QColor(0, 0, 0, 200));
    painter.drawPath(path.translated(offset, offset * 1.5));
    // The gradient jumps sharply between 50% and 52%, from a light blend to the dark colour, which
    // splits the letters into a bright top and a dark bottom.
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, light);
    gradient.setColorAt(0.5, mix(light, dark, 0.35));
    gradient.setColorAt(0.52, dark);
    gradient.setColorAt(1, mix(dark, light, 0.4));
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(0, 0, 0, 160), std::max<qreal>(0.6, font.pixelSize() / 40.0)));
    painter.drawPath(path);
    painter.restore();
}

void ornateFrame(QPainter& painter, const QRectF& rect, qreal width, const QColor& gilt) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half the width keeps the whole iron stroke
    // inside rect.
    const QRectF outer = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QLinearGradient iron(rect.topLeft(), rect.bottomRight());
    iron.setColorAt(0, QColor(70, 66, 62));
    iron.setColorAt(0.5, QColor(28, 26, 26));
    iron.setColorAt(1, QColor(55, 50, 48));
    painter.setPen(QPen(QBrush(iron), width));
    painter.drawRect(outer);
    painter.setPen(QPen(gilt, std::max<qreal>(1.0, width / 4)));
    // The gilt line lies a full width in, at the inner edge of the iron band, and is at least 1
    // pixel thick.
    painter.drawRect(rect.adjusted(width, width, -width, -width));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gilt);
    // Studs sit on the corners of the band's centre line. Their radius is at least 1.5; a width of
    // 6 gives 2.7.
    const qreal stud = std::max<qreal>(1.5, width * 0.45);
    for (const QPointF& corner :
         {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()})
        painter.drawEllipse(corner, stud, stud);
    painter.restore();
}

void stoneWall(QPainter& painter, const QRectF& rect, ArtRandom& random, qreal blockHeight,
               const QColor& stone) {
    painter.save();
    // The clip lets blocks overshoot: odd courses start one blockHeight left of rect, and the last
    // block of each course may run past the right edge.
    painter.setClipRect(rect);
    // This darkened fill shows through as mortar in the 1-pixel margin left around each block.
    painter.fillRect(rect, mix(stone, Qt::black, 0.6));
    int course = 0;
    for (qreal y = rect.top(); y < rect.bottom(); y += blockHeight, ++course) {
        qreal x = rect.left() - (course % 2 ? blockHeight : 0);
        while (x < rect.right()) {
            // Each block takes two draws, its width (1.4 to 2.4 block heights) and then its
            // lightness (82 to 118), so the number of draws depends on rect's width.
            const qreal width = blockHeight * random.real(1.4, 2.4);
            const QRectF block(x + 1, y + 1, width - 2, blockHeight - 2);
            const QColor face = stone.lighter(random.integer(82, 118));
            QLinearGradient gradient(block.topLeft(), block.bottomRight());
            gradient.setColorAt(0, face.lighter(118));
            gradient.setColorAt(1, face.darker(150));
            painter.setPen(Qt::NoPen);
            painter.setBrush(gradient);
            painter.drawRoundedRect(block, 2, 2);
            x += width;
        }
    }
    painter.restore();
}

void torch(QPainter& painter, const QPointF& base, qreal scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The glow is drawn first so the handle and flame lie over it. Every offset is multiplied by
    // scale, so 0.8 gives a glow radius of 128.
    glow(painter, base + QPointF(0, -40 * scale), 160 * scale, QColor(255, 140, 40, 90));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 28, 20));
    QPolygonF handle;
    handle << base + QPointF(-5 * scale, -22 * scale) << base + QPointF(5 * scale, -22 * scale)
           << base + QPointF(2 * scale, 18 * scale) << base + QPointF(-2 * scale, 18 * scale);
    painter.drawPolygon(handle);
    painter.setBrush(QColor(60, 55, 50));
    painter.drawRect(
        QRectF(base + QPointF(-8 * scale, -26 * scale), QSizeF(16 * scale, 6 * scale)));
    // The flame rises from the top of the bracket plate, 26 units above base, and its tip is 36
    // units higher.
    const QPointF flameBase = base + QPointF(0, -26 * scale);
    QPainterPath flame;
    flame.moveTo(flameBase + QPointF(-8 * scale, 0));
    flame.cubicTo(flameBase + QPointF(-12 * scale, -14 * scale),
                  flameBase + QPointF(-2 * scale, -22 * scale),
                  flameBase + QPointF(0, -36 * scale));
    flame.cubicTo(flameBase + QPointF(4 * scale, -22 * scale),
                  flameBase + QPointF(12 * scale, -14 * scale), flameBase + QPointF(8 * scale, 0));
    flame.closeSubpath();
    QRadialGradient fire(flameBase + QPointF(0, -8 * scale), 30 * scale);
    fire.setColorAt(0, QColor(255, 250, 200));
    fire.setColorAt(0.4, QColor(255, 180, 60));
    fire.setColorAt(1, QColor(200, 40, 10));
    painter.setBrush(fire);
    painter.drawPath(flame);
    painter.restore();
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // The blend is linear per channel, alpha included, and rounded; t is not clamped. For example,
    // mixing black with white at 0.35 gives qRound(89.25) = 89 in each channel.
    const auto blend = [t](int x, int y) {
        return qRound(x + (y - x) * t);
    };
    return QColor(blend(a.red(), b.red()), blend(a.green(), b.green()), blend(a.blue(), b.blue()),
                  blend(a.alpha(), b.alpha()));
}

QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

} // namespace PaintKit

} // namespace gloomveil::assetgen
