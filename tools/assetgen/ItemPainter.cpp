/*
 * Paints inventory item icons from a numbered table. entry maps an item number to a kind and a
 * tint. item fills a stone slot and then calls draw, which routes the kind to one of five group
 * painters: weapons, armour, trinkets, spells and sundries. Every routine draws in a 100 x 100 box
 * that item scales to the icon size. The tint colours the item's main material and the slot's
 * glow. The helpers metalAcross, gemAt and blade are shared across groups so metals and gems look
 * alike.
 */
#include "ItemPainter.h"

#include "ArtFonts.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace gloomveil::assetgen {

using PaintKit::mix;
using PaintKit::withAlpha;

namespace {
// Shared palette. Table entries refer to these colours by name, and drawWeapon compares a tint
// with blood's exact value.
const QColor steel(190, 196, 206);
const QColor iron(120, 118, 116);
const QColor gold(222, 180, 70);
const QColor blackIron(60, 58, 66);
const QColor wood(120, 78, 40);
const QColor blood(150, 20, 24);
const QColor frost(150, 210, 255);

// Four stops make a polished edge: dark at from, a bright band just before the middle, the base
// colour at 0.55, and darkest at to. darker(220) divides the colour's brightness by 2.2 and
// lighter(140) multiplies it by 1.4.
QLinearGradient metalAcross(const QPointF& from, const QPointF& to, const QColor& metal) {
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, metal.darker(220));
    gradient.setColorAt(0.45, metal.lighter(140));
    gradient.setColorAt(0.55, metal);
    gradient.setColorAt(1, metal.darker(260));
    return gradient;
}

// A halo 2.6 times the gem's radius goes down first. The stone's gradient centre is pulled up and
// left by 0.35 of the radius, so the white highlight sits on the upper-left face.
void gemAt(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
    PaintKit::glow(painter, centre, radius * 2.6, withAlpha(colour, 140));
    QRadialGradient facet(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    facet.setColorAt(0, QColor(255, 255, 255));
    facet.setColorAt(0.3, colour.lighter(130));
    facet.setColorAt(1, colour.darker(260));
    painter.setPen(QPen(colour.darker(300), 1));
    painter.setBrush(facet);
    painter.drawEllipse(centre, radius, radius);
}
} // namespace

ItemPainter::Entry ItemPainter::entry(int number) {
    // Built once, on the first call. A kind can appear several times with different tints, and a
    // few repeats sit apart from their group near the end, so an item is known only by its
    // position.
    static const std::array<Entry, count> table{{
        {Kind::Sword, steel},
        {Kind::Sword, gold},
        {Kind::Sword, blood},
        {Kind::Dagger, steel},
        {Kind::Dagger, QColor(230, 220, 190)},
        {Kind::Axe, steel},
        {Kind::Axe, blackIron},
        {Kind::Mace, iron},
        {Kind::Mace, gold},
        {Kind::Spear, steel},
        {Kind::Bow, wood},
        {Kind::Bow, QColor(170, 200, 150)},
        {Kind::Staff, QColor(80, 140, 255)},
        {Kind::Staff, QColor(255, 70, 50)},
        {Kind::Scythe, steel},
        {Kind::RoundShield, wood},
        {Kind::RoundShield, iron},
        {Kind::KiteShield, blood},
        {Kind::KiteShield, QColor(30, 60, 140)},
        {Kind::Helmet, iron},
        {Kind::Helmet, gold},
        {Kind::Mail, steel},
        {Kind::Mail, blackIron},
        {Kind::Boots, QColor(100, 64, 36)},
        {Kind::Gauntlet, steel},
        {Kind::Potion, QColor(220, 20, 30)},
        {Kind::Potion, QColor(40, 90, 255)},
        {Kind::Potion, QColor(60, 220, 60)},
        {Kind::Potion, QColor(250, 170, 30)},
        {Kind::Potion, QColor(170, 50, 230)},
        {Kind::Potion, QColor(40, 40, 50)},
        {Kind::Scroll, blood},
        {Kind::Scroll, QColor(40, 70, 170)},
        {Kind::Book, QColor(120, 16, 24)},
        {Kind::Book, QColor(24, 90, 50)},
        {Kind::Book, QColor(30, 28, 34)},
        {Kind::Ring, QColor(230, 30, 40)},
        {Kind::Ring, QColor(40, 210, 100)},
        {Kind::Amulet, QColor(40, 90, 255)},
        {Kind::Amulet, blood},
        {Kind::Gem, QColor(230, 20, 40)},
        {Kind::Gem, QColor(30, 200, 90)},
        {Kind::Gem, QColor(40, 80, 250)},
        {Kind::Orb, QColor(180, 220, 255)},
        {Kind::Orb, QColor(120, 40, 160)},
        {Kind::Fireball, QColor(255, 120, 20)},
        {Kind::Frost, frost},
        {Kind::Lightning, QColor(255, 240, 120)},
        {Kind::Heal, QColor(255, 230, 140)},
        {Kind::Poison, QColor(110, 230, 60)},
        {Kind::Shadow, QColor(150, 60, 220)},
        {Kind::Ward, QColor(90, 170, 255)},
        {Kind::Fireball, QColor(80, 140, 255)},
        {Kind::Lightning, QColor(200, 120, 255)},
        {Kind::Key, iron},
        {Kind::Key, gold},
        {Kind::Pouch, QColor(120, 80, 44)},
        {Kind::Torch, wood},
        {Kind::Bread, QColor(190, 130, 60)},
        {Kind::Skull, QColor(225, 215, 190)},
        {Kind::Lantern, QColor(255, 190, 90)},
        {Kind::Axe, gold},
        {Kind::Sword, frost},
        {Kind::Mace, blackIron},
    }};
    // Numbers start at 1: number 1 reads entry 0, number count reads the last entry, and count + 1
    // wraps around to entry 0.
    return table[static_cast<std::size_t>((number - 1) % count)];
}

QImage ItemPainter::item(int number, int ratio) const {
    const Entry chosen = entry(number);
    // The canvas is opaque and the slot then covers all of it, so every item tile is a full
    // square.
    QImage image = PaintKit::canvas(size * ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box's 100 units span size × ratio pixels.
    painter.scale(ratio * size.width() / 100.0, ratio * size.height() / 100.0);
    // The slot is painted first, so every item drawing lands on top of it.
    slot(painter, chosen.tint);
    draw(painter, chosen);
    painter.end();
    return image;
}

void ItemPainter::slot(QPainter& painter, const QColor& tint) {
    // The stone is lit from the upper left, matching the highlights on the items.
    QRadialGradient stone(QPointF(40, 35), 80);
    stone.setColorAt(0, QColor(58, 52, 56));
    stone.setColorAt(1, QColor(14, 12, 16));
    painter.fillRect(QRectF(0, 0, 100, 100), stone);
    // A faint tint halo (alpha 40) behind the item.
    PaintKit::glow(painter, QPointF(50, 52), 46, withAlpha(tint, 40));
    painter.setPen(QPen(QColor(0, 0, 0, 200), 4));
    painter.setBrush(Qt::NoBrush);
    // The 4-wide black frame inset by 2 covers the outer 4 units. The bronze line just inside it,
    // at 5, reads as a bevel.
    painter.drawRect(QRectF(2, 2, 96, 96));
    painter.setPen(QPen(QColor(120, 100, 70, 160), 2));
    painter.drawRect(QRectF(5, 5, 90, 90));
}

// Draws a blade pointing up the local y axis, from the hilt at y 0 to the tip at y −length.
// Callers translate and rotate the painter first.
void ItemPainter::blade(QPainter& painter, const QColor& metal, qreal length, qreal width) {
    QPainterPath shape;
    shape.moveTo(0, -length);
    // The shoulders sit width × 1.4 below the tip. The sword's length 48 and width 9 put the tip
    // at −48 and the shoulders at −35.4.
    shape.lineTo(width / 2, -length + width * 1.4);
    shape.lineTo(width / 2, 0);
    shape.lineTo(-width / 2, 0);
    shape.lineTo(-width / 2, -length + width * 1.4);
    shape.closeSubpath();
    painter.setPen(QPen(metal.darker(300), 1.2));
    painter.setBrush(metalAcross(QPointF(-width / 2, 0), QPointF(width / 2, 0), metal));
    painter.drawPath(shape);
    painter.setPen(QPen(withAlpha(metal.darker(200), 200), 1.2));
    // The fuller runs from −length + 2 × width to −4, which is −30 to −4 on the sword.
    painter.drawLine(QPointF(0, -length + width * 2), QPointF(0, -4));
}

void ItemPainter::draw(QPainter& painter, const Entry& entry) {
    // Each kind belongs to exactly one group. A group painter draws nothing for a kind it has no
    // case for, leaving only the slot.
    switch (entry.kind) {
    case Kind::Sword:
    case Kind::Dagger:
    case Kind::Axe:
    case Kind::Mace:
    case Kind::Spear:
    case Kind::Bow:
    case Kind::Staff:
    case Kind::Scythe:
        drawWeapon(painter, entry);
        return;
    case Kind::RoundShield:
    case Kind::KiteShield:
    case Kind::Helmet:
    case Kind::Mail:
    case Kind::Boots:
    case Kind::Gauntlet:
        drawArmour(painter, entry);
        return;
    case Kind::Potion:
    case Kind::Scroll:
    case Kind::Book:
    case Kind::Ring:
    case Kind::Amulet:
    case Kind::Gem:
    case Kind::Orb:
        drawTrinket(painter, entry);
        return;
    case Kind::Fireball:
    case Kind::Frost:
    case Kind::Lightning:
    case Kind::Heal:
    case Kind::Poison:
    case Kind::Shadow:
    case Kind::Ward:
        drawSpell(painter, entry);
        return;
    case Kind::Key:
    case Kind::Pouch:
    case Kind::Torch:
    case Kind::Bread:
    case Kind::Skull:
    case Kind::Lantern:
        drawSundry(painter, entry);
        return;
    }
}

void ItemPainter::drawWeapon(QPainter& painter, const Entry& entry) {
    painter.save();
    // Weapons are modelled upright along local y. Turning the painter 45° clockwise about the
    // slot's centre makes them point to the upper right.
    painter.translate(50, 52);
    painter.rotate(45);
    const QColor& metal = entry.tint;
    const QPen outline(QColor(10, 8, 8), 1.2);
    switch (entry.kind) {
    case Kind::Sword:
    case Kind::Dagger: {
        const bool dagger = entry.kind == Kind::Dagger;
        // A dagger's blade is shorter and slightly wider than a sword's (34 by 10 against 48 by
        // 9). Its guard (22 against 32) and grip (12 against 16) shrink with it.
        blade(painter, metal, dagger ? 34 : 48, dagger ? 10 : 9);
        painter.setPen(outline);
        painter.setBrush(metalAcross(QPointF(0, -3), QPointF(0, 4), gold));
        painter.drawRoundedRect(QRectF(dagger ? -11 : -16, -1, dagger ? 22 : 32, 6), 2, 2);
        painter.setBrush(QColor(60, 34, 20));
        painter.drawRect(QRectF(-3, 5, 6, dagger ? 12 : 16));
        // The pommel gem sits at the grip's end, which is 17 for a dagger and 21 for a sword. A
        // tint equal to blood's value gets a red gem; in the table that is only the third sword.
        // Every other sword and dagger gets violet.
        gemAt(painter, QPointF(0, dagger ? 20 : 25), 4.5,
              metal == QColor(150, 20, 24) ? QColor(255, 40, 40) : QColor(120, 30, 200));
        break;
    }
    case Kind::Axe: {
        painter.setPen(outline);
        painter.setBrush(QColor(90, 56, 30));
        painter.drawRect(QRectF(-3, -40, 6, 78));
        QPainterPath head;
        head.moveTo(2, -36);
        head.cubicTo(26, -44, 32, -20, 30, -8);
        head.cubicTo(22, -14, 12, -16, 2, -14);
        head.closeSubpath();
        painter.setBrush(metalAcross(QPointF(2, -40), QPointF(30, -8), metal));
        painter.drawPath(head);
        // The back head is the same path mirrored across the haft and narrowed to 60%, reaching
        // about x −18. It is drawn with the current brush.
        painter.drawPath(QTransform().scale(-0.6, 1).map(head));
        break;
    }
    case Kind::Mace: {
        painter.setPen(outline);
        painter.setBrush(QColor(70, 44, 26));
        painter.drawRect(QRectF(-3, -16, 6, 52));
        painter.setBrush(metalAcross(QPointF(-14, -30), QPointF(14, -30), metal));
        // Eight flanges, 45° apart, around the head at (0, −28). save and restore for each flange
        // keep the rotations from adding up, and the ball drawn afterwards hides their bases.
        for (int flange = 0; flange < 8; ++flange) {
            painter.save();
            painter.translate(0, -28);
            painter.rotate(flange * 45);
            QPolygonF spike;
            spike << QPointF(-4, 0) << QPointF(0, -20) << QPointF(4, 0);
            painter.drawPolygon(spike);
            painter.restore();
        }
        painter.drawEllipse(QPointF(0, -28), 12, 12);
        break;
    }
    case Kind::Spear: {
        painter.setPen(outline);
        painter.setBrush(QColor(100, 66, 36));
        painter.drawRect(QRectF(-2.5, -26, 5, 70));
        QPainterPath leaf;
        leaf.moveTo(0, -48);
        leaf.quadTo(10, -36, 0, -24);
        leaf.quadTo(-10, -36, 0, -48);
        painter.setBrush(metalAcross(QPointF(-8, 0), QPointF(8, 0), metal));
        painter.drawPath(leaf);
        painter.setBrush(QColor(150, 20, 24));
        // The red binding covers the joint where the leaf head meets the shaft at y −24.
        painter.drawRect(QRectF(-4, -24, 8, 5));
        break;
    }
    case Kind::Bow: {
        // Cancels the shared 45° turn, so the bow stands upright.
        painter.rotate(-45);
        painter.setPen(QPen(entry.tint.darker(180), 6, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // A thick dark stroke, then a thin light one on the same arc as a highlight. The arc spans
        // ±75° on an ellipse centred at x −17 with half-axes 35 and 40, so its ends fall near (−8,
        // ±38), where the string is drawn.
        painter.drawArc(QRectF(-52, -40, 70, 80), -75 * 16, 150 * 16);
        painter.setPen(QPen(entry.tint.lighter(130), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(-52, -40, 70, 80), -75 * 16, 150 * 16);
        painter.setPen(QPen(QColor(220, 220, 200), 1));
        painter.drawLine(QPointF(-8, -38), QPointF(-8, 38));
        painter.setPen(QPen(QColor(150, 110, 60), 2));
        painter.drawLine(QPointF(-30, 0), QPointF(26, 0));
        painter.setBrush(steel);
        painter.setPen(Qt::NoPen);
        QPolygonF tip;
        tip << QPointF(26, -4) << QPointF(36, 0) << QPointF(26, 4);
        painter.drawPolygon(tip);
        break;
    }
    case Kind::Staff: {
        painter.setPen(outline);
        QLinearGradient shaft(-4, 0, 4, 0);
        shaft.setColorAt(0, QColor(50, 30, 18));
        shaft.setColorAt(0.5, QColor(130, 90, 50));
        shaft.setColorAt(1, QColor(40, 24, 14));
        painter.setBrush(shaft);
        painter.drawRect(QRectF(-3.5, -30, 7, 74));
        painter.setPen(QPen(QColor(60, 40, 24), 3, Qt::SolidLine, Qt::RoundCap));
        // Two prongs spread from the top of the shaft to cradle the gem at y −40.
        painter.drawLine(QPointF(-3, -30), QPointF(-9, -44));
        painter.drawLine(QPointF(3, -30), QPointF(9, -44));
        gemAt(painter, QPointF(0, -40), 8, entry.tint);
        break;
    }
    case Kind::Scythe: {
        // Like the bow, undoes the shared turn, so the haft stands upright and the blade curves
        // out to the left from its top.
        painter.rotate(-45);
        painter.setPen(outline);
        painter.setBrush(QColor(70, 50, 36));
        painter.drawRect(QRectF(10, -42, 6, 86));
        QPainterPath curve;
        curve.moveTo(13, -40);
        curve.cubicTo(-10, -50, -34, -36, -40, -14);
        curve.cubicTo(-26, -32, -6, -34, 13, -30);
        curve.closeSubpath();
        painter.setBrush(metalAcross(QPointF(-40, -40), QPointF(10, -20), entry.tint));
        painter.drawPath(curve);
        break;
    }
    default:
        break;
    }
    // Undoes the translate and rotate from the start, so the next drawing starts from the caller's
    // transform.
    painter.restore();
}

// Armour is drawn straight in box coordinates, with no transform.
void ItemPainter::drawArmour(QPainter& painter, const Entry& entry) {
    const QPen outline(QColor(10, 8, 8), 1.5);
    painter.setPen(outline);
    switch (entry.kind) {
    case Kind::RoundShield: {
        QRadialGradient face(QPointF(40, 40), 50);
        face.setColorAt(0, entry.tint.lighter(150));
        face.setColorAt(1, entry.tint.darker(250));
        painter.setBrush(face);
        painter.drawEllipse(QPointF(50, 52), 36, 36);
        // The iron rim is a 5-wide gradient stroke at radius 34. It reaches 36.5, so it covers the
        // outline of the tinted face beneath it.
        painter.setPen(QPen(metalAcross(QPointF(14, 14), QPointF(86, 86), iron), 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(50, 52), 34, 34);
        painter.setPen(QPen(QColor(0, 0, 0, 120), 1.5));
        // Five plank seams 12 apart, from x 26 to 74.
        for (int plank = -2; plank <= 2; ++plank)
            painter.drawLine(QPointF(50 + plank * 12, 22), QPointF(50 + plank * 12, 82));
        painter.setPen(outline);
        painter.setBrush(metalAcross(QPointF(40, 42), QPointF(60, 62), steel));
        painter.drawEllipse(QPointF(50, 52), 10, 10);
        return;
    }
    case Kind::KiteShield: {
        QPainterPath kite;
        kite.moveTo(22, 18);
        kite.lineTo(78, 18);
        kite.cubicTo(80, 50, 68, 72, 50, 90);
        kite.cubicTo(32, 72, 20, 50, 22, 18);
        QLinearGradient face(22, 0, 78, 0);
        face.setColorAt(0, entry.tint.lighter(160));
        face.setColorAt(1, entry.tint.darker(220));
        painter.setBrush(face);
        painter.drawPath(kite);
        // The kite is outlined twice: the thin default pen goes with the fill, then a 3-wide gold
        // border is drawn over it.
        painter.setPen(QPen(gold, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(kite);
        // FlatCap ends the cross bars exactly at their endpoints.
        painter.setPen(QPen(gold.lighter(110), 6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(50, 26), QPointF(50, 74));
        painter.drawLine(QPointF(32, 42), QPointF(68, 42));
        return;
    }
    case Kind::Helmet: {
        QPainterPath helm;
        helm.moveTo(22, 74);
        helm.cubicTo(18, 16, 82, 16, 78, 74);
        // The path turns back up to y 52 between x 42 and 58, leaving the face opening.
        helm.lineTo(58, 74);
        helm.lineTo(58, 52);
        helm.lineTo(42, 52);
        helm.lineTo(42, 74);
        helm.closeSubpath();
        painter.setBrush(metalAcross(QPointF(20, 30), QPointF(80, 60), entry.tint));
        painter.drawPath(helm);
        painter.setPen(QPen(QColor(10, 10, 12), 4));
        painter.drawLine(QPointF(28, 46), QPointF(44, 46));
        painter.drawLine(QPointF(56, 46), QPointF(72, 46));
        painter.setPen(QPen(blood, 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(50, 24), QPointF(50, 14));
        return;
    }
    case Kind::Mail: {
        QPainterPath tunic;
        tunic.moveTo(30, 18);
        tunic.lineTo(70, 18);
        tunic.lineTo(88, 36);
        tunic.lineTo(78, 46);
        tunic.lineTo(72, 40);
        tunic.lineTo(72, 86);
        tunic.lineTo(28, 86);
        tunic.lineTo(28, 40);
        tunic.lineTo(22, 46);
        tunic.lineTo(12, 36);
        tunic.closeSubpath();
        painter.setBrush(metalAcross(QPointF(12, 20), QPointF(88, 86), entry.tint));
        painter.drawPath(tunic);
        painter.save();
        // The clip keeps the rings inside the tunic. The grid of 26 columns 3.6 apart and 24 rows
        // 3.4 apart spans about x 8–100 and y 18–96, covering the tunic's 12–88 by 18–86. Odd rows
        // shift by half a step (1.8) so the rings interlock.
        painter.setClipPath(tunic);
        painter.setPen(QPen(withAlpha(entry.tint.darker(250), 200), 0.9));
        painter.setBrush(Qt::NoBrush);
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < 26; ++column)
                painter.drawEllipse(QPointF(column * 3.6 + (row % 2) * 1.8 + 8, row * 3.4 + 18),
                                    1.7, 1.7);
        // Drops the clip before the belt is drawn.
        painter.restore();
        painter.setPen(QPen(QColor(60, 34, 20), 4));
        painter.drawLine(QPointF(28, 64), QPointF(72, 64));
        return;
    }
    case Kind::Boots: {
        QPainterPath boot;
        boot.moveTo(34, 16);
        boot.lineTo(60, 16);
        boot.lineTo(60, 62);
        boot.cubicTo(76, 64, 86, 70, 86, 84);
        boot.lineTo(30, 84);
        boot.closeSubpath();
        QLinearGradient leather(30, 0, 86, 0);
        leather.setColorAt(0, entry.tint.lighter(150));
        leather.setColorAt(1, entry.tint.darker(220));
        painter.setBrush(leather);
        painter.drawPath(boot);
        painter.setBrush(QColor(40, 26, 16));
        painter.drawRect(QRectF(30, 80, 56, 6));
        painter.setBrush(metalAcross(QPointF(34, 24), QPointF(60, 30), gold));
        painter.drawRect(QRectF(32, 24, 30, 6));
        return;
    }
    case Kind::Gauntlet: {
        painter.setBrush(metalAcross(QPointF(24, 30), QPointF(76, 80), entry.tint));
        painter.drawRoundedRect(QRectF(30, 50, 40, 36), 6, 6);
        // Finger tops at 18 + |finger − 1.5| × 4, that is 24, 20, 20 and 24; the thumb follows as
        // a horizontal bar on the right.
        for (int finger = 0; finger < 4; ++finger)
            painter.drawRoundedRect(
                QRectF(31 + finger * 10, 18 + std::abs(finger - 1.5) * 4, 8, 36), 4, 4);
        painter.drawRoundedRect(QRectF(66, 46, 20, 10), 5, 5);
        painter.setBrush(QColor(60, 34, 20));
        painter.drawRect(QRectF(28, 78, 44, 10));
        return;
    }
    default:
        return;
    }
}

void ItemPainter::drawTrinket(QPainter& painter, const Entry& entry) {
    const QPen outline(QColor(10, 8, 8), 1.5);
    painter.setPen(outline);
    switch (entry.kind) {
    case Kind::Potion: {
        // The bulb of radius 24 is translucent glass. The liquid below is clipped to radius 23, so
        // a sliver of glass and its outline stay visible around it.
        PaintKit::glow(painter, QPointF(50, 62), 40, withAlpha(entry.tint, 120));
        painter.setBrush(QColor(200, 220, 230, 70));
        painter.drawEllipse(QPointF(50, 62), 24, 24);
        painter.drawRect(QRectF(43, 22, 14, 20));
        painter.save();
        QPainterPath flask;
        flask.addEllipse(QPointF(50, 62), 23, 23);
        painter.setClipPath(flask);
        QLinearGradient liquid(0, 50, 0, 86);
        liquid.setColorAt(0, entry.tint.lighter(140));
        liquid.setColorAt(1, entry.tint.darker(200));
        // The liquid fills from y 52, ten units above the bulb's centre, down to its bottom.
        painter.fillRect(QRectF(20, 52, 60, 40), liquid);
        painter.restore();
        painter.setBrush(QColor(140, 96, 60));
        painter.drawRoundedRect(QRectF(42, 14, 16, 10), 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 150));
        painter.drawEllipse(QPointF(40, 54), 4, 7);
        return;
    }
    case Kind::Scroll: {
        QLinearGradient paper(0, 20, 0, 80);
        paper.setColorAt(0, QColor(236, 218, 170));
        paper.setColorAt(1, QColor(170, 130, 80));
        painter.setBrush(paper);
        painter.drawRect(QRectF(26, 24, 48, 52));
        // The rollers are drawn after the sheet, so they cover its top and bottom edges.
        painter.drawRoundedRect(QRectF(20, 16, 60, 12), 6, 6);
        painter.drawRoundedRect(QRectF(20, 72, 60, 12), 6, 6);
        painter.setPen(QPen(QColor(80, 50, 30, 160), 1.5));
        // Writing lines every 7 units; odd lines end 8 units short, giving a ragged edge.
        for (int line = 0; line < 5; ++line)
            painter.drawLine(QPointF(32, 36 + line * 7),
                             QPointF(66 - (line % 2) * 8, 36 + line * 7));
        painter.setPen(outline);
        painter.setBrush(entry.tint);
        painter.drawEllipse(QPointF(62, 68), 7, 7);
        return;
    }
    case Kind::Book: {
        painter.setBrush(QColor(230, 220, 190));
        // The pages are drawn first and extend past the cover (28–78 by 20–84 against 22–74 by
        // 16–82), so a strip of them shows at the right and bottom edges.
        painter.drawRect(QRectF(28, 20, 50, 64));
        QLinearGradient cover(20, 0, 76, 0);
        cover.setColorAt(0, entry.tint.lighter(150));
        cover.setColorAt(1, entry.tint.darker(200));
        painter.setBrush(cover);
        painter.drawRoundedRect(QRectF(22, 16, 52, 66), 3, 3);
        painter.setPen(QPen(gold, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(28, 22, 40, 54));
        PaintKit::engravedText(painter, QRectF(22, 16, 52, 66), QStringLiteral("\u263F"),
                               ArtFonts::sans(34, true), gold.lighter(130), gold.darker(160));
        return;
    }
    case Kind::Ring: {
        // The band is an 8-wide gold stroke, and the gem sits on top of it.
        painter.setPen(QPen(metalAcross(QPointF(26, 40), QPointF(74, 80), gold), 8));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(50, 60), 22, 18);
        gemAt(painter, QPointF(50, 38), 10, entry.tint);
        return;
    }
    case Kind::Amulet: {
        painter.setPen(QPen(gold.darker(130), 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Qt arc angles run counter-clockwise from three o'clock in sixteenths of a degree, so
        // 200° to 340° is the lower arc. The dotted chain therefore hangs down to the setting
        // drawn next.
        painter.drawArc(QRectF(24, 8, 52, 60), 200 * 16, 140 * 16);
        painter.setPen(outline);
        painter.setBrush(metalAcross(QPointF(34, 50), QPointF(66, 86), gold));
        QPolygonF setting;
        setting << QPointF(50, 46) << QPointF(68, 64) << QPointF(50, 88) << QPointF(32, 64);
        painter.drawPolygon(setting);
        gemAt(painter, QPointF(50, 66), 9, entry.tint);
        return;
    }
    case Kind::Gem: {
        PaintKit::glow(painter, QPointF(50, 52), 40, withAlpha(entry.tint, 130));
        QPolygonF outer;
        outer << QPointF(30, 38) << QPointF(42, 24) << QPointF(58, 24) << QPointF(70, 38)
              << QPointF(50, 80);
        // The darker crown goes first and the lighter table over it, leaving a rim of dark facets.
        painter.setBrush(entry.tint.darker(150));
        painter.drawPolygon(outer);
        painter.setBrush(entry.tint.lighter(140));
        QPolygonF table;
        table << QPointF(38, 38) << QPointF(44, 28) << QPointF(56, 28) << QPointF(62, 38)
              << QPointF(50, 70);
        painter.drawPolygon(table);
        painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
        // A white line along the girdle at y 38.
        painter.drawLine(QPointF(30, 38), QPointF(70, 38));
        return;
    }
    case Kind::Orb: {
        PaintKit::glow(painter, QPointF(50, 50), 44, withAlpha(entry.tint, 150));
        QRadialGradient glass(QPointF(42, 40), 34);
        glass.setColorAt(0, QColor(255, 255, 255, 230));
        glass.setColorAt(0.3, entry.tint);
        glass.setColorAt(1, entry.tint.darker(300));
        painter.setBrush(glass);
        painter.drawEllipse(QPointF(50, 48), 26, 26);
        painter.setPen(QPen(withAlpha(entry.tint.lighter(170), 160), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(36, 34, 28, 28), 30 * 16, 200 * 16);
        painter.setPen(outline);
        painter.setBrush(metalAcross(QPointF(30, 74), QPointF(70, 86), gold.darker(130)));
        painter.drawRoundedRect(QRectF(34, 72, 32, 12), 3, 3);
        return;
    }
    default:
        return;
    }
}

void ItemPainter::drawSpell(QPainter& painter, const Entry& entry) {
    const QPointF centre(50, 50);
    // Every spell gets the same tinted halo, then the pen is turned off; cases that need an
    // outline set their own pen.
    PaintKit::glow(painter, centre, 48, withAlpha(entry.tint, 160));
    painter.setPen(Qt::NoPen);
    switch (entry.kind) {
    case Kind::Fireball: {
        // Seven tongues fan out from −40° in 12° steps, up to 32°. By tongue % 3 their tips reach
        // x 10, 14 or 18.
        for (int tongue = 0; tongue < 7; ++tongue) {
            painter.save();
            painter.translate(centre);
            painter.rotate(-40 + tongue * 12);
            QPainterPath flame;
            flame.moveTo(-8, 10);
            flame.quadTo(-4, -20, 10 + tongue % 3 * 4, -38);
            flame.quadTo(8, -10, 10, 10);
            painter.setBrush(withAlpha(entry.tint, 170));
            painter.drawPath(flame);
            painter.restore();
        }
        // The core is centred 8 units below the middle, at the roots of the tongues.
        QRadialGradient core(centre + QPointF(0, 8), 22);
        core.setColorAt(0, QColor(255, 255, 230));
        core.setColorAt(0.5, entry.tint.lighter(140));
        core.setColorAt(1, entry.tint.darker(160));
        painter.setBrush(core);
        painter.drawEllipse(centre + QPointF(0, 8), 18, 18);
        return;
    }
    case Kind::Frost:
        painter.setPen(QPen(QColor(230, 250, 255), 1.2));
        // Six shards 60° apart. Each is a diamond from the centre out to 36, with a short tail of
        // 6 behind it.
        for (int shard = 0; shard < 6; ++shard) {
            painter.save();
            painter.translate(centre);
            painter.rotate(shard * 60);
            QPolygonF crystal;
            crystal << QPointF(-5, 0) << QPointF(0, -36) << QPointF(5, 0) << QPointF(0, 6);
            QLinearGradient ice(-5, 0, 5, 0);
            ice.setColorAt(0, entry.tint.darker(150));
            ice.setColorAt(1, QColor(240, 250, 255));
            painter.setBrush(ice);
            painter.drawPolygon(crystal);
            painter.restore();
        }
        return;
    case Kind::Lightning: {
        QPolygonF bolt;
        bolt << QPointF(58, 8) << QPointF(30, 52) << QPointF(48, 52) << QPointF(38, 92)
             << QPointF(72, 40) << QPointF(54, 40) << QPointF(68, 8);
        painter.setPen(QPen(entry.tint.darker(160), 2));
        painter.setBrush(QColor(255, 255, 240));
        painter.drawPolygon(bolt);
        return;
    }
    case Kind::Heal:
        painter.setBrush(QColor(255, 250, 220));
        painter.drawRoundedRect(QRectF(42, 16, 16, 68), 4, 4);
        painter.drawRoundedRect(QRectF(16, 42, 68, 16), 4, 4);
        PaintKit::glow(painter, centre, 20, QColor(255, 255, 255, 200));
        return;
    case Kind::Poison:
        for (int puff = 0; puff < 7; ++puff) {
            // Puffs sit 0.9 radians apart on an ellipse 20 by 14. Each is darker than the last,
            // from darker(120) to darker(180), so the later puffs overlap as deeper shade.
            const qreal angle = puff * 0.9;
            painter.setBrush(withAlpha(entry.tint.darker(120 + puff * 10), 170));
            painter.drawEllipse(centre + QPointF(std::cos(angle) * 20, std::sin(angle) * 14), 16,
                                13);
        }
        PaintKit::engravedText(painter, QRectF(20, 20, 60, 60), QStringLiteral("\u2620"),
                               ArtFonts::sans(40, true), QColor(230, 255, 200), QColor(40, 90, 30));
        return;
    case Kind::Shadow:
        for (int ring = 0; ring < 5; ++ring) {
            // Each ring is inset 7 more on every side, starts 60° further round and covers 250°.
            // The rings grow lighter and fainter, with alpha from 200 down to 80.
            painter.setPen(
                QPen(withAlpha(entry.tint.lighter(100 + ring * 15), 200 - ring * 30), 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawArc(QRectF(14 + ring * 7, 14 + ring * 7, 72 - ring * 14, 72 - ring * 14),
                            ring * 60 * 16, 250 * 16);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(10, 0, 16));
        painter.drawEllipse(centre, 10, 10);
        painter.setBrush(QColor(255, 60, 80));
        painter.drawEllipse(centre, 3, 6);
        return;
    case Kind::Ward: {
        painter.setPen(QPen(entry.tint.lighter(150), 3));
        painter.setBrush(withAlpha(entry.tint, 90));
        QPolygonF hexagon;
        // Corners every 1.0472 radians (60°) at radius 34, the first at angle 0, so the hexagon
        // has points to the left and right.
        for (int corner = 0; corner < 6; ++corner)
            hexagon << centre +
                           QPointF(std::cos(corner * 1.0472) * 34, std::sin(corner * 1.0472) * 34);
        painter.drawPolygon(hexagon);
        PaintKit::engravedText(painter, QRectF(20, 20, 60, 60), QStringLiteral("\u2720"),
                               ArtFonts::sans(34, true), QColor(240, 250, 255),
                               entry.tint.darker(150));
        return;
    }
    default:
        return;
    }
}

void ItemPainter::drawSundry(QPainter& painter, const Entry& entry) {
    const QPen outline(QColor(10, 8, 8), 1.5);
    painter.setPen(outline);
    switch (entry.kind) {
    case Kind::Key:
        // The whole key is a 7-wide gradient stroke. The shaft starts at (43, 43), about where the
        // diagonal leaves the ring (34 + 12/√2 ≈ 42.5), and runs to (80, 80). The two teeth cross
        // it at right angles.
        painter.setPen(QPen(metalAcross(QPointF(20, 20), QPointF(80, 80), entry.tint), 7));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(34, 34), 12, 12);
        painter.drawLine(QPointF(43, 43), QPointF(80, 80));
        painter.drawLine(QPointF(70, 70), QPointF(62, 78));
        painter.drawLine(QPointF(78, 78), QPointF(70, 86));
        return;
    case Kind::Pouch: {
        QPainterPath bag;
        bag.moveTo(40, 30);
        bag.cubicTo(14, 50, 18, 86, 50, 86);
        bag.cubicTo(82, 86, 86, 50, 60, 30);
        bag.closeSubpath();
        QRadialGradient leather(QPointF(40, 50), 44);
        leather.setColorAt(0, entry.tint.lighter(150));
        leather.setColorAt(1, entry.tint.darker(250));
        painter.setBrush(leather);
        painter.drawPath(bag);
        painter.setBrush(entry.tint.darker(150));
        painter.drawEllipse(QPointF(50, 28), 14, 6);
        painter.setPen(QPen(gold, 2.5));
        painter.drawLine(QPointF(38, 34), QPointF(62, 34));
        painter.setPen(QPen(QColor(90, 60, 10), 1));
        painter.setBrush(gold);
        for (int coin = 0; coin < 3; ++coin)
            painter.drawEllipse(QPointF(26 + coin * 22, 86), 9, 4);
        return;
    }
    case Kind::Torch:
        // Delegates to PaintKit::torch; the tint is not used here.
        PaintKit::torch(painter, QPointF(50, 72), 1.3);
        return;
    case Kind::Bread: {
        QRadialGradient crust(QPointF(44, 46), 40);
        crust.setColorAt(0, entry.tint.lighter(140));
        crust.setColorAt(1, entry.tint.darker(200));
        painter.setBrush(crust);
        painter.drawEllipse(QPointF(50, 56), 34, 22);
        painter.setPen(QPen(entry.tint.darker(220), 2.5));
        for (int cut = -1; cut <= 1; ++cut)
            painter.drawLine(QPointF(50 + cut * 14 - 6, 46), QPointF(50 + cut * 14 + 6, 62));
        return;
    }
    case Kind::Skull:
        // The skull uses fixed colours, so its tint shows only in the slot's glow.
        PaintKit::engravedText(painter, QRectF(0, 0, 100, 100), QStringLiteral("\u2620"),
                               ArtFonts::sans(70, true), QColor(245, 240, 225),
                               QColor(150, 140, 120));
        return;
    case Kind::Lantern:
        PaintKit::glow(painter, QPointF(50, 56), 44, QColor(255, 180, 80, 150));
        painter.setBrush(QColor(255, 220, 140, 190));
        painter.drawRoundedRect(QRectF(34, 34, 32, 42), 6, 6);
        painter.setBrush(blackIron);
        painter.drawRect(QRectF(30, 30, 40, 6));
        painter.drawRect(QRectF(30, 74, 40, 8));
        painter.drawRect(QRectF(48, 34, 4, 42));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(blackIron, 3));
        painter.drawArc(QRectF(38, 14, 24, 24), 0, 180 * 16);
        return;
    default:
        return;
    }
}

} // namespace gloomveil::assetgen
