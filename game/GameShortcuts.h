#pragma once

#include <functional>

class QWidget;

namespace gloomveil {

/// What the screen's keys do beyond pressing its controls.
struct GameKeyActions {
    /// Escape on the room chat line: the keyboard back to the map.
    std::function<void()> toMap;
    /// Alt+Left / Alt+Right: the previous or next item of the carried page
    /// in front selected, as a click on it selects it.
    std::function<void(int delta)> stepCarried;
    /// Alt+M: oneself chosen, as a click on one's own picture.
    std::function<void()> pressOwnPicture;
};

/// Gives the game screen's controls their keyboard shortcuts, named in each
/// control's tool tip: the buttons take Alt keys (or Page Up / Page Down for
/// the people's column), the room's items Ctrl and a digit, the people F1 to
/// F6; typing in the room chat line never produces any of them, so the line
/// keeps every key it types. Alt+L puts the keyboard on the room chat line;
/// Escape there gives it back.
void assignGameShortcuts(QWidget& window, GameKeyActions actions);

} // namespace gloomveil
