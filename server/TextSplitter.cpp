/*
 * Buffers a client's bytes and hands out each "#"-ended text in turn, remembering how far it has
 * already searched.
 */
#include "TextSplitter.h"

#include "WireText.h"

namespace gloomveil::server {

bool TextSplitter::append(const QByteArray& bytes) {
    // Drops handed-out bytes once they fill half the buffer; m_searched counts from m_start, so it
    // stays valid.
    if (m_start > 0 && m_start >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_start);
        m_start = 0;
    }
    m_buffer.append(bytes);
    // Only the unfinished last text counts: complete texts are handed out.
    const qsizetype lastHash = m_buffer.lastIndexOf('#');
    // A last "#" before m_start, or none (-1), means every waiting byte is the unfinished tail.
    const qsizetype tailStart = lastHash < m_start ? m_start : lastHash + 1;
    return m_buffer.size() - tailStart <= m_maxPending;
}

std::optional<QString> TextSplitter::next() {
    const qsizetype hash = m_buffer.indexOf('#', m_start + m_searched);
    if (hash < 0) {
        m_searched = m_buffer.size() - m_start;
        return std::nullopt;
    }
    const QString text = textFromBytes(m_buffer.constData() + m_start, hash - m_start);
    m_start = hash + 1;
    m_searched = 0;
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    return text;
}

} // namespace gloomveil::server
