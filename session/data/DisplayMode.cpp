/*
 * Keeps a current mode size and applies it to every window that follows the mode. The desktop size
 * saved in SessionState is what RestoreDisplayMode sets again.
 */
#include "DisplayMode.h"

#include "SessionState.h"

#include <QWidget>

#include <cmath>

namespace gloomveil {

DisplayMode::DisplayMode(SessionState& state, bool noRes, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_noRes(noRes) {}

bool DisplayMode::noResRequested(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("NORES"));
}

void DisplayMode::saveScreenSize(const QSize& screenSize) {
    m_state.SavedScreenWidth = screenSize.width();
    m_state.SavedScreenHeight = screenSize.height();
}

void DisplayMode::SetDisplayMode(int width, int height) {
    // Under NORES, or for a zero or negative size, the current size and the windows stay as they
    // are and no signal is emitted.
    if (m_noRes || width <= 0 || height <= 0)
        return;
    m_current = QSize(width, height);
    // Each QPointer becomes null when its window is destroyed, so windows that are gone are
    // skipped.
    for (const QPointer<QWidget>& window : std::as_const(m_windows)) {
        if (window)
            window->resize(m_current);
    }
    emit modeChanged(m_current);
}

void DisplayMode::RestoreDisplayMode() {
    // The saved values are rounded to the nearest whole pixel, with halves going away from zero:
    // 1279.5 becomes 1280.
    SetDisplayMode(static_cast<int>(std::lround(m_state.SavedScreenWidth)),
                   static_cast<int>(std::lround(m_state.SavedScreenHeight)));
}

void DisplayMode::follow(QWidget* window) {
    m_windows.append(window);
    // A window that starts following before any mode was set keeps its own size until the first
    // SetDisplayMode.
    if (m_current.isValid() && window)
        window->resize(m_current);
}

} // namespace gloomveil
