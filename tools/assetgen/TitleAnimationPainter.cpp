/*
 * Renders one frame of the looping title banner at ratio times its logical size. The layers are a
 * gradient sky, a flickering glow, rising embers, the engraved title with a sheen clipped to the
 * letter shapes, two mist banks drifting opposite ways, an ornament line and a vignette. Every
 * moving value comes from index / frameCount, either as an angle with whole-number multipliers or
 * as a fraction wrapped with fmod. ArtRandom is constructed from the same fixed string on each
 * call, so the embers share their random draws across frames and only their motion changes.
 */
#include "TitleAnimationPainter.h"

#include "ArtFonts.h"
#include "ArtRandom.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace gloomveil::assetgen {

QImage TitleAnimationPainter::frame(int index, int ratio) const {
    // Every moving thing turns a whole number of times per loop, so frame N equals frame 0.
    const qreal phase = 2 * std::numbers::pi * index / frameCount;
    // The canvas is size × ratio and the painter is scaled by ratio, so all coordinates below stay
    // in the 320×96 logical space; ratio 2 gives a 640×192 image.
    QImage image = PaintKit::canvas(size * ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    const QRectF all(QPointF(0, 0), QSizeF(size));

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(8, 6, 14));
    sky.setColorAt(1, QColor(30, 14, 20));
    painter.fillRect(all, sky);

    // sin(3φ)·cos(2φ) lies in -1..1, so flicker lies in 0.6..1.0 and the glow's alpha varies from
    // 42 to 70.
    const qreal flicker = 0.8 + 0.2 * std::sin(phase * 3) * std::cos(phase * 2);
    PaintKit::glow(painter, QPointF(160, 60), 170, QColor(255, 120, 40, qRound(70 * flicker)));

    ArtRandom random(u"title-animation");
    painter.setPen(Qt::NoPen);
    for (int ember = 0; ember < 24; ++ember) {
        // Each ember sways 6 px sideways, and its index offsets its phase so the embers don't move
        // in step.
        const qreal x = random.real(20, 300) + 6 * std::sin(phase + ember);
        const qreal start = random.real(0, 1);
        // The rise fraction advances 1/16 per frame and wraps at 1. For example, start 0.9 at
        // index 3 gives 0.9 + 0.1875 = 1.0875, which wraps to 0.0875.
        const qreal rise = std::fmod(start + qreal(index) / frameCount, 1.0);
        // At rise 0 an ember sits at the bottom (y = 96); at rise 1 it is at y = -10, just off the
        // top, and its alpha has fallen to 0.
        const QPointF at(x, size.height() - rise * (size.height() + 10));
        PaintKit::glow(painter, at, 3.5, QColor(255, 170, 60, qRound(220 * (1 - rise))));
    }

    const QRectF titleBox(0, 10, size.width(), 64);
    // flicker - 0.6 lies in 0..0.4, so the mix weight between the two golds stays below one half.
    PaintKit::engravedText(
        painter, titleBox.translated(0, 0), QStringLiteral("GLOOMVEIL"), ArtFonts::serif(38, true),
        PaintKit::mix(QColor(255, 230, 150), QColor(255, 250, 220), flicker - 0.6),
        QColor(150, 80, 20));
    // A sheen crossing the letters once per loop.
    painter.save();
    // Plus composition adds the sheen's colour to what is already there, so it only brightens the
    // letters.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    // sheenX runs from -80 at index 0 towards 400 at index 16. At index 0 the 60-px band covers
    // -110..-50, off the image, so the first and last frames show no sheen and the loop joins
    // cleanly.
    const qreal sheenX = -80 + (size.width() + 160) * index / qreal(frameCount);
    QLinearGradient sheen(sheenX - 30, 0, sheenX + 30, 0);
    sheen.setColorAt(0, QColor(0, 0, 0, 0));
    sheen.setColorAt(0.5, QColor(90, 70, 30, 160));
    sheen.setColorAt(1, QColor(0, 0, 0, 0));
    QPainterPath letters;
    const QFont font = ArtFonts::serif(38, true);
    const QFontMetricsF metrics(font);
    // The text is centred in titleBox, and ascent is added to the box top to reach the baseline
    // that addText expects.
    const QRectF bounds =
        metrics.boundingRect(titleBox, Qt::AlignCenter, QStringLiteral("GLOOMVEIL"));
    letters.addText(bounds.left(), bounds.top() + metrics.ascent(), font,
                    QStringLiteral("GLOOMVEIL"));
    // Clipping to the glyph outlines confines the full-width fill to the letters; restore then
    // drops the clip and the composition mode.
    painter.setClipPath(letters);
    painter.fillRect(all, sheen);
    painter.restore();

    // Two banks of mist drifting in opposite directions, wrapping around.
    for (int bank = 0; bank < 2; ++bank) {
        const qreal direction = bank == 0 ? 1 : -1;
        for (int puff = 0; puff < 6; ++puff) {
            // Six puffs per bank, spaced width / 6 = 53.3 px apart.
            const qreal base = puff * size.width() / 6.0;
            // Adding 2 × width keeps fmod's argument positive for the leftward bank. For example,
            // bank 1 at index 8 with base 0 gives 0 - 160 + 640 = 480, which wraps to 160.
            const qreal x =
                std::fmod(base + direction * size.width() * index / frameCount + 2 * size.width(),
                          qreal(size.width()));
            const qreal y = bank == 0 ? 78 : 88;
            // A puff is drawn from x + 30 - 60 to x + 30 + 60, so the copy one width to the left
            // supplies the part that has wrapped past the right edge.
            for (const qreal copy : {x - size.width(), x}) {
                QRadialGradient mist(QPointF(copy + 30, y), 60);
                mist.setColorAt(0, QColor(180, 170, 200, 60));
                mist.setColorAt(1, QColor(180, 170, 200, 0));
                painter.setBrush(mist);
                painter.drawEllipse(QPointF(copy + 30, y), 60, 14);
            }
        }
    }
    // The ornament line's box (y 70 to 90) sits in the mist banks, below the title box, which ends
    // at 74.
    PaintKit::engravedText(painter, QRectF(0, 70, size.width(), 20),
                           QStringLiteral("\u2619  \u2720  \u2767"), ArtFonts::sans(13),
                           QColor(200, 190, 210), QColor(110, 100, 130));
    PaintKit::vignette(painter, all, 0.8);
    painter.end();
    return image;
}

} // namespace gloomveil::assetgen
