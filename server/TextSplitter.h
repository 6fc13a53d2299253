#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace gloomveil::server {

/// Cuts a client's byte stream into texts at each "#". Bytes without a "#"
/// wait for more; a waiting text longer than the cap is refused, so a client
/// that never ends its text cannot make us hold an endless buffer.
class TextSplitter {
public:
    explicit TextSplitter(qsizetype maxPendingText)
        : m_maxPending(maxPendingText) {}

    /// Appends bytes. False when the text still waiting is now over the cap
    /// (the stream is then unusable).
    bool append(const QByteArray& bytes);
    /// The next complete text (without its "#"), one character per byte.
    std::optional<QString> next();
    /// Bytes received and not yet handed out.
    qsizetype pending() const { return m_buffer.size() - m_start; }

private:
    QByteArray m_buffer;
    qsizetype m_start = 0;    // bytes before this were handed out
    qsizetype m_searched = 0; // bytes from m_start known to hold no "#"
    qsizetype m_maxPending;
};

} // namespace gloomveil::server
