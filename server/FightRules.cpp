/*
 * Computes the fight numbers from a player's carried items, stamina and spell power, and reads the
 * target and spell identifier of fight commands, without touching any state but a Stamina value.
 */
#include "FightRules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace gloomveil::server {

namespace {

// Trimmed before measuring, so surrounding spaces count neither toward the length nor as a name.
std::optional<QString> boundedName(const QString& text, int longest) {
    const QString name = text.trimmed();
    if (name.isEmpty() || name.size() > longest)
        return std::nullopt;
    return name;
}

} // namespace

int heldShare(const CarriedItem& item) {
    // Repair outside 0 to 100 is clamped, and lround rounds halves away from zero: power -30 at
    // repair 75 gives 22.5 and so a share of 23.
    const int repair = std::clamp(item.repair, 0, 100);
    return static_cast<int>(std::lround(std::abs(item.power) * repair / 100.0));
}

int heldAttack(const QList<CarriedItem>& carried) {
    int attack = BareHandsAttack;
    for (const CarriedItem& i : carried)
        if (i.held != 0 && i.power > 0)
            attack += heldShare(i);
    return attack;
}

int heldDefence(const QList<CarriedItem>& carried) {
    int defence = 0;
    for (const CarriedItem& i : carried)
        if (i.held != 0 && i.power < 0)
            defence += heldShare(i);
    return defence;
}

QString weaponOf(const QList<CarriedItem>& carried) {
    for (const CarriedItem& i : carried)
        if (i.held != 0 && i.power > 0)
            return i.kind.description.section(QLatin1Char(':'), 0, 0).trimmed();
    return {};
}

int blowDamage(int attack, int defence) {
    // Defence above the attack still lets 1 through: attack 12 against defence 40 does 1.
    return std::max(1, attack - defence);
}

int spellPower(int power, int level) {
    // Negative power or level count as 0; power 50 at level 3 gives 50 times 130 divided by 100,
    // which is 65, and the result is never below 1.
    const double raised = std::max(0, power) * (100.0 + 10.0 * std::max(0, level)) / 100.0;
    return std::max(1, static_cast<int>(std::lround(raised)));
}

int Stamina::now(qint64 nowMs) const {
    // Time before atMs gives nothing back; value 40 set at 1000 ms reads 42 at 1100 ms (100 / 45
    // gives 2) and never goes above 100.
    const qint64 back = std::max<qint64>(0, nowMs - atMs) / StaminaRefillMs;
    return static_cast<int>(std::min<qint64>(StaminaMaximum, value + back));
}

bool Stamina::take(qint64 nowMs) {
    const int available = now(nowMs);
    if (available < StaminaCost)
        return false;
    value = available - StaminaCost;
    // atMs moves to now, so the milliseconds toward the next point are lost on each attack.
    atMs = nowMs;
    return true;
}

std::optional<SpellRequest> parseSpellRequest(const QString& arguments) {
    const QStringList fields = arguments.split(QLatin1Char('~'));
    // Fields 1 to 3 (mana, description, caster) and anything after the fifth are never read.
    if (fields.size() < 5)
        return std::nullopt;
    const std::optional<QString> target = boundedName(fields.at(0), MaxFightName);
    const std::optional<QString> identifier = boundedName(fields.at(4), 32);
    if (!target || !identifier)
        return std::nullopt;
    return SpellRequest{*target, *identifier};
}

std::optional<QString> parseAttackTarget(const QString& arguments) {
    return boundedName(arguments.section(QLatin1Char('~'), 0, 0), MaxFightName);
}

} // namespace gloomveil::server
