#pragma once

#include "World.h"
#include "WorldTexts.h"

#include <QList>
#include <QString>

#include <optional>

namespace gloomveil::server {

class ClientConnection;

/// A player standing in the world, as the world holds him.
struct PlayerInWorld {
    ClientConnection* connection = nullptr;
    QString name;
    Position position;
    int mode = 1; ///< 1 attack, 0 peace
    int level = 0;
    bool dead = false;
};

/// What the other handlers may ask of the players in the world, and the few
/// changes they may make to them. The world handler implements it.
class WorldPlayers {
public:
    virtual ~WorldPlayers() = default;

    /// The player on the connection, when he is in the world.
    virtual std::optional<PlayerInWorld> inWorld(const ClientConnection& connection) const = 0;
    /// The player of that name (without regard to case) in the world.
    virtual std::optional<PlayerInWorld> playerNamed(const QString& name) const = 0;
    /// Everyone in the world on the position.
    virtual QList<PlayerInWorld> playersAt(Position at) const = 0;
    /// What he carries, held or not.
    virtual QList<CarriedItem> carriedBy(const ClientConnection& connection) const = 0;
    /// "EQUIPPED:" and what he holds, as the client's lists read it.
    virtual QString heldItemsText(const ClientConnection& connection) const = 0;
    /// Takes mana from what the server holds for him (with the refills his
    /// client has made since his last report) and stores it; false, and
    /// nothing taken, when he has not that much.
    virtual bool spendMana(ClientConnection& connection, int cost) = 0;
    /// Dead or alive: the room's lists show it, and a dead player neither
    /// moves nor handles items.
    virtual void setDead(ClientConnection& connection, bool dead) = 0;
    /// The store has put him at the position, alive, his hands emptied: the
    /// world follows. The people he leaves get the departure text instead of
    /// DEPARTED; he is answered as after a step, his held items with it.
    virtual void respawned(ClientConnection& connection, Position at, const QString& departure) = 0;
    /// "L:" and his room's lists, as where-am-I answers: where the server
    /// has him, whatever his client thinks.
    virtual void tellWhereHeIs(ClientConnection& connection) = 0;
    /// Sends to everyone in the world on the position but one.
    virtual void sendAt(Position at, const QString& text,
                        const ClientConnection* except = nullptr) = 0;

    /// The store no longer has this item of his (a gift): the world's copy
    /// follows.
    virtual void itemGone(const ClientConnection& connection, const QString& identifier) = 0;
    /// The non-player characters on a position.
    virtual QList<const NonPlayer*> nonPlayersAt(Position at) const = 0;
};

/// What the world asks of the fights: who lies dead, and the players'
/// health for the potions they drink. The combat handler implements it.
class CombatState {
public:
    virtual ~CombatState() = default;

    virtual bool isCreatureDead(const QString& name) const = 0;
    virtual int playerHealth(const ClientConnection& connection) const = 0;
    virtual void setPlayerHealth(const ClientConnection& connection, int health) = 0;
};

} // namespace gloomveil::server
