#include "PasswordWorkers.h"

#include "PasswordHash.h"

#include <QMetaObject>

#include <exception>

#include <sys/resource.h>
#include <unistd.h>

namespace gloomveil::server {

namespace {

// A hash takes tens of milliseconds of a CPU; the event loop every player
// waits on must not queue behind the hashes of a crowd logging in at once.
// Linux gives each thread its own nice value; elsewhere this does nothing.
constexpr int HashThreadNice = 10;

void yieldToEventLoop() {
    thread_local bool done = false;
    if (done)
        return;
    done = true;
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), HashThreadNice);
#endif
}

} // namespace

PasswordWorkers::PasswordWorkers(int threads, QObject* parent)
    : QObject(parent) {
    m_pool.setMaxThreadCount(threads);
}

PasswordWorkers::~PasswordWorkers() {
    m_pool.waitForDone();
}

void PasswordWorkers::verify(const QString& password, const QString& stored,
                             std::function<void(bool)> done) {
    m_pool.start([this, password, stored, done = std::move(done)]() mutable {
        yieldToEventLoop();
        bool matches = false;
        try {
            matches = PasswordHash::verify(password, stored);
        } catch (const std::exception&) {
            // A hash that cannot be worked out does not let anyone in.
        }
        QMetaObject::invokeMethod(
            this, [done = std::move(done), matches] { done(matches); }, Qt::QueuedConnection);
    });
}

void PasswordWorkers::create(const QString& password, int iterations,
                             std::function<void(QString)> done) {
    m_pool.start([this, password, iterations, done = std::move(done)]() mutable {
        yieldToEventLoop();
        QString hash;
        try {
            hash = PasswordHash::create(password, iterations);
        } catch (const std::exception&) {
            // Reported to the player as an account that could not be stored.
        }
        QMetaObject::invokeMethod(
            this, [done = std::move(done), hash] { done(hash); }, Qt::QueuedConnection);
    });
}

} // namespace gloomveil::server
