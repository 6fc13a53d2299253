/*
 * Provides the waits that keep events running: a single processEvents pass, a fixed pause and a
 * conditional wait, each of the last two on a local QEventLoop. Timers and handlers can fire
 * inside any of them. A reduce-motion setting, read from the command line or an INI file, skips
 * the pauses that belong to animations.
 */
#include "EventPump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QStringList>
#include <QTimer>

namespace gloomveil {

void pumpEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void pauseFor(int ms) {
    QEventLoop loop;
    // A negative time is treated as 0, so the loop still handles pending events once before
    // returning.
    QTimer::singleShot(ms < 0 ? 0 : ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    // When the condition already holds, it returns without running any events.
    if (done())
        return true;
    QEventLoop loop;
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    // Look again whenever the thread wakes for an event, and now and then in
    // case the condition changes without one.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &loop, check);
    QTimer poll;
    // Polling every 5 ms catches changes that do not wake the thread.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    poll.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With a negative timeout the deadline is never started, and only done() ends the wait.
    if (timeoutMs >= 0)
        deadline.start(timeoutMs);
    loop.exec();
    // done() is asked again here, so a timeout that coincides with the condition coming true still
    // returns true.
    return done();
}

MotionSettings MotionSettings::load(const QStringList& arguments, const QString& settingsFile) {
    // The command-line flag wins over the file; a missing file or key means false.
    if (arguments.contains(QStringLiteral("--reduce-motion")))
        return MotionSettings(true);
    QSettings settings(settingsFile, QSettings::IniFormat);
    return MotionSettings(settings.value(QStringLiteral("Display/ReduceMotion"), false).toBool());
}

void MotionSettings::animationPause(int ms) const {
    if (m_reduceMotion)
        return;
    pauseFor(ms);
}

} // namespace gloomveil
