#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace gloomveil {

// The one family of helpers that processes pending events inside a wait.
// Nothing else in the program calls processEvents directly.

/// Processes the events that are pending now.
void pumpEvents();

/// Waits ms milliseconds while events keep running.
void pauseFor(int ms);

/// Waits, events running, until done() is true or timeoutMs has passed
/// (a negative timeout waits without limit). True when done() became true.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

/// The player's "reduce motion" choice: animations, slides and staged
/// reveals become instant. Game timers never read it.
class MotionSettings {
public:
    explicit MotionSettings(bool reduceMotion = false)
        : m_reduceMotion(reduceMotion) {}

    /// `--reduce-motion` on the command line, or ReduceMotion=true in the
    /// [Display] group of settings.ini in the home folder.
    static MotionSettings load(const QStringList& arguments, const QString& settingsFile);

    bool reduceMotion() const { return m_reduceMotion; }

    /// A pause that belongs to an animation: skipped under reduce motion.
    void animationPause(int ms) const;

private:
    bool m_reduceMotion;
};

} // namespace gloomveil
