#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace gloomveil {

/// One frame of the inbound stream with its header read: what the receive
/// path hands to the queue.
struct Frame {
    enum class Kind { Plain, Compressed };

    Kind kind = Kind::Plain;
    /// The bytes after the header's "@": command text (plain), or the inflated
    /// length, one separator and a zlib stream (compressed), cut to the length
    /// the header declares. Borrowed from whoever read the frame: valid only
    /// while the frame is being handed on.
    QByteArrayView payload;
    /// 0, or the run-time error that a compressed frame whose length field
    /// does not read as a length raises when it is taken (Type mismatch,
    /// Overflow).
    std::int32_t lengthError = 0;
};

/// Reads the header of the frame in bytes, which begin with "#" or "Z" and
/// hold the frame with nothing behind it; at is the offset of its first "@"
/// (-1: none, a plain text keeps all its bytes then). A compressed frame's
/// length field is read as a number, so "Z1e1@" declares 10 bytes.
Frame readFrame(QByteArrayView bytes, qsizetype at);
/// The same, finding the "@".
Frame readFrame(QByteArrayView bytes);

/// Raises the error of a compressed frame whose length field is unreadable;
/// source names the caller in a type mismatch.
void requireReadableLength(const Frame& frame, const QString& source);

/// A compressed frame's command text: the one place where the inbound road
/// inflates. Raises the length error (requireReadableLength) and the errors
/// of UncompressString.
QString inflateFrame(const Frame& frame, const QString& source);

} // namespace gloomveil
