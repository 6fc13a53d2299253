/*
 * Works out what moving the player to a location means, in two steps. readLocationUpdate only
 * reads WorldState and gathers the new coordinates, room description, no-attack message, marker
 * and bank flags, and any room transport into a LocationUpdate. applyLocationUpdate then writes
 * the position, the no-attack number and the transport fields back. Teleport and wilderness
 * arrivals may name their caster after a "~". canStep and takeStep move one grid cell, and
 * stepCommand gives the command text for each direction.
 */
#include "LocationUpdate.h"

#include "MapCodes.h"
#include "WorldState.h"

namespace gloomveil {

SpellArrival splitCaster(const QString& argument) {
    // Splits at the first "~" only: "A~B~C" gives location "A" and caster "B~C", while text with
    // no "~" is all location and has no caster.
    const qsizetype tilde = argument.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return {argument, std::nullopt};
    return {argument.left(tilde), argument.mid(tilde + 1)};
}

QString teleportMessage(LocationCommand command, const QString& caster) {
    const QString spell = command == LocationCommand::Wilderness
                              ? QStringLiteral("Wilderness Spell")
                              : QStringLiteral("Teleport Spell");
    return QStringLiteral("You have been teleported by ") + caster + QStringLiteral(" with the ") +
           spell;
}

LocationUpdate readLocationUpdate(const WorldState& world, LocationCommand command,
                                  const QString& argument) {
    LocationUpdate update;
    // Only teleport and wilderness arguments are split, so for any other command a "~" stays part
    // of the location text.
    update.fades = command == LocationCommand::Teleport || command == LocationCommand::Wilderness;
    QString location = argument;
    if (update.fades) {
        SpellArrival arrival = splitCaster(argument);
        location = std::move(arrival.location);
        if (arrival.caster)
            update.casterMessage = teleportMessage(command, *arrival.caster);
    }

    // The starting point comes from the world before applyLocationUpdate overwrites PlayerX and
    // PlayerY.
    update.from = {world.PlayerX, world.PlayerY};
    update.to = parseLocation(location);
    update.location = location;
    update.offMap = !WorldMap::inRoomTable(update.to);
    update.noAttackMessageNumber = world.Map.noAttackMessageNumber(update.to);
    update.description = world.Map.roomText(update.to, RoomField::Description);
    update.markerHidden =
        world.Map.mapCode(gridCellOf(update.to)) == static_cast<int>(MapCode::Doorway);
    update.onBankSquare = locationText(update.to) == QLatin1StringView(BankSquare);

    update.roomTransport = parseRoomTransport(world.Map.roomText(update.to, RoomField::Transport));
    // With no readable transport, the update returns with no transport action set.
    if (!update.roomTransport)
        return update;
    // Immediate transport is checked first, and a caption then makes it a button; anything else is
    // Invalid and keeps its type.
    if (isImmediateTransport(*update.roomTransport)) {
        update.transport = TransportAction::Immediate;
    } else if (const std::optional<QString> caption =
                   transportActionCaption(*update.roomTransport)) {
        update.transport = TransportAction::Button;
        update.actionCaption = *caption;
    } else {
        update.transport = TransportAction::Invalid;
        update.invalidType = update.roomTransport->type;
    }
    return update;
}

void applyLocationUpdate(WorldState& world, const LocationUpdate& update) {
    world.PlayerX = update.to.x;
    world.PlayerY = update.to.y;
    world.CurrentLocation = locationText(update.to);
    world.NoAttackMessageNumber = update.noAttackMessageNumber;
    // A room without transport leaves ActionTarget, ActionRequirement and ActionRefusal as the
    // previous room set them.
    if (update.roomTransport) {
        world.ActionTarget = update.roomTransport->target;
        world.ActionRequirement = update.roomTransport->requirement;
        world.ActionRefusal = update.roomTransport->refusal;
    }
}

bool canStep(const WorldState& world, StepDirection direction) {
    const GridCell here = gridCellOf({world.PlayerX, world.PlayerY});
    return world.Map.isWalkable(stepTarget(here, direction));
}

GridCell takeStep(WorldState& world, StepDirection direction) {
    // This does not check whether the step is walkable; canStep answers that separately.
    const GridCell here = gridCellOf({world.PlayerX, world.PlayerY});
    world.Map.markRevealed(here);
    const GridCell there = stepTarget(here, direction);
    // Player coordinates are the grid cell minus 4 on each axis, so column 10, row 7 gives PlayerX
    // 6, PlayerY 3.
    world.PlayerX = static_cast<std::int16_t>(there.column - 4);
    world.PlayerY = static_cast<std::int16_t>(there.row - 4);
    return there;
}

QString stepCommand(StepDirection direction) {
    switch (direction) {
    case StepDirection::North:
        return QStringLiteral("NORTH:");
    case StepDirection::South:
        return QStringLiteral("SOUTH:");
    case StepDirection::East:
        return QStringLiteral("EAST:");
    case StepDirection::West:
        return QStringLiteral("WEST:");
    }
    return {};
}

} // namespace gloomveil
