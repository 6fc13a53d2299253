#pragma once

#include "GameScreenLink.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace gloomveil {

class CommandSender;
class ListsController;
struct SessionState;
struct WorldState;

/// Fighting, dying and coming back: the attack button, the re-spawn button,
/// and the server's reports of a fight (ATTACK-RESULTS, ATTACKED, FIGHT,
/// KILLED, ALREADYDEAD, RESPAWN). The player's death is SessionState's
/// PlayerDead: while it holds, the sender drops everything but "RESPAWN:".
/// Without a loaded screen the reports change nothing: there is no fight
/// to show and no health bar to lower.
class CombatController {
public:
    struct Needs {
        SessionState& state;
        WorldState& world;
        CommandSender& sender;
        const LoadedScreen& screen;
        ListsController& lists; // a re-spawned player leaves the room's people
        /// The name of the player on a connection number ("" when unknown).
        std::function<QString(int)> userName;
        std::function<void(const QString&)> playSound; // never throws
    };

    explicit CombatController(Needs needs);

    // inbound
    void onAttackResults(const QString& text);
    void onAttacked(const QString& text);
    void onFight(const QString& text);
    void onKilled(const QString& text);
    void onAlreadyDead(const QString& text);
    void onRespawn(const QString& text);

    // the player's actions
    /// The attack button pressed with the left button (it may play the
    /// attack's sound first).
    void pressAttack();
    /// The attack asked from the people column (another button, a double
    /// click): the attack, then its sound.
    void quickAttack();
    /// cmdRespawn.
    void respawn();

private:
    /// cmdAttack_Click: the attack when the target and the room allow it.
    void attack();
    /// Whether the attack button's sound belongs to this press: alive, a
    /// target other than himself, and attacking allowed here.
    bool attackSounds() const;
    void die();
    void message(const QString& text, std::uint32_t colour);
    void play(const QString& sound);

    Needs m_needs;
    std::int16_t m_respawnCount = 0; // RespawnCount: re-spawns of this run
};

} // namespace gloomveil
