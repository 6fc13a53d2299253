#include "SocketReader.h"

#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>

#include <sys/epoll.h>
#include <unistd.h>

namespace gloomveil::server {

namespace {

// Sockets handled per turn of the event loop; the rest are reported again.
constexpr int ReadyPerTurn = 256;

void control(int epoll, int operation, int fd, quint32 events) {
    epoll_event ev{};
    ev.events = events;
    ev.data.fd = fd;
    if (::epoll_ctl(epoll, operation, fd, &ev) != 0 && operation != EPOLL_CTL_DEL)
        std::perror("socket reader");
}

} // namespace

SocketReader::SocketReader(QObject* parent)
    : QObject(parent)
    , m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {
    if (m_epoll < 0) {
        std::perror("socket reader");
        std::abort();
    }
    m_notifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SocketReader::onReady);
}

SocketReader::~SocketReader() {
    delete m_notifier;
    ::close(m_epoll);
}

void SocketReader::watch(int fd, std::function<void()> readable) {
    m_watched.insert(fd, std::move(readable));
    control(m_epoll, EPOLL_CTL_ADD, fd, EPOLLIN);
}

void SocketReader::pause(int fd) {
    // Out of the set: a reset socket would be reported on every turn
    // whatever events it asked for.
    if (!m_watched.contains(fd) || m_paused.contains(fd))
        return;
    m_paused.insert(fd);
    control(m_epoll, EPOLL_CTL_DEL, fd, 0);
}

void SocketReader::resume(int fd) {
    if (m_paused.remove(fd))
        control(m_epoll, EPOLL_CTL_ADD, fd, EPOLLIN);
}

void SocketReader::unwatch(int fd) {
    if (m_watched.remove(fd) && !m_paused.remove(fd))
        control(m_epoll, EPOLL_CTL_DEL, fd, 0);
}

void SocketReader::onReady() {
    epoll_event events[ReadyPerTurn];
    const int n = ::epoll_wait(m_epoll, events, ReadyPerTurn, 0);
    for (int i = 0; i < n; ++i) {
        // One connection's text may close another: a socket no longer
        // watched is skipped. The copy outlives its own unwatch().
        const auto it = m_watched.constFind(events[i].data.fd);
        if (it == m_watched.cend())
            continue;
        const std::function<void()> readable = it.value();
        readable();
    }
}

} // namespace gloomveil::server
