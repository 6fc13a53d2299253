/*
 * Paints map tiles, either by map picture number or for four string keys. numbered() builds an
 * ArtRandom keyed on the tile number, scales the painter from a 32-unit square to the cell size
 * times the ratio, and hands off to draw(). draw() switches on MapPicture and builds each tile
 * from a ground or wall base with props painted over it. The player and fog tiles are built
 * separately: the player on a transparent canvas, and the fog from a fixed random key. Each helper
 * draws random values in a fixed order, so inserting a draw shifts every value after it in that
 * tile.
 */
#include "MapTilePainter.h"

#include "ArtFonts.h"
#include "ArtRandom.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace gloomveil::assetgen {

// Tiles are drawn on a 32-unit square and scaled to the cell, so the shapes read the
// same whatever the cell size becomes.
namespace {
constexpr qreal unit = 32;

} // namespace

// The player number returns before any random source is built.
QImage MapTilePainter::numbered(int number, int ratio) const {
    if (number == playerNumber)
        return player(ratio);
    ArtRandom random(QStringLiteral("map-%1").arg(number));
    QImage image = PaintKit::canvas(size * ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // unit is a qreal, so the division is not truncated. A cell 24 wide at ratio 2 gives a factor
    // of 2*24/32 = 1.5.
    painter.scale(ratio * size.width() / unit, ratio * size.height() / unit);
    draw(painter, number, random);
    // Painting is ended explicitly because the painter stays in scope while the image is returned.
    painter.end();
    return image;
}

// Maps the four known keys onto the tile builders. Any other key yields a null QImage.
QImage MapTilePainter::keyed(const QString& key, int ratio) const {
    if (key == QStringLiteral("grey"))
        return fog(ratio);
    if (key == QStringLiteral("path"))
        return numbered(1, ratio);
    if (key == QStringLiteral("player"))
        return player(ratio);
    if (key == QStringLiteral("wall"))
        return numbered(4, ratio);
    return {};
}

// Every ground fills the whole unit square first, then adds detail. Stone draws no random values,
// so tiles built on it use their random source only for their own props.
void MapTilePainter::ground(QPainter& painter, Ground kind, ArtRandom& random) {
    const QRectF all(0, 0, unit, unit);
    switch (kind) {
    case Ground::Flagstone: {
        painter.fillRect(all, QColor(30, 27, 26));
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                // Row 1 is shifted right by 3 to stagger the joints. Its second stone spans x 20
                // to 34 and is cut off at the tile edge.
                const QRectF stone(column * 16 + 1 + (row % 2) * 3, row * 16 + 1, 14, 14);
                QLinearGradient face(stone.topLeft(), stone.bottomRight());
                // Each of the four stones takes its own jittered colour, so the top-left corner is
                // lit and the bottom-right is shaded per stone.
                const QColor base = random.jitter(QColor(96, 88, 80), 10);
                face.setColorAt(0, base.lighter(115));
                face.setColorAt(1, base.darker(150));
                painter.setPen(Qt::NoPen);
                painter.setBrush(face);
                painter.drawRoundedRect(stone, 2, 2);
            }
        return;
    }
    case Ground::Grass:
        painter.fillRect(all, QColor(36, 58, 30));
        painter.setPen(QPen(QColor(70, 100, 50), 1));
        for (int blade = 0; blade < 26; ++blade) {
            const QPointF at(random.real(0, unit), random.real(2, unit));
            painter.drawLine(at, at + QPointF(random.real(-1.5, 1.5), -random.real(2, 4)));
        }
        return;
    case Ground::Sand:
        painter.fillRect(all, QColor(150, 124, 80));
        painter.setPen(QPen(QColor(120, 96, 60), 1));
        for (int ripple = 0; ripple < 4; ++ripple)
            painter.drawArc(QRectF(-4 + ripple * 3, ripple * 8 + 2, 40, 10), 20 * 16, 140 * 16);
        return;
    case Ground::Dirt:
        painter.fillRect(all, QColor(76, 58, 40));
        painter.setPen(Qt::NoPen);
        for (int pebble = 0; pebble < 10; ++pebble) {
            painter.setBrush(random.jitter(QColor(110, 96, 80), 20));
            painter.drawEllipse(QPointF(random.real(2, 30), random.real(2, 30)), 1.3, 1);
        }
        return;
    case Ground::Stone:
        painter.fillRect(all, QColor(52, 50, 52));
        // Plain fill, used as the neutral base for stairs, mountains, chasms and unknown numbers.
        return;
    }
}

// The light-to-dark gradient goes over the stones after they are drawn, so each wall reads as lit
// from above.
void MapTilePainter::wall(QPainter& painter, ArtRandom& random) {
    PaintKit::stoneWall(painter, QRectF(0, 0, unit, unit), random, 8, QColor(100, 94, 92));
    QLinearGradient shade(0, 0, 0, unit);
    shade.setColorAt(0, QColor(255, 255, 255, 20));
    shade.setColorAt(1, QColor(0, 0, 0, 90));
    painter.fillRect(QRectF(0, 0, unit, unit), shade);
}

// The deep flag picks the darker pair of gradient colours. Four ripples are drawn as the top
// halves (0° to 180°) of small 8 by 3 ellipses. Their x stays within 2 to 24, so each arc ends by
// x 32.
void MapTilePainter::water(QPainter& painter, bool deep, ArtRandom& random) {
    QLinearGradient depth(0, 0, unit, unit);
    depth.setColorAt(0, deep ? QColor(20, 40, 80) : QColor(40, 70, 90));
    depth.setColorAt(1, deep ? QColor(6, 12, 30) : QColor(20, 40, 50));
    painter.fillRect(QRectF(0, 0, unit, unit), depth);
    painter.setPen(QPen(QColor(140, 180, 220, 140), 1));
    painter.setBrush(Qt::NoBrush);
    for (int ripple = 0; ripple < 4; ++ripple) {
        const QPointF at(random.real(2, 24), random.real(3, 28));
        painter.drawArc(QRectF(at, QSizeF(8, 3)), 0, 180 * 16);
    }
}

// Draws a cloaked figure in local coordinates around at. The body spans y -3 to 8 and the head y
// -9 to -3, before scaling. save() and restore() keep the translate, scale, pen and brush from
// reaching the caller. The 0.8 outline is scaled along with the shape.
void MapTilePainter::figure(QPainter& painter, const QPointF& at, qreal scale,
                            const QColor& cloak) {
    painter.save();
    painter.translate(at);
    painter.scale(scale, scale);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 0.8));
    QPainterPath body;
    body.moveTo(-5, 8);
    body.quadTo(-5, -2, 0, -3);
    body.quadTo(5, -2, 5, 8);
    body.closeSubpath();
    painter.setBrush(cloak);
    painter.drawPath(body);
    painter.setBrush(QColor(226, 190, 160));
    painter.drawEllipse(QPointF(0, -6), 3, 3);
    painter.restore();
}

// At most four figures are drawn. A count of 5 or more adds a "5+" badge, and a count of zero or
// less draws nothing.
void MapTilePainter::people(QPainter& painter, int count) {
    const QColor cloak(200, 40, 40);
    static const QPointF spots[] = {{16, 17}, {10, 18}, {22, 18}, {16, 10}};
    const int shown = std::min(count, 4);
    // A single figure stands at the centre spot and is drawn larger.
    if (shown == 1) {
        figure(painter, spots[0], 1.4, cloak);
    } else {
        // Indexing with (i + 1) % 4 puts the side spots first. Two people use spots 1 and 2, and
        // four use 1, 2, 3 and then 0, so the centre figure is drawn last, on top.
        for (int i = 0; i < shown; ++i)
            figure(painter, spots[(i + 1) % 4], 1.0, cloak);
    }
    if (count >= 5) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 170));
        painter.drawEllipse(QPointF(25, 25), 6.5, 6.5);
        painter.setPen(QColor(255, 220, 120));
        painter.setFont(ArtFonts::sans(9, true));
        // The text box spans x 17 to 33 and y 18 to 32, centred near the badge at (25, 25).
        painter.drawText(QRectF(17, 18, 16, 14), Qt::AlignCenter, QStringLiteral("5+"));
    }
}

// Uses a transparent canvas so the player can sit over another tile. The glow goes down first so
// the figure is painted on top of it. No random source is used.
QImage MapTilePainter::player(int ratio) {
    QImage image = PaintKit::transparentCanvas(size * ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio * size.width() / unit, ratio * size.height() / unit);
    PaintKit::glow(painter, QPointF(16, 18), 15, QColor(255, 190, 90, 150));
    figure(painter, QPointF(16, 17), 1.7, QColor(40, 110, 220));
    painter.end();
    return image;
}

// The fixed key gives the same fog for every call at a given ratio. Five grey puffs, with random
// centres and radii from 8 to 14, go over a dark grey fill.
QImage MapTilePainter::fog(int ratio) {
    ArtRandom random(u"map-grey");
    QImage image = PaintKit::canvas(size * ratio, QColor(40, 40, 44));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio * size.width() / unit, ratio * size.height() / unit);
    painter.setPen(Qt::NoPen);
    for (int puff = 0; puff < 5; ++puff)
        PaintKit::glow(painter, QPointF(random.real(0, unit), random.real(0, unit)),
                       random.real(8, 14), QColor(90, 90, 96, 90));
    painter.end();
    return image;
}

// Numbers with no matching case fall through to a plain stone tile.
void MapTilePainter::draw(QPainter& painter, int number, ArtRandom& random) {
    switch (static_cast<MapPicture>(number)) {
    case MapPicture::Flagstone:
        ground(painter, Ground::Flagstone, random);
        return;
    case MapPicture::DeepWater:
        water(painter, true, random);
        return;
    case MapPicture::Wall:
        wall(painter, random);
        return;
    case MapPicture::OnePerson:
    case MapPicture::TwoPeople:
    case MapPicture::ThreePeople:
    case MapPicture::FourPeople:
    case MapPicture::FiveOrMorePeople:
        ground(painter, Ground::Flagstone, random);
        // This gives 1 for OnePerson and counts up only while the people pictures are consecutive.
        // FiveOrMorePeople gives 5, which triggers the badge.
        people(painter, number - static_cast<int>(MapPicture::OnePerson) + 1);
        return;
    case MapPicture::DeadWood:
        ground(painter, Ground::Grass, random);
        // Each trunk spans 6 units up from at.y() + 2, and the canopy centred 8 above at covers
        // its top 3 units. This is why the trunk is drawn first.
        for (const QPointF at : {QPointF(9, 22), QPointF(23, 14), QPointF(18, 28)}) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(50, 34, 22));
            painter.drawRect(QRectF(at.x() - 1.5, at.y() - 4, 3, 6));
            painter.setBrush(random.jitter(QColor(20, 46, 26), 8));
            painter.drawEllipse(at + QPointF(0, -8), 6, 7);
        }
        return;
    case MapPicture::Pillar:
        ground(painter, Ground::Flagstone, random);
        painter.setPen(QPen(QColor(10, 10, 10), 1));
        painter.setBrush(QColor(150, 146, 140));
        painter.drawRect(QRectF(11, 4, 10, 24));
        // The caps are drawn after the shaft, so they overlap its ends at both top and bottom.
        painter.drawRect(QRectF(8, 2, 16, 4));
        painter.drawRect(QRectF(8, 26, 16, 4));
        return;
    case MapPicture::IronFence:
        ground(painter, Ground::Grass, random);
        painter.setPen(QPen(QColor(20, 20, 22), 2));
        painter.drawLine(QPointF(0, 12), QPointF(32, 12));
        // This places five posts at x 3, 9, 15, 21 and 27, drawn over the rail.
        for (qreal x = 3; x < 32; x += 6)
            painter.drawLine(QPointF(x, 6), QPointF(x, 26));
        return;
    case MapPicture::Lava: {
        // The corners lie about 22.6 units from the centre, just past the radius, so they take the
        // darkest end colour.
        QRadialGradient heat(QPointF(16, 16), 22);
        heat.setColorAt(0, QColor(255, 200, 60));
        heat.setColorAt(0.6, QColor(220, 70, 10));
        heat.setColorAt(1, QColor(90, 10, 0));
        painter.fillRect(QRectF(0, 0, unit, unit), heat);
        painter.setPen(QPen(QColor(40, 10, 4), 2));
        for (int crust = 0; crust < 4; ++crust)
            painter.drawLine(QPointF(random.real(0, 32), random.real(0, 32)),
                             QPointF(random.real(0, 32), random.real(0, 32)));
        return;
    }
    case MapPicture::DoorInWall:
        wall(painter, random);
        painter.setPen(QPen(QColor(10, 6, 4), 1));
        painter.setBrush(QColor(100, 60, 30));
        // The door runs from y 6 to the bottom edge, with a plank line and brass knob on top.
        painter.drawRoundedRect(QRectF(8, 6, 16, 26), 6, 6);
        painter.setPen(QPen(QColor(60, 36, 18), 1));
        painter.drawLine(QPointF(16, 7), QPointF(16, 32));
        painter.setBrush(QColor(220, 180, 70));
        painter.drawEllipse(QPointF(20, 20), 1.4, 1.4);
        return;
    case MapPicture::Well:
        ground(painter, Ground::Flagstone, random);
        painter.setPen(QPen(QColor(20, 20, 20), 1));
        painter.setBrush(QColor(120, 116, 110));
        // A stone ring of radius 11, with a dark water disc of radius 7 inside it.
        painter.drawEllipse(QPointF(16, 16), 11, 11);
        painter.setBrush(QColor(8, 14, 30));
        painter.drawEllipse(QPointF(16, 16), 7, 7);
        return;
    case MapPicture::Statue:
        ground(painter, Ground::Flagstone, random);
        figure(painter, QPointF(16, 16), 1.8, QColor(140, 140, 150));
        return;
    case MapPicture::Grass:
        ground(painter, Ground::Grass, random);
        return;
    case MapPicture::Sand:
        ground(painter, Ground::Sand, random);
        return;
    case MapPicture::Bridge:
        water(painter, false, random);
        painter.setPen(QPen(QColor(40, 24, 12), 1));
        for (int plank = 0; plank < 5; ++plank) {
            painter.setBrush(random.jitter(QColor(120, 80, 44), 10));
            // Planks sit at y 0, 6.4, and so on up to 25.6, each 5.6 tall, leaving 0.8 gaps of
            // water. The last plank ends at 31.2.
            painter.drawRect(QRectF(6, plank * 6.4, 20, 5.6));
        }
        return;
    case MapPicture::StairsDown:
    case MapPicture::StairsUp:
        ground(painter, Ground::Stone, random);
        for (int step = 0; step < 5; ++step) {
            // Going down, the steps darken from 120 to 40; going up, they brighten from 40 to 120.
            // The lowest channel value, 40 - 8 = 32, stays above zero.
            const int shade = number == static_cast<int>(MapPicture::StairsDown) ? 120 - step * 20
                                                                                 : 40 + step * 20;
            painter.fillRect(QRectF(4, 4 + step * 5, 24, 5), QColor(shade, shade - 4, shade - 8));
        }
        return;
    case MapPicture::Rubble:
        ground(painter, Ground::Dirt, random);
        painter.setPen(QPen(QColor(10, 10, 10), 0.8));
        for (int rock = 0; rock < 7; ++rock) {
            painter.setBrush(random.jitter(QColor(110, 104, 100), 16));
            painter.drawEllipse(QPointF(random.real(5, 27), random.real(5, 27)), random.real(2, 5),
                                random.real(2, 4));
        }
        return;
    case MapPicture::Marsh:
        ground(painter, Ground::Grass, random);
        painter.setPen(Qt::NoPen);
        for (int pool = 0; pool < 3; ++pool) {
            // The pools are partly transparent, so the grass shows faintly through them.
            painter.setBrush(QColor(30, 50, 40, 220));
            painter.drawEllipse(QPointF(random.real(6, 26), random.real(6, 26)), random.real(4, 7),
                                random.real(2, 4));
        }
        return;
    case MapPicture::Mountain: {
        ground(painter, Ground::Stone, random);
        QPolygonF peak;
        peak << QPointF(0, 30) << QPointF(12, 6) << QPointF(18, 14) << QPointF(22, 8)
             << QPointF(32, 30);
        QLinearGradient rock(0, 6, 32, 30);
        rock.setColorAt(0, QColor(150, 140, 136));
        rock.setColorAt(1, QColor(40, 36, 36));
        painter.setPen(Qt::NoPen);
        painter.setBrush(rock);
        painter.drawPolygon(peak);
        painter.setBrush(QColor(230, 230, 240));
        QPolygonF snow;
        // The snow cap shares the 12,6 summit of the peak and sits on the left slope.
        snow << QPointF(9, 12) << QPointF(12, 6) << QPointF(15, 10);
        painter.drawPolygon(snow);
        return;
    }
    case MapPicture::Chasm: {
        ground(painter, Ground::Stone, random);
        // The gradient fades to transparent at radius 14. The ellipse is only 12 tall, so its top
        // and bottom edges stop at about 0.86 of the gradient, past the 0.8 stop, and stay mostly
        // opaque.
        QRadialGradient pit(QPointF(16, 16), 14);
        pit.setColorAt(0, QColor(0, 0, 0));
        pit.setColorAt(0.8, QColor(0, 0, 0, 230));
        pit.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(pit);
        painter.drawEllipse(QPointF(16, 16), 14, 12);
        return;
    }
    case MapPicture::Road:
        ground(painter, Ground::Dirt, random);
        painter.setPen(QPen(QColor(56, 40, 26), 1.5));
        painter.drawLine(QPointF(10, 0), QPointF(10, 32));
        painter.drawLine(QPointF(22, 0), QPointF(22, 32));
        return;
    case MapPicture::Doorway: {
        wall(painter, random);
        QPainterPath arch;
        arch.moveTo(7, 32);
        arch.lineTo(7, 14);
        arch.quadTo(16, 2, 25, 14);
        arch.lineTo(25, 32);
        arch.closeSubpath();
        painter.setPen(QPen(QColor(200, 170, 90), 1.2));
        painter.setBrush(QColor(6, 4, 8));
        painter.drawPath(arch);
        // The glow is painted after the dark arch, so the opening looks lit from inside.
        PaintKit::glow(painter, QPointF(16, 24), 9, QColor(255, 170, 70, 120));
        return;
    }
    case MapPicture::Chest: {
        ground(painter, Ground::Flagstone, random);
        painter.setPen(QPen(QColor(20, 10, 4), 1));
        painter.setBrush(QColor(120, 70, 30));
        painter.drawRect(QRectF(6, 12, 20, 14));
        painter.setBrush(QColor(140, 86, 40));
        // The lid overlaps the top of the body from y 12 to 15. The brass lock is drawn last so it
        // sits across both.
        painter.drawRoundedRect(QRectF(6, 8, 20, 7), 3, 3);
        painter.setBrush(QColor(220, 180, 70));
        painter.drawRect(QRectF(14.5, 13, 3, 5));
        return;
    }
    default:
        ground(painter, Ground::Stone, random);
        return;
    }
}

} // namespace gloomveil::assetgen
