/*
 * Converts between plain text and the compressed payload "N" + separator + zlib stream.
 * uncompressBytes reads the declared length, allocates exactly that and inflates into it.
 * compressPayload sizes zlib's window to the text and writes the length header before the stream.
 * Each zlib failure, and a declared length over MaxInflatedLength, is thrown as a RaisedError from
 * inflationError.
 */
#include "Inflate.h"

#include "RaisedError.h"
#include "WireText.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace gloomveil {

namespace {

// The number uses the absolute value because zlib's error codes are negative.
RaisedError inflationError(int zlibResult) {
    QString description;
    switch (zlibResult) {
    case Z_BUF_ERROR:
        description = QStringLiteral("Insufficient space in output buffer to uncompress string");
        break;
    case Z_MEM_ERROR:
        description = QStringLiteral("Insufficient memory to uncompress string");
        break;
    case Z_DATA_ERROR:
        description = QStringLiteral("Cannot uncompress corrupt data");
        break;
    default:
        description = QStringLiteral("Unknown error during uncompress operation");
        break;
    }
    return RaisedError(RaisedError::objectErrorNumber(std::abs(zlibResult)),
                       QStringLiteral("UncompressString"), description);
}

// Reads the leading decimal digits and stops at the first other byte, so no digits give 0; the
// check after each digit refuses an overlong number before it can overflow.
std::optional<qint32> declaredLength(QByteArrayView payload) {
    qint64 value = 0;
    for (const char c : payload) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > MaxInflatedLength)
            return std::nullopt;
    }
    return static_cast<qint32>(value);
}

} // namespace

QByteArray uncompressBytes(QByteArrayView payload) {
    const auto length = declaredLength(payload);
    if (!length)
        throw inflationError(Z_MEM_ERROR);
    // The header is the digits plus one separator byte, e.g. "12:..." gives length 12 and skips 3
    // bytes; nothing after the header inflates an empty stream.
    const qsizetype skip = QByteArray::number(*length).size() + 1;
    const QByteArrayView compressed =
        payload.size() > skip ? payload.sliced(skip) : QByteArrayView();

    QByteArray output(*length, ' ');
    uLongf outputSize = static_cast<uLongf>(*length);
    // zlib wants a non-null destination even for an empty area.
    Bytef emptyArea = 0;
    Bytef* destination = output.isEmpty() ? &emptyArea : reinterpret_cast<Bytef*>(output.data());
    const Bytef emptySource = 0;
    const Bytef* source =
        compressed.isEmpty() ? &emptySource : reinterpret_cast<const Bytef*>(compressed.data());
    const int result =
        uncompress(destination, &outputSize, source, static_cast<uLong>(compressed.size()));
    // A stream that inflates to more than the declared length fails here with the buffer error.
    if (result != Z_OK)
        throw inflationError(result);
    return output;
}

QString UncompressString(const QString& payload) {
    return textFromBytes(uncompressBytes(bytesFromText(payload)));
}

QByteArray compressPayload(QByteArrayView text, char separator) {
    // A short text needs neither zlib's 32 KiB window nor its 64 KiB hash
    // table, whose setting up costs more than compressing a few hundred
    // bytes: both are sized to the text, and a text shorter than the window
    // (a list framed for one player, often every step) takes the fastest
    // level. Any zlib reader takes the stream.
    int windowBits = 9;
    // E.g. 600 bytes: 512 is too small, so windowBits becomes 10, memLevel 3 and the level
    // fastest; a text over 16 KiB reaches MAX_WBITS, memLevel 8 and the default level.
    while (windowBits < MAX_WBITS && (qsizetype(1) << windowBits) < text.size())
        ++windowBits;
    const int memLevel = std::min(8, windowBits - 7);
    const int level = windowBits < MAX_WBITS ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
    z_stream z{};
    int result =
        deflateInit2(&z, level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY);
    if (result != Z_OK)
        throw inflationError(result);
    const uLong bound = deflateBound(&z, static_cast<uLong>(text.size()));
    QByteArray payload = QByteArray::number(text.size());
    payload.append(separator);
    const qsizetype head = payload.size();
    payload.resize(head + static_cast<qsizetype>(bound));
    const Bytef emptySource = 0;
    z.next_in = text.isEmpty() ? const_cast<Bytef*>(&emptySource)
                               : reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(payload.data() + head);
    z.avail_out = static_cast<uInt>(bound);
    // deflateBound sized the output for the worst case, so one Z_FINISH call must end the stream;
    // a plain Z_OK means the output ran out and is reported as the buffer error.
    result = deflate(&z, Z_FINISH);
    const uLong written = z.total_out;
    deflateEnd(&z);
    if (result != Z_STREAM_END)
        throw inflationError(result == Z_OK ? Z_BUF_ERROR : result);
    payload.resize(head + static_cast<qsizetype>(written));
    return payload;
}

} // namespace gloomveil
