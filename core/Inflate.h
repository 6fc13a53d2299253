#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace gloomveil {

/// The largest inflated text we allocate for. A peer that declares more is
/// refused with the out-of-memory inflation error instead of being trusted.
inline constexpr qsizetype MaxInflatedLength = 64 * 1024 * 1024;

/// Inflates the payload of a compressed frame: the decimal length N of the
/// inflated text, one separator byte, then a zlib stream. Returns exactly N
/// characters (any the stream did not fill stay spaces). Raises RaisedError
/// with number 0x80040000 + |zlib result| and source "UncompressString".
QString UncompressString(const QString& payload);

/// The same on bytes, for callers that never left the socket's byte form.
QByteArray uncompressBytes(QByteArrayView payload);

/// The sending side's counterpart: "N" + separator + zlib stream of text.
QByteArray compressPayload(QByteArrayView text, char separator = ':');

} // namespace gloomveil
