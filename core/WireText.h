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

/// Text upper-cased by the single-byte rule: a-z and the accented letters
/// of the upper half move to their capitals; everything else stays, so the
/// result is still single-byte text. The general Unicode rule would not
/// keep that promise: it turns "\xFF" into U+0178 and "\xB5" into U+039C, which
/// no byte can carry, and a password holding them could never be sent.
/// User names and passwords are upper-cased with this, on both sides.
QString upperSingleByte(const QString& text);

} // namespace gloomveil
