/*
 * Turns a spell's catalogue values into what the screen shows and what the server is sent: its
 * kind, the step text, the power and defence lines, the cast and end commands, and the spell bar's
 * values.
 */
#include "SpellRules.h"

#include <algorithm>
#include <cmath>

namespace gloomveil {

namespace {

constexpr int ChargeBarMaximum = 10000;

/// VB's Str: a leading space before a number that is not negative.
QString withLeadingSpace(qint64 n) {
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

} // namespace

// The trimmed text must be a whole number from 0 to 3; " 2 " gives Special, "4" or "x" gives
// Other.
SpellKind spellKindOf(const QString& catalogueKind) {
    bool ok = false;
    const int kind = catalogueKind.trimmed().toInt(&ok);
    if (!ok || kind < 0 || kind > 3)
        return SpellKind::Other;
    return static_cast<SpellKind>(kind);
}

bool isTimed(SpellKind kind) {
    return kind == SpellKind::Timed || kind == SpellKind::SpecialTimed;
}

QString spellStep(std::int32_t spellRate) {
    const double rate = spellRate > 0 ? spellRate : 1;
    // nearbyint rounds halves to the even neighbour, as the catalogue's
    // makers expect.
    const double step = std::nearbyint(100.0 / rate * 100.0) / 100.0;
    return QString::number(step, 'g', 10);
}

QString spellBonus(std::int16_t iLevel) {
    if (iLevel < 1)
        return {};
    // Example: level 2 gives " +", " 20" and "%", that is " + 20%".
    return QStringLiteral(" +") + withLeadingSpace(qint64{iLevel} * 10) + QLatin1Char('%');
}

QString spellPowerInfo(const QString& sPower, std::int16_t iLevel, std::int32_t manaCost) {
    QString info;
    bool ok = false;
    const double power = sPower.trimmed().toDouble(&ok);
    // A power below 1 or no number shows only the mana cost. llround takes halves away from zero:
    // power "12.5", level 1, cost 5 give "Attack Power: 13 + 10%  Mana Cost: 5".
    if (ok && power >= 1)
        info = QStringLiteral("Attack Power:") + withLeadingSpace(std::llround(power)) +
               spellBonus(iLevel);
    return info + QStringLiteral("  Mana Cost:") + withLeadingSpace(manaCost);
}

std::optional<QString> spellDefenceInfo(std::int32_t defencePower, std::int16_t iLevel) {
    if (defencePower <= 0)
        return std::nullopt;
    return QStringLiteral("Defence Power: ") + QString::number(defencePower) + spellBonus(iLevel);
}

std::optional<SpellCast> spellCast(const SpellCastRequest& r) {
    static const char* const commands[] = {
        "SPELLATTACK:", "SPELLTIMED:", "SPELLSPECIAL:", "SPELLSPECIALTIMED:"};
    if (r.kind == SpellKind::Other)
        return std::nullopt;
    const QChar t = QLatin1Char('~');
    SpellCast cast;
    // The kind indexes the four commands, which Other cannot reach after the check above; the
    // fields are joined by "~".
    cast.command = QString::fromLatin1(commands[static_cast<int>(r.kind)]) + r.target + t +
                   QString::number(r.manaCost) + t + r.description + t + r.caster + t +
                   r.identifier + t + spellStep(r.spellRate);
    // The timed end names the spell by its identifier, the special timed end by its description.
    if (r.kind == SpellKind::Timed)
        cast.endCommand = QStringLiteral("SPELLTIMEDEND:") + r.target + t + r.identifier;
    else if (r.kind == SpellKind::SpecialTimed)
        cast.endCommand = QStringLiteral("SPELLSPECIALTIMEDEND:") + r.target + t + r.description;
    return cast;
}

int chargeBarValue(qint64 elapsedSeconds, std::int32_t chargeSeconds) {
    if (chargeSeconds <= 0)
        return ChargeBarMaximum;
    // Multiplying before dividing keeps whole-number precision: 3 of 12 seconds gives 2500. A
    // negative elapsed time counts as 0.
    const qint64 value = ChargeBarMaximum * std::max<qint64>(0, elapsedSeconds) / chargeSeconds;
    return static_cast<int>(std::min<qint64>(ChargeBarMaximum, value));
}

std::optional<int> timedBarValue(qint64 remainingSeconds, std::int32_t durationSeconds,
                                 int maximum) {
    if (durationSeconds == 0)
        return std::nullopt;
    const double share =
        static_cast<double>(std::max<qint64>(0, remainingSeconds)) / durationSeconds;
    // Example: 30 of 120 seconds on a bar of 200 gives 50; a negative share is held at 0.
    return static_cast<int>(std::clamp(std::nearbyint(share * maximum), 0.0, double(maximum)));
}

} // namespace gloomveil
