#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace gloomveil {

struct GameLists;

/// What an attack costs the attacker's stamina, and the least he must have
/// above it.
inline constexpr int AttackStaminaCost = 20;

/// Why the attack button does or does not attack.
enum class AttackCheck {
    NoTarget,      ///< no name to attack
    Self,          ///< the player's own name: refused without a word
    ForbiddenHere, ///< the room's no-attack message is shown
    TooTired,      ///< stamina of 20 or less: nothing happens
    Allowed,
};

/// The attack button's rule for a target name, the player's own name in
/// capitals, the room's no-attack number (above 0 forbids) and the stamina.
AttackCheck checkAttack(const QString& target, const QString& userUpper, int noAttackNumber,
                        int stamina);

/// "ATTACK:" + trimmed target + "~" + stamina before the attack's cost.
QString attackCommand(const QString& target, int stamina);

/// ATTACK-RESULTS: damage "~" target "¬" held-items list.
struct AttackResults {
    QString damage;
    QString target;
    QString heldItems;
};
AttackResults parseAttackResults(const QString& argument);

/// ATTACKED: attacker "~" damage "¬" held-items list "+" weapon. The damage
/// reads as a 16-bit number (0 when it is not a number; beyond 16 bits it
/// raises the overflow error before anything changes).
struct Attacked {
    QString attacker;
    std::int16_t damage = 0;
    QString heldItems;
    QString weapon;
};
Attacked parseAttacked(const QString& argument);
/// "Attacked by " ... the weapon "Bare Hands" when none is named.
QString attackedMessage(const Attacked& attack);

/// FIGHT: attacker "~" victim; KILLED: victim "^" number "~" killer (the
/// number is not used).
struct TwoNames {
    QString first;
    QString second;
};
TwoNames parseFight(const QString& argument);
/// first is the victim, second the killer.
TwoNames parseKilled(const QString& argument);

/// RESPAWN: a connection number "^" a number (a player), or "AI" "^" lClass
/// "~" name (a non-player character).
struct Respawn {
    bool nonPlayer = false;
    int connection = 0;      ///< a player's connection number
    std::int32_t lClass = 0; ///< a non-player character's new picture
    QString name;            ///< a non-player character's name
};
/// Nothing when the connection number or lClass does not read.
std::optional<Respawn> parseRespawn(const QString& argument);

/// Marks the first person on the people page whose name matches the victim
/// (without regard to case) dead. The slot (0 to 5), or nothing when the
/// victim is not shown.
std::optional<int> markKilledOnPage(GameLists& lists, const QString& victim);

/// The messages of a fight (all of them exact).
QString inflictedMessage(const AttackResults& results);
QString fightMessage(const TwoNames& fight);
QString killedByMessage(const TwoNames& killed);
QString killMessage(const QString& victim);
QString alreadyDeadMessage(const QString& name);
QString respawnedMessage(const QString& name);
inline constexpr const char* DiedMessage = "You have died, click 'Re-spawn' to start again.";
inline constexpr const char* RespawnMessage = "You have been re-spawned";
/// Where a re-spawned player stands.
inline constexpr int RespawnX = 12;
inline constexpr int RespawnY = 8;
/// A re-spawned player's health.
inline constexpr int RespawnHealth = 1000;

} // namespace gloomveil
