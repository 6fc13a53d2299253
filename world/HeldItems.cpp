/*
 * Recomputes the attack, defence and hand repair bars from the server's held-item list.
 * processAllItemsHeld splits the list entry by entry and hands each entry to processItemWorn,
 * which adds to a HeldPowers that starts at zero. A malformed field raises RaisedError, and no
 * partial result is returned.
 */
#include "HeldItems.h"

#include "Conversions.h"
#include "RaisedError.h"

#include <algorithm>
#include <cmath>

namespace gloomveil {

namespace {

const QString kSource = QStringLiteral("HeldItems");

double number(const QString& field) {
    // Text that is not numeric raises a type-mismatch error instead of reading as 0.
    if (!isNumericValue(field))
        throw typeMismatchError(kSource);
    return ToDouble(field);
}

int addToBar(int bar, double share) {
    return static_cast<int>(
        std::clamp(bar + share, 0.0, static_cast<double>(HeldPowers::powerMaximum)));
}

/// The text before the first separator; the rest follows it. Raises when the
/// separator is missing.
QString takeBefore(QStringView& rest, QChar separator) {
    const qsizetype at = rest.indexOf(separator);
    if (at < 0)
        throw RaisedError(
            5, kSource,
            QStringLiteral("Invalid procedure call or argument: a held item lacks \"") + separator +
                QLatin1Char('"'));
    const QString field = rest.left(at).toString();
    rest = rest.mid(at + 1);
    return field;
}

} // namespace

void processItemWorn(HeldPowers& powers, bool sOffensive, const QString& sWearing,
                     const QString& sPower, const QString& sStateOfRepair) {
    const double repair = number(sStateOfRepair);
    // The share uses the repair unclamped and only the size of the power, since the sign has
    // already chosen the bar. Example: repair 75 and power 40 give 30; repair 50 and power 5 give
    // 2.5, which nearbyint in the default rounding mode makes 2.
    const double share = std::nearbyint(repair / 100.0 * std::fabs(number(sPower)));
    if (sOffensive)
        powers.attackPower = addToBar(powers.attackPower, share);
    else
        powers.defencePower = addToBar(powers.defencePower, share);
    // Only the hand bar is clamped to 0 to 100; a wearing value other than "1" or "2" leaves both
    // hand bars untouched.
    const int handBar = ToLong(std::clamp(repair, 0.0, 100.0));
    if (sWearing == QLatin1String("1")) {
        powers.leftWeaponBar = handBar;
        powers.leftWeaponBarShown = true;
    } else if (sWearing == QLatin1String("2")) {
        powers.rightWeaponBar = handBar;
        powers.rightWeaponBarShown = true;
    }
}

HeldPowers processAllItemsHeld(const QString& sData) {
    HeldPowers powers;
    // A view moves along the text: a list of many items is read in one pass.
    QStringView rest = QStringView(sData).mid(1);
    // Each pass takes at least the three separators off the text.
    for (;;) {
        // An empty list, or one ending in "@", finds no "~" here and raises.
        const QString wearing = takeBefore(rest, QLatin1Char('~'));
        const QString power = takeBefore(rest, QLatin1Char('|'));
        const qsizetype at = rest.indexOf(QLatin1Char('@'));
        if (at < 0) {
            // A power of 0 counts as offensive. The last entry has no "@", so everything left is
            // its repair.
            processItemWorn(powers, number(power) >= 0, wearing, power, rest.toString());
            return powers;
        }
        const QString repair = takeBefore(rest, QLatin1Char('@'));
        processItemWorn(powers, number(power) >= 0, wearing, power, repair);
    }
}

} // namespace gloomveil
