/*
 * Polls every 10 ms; when the first step's condition holds, it is removed and its action queued on
 * a zero timer, counted as acting until it returns.
 */
#include "ModalScript.h"

#include <QApplication>
#include <QDialog>

namespace gloomveil::test {

namespace {
constexpr int PollMs = 10;
constexpr int MostPolls = 2000; // 20 s for one step
} // namespace

ModalScript::ModalScript(QList<Step> steps)
    : m_steps(std::move(steps)) {
    connect(&m_poll, &QTimer::timeout, this, &ModalScript::poll);
    m_poll.start(PollMs);
}

void ModalScript::poll() {
    if (m_steps.isEmpty()) {
        m_poll.stop();
        return;
    }
    // m_polls restarts at each taken step, so the limit is per step; stuckAt then holds how many
    // steps had been taken.
    if (++m_polls > MostPolls) {
        m_poll.stop();
        stuckAt = m_done;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        return;
    }
    if (!m_steps.first().ready())
        return;
    const Step step = m_steps.takeFirst();
    ++m_done;
    m_polls = 0;
    ++m_acting;
    QTimer::singleShot(0, this, [this, act = step.act] {
        act();
        --m_acting;
    });
}

} // namespace gloomveil::test
