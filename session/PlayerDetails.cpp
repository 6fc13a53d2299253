/*
 * Parses the "~"-joined argument texts of PLAYERDETAILS and THISIS into records. Fields are cut by
 * count first, then numeric fields are checked and converted, raising RaisedError through the
 * shared error helpers when a field is missing, not numeric, or outside the range of a 32-bit or
 * level field. A caller therefore gets either a whole record or an exception.
 */
#include "PlayerDetails.h"

#include "Conversions.h"
#include "RaisedError.h"

#include <limits>

namespace gloomveil {

namespace {

/// The fields of a "~"-joined argument text, at least count of them; the
/// last field runs to the end of the text.
QStringList fieldsOf(const QString& arguments, int count, const char* source) {
    // Only the first count - 1 separators cut; the last field keeps the rest
    // whole, however many separators it holds.
    QStringList fields;
    // Example with count 3: "a~b~c~d" gives "a", "b" and "c~d"; "a~b" finds only one separator and
    // raises error 9.
    qsizetype from = 0;
    while (fields.size() < count - 1) {
        const qsizetype tilde = arguments.indexOf(QLatin1Char('~'), from);
        if (tilde < 0)
            throw RaisedError(9, QString::fromLatin1(source),
                              QStringLiteral("Subscript out of range"));
        fields.append(arguments.mid(from, tilde - from));
        from = tilde + 1;
    }
    fields.append(arguments.mid(from));
    return fields;
}

// The range test allows half a unit past either end: for the 32-bit range, 2147483647.4 passes and
// 2147483647.6 raises an overflow.
std::int32_t wholeNumber(const QString& field, std::int64_t low, std::int64_t high) {
    if (!isNumericValue(field))
        throw typeMismatchError(QStringLiteral("PlayerDetails"));
    const double value = ToDouble(field);
    if (value < static_cast<double>(low) - 0.5 || value > static_cast<double>(high) + 0.5)
        throw overflowError(QStringLiteral("PlayerDetails"));
    return ToLong(field);
}

std::int32_t long32(const QString& field) {
    return wholeNumber(field, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max());
}

std::int16_t short16(const QString& field) {
    if (!isNumericValue(field))
        throw typeMismatchError(QStringLiteral("PlayerDetails"));
    return ToInteger(field);
}

} // namespace

// No range check here; parsePlayerDetails bounds the level before calling.
QString levelLetter(int level) {
    return QString(QChar(65 + level));
}

PlayerDetails parsePlayerDetails(const QString& arguments) {
    const QStringList f = fieldsOf(arguments, 33, "PLAYERDETAILS");
    PlayerDetails d;
    d.name = f.at(0);
    d.className = f.at(1);
    d.race = f.at(2);
    d.gold = long32(f.at(3));
    d.timesPlayed = short16(f.at(4));
    d.totalMinutes = long32(f.at(5));
    d.kills = short16(f.at(6));
    d.respawns = short16(f.at(7));
    d.health = short16(f.at(8));
    // The bounds keep 65 + level within a 16-bit character code: -65 gives code 0, 0 gives "A",
    // 65470 gives 0xFFFF.
    const std::int32_t level = wholeNumber(f.at(9), -65, 0xFFFF - 65);
    d.levelLetter = levelLetter(level);
    d.playerMode = f.at(10);
    d.personal = {f.at(11), f.at(12), f.at(13), f.at(14), f.at(15), f.at(16),
                  f.at(17), f.at(18), f.at(19), f.at(20), f.at(21)};
    d.pictureNumber = short16(f.at(22));
    // Fields 23 to 28 become the six statistics, each rewritten from its converted number.
    for (int i = 23; i < 29; ++i)
        d.statistics.append(QString::number(long32(f.at(i))));
    // Fields 29, 31 and 32 are converted only so that a bad value raises; their numbers are not
    // kept.
    long32(f.at(29));
    d.experience = long32(f.at(30));
    long32(f.at(31));
    long32(f.at(32));
    return d;
}

PersonInfo parsePersonInfo(const QString& arguments) {
    const QStringList f = fieldsOf(arguments, 14, "THISIS");
    PersonInfo p;
    p.name = f.at(0);
    p.className = f.at(1);
    p.race = f.at(2);
    p.leftHand = f.at(3);
    p.rightHand = f.at(4);
    p.gold = long32(f.at(5));
    p.timesPlayed = short16(f.at(6));
    p.totalMinutes = long32(f.at(7));
    p.kills = short16(f.at(8));
    p.respawns = short16(f.at(9));
    p.health = short16(f.at(10));
    p.level = f.at(11);
    const QString flag = f.at(13).trimmed();
    // Examples: "true", "TRUE" and "-1" give true; "0" and "yes" give false.
    p.notAPlayer = flag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                   (isNumericValue(flag) && ToDouble(flag) != 0.0);
    return p;
}

} // namespace gloomveil
