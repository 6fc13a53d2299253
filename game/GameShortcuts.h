#pragma once

#include <functional>

class QWidget;

namespace gloomveil {

/// Gives the game screen's controls their keyboard shortcuts, named in each
/// control's tool tip: the buttons take Alt keys (or Page Up / Page Down for
/// the people's column), which typing in the room chat line never produces,
/// so the line keeps every key it types. Alt+L puts the keyboard on the room
/// chat line; Escape there gives it back through `toMap`.
void assignGameShortcuts(QWidget& window, std::function<void()> toMap);

} // namespace gloomveil
