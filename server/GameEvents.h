#pragma once

#include "World.h"

#include <QString>

#include <functional>
#include <vector>

namespace gloomveil::server {

class ClientConnection;
struct CarriedItem;

/// What happens in the world that other handlers may want to follow. The
/// handler where it happens calls the member; handlers that care subscribe
/// at start-up (GameServer::openWorld). Subscribers run at once, on the
/// event thread, in the order they subscribed.
struct GameEvents {
    using CreatureKilled = std::function<void(ClientConnection& killer, const QString& name)>;
    using ExperienceGained =
        std::function<void(ClientConnection& player, qint64 amount, qint64 total)>;
    using PlayerEvent = std::function<void(ClientConnection& player)>;
    using PlayerMoved = std::function<void(ClientConnection& player, Position at)>;
    using ItemTaken = std::function<void(ClientConnection& player, const CarriedItem& item)>;

    std::vector<CreatureKilled> creatureKilledSubscribers;
    std::vector<ExperienceGained> experienceGainedSubscribers;
    std::vector<PlayerEvent> enteredWorldSubscribers;
    std::vector<PlayerEvent> leavingWorldSubscribers;
    std::vector<PlayerMoved> playerMovedSubscribers;
    std::vector<ItemTaken> itemTakenSubscribers;

    /// A player killed a non-player character (its name as the world file
    /// writes it).
    void creatureKilled(ClientConnection& killer, const QString& name) const {
        for (const CreatureKilled& f : creatureKilledSubscribers)
            f(killer, name);
    }
    /// A player was given experience (already stored and told him); total
    /// is his experience now.
    void experienceGained(ClientConnection& player, qint64 amount, qint64 total) const {
        for (const ExperienceGained& f : experienceGainedSubscribers)
            f(player, amount, total);
    }
    /// A player has entered the world and been told where he stands.
    void enteredWorld(ClientConnection& player) const {
        for (const PlayerEvent& f : enteredWorldSubscribers)
            f(player);
    }
    /// A player is about to leave the world (back to the lobby, logged out,
    /// dropped, replaced, booted), still standing where he was.
    void leavingWorld(ClientConnection& player) const {
        for (const PlayerEvent& f : leavingWorldSubscribers)
            f(player);
    }
    /// A player came to stand on a position (entering, a step, a
    /// transport), after he was told where he is and who is there.
    void playerMoved(ClientConnection& player, Position at) const {
        for (const PlayerMoved& f : playerMovedSubscribers)
            f(player, at);
    }
    /// A player took an item lying in his room; it is his now.
    void itemTaken(ClientConnection& player, const CarriedItem& item) const {
        for (const ItemTaken& f : itemTakenSubscribers)
            f(player, item);
    }
};

} // namespace gloomveil::server
