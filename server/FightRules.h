#pragma once

#include "WorldTexts.h"

#include <QList>
#include <QString>

#include <optional>

namespace gloomveil::server {

// The server's rules of a fight, kept simple and pure:
// - a blow does the attacker's attack less the victim's defence, at least 1;
// - a player's attack is 10 (bare hands) and each held item of positive
//   power adds its power at its state of repair; his defence is what the
//   held items of negative power give the same way (the bars his client
//   shows); a ward adds to defence, a weakening takes from attack;
// - a spell does its carried power raised by 10% a level, whatever the
//   victim's defence; a special spell heals that much; a timed spell wards
//   its target and a special timed spell weakens it by that much while it
//   lasts;
// - each attack costs 20 of 100 stamina, which comes back a point every
//   45 ms (a little faster than the client's 50 ms, so a client never waits
//   on the server's clock).

inline constexpr int PlayerHealth = 1000;
inline constexpr int BareHandsAttack = 10;
inline constexpr int StaminaMaximum = 100;
inline constexpr int StaminaCost = 20;
inline constexpr int StaminaRefillMs = 45;
/// The longest name a fight's command may name.
inline constexpr int MaxFightName = 40;

/// A held item's share: |power| at its state of repair, rounded.
int heldShare(const CarriedItem& item);
int heldAttack(const QList<CarriedItem>& carried);
int heldDefence(const QList<CarriedItem>& carried);
/// What his victims are told he hit them with: the name (before any ":")
/// of his first held item of positive power; empty for bare hands.
QString weaponOf(const QList<CarriedItem>& carried);

int blowDamage(int attack, int defence);
int spellPower(int power, int level);

/// The attacker's stamina as the server follows it.
struct Stamina {
    int value = StaminaMaximum;
    qint64 atMs = 0; ///< when value was right

    /// What it has come back to by now.
    int now(qint64 nowMs) const;
    /// An attack's cost taken, when there is enough.
    bool take(qint64 nowMs);
};

/// What the server reads of a spell command: target "~" mana "~"
/// description "~" caster "~" identifier "~" step. Only the target and the
/// spell's identifier are believed; the rest comes from the server's own
/// catalogue and lists. Nothing when either is missing or too long.
struct SpellRequest {
    QString target;
    QString identifier;
};
std::optional<SpellRequest> parseSpellRequest(const QString& arguments);

/// "ATTACK:" target "~" stamina: the target, or nothing when there is none
/// or it is too long (the stamina claimed is not read).
std::optional<QString> parseAttackTarget(const QString& arguments);

} // namespace gloomveil::server
