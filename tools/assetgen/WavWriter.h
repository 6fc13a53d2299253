#pragma once

#include <QByteArray>
#include <QList>

namespace gloomveil::assetgen {

// Encodes mono 16-bit PCM samples as a RIFF WAVE file; the header is written field by
// field so the layout is exactly the documented canonical one.
class WavWriter {
public:
    static constexpr int sampleRate = 22050;
    static constexpr int bitsPerSample = 16;
    static constexpr int channels = 1;
    static constexpr int headerSize = 44;

    // Samples in -1..1; values outside are clipped.
    static QByteArray encode(const QList<float>& samples);
};

} // namespace gloomveil::assetgen
