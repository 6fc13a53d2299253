#pragma once

#include "RoomTransport.h"
#include "WorldMap.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace gloomveil {

struct WorldState;

/// The commands that put the player somewhere: a plain answer to a step
/// (L, LOCATION, J), the first location of a game (START), and the two
/// spells that carry him off (T teleport, W wilderness).
enum class LocationCommand { Move, Start, Teleport, Wilderness };

/// What the current room's transport asks of the screen.
enum class TransportAction {
    Unchanged, ///< no transport: the action texts and button stay as they are
    Immediate, ///< type "0": told, then moved at once ("T:" + target)
    Button,    ///< types "1" to "7": the action button with a caption
    Invalid,   ///< any other type: an error message, no action
};

/// A location update worked out from the world before anything changes: the
/// screen fades out around both positions first.
struct LocationUpdate {
    MapPosition from;
    MapPosition to;
    /// The location as sent (the caster cut off).
    QString location;
    /// The new position lies outside the room table: no place of the map,
    /// so the update is ignored and reported.
    bool offMap = false;
    std::int16_t noAttackMessageNumber = 0;
    std::optional<RoomTransport> roomTransport;
    /// T and W: the fades around the old and the new position.
    bool fades = false;
    /// T or W with a caster: the line for the scrolling messages (and the
    /// spell's warning sound); empty otherwise.
    QString casterMessage;
    QString description;
    /// The player stands on a doorway, where his marker is not drawn.
    bool markerHidden = false;
    TransportAction transport = TransportAction::Unchanged;
    QString actionCaption; ///< Button
    QString invalidType;   ///< Invalid
    /// The bank's square "012;012".
    bool onBankSquare = false;
};

/// The location text the bank stands on.
inline constexpr const char* BankSquare = "012;012";

/// The location and the caster of a T or W argument: "location~caster", or
/// the location alone.
struct SpellArrival {
    QString location;
    std::optional<QString> caster;
};
SpellArrival splitCaster(const QString& argument);

/// "You have been teleported by " + caster + " with the " + the spell's name.
QString teleportMessage(LocationCommand command, const QString& caster);

/// Reads a location command's argument against the world. The bad location
/// text of a broken server raises RaisedError (overflow).
LocationUpdate readLocationUpdate(const WorldState& world, LocationCommand command,
                                  const QString& argument);
/// Moves the player in the world: the position and its three-digit text,
/// the room's no-attack number and, when the room has one, its transport.
void applyLocationUpdate(WorldState& world, const LocationUpdate& update);

/// Whether the player may step that way: the neighbouring cell is floor,
/// road or doorway.
bool canStep(const WorldState& world, StepDirection direction);
/// The player's own half of a step, before the server hears of it: the cell
/// being left counts as seen, the position moves by one. The new grid cell.
GridCell takeStep(WorldState& world, StepDirection direction);
/// "NORTH:", "SOUTH:", "EAST:" or "WEST:".
QString stepCommand(StepDirection direction);

} // namespace gloomveil
