#pragma once

class QWidget;

namespace gloomveil {

class MotionSettings;

/// Moves a window sideways to targetX (pixels) in steps of 100 twips,
/// letting events run between steps, then puts it exactly there. Under
/// reduce motion it goes there at once. Stops early if the window goes.
void slideWindowTo(QWidget* window, int targetX, const MotionSettings& motion);

} // namespace gloomveil
