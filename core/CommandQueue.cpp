#include "CommandQueue.h"

#include <utility>

namespace gloomveil {

void CommandQueue::store(QString text) {
    Q_ASSERT(!isFull());
    m_slots[m_write] = std::move(text);
    m_write = next(m_write);
}

void CommandQueue::storeOrHold(QString text) {
    if (heldCount() == 0 && !isFull())
        store(std::move(text));
    else
        m_held.append(std::move(text));
}

QString CommandQueue::take() {
    Q_ASSERT(!isEmpty());
    QString text = std::move(m_slots[m_read]);
    m_slots[m_read] = QString();
    m_read = next(m_read);
    if (heldCount() > 0) {
        store(std::move(m_held[m_heldFirst++]));
        if (m_heldFirst == m_held.size()) {
            m_held.clear();
            m_heldFirst = 0;
        } else if (m_heldFirst >= Slots && m_heldFirst * 2 > m_held.size()) {
            // A line that never drains must not keep the places it has passed.
            m_held.remove(0, m_heldFirst);
            m_heldFirst = 0;
        }
    }
    return text;
}

} // namespace gloomveil
