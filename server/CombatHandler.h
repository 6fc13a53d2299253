#pragma once

#include "FightRules.h"
#include "World.h"
#include "WorldPlayers.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace gloomveil::server {

class ClientConnection;
class CombatStore;
class Experience;
class ServerCommands;
struct CatalogueEntry;
struct GameEvents;

/// Fights and spells in the world: attacks and the four kinds of spell,
/// checked against what the server holds (who stands where, who lives,
/// what he holds and carries, his mana and stamina, the room, the modes),
/// their outcomes reported to the attacker, the victim and the room,
/// deaths, the creatures' return after their time, the players' re-spawn,
/// and the kills, re-spawns and experience kept in the store. It follows
/// the players' health while they are in the world (each entry starts it
/// whole, as the client's bar does) and the creatures' health while the
/// server runs.
class CombatHandler : public QObject, public CombatState {
    Q_OBJECT
public:
    struct Needs {
        const World& world;
        WorldPlayers& players;
        CombatStore& store;
        Experience& experience;
        const GameEvents& events;
    };

    explicit CombatHandler(Needs needs, QObject* parent = nullptr);
    ~CombatHandler() override;

    void registerCommands(ServerCommands& commands);

    /// "ATTACK:" target "~" stamina.
    void attack(ClientConnection& connection, const QString& arguments);
    /// The spell commands: target "~" mana "~" description "~" caster "~"
    /// identifier "~" step; each must name a spell of his of its kind.
    void spellAttack(ClientConnection& connection, const QString& arguments);
    void spellSpecial(ClientConnection& connection, const QString& arguments);
    void spellTimed(ClientConnection& connection, const QString& arguments);
    void spellSpecialTimed(ClientConnection& connection, const QString& arguments);
    /// "SPELLTIMEDEND:" target "~" identifier and "SPELLSPECIALTIMEDEND:"
    /// target "~" description: the caster ends his own spell early.
    void spellTimedEnd(ClientConnection& connection, const QString& arguments);
    void spellSpecialTimedEnd(ClientConnection& connection, const QString& arguments);
    /// "DIED:": the client's word; the server has decided already.
    void died(ClientConnection& connection);
    /// "RESPAWN:": a dead player comes back at the re-spawn point.
    void respawn(ClientConnection& connection);
    /// He has entered the world: whole again, and told his counts.
    void enteredWorld(ClientConnection& connection);
    /// He leaves the world: a dead player is re-spawned in the store, so he
    /// enters alive at the re-spawn point next time.
    void leavingWorld(ClientConnection& connection);

    /// Where re-spawned players stand (their clients put them at 012;008;
    /// a world where that cannot be walked uses its start).
    Position respawnPoint() const { return m_respawnPoint; }

    // CombatState
    bool isCreatureDead(const QString& name) const override;
    int playerHealth(const ClientConnection& connection) const override;
    void setPlayerHealth(const ClientConnection& connection, int health) override;

    /// How long a timed spell may outlast its time when its end command
    /// does not come.
    static constexpr int TimedSpellGraceMs = 5000;
    static constexpr int MaxTimedEffects = 1000;

private:
    struct Creature {
        const NonPlayer* who = nullptr;
        int health = 0;
        bool dead = false;
    };
    /// A ward (defence up) or a weakening (attack down) on someone.
    struct Effect {
        QString caster;
        QString target; ///< in capitals
        int kind = 1;   ///< 1 ward, 3 weakening
        int amount = 0;
        qint64 endsAtMs = 0;
        QString identifier;
        QString description;
    };
    /// Whom a fight's command names: a player in the room or a creature.
    struct Opponent {
        std::optional<PlayerInWorld> player;
        Creature* creature = nullptr;
        QString name;
        bool dead() const { return player ? player->dead : creature->dead; }
    };
    struct PlayerState {
        int health = PlayerHealth;
        Stamina stamina;
        qint64 lastCastMs = -1;
    };

    std::optional<Opponent> opponentAt(Position at, const QString& name);
    /// Why the attacker may not go for the opponent (told him), or nothing.
    bool mayFight(ClientConnection& connection, const PlayerInWorld& attacker,
                  const Opponent& target);
    int attackOf(const Opponent& who) const;
    int defenceOf(const Opponent& who) const;
    int effectTotal(const QString& target, int kind) const;
    void dropExpiredEffects();
    /// A blow (or an attack spell) lands: the attacker, the victim and the
    /// room are told, the victim loses health and may die; a creature that
    /// lives strikes back.
    void strike(ClientConnection& connection, const PlayerInWorld& attacker, Opponent& target,
                int damage, const QString& weapon);
    /// The creature's blow at the player who attacked it.
    void strikeBack(Creature& creature, const PlayerInWorld& victim);
    /// Health lost; true when it killed.
    bool hurt(const Opponent& victim, int damage);
    void killed(const Opponent& victim, const QString& killer, ClientConnection* killerConnection);
    void creatureReturns(const QString& key);
    void castSpell(ClientConnection& connection, const QString& arguments, int kind);
    void endTimedSpell(ClientConnection& connection, const QString& arguments, int kind);
    void notice(ClientConnection& connection, const QString& text);
    PlayerState& stateOf(const ClientConnection& connection);
    const CatalogueEntry* carriedSpell(const ClientConnection& connection,
                                       const QString& identifier, CarriedItem* item) const;

    Needs m_needs;
    Position m_respawnPoint;
    QHash<QString, Creature> m_creatures;       // by name in capitals
    QHash<QString, PlayerState> m_playerStates; // by player name
    QList<Effect> m_effects;
};

} // namespace gloomveil::server
