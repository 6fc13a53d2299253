#pragma once

#include "MapCodes.h"

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace gloomveil::assetgen {

class ArtRandom;

// The map's cell pictures, numbered as MapPicture (the map codes name them through
// pictureOfMapCode), plus the keyed
// pictures (unexplored, path, player, wall). A cell is 320 twips, 21 pixels.
class MapTilePainter {
public:
    static constexpr int count = MapPictureCount;
    static constexpr QSize size{21, 21};
    static constexpr int playerNumber = static_cast<int>(MapPicture::Player);

    QImage numbered(int number, int ratio = 1) const;
    // "grey", "path", "player" or "wall"; a null image for any other key.
    QImage keyed(const QString& key, int ratio = 1) const;

private:
    enum class Ground { Flagstone, Grass, Sand, Dirt, Stone };
    static void ground(QPainter& painter, Ground kind, ArtRandom& random);
    static void wall(QPainter& painter, ArtRandom& random);
    static void water(QPainter& painter, bool deep, ArtRandom& random);
    static void figure(QPainter& painter, const QPointF& at, qreal scale, const QColor& cloak);
    static void people(QPainter& painter, int count);
    static QImage player(int ratio);
    static QImage fog(int ratio);
    static void draw(QPainter& painter, int number, ArtRandom& random);
};

} // namespace gloomveil::assetgen
