#include "PracticeClock.h"

#include <QThread>

namespace gloomveil {

TimerPracticeClock::TimerPracticeClock() {
    // The sweep runs at 1 to 50 ms a step; a coarse timer would bunch steps.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
}

void TimerPracticeClock::hold(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace gloomveil
