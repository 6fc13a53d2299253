/*
 * Loads the shooter's sprite sheets, masks and background from one folder and draws a game frame
 * from them. loadCommon and loadLevel fill the sheets and return the names of files that failed,
 * leaving those pictures null. compose paints the background and then each active sprite through
 * blit, which skips a sheet with either half null, so a frame can still be drawn with pictures
 * missing. Blitted pictures are converted to 32-bit RGB, so the raster operations act on matching
 * pixels.
 */
#include "ShooterArt.h"

#include <QPainter>

namespace gloomveil::shooter {

namespace {

// Format_RGB32 gives sprite, mask and back buffer one pixel format; a null image is returned
// unconverted so the caller can report it.
QImage loadRgb(const QString& path) {
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Filled black so the buffer has defined content before the first compose.
QImage makeBackBuffer() {
    QImage buffer(FieldWidth, FieldHeight, QImage::Format_RGB32);
    buffer.fill(Qt::black);
    return buffer;
}

ShooterArt::ShooterArt(QString folder)
    : m_folder(std::move(folder)) {}

// Loaded without the RGB conversion, for pictures shown in dialogs rather than blitted; null when
// the file cannot be read.
QImage ShooterArt::picture(const QString& name) const {
    return QImage(m_folder + QLatin1Char('/') + name);
}

// Both files are tried even when the first fails, so every missing name is reported in one pass.
MaskedSheet ShooterArt::loadSheet(const QString& sprite, const QString& mask,
                                  QStringList& missing) const {
    MaskedSheet sheet{loadRgb(m_folder + QLatin1Char('/') + sprite),
                      loadRgb(m_folder + QLatin1Char('/') + mask)};
    if (sheet.sprite.isNull())
        missing << sprite;
    if (sheet.mask.isNull())
        missing << mask;
    return sheet;
}

QStringList ShooterArt::loadCommon() {
    QStringList missing;
    // Ship sheets ship0 to ship2 go into m_ships by index, the same index ship() takes from the
    // ShipType value.
    for (int k = 0; k < 3; ++k)
        m_ships[static_cast<std::size_t>(k)] =
            loadSheet(QStringLiteral("ship%1.png").arg(k), QStringLiteral("ship%1_mask.png").arg(k),
                      missing);
    m_shot = loadSheet(QStringLiteral("shot.png"), QStringLiteral("shot_mask.png"), missing);
    m_explosion =
        loadSheet(QStringLiteral("explode.png"), QStringLiteral("explode_mask.png"), missing);
    m_bonus = loadSheet(QStringLiteral("bonus.png"), QStringLiteral("bonus_mask.png"), missing);
    return missing;
}

QStringList ShooterArt::loadLevel(const LevelData& level) {
    QStringList missing;
    m_enemy = loadSheet(level.enemySprite, level.enemyMask, missing);
    m_background = loadRgb(m_folder + QLatin1Char('/') + level.background);
    if (m_background.isNull())
        missing << level.background;
    return missing;
}

void ShooterArt::blit(QPainter& painter, const MaskedSheet& sheet, int x, int y,
                      const QRect& source) {
    if (sheet.isNull())
        return;
    // ANDing the mask keeps the ground where the mask is white and blacks it out under the sprite;
    // ORing the sprite then adds its colours there, while its black adds nothing.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(QPoint(x, y), sheet.mask, source);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(QPoint(x, y), sheet.sprite, source);
}

void ShooterArt::compose(QImage& buffer, const ShooterState& state) const {
    QPainter painter(&buffer);
    if (m_background.isNull())
        painter.fillRect(buffer.rect(), Qt::black);
    else
        for (int offset : state.backgroundOffsets)
            painter.drawImage(0, offset, m_background);
    const ShipData& kind = shipData(state.shipType);
    // Ship frames sit side by side kind.width apart: frame 2 of a 30-wide ship starts at x 60.
    blit(painter, ship(state.shipType), state.ship.x, state.ship.y,
         QRect(kind.width * state.ship.frame, 0, kind.width, kind.height));
    if (state.powerUp.active)
        blit(painter, m_bonus, state.powerUp.x, state.powerUp.y,
             QRect(PowerUpSize * state.powerUp.kind, 0, PowerUpSize, PowerUpSize));
    const LevelData& level = state.level;
    for (const EnemyShip& enemy : state.enemies)
        if (enemy.active)
            blit(painter, m_enemy, enemy.x, enemy.y,
                 QRect(0, EnemyFramePitch * enemy.frame, level.enemyWidth, level.enemyHeight));
    // Shots run from index 1 to shotCount inclusive; index 0 is never drawn.
    for (int k = 1; k <= state.shotCount; ++k) {
        const Shot& shot = state.shots[static_cast<std::size_t>(k)];
        if (shot.active)
            blit(painter, m_shot, shot.x, shot.y, QRect(0, 0, ShotSize, ShotSize));
    }
    for (const Explosion& explosion : state.explosions)
        if (explosion.active)
            blit(painter, m_explosion, explosion.x, explosion.y,
                 QRect(ExplosionWidth * explosion.frame, 0, ExplosionWidth, ExplosionHeight));
}

} // namespace gloomveil::shooter
