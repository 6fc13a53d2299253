/*
 * Builds the shooter's five level descriptions from a fixed table and turns each one into the INI
 * text and file name that the shooter reads. campaign() takes each row's enemy stats and scales
 * the boss stats from them. It also derives every picture name from the level number, while
 * fileName() uses the same number, so level files, sprites and backgrounds stay numbered in step.
 * iniText() writes the struct's fields under fixed section and key names.
 */
#include "ShooterLevel.h"

#include <QTextStream>

namespace gloomveil::assetgen {

QList<ShooterLevel> ShooterLevel::campaign() {
    // One row per level, in play order; the loop below numbers them from 1 by position, so
    // inserting a row renumbers every later level and its pictures.
    struct Row {
        int hull, shield, width, height;
        qint64 next;
        const char* start;
        const char* end;
    };
    // Hull 150 falls to two shots; by the fifth level an enemy takes three shots to
    // strip its shields and six more to break it.
    static const Row rows[] = {
        {150, 0, 36, 34, 5000,
         "Level 1 - The Bone Swarm. Wasps of bleached bone pour out of the dark. Hold the line!",
         "The swarm is broken."},
        {225, 60, 38, 36, 12000,
         "Level 2 - The Watching Eyes. Something vast is looking at you. Put out its eyes.",
         "The eyes are closed for now."},
        {300, 120, 40, 37, 21000,
         "Level 3 - Skulls of the Pit. Burning skulls rise from the abyss. Do not let them pass.",
         "The pit falls silent."},
        {375, 240, 42, 38, 32000,
         "Level 4 - The Wraith Tide. Mantas of shadow glide in on a cold wind. Aim true.",
         "The tide ebbs."},
        {450, 360, 44, 39, 45000,
         "Level 5 - The Void Gate. The last host of the veil crawls through. Win this and the gold "
         "is yours.",
         "The gate is sealed."},
    };
    QList<ShooterLevel> levels;
    int number = 1;
    for (const Row& row : rows) {
        ShooterLevel level;
        level.number = number;
        // Current and maximum are set equal, so every enemy and boss starts at full hull and
        // shield.
        level.enemyHull = level.enemyMaxHull = row.hull;
        level.enemyShield = level.enemyMaxShield = row.shield;
        // Boss stats scale from the row, e.g. level 2: hull 225 × 10 = 2250 and shield 60 × 10 +
        // 500 = 1100. Level 1 still gets a 500 shield although its enemies have none.
        level.bossHull = level.bossMaxHull = row.hull * 10;
        level.bossShield = level.bossMaxShield = row.shield * 10 + 500;
        level.nextLevelScore = row.next;
        level.startMessage = QString::fromLatin1(row.start);
        level.endMessage = QString::fromLatin1(row.end);
        level.enemyWidth = row.width;
        level.enemyHeight = row.height;
        // Bosses share one size on every level; only enemy sizes come from the table.
        level.bossWidth = 120;
        level.bossHeight = 90;
        // Picture names carry the level number, e.g. level 3 gives enemy3.png, enemy3_mask.png,
        // boss3.png, boss3_mask.png and space3.png.
        level.enemySprite = QStringLiteral("enemy%1.png").arg(number);
        level.enemyMask = QStringLiteral("enemy%1_mask.png").arg(number);
        level.bossSprite = QStringLiteral("boss%1.png").arg(number);
        level.bossMask = QStringLiteral("boss%1_mask.png").arg(number);
        level.background = QStringLiteral("space%1.png").arg(number);
        levels << level;
        ++number;
    }
    return levels;
}

QString ShooterLevel::fileName() const {
    // The same number as the pictures, so level 4 reads level4.ini.
    return QStringLiteral("level%1.ini").arg(number);
}

QByteArray ShooterLevel::iniText() const {
    QString text;
    QTextStream out(&text);
    // Keys are written in a fixed order under the sections EnemyData, BossData, LevelData, Sizes
    // and Pictures; the enemy width and height are written twice, under the sprite and the mask
    // keys.
    out << "[EnemyData]\n"
        << "ESHull=" << enemyHull << "\nMMHull=" << enemyMaxHull << "\nESShield=" << enemyShield
        << "\nEMShield=" << enemyMaxShield << "\n\n[BossData]\n"
        << "BSHull=" << bossHull << "\nBMHull=" << bossMaxHull << "\nBSShield=" << bossShield
        << "\nBMShield=" << bossMaxShield << "\n\n[LevelData]\n"
        << "NextLevel=" << nextLevelScore << "\nStartMessage=" << startMessage
        << "\nEndMessage=" << endMessage << "\n\n[Sizes]\n"
        << "ESWidth=" << enemyWidth << "\nESHeight=" << enemyHeight << "\nEMWidth=" << enemyWidth
        << "\nEMHeight=" << enemyHeight << "\nBSWidth=" << bossWidth << "\nBMHeight=" << bossHeight
        << "\nBMWidth=" << bossWidth << "\n\n[Pictures]\n"
        << "ESprite=" << enemySprite << "\nEMask=" << enemyMask << "\nBigBoss=" << bossSprite
        << "\nBMask=" << bossMask << "\nBackground=" << background << "\n";
    // QTextStream buffers its writes, so the flush is what makes the string complete before it is
    // converted.
    out.flush();
    // Encoded as Latin-1, matching how the messages were read from the table.
    return text.toLatin1();
}

} // namespace gloomveil::assetgen
