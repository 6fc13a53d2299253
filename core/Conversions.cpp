/*
 * Converts loosely typed QVariant values to text and numbers. A null value gives "" or 0, and text
 * counts as numeric only if it wholly matches a decimal pattern. Rounding to 32 bits sends halves
 * away from zero, rounding to 16 bits sends halves to even, and both raise a RaisedError on
 * overflow. Small parsers for "x;y" positions, leading digits and version text, and the filter of
 * characters typed text may not hold, complete the set.
 */
#include "Conversions.h"

#include "RaisedError.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace gloomveil {

RaisedError overflowError(const QString& source) {
    return RaisedError(runtime_error::Overflow, source, QStringLiteral("Overflow"));
}

RaisedError typeMismatchError(const QString& source) {
    return RaisedError(runtime_error::TypeMismatch, source, QStringLiteral("Type mismatch"));
}

namespace {

// Only the space character is stripped; tabs and other whitespace stay, unlike QString::trimmed.
QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<double> numericValue(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True counts as -1 and false as 0.
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        break;
    }
    // The whole text must be a number apart from surrounding spaces or tabs. "12", " -3.5 ", ".5"
    // and "1e3" pass; "1,000", "0x10" and "" do not.
    static const QRegularExpression numeric(
        QStringLiteral("^[ \\t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?[ \\t]*$"));
    const QString text = value.toString();
    if (!numeric.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // Text like "1e999" matches the pattern but does not fit a double, and one check or the other
    // rejects it.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

QString TrimOrEmpty(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    return trimSpaces(value.toString());
}

bool isNumericValue(const QVariant& value) {
    return numericValue(value).has_value();
}

std::int32_t ToLong(const QVariant& value) {
    const auto number = numericValue(value);
    if (!number)
        return 0;
    // For example, 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::round(*number); // halves away from zero
    // The range is checked after rounding: 2147483647.4 fits, while 2147483647.5 rounds to
    // 2147483648 and overflows.
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        throw overflowError(QStringLiteral("ToLong"));
    return static_cast<std::int32_t>(rounded);
}

double ToDouble(const QVariant& value) {
    return numericValue(value).value_or(0.0);
}

std::int16_t ToInteger(const QVariant& value) {
    const auto number = numericValue(value);
    if (!number)
        return 0;
    // Banker's rounding: halves go to the even neighbour.
    const double lower = std::floor(*number);
    const double fraction = *number - lower;
    double rounded = lower;
    // Worked through: 2.5 has lower 2 (even) and stays 2; 3.5 has lower 3 (odd) and becomes 4;
    // -2.5 has lower -3 with fraction 0.5, fmod gives -1, so it becomes -2; 2.6 becomes 3.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        rounded = lower + 1.0;
    // 32767.5 rounds up to 32768, because 32767 is odd, and so overflows.
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        throw overflowError(QStringLiteral("ToInteger"));
    return static_cast<std::int16_t>(rounded);
}

QString IntegerToText(std::int16_t n) {
    return QString::number(n);
}

std::int16_t PositionX(const QString& text) {
    const qsizetype separator = text.indexOf(QLatin1Char(';'));
    // "12;7" gives 12 and 7. "5;" gives a Y of 0, since empty text is not numeric.
    if (separator < 0)
        return 1;
    return ToInteger(text.left(separator));
}

std::int16_t PositionY(const QString& text) {
    const qsizetype separator = text.indexOf(QLatin1Char(';'));
    if (separator < 0)
        return 1;
    return ToInteger(text.mid(separator + 1));
}

bool IsAllowedChar(std::uint16_t keyCode) {
    switch (keyCode) {
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:  // " # $ % & '
    case 42:  // *
    case 58:  // :
    case 59:  // ;
    case 64:  // @
    case 94:  // ^
    case 96:  // `
    case 124: // |
    case 126: // ~
    case 172: // not sign
        return false;
    default:
        return true;
    }
}

QString VersionText(int major, int minor, int revision) {
    // Each field is zero-padded to width 4: (1, 2, 30) gives "000100020030". A value over 9999
    // takes more digits, so the length is not fixed.
    return QStringLiteral("%1%2%3")
        .arg(major, 4, 10, QLatin1Char('0'))
        .arg(minor, 4, 10, QLatin1Char('0'))
        .arg(revision, 4, 10, QLatin1Char('0'));
}

std::optional<std::int32_t> leadingNumber(QStringView text) {
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Reading stops at the first non-digit: "123abc" gives 123, while "abc" and "-5" give 0.
        // The 64-bit sum is checked after each digit, so "2147483648" gives nothing.
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace gloomveil
