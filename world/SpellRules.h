#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace gloomveil {

struct ItemDetailsRecord;

/// A spell's kind as the catalogue gives it: an attack, a timed spell, a
/// special spell, a special timed spell; any other number sends nothing.
enum class SpellKind { Attack = 0, Timed = 1, Special = 2, SpecialTimed = 3, Other };

SpellKind spellKindOf(const QString& catalogueKind);
bool isTimed(SpellKind kind);

/// 100 / rate rounded to two decimals (halves to even), as the wire writes
/// it ("33.33", "5"). A rate of 0 or less counts as 1: the whole charge in
/// one step.
QString spellStep(std::int32_t spellRate);

/// What a spell's level adds to its powers: nothing below level 1,
/// otherwise " + " and ten times the level and "%" (" + 20%").
QString spellBonus(std::int16_t iLevel);
/// lblPowerInfo: "Attack Power: " power bonus (when the power is 1 or more)
/// and "  Mana Cost: " cost.
QString spellPowerInfo(const QString& sPower, std::int16_t iLevel, std::int32_t manaCost);
/// lblDefenceInfo's text, or nothing when the spell gives no defence.
std::optional<QString> spellDefenceInfo(std::int32_t defencePower, std::int16_t iLevel);

/// What casting sends: the kind's command and, for a timed kind, the
/// command that ends it. Nothing for a kind that sends nothing.
struct SpellCast {
    QString command;
    QString endCommand; ///< empty unless timed
};
struct SpellCastRequest {
    SpellKind kind = SpellKind::Attack;
    QString target;
    std::int32_t manaCost = 0;
    QString description;
    QString caster;     ///< CurrentUserName
    QString identifier; ///< the spell's carried identifier
    std::int32_t spellRate = 0;
};
std::optional<SpellCast> spellCast(const SpellCastRequest& request);

/// The spell bar while charging: 10000 x elapsed / charge seconds, full at
/// once when the charge is 0, never beyond full.
int chargeBarValue(qint64 elapsedSeconds, std::int32_t chargeSeconds);
/// The spell bar while a timed spell runs: remaining / duration of the
/// bar's maximum, rounded; nothing when the duration is 0 (the bar stays).
std::optional<int> timedBarValue(qint64 remainingSeconds, std::int32_t durationSeconds,
                                 int maximum);

} // namespace gloomveil
