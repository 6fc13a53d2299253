/*
 * Paints one portrait per number: large seeds an ArtRandom with the number, lets PortraitTraits
 * choose the traits from it, and draws on a 200 by 250 logical canvas that is scaled to largeSize.
 * The helpers paint back to front, so each covers the one before: backdrop, hood back, hair
 * behind, body, ears, face (which calls eyes and mouth), beard, hair in front, spectacles, horns,
 * headwear, then lighting. All random draws come from that one ArtRandom in call order, so adding,
 * removing or reordering a draw changes everything drawn after it. smallFrom shrinks a finished
 * large image.
 */
#include "PortraitPainter.h"

#include "ArtRandom.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace gloomveil::assetgen {

using PaintKit::mix;
using PaintKit::withAlpha;

namespace {
// The face centre in logical units. Every feature is placed relative to this point and to the head
// width and height from the traits.
constexpr qreal centreX = 100;
constexpr qreal centreY = 112;
// The logical canvas that all coordinates in this file use; large scales it to largeSize.
constexpr QSizeF logicalSize{200, 250};

} // namespace

QImage PortraitPainter::large(int number) const {
    ArtRandom random(QStringLiteral("portrait-%1").arg(number));
    const Traits traits = PortraitTraits::forNumber(number, random);
    // canvas fills with black by default, so the portrait is opaque.
    QImage image = PaintKit::canvas(largeSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps logical units to pixels on each axis separately; a largeSize of 400 by 500, for
    // example, gives a factor of 2 on both. A size with another aspect ratio stretches the
    // picture.
    painter.scale(largeSize.width() / logicalSize.width(),
                  largeSize.height() / logicalSize.height());

    backdrop(painter, traits, random);
    // The back of the hood is painted before hair and body so they sit inside it; headwear paints
    // the hood's front rim later.
    if (traits.headwear == Headwear::Hood)
        hoodBack(painter, traits);
    hairBehind(painter, traits);
    body(painter, traits);
    ears(painter, traits);
    face(painter, traits, random);
    beard(painter, traits, random);
    hairFront(painter, traits, random);
    if (traits.merchant == Merchant::Apothecary)
        spectacles(painter, traits);
    // Horns are skipped under a helm. The Horns headwear draws them itself from headwear.
    if (traits.race == Race::Demon && traits.headwear != Headwear::Helm)
        horns(painter, traits);
    headwear(painter, traits);
    lighting(painter, traits);

    // The transform is reset so the vignette and frame work in real pixels and fit the image edge
    // whatever the scale.
    painter.resetTransform();
    const QRectF all(QPointF(0, 0), QSizeF(largeSize));
    PaintKit::vignette(painter, all, 0.75);
    PaintKit::ornateFrame(painter, all, 6, traits.trim.darker(130));
    // The painter must end before grain writes the pixels directly.
    painter.end();
    PaintKit::grain(image, random, 4);
    return image;
}

QImage PortraitPainter::smallFrom(const QImage& large) {
    // Stretches to smallSize without keeping the aspect ratio, using smooth filtering.
    return large.scaled(smallSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PortraitPainter::backdrop(QPainter& painter, const Traits& traits, ArtRandom& random) const {
    const QRectF all(QPointF(0, 0), logicalSize);
    QRadialGradient base(QPointF(100, 90), 190);
    base.setColorAt(0, traits.backdrop);
    base.setColorAt(0.7, mix(traits.backdrop, Qt::black, 0.75));
    base.setColorAt(1, QColor(4, 3, 6));
    painter.fillRect(all, base);
    painter.setPen(Qt::NoPen);
    // A merchant overrides the scene with 10 plus its value: the value 1 reaches case 11 and draws
    // gold, and every other merchant value lands in default along with any scene above 3.
    switch (traits.merchant == Merchant::None ? traits.scene
                                              : 10 + static_cast<int>(traits.merchant)) {
    case 0: {
        // A gothic window with moonlight behind the figure.
        QPainterPath arch;
        // A pointed arch 80 units wide, from x 60 to 140, rising from the bottom edge to a peak at
        // y 6.
        arch.moveTo(60, 250);
        arch.lineTo(60, 70);
        arch.quadTo(60, 18, 100, 6);
        arch.quadTo(140, 18, 140, 70);
        arch.lineTo(140, 250);
        arch.closeSubpath();
        QLinearGradient light(0, 0, 0, 250);
        light.setColorAt(0, QColor(150, 170, 220, 120));
        light.setColorAt(1, QColor(30, 40, 70, 40));
        painter.setBrush(light);
        painter.drawPath(arch);
        painter.setPen(QPen(QColor(10, 10, 16, 200), 3));
        // A vertical and a horizontal bar divide the window into panes.
        painter.drawLine(QPointF(100, 8), QPointF(100, 250));
        painter.drawLine(QPointF(60, 80), QPointF(140, 80));
        painter.setPen(Qt::NoPen);
        break;
    }
    case 1:
        // One draw puts the torch on the left or the right at equal odds.
        PaintKit::torch(painter, QPointF(random.chance(0.5) ? 24 : 176, 92), 0.8);
        break;
    case 2:
        // Eight faint green glows in the lower half, each taking three draws: x, y and radius.
        for (int i = 0; i < 8; ++i)
            PaintKit::glow(painter, QPointF(random.real(0, 200), random.real(120, 250)),
                           random.real(40, 80), QColor(140, 200, 170, 40));
        break;
    case 3:
        for (int i = 0; i < 10; ++i)
            PaintKit::glow(painter, QPointF(random.real(0, 200), random.real(180, 260)),
                           random.real(30, 70), QColor(255, 90, 20, 70));
        break;
    case 11:
        // The demon merchant sits before heaps of gold.
        for (int i = 0; i < 70; ++i) {
            // Seventy coins, each taking five draws: x, y, then red and green for its gold tone.
            const QPointF at(random.real(0, 200), random.real(150, 250));
            painter.setBrush(QColor(random.integer(170, 240), random.integer(130, 170), 40));
            painter.setPen(QPen(QColor(90, 60, 10), 0.8));
            painter.drawEllipse(at, 7, 3.5);
        }
        PaintKit::glow(painter, QPointF(100, 220), 110, QColor(255, 200, 60, 60));
        break;
    default:
        // Shelves of coloured phials behind the apothecary.
        for (int shelf = 0; shelf < 3; ++shelf) {
            const qreal y = 40 + shelf * 55;
            painter.setBrush(QColor(50, 32, 20));
            painter.drawRect(QRectF(0, y + 30, 200, 5));
            // Each phial draws its hue first and then the step to the next one, 14 to 22 units, so
            // how many phials fit on a shelf depends on the draws.
            for (qreal x = 6; x < 196; x += random.real(14, 22)) {
                const QColor liquid = QColor::fromHsv(random.integer(0, 359), 200, 200);
                PaintKit::glow(painter, QPointF(x + 4, y + 22), 12, withAlpha(liquid, 90));
                painter.setBrush(withAlpha(liquid, 210));
                painter.drawRoundedRect(QRectF(x, y + 14, 9, 16), 3, 3);
                painter.setBrush(QColor(90, 70, 50));
                painter.drawRect(QRectF(x + 3, y + 8, 3, 6));
            }
        }
        break;
    }
}

void PortraitPainter::hoodBack(QPainter& painter, const Traits& traits) const {
    // The hood scales with the head: its bottom spans 2.2 head widths on each side, and its peak
    // is 1.5 head heights above the centre.
    const qreal w = traits.headWidth;
    const qreal h = traits.headHeight;
    QPainterPath hood;
    hood.moveTo(centreX - w * 2.2, 250);
    hood.cubicTo(centreX - w * 1.9, centreY - h * 0.4, centreX - w * 1.4, centreY - h * 1.55,
                 centreX, centreY - h * 1.5);
    hood.cubicTo(centreX + w * 1.4, centreY - h * 1.55, centreX + w * 1.9, centreY - h * 0.4,
                 centreX + w * 2.2, 250);
    hood.closeSubpath();
    QLinearGradient cloth(centreX - w * 2, 0, centreX + w * 2, 0);
    cloth.setColorAt(0, traits.cloth.lighter(150));
    cloth.setColorAt(0.45, traits.cloth);
    cloth.setColorAt(1, traits.cloth.darker(260));
    painter.setPen(Qt::NoPen);
    painter.setBrush(cloth);
    painter.drawPath(hood);
    // A dark hollow, nearly opaque at the centre and fading at its rim, fills the opening where
    // the face will sit.
    QRadialGradient hollow(QPointF(centreX, centreY - 6), h * 1.4);
    hollow.setColorAt(0, QColor(0, 0, 0, 250));
    hollow.setColorAt(0.75, QColor(0, 0, 0, 200));
    hollow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(hollow);
    painter.drawEllipse(QPointF(centreX, centreY - 4), w * 1.35, h * 1.25);
}

void PortraitPainter::hairBehind(QPainter& painter, const Traits& traits) const {
    // A hood hides long hair, so nothing is painted behind it.
    if (!traits.longHair || traits.headwear == Headwear::Hood)
        return;
    const qreal w = traits.headWidth;
    QPainterPath hair;
    hair.moveTo(centreX - w * 1.15, centreY - 10);
    hair.cubicTo(centreX - w * 1.3, centreY + 60, centreX - w * 1.2, centreY + 90,
                 centreX - w * 0.9, centreY + 105);
    hair.lineTo(centreX + w * 0.9, centreY + 105);
    hair.cubicTo(centreX + w * 1.2, centreY + 90, centreX + w * 1.3, centreY + 60,
                 centreX + w * 1.15, centreY - 10);
    hair.closeSubpath();
    QLinearGradient shade(centreX - w, 0, centreX + w, 0);
    shade.setColorAt(0, traits.hair.lighter(130));
    shade.setColorAt(1, traits.hair.darker(200));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(hair);
}

void PortraitPainter::body(QPainter& painter, const Traits& traits) const {
    painter.setPen(Qt::NoPen);
    // Neck first, so the collar covers its foot.
    QLinearGradient neck(centreX - 18, 0, centreX + 18, 0);
    neck.setColorAt(0, traits.skin.darker(115));
    neck.setColorAt(1, traits.skin.darker(220));
    painter.setBrush(neck);
    // The neck is 32 units wide, from 30 below the face centre down 50 units, and the shoulders
    // drawn next cover its foot.
    painter.drawRect(QRectF(centreX - 16, centreY + 30, 32, 50));

    QPainterPath shoulders;
    // The shoulders span the full 200-unit width from the bottom edge up to about y 178, and they
    // dip at the middle to form the neckline.
    shoulders.moveTo(0, 250);
    shoulders.lineTo(4, 214);
    shoulders.cubicTo(14, 192, 50, 184, 78, 178);
    shoulders.quadTo(100, 192, 122, 178);
    shoulders.cubicTo(150, 184, 186, 192, 196, 214);
    shoulders.lineTo(200, 250);
    shoulders.closeSubpath();
    QLinearGradient cloth(0, 180, 200, 250);
    cloth.setColorAt(0, traits.cloth.lighter(160));
    cloth.setColorAt(0.5, traits.cloth);
    cloth.setColorAt(1, traits.cloth.darker(250));
    painter.setBrush(cloth);
    painter.drawPath(shoulders);
    // Folds of the cloak.
    painter.setPen(QPen(withAlpha(traits.cloth.darker(300), 160), 2));
    for (const qreal x : {40.0, 62.0, 140.0, 162.0})
        painter.drawLine(QPointF(x, 205), QPointF(x + (x < 100 ? -8 : 8), 250));
    painter.setPen(QPen(traits.trim, 2.5));
    // Two trim lines mark the cloak's front edges and draw closer together towards the bottom.
    painter.drawLine(QPointF(80, 182), QPointF(92, 250));
    painter.drawLine(QPointF(120, 182), QPointF(108, 250));

    if (traits.armour) {
        for (const qreal side : {-1.0, 1.0}) {
            // The pauldrons sit 66 units either side of the centre, and their highlight is offset
            // up and left.
            const QPointF at(centreX + side * 66, 206);
            QRadialGradient metal(at + QPointF(-10, -10), 44);
            metal.setColorAt(0, QColor(200, 200, 205));
            metal.setColorAt(0.4, QColor(110, 110, 118));
            metal.setColorAt(1, QColor(30, 30, 36));
            painter.setPen(QPen(QColor(20, 20, 24), 1.5));
            painter.setBrush(metal);
            painter.drawEllipse(at, 38, 22);
            painter.setBrush(traits.trim);
            painter.setPen(Qt::NoPen);
            for (int rivet = -2; rivet <= 2; ++rivet)
                painter.drawEllipse(at + QPointF(rivet * 12, 14 - std::abs(rivet) * 3), 1.6, 1.6);
        }
    }
    // The cloak clasp.
    QRadialGradient gem(QPointF(centreX - 2, 200), 8);
    // The clasp gem takes its colours from the eye colour, so it matches the eyes.
    gem.setColorAt(0, QColor(255, 230, 230));
    gem.setColorAt(0.4, traits.eyes.lighter(120));
    gem.setColorAt(1, traits.eyes.darker(250));
    painter.setPen(QPen(traits.trim, 2));
    painter.setBrush(gem);
    painter.drawEllipse(QPointF(centreX, 202), 6, 6);
}

QPainterPath PortraitPainter::headShape(const Traits& traits) const {
    const qreal w = traits.headWidth;
    const qreal h = traits.headHeight;
    QPainterPath head;
    // The outline is traced from the crown down the right side to the chin and back up the left.
    // It is widest near eye level, and traits.jaw sets the chin width. The face details, the hood
    // shadow and the rim light all reuse this path as a clip.
    head.moveTo(centreX, centreY - h);
    head.cubicTo(centreX + w * 1.1, centreY - h, centreX + w * 1.05, centreY + h * 0.1,
                 centreX + w * 0.95, centreY + h * 0.25);
    head.cubicTo(centreX + w * 0.85, centreY + h * 0.7, centreX + w * traits.jaw * 0.6,
                 centreY + h * 0.95, centreX, centreY + h * 0.98);
    head.cubicTo(centreX - w * traits.jaw * 0.6, centreY + h * 0.95, centreX - w * 0.85,
                 centreY + h * 0.7, centreX - w * 0.95, centreY + h * 0.25);
    head.cubicTo(centreX - w * 1.05, centreY + h * 0.1, centreX - w * 1.1, centreY - h, centreX,
                 centreY - h);
    head.closeSubpath();
    return head;
}

void PortraitPainter::ears(QPainter& painter, const Traits& traits) const {
    // Wraiths have no ears.
    if (traits.race == Race::Wraith)
        return;
    const qreal w = traits.headWidth;
    const bool pointed = traits.race == Race::Elf || traits.race == Race::Vampire ||
                         traits.race == Race::Demon || traits.race == Race::Orc;
    painter.setPen(QPen(traits.skin.darker(200), 1));
    painter.setBrush(traits.skin.darker(125));
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath ear;
        // Ears are rooted 0.92 head widths out, just inside the head's edge, so the face painted
        // after them covers their inner part.
        const QPointF root(centreX + side * w * 0.92, centreY + 4);
        ear.moveTo(root + QPointF(0, -12));
        if (pointed)
            ear.quadTo(root + QPointF(side * 14, -20), root + QPointF(side * 22, -34));
        else
            ear.quadTo(root + QPointF(side * 12, -14), root + QPointF(side * 10, 2));
        ear.quadTo(root + QPointF(side * 10, 10), root + QPointF(0, 12));
        ear.closeSubpath();
        painter.drawPath(ear);
    }
}

void PortraitPainter::face(QPainter& painter, const Traits& traits, ArtRandom& random) const {
    const qreal w = traits.headWidth;
    const qreal h = traits.headHeight;
    const QPainterPath head = headShape(traits);
    // The highlight centre sits up and to the left by 0.35 head widths and 0.35 head heights, so
    // the light falls from the top left; the skin turns dark by 1.7 head heights.
    QRadialGradient skin(QPointF(centreX - w * 0.35, centreY - h * 0.35), h * 1.7);
    skin.setColorAt(0, traits.skin.lighter(128));
    skin.setColorAt(0.45, traits.skin);
    skin.setColorAt(1, traits.skin.darker(260));
    painter.setPen(QPen(traits.skin.darker(280), 1.2));
    painter.setBrush(skin);
    painter.drawPath(head);

    painter.save();
    // The clip keeps sockets, cheeks, paint and lines inside the face outline.
    painter.setClipPath(head);
    painter.setPen(Qt::NoPen);
    // Sockets and cheekbones give the face its bones.
    const QColor shadow =
        withAlpha(traits.skin.darker(300), traits.race == Race::Undead ? 200 : 110);
    for (const qreal side : {-1.0, 1.0}) {
        QRadialGradient socket(QPointF(centreX + side * w * 0.42, centreY - 2), 16);
        socket.setColorAt(0, shadow);
        socket.setColorAt(1, withAlpha(shadow, 0));
        painter.setBrush(socket);
        painter.drawEllipse(QPointF(centreX + side * w * 0.42, centreY - 2), 16, 13);
        const qreal hollow =
            traits.race == Race::Undead || traits.race == Race::Vampire ? 1.0 : 0.5;
        QRadialGradient cheek(QPointF(centreX + side * w * 0.55, centreY + h * 0.42), 14);
        cheek.setColorAt(0, withAlpha(traits.skin.darker(250), qRound(120 * hollow)));
        cheek.setColorAt(1, withAlpha(traits.skin.darker(250), 0));
        painter.setBrush(cheek);
        painter.drawEllipse(QPointF(centreX + side * w * 0.55, centreY + h * 0.42), 14, 10);
    }
    if (traits.race == Race::Wraith) {
        QRadialGradient mist(QPointF(centreX, centreY), h);
        mist.setColorAt(0, QColor(120, 160, 200, 60));
        mist.setColorAt(1, QColor(0, 0, 0, 160));
        painter.setBrush(mist);
        painter.drawPath(head);
    }
    if (traits.warPaint) {
        painter.setBrush(QColor(20, 20, 60, 170));
        painter.drawRect(QRectF(centreX - w, centreY - 8, w * 2, 12));
    }
    if (traits.race == Race::Demon || traits.merchant == Merchant::Demon) {
        // A demon race or a demon merchant gets four forehead lines and eight draws in all. Only
        // these faces take the draws, so only they shift the later draws made by beard and
        // hairFront.
        painter.setPen(QPen(withAlpha(traits.skin.darker(220), 180), 1.4));
        for (int i = 0; i < 4; ++i) {
            const qreal x = centreX + random.real(-w * 0.6, w * 0.6);
            painter.drawLine(QPointF(x, centreY - h * 0.8),
                             QPointF(x + random.real(-6, 6), centreY - h * 0.45));
        }
        painter.setPen(Qt::NoPen);
    }
    if (traits.aged) {
        painter.setPen(QPen(withAlpha(traits.skin.darker(200), 150), 1));
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i)
            painter.drawArc(QRectF(centreX - w * 0.5, centreY - h * 0.62 + i * 5, w, 10), 20 * 16,
                            140 * 16);
    }
    painter.restore();

    // Eyes are drawn after the clip is lifted, so their glows can spread past the face outline.
    eyes(painter, traits);

    // Nose: a lit ridge and a shadowed side.
    painter.setPen(Qt::NoPen);
    if (traits.race == Race::Undead) {
        // Undead get a dark triangular cavity instead of a nose.
        painter.setBrush(QColor(20, 20, 18));
        QPainterPath cavity;
        cavity.moveTo(centreX, centreY + 8);
        cavity.lineTo(centreX - 5, centreY + 20);
        cavity.lineTo(centreX + 5, centreY + 20);
        cavity.closeSubpath();
        painter.drawPath(cavity);
    } else {
        // Dwarf noses are 26 units long against 22 for other races, and the nostrils and mouth
        // spacing follow from that length.
        const qreal length = traits.race == Race::Dwarf ? 26 : 22;
        QPainterPath side;
        side.moveTo(centreX + 1, centreY + 2);
        side.quadTo(centreX + 8, centreY + length * 0.7, centreX + 7, centreY + length);
        side.quadTo(centreX, centreY + length + 4, centreX - 5, centreY + length);
        side.closeSubpath();
        painter.setBrush(withAlpha(traits.skin.darker(220), 150));
        painter.drawPath(side);
        painter.setPen(
            QPen(withAlpha(traits.skin.lighter(135), 160), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(centreX - 1, centreY + 4),
                         QPointF(centreX - 2, centreY + length - 3));
        painter.setPen(Qt::NoPen);
        if (traits.race == Race::Orc) {
            painter.setBrush(traits.skin.darker(240));
            painter.drawEllipse(QPointF(centreX - 4, centreY + length), 2.5, 1.6);
            painter.drawEllipse(QPointF(centreX + 4, centreY + length), 2.5, 1.6);
        }
    }
    mouth(painter, traits);

    if (traits.scar) {
        painter.setPen(QPen(QColor(150, 60, 60, 210), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(centreX + w * 0.25, centreY - 24),
                         QPointF(centreX + w * 0.7, centreY + 18));
        painter.setPen(QPen(QColor(230, 170, 160, 150), 0.8));
        for (int stitch = 0; stitch < 4; ++stitch) {
            // The four stitches sit at 1/8, 3/8, 5/8 and 7/8 along the scar, each a short line
            // across it.
            const QPointF at = QPointF(centreX + w * 0.25, centreY - 24) +
                               QPointF(w * 0.45, 42) * ((stitch + 0.5) / 4.0);
            painter.drawLine(at + QPointF(-3, 1), at + QPointF(3, -1));
        }
    }
}

void PortraitPainter::eyes(QPainter& painter, const Traits& traits) const {
    const qreal w = traits.headWidth;
    const qreal y = centreY - 2;
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF at(centreX + side * w * 0.42, y);
        const qreal width = w * 0.2;
        QPainterPath eye;
        eye.moveTo(at + QPointF(-width, 0));
        // Elves get a higher upper lid, 8 units up against 6.
        eye.quadTo(at + QPointF(0, traits.race == Race::Elf ? -8 : -6),
                   at + QPointF(width, side * -1.5));
        eye.quadTo(at + QPointF(0, 5), at + QPointF(-width, 0));
        eye.closeSubpath();
        painter.setPen(Qt::NoPen);
        // Glowing eyes are built from a wide halo, a dark almond, a bright core glow and a small
        // iris. Undead and wraith almonds are near black.
        if (traits.glowingEyes) {
            PaintKit::glow(painter, at, 18, withAlpha(traits.eyes, 150));
            painter.setBrush(traits.race == Race::Undead || traits.race == Race::Wraith
                                 ? QColor(10, 12, 14)
                                 : traits.eyes.darker(160));
            painter.drawPath(eye);
            PaintKit::glow(painter, at, 6, QColor(255, 255, 240, 255));
            painter.setBrush(traits.eyes.lighter(130));
            painter.drawEllipse(at, 2.6, 2.6);
        } else {
            // The iris and pupil are clipped to the almond and shifted 0.8 towards the nose. The
            // catchlight is drawn after restore, so it is not clipped.
            painter.setBrush(QColor(215, 205, 190));
            painter.drawPath(eye);
            painter.save();
            painter.setClipPath(eye);
            painter.setBrush(traits.eyes);
            painter.drawEllipse(at + QPointF(side * -0.8, -0.5), 3.6, 3.6);
            painter.setBrush(QColor(8, 6, 6));
            painter.drawEllipse(at + QPointF(side * -0.8, -0.5), 1.6, 1.6);
            painter.restore();
            painter.setBrush(QColor(255, 255, 255, 220));
            painter.drawEllipse(at + QPointF(side * -0.8 + 1.2, -1.6), 0.8, 0.8);
        }
        painter.setPen(QPen(QColor(15, 8, 6, 220), 1.4));
        painter.setBrush(Qt::NoBrush);
        QPainterPath lid;
        lid.moveTo(at + QPointF(-width - 1, 0.5));
        lid.quadTo(at + QPointF(0, -7), at + QPointF(width + 1, side * -1.5));
        painter.drawPath(lid);
        // A brow set low towards the nose: every face here is wary or grim.
        if (traits.race != Race::Undead && traits.race != Race::Wraith) {
            const QColor brow =
                traits.race == Race::Demon ? traits.skin.darker(250) : traits.hair.darker(120);
            // Dwarves and orcs get heavy brows, 4 units wide against 2.6.
            painter.setPen(QPen(brow,
                                traits.race == Race::Dwarf || traits.race == Race::Orc ? 4 : 2.6,
                                Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(at + QPointF(side * -width * 0.9, -7),
                             at + QPointF(side * width * 1.2, -11));
        }
    }
}

void PortraitPainter::spectacles(QPainter& painter, const Traits& traits) const {
    const qreal w = traits.headWidth;
    painter.setPen(QPen(QColor(190, 160, 80), 1.4));
    painter.setBrush(QColor(200, 220, 255, 50));
    for (const qreal side : {-1.0, 1.0})
        painter.drawEllipse(QPointF(centreX + side * w * 0.42, centreY - 2), 8.5, 7.5);
    // The bridge joins the inner rims of the lenses, which are centred on the eyes with a radius
    // of 8.5.
    painter.drawLine(QPointF(centreX - w * 0.42 + 8.5, centreY - 3),
                     QPointF(centreX + w * 0.42 - 8.5, centreY - 3));
}

void PortraitPainter::mouth(QPainter& painter, const Traits& traits) const {
    const qreal h = traits.headHeight;
    const qreal w = traits.headWidth;
    // The mouth sits 0.66 head heights below the face centre, and its half width is 0.36 head
    // widths.
    const qreal y = centreY + h * 0.66;
    const qreal half = w * 0.36;
    // The lip colour is darkened skin mixed 30% towards a dull red.
    const QColor lip = mix(traits.skin.darker(170), QColor(120, 30, 30), 0.3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(lip.darker(160), 1.8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath line;
    line.moveTo(centreX - half, y + 2);
    // The mouth line bows upward, with its control point 4 units above the ends.
    line.quadTo(centreX, y - 2, centreX + half, y + 2);
    painter.drawPath(line);
    painter.setPen(QPen(withAlpha(traits.skin.lighter(120), 120), 1.2));
    painter.drawLine(QPointF(centreX - half * 0.5, y + 5), QPointF(centreX + half * 0.5, y + 5));
    painter.setPen(Qt::NoPen);
    if (traits.race == Race::Orc) {
        painter.setBrush(QColor(235, 225, 200));
        for (const qreal side : {-1.0, 1.0}) {
            QPolygonF tusk;
            // Tusks rise from just below the mouth line to 10 units above it, at 0.7 to 0.8 of the
            // mouth's half width.
            tusk << QPointF(centreX + side * half * 0.7 - 3, y + 3)
                 << QPointF(centreX + side * half * 0.7 + 3, y + 3)
                 << QPointF(centreX + side * half * 0.8, y - 10);
            painter.drawPolygon(tusk);
        }
    } else if (traits.race == Race::Vampire) {
        painter.setBrush(QColor(245, 245, 240));
        for (const qreal side : {-1.0, 1.0}) {
            QPolygonF fang;
            fang << QPointF(centreX + side * 5 - 1.6, y + 1)
                 << QPointF(centreX + side * 5 + 1.6, y + 1) << QPointF(centreX + side * 5, y + 7);
            painter.drawPolygon(fang);
        }
        painter.setBrush(QColor(150, 0, 10));
        // A small dark red ellipse below and to the right of the mouth.
        painter.drawEllipse(QPointF(centreX + 7, y + 9), 0.9, 2.2);
    } else if (traits.race == Race::Undead) {
        painter.setPen(QPen(QColor(40, 40, 36), 1));
        for (int tooth = -3; tooth <= 3; ++tooth)
            painter.drawLine(QPointF(centreX + tooth * 3.5, y - 2),
                             QPointF(centreX + tooth * 3.5, y + 4));
        painter.setPen(Qt::NoPen);
    }
}

void PortraitPainter::beard(QPainter& painter, const Traits& traits, ArtRandom& random) const {
    // Faces without a beard return here, before any random draw.
    if (!traits.beard)
        return;
    const qreal w = traits.headWidth;
    const qreal h = traits.headHeight;
    // The beard length is 95 for dwarves, 70 for apothecaries and 32 for everyone else.
    const qreal length =
        traits.race == Race::Dwarf ? 95 : (traits.merchant == Merchant::Apothecary ? 70 : 32);
    QPainterPath shape;
    // The outline starts at one cheek, curves down past the chin to 0.6 of the length below it,
    // climbs the other cheek, and comes back along the upper lip.
    shape.moveTo(centreX - w * 0.95, centreY + h * 0.15);
    shape.cubicTo(centreX - w * 1.0, centreY + h * 0.9, centreX - w * 0.6,
                  centreY + h + length * 0.7, centreX, centreY + h + length * 0.6);
    shape.cubicTo(centreX + w * 0.6, centreY + h + length * 0.7, centreX + w * 1.0,
                  centreY + h * 0.9, centreX + w * 0.95, centreY + h * 0.15);
    shape.quadTo(centreX + w * 0.6, centreY + h * 0.5, centreX + w * 0.35, centreY + h * 0.55);
    // Leave the mouth a gap in the moustache.
    shape.quadTo(centreX, centreY + h * 0.45, centreX - w * 0.35, centreY + h * 0.55);
    shape.quadTo(centreX - w * 0.6, centreY + h * 0.5, centreX - w * 0.95, centreY + h * 0.15);
    QLinearGradient shade(centreX - w, 0, centreX + w, 0);
    shade.setColorAt(0, traits.hair.lighter(140));
    shade.setColorAt(1, traits.hair.darker(200));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(shape);
    painter.save();
    // Seventy strands are clipped to the beard, each taking x, y, colour and length draws. Each
    // strand slants outward by 8% of its distance from the centre.
    painter.setClipPath(shape);
    for (int i = 0; i < 70; ++i) {
        const qreal x = centreX + random.real(-w, w);
        const qreal y = centreY + random.real(h * 0.3, h + length * 0.6);
        painter.setPen(
            QPen(random.chance(0.5) ? traits.hair.lighter(160) : traits.hair.darker(230), 0.8));
        painter.drawLine(QPointF(x, y), QPointF(x + (x - centreX) * 0.08, y + random.real(8, 18)));
    }
    painter.restore();
    // Dwarves get a trim-coloured clasp 30% of the way down the beard.
    if (traits.race == Race::Dwarf) {
        painter.setBrush(traits.trim);
        painter.setPen(QPen(traits.trim.darker(200), 0.8));
        painter.drawRoundedRect(QRectF(centreX - 6, centreY + h + length * 0.3, 12, 8), 2, 2);
    }
}

void PortraitPainter::hairFront(QPainter& painter, const Traits& traits, ArtRandom& random) const {
    // Front hair shows only on bare heads and under circlets; every other headwear covers it.
    if (traits.headwear != Headwear::Bare && traits.headwear != Headwear::Circlet)
        return;
    // Undead without long hair are bald and take no draws here.
    if (traits.race == Race::Undead && !traits.longHair)
        return;
    const qreal w = traits.headWidth;
    const qreal h = traits.headHeight;
    QPainterPath cap;
    cap.moveTo(centreX - w * 1.02, centreY - 4);
    cap.cubicTo(centreX - w * 1.2, centreY - h * 1.2, centreX + w * 1.2, centreY - h * 1.2,
                centreX + w * 1.02, centreY - 4);
    // Vampire hair ends in a single smooth point that dips to 0.45 head heights above the centre.
    if (traits.race == Race::Vampire) {
        cap.quadTo(centreX + w * 0.6, centreY - h * 0.7, centreX, centreY - h * 0.45);
        cap.quadTo(centreX - w * 0.6, centreY - h * 0.7, centreX - w * 1.02, centreY - 4);
    } else {
        const int locks = 5;
        // Six points from right to left cut a jagged fringe. With a head width of 40, x steps 16
        // units from centreX + 40 to centreX - 40, and each point rises a random 0.5 to 0.7 head
        // heights.
        for (int i = locks; i >= 0; --i) {
            const qreal x = centreX - w * 1.0 + w * 2.0 * i / locks;
            cap.lineTo(x, centreY - h * random.real(0.5, 0.7));
        }
    }
    cap.closeSubpath();
    QLinearGradient shade(centreX - w, centreY - h, centreX + w, centreY);
    shade.setColorAt(0, traits.hair.lighter(150));
    shade.setColorAt(1, traits.hair.darker(220));
    painter.setPen(QPen(traits.hair.darker(260), 1));
    painter.setBrush(shade);
    painter.drawPath(cap);
}

void PortraitPainter::horns(QPainter& painter, const Traits& traits) const {
    const qreal w = traits.headWidth;
    const qreal h = traits.headHeight;
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath horn;
        // Horns grow from 0.55 head widths either side, 0.8 head heights above the centre, and
        // curve out 52 units and up 70.
        const QPointF root(centreX + side * w * 0.55, centreY - h * 0.8);
        horn.moveTo(root + QPointF(-side * 7, 4));
        horn.cubicTo(root + QPointF(side * 10, -30), root + QPointF(side * 40, -40),
                     root + QPointF(side * 52, -70));
        horn.cubicTo(root + QPointF(side * 30, -34), root + QPointF(side * 14, -18),
                     root + QPointF(side * 9, 6));
        horn.closeSubpath();
        // The bone shades from a dark root to a pale tip.
        QLinearGradient bone(root, root + QPointF(side * 50, -70));
        bone.setColorAt(0, QColor(60, 40, 30));
        bone.setColorAt(0.6, QColor(170, 150, 120));
        bone.setColorAt(1, QColor(230, 220, 200));
        painter.setPen(QPen(QColor(30, 20, 14), 1));
        painter.setBrush(bone);
        painter.drawPath(horn);
    }
}

void PortraitPainter::headwear(QPainter& painter, const Traits& traits) const {
    const qreal w = traits.headWidth;
    const qreal h = traits.headHeight;
    switch (traits.headwear) {
    case Headwear::Bare:
        return;
    case Headwear::Hood: {
        // The hood's front edge, and the shadow it throws over the brow.
        QPainterPath rim;
        rim.moveTo(centreX - w * 1.3, centreY + h * 0.9);
        rim.cubicTo(centreX - w * 1.45, centreY - h * 0.8, centreX - w * 0.8, centreY - h * 1.32,
                    centreX, centreY - h * 1.3);
        rim.cubicTo(centreX + w * 0.8, centreY - h * 1.32, centreX + w * 1.45, centreY - h * 0.8,
                    centreX + w * 1.3, centreY + h * 0.9);
        rim.cubicTo(centreX + w * 1.15, centreY - h * 0.6, centreX + w * 0.7, centreY - h * 1.02,
                    centreX, centreY - h * 1.02);
        rim.cubicTo(centreX - w * 0.7, centreY - h * 1.02, centreX - w * 1.15, centreY - h * 0.6,
                    centreX - w * 1.3, centreY + h * 0.9);
        QLinearGradient cloth(centreX - w, 0, centreX + w, 0);
        cloth.setColorAt(0, traits.cloth.lighter(170));
        cloth.setColorAt(1, traits.cloth.darker(200));
        painter.setPen(QPen(traits.cloth.darker(300), 1));
        painter.setBrush(cloth);
        painter.drawPath(rim);
        QLinearGradient shadow(0, centreY - h, 0, centreY + 4);
        shadow.setColorAt(0, QColor(0, 0, 0, 200));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        painter.save();
        painter.setClipPath(headShape(traits));
        // The shadow fills the full width, but the head clip keeps it on the face, darkest at the
        // crown and clear just below the eyes.
        painter.fillRect(QRectF(0, centreY - h, 200, h + 6), shadow);
        painter.restore();
        return;
    }
    case Headwear::Helm:
    case Headwear::Horns: {
        QPainterPath dome;
        // The dome runs down to 6 above the centre, and its brow edge is cut straight at 14 above.
        dome.moveTo(centreX - w * 1.12, centreY - 6);
        dome.cubicTo(centreX - w * 1.2, centreY - h * 1.45, centreX + w * 1.2, centreY - h * 1.45,
                     centreX + w * 1.12, centreY - 6);
        dome.lineTo(centreX + w * 1.12, centreY - 14);
        dome.lineTo(centreX - w * 1.12, centreY - 14);
        dome.closeSubpath();
        QRadialGradient metal(QPointF(centreX - w * 0.4, centreY - h * 0.9), h * 1.5);
        metal.setColorAt(0, QColor(230, 230, 235));
        metal.setColorAt(0.3, QColor(130, 130, 140));
        metal.setColorAt(1, QColor(25, 25, 30));
        painter.setPen(QPen(QColor(15, 15, 18), 1.2));
        painter.setBrush(metal);
        painter.drawPath(dome);
        painter.setBrush(traits.trim.darker(120));
        painter.drawRect(QRectF(centreX - w * 1.14, centreY - 20, w * 2.28, 8));
        painter.setBrush(metal);
        // A nose guard 7 units wide runs 30 units down from the brow band.
        painter.drawRect(QRectF(centreX - 3.5, centreY - 14, 7, 30));
        painter.setPen(QPen(QColor(15, 15, 18), 1.5));
        painter.drawLine(QPointF(centreX, centreY - h * 1.05), QPointF(centreX, centreY - 20));
        if (traits.headwear == Headwear::Horns)
            horns(painter, traits);
        return;
    }
    case Headwear::Circlet: {
        const qreal y = centreY - h * 0.55;
        painter.setPen(QPen(traits.trim.darker(220), 1));
        QLinearGradient gold(0, y - 10, 0, y + 6);
        gold.setColorAt(0, traits.trim.lighter(150));
        gold.setColorAt(1, traits.trim.darker(180));
        painter.setBrush(gold);
        QPainterPath band;
        band.moveTo(centreX - w * 1.02, y + 4);
        // Seven spikes spread across the head; spikes 0, 3 and 6 are 16 units tall and the rest
        // are 9.
        for (int spike = 0; spike <= 6; ++spike) {
            const qreal x = centreX - w + w * 2 * spike / 6.0;
            band.lineTo(x - 3, y - 2);
            band.lineTo(x, y - (spike % 3 == 0 ? 16 : 9));
            band.lineTo(x + 3, y - 2);
        }
        band.lineTo(centreX + w * 1.02, y + 4);
        band.closeSubpath();
        painter.drawPath(band);
        // A gem in the eye colour sits at the centre of the band.
        PaintKit::glow(painter, QPointF(centreX, y), 8, withAlpha(traits.eyes.lighter(140), 200));
        painter.setBrush(traits.eyes.lighter(110));
        painter.drawEllipse(QPointF(centreX, y), 3, 3);
        return;
    }
    case Headwear::WizardHat: {
        QLinearGradient felt(centreX - w, 0, centreX + w, 0);
        felt.setColorAt(0, traits.cloth.lighter(160));
        felt.setColorAt(1, traits.cloth.darker(250));
        painter.setPen(QPen(traits.cloth.darker(300), 1));
        painter.setBrush(felt);
        QPainterPath cone;
        cone.moveTo(centreX - w * 0.95, centreY - h * 0.6);
        // The hat's tip leans right, to 1.5 head widths out and 2.05 head heights above the
        // centre.
        cone.cubicTo(centreX - w * 0.5, centreY - h * 1.4, centreX + w * 0.2, centreY - h * 1.9,
                     centreX + w * 1.5, centreY - h * 2.05);
        cone.cubicTo(centreX + w * 0.6, centreY - h * 1.6, centreX + w * 0.8, centreY - h * 1.1,
                     centreX + w * 0.95, centreY - h * 0.6);
        cone.closeSubpath();
        painter.drawPath(cone);
        // The brim is a flat ellipse 1.7 head widths across on each side.
        painter.drawEllipse(QPointF(centreX, centreY - h * 0.58), w * 1.7, h * 0.16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(traits.trim);
        painter.drawRect(QRectF(centreX - w * 0.9, centreY - h * 0.78, w * 1.8, 5));
        PaintKit::glow(painter, QPointF(centreX + w * 0.2, centreY - h * 1.2), 7,
                       QColor(255, 240, 180, 220));
        return;
    }
    }
}

void PortraitPainter::lighting(QPainter& painter, const Traits& traits) const {
    painter.save();
    // Plus mode adds the glow's colour to the pixels below, brightening the left side instead of
    // covering it.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    // Scene 0 gets a cool blue and every other scene a warm orange. The tint follows traits.scene
    // even for merchants, whose backdrop ignores the scene.
    const QColor warm = traits.scene == 0 ? QColor(40, 50, 80) : QColor(70, 36, 10);
    PaintKit::glow(painter, QPointF(10, 110), 130, withAlpha(warm, 255));
    painter.restore();
    // A cold rim light along the shadowed side of the face.
    painter.save();
    painter.setClipPath(headShape(traits));
    const qreal right = centreX + traits.headWidth;
    // The rim light fades from the head's right edge to 14 units inside it, and the head clip
    // keeps it on the face.
    QLinearGradient rim(right, 0, right - 14, 0);
    rim.setColorAt(0, QColor(150, 180, 230, 90));
    rim.setColorAt(1, QColor(150, 180, 230, 0));
    painter.fillRect(QRectF(right - 14, 0, 14, 250), rim);
    painter.restore();
}

} // namespace gloomveil::assetgen
