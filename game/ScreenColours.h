#pragma once

#include <cstdint>

namespace gloomveil::screen_colour {

// The game screen's signal colours, written 0x00BBGGRR as the server and
// the message log use them.

/// A chat button at rest (dark blue), with lines waiting (dark purple), and
/// the flash that tells a line arrived (red).
inline constexpr std::uint32_t ChatButton = 0x800000;
inline constexpr std::uint32_t ChatButtonRaised = 0x400040;
inline constexpr std::uint32_t ChatButtonFlash = 0x0000FF;

/// Scrolling messages: vitals (red), chat refusals (green).
inline constexpr std::uint32_t VitalMessage = 255;
/// A purchase made (green).
inline constexpr std::uint32_t PurchaseMessage = 0x00FF00;
/// The room's description in the text box (yellow).
inline constexpr std::int32_t RoomDescription = 65535;

} // namespace gloomveil::screen_colour
