/*
 * Turns outgoing text into length-prefixed frames, compressing the payload when its encoded bytes
 * pass the encoder's threshold.
 */
#include "FrameEncoder.h"

#include "Inflate.h"
#include "WireText.h"

namespace gloomveil::server {

QByteArray FrameEncoder::frame(const QString& text) const {
    const QByteArray bytes = bytesFromText(text);
    // The threshold is measured in encoded bytes, not characters, and a payload exactly at the
    // threshold stays plain.
    return bytes.size() > m_compressAbove ? compressedFrame(bytes) : plainFrame(bytes);
}

QByteArray FrameEncoder::frame(const QStringList& commands) const {
    return frame(commands.join(QLatin1Char('#')));
}

QByteArray FrameEncoder::plainFrame(const QByteArray& payload) {
    // The length is the payload's byte count: "HELLO" becomes "#5@HELLO".
    return '#' + QByteArray::number(payload.size()) + '@' + payload;
}

QByteArray FrameEncoder::compressedFrame(const QByteArray& text) {
    const QByteArray payload = compressPayload(text);
    // The length given is the compressed size, not the size of the text.
    return 'Z' + QByteArray::number(payload.size()) + '@' + payload;
}

} // namespace gloomveil::server
