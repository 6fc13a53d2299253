#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace gloomveil::shooter {

/// What a level file sets for the game: its enemies, the score that ends
/// it, its start message and its pictures (file names in the graphics
/// folder). The file's other keys are read and have no effect.
struct LevelData {
    double enemyHull = 0;
    double enemyMaxHull = 0;
    double enemyShields = 0;
    double enemyMaxShields = 0;
    int enemyWidth = 1;
    int enemyHeight = 1;
    std::int32_t nextLevelScore = 0;
    QString startMessage;
    QString enemySprite;
    QString enemyMask;
    QString background;
};

/// Reads an initialisation text ("[Section]" and "Key=Value" lines). An
/// absent key reads as empty, values are cut at 255 characters, numbers
/// that are not numbers read as 0 and the enemy's values are kept within
/// 16 bits and the field: a damaged file never stops the game.
LevelData parseLevel(const QByteArray& text);

/// "level" + number + ".ini" in the folder; nothing when it cannot be read
/// (the game has been won).
std::optional<LevelData> readLevelFile(const QString& folder, int number);

/// The start message as it is typed into the field: where each character
/// goes (column and line), a word moved to the next line when it would
/// pass the 50th column.
struct TypedCharacter {
    QChar character;
    int column = 0;
    int line = 0;
};
QList<TypedCharacter> typeLayout(const QString& message);

} // namespace gloomveil::shooter
