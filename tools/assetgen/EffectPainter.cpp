/*
 * Paints the shooter's effect sprites onto transparent canvases and passes each finished drawing
 * to SpriteSheet::fromCoverage. The shot is a single radial orb. The explosion and bonus strips
 * are laid out left to right: the painter is translated by one frame width per frame, so each
 * frame is drawn in its own local coordinates. Only the explosion draws from ArtRandom, for its
 * sparks.
 */
#include "EffectPainter.h"

#include "ArtFonts.h"
#include "ArtRandom.h"
#include "PaintKit.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace gloomveil::assetgen {

SpriteSheet EffectPainter::shot() const {
    QImage drawing = PaintKit::transparentCanvas(shotSize);
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centre and radius are half of the 14 x 14 canvas, so the orb reaches every edge, where its
    // last stop is fully transparent.
    QRadialGradient orb(QPointF(7, 7), 7);
    orb.setColorAt(0, QColor(255, 255, 240));
    orb.setColorAt(0.35, QColor(140, 255, 120));
    orb.setColorAt(0.8, QColor(30, 160, 60));
    orb.setColorAt(1, QColor(30, 160, 60, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(orb);
    painter.drawEllipse(QPointF(7, 7), 7, 7);
    painter.end();
    return SpriteSheet::fromCoverage(drawing);
}

SpriteSheet EffectPainter::explosion() const {
    // One generator serves the sparks of all seven frames.
    ArtRandom random(u"explosion");
    QImage drawing = PaintKit::transparentCanvas(
        QSize(explosionFrame.width() * explosionFrames, explosionFrame.height()));
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int frame = 0; frame < explosionFrames; ++frame) {
        painter.save();
        painter.translate(frame * explosionFrame.width(), 0);
        // The clip is set after the translate, so it covers only this frame's 66 x 53 cell and
        // growing smoke cannot spill into a neighbour.
        painter.setClipRect(QRect(QPoint(0, 0), explosionFrame));
        const QPointF centre(33, 26.5);
        // growth runs from 1/7 ≈ 0.14 in frame 0 to 1 in frame 6, while heat falls from 0.86 to 0.
        const qreal growth = (frame + 1) / qreal(explosionFrames);
        const qreal heat = 1.0 - growth;
        // Smoke first, the fire over it, sparks last.
        for (int puff = 0; puff < 6; ++puff) {
            // Six puffs sit 1.047 radians (about 60°) apart, and the ring turns 0.3 radians per
            // frame. In frame 6 they lie 14 from the centre with radius 20.
            const qreal angle = puff * 1.047 + frame * 0.3;
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * 14 * growth;
            QRadialGradient smoke(at, 6 + 14 * growth);
            // Smoke thickens as it spreads: 220 × (0.4 + 0.6 × growth) gives alpha 107 in frame 0
            // and 220 in frame 6.
            smoke.setColorAt(0, QColor(70, 60, 60, qRound(220 * (0.4 + growth * 0.6))));
            smoke.setColorAt(1, QColor(40, 36, 36, 0));
            painter.setBrush(smoke);
            painter.drawEllipse(at, 6 + 14 * growth, 6 + 14 * growth);
        }
        // Frames 5 and 6 get no fire, so the blast ends as smoke and sparks only.
        if (frame < 5) {
            QRadialGradient fire(centre, 8 + 20 * growth);
            fire.setColorAt(0, QColor(255, 255, 220));
            // The middle stops fade with heat; in frame 0 the yellow stop has alpha 255 × (0.5 +
            // 0.43) ≈ 237.
            fire.setColorAt(0.3, QColor(255, 200, 60, qRound(255 * (0.5 + heat / 2))));
            fire.setColorAt(0.7, QColor(230, 70, 10, qRound(230 * heat + 25)));
            fire.setColorAt(1, QColor(120, 20, 0, 0));
            painter.setBrush(fire);
            painter.drawEllipse(centre, 8 + 20 * growth, (8 + 20 * growth) * 0.85);
        }
        for (int spark = 0; spark < 10; ++spark) {
            // Each spark takes an angle, a distance of 10 to 30 scaled by growth, and a green
            // level, so the sparks fly further out as the frames advance.
            const qreal angle = random.real(0, 6.283);
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle) * 0.8) *
                                            random.real(10, 30) * growth;
            painter.setBrush(QColor(255, random.integer(150, 230), 60));
            painter.drawEllipse(at, 1.4, 1.4);
        }
        // Drops this frame's translation and clip, because the next translate is measured from the
        // canvas origin.
        painter.restore();
    }
    painter.end();
    return SpriteSheet::fromCoverage(drawing);
}

SpriteSheet EffectPainter::bonuses() const {
    QImage drawing =
        PaintKit::transparentCanvas(QSize(bonusFrame.width() * bonusKinds, bonusFrame.height()));
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    // Indexed by kind, in the order of the kinds listed in the header.
    const QColor colours[bonusKinds] = {QColor(220, 40, 30), QColor(60, 140, 255),
                                        QColor(60, 210, 90), QColor(150, 40, 200),
                                        QColor(240, 190, 60)};
    const QString glyphs[bonusKinds] = {QStringLiteral("\u2620"), QStringLiteral("\u25C9"),
                                        QStringLiteral("\u271A"), QStringLiteral("\u2623"),
                                        QStringLiteral("\u2605")};
    for (int kind = 0; kind < bonusKinds; ++kind) {
        painter.save();
        painter.translate(kind * bonusFrame.width(), 0);
        const QPointF centre(15, 15);
        // The gradient centre sits up and left of the orb, so the light appears to come from the
        // top-left.
        QRadialGradient orb(QPointF(11, 10), 18);
        orb.setColorAt(0, colours[kind].lighter(170));
        orb.setColorAt(0.6, colours[kind]);
        orb.setColorAt(1, colours[kind].darker(300));
        painter.setPen(QPen(QColor(230, 200, 120), 1.5));
        painter.setBrush(orb);
        // Radius 13.5 plus half of the 1.5 pen reaches 29.25, inside the 30-pixel frame. There is
        // no clip in this loop, so the orb has to stay within that size.
        painter.drawEllipse(centre, 13.5, 13.5);
        PaintKit::engravedText(painter, QRectF(0, 0, 30, 30), glyphs[kind],
                               ArtFonts::sans(17, true), QColor(255, 255, 245),
                               QColor(200, 190, 170));
        painter.restore();
    }
    painter.end();
    return SpriteSheet::fromCoverage(drawing);
}

} // namespace gloomveil::assetgen
