#pragma once

#include <QString>
#include <QtGlobal>

#include <deque>
#include <vector>

namespace gloomveil::pellorin {

struct QueuedMessage {
    QString text;
    qint32 colour = 255;
};

/// The control's ring of 4096 entries, which holds up to 4095 pending
/// messages, and behind it the line of messages whose callers wait for room.
/// Keeping a waiting message out of the ring means a second caller, arriving
/// while the first waits, can neither overwrite it nor overtake it.
class MessageQueue {
public:
    static constexpr int RingSize = 4096;
    using Ticket = quint64;

    /// True when a new message can go straight into the ring.
    bool hasRoom() const { return m_line.empty() && !ringFull(); }
    void push(QueuedMessage message);

    /// Puts a message in line behind the full ring; it enters the ring, in
    /// order, as take() frees entries.
    Ticket joinLine(QueuedMessage message);
    bool isAdmitted(Ticket ticket) const { return m_admitted > ticket; }

    bool isEmpty() const { return m_read == m_write; }
    /// The oldest message in the ring; the ring must not be empty.
    QueuedMessage take();

    /// Messages queued and not yet taken, those in line included.
    int pending() const;

private:
    static int next(int index) { return (index + 1) % RingSize; }
    bool ringFull() const { return next(m_write) == m_read; }
    void admitWaiting();

    std::vector<QueuedMessage> m_ring = std::vector<QueuedMessage>(RingSize);
    int m_read = 0;
    int m_write = 0;
    std::deque<QueuedMessage> m_line;
    Ticket m_issued = 0;
    Ticket m_admitted = 0;
};

} // namespace gloomveil::pellorin
