#pragma once

#include "ShooterEngine.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

class QPainter;

namespace gloomveil::shooter {

/// A sprite sheet and its mask (white where the ground shows).
struct MaskedSheet {
    QImage sprite;
    QImage mask;
    bool isNull() const { return sprite.isNull() || mask.isNull(); }
};

/// The shooter's pictures from the program folder's graphics folder, and
/// the composition of one frame onto the back buffer: the background
/// scrolled, then every sprite in two passes (its mask ANDed, then the
/// sprite ORed), so the black of a sprite is transparent.
class ShooterArt {
public:
    /// The graphics folder ("SpaceShooter/grx" under the program folder).
    explicit ShooterArt(QString folder);

    /// Loads the pictures every level shares; the files that could not be
    /// read, by name (empty when all were there).
    QStringList loadCommon();
    /// The level's enemies and background; the files that could not be read.
    QStringList loadLevel(const LevelData& level);

    const MaskedSheet& ship(ShipType type) const {
        return m_ships[static_cast<std::size_t>(type)];
    }
    const QImage& shot() const { return m_shot.sprite; }
    const QImage& bonusStrip() const { return m_bonus.sprite; }
    QImage picture(const QString& name) const;

    /// One whole frame of the game as it stands.
    void compose(QImage& buffer, const ShooterState& state) const;
    /// The background alone (the window's ground is tiled with it).
    const QImage& background() const { return m_background; }

private:
    MaskedSheet loadSheet(const QString& sprite, const QString& mask, QStringList& missing) const;
    static void blit(QPainter& painter, const MaskedSheet& sheet, int x, int y, const QRect& source);

    QString m_folder;
    std::array<MaskedSheet, 3> m_ships;
    MaskedSheet m_shot;
    MaskedSheet m_explosion;
    MaskedSheet m_bonus;
    MaskedSheet m_enemy;
    QImage m_background;
};

/// The back buffer: the field's size, in a format the raster operations of
/// the two-pass blit work on.
QImage makeBackBuffer();

} // namespace gloomveil::shooter
