#pragma once

#include <QString>

#include <optional>

namespace gloomveil {

/// A room's way elsewhere (its room text's transport field): the kind, where
/// it leads, the backpack item it needs and what is said without it.
struct RoomTransport {
    QString type;
    QString target;
    QString requirement; // a picture number; empty: nothing needed
    QString refusal;
    friend bool operator==(const RoomTransport&, const RoomTransport&) = default;
};

/// The transport of a room's transport field: type ":" target, or type ":"
/// target "~" requirement "~" refusal. Nothing for an empty field.
std::optional<RoomTransport> parseRoomTransport(const QString& field);

/// Type "0" moves the player at once, without the action button.
bool isImmediateTransport(const RoomTransport& transport);

/// The action button's caption for types "1" to "7" (Climb, Down, Fly, Jump,
/// Swim, Swing, Up); nothing for any other type.
std::optional<QString> transportActionCaption(const RoomTransport& transport);

} // namespace gloomveil
