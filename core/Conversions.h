#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace gloomveil {

/// "" for a null value, otherwise the value as text without leading and
/// trailing spaces.
QString TrimOrEmpty(const QVariant& value);

/// True when the value reads as a number: numeric types, or text holding an
/// optionally signed decimal with optional exponent, spaces around allowed.
bool isNumericValue(const QVariant& value);

/// 0 unless numeric; otherwise rounded to a whole number, halves away from
/// zero. Raises an overflow error outside the 32-bit range.
std::int32_t ToLong(const QVariant& value);

/// 0 unless numeric; otherwise the number.
double ToDouble(const QVariant& value);

/// 0 unless numeric; otherwise rounded, halves to even. Raises an overflow
/// error outside the 16-bit range.
std::int16_t ToInteger(const QVariant& value);

/// The decimal text of n.
QString IntegerToText(std::int16_t n);

/// The integer before the ";" of an "x;y" position; 1 when there is no ";".
std::int16_t PositionX(const QString& text);
/// The integer after the ";" of an "x;y" position; 1 when there is no ";".
std::int16_t PositionY(const QString& text);

/// False for the fifteen separator characters that typed text may never hold.
bool IsAllowedChar(std::uint16_t keyCode);

/// Major, minor and revision each written with at least four digits.
QString VersionText(int major, int minor, int revision);

/// The leading decimal digits of text as a number (VB Val on a header); no
/// digits count as 0. Nothing when the digits do not fit 32 bits.
std::optional<std::int32_t> leadingNumber(QStringView text);

} // namespace gloomveil
