#pragma once

#include "GameLists.h"
#include "WorldMap.h"

#include <QMap>
#include <QString>

#include <cstdint>

namespace gloomveil {

/// The client's copy of the game world that lives for the whole run. It grows
/// with the game screen.
struct WorldState {
    /// The dungeon map and its room texts.
    WorldMap Map;
    /// The people and items around the player and what he carries.
    GameLists Lists;
    /// Refusal messages by number, shown when attacking is forbidden here.
    QMap<int, QString> NoAttackMessages;
    /// The current room's message number; above 0 forbids attacking.
    std::int16_t NoAttackMessageNumber = 0;
};

} // namespace gloomveil
