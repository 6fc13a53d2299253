#include "Inflate.h"

#include "RaisedError.h"
#include "WireText.h"

#include <zlib.h>

#include <cstdlib>

namespace gloomveil {

namespace {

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
    if (result != Z_OK)
        throw inflationError(result);
    return output;
}

QString UncompressString(const QString& payload) {
    return textFromBytes(uncompressBytes(bytesFromText(payload)));
}

QByteArray compressPayload(QByteArrayView text, char separator) {
    uLongf bound = compressBound(static_cast<uLong>(text.size()));
    QByteArray stream(static_cast<qsizetype>(bound), '\0');
    const Bytef emptySource = 0;
    const Bytef* source =
        text.isEmpty() ? &emptySource : reinterpret_cast<const Bytef*>(text.data());
    const int result = compress(reinterpret_cast<Bytef*>(stream.data()), &bound, source,
                                static_cast<uLong>(text.size()));
    if (result != Z_OK)
        throw inflationError(result);
    stream.resize(static_cast<qsizetype>(bound));
    QByteArray payload = QByteArray::number(text.size());
    payload.append(separator);
    payload.append(stream);
    return payload;
}

} // namespace gloomveil
