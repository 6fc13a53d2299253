#include "CommandQueue.h"

#include <utility>

namespace gloomveil {

void CommandQueue::store(QString text) {
    Q_ASSERT(!isFull());
    m_slots[m_write] = std::move(text);
    m_write = next(m_write);
}

void CommandQueue::storeOrHold(QString text) {
    if (m_held.empty() && !isFull())
        store(std::move(text));
    else
        m_held.push_back(std::move(text));
}

QString CommandQueue::take() {
    Q_ASSERT(!isEmpty());
    QString text = std::move(m_slots[m_read]);
    m_slots[m_read] = QString();
    m_read = next(m_read);
    if (!m_held.empty()) {
        store(std::move(m_held.front()));
        m_held.pop_front();
    }
    return text;
}

} // namespace gloomveil
