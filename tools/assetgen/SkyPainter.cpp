/*
 * Paints the time-of-day picture for a given hour. It shows a fixed hill and watchtower under a
 * sky whose gradient, stars, sun or moon, cloud tint and land shade all follow that hour. skyAt()
 * blends neighbouring entries of a keyframe table to get the top and horizon colours. darkness()
 * maps the hour onto a cosine curve that decides the star opacity, the land shade and whether the
 * tower window is lit. hour() paints back to front: sky, stars, sun or moon, clouds, ridge, hill,
 * tower, vignette and frame.
 */
#include "SkyPainter.h"

#include "ArtRandom.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace gloomveil::assetgen {

namespace {
// A colour pair for one hour of the day; the table must stay sorted by hour for skyAt's search.
struct Keyframe {
    int hour;
    QColor top, horizon;
};
// Hours 0 and 24 hold the same colours, so the blend wraps smoothly through midnight.
const std::array<Keyframe, 10> keyframes{{
    {0, QColor(4, 4, 16), QColor(16, 16, 40)},
    {4, QColor(8, 6, 24), QColor(40, 24, 56)},
    {6, QColor(50, 44, 96), QColor(230, 120, 70)},
    {8, QColor(70, 92, 132), QColor(190, 170, 150)},
    {12, QColor(84, 104, 134), QColor(170, 176, 182)},
    {16, QColor(76, 80, 116), QColor(200, 150, 110)},
    {18, QColor(48, 28, 72), QColor(210, 80, 46)},
    {19, QColor(24, 14, 44), QColor(100, 36, 56)},
    {21, QColor(6, 6, 22), QColor(24, 20, 44)},
    {24, QColor(4, 4, 16), QColor(16, 16, 40)},
}};
} // namespace

SkyPainter::SkyColours SkyPainter::skyAt(int hour) {
    // Finds the first keyframe at or after the hour and blends from the one before it, e.g. hour 7
    // falls between keyframes 6 and 8 with t = 0.5. Hour 0 matches keyframe 4 with t = 0. Hours
    // above 24 find no keyframe and fall through to the midnight colours.
    for (std::size_t i = 1; i < keyframes.size(); ++i) {
        if (hour <= keyframes[i].hour) {
            const Keyframe& from = keyframes[i - 1];
            const Keyframe& to = keyframes[i];
            const qreal t = qreal(hour - from.hour) / (to.hour - from.hour);
            return {PaintKit::mix(from.top, to.top, t), PaintKit::mix(from.horizon, to.horizon, t)};
        }
    }
    return {keyframes.front().top, keyframes.front().horizon};
}

qreal SkyPainter::darkness(int hour) {
    // A cosine with a 24-hour period: hour 0 gives 1, hour 12 gives 0, and hours 6 and 18 give
    // 0.5.
    return (std::cos((hour - 0) * std::numbers::pi / 12.0) + 1) / 2;
}

QImage SkyPainter::hour(int hour) const {
    ArtRandom random(u"time-of-day");
    QImage image = PaintKit::canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(size));
    const qreal horizon = 54;
    const SkyColours sky = skyAt(hour);
    QLinearGradient gradient(0, 0, 0, horizon);
    gradient.setColorAt(0, sky.top);
    gradient.setColorAt(1, sky.horizon);
    painter.fillRect(all, gradient);

    const qreal dark = darkness(hour);
    if (dark > 0.5) {
        // Stars use their own generator, so the cloud and ridge draws from random are the same
        // whether or not the stars are painted.
        ArtRandom starRandom(u"time-of-day-stars");
        // Star opacity rises from 0 at darkness 0.5. Hour 19 (darkness ≈ 0.63) gives about 0.32,
        // hour 21 gives about 0.89, and from hour 22 it is capped at 1. Hours 6 to 18 show no
        // stars.
        painter.setOpacity(std::min(1.0, (dark - 0.5) * 2.5));
        PaintKit::stars(painter, QRectF(0, 0, size.width(), horizon - 8), starRandom, 40);
        painter.setOpacity(1);
    }
    // Sun by day and moon by night travel the same arc from east to west.
    const bool day = hour >= 6 && hour < 18;
    // Both bodies cross the same arc over 12 hours, offset by half an hour so they never sit on
    // the horizon. Hour 6 gives progress 0.5/12 ≈ 0.04 and hour 12 gives 6.5/12 ≈ 0.54, which puts
    // the sun at about (64, 14). At night, hour 18 maps to 0 and hour 0 to 6, so the moon peaks
    // near midnight.
    const qreal progress = ((day ? hour - 6 : (hour + 6) % 24) + 0.5) / 12.0;
    const qreal angle = progress * std::numbers::pi;
    const QPointF body(10 + (size.width() - 20) * progress, horizon - std::sin(angle) * 40);
    if (day) {
        PaintKit::glow(painter, body, 26, QColor(255, 220, 150, 160));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 236, 190));
        painter.drawEllipse(body, 6, 6);
    } else {
        PaintKit::glow(painter, body, 20, QColor(200, 210, 255, 90));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(235, 235, 220));
        painter.drawEllipse(body, 5, 5);
        // A sky-top disc painted just up-right of the moon hides part of it, leaving a crescent.
        painter.setBrush(sky.top);
        painter.drawEllipse(body + QPointF(2.4, -1.4), 4.2, 4.2);
    }
    // Low clouds tinted by the hour.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const QPointF at(random.real(0, size.width()), random.real(10, 40));
        QColor cloud = PaintKit::mix(sky.horizon, QColor(30, 26, 40), 0.55);
        cloud.setAlpha(140);
        painter.setBrush(cloud);
        painter.drawEllipse(at, random.real(14, 26), random.real(2.5, 4.5));
    }

    // The land darkens with the hour, and the far ridge is drawn lighter than the near hill to
    // give depth.
    const QColor land = PaintKit::mix(QColor(22, 20, 26), QColor(4, 4, 8), dark);
    painter.setBrush(land.lighter(130));
    painter.drawPath(PaintKit::ridge(all, random, horizon - 4, 3, 20));
    painter.setBrush(land);
    QPainterPath hill;
    hill.moveTo(0, size.height());
    // The near hill rises from the bottom-left corner and meets the right edge at y 62, below the
    // horizon line at 54.
    hill.cubicTo(30, 52, 70, 50, 120, 62);
    hill.lineTo(120, size.height());
    hill.closeSubpath();
    painter.drawPath(hill);
    // The watchtower, lit after dark.
    painter.drawRect(QRectF(78, 30, 9, 24));
    QPolygonF roof;
    roof << QPointF(76, 30) << QPointF(82.5, 20) << QPointF(89, 30);
    painter.drawPolygon(roof);
    // This threshold sits just below the stars' 0.5, so the window is already lit at hours 6 and
    // 18, when darkness is exactly 0.5 and no stars show.
    if (dark > 0.45) {
        PaintKit::glow(painter, QPointF(82.5, 36), 7, QColor(255, 160, 60, 200));
        painter.setBrush(QColor(255, 200, 110));
        painter.drawRect(QRectF(81.5, 34, 2, 4));
    }
    // The vignette comes before the frame, so the frame is not darkened by it.
    PaintKit::vignette(painter, all, 0.55);
    PaintKit::ornateFrame(painter, all, 3, QColor(150, 120, 60));
    painter.end();
    return image;
}

} // namespace gloomveil::assetgen
