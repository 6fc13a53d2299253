#pragma once

#include "PortLink.h"

#include <QString>

#include <cstdint>

namespace gloomveil {

/// The scrolling messages' own colour (red), for lines shown without one.
inline constexpr std::uint32_t DefaultScrollColour = 0x0000FF;

/// What chat asks of the game screen. Declared here, implemented by the game
/// layer, which attaches it to the social module's link while the screen is
/// loaded; without it each caller says what it does instead.
class GameScreenChat {
public:
    virtual ~GameScreenChat() = default;

    /// The flash of the chat button when a counter rises (the counters
    /// themselves are `ChatCounters`).
    virtual void flashChatButton() = 0;
    /// The screen's text area (MESSAGE, in blue).
    virtual void addGameText(const QString& text, std::uint32_t colour) = 0;
    /// The screen's scrolling messages.
    virtual void addScrollMessage(const QString& text, std::uint32_t colour) = 0;
};

using GameScreenChatLink = PortLink<GameScreenChat>;

} // namespace gloomveil
