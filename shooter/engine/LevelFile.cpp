/*
 * Reads a level's ini text into LevelData and lays out the typed start message. readKeys flattens
 * the text into lower-case "section/key" entries, and parseLevel takes its fields from them.
 * Numbers are cut to 16 bits, and sizes are clamped so the game can always place an enemy.
 */
#include "LevelFile.h"

#include "ShooterTables.h"

#include <QFile>
#include <QHash>
#include <QList>

#include <algorithm>

namespace gloomveil::shooter {

namespace {

constexpr int ValueLimit = 255;
constexpr int TypeColumns = 50;

using Keys = QHash<QString, QString>;

// Lines are split on newline only; trimming removes a trailing carriage return. Keys before any
// section get an empty section, as in "/key".
Keys readKeys(const QByteArray& text) {
    Keys keys;
    QString section;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[ Sizes ]" gives "sizes".
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line with no '=' or an empty name, such as "=5", is skipped.
        if (equals <= 0)
            continue;
        const QString key = section + QLatin1Char('/') + line.left(equals).trimmed().toLower();
        // The first value of a repeated key wins; values are cut to 255 characters.
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed().left(ValueLimit));
    }
    return keys;
}

// A missing value, or one with trailing text such as "12px", reads as 0.
qint64 number(const Keys& keys, const char* key) {
    bool ok = false;
    const qint64 value = keys.value(QLatin1String(key)).toLongLong(&ok);
    return ok ? value : 0;
}

// Clamped rather than wrapped: 40000 gives 32767.
int sixteenBits(const Keys& keys, const char* key) {
    return static_cast<int>(std::clamp<qint64>(number(keys, key), -32768, 32767));
}

} // namespace

LevelData parseLevel(const QByteArray& text) {
    const Keys keys = readKeys(text);
    LevelData level;
    level.enemyHull = sixteenBits(keys, "enemydata/eshull");
    level.enemyMaxHull = sixteenBits(keys, "enemydata/mmhull");
    level.enemyShields = sixteenBits(keys, "enemydata/esshield");
    level.enemyMaxShields = sixteenBits(keys, "enemydata/emshield");
    // The spawn draws X below FieldWidth - ESWidth: a width of the field or
    // more would leave nowhere to put an enemy.
    level.enemyWidth = std::clamp(sixteenBits(keys, "sizes/eswidth"), 1, FieldWidth - 1);
    // A missing size reads 0 and becomes 1.
    level.enemyHeight = std::clamp(sixteenBits(keys, "sizes/esheight"), 1, FieldHeight);
    level.nextLevelScore = static_cast<std::int32_t>(
        std::clamp<qint64>(number(keys, "leveldata/nextlevel"), 0, INT32_MAX));
    level.startMessage = keys.value(QStringLiteral("leveldata/startmessage"));
    level.enemySprite = keys.value(QStringLiteral("pictures/esprite"));
    level.enemyMask = keys.value(QStringLiteral("pictures/emask"));
    level.background = keys.value(QStringLiteral("pictures/background"));
    return level;
}

std::optional<LevelData> readLevelFile(const QString& folder, int number) {
    QFile file(folder + QStringLiteral("/level") + QString::number(number) +
               QStringLiteral(".ini"));
    // Only a failed open gives nothing; any content, even empty, parses to a level.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A level file is a few hundred bytes; more than this is not one.
    return parseLevel(file.read(64 * 1024));
}

// Places each character at a column and line, wrapping before a word that would run past
// TypeColumns.
QList<TypedCharacter> typeLayout(const QString& message) {
    QList<TypedCharacter> placed;
    int column = 0;
    int line = 0;
    int nextWord = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        const QChar c = message.at(i);
        // The wrap is decided on the first letter of a word, after its space was placed, so a
        // wrapped line keeps its trailing space.
        if (nextWord + column > TypeColumns) {
            column = 0;
            ++line;
            nextWord = 0;
        }
        placed.append({c, column, line});
        ++column;
        if (c == QLatin1Char(' ')) {
            qsizetype end = message.indexOf(QLatin1Char(' '), i + 1);
            if (end < 0)
                end = message.size();
            // For "go abc", the space at index 2 finds no further space, so end is 6 and nextWord
            // is 6-3-1=2.
            nextWord = static_cast<int>(end - (i + 1)) - 1;
        }
    }
    return placed;
}

} // namespace gloomveil::shooter
