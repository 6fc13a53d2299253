#pragma once

namespace gloomveil::limits {

// The most a player can type into each kind of box. The server accepts a
// text far longer than anything built from these, so a full box is never
// taken for a client that misbehaves.

/// User names and passwords (lobby, sign-up) and the chat partner's name.
inline constexpr int NameLength = 9;
/// One chat line (every chat panel).
inline constexpr int ChatLineLength = 1000;
/// Each personal detail of the sign-up window: forename, surname, address
/// lines, post code, e-mail.
inline constexpr int DetailsFieldLength = 60;

/// The longest text this client sends, "#" included. The sign-up record
/// has 23 fields; a chat line carries two names besides the line.
inline constexpr int ClientTextLength = 2048;
static_assert(24 * (DetailsFieldLength + 1) + 16 <= ClientTextLength);
static_assert(ChatLineLength + 2 * NameLength + 16 <= ClientTextLength);

} // namespace gloomveil::limits
