#pragma once

#include <QImage>
#include <QSize>

class QPainter;
class QPointF;

namespace gloomveil::assetgen {

class ArtRandom;

// The full-window backdrops: the lobby's castle night, the sign-up graveyard, the game
// screen's charred parchment and the information windows' torch-lit wall.
class BackdropPainter {
public:
    static constexpr QSize windowSize{800, 600};
    static constexpr QSize panelSize{640, 480};

    QImage castleNight() const;
    QImage graveyard() const;
    QImage charredParchment() const;
    QImage torchlitHall() const;

private:
    static void deadTree(QPainter& painter, const QPointF& base, qreal length, qreal angle,
                         int depth, ArtRandom& random);
    static void castle(QPainter& painter, ArtRandom& random);
    static void mistBands(QPainter& painter, const QSize& size, ArtRandom& random,
                          const QColor& tint, qreal top, qreal bottom);
    static void gravestone(QPainter& painter, const QPointF& base, qreal scale, int shape,
                           ArtRandom& random);
};

} // namespace gloomveil::assetgen
