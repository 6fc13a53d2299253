/*
 * Ring indices plus a waiting line: push writes into the ring, and take frees the oldest entry and
 * at once moves waiting messages in, counting each admission.
 */
#include "MessageQueue.h"

#include <utility>

namespace gloomveil::pellorin {

void MessageQueue::push(QueuedMessage message) {
    Q_ASSERT(hasRoom());
    m_ring[m_write] = std::move(message);
    m_write = next(m_write);
}

MessageQueue::Ticket MessageQueue::joinLine(QueuedMessage message) {
    m_line.push_back(std::move(message));
    // Tickets go out 0, 1, 2 in line order and admitWaiting admits in that same order, so
    // m_admitted > ticket means this message is in the ring.
    return m_issued++;
}

QueuedMessage MessageQueue::take() {
    Q_ASSERT(!isEmpty());
    QueuedMessage message = std::exchange(m_ring[m_read], QueuedMessage{});
    m_read = next(m_read);
    admitWaiting();
    return message;
}

int MessageQueue::pending() const {
    // Adding RingSize keeps the difference non-negative: read 4090 and write 5 give (5 - 4090 +
    // 4096) % 4096 = 11.
    const int inRing = (m_write - m_read + RingSize) % RingSize;
    return inRing + static_cast<int>(m_line.size());
}

void MessageQueue::admitWaiting() {
    while (!m_line.empty() && !ringFull()) {
        m_ring[m_write] = std::move(m_line.front());
        m_line.pop_front();
        m_write = next(m_write);
        ++m_admitted;
    }
}

} // namespace gloomveil::pellorin
