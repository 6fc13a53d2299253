/*
 * Paints a repeatable scrolling backdrop for one level. It lays down a nebula of translucent glows
 * in one of five palettes, then dark dust lanes, a starfield and, on odd levels, a shaded moon.
 * ArtRandom is seeded from a string built from the level number, so the draws depend only on that
 * number. Every feature is painted at its own position and again one full height above and below,
 * through wrapped or the same three-shift loop, so anything crossing the top edge reappears at the
 * bottom.
 */
#include "SpaceBackdropPainter.h"

#include "ArtRandom.h"
#include "PaintKit.h"

#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace gloomveil::assetgen {

namespace {
// The background fill plus two nebula tints; each cloud picks one of the two at random.
struct Palette {
    QColor space, nebulaA, nebulaB;
};
// Palettes cycle with the level: index (number - 1) % 5, so levels 1 and 6 share index 0 and level
// 7 takes index 1.
const std::array<Palette, 5> palettes{{
    {QColor(6, 4, 14), QColor(110, 40, 150), QColor(40, 60, 160)},
    {QColor(12, 2, 4), QColor(170, 30, 30), QColor(120, 60, 20)},
    {QColor(2, 10, 12), QColor(30, 130, 120), QColor(40, 60, 120)},
    {QColor(4, 10, 2), QColor(90, 160, 40), QColor(30, 80, 60)},
    {QColor(8, 6, 2), QColor(180, 130, 40), QColor(100, 30, 110)},
}};
} // namespace

void SpaceBackdropPainter::wrapped(QPainter& painter, const QPointF& at, qreal radius,
                                   const QColor& colour) {
    // The three copies are offset by -height, 0 and +height. A glow at y = 10 with radius 100 is
    // also drawn at y = 502, so it reaches up to y = 402 at the bottom of the 492-high image.
    for (const qreal shift : {-qreal(size.height()), 0.0, qreal(size.height())})
        PaintKit::glow(painter, at + QPointF(0, shift), radius, colour);
}

QImage SpaceBackdropPainter::level(int number) const {
    ArtRandom random(QStringLiteral("space-%1").arg(number));
    const Palette& palette = palettes[static_cast<std::size_t>((number - 1) % 5)];
    QImage image = PaintKit::canvas(size, palette.space);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Cloud centres may lie 40 px beyond either side edge. Only vertical wrapping is handled, and
    // the low alpha of 18 to 45 lets the 26 overlapping clouds build up gradually.
    for (int cloud = 0; cloud < 26; ++cloud) {
        const QColor tint = random.chance(0.5) ? palette.nebulaA : palette.nebulaB;
        wrapped(painter,
                QPointF(random.real(-40, size.width() + 40), random.real(0, size.height())),
                random.real(50, 150),
                QColor(tint.red(), tint.green(), tint.blue(), random.integer(18, 45)));
    }
    // Dark dust lanes across the glow.
    for (int lane = 0; lane < 8; ++lane)
        wrapped(painter, QPointF(random.real(0, size.width()), random.real(0, size.height())),
                random.real(30, 80), QColor(0, 0, 0, 90));
    // Stars are filled discs with no outline; the brush is set per star inside the loop.
    painter.setPen(Qt::NoPen);
    for (int star = 0; star < 260; ++star) {
        const QPointF at(random.real(0, size.width()), random.real(0, size.height()));
        const int brightness = random.integer(80, 255);
        // About 6% of the stars get radius 1.3. The others stay at 0.8 or less, so only those
        // large stars pass the radius > 1.0 test and get a halo.
        const qreal radius = random.chance(0.06) ? 1.3 : random.real(0.3, 0.8);
        for (const qreal shift : {-qreal(size.height()), 0.0, qreal(size.height())}) {
            if (radius > 1.0)
                PaintKit::glow(painter, at + QPointF(0, shift), 6, QColor(200, 210, 255, 90));
            // The blue channel is raised by 30 and capped at 255, which gives the stars a slight
            // blue cast.
            painter.setBrush(QColor(brightness, brightness, std::min(255, brightness + 30)));
            painter.drawEllipse(at + QPointF(0, shift), radius, radius);
        }
    }
    // A dead moon drifting past on some levels.
    if (number % 2 == 1) {
        // The 60 px margin and a radius of at most 40 keep the moon clear of the side edges, which
        // do not wrap.
        const QPointF at(random.real(60, size.width() - 60), random.real(60, size.height() - 60));
        const qreal radius = random.real(24, 40);
        // The gradient centre is shifted up and left by 0.4 radius and spreads over 1.6 radius, so
        // the upper left is lit and the far side fades to black.
        QRadialGradient moon(at - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
        moon.setColorAt(0, palette.nebulaA.lighter(140));
        moon.setColorAt(0.5, palette.nebulaA.darker(250));
        moon.setColorAt(1, QColor(0, 0, 0));
        painter.setBrush(moon);
        // The gradient brush is in logical coordinates, so translating the painter moves the
        // shading along with each copy of the disc.
        for (const qreal shift : {-qreal(size.height()), 0.0, qreal(size.height())}) {
            painter.save();
            painter.translate(0, shift);
            painter.drawEllipse(at, radius, radius);
            painter.restore();
        }
    }
    painter.end();
    // The image is converted to RGB32, so the result carries no alpha channel.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace gloomveil::assetgen
