#pragma once

#include <QTimer>

#include <functional>

namespace gloomveil {

/// What drives the spell practice: the sweep's repeating tick and the two
/// waits that hold the thread after a press. The window takes it at
/// construction, so tests drive the sweep with a clock of their own instead
/// of waiting for real time.
class PracticeClock {
public:
    virtual ~PracticeClock() = default;

    /// Called on every tick while the clock runs.
    void onTick(std::function<void()> tick) { m_tick = std::move(tick); }

    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    /// Holds the thread for ms milliseconds: no event, timer or repaint runs.
    virtual void hold(int ms) = 0;

protected:
    void tick() {
        if (m_tick)
            m_tick();
    }

private:
    std::function<void()> m_tick;
};

/// The real clock: a precise QTimer (intervals go down to 1 ms) and a sleep.
class TimerPracticeClock : public PracticeClock {
public:
    TimerPracticeClock();

    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void hold(int ms) override;

private:
    QTimer m_timer;
};

} // namespace gloomveil
