/*
 * Gives experience through the combat store, then tells the player and the experience subscribers,
 * in that order.
 */
#include "Experience.h"

#include "ClientConnection.h"
#include "CombatStore.h"
#include "GameEvents.h"

namespace gloomveil::server {

Experience::Experience(CombatStore& store, const GameEvents& events)
    : m_store(store)
    , m_events(events) {}

bool Experience::award(ClientConnection& player, qint64 amount) {
    // Zero or negative amounts, or a connection with nobody logged in, are refused before anything
    // is stored.
    if (amount < 1 || !player.isLoggedIn())
        return false;
    const std::optional<qint64> total = m_store.addExperience(player.playerName(), amount);
    if (!total)
        return false;
    player.send(QStringLiteral("EXP:") + QString::number(amount));
    m_events.experienceGained(player, amount, *total);
    return true;
}

} // namespace gloomveil::server
