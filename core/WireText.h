#pragma once

#include <QByteArray>
#include <QString>

namespace gloomveil {

// The wire, files and state are single-byte text. Inside the program a QString
// holds exactly one character per byte (byte 172 is U+00AC), so lengths and
// positions equal byte counts. These are the only conversions.

/// Bytes from the socket or a file, one character per byte.
inline QString textFromBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}
inline QString textFromBytes(const char* data, qsizetype size) {
    return QString::fromLatin1(data, size);
}

/// Text to bytes for the socket or a file. Characters above 255 never get
/// here: typing them is refused and nothing else produces them.
inline QByteArray bytesFromText(const QString& text) {
    return text.toLatin1();
}

/// Shorthand for protocol literals written in the source.
inline QString latin(const char* literal) {
    return QString::fromLatin1(literal);
}

/// True when every character of text has a single-byte form.
bool isSingleByteText(const QString& text);

} // namespace gloomveil
