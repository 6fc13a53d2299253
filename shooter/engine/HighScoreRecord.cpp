/*
 * Turns the server's "score~name~date" text into a target, a holder name and a day-first date, and
 * formats a target for display. The helpers are lenient: leadingNumber falls back to 0, and
 * dayMonthYear falls back to the text as given.
 */
#include "HighScoreRecord.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace gloomveil::shooter {

namespace {

/// The number the text starts with (spaces before it allowed), 0 when
/// it starts with none.
double leadingNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    // A sign or point alone, such as "-", does not match and gives 0; "12abc" gives 12 and "1e3x"
    // gives 1000.
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

QString dayMonthYear(const QString& text) {
    const QString trimmed = text.trimmed();
    // The formats are tried in order, each as a date-time and then as a plain date; the first
    // valid parse wins and is written day first.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-dd hh:mm:ss"),
                                  QStringLiteral("yyyy-MM-ddThh:mm:ss"),
                                  QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime when = QDateTime::fromString(trimmed, format);
        if (when.isValid())
            return when.date().toString(QStringLiteral("dd-MM-yyyy"));
        const QDate day = QDate::fromString(trimmed, format);
        if (day.isValid())
            return day.toString(QStringLiteral("dd-MM-yyyy"));
    }
    // Text that cannot be read is returned as it came, untrimmed.
    return text;
}

} // namespace

HighScoreRecord parseHighScore(const QString& arguments) {
    HighScoreRecord record;
    // Missing separators leave the later fields empty: "500" has no name or date, "500~x" has no
    // date.
    const qsizetype first = arguments.indexOf(QLatin1Char('~'));
    const QString score = first < 0 ? arguments : arguments.left(first);
    const QString rest = first < 0 ? QString() : arguments.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('~'));
    record.name = second < 0 ? rest : rest.left(second);
    record.date = dayMonthYear(second < 0 ? QString() : rest.mid(second + 1));
    // nearbyint halves to even; a record beyond 32 bits is held at the top.
    const double value = std::nearbyint(leadingNumber(score));
    // A huge exponent such as "1e999" reads as infinity and leaves target at 0.
    if (std::isfinite(value))
        record.target = static_cast<std::int32_t>(
            std::clamp<double>(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
    return record;
}

QString targetToBeat(std::int32_t target) {
    return target == 0 ? QStringLiteral("30000") : QString::number(target);
}

} // namespace gloomveil::shooter
