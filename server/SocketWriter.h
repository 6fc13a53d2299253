#pragma once

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace gloomveil::server {

class SocketWriter;

/// One connection's bytes on their way to its socket, shared between the
/// event loop (which hands them over) and the writer thread (which sends
/// them). The bytes go in the order they were handed over; only the writer
/// writes to the socket, and never after close().
class Outbox : public std::enable_shared_from_this<Outbox> {
public:
    struct Private;
    Outbox(std::shared_ptr<Private> writer, int fd);

    /// Takes the bytes (leaving `bytes` empty, perhaps with a drained
    /// buffer's room to fill next). Nothing happens once closed or failed.
    /// An answer is written at once when nothing waits before it (on the
    /// caller's thread), else before the outboxes that only have news.
    void hand(QByteArray& bytes, bool answer = false);
    /// Bytes handed over and not yet taken by the socket.
    qint64 unsentBytes() const { return m_unsent.load(std::memory_order_relaxed); }
    /// True when everything is sent already; otherwise the event is called
    /// once it is.
    bool closeWhenDrained();
    /// The writer forgets the socket: after this returns it neither writes
    /// to the descriptor nor watches it, so it may be closed and reused.
    void close();
    /// The peer refused our bytes (gone, reset).
    bool failed() const;
    /// Called on the event loop's thread when the bytes are all sent after
    /// closeWhenDrained(), or when sending failed. Set and cleared on that
    /// thread only.
    std::function<void()> onEvent;

private:
    friend class SocketWriter;
    friend struct Private;
    // Writer thread: sends what waits, until done, refused or the socket is full.
    void sendOnWriterThread();
    void enqueue(bool answer);

    const std::shared_ptr<Private> m_writer;
    const int m_fd;
    mutable std::mutex m_lock;
    // Guarded by m_lock.
    QByteArray m_pending;
    qsizetype m_sentUpTo = 0;
    bool m_closed = false;
    bool m_failed = false;
    bool m_closeWhenDrained = false;
    bool m_queued = false;        // in the writer's queue of news
    bool m_queuedAnswer = false;  // in its queue of answers
    bool m_watched = false;       // in the writer's epoll set
    bool m_waitingWritable = false;
    std::atomic<qint64> m_unsent{0};
};

/// The thread that makes the `send` calls for what other players did, so
/// the event loop does not pay for them: on loopback each send also runs
/// the receiving side's TCP work, a third of the loop's time with
/// thousands of players. (An answer to a connection with nothing waiting
/// is sent by the loop itself: one send per step, and no wait for this
/// thread.) A socket that takes no more is watched until it does; the rest
/// of its bytes wait in its outbox meanwhile.
class SocketWriter : public QObject {
public:
    explicit SocketWriter(QObject* parent = nullptr);
    /// Stops the thread; outboxes still held stay usable but send nothing.
    ~SocketWriter() override;

    /// An outbox for a connected socket's descriptor.
    std::shared_ptr<Outbox> open(int fd);

private:
    friend struct Outbox::Private;
    void run();
    /// On the event loop's thread: the outboxes' events since the last call.
    void deliverEvents();

    std::shared_ptr<Outbox::Private> m_private;
    std::thread m_thread;
};

} // namespace gloomveil::server
