/*
 * Paints the hand icons, the misc icons and the pressed look of a portrait. hand and misc both
 * scale a 100-unit design box to their pixel size times ratio. The hand sits on an opaque dark
 * tile over a warm glow and comes from gauntletHand, which draws a right gauntlet and mirrors it
 * for the left. pressed alters an existing portrait instead of drawing from scratch.
 */
#include "IconPainter.h"

#include "ArtFonts.h"
#include "PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace gloomveil::assetgen {

void IconPainter::gauntletHand(QPainter& painter, bool left) {
    painter.save();
    // Mirrors about the box's centre line: x becomes 100 − x, so one shape serves both hands.
    if (left) {
        painter.translate(100, 0);
        painter.scale(-1, 1);
    }
    QLinearGradient metal(20, 20, 80, 90);
    metal.setColorAt(0, QColor(220, 220, 226));
    metal.setColorAt(0.5, QColor(120, 120, 130));
    metal.setColorAt(1, QColor(40, 40, 46));
    painter.setPen(QPen(QColor(10, 10, 12), 2));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(28, 48, 44, 38), 8, 8);
    // Finger tops start at 14 + |finger − 1.5| × 5, that is 21.5, 16.5, 16.5 and 21.5, so the
    // middle two reach highest.
    for (int finger = 0; finger < 4; ++finger)
        painter.drawRoundedRect(QRectF(29 + finger * 11, 14 + std::abs(finger - 1.5) * 5, 9, 40),
                                4.5, 4.5);
    painter.save();
    // The thumb is rotated −35° about its base at (70, 62). The inner save and restore keep that
    // rotation off the cuff.
    painter.translate(70, 62);
    painter.rotate(-35);
    painter.drawRoundedRect(QRectF(-4, -24, 10, 28), 5, 5);
    painter.restore();
    painter.setBrush(QColor(110, 30, 30));
    painter.drawRect(QRectF(26, 82, 48, 12));
    // Removes the mirroring, so the caller's painter is returned as it was given.
    painter.restore();
}

QImage IconPainter::hand(int number, int ratio) const {
    // ratio multiplies the pixel size: 2 gives a 64 x 64 tile, scaled 0.64 from the box.
    QImage image = PaintKit::canvas(handSize * ratio, QColor(16, 14, 18));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio * handSize.width() / 100.0, ratio * handSize.height() / 100.0);
    PaintKit::glow(painter, QPointF(50, 50), 50, QColor(200, 150, 80, 60));
    // Only number 1 gives the left hand; any other number draws the right one.
    gauntletHand(painter, number == 1);
    painter.end();
    return image;
}

QImage IconPainter::misc(int number, int ratio) const {
    QImage image = PaintKit::transparentCanvas(miscSize * ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio * miscSize.width() / 100.0, ratio * miscSize.height() / 100.0);
    // Cases 1 to 3 draw skull, dice and coin; 4 and any other number draw the level badge.
    switch (number) {
    case 1:
        PaintKit::glow(painter, QPointF(50, 50), 50, QColor(200, 20, 20, 120));
        PaintKit::engravedText(painter, QRectF(0, 0, 100, 100), QStringLiteral("\u2620"),
                               ArtFonts::sans(80, true), QColor(250, 245, 230),
                               QColor(150, 140, 120));
        break;
    case 2: {
        QLinearGradient bone(10, 10, 90, 90);
        bone.setColorAt(0, QColor(250, 245, 230));
        bone.setColorAt(1, QColor(170, 150, 120));
        painter.setPen(QPen(QColor(40, 30, 20), 3));
        painter.setBrush(bone);
        painter.drawRoundedRect(QRectF(12, 12, 76, 76), 14, 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(140, 10, 20));
        // Five pips: the four corners at 30 and 70, plus the centre.
        for (const QPointF pip :
             {QPointF(30, 30), QPointF(70, 30), QPointF(50, 50), QPointF(30, 70), QPointF(70, 70)})
            painter.drawEllipse(pip, 7, 7);
        break;
    }
    case 3: {
        QRadialGradient gold(QPointF(40, 38), 50);
        gold.setColorAt(0, QColor(255, 240, 170));
        gold.setColorAt(0.5, QColor(220, 170, 50));
        gold.setColorAt(1, QColor(120, 80, 10));
        painter.setPen(QPen(QColor(90, 60, 10), 3));
        painter.setBrush(gold);
        painter.drawEllipse(QPointF(50, 50), 40, 40);
        painter.setPen(QPen(QColor(140, 100, 20), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(50, 50), 31, 31);
        PaintKit::engravedText(painter, QRectF(0, 0, 100, 100), QStringLiteral("\u2654"),
                               ArtFonts::sans(42, true), QColor(255, 240, 170),
                               QColor(150, 100, 20));
        break;
    }
    default: {
        QPainterPath shield;
        shield.moveTo(14, 10);
        shield.lineTo(86, 10);
        shield.cubicTo(88, 56, 70, 80, 50, 94);
        shield.cubicTo(30, 80, 12, 56, 14, 10);
        QLinearGradient face(0, 10, 0, 94);
        face.setColorAt(0, QColor(130, 20, 30));
        face.setColorAt(1, QColor(40, 4, 10));
        painter.setPen(QPen(QColor(220, 180, 80), 5));
        painter.setBrush(face);
        painter.drawPath(shield);
        PaintKit::engravedText(painter, QRectF(0, 4, 100, 80), QStringLiteral("\u2605"),
                               ArtFonts::sans(48, true), QColor(255, 230, 150),
                               QColor(170, 120, 30));
        break;
    }
    }
    painter.end();
    return image;
}

QImage IconPainter::pressed(const QImage& smallPortrait) {
    // Converted to premultiplied ARGB, a format QPainter can paint into whatever the portrait's
    // own format is.
    QImage image = smallPortrait.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QRectF all(QPointF(0, 0), QSizeF(image.size()));
    // Darkens the whole portrait first with translucent black (alpha 90).
    painter.fillRect(all, QColor(0, 0, 0, 90));
    // Light from the top-left falls on the lower edge of a sunken picture.
    QLinearGradient bevel(all.topLeft(), all.bottomRight());
    bevel.setColorAt(0, QColor(0, 0, 0, 160));
    bevel.setColorAt(1, QColor(255, 220, 160, 120));
    // The 4-wide pen is centred on a rectangle inset by 2, so the bevel covers exactly the outer 4
    // pixels. On a 32-pixel portrait that is 0–4 and 28–32.
    painter.setPen(QPen(QBrush(bevel), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(all.adjusted(2, 2, -2, -2));
    painter.end();
    return image;
}

} // namespace gloomveil::assetgen
