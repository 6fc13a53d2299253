#pragma once

#include "ConversationTexts.h"
#include "GameLists.h"
#include "ItemDetails.h"
#include "PeopleInView.h"
#include "TaskJournal.h"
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
    /// The item catalogue by picture number.
    ItemDetails Items;
    /// The other people the player can see on the map.
    PeopleInViewState InView;
    /// The game's tasks and the player's journal.
    TaskJournal Tasks;
    /// The conversations' answer texts by number.
    AnswerTexts Answers;
    /// Refusal messages by number, shown when attacking is forbidden here.
    QMap<int, QString> NoAttackMessages;
    /// The current room's message number; above 0 forbids attacking.
    std::int16_t NoAttackMessageNumber = 0;

    /// Where the player stands. A step moves PlayerX/PlayerY at once; the
    /// location text follows with the server's answer ("012;007").
    std::int16_t PlayerX = 0;
    std::int16_t PlayerY = 0;
    QString CurrentLocation;
    /// The current room's transport: where the action button leads, the
    /// picture number of the backpack item it needs (empty: none) and what
    /// is said without it.
    QString ActionTarget;
    QString ActionRequirement;
    QString ActionRefusal;
};

} // namespace gloomveil
