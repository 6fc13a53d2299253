#include "SocketWriter.h"

#include <QMetaObject>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gloomveil::server {

namespace {

// A drained buffer larger than this (a login's bulk texts) is given back; a
// small one is kept for the next bytes.
constexpr qsizetype KeptBuffer = 16 * 1024;
// A slow reader's sent bytes are cut off the front once they are this many,
// so his buffer does not grow by what he has read already.
constexpr qsizetype CompactAfter = 64 * 1024;
// The writer carries the news, which may wait a little; the event loop the
// answers come from goes first when both want the CPU.
constexpr int WriterThreadNice = 5;

} // namespace

struct Outbox::Private {
    int epoll = -1;
    int wake = -1;
    // Valid while the thread runs; it posts the events to the loop.
    SocketWriter* owner = nullptr;

    // Locked after an outbox's own lock, never before it.
    std::mutex lock;
    // The outboxes with an answer go first: a step's answer must not wait
    // behind the news of thousands.
    std::vector<std::shared_ptr<Outbox>> answers;
    std::vector<std::shared_ptr<Outbox>> queue;
    std::vector<std::shared_ptr<Outbox>> events;
    bool sleeping = false;
    bool stopping = false;

    // Writer thread only: the outboxes in the epoll set, kept alive while
    // an event may still name them.
    std::unordered_map<Outbox*, std::shared_ptr<Outbox>> watched;

    ~Private() {
        if (epoll >= 0)
            ::close(epoll);
        if (wake >= 0)
            ::close(wake);
    }

    void enqueue(std::shared_ptr<Outbox> outbox, bool answer) {
        std::lock_guard l(lock);
        if (stopping)
            return;
        (answer ? answers : queue).push_back(std::move(outbox));
        if (sleeping) {
            sleeping = false;
            const quint64 one = 1;
            [[maybe_unused]] const ssize_t n = ::write(wake, &one, sizeof one);
        }
    }

    void postEvent(std::shared_ptr<Outbox> outbox) {
        std::lock_guard l(lock);
        if (stopping || !owner)
            return;
        events.push_back(std::move(outbox));
        if (events.size() == 1) {
            SocketWriter* to = owner;
            QMetaObject::invokeMethod(to, [to] { to->deliverEvents(); }, Qt::QueuedConnection);
        }
    }
};

Outbox::Outbox(std::shared_ptr<Private> writer, int fd)
    : m_writer(std::move(writer))
    , m_fd(fd) {}

void Outbox::enqueue(bool answer) {
    bool& queued = answer ? m_queuedAnswer : m_queued;
    if (queued)
        return;
    queued = true;
    m_writer->enqueue(shared_from_this(), answer);
}

void Outbox::hand(QByteArray& bytes, bool answer) {
    std::lock_guard l(m_lock);
    if (m_closed || m_failed || bytes.isEmpty()) {
        bytes.resize(0);
        return;
    }
    const qsizetype size = bytes.size();
    qsizetype sentNow = 0;
    if (answer && m_sentUpTo == m_pending.size() && !m_waitingWritable) {
        // An answer to a connection with nothing waiting goes at once: the
        // hop through the writer would add the wait for its thread to every
        // answer. Nothing else writes while we hold the lock.
        const ssize_t sent = ::send(m_fd, bytes.constData(), static_cast<size_t>(size),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent == size) {
            bytes.resize(0);
            return;
        }
        // The rest, or a refusal, the writer finds out.
        sentNow = std::max<qsizetype>(sent, 0);
    }
    if (m_sentUpTo == m_pending.size()) {
        // The drained buffer goes back to be filled next.
        m_pending.swap(bytes);
        m_sentUpTo = sentNow;
    } else {
        if (m_sentUpTo >= CompactAfter) {
            m_pending.remove(0, m_sentUpTo);
            m_sentUpTo = 0;
        }
        m_pending.append(bytes);
    }
    bytes.resize(0);
    m_unsent.fetch_add(size - sentNow, std::memory_order_relaxed);
    if (!m_waitingWritable)
        enqueue(answer);
}

bool Outbox::closeWhenDrained() {
    std::lock_guard l(m_lock);
    if (m_closed || m_failed || m_sentUpTo == m_pending.size())
        return true;
    m_closeWhenDrained = true;
    return false;
}

void Outbox::close() {
    std::lock_guard l(m_lock);
    if (m_closed)
        return;
    m_closed = true;
    m_pending = QByteArray();
    m_sentUpTo = 0;
    m_unsent.store(0, std::memory_order_relaxed);
    if (m_watched) {
        // Out of the set before the descriptor can be closed and reused;
        // the writer then lets go of its reference.
        ::epoll_ctl(m_writer->epoll, EPOLL_CTL_DEL, m_fd, nullptr);
        enqueue(false);
    }
}

bool Outbox::failed() const {
    std::lock_guard l(m_lock);
    return m_failed;
}

void Outbox::sendOnWriterThread() {
    std::unique_lock l(m_lock);
    if (m_closed) {
        if (m_watched) {
            m_watched = false;
            l.unlock();
            // The caller holds a reference: this does not destroy us.
            m_writer->watched.erase(this);
        }
        return;
    }
    if (m_failed)
        return;
    // The socket is ours to write while the lock is held: close() waits.
    while (m_sentUpTo < m_pending.size()) {
        const ssize_t sent =
            ::send(m_fd, m_pending.constData() + m_sentUpTo,
                   static_cast<size_t>(m_pending.size() - m_sentUpTo), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            m_sentUpTo += sent;
            m_unsent.fetch_sub(sent, std::memory_order_relaxed);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            epoll_event ev{};
            ev.events = EPOLLOUT | EPOLLONESHOT;
            ev.data.ptr = this;
            if (::epoll_ctl(m_writer->epoll, m_watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, m_fd, &ev) ==
                0) {
                if (!m_watched) {
                    m_watched = true;
                    m_writer->watched.emplace(this, shared_from_this());
                }
                m_waitingWritable = true;
                return;
            }
            m_failed = true; // a socket that cannot be watched is as good as gone
            break;
        } else {
            m_failed = true;
            break;
        }
    }
    if (m_failed) {
        m_pending = QByteArray();
        m_sentUpTo = 0;
        m_unsent.store(0, std::memory_order_relaxed);
        m_writer->postEvent(shared_from_this());
        return;
    }
    if (m_pending.capacity() > KeptBuffer)
        m_pending = QByteArray();
    else
        m_pending.resize(0);
    m_sentUpTo = 0;
    if (m_closeWhenDrained) {
        m_closeWhenDrained = false;
        m_writer->postEvent(shared_from_this());
    }
}

SocketWriter::SocketWriter(QObject* parent)
    : QObject(parent)
    , m_private(std::make_shared<Outbox::Private>()) {
    m_private->epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_private->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_private->epoll < 0 || m_private->wake < 0) {
        std::perror("socket writer");
        std::abort();
    }
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.ptr = nullptr; // the wake-up
    ::epoll_ctl(m_private->epoll, EPOLL_CTL_ADD, m_private->wake, &ev);
    m_private->owner = this;
    m_thread = std::thread([this] { run(); });
}

SocketWriter::~SocketWriter() {
    {
        std::lock_guard l(m_private->lock);
        m_private->stopping = true;
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_private->wake, &one, sizeof one);
    }
    m_thread.join();
    // Outboxes and their writer hold each other through these lists.
    std::lock_guard l(m_private->lock);
    m_private->owner = nullptr;
    m_private->queue.clear();
    m_private->events.clear();
    m_private->watched.clear();
}

std::shared_ptr<Outbox> SocketWriter::open(int fd) {
    return std::make_shared<Outbox>(m_private, fd);
}

void SocketWriter::run() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WriterThreadNice);
    Outbox::Private& p = *m_private;
    std::vector<std::shared_ptr<Outbox>> news;
    std::vector<std::shared_ptr<Outbox>> answers;
    epoll_event events[256];
    // Takes the answers waiting and writes them.
    const auto writeAnswers = [&] {
        {
            std::lock_guard l(p.lock);
            answers.swap(p.answers);
        }
        for (const std::shared_ptr<Outbox>& outbox : answers) {
            {
                std::lock_guard l(outbox->m_lock);
                outbox->m_queuedAnswer = false;
            }
            outbox->sendOnWriterThread();
        }
        answers.clear();
    };
    for (;;) {
        bool wait = false;
        {
            std::lock_guard l(p.lock);
            if (p.stopping)
                return;
            if (p.queue.empty() && p.answers.empty())
                p.sleeping = wait = true;
        }
        const int n = ::epoll_wait(p.epoll, events, 256, wait ? -1 : 0);
        for (int i = 0; i < n; ++i) {
            if (!events[i].data.ptr) {
                quint64 count;
                [[maybe_unused]] const ssize_t r = ::read(p.wake, &count, sizeof count);
                continue;
            }
            // Only ours while still in the set: a closed one is skipped.
            const auto it = p.watched.find(static_cast<Outbox*>(events[i].data.ptr));
            if (it == p.watched.end())
                continue;
            const std::shared_ptr<Outbox> outbox = it->second;
            {
                std::lock_guard l(outbox->m_lock);
                outbox->m_waitingWritable = false;
            }
            outbox->sendOnWriterThread();
        }
        {
            std::lock_guard l(p.lock);
            p.sleeping = false;
            news.swap(p.queue);
        }
        writeAnswers();
        for (std::size_t i = 0; i < news.size(); ++i) {
            // Answers handed over meanwhile go before the rest of the news.
            if (i % 64 == 63)
                writeAnswers();
            {
                std::lock_guard l(news[i]->m_lock);
                news[i]->m_queued = false;
            }
            news[i]->sendOnWriterThread();
        }
        news.clear();
    }
}

void SocketWriter::deliverEvents() {
    std::vector<std::shared_ptr<Outbox>> events;
    {
        std::lock_guard l(m_private->lock);
        events.swap(m_private->events);
    }
    for (const std::shared_ptr<Outbox>& outbox : events) {
        // The connection may close itself in its handler; a copy outlives that.
        const std::function<void()> handler = outbox->onEvent;
        if (handler)
            handler();
    }
}

} // namespace gloomveil::server
