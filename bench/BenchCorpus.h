#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace gloomveil::bench {

/// The keywords the generated commands use; a dispatch benchmark registers
/// a handler for each.
QStringList corpusKeywords();

/// count commands joined by "#", as a server sends a burst of them.
QByteArray commandText(int count, std::uint32_t seed);

/// Command text of exactly size bytes (the last command may be cut).
QByteArray commandTextOfSize(qsizetype size, std::uint32_t seed);

/// A byte stream of plain and compressed frames, cut into socket reads.
struct WireCorpus {
    QByteArray stream;
    std::vector<QByteArray> arrivals;       // stream cut at random points
    std::vector<QByteArray> zlibStreams;    // the bare zlib stream of each compressed frame
    std::vector<qsizetype> inflatedLengths; // and its declared inflated length
    int plainFrames = 0;
    int compressedFrames = 0;
};

/// At least size bytes of whole frames; one frame in eight is compressed and
/// carries a burst of commands. Reads are 1 to maxArrival bytes long.
WireCorpus wireCorpus(qsizetype size, qsizetype maxArrival, std::uint32_t seed);

/// The stream cut into reads of exactly arrivalSize bytes (the last shorter).
std::vector<QByteArray> cutEvenly(const QByteArray& stream, qsizetype arrivalSize);

} // namespace gloomveil::bench
