#include "CommandQueue.h"

#include <utility>

namespace gloomveil {

void CommandQueue::store(QString text) {
    Q_ASSERT(!isFull());
    m_slots[m_write] = std::move(text);
    m_write = next(m_write);
}

QString CommandQueue::take() {
    Q_ASSERT(!isEmpty());
    QString text = std::move(m_slots[m_read]);
    m_slots[m_read] = QString();
    m_read = next(m_read);
    return text;
}

} // namespace gloomveil
