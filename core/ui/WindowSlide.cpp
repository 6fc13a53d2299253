#include "WindowSlide.h"

#include "EventPump.h"
#include "Twips.h"

#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace gloomveil {

namespace {

constexpr int StepTwips = 100;
// A step a frame or so: the slide over the lobby's width takes about half a
// second, as the original's event-pumping loop did on the machines of its day.
constexpr int StepPauseMs = 4;

} // namespace

void slideWindowTo(QWidget* window, int targetX, const MotionSettings& motion) {
    QPointer<QWidget> guard(window);
    if (!guard)
        return;
    if (!motion.reduceMotion()) {
        // Positions are counted from the start, so a window manager that
        // adjusts a move cannot keep the slide going for ever.
        const int startX = guard->x();
        const int step = twipsToPixels(StepTwips);
        const int distance = targetX - startX;
        const int steps = (std::abs(distance) + step - 1) / step;
        for (int i = 1; i < steps && guard; ++i) {
            guard->move(startX + (distance > 0 ? i * step : -i * step), guard->y());
            pumpEvents();
            motion.animationPause(StepPauseMs);
        }
    }
    if (guard)
        guard->move(targetX, guard->y());
}

} // namespace gloomveil
