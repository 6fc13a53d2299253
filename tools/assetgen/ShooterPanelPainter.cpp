#include "ShooterPanelPainter.h"

#include "ArtFonts.h"
#include "ArtRandom.h"
#include "PaintKit.h"
#include "ShipPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace gloomveil::assetgen {

// Paints the shooter's launch art around a gold-coin and ship motif: a square logo with a ship
// over a coin, a wide title banner over a pile of coins, and a keyboard picture of the arrow keys
// and space bar. Each method paints on a fresh canvas of the matching header size and ends its
// painter before returning the image. The logo borrows its ship from ShipPainter's sheet, so a
// change to that sheet changes the logo too. None of the methods share state.
QImage ShooterPanelPainter::logo() const {
    QImage image = PaintKit::canvas(logoSize, QColor(8, 6, 14));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // 33.5 is the middle of a 67-pixel canvas, so the glow and coin are centred exactly.
    const QPointF centre(33.5, 33.5);
    PaintKit::glow(painter, centre, 34, QColor(255, 170, 60, 120));
    // The focus sits up and left of the centre, so the coin's bright highlight falls toward the
    // top-left.
    QRadialGradient coin(QPointF(28, 26), 34);
    coin.setColorAt(0, QColor(255, 240, 170));
    coin.setColorAt(0.6, QColor(210, 160, 50));
    coin.setColorAt(1, QColor(100, 60, 10));
    painter.setPen(QPen(QColor(80, 50, 10), 2));
    painter.setBrush(coin);
    painter.drawEllipse(centre, 28, 28);
    // Takes the second frame of ship type 0: the copy rectangle starts one frame width in, at x =
    // frameSize(0).width().
    const SpriteSheet ship = ShipPainter().sheet(0);
    const QImage frame = ship.sprite.copy(
        QRect(QPoint(ShipPainter::frameSize(0).width(), 0), ShipPainter::frameSize(0)));
    const QImage mask = ship.mask.copy(
        QRect(QPoint(ShipPainter::frameSize(0).width(), 0), ShipPainter::frameSize(0)));
    QImage cutout = frame.convertToFormat(QImage::Format_ARGB32);
    // Every pixel whose mask red channel is above zero becomes fully transparent, leaving only the
    // ship's body to draw over the coin.
    for (int y = 0; y < cutout.height(); ++y)
        for (int x = 0; x < cutout.width(); ++x)
            if (qRed(mask.pixel(x, y)) > 0)
                cutout.setPixel(x, y, qRgba(0, 0, 0, 0));
    // The cut-out is scaled into a 34 × 37 box whose centre lies half a pixel above the coin's
    // centre (top at 33.5 − 19, bottom at 33.5 + 18).
    painter.drawImage(QRectF(centre.x() - 17, centre.y() - 19, 34, 37), cutout);
    painter.end();
    return image;
}

QImage ShooterPanelPainter::banner() const {
    ArtRandom random(u"shooter-banner");
    QImage image = PaintKit::canvas(bannerSize, QColor(6, 4, 12));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(bannerSize));
    QLinearGradient sky(0, 0, bannerSize.width(), 0);
    sky.setColorAt(0, QColor(30, 10, 40));
    sky.setColorAt(1, QColor(8, 4, 20));
    painter.fillRect(all, sky);
    // Stars go on before the glow and coins, so the coins cover them.
    PaintKit::stars(painter, all, random, 90);
    PaintKit::glow(painter, QPointF(330, 32), 90, QColor(255, 170, 40, 90));
    painter.setPen(QPen(QColor(90, 60, 10), 1));
    // Fourteen coins are scattered over the right-hand part of the banner (x 290–390), clear of
    // the title box, which spans x 12–292.
    for (int coin = 0; coin < 14; ++coin) {
        QRadialGradient gold(QPointF(0, 0), 8);
        const QPointF at(random.real(290, 390), random.real(10, 56));
        // The gradient is built at the origin and then moved, with its centre 2 px up-left of each
        // coin so that every coin is lit from the same side.
        gold.setCenter(at - QPointF(2, 2));
        gold.setFocalPoint(at - QPointF(2, 2));
        gold.setColorAt(0, QColor(255, 240, 170));
        gold.setColorAt(1, QColor(170, 110, 20));
        painter.setBrush(gold);
        painter.drawEllipse(at, 7, 7);
    }
    PaintKit::engravedText(painter, QRectF(12, 0, 280, 64), QStringLiteral("SKYREND"),
                           ArtFonts::serif(36, true), QColor(255, 230, 150), QColor(150, 80, 20),
                           Qt::AlignLeft | Qt::AlignVCenter);
    // The frame is painted last, so nothing covers it.
    PaintKit::ornateFrame(painter, all, 3, QColor(170, 130, 60));
    painter.end();
    return image;
}

QImage ShooterPanelPainter::controls() const {
    QImage image = PaintKit::canvas(controlsSize, QColor(14, 12, 18));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Draws one key cap: a lighter-to-darker gradient face, a gold outline and a label sized to
    // half the key's height.
    const auto key = [&](const QRectF& rect, const QString& label) {
        QLinearGradient face(rect.topLeft(), rect.bottomLeft());
        face.setColorAt(0, QColor(90, 86, 96));
        face.setColorAt(1, QColor(36, 34, 40));
        painter.setPen(QPen(QColor(200, 170, 90), 1.2));
        painter.setBrush(face);
        painter.drawRoundedRect(rect, 4, 4);
        painter.setPen(QColor(240, 230, 210));
        // Label size follows the key, e.g. 26 × 0.5 = 13 for the arrows and 16 × 0.5 = 8 for
        // SPACE.
        painter.setFont(ArtFonts::sans(rect.height() * 0.5, true));
        painter.drawText(rect, Qt::AlignCenter, label);
    };
    // The arrows form an inverted T with 3 px gaps (the left key ends at x 42, the up and down
    // keys start at 45). The up key sits over the down key in the middle column.
    key(QRectF(45, 8, 30, 26), QStringLiteral("\u2191"));
    key(QRectF(12, 38, 30, 26), QStringLiteral("\u2190"));
    key(QRectF(45, 38, 30, 26), QStringLiteral("\u2193"));
    key(QRectF(78, 38, 30, 26), QStringLiteral("\u2192"));
    // The space bar spans x 12–108, the full width of the arrow row above it.
    key(QRectF(12, 68, 96, 16), QStringLiteral("SPACE"));
    painter.end();
    return image;
}

} // namespace gloomveil::assetgen
