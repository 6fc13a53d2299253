/*
 * Holds command texts in a fixed ring whose read and write indices wrap at Slots, plus a deque of
 * split pieces; store advances write, and take empties the deque before advancing read.
 */
#include "CommandQueue.h"

#include <iterator>
#include <utility>

namespace gloomveil {

void CommandQueue::store(QString text) {
    Q_ASSERT(!isFull());
    m_slots[m_write] = std::move(text);
    m_write = next(m_write);
}

void CommandQueue::storeFirst(QList<QString> pieces) {
    m_first.insert(m_first.begin(), std::make_move_iterator(pieces.begin()),
                   std::make_move_iterator(pieces.end()));
}

QString CommandQueue::take() {
    Q_ASSERT(!isEmpty());
    if (!m_first.empty()) {
        QString text = std::move(m_first.front());
        m_first.pop_front();
        return text;
    }
    QString text = std::move(m_slots[m_read]);
    m_slots[m_read] = QString();
    m_read = next(m_read);
    return text;
}

} // namespace gloomveil
