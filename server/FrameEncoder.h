#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace gloomveil::server {

/// Builds the frames the client reads: "#" L "@" payload, or "Z" L "@" and a
/// compressed payload when the text is longer than the threshold.
class FrameEncoder {
public:
    explicit FrameEncoder(qsizetype compressAbove)
        : m_compressAbove(compressAbove) {}

    /// One command, or several joined by "#" (the client splits them).
    QByteArray frame(const QString& text) const;
    QByteArray frame(const QStringList& commands) const;

    static QByteArray plainFrame(const QByteArray& payload);
    static QByteArray compressedFrame(const QByteArray& text);

private:
    qsizetype m_compressAbove;
};

} // namespace gloomveil::server
