#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

namespace gloomveil {

/// What chat and contacts need from the rest of the program. The game
/// screen's hooks stay empty until it exists; each says what is done then.
struct SocialHooks {
    /// Plays a sound once; never throws.
    std::function<void(const QString& name)> playSound;
    /// The main window's frame in pixels: the confirmations are placed
    /// against it.
    std::function<QRect()> mainWindowFrame;

    /// The game screen's flash of its chat button when a counter rises (the
    /// counters themselves are `ChatCounters`). Empty: no flash.
    std::function<void()> flashChatButton;
    /// The game screen's text area (MESSAGE, in blue). Empty: not shown.
    std::function<void(const QString& text, std::uint32_t colour)> addGameText;
    /// The game screen's scrolling messages. Empty: the text is shown with
    /// the message dialog instead.
    std::function<void(const QString& text, std::uint32_t colour)> addScrollMessage;
};

} // namespace gloomveil
