/*
 * Reads the stock details text into an ItemDetails, one catalogue record per picture number.
 * readStockDetails splits the text into records at "@", parseStockDetailsRecord splits each record
 * at "~" into ten fields and converts them, and the helpers give the numbers and the flag their
 * lenient reading, with 0 or false for a field that is no number. A record whose picture number is
 * no number or lies outside 0 to MaxPictureNumber is not stored but named in the returned lines.
 */
#include "StockDetails.h"

#include "Conversions.h"
#include "IgnoredValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace gloomveil {

namespace {

constexpr int MaxPictureNumber = std::numeric_limits<std::int16_t>::max();

/// The field's number rounded (halves away from zero); nothing unless it
/// is a number that fits 32 bits.
std::optional<std::int32_t> roundedNumber(QStringView field) {
    // Nearly every field is a plain whole number: read it without the
    // general conversion, which costs a pattern match per field.
    const QStringView digits = field.startsWith(QLatin1Char('-')) ? field.mid(1) : field;
    // Nine digits at most always fit 32 bits (999999999 is below 2147483647); a sign other than a
    // leading "-", a space or a decimal point takes the general path.
    if (!digits.isEmpty() && digits.size() <= 9 &&
        std::all_of(digits.begin(), digits.end(),
                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return field.toInt();
    const QString text = field.toString();
    if (!isNumericValue(text))
        return std::nullopt;
    // std::round takes halves away from zero: "2.5" gives 3, "-2.5" gives -3.
    const double value = std::round(ToDouble(text));
    if (!std::isfinite(value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t numberOrZero(QStringView field) {
    return roundedNumber(field).value_or(0);
}

bool flagOf(QStringView field) {
    // "True" and "False" count in any case after trimming; any other field is true only when it is
    // a number that rounds to something nonzero.
    const QStringView text = field.trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return numberOrZero(text) != 0;
}

} // namespace

std::optional<StockDetailsEntry> parseStockDetailsRecord(QStringView record) {
    // The tenth field is the rest of the record, "~" included.
    QStringView fields[10];
    QStringView rest = record;
    // A record with fewer than nine "~" leaves its later fields empty.
    for (int i = 0; i < 9; ++i) {
        const qsizetype tilde = rest.indexOf(QLatin1Char('~'));
        if (tilde < 0) {
            fields[i] = rest;
            rest = {};
            break;
        }
        fields[i] = rest.left(tilde);
        rest = rest.mid(tilde + 1);
    }
    // After an early break rest is empty, so the tenth field is empty too.
    fields[9] = rest;

    const std::optional<std::int32_t> number = roundedNumber(fields[0]);
    // Example: "5~Fire~10~3~0~0~0~0~False~2" gives picture 5, description "Fire", mana cost 10,
    // charge 3 seconds and spell rate 2; "-1~..." is rejected.
    if (!number || *number < 0 || *number > MaxPictureNumber)
        return std::nullopt;
    StockDetailsEntry entry;
    entry.pictureNumber = *number;
    ItemDetailsRecord& r = entry.record;
    r.Description = fields[1].toString();
    r.ManaCost = numberOrZero(fields[2]);
    r.ChargeSeconds = numberOrZero(fields[3]);
    r.DurationSeconds = numberOrZero(fields[4]);
    r.SpellKind = fields[5].toString();
    r.SpareNumber = numberOrZero(fields[6]);
    r.DefencePower = numberOrZero(fields[7]);
    r.SpareFlag = flagOf(fields[8]);
    // Last on the wire, though it sits among the spell's numbers.
    r.SpellRate = numberOrZero(fields[9]);
    return entry;
}

QStringList readStockDetails(ItemDetails& details, QStringView text) {
    IgnoredValues outside(QStringLiteral("picture numbers outside 0 to %1").arg(MaxPictureNumber));
    const qsizetype head = text.indexOf(QLatin1Char('@'));
    // Without any "@" nothing is read and no line is returned.
    QStringView rest = head < 0 ? QStringView() : text.mid(head + 1);
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(QLatin1Char('@'));
        const QStringView record = at < 0 ? rest : rest.left(at);
        rest = at < 0 ? QStringView() : rest.mid(at + 1);
        if (const std::optional<StockDetailsEntry> entry = parseStockDetailsRecord(record))
            details.set(entry->pictureNumber, entry->record);
        else if (!record.isEmpty()) // an empty record names nothing
            outside.add(record.left(record.indexOf(QLatin1Char('~'))));
    }
    return outside.lines(QStringLiteral("STOCKDETAILS"));
}

} // namespace gloomveil
