#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

namespace gloomveil::test {

/// Steps run in turn while modal windows are up: each waits for its
/// condition, then acts. An action runs outside the polling timer's slot, so
/// one that opens a modal window leaves the timer free for the next step.
/// Bounded: a step that does not come within 20 s closes the dialogs that
/// are up, so the test fails instead of hanging.
class ModalScript : public QObject {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit ModalScript(QList<Step> steps);

    /// Every step's action has run to its end.
    bool finished() const { return m_steps.isEmpty() && m_acting == 0 && stuckAt < 0; }
    /// The number of the step that never came, -1 while none.
    int stuckAt = -1;

private:
    void poll();

    QList<Step> m_steps;
    QTimer m_poll;
    int m_polls = 0;
    int m_done = 0;
    int m_acting = 0; // actions queued or running
};

} // namespace gloomveil::test
