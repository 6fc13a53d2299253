/*
 * Paints the enemy designs as vector shapes in a 100 x 100 box, which is then scaled to the wanted
 * pixel size. enemySheet stacks four animation frames 39 pixels apart and clips each one to its
 * own frame. boss draws a single pose at 120 x 90 and adds a row of spikes. draw picks one of five
 * design routines by number, and each routine takes its moving parts from swing(frame), so the
 * four frames form one loop.
 */
#include "EnemyPainter.h"

#include "ArtFonts.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace gloomveil::assetgen {

namespace {
// sin(frame × π/2) gives 0, 1, 0, −1 for frames 0 to 3 (frame 2 is only nearly 0), so a fifth
// frame would repeat the first.
qreal swing(int frame) {
    return std::sin(frame * std::numbers::pi / 2);
}
} // namespace

SpriteSheet EnemyPainter::enemySheet(int design, QSize frame) const {
    // The canvas is always 39 × 4 = 156 tall, whatever the frame height.
    QImage drawing = PaintKit::transparentCanvas(QSize(frame.width(), framePitch * frameCount));
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < frameCount; ++index) {
        painter.save();
        painter.translate(0, index * framePitch);
        // The clip confines each frame to its own rectangle, which cuts off parts reaching the box
        // edge, such as tentacle ends and flame tips.
        painter.setClipRect(QRect(QPoint(0, 0), frame));
        // Maps the 100-unit box onto the frame; a 40 x 30 frame scales by 0.4 and 0.3.
        painter.scale(frame.width() / 100.0, frame.height() / 100.0);
        draw(painter, design, index);
        painter.restore();
    }
    painter.end();
    return SpriteSheet::fromCoverage(drawing);
}

SpriteSheet EnemyPainter::boss(int design) const {
    QImage drawing = PaintKit::transparentCanvas(bossSize);
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(bossSize.width() / 100.0, bossSize.height() / 100.0);
    // Frame 1, where swing is 1, is the fully swung pose: wings raised and the iris shifted right.
    draw(painter, design, 1);
    // A crown of spikes marks the boss.
    painter.setPen(QPen(QColor(40, 10, 10), 1));
    painter.setBrush(QColor(200, 40, 30));
    // Five spikes at x = 22, 36, 50, 64 and 78, each rising from y 14 to y 1 in box units.
    for (int spike = 0; spike < 5; ++spike) {
        QPolygonF horn;
        const qreal x = 22 + spike * 14;
        horn << QPointF(x - 4, 14) << QPointF(x, 1) << QPointF(x + 4, 14);
        painter.drawPolygon(horn);
    }
    painter.end();
    return SpriteSheet::fromCoverage(drawing);
}

void EnemyPainter::draw(QPainter& painter, int design, int frame) {
    // Designs 1 to 4 have their own case; 5 and any other value fall to the crab.
    switch (design) {
    case 1:
        boneWasp(painter, frame);
        return;
    case 2:
        eyeDrone(painter, frame);
        return;
    case 3:
        skullShip(painter, frame);
        return;
    case 4:
        wraithManta(painter, frame);
        return;
    default:
        voidCrab(painter, frame);
        return;
    }
}

void EnemyPainter::boneWasp(QPainter& painter, int frame) {
    // flap is 0, 10, 0, −10 over the frames. Raising the control point while lowering the wing tip
    // makes the wing sweep.
    const qreal flap = 10 * swing(frame);
    painter.setPen(QPen(QColor(60, 50, 30), 2));
    painter.setBrush(QColor(220, 230, 255, 170));
    // The wings are drawn before the body so it covers their roots. side −1 mirrors the same path
    // about x = 50.
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath wing;
        wing.moveTo(50 + side * 8, 40);
        wing.quadTo(50 + side * 50, 10 - flap, 50 + side * 46, 50 + flap);
        wing.quadTo(50 + side * 30, 52, 50 + side * 8, 50);
        painter.drawPath(wing);
    }
    QLinearGradient bone(30, 0, 70, 0);
    bone.setColorAt(0, QColor(120, 110, 80));
    bone.setColorAt(0.5, QColor(240, 230, 200));
    bone.setColorAt(1, QColor(110, 100, 70));
    painter.setBrush(bone);
    painter.drawEllipse(QPointF(50, 30), 14, 18);
    // Three abdomen segments at y 54, 66 and 78, narrowing from 11 to 9 to 7.
    for (int segment = 0; segment < 3; ++segment)
        painter.drawEllipse(QPointF(50, 54 + segment * 12), 11 - segment * 2, 7);
    painter.setBrush(QColor(200, 30, 20));
    QPolygonF sting;
    sting << QPointF(45, 84) << QPointF(50, 99) << QPointF(55, 84);
    painter.drawPolygon(sting);
    PaintKit::glow(painter, QPointF(44, 24), 7, QColor(255, 60, 30, 230));
    PaintKit::glow(painter, QPointF(56, 24), 7, QColor(255, 60, 30, 230));
}

void EnemyPainter::eyeDrone(QPainter& painter, int frame) {
    painter.setPen(QPen(QColor(90, 20, 60), 5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The tentacles go first so the eyeball hides their tops. Tentacle n uses swing(frame + n), so
    // neighbours are a quarter cycle apart and the row ripples instead of moving in step.
    for (int tentacle = 0; tentacle < 5; ++tentacle) {
        const qreal x = 22 + tentacle * 14;
        QPainterPath limb;
        limb.moveTo(x, 50);
        limb.cubicTo(x + 8 * swing(frame + tentacle), 70, x - 8 * swing(frame + tentacle + 1), 82,
                     x + 4 * swing(frame), 97);
        painter.drawPath(limb);
    }
    QRadialGradient ball(QPointF(42, 34), 44);
    ball.setColorAt(0, QColor(255, 240, 235));
    ball.setColorAt(0.6, QColor(210, 160, 160));
    ball.setColorAt(1, QColor(90, 30, 40));
    painter.setPen(QPen(QColor(60, 10, 20), 1.5));
    painter.setBrush(ball);
    painter.drawEllipse(QPointF(50, 44), 34, 34);
    painter.setPen(QPen(QColor(180, 30, 40, 180), 1));
    // Six veins 1.05 radians apart, each running inward from radius 30 to 18 with a 0.3 radian
    // twist.
    for (int vein = 0; vein < 6; ++vein)
        painter.drawLine(
            QPointF(50 + 30 * std::cos(vein * 1.05), 44 + 30 * std::sin(vein * 1.05)),
            QPointF(50 + 18 * std::cos(vein * 1.05 + 0.3), 44 + 18 * std::sin(vein * 1.05 + 0.3)));
    // Moves iris and slit 0, 4, 0, −4 units sideways across the frames.
    const qreal look = 4 * swing(frame);
    QRadialGradient iris(QPointF(50 + look, 54), 16);
    iris.setColorAt(0, QColor(255, 230, 60));
    iris.setColorAt(1, QColor(160, 60, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(iris);
    painter.drawEllipse(QPointF(50 + look, 54), 15, 15);
    painter.setBrush(QColor(10, 0, 0));
    painter.drawEllipse(QPointF(50 + look, 54), 4, 12);
}

void EnemyPainter::skullShip(QPainter& painter, int frame) {
    // flicker is 0.8, 1.0, 0.8, 0.6 across the frames. It scales both the flame height and the eye
    // glow alpha, which comes to 184, 230, 184 and 138.
    const qreal flicker = 0.8 + 0.2 * swing(frame);
    for (const qreal x : {30.0, 70.0}) {
        QPainterPath flame;
        flame.moveTo(x - 8, 30);
        // The control point lies above the box, but a quadratic's apex here is at 15 + control/2,
        // which is y 12 at full flicker, so the flame tip stays inside.
        flame.quadTo(x, -6 * flicker, x + 8, 30);
        QLinearGradient fire(0, 0, 0, 30);
        fire.setColorAt(0, QColor(255, 80, 20, 200));
        fire.setColorAt(1, QColor(255, 230, 120));
        // Flames have no outline. The skull sets its own pen again below.
        painter.setPen(Qt::NoPen);
        painter.setBrush(fire);
        painter.drawPath(flame);
    }
    QRadialGradient bone(QPointF(42, 36), 60);
    bone.setColorAt(0, QColor(250, 240, 220));
    bone.setColorAt(1, QColor(120, 100, 80));
    painter.setPen(QPen(QColor(40, 30, 20), 2));
    painter.setBrush(bone);
    painter.drawEllipse(QPointF(50, 44), 36, 34);
    painter.drawRoundedRect(QRectF(30, 60, 40, 32), 8, 8);
    painter.setBrush(QColor(20, 10, 10));
    painter.drawEllipse(QPointF(36, 48), 10, 11);
    painter.drawEllipse(QPointF(64, 48), 10, 11);
    QPolygonF nose;
    nose << QPointF(50, 58) << QPointF(45, 68) << QPointF(55, 68);
    painter.drawPolygon(nose);
    PaintKit::glow(painter, QPointF(36, 49), 8, QColor(80, 255, 120, qRound(230 * flicker)));
    PaintKit::glow(painter, QPointF(64, 49), 8, QColor(80, 255, 120, qRound(230 * flicker)));
    painter.setPen(QPen(QColor(40, 30, 20), 1.5));
    for (int tooth = 0; tooth < 5; ++tooth)
        painter.drawLine(QPointF(36 + tooth * 7, 78), QPointF(36 + tooth * 7, 90));
    painter.setBrush(QColor(60, 40, 30));
    // The horns are drawn last, over the skull's upper corners.
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath horn;
        horn.moveTo(50 + side * 26, 24);
        horn.quadTo(50 + side * 48, 10, 50 + side * 46, 40);
        horn.quadTo(50 + side * 40, 26, 50 + side * 30, 32);
        painter.drawPath(horn);
    }
}

void EnemyPainter::wraithManta(QPainter& painter, int frame) {
    // ripple lifts both wing tips (y 30 − ripple) while the lower control points drop by the same
    // amount; frame 1 puts the tips at y 22.
    const qreal ripple = 8 * swing(frame);
    QPainterPath body;
    body.moveTo(50, 96);
    body.cubicTo(40, 70, 10, 60 + ripple, 2, 30 - ripple);
    body.cubicTo(20, 30, 34, 10, 50, 4);
    body.cubicTo(66, 10, 80, 30, 98, 30 - ripple);
    body.cubicTo(90, 60 + ripple, 60, 70, 50, 96);
    QLinearGradient shade(0, 0, 0, 100);
    shade.setColorAt(0, QColor(40, 30, 70));
    shade.setColorAt(1, QColor(10, 8, 20));
    painter.setPen(QPen(QColor(140, 200, 255, 220), 2));
    painter.setBrush(shade);
    painter.drawPath(body);
    PaintKit::glow(painter, QPointF(40, 40), 8, QColor(150, 220, 255, 240));
    PaintKit::glow(painter, QPointF(60, 40), 8, QColor(150, 220, 255, 240));
    painter.setPen(QPen(QColor(120, 180, 255, 160), 1));
    // Even ribs run to the left and odd ribs to the right, each rising 4 units toward its outer
    // end.
    for (int rib = 0; rib < 4; ++rib)
        painter.drawLine(QPointF(50, 48 + rib * 8),
                         QPointF(50 + (rib % 2 ? 18 : -18), 44 + rib * 8));
}

void EnemyPainter::voidCrab(QPainter& painter, int frame) {
    // pinch moves each claw's inner tip to an offset of 30 + pinch, which is 36 at frame 1 and 24
    // at frame 3, so the claw opens and closes.
    const qreal pinch = 6 * swing(frame);
    painter.setPen(QPen(QColor(20, 10, 0), 1.5));
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath claw;
        claw.moveTo(50 + side * 24, 56);
        claw.quadTo(50 + side * 46, 70, 50 + side * 40, 96);
        claw.lineTo(50 + side * (30 + pinch), 84);
        claw.quadTo(50 + side * 34, 72, 50 + side * 20, 64);
        claw.closeSubpath();
        painter.setBrush(QColor(160, 60, 20));
        painter.drawPath(claw);
        // The middle leg swings against the outer two, because the sign of its offset flips with
        // leg % 2.
        for (int leg = 0; leg < 3; ++leg)
            painter.drawLine(QPointF(50 + side * 20, 30 + leg * 10),
                             QPointF(50 + side * 48, 20 + leg * 12 + pinch * (leg % 2 ? 1 : -1)));
    }
    QRadialGradient shell(QPointF(42, 30), 50);
    shell.setColorAt(0, QColor(255, 170, 80));
    shell.setColorAt(0.5, QColor(170, 60, 20));
    shell.setColorAt(1, QColor(50, 10, 4));
    // The shell is drawn after claws and legs, so it hides their roots.
    painter.setBrush(shell);
    painter.drawEllipse(QPointF(50, 42), 28, 26);
    painter.setPen(QPen(QColor(255, 220, 120, 160), 1));
    // Arcs from 30° spanning 120°, in Qt's sixteenths of a degree counted counter-clockwise from
    // three o'clock, put ridges on the shell's upper side, each 5 units further in.
    for (int ring = 0; ring < 3; ++ring)
        painter.drawArc(QRectF(30 + ring * 5, 22 + ring * 5, 40 - ring * 10, 40 - ring * 10),
                        30 * 16, 120 * 16);
    PaintKit::glow(painter, QPointF(50, 62), 10, QColor(180, 80, 255, 230));
}

} // namespace gloomveil::assetgen
