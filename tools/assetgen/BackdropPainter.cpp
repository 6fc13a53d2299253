/*
 * Paints four backdrop pictures. Each public method seeds an ArtRandom from its picture's name and
 * paints layers from back to front on a fresh canvas. It ends the painter before grain(), which
 * works on the image's pixels. The private helpers draw from the caller's random source, so every
 * draw is part of one fixed sequence per picture. Adding or removing a draw changes every later
 * random value in that picture, but no other picture.
 */
#include "BackdropPainter.h"

#include "ArtFonts.h"
#include "ArtRandom.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace gloomveil::assetgen {

using PaintKit::mix;

namespace {
// Multiplies degrees into radians; angles here run counterclockwise from the positive x axis.
constexpr qreal degree = std::numbers::pi / 180.0;

// The halo reaches five radii at alpha 70. The disc gradient is centred up and to the left, which
// gives a lit edge. Three translucent ellipses mark craters. The helper leaves the pen off and a
// crater brush set for the caller.
void moon(QPainter& painter, const QPointF& centre, qreal radius, const QColor& tint) {
    PaintKit::glow(painter, centre, radius * 5, QColor(tint.red(), tint.green(), tint.blue(), 70));
    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    disc.setColorAt(0, QColor(250, 247, 235));
    disc.setColorAt(1, mix(tint, QColor(120, 120, 130), 0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(90, 90, 110, 45));
    painter.drawEllipse(centre + QPointF(radius * 0.25, -radius * 0.2), radius * 0.28,
                        radius * 0.22);
    painter.drawEllipse(centre + QPointF(-radius * 0.35, radius * 0.3), radius * 0.2,
                        radius * 0.18);
    painter.drawEllipse(centre + QPointF(radius * 0.1, radius * 0.45), radius * 0.12, radius * 0.1);
}
} // namespace

// Draws one segment and then recurses into 2 or 3 branches. Each branch turns up to 38 degrees
// either way and is 55 to 80 percent as long, one depth lower. Depth 5 can reach 1+3+9+27+81+243 =
// 364 segments. Line width is depth squared times 0.55, with a floor of 0.8: depth 5 gives 13.75,
// depth 1 gives 0.8. The pen colour comes from the current brush, so callers set the brush before
// calling.
void BackdropPainter::deadTree(QPainter& painter, const QPointF& base, qreal length, qreal angle,
                               int depth, ArtRandom& random) {
    // The sine is negated because image y grows downward, so 90 degrees points straight up and 84
    // degrees leans slightly right.
    const QPointF tip = base + QPointF(std::cos(angle) * length, -std::sin(angle) * length);
    painter.setPen(QPen(painter.brush().color(), std::max<qreal>(0.8, depth * depth * 0.55),
                        Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(base, tip);
    if (depth <= 0)
        return;
    const int branches = random.integer(2, 3);
    for (int i = 0; i < branches; ++i) {
        const qreal turn = random.real(-38, 38) * degree;
        deadTree(painter, tip, length * random.real(0.55, 0.8), angle + turn, depth - 1, random);
    }
}

// Every coordinate is fixed. Each tower stands on y 340 with height 340 minus its top. Its roof
// rises 1.5 times its width and carries a 14-pixel spire. Each tower gets 1 to 3 lit windows
// inside its width, between 12 pixels below its top and y 320.
void BackdropPainter::castle(QPainter& painter, ArtRandom& random) {
    const QColor silhouette(11, 9, 17);
    QPainterPath crag;
    crag.moveTo(150, 600);
    crag.cubicTo(210, 470, 250, 380, 300, 330);
    crag.lineTo(470, 340);
    crag.cubicTo(500, 400, 540, 480, 600, 600);
    crag.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(silhouette);
    painter.drawPath(crag);

    struct Tower {
        qreal x, width, top;
    };
    const Tower towers[] = {{292, 34, 210}, {340, 60, 250}, {392, 28, 170}, {430, 40, 235}};
    painter.drawRect(QRectF(300, 270, 170, 70));
    // The battlements start every 12 pixels from x 300 to 468, which gives 15 of them.
    for (qreal x = 300; x < 470; x += 12)
        painter.drawRect(QRectF(x, 262, 7, 9));
    for (const Tower& tower : towers) {
        painter.setBrush(silhouette);
        painter.drawRect(QRectF(tower.x, tower.top, tower.width, 340 - tower.top));
        QPolygonF roof;
        roof << QPointF(tower.x - 4, tower.top)
             << QPointF(tower.x + tower.width / 2, tower.top - tower.width * 1.5)
             << QPointF(tower.x + tower.width + 4, tower.top);
        painter.drawPolygon(roof);
        // The pen is on only for the spire and is switched off again, so windows and later roofs
        // are drawn without outlines.
        painter.setPen(QPen(silhouette, 1.5));
        painter.drawLine(QPointF(tower.x + tower.width / 2, tower.top - tower.width * 1.5),
                         QPointF(tower.x + tower.width / 2, tower.top - tower.width * 1.5 - 14));
        painter.setPen(Qt::NoPen);
        const int windows = random.integer(1, 3);
        for (int i = 0; i < windows; ++i) {
            const QPointF at(tower.x + random.real(5, tower.width - 9),
                             random.real(tower.top + 12, 320));
            PaintKit::glow(painter, at + QPointF(2, 4), 16, QColor(255, 150, 50, 110));
            painter.setBrush(QColor(255, 190, 90));
            QPainterPath window;
            window.addRoundedRect(QRectF(at, QSizeF(4, 8)), 2, 2);
            painter.drawPath(window);
        }
    }
}

// Draws 14 soft bands. Each band is a circular radial gradient squashed vertically by scaling
// around its own centre, using translate, scale, then translate back. For example, width 300 and
// height 30 gives an ellipse 300 wide and 30 tall. Centres can lie 100 pixels beyond either side,
// so bands run off the edges.
void BackdropPainter::mistBands(QPainter& painter, const QSize& size, ArtRandom& random,
                                const QColor& tint, qreal top, qreal bottom) {
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        const QPointF centre(random.real(-100, size.width() + 100), random.real(top, bottom));
        const qreal width = random.real(180, 420);
        const qreal height = random.real(18, 50);
        QRadialGradient gradient(centre, width / 2);
        QColor inner = tint;
        inner.setAlpha(random.integer(22, 48));
        QColor outer = tint;
        outer.setAlpha(0);
        gradient.setColorAt(0, inner);
        gradient.setColorAt(1, outer);
        painter.save();
        painter.translate(centre);
        painter.scale(1.0, height / width);
        painter.translate(-centre);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, width / 2, width / 2);
        painter.restore();
    }
}

// The stone is built around the origin, which becomes its bottom centre at base. Shape 0 is a
// round-topped slab, 1 is a cross, and any other value is a block with a wider cap. simplified()
// merges the overlapping rectangles so the outline does not show their inner edges. The tilt is
// drawn before the shape is built, so it always takes one random value.
void BackdropPainter::gravestone(QPainter& painter, const QPointF& base, qreal scale, int shape,
                                 ArtRandom& random) {
    painter.save();
    painter.translate(base);
    painter.rotate(random.real(-7, 7));
    painter.scale(scale, scale);
    QPainterPath stone;
    if (shape == 0) {
        stone.moveTo(-18, 0);
        stone.lineTo(-18, -40);
        stone.arcTo(QRectF(-18, -58, 36, 36), 180, -180);
        stone.lineTo(18, 0);
        stone.closeSubpath();
    } else if (shape == 1) {
        stone.addRect(QRectF(-4, -64, 8, 64));
        stone.addRect(QRectF(-20, -50, 40, 8));
        stone = stone.simplified();
    } else {
        stone.addRect(QRectF(-16, -34, 32, 34));
        stone.addRect(QRectF(-20, -40, 40, 8));
        stone = stone.simplified();
    }
    QLinearGradient face(QPointF(-20, 0), QPointF(20, 0));
    face.setColorAt(0, QColor(70, 86, 80));
    face.setColorAt(0.6, QColor(34, 40, 40));
    face.setColorAt(1, QColor(14, 16, 18));
    painter.setPen(QPen(QColor(150, 175, 165, 120), 1.0));
    painter.setBrush(face);
    painter.drawPath(stone);
    painter.restore();
}

// Uses fixed pixel coordinates spanning 800 by 600. The layers run from the sky down: stars in the
// upper 380 pixels, moon, clouds, two ridges with mist between them, the castle, more mist, a
// foreground ridge, trees, crows, and finally vignette and grain.
QImage BackdropPainter::castleNight() const {
    ArtRandom random(u"bg3");
    QImage image = PaintKit::canvas(windowSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(windowSize));

    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor(6, 5, 16));
    sky.setColorAt(0.5, QColor(26, 18, 44));
    sky.setColorAt(0.72, QColor(70, 38, 60));
    sky.setColorAt(1, QColor(20, 12, 20));
    painter.fillRect(all, sky);
    PaintKit::stars(painter, QRectF(0, 0, 800, 380), random, 260);
    moon(painter, QPointF(615, 128), 52, QColor(200, 210, 255));

    painter.setPen(Qt::NoPen);
    // Six clouds use the same squash as mistBands: a scale of 0.18 turns the 160-radius gradient
    // into an ellipse 320 wide and about 58 tall.
    for (int i = 0; i < 6; ++i) {
        const QPointF at(random.real(380, 800), random.real(80, 220));
        QRadialGradient cloud(at, 160);
        cloud.setColorAt(0, QColor(18, 14, 30, 170));
        cloud.setColorAt(1, QColor(18, 14, 30, 0));
        painter.save();
        painter.translate(at);
        painter.scale(1.0, 0.18);
        painter.translate(-at);
        painter.setBrush(cloud);
        painter.drawEllipse(at, 160, 160);
        painter.restore();
    }

    painter.setBrush(QColor(34, 24, 46));
    painter.drawPath(PaintKit::ridge(all, random, 390, 16, 48));
    mistBands(painter, windowSize, random, QColor(170, 150, 200), 380, 430);
    painter.setBrush(QColor(22, 16, 30));
    painter.drawPath(PaintKit::ridge(all, random, 440, 12, 36));
    castle(painter, random);
    mistBands(painter, windowSize, random, QColor(190, 170, 210), 450, 560);

    painter.setBrush(QColor(5, 4, 8));
    painter.drawPath(PaintKit::ridge(all, random, 560, 6, 30));
    // deadTree takes its pen colour from this brush, so the trees match the foreground ridge.
    painter.setBrush(QColor(5, 4, 8));
    // The trees stand at the two bottom corners and lean inward: 84 degrees tips right from the
    // left corner, and 98 degrees tips left from the right corner.
    deadTree(painter, QPointF(60, 600), 120, 84 * degree, 5, random);
    deadTree(painter, QPointF(750, 600), 100, 98 * degree, 5, random);

    // A flight of crows across the moon.
    painter.setPen(QPen(QColor(8, 6, 10), 2.0, Qt::SolidLine, Qt::RoundCap));
    // Each crow is a V of two strokes spanning 5 to 9 pixels, scattered between x 520 and 720
    // around the moon at x 615.
    for (int i = 0; i < 7; ++i) {
        const QPointF at(random.real(520, 720), random.real(90, 200));
        const qreal span = random.real(5, 9);
        painter.drawLine(at, at + QPointF(-span, -span * 0.45));
        painter.drawLine(at, at + QPointF(span, -span * 0.45));
    }

    PaintKit::vignette(painter, all, 0.9);
    painter.end();
    // Grain is applied after end(), because it changes the image's pixels directly.
    PaintKit::grain(image, random, 5);
    return image;
}

// Same fixed 800 by 600 coordinates as castleNight, with a green sky, moon shafts, a ridge,
// gravestones, an iron fence between mist bands, and leaning trees at the sides.
QImage BackdropPainter::graveyard() const {
    ArtRandom random(u"bg5");
    QImage image = PaintKit::canvas(windowSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(windowSize));

    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor(4, 8, 8));
    sky.setColorAt(0.55, QColor(24, 42, 38));
    sky.setColorAt(0.8, QColor(44, 64, 54));
    sky.setColorAt(1, QColor(8, 12, 10));
    painter.fillRect(all, sky);
    PaintKit::stars(painter, QRectF(0, 0, 800, 300), random, 120);
    moon(painter, QPointF(170, 110), 38, QColor(190, 230, 210));

    // Moonlight shafts through the branches.
    painter.setPen(Qt::NoPen);
    // Each shaft is a slanted band 40 pixels wide at the top and 110 wide at the bottom, fading
    // out downward.
    for (int i = 0; i < 4; ++i) {
        const qreal x = random.real(150, 650);
        QLinearGradient shaft(x, 0, x + 120, 600);
        shaft.setColorAt(0, QColor(180, 230, 210, 28));
        shaft.setColorAt(1, QColor(180, 230, 210, 0));
        QPolygonF beam;
        beam << QPointF(x, 0) << QPointF(x + 40, 0) << QPointF(x + 200, 600)
             << QPointF(x + 90, 600);
        painter.setBrush(shaft);
        painter.drawPolygon(beam);
    }

    painter.setBrush(QColor(14, 24, 22));
    painter.drawPath(PaintKit::ridge(all, random, 420, 10, 40));
    mistBands(painter, windowSize, random, QColor(120, 200, 160), 400, 470);

    // Eleven stones are spaced 62 pixels apart from x 90, each moved up to 14 pixels either way,
    // so the last sits near x 710. integer(0, 2) selects all three shapes.
    for (int i = 0; i < 11; ++i) {
        const qreal x = 90 + i * 62 + random.real(-14, 14);
        const qreal y = random.real(470, 520);
        gravestone(painter, QPointF(x, y), random.real(0.7, 1.2), random.integer(0, 2), random);
    }
    // Iron fence along the front.
    painter.setPen(QPen(QColor(10, 12, 12), 3));
    // The two rails drop slightly from left to right.
    painter.drawLine(QPointF(0, 530), QPointF(800, 536));
    painter.drawLine(QPointF(0, 575), QPointF(800, 580));
    // Pickets run every 22 pixels from x 6, which gives 37. Each picket gets a spike at its top at
    // y 500.
    for (qreal x = 6; x < 800; x += 22) {
        painter.drawLine(QPointF(x, 590), QPointF(x, 510));
        QPolygonF spike;
        spike << QPointF(x - 4, 512) << QPointF(x, 500) << QPointF(x + 4, 512);
        painter.setBrush(QColor(10, 12, 12));
        painter.drawPolygon(spike);
    }
    mistBands(painter, windowSize, random, QColor(150, 220, 180), 520, 600);

    painter.setBrush(QColor(3, 5, 5));
    // Each trunk is an 18-pixel stroke from the bottom to y 250, pushed sideways by twice (90
    // minus lean): lean 80 moves the top 20 pixels right. Branches start 10 pixels below the
    // trunk's top at the same lean.
    for (const auto& [x, lean] :
         {std::pair{30.0, 86.0}, {105.0, 80.0}, {705.0, 96.0}, {772.0, 92.0}}) {
        painter.setPen(QPen(QColor(3, 5, 5), 18));
        painter.drawLine(QPointF(x, 600), QPointF(x + (90 - lean) * 2, 250));
        deadTree(painter, QPointF(x + (90 - lean) * 2, 260), 90, lean * degree, 5, random);
    }

    PaintKit::vignette(painter, all, 0.92);
    painter.end();
    PaintKit::grain(image, random, 6);
    return image;
}

// Layers a radial brown base with 90 blots, about 60 percent of them dark, then 40 cracks and 60
// embers along the edges. The vignette (1.0) and grain (9) are the strongest of the four pictures.
QImage BackdropPainter::charredParchment() const {
    ArtRandom random(u"burnt");
    QImage image = PaintKit::canvas(windowSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(windowSize));

    QRadialGradient base(all.center(), 520);
    base.setColorAt(0, QColor(78, 52, 30));
    base.setColorAt(0.6, QColor(44, 28, 18));
    base.setColorAt(1, QColor(12, 8, 6));
    painter.fillRect(all, base);

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const QPointF at(random.real(0, 800), random.real(0, 600));
        const qreal radius = random.real(20, 110);
        const bool dark = random.chance(0.6);
        QRadialGradient blot(at, radius);
        blot.setColorAt(0, dark ? QColor(10, 6, 4, random.integer(40, 110))
                                : QColor(140, 98, 56, random.integer(14, 40)));
        blot.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setBrush(blot);
        painter.drawEllipse(at, radius, radius);
    }
    // Cracks in the char.
    for (int i = 0; i < 40; ++i) {
        // Each crack is a random walk of 6 to 18 steps, each 6 to 16 pixels long. The heading
        // turns up to 40 degrees per step.
        QPointF at(random.real(0, 800), random.real(0, 600));
        qreal angle = random.real(0, 360) * degree;
        QPainterPath crack;
        crack.moveTo(at);
        const int steps = random.integer(6, 18);
        for (int s = 0; s < steps; ++s) {
            angle += random.real(-40, 40) * degree;
            at += QPointF(std::cos(angle), std::sin(angle)) * random.real(6, 16);
            crack.lineTo(at);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(130, 90, 50, 50), 2.2));
        // A wider, lighter copy offset by one pixel sits under the dark line, giving each crack a
        // raised lip.
        painter.drawPath(crack.translated(1, 1));
        painter.setPen(QPen(QColor(8, 4, 2, 190), 1.1));
        painter.drawPath(crack);
    }
    // Embers still glowing at the burnt edges.
    for (int i = 0; i < 60; ++i) {
        // Edge 0 is the top, 1 the bottom, 2 the left and 3 the right. along places the ember
        // along that edge, and depth moves it up to 40 pixels inward.
        const int edge = random.integer(0, 3);
        const qreal along = random.real(0, 1);
        const qreal depth = random.real(0, 40);
        QPointF at;
        switch (edge) {
        case 0:
            at = QPointF(along * 800, depth);
            break;
        case 1:
            at = QPointF(along * 800, 600 - depth);
            break;
        case 2:
            at = QPointF(depth, along * 600);
            break;
        default:
            at = QPointF(800 - depth, along * 600);
            break;
        }
        PaintKit::glow(painter, at, random.real(4, 16),
                       QColor(255, random.integer(70, 140), 20, 150));
    }
    PaintKit::vignette(painter, all, 1.0);
    painter.end();
    PaintKit::grain(image, random, 9);
    return image;
}

// Drawn at panelSize rather than windowSize. The layers are a stone wall under a dark wash, then a
// banner with a notched lower edge, a gilt eye and engraved text, two torches, a floor fading to
// shadow, a vignette and grain.
QImage BackdropPainter::torchlitHall() const {
    ArtRandom random(u"NewUserBackground");
    QImage image = PaintKit::canvas(panelSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(panelSize));

    PaintKit::stoneWall(painter, all, random, 32, QColor(72, 64, 60));
    painter.fillRect(all, QColor(10, 6, 10, 120));

    // A crimson banner with a gilt eye in the middle of the wall.
    QPainterPath banner;
    banner.moveTo(250, 30);
    banner.lineTo(390, 30);
    banner.lineTo(390, 330);
    banner.lineTo(320, 290);
    banner.lineTo(250, 330);
    banner.closeSubpath();
    QLinearGradient cloth(250, 0, 390, 0);
    cloth.setColorAt(0, QColor(60, 6, 12));
    cloth.setColorAt(0.5, QColor(130, 16, 26));
    cloth.setColorAt(1, QColor(50, 4, 10));
    painter.setPen(QPen(QColor(190, 150, 70), 3));
    painter.setBrush(cloth);
    painter.drawPath(banner);
    painter.setPen(QPen(QColor(70, 50, 30), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(236, 30), QPointF(404, 30));
    const QPointF eye(320, 150);
    painter.setPen(QPen(QColor(215, 175, 80), 3));
    painter.setBrush(Qt::NoBrush);
    QPainterPath lids;
    lids.moveTo(eye + QPointF(-44, 0));
    lids.quadTo(eye + QPointF(0, -40), eye + QPointF(44, 0));
    lids.quadTo(eye + QPointF(0, 40), eye + QPointF(-44, 0));
    painter.drawPath(lids);
    painter.setBrush(QColor(215, 175, 80));
    painter.drawEllipse(eye, 12, 12);
    painter.setBrush(QColor(20, 4, 6));
    // A narrow upright pupil, 4 wide and 9 tall, drawn over the gold iris.
    painter.drawEllipse(eye, 4, 9);
    // Twelve rays every 30 degrees, each running from radius 50 to 62, drawn with the gold pen set
    // for the lids.
    for (int ray = 0; ray < 12; ++ray) {
        const qreal angle = ray * 30 * degree;
        painter.drawLine(eye + QPointF(std::cos(angle), std::sin(angle)) * 50,
                         eye + QPointF(std::cos(angle), std::sin(angle)) * 62);
    }
    // The engraved text sits in a box on the banner, below the eye.
    PaintKit::engravedText(painter, QRectF(250, 215, 140, 40),
                           QStringLiteral("\u263F \u2720 \u2644"), ArtFonts::sans(22, true),
                           QColor(240, 210, 120), QColor(140, 90, 30));

    PaintKit::torch(painter, QPointF(110, 220), 1.3);
    PaintKit::torch(painter, QPointF(530, 220), 1.3);
    // The floor falls away into shadow.
    QLinearGradient floor(0, 360, 0, 480);
    floor.setColorAt(0, QColor(0, 0, 0, 0));
    floor.setColorAt(1, QColor(0, 0, 0, 230));
    painter.fillRect(all, floor);
    PaintKit::vignette(painter, all, 0.85);
    painter.end();
    PaintKit::grain(image, random, 5);
    return image;
}

} // namespace gloomveil::assetgen
