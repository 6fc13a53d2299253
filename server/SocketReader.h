#pragma once

#include <QHash>
#include <QSet>
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace gloomveil::server {

/// Tells each connection when its socket has bytes to read (or was closed),
/// through one epoll set that the event loop watches as one descriptor.
/// Qt's own loop polls every socket it watches on every turn; with
/// thousands of players that poll was a quarter of the loop's time.
/// Level-triggered: a socket read only in part is reported again.
class SocketReader : public QObject {
public:
    explicit SocketReader(QObject* parent = nullptr);
    ~SocketReader() override;

    /// readable() is called on the event loop's thread until unwatch().
    void watch(int fd, std::function<void()> readable);
    /// Not reported while paused (a connection holding its texts back).
    void pause(int fd);
    void resume(int fd);
    /// Before the descriptor is closed.
    void unwatch(int fd);

private:
    void onReady();

    int m_epoll = -1;
    QSocketNotifier* m_notifier = nullptr;
    QHash<int, std::function<void()>> m_watched;
    QSet<int> m_paused;
};

} // namespace gloomveil::server
