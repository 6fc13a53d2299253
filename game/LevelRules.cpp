/*
 * Reads numbers from the start of server text and splits the LUP and PLAYER-LEVELS argument
 * strings into fields. The parsers find the separators, then pass each numeric field through
 * leadingWhole, which rounds and clamps what leadingValue scanned.
 */
#include "LevelRules.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace gloomveil {

// Only a prefix of an optional sign, ASCII digits and one optional fraction is converted: "12.5kg"
// gives 12.5, ".5" gives 0.5, "1e5" gives 1, and "-" or "abc" give 0. Digits of other scripts stop
// the scan.
double leadingValue(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    bool digits = false;
    while (end < t.size() && t.at(end).isDigit() && t.at(end).unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < t.size() && t.at(end) == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && t.at(end).isDigit() && t.at(end).unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    // A prefix that fails to convert, or is not finite, also yields 0.
    return ok && std::isfinite(value) ? value : 0;
}

// Halves go to even and the result is clamped: "2.5" gives 2, "3.5" gives 4, and "9999999999"
// gives 2147483647.
std::int32_t leadingWhole(const QString& text) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(leadingValue(text));
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded < low ? low : rounded > high ? high : rounded);
}

std::optional<LevelUp> parseLevelUp(const QString& arguments) {
    // Only the first two tildes count: "5~100~250" gives 100 and 250. In "1~2~3~4" the last field
    // reads "3~4", which leadingWhole takes as 3.
    const qsizetype first = arguments.indexOf(QLatin1Char('~'));
    const qsizetype second = first < 0 ? -1 : arguments.indexOf(QLatin1Char('~'), first + 1);
    if (second < 0)
        return std::nullopt;
    return LevelUp{leadingWhole(arguments.mid(first + 1, second - first - 1)),
                   leadingWhole(arguments.mid(second + 1))};
}

std::optional<PlayerLevels> parsePlayerLevels(const QString& arguments) {
    const QString text = arguments.trimmed();
    QStringList fields;
    qsizetype from = 0;
    // Eleven separators, seven tildes then four at signs, give twelve fields; if any one is
    // missing, nothing is returned.
    for (int k = 0; k < 11; ++k) {
        const QChar end = k < 7 ? QLatin1Char('~') : QLatin1Char('@');
        const qsizetype at = text.indexOf(end, from);
        if (at < 0)
            return std::nullopt;
        fields.append(text.mid(from, at - from).trimmed());
        from = at + 1;
    }
    fields.append(text.mid(from).trimmed());

    PlayerLevels levels;
    levels.gold = fields.at(0);
    levels.level = fields.at(1);
    levels.goldInBank = fields.at(2);
    // Only the exact text "1" selects attack mode; "01" does not.
    levels.attackMode = fields.at(3) == QLatin1String("1");
    levels.experienceText = fields.at(4);
    levels.experience = leadingWhole(fields.at(4));
    levels.nutrition = leadingWhole(fields.at(5));
    levels.health = leadingWhole(fields.at(6));
    levels.manaText = fields.at(7);
    levels.mana = leadingWhole(fields.at(7));
    levels.nextLevel = leadingWhole(fields.at(9));
    levels.manaMaximum = leadingWhole(fields.at(10));
    if (levels.manaMaximum <= 0)
        levels.manaMaximum = 1;
    // Field twelve is in seconds: "2.5" becomes 2500 ms, while zero, a negative value or one too
    // large gives 0.
    const double refill = std::nearbyint(leadingValue(fields.at(11)) * 1000.0);
    levels.refillMs = refill > 0 && refill < std::numeric_limits<std::int32_t>::max()
                          ? static_cast<std::int32_t>(refill)
                          : 0;
    return levels;
}

} // namespace gloomveil
