#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace gloomveil::assetgen {

// One level file of the shooter: every key the engine reads, in its sections.
struct ShooterLevel {
    int number = 1;
    int enemyHull = 0, enemyMaxHull = 0, enemyShield = 0, enemyMaxShield = 0;
    int bossHull = 0, bossMaxHull = 0, bossShield = 0, bossMaxShield = 0;
    qint64 nextLevelScore = 0;
    QString startMessage, endMessage;
    int enemyWidth = 0, enemyHeight = 0;
    int bossWidth = 0, bossHeight = 0;
    QString enemySprite, enemyMask, bossSprite, bossMask, background;

    // The five levels, each harder than the last; no sixth file, so clearing the fifth
    // wins the game.
    static QList<ShooterLevel> campaign();
    // The INI text. Values hold no commas, quotes or semicolons, which INI readers treat
    // specially.
    QByteArray iniText() const;
    QString fileName() const;
};

} // namespace gloomveil::assetgen
