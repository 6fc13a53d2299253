/*
 * Builds a mono 16-bit PCM WAV file in memory: a 44-byte header of little-endian fields, then each
 * sample as a signed 16-bit value.
 */
#include "WavWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace gloomveil::assetgen {

namespace {
// Writes the value in little-endian byte order whatever the host's byte order.
void put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}
} // namespace

QByteArray WavWriter::encode(const QList<float>& samples) {
    // 1 channel × 16 bits / 8 gives 2 bytes per sample frame.
    const quint32 blockAlign = channels * bitsPerSample / 8;
    const quint32 dataSize = static_cast<quint32>(samples.size()) * blockAlign;
    QByteArray out;
    out.reserve(headerSize + static_cast<qsizetype>(dataSize));
    out.append("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
    // data. For example, 1000 samples give 36 + 2000 = 2036.
    put32(out, 36 + dataSize);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, sampleRate);
    // The byte rate is 22050 × 2 = 44100 bytes per second.
    put32(out, sampleRate * blockAlign);
    put16(out, static_cast<quint16>(blockAlign));
    put16(out, bitsPerSample);
    out.append("data", 4);
    put32(out, dataSize);
    for (const float sample : samples) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        // Clamped samples are scaled by 32767, so -1 becomes -32767. The qint16 value's bit
        // pattern is then stored as unsigned for put16.
        put16(out, static_cast<quint16>(static_cast<qint16>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

} // namespace gloomveil::assetgen
