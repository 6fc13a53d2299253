// The receive path against the floor of touching the same bytes: how much the
// framer (and the queue behind it) costs per mebibyte of server traffic.

#include "BenchCorpus.h"
#include "BenchDoubles.h"

#include "CommandQueue.h"
#include "InboundQueue.h"
#include "ReceivePath.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

using namespace gloomveil;

constexpr qsizetype CorpusSize = 1 << 20;
constexpr std::uint32_t Seed = 20240611;

// Built once per shape: generating and compressing is not what we measure.
const bench::WireCorpus& corpus(qsizetype maxArrival, qsizetype size = CorpusSize) {
    static std::map<std::pair<qsizetype, qsizetype>, bench::WireCorpus> corpora;
    const auto key = std::make_pair(maxArrival, size);
    auto found = corpora.find(key);
    if (found == corpora.end())
        found = corpora.emplace(key, bench::wireCorpus(size, maxArrival, Seed)).first;
    return found->second;
}

void reportBytes(benchmark::State& state, qsizetype bytesPerIteration) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerIteration));
}

// What one pass holds, so the figures can be read per frame and per read.
void describe(benchmark::State& state, const bench::WireCorpus& wire) {
    reportBytes(state, wire.stream.size());
    qsizetype inflated = 0;
    for (const qsizetype length : wire.inflatedLengths)
        inflated += length;
    state.counters["frames"] = wire.plainFrames + wire.compressedFrames;
    state.counters["zframes"] = wire.compressedFrames;
    state.counters["reads"] = static_cast<double>(wire.arrivals.size());
    state.counters["inflated"] = static_cast<double>(inflated);
}

// The floor: find every "@" of the same reads with memchr.
std::int64_t countHeaderMarks(const bench::WireCorpus& wire) {
    std::int64_t found = 0;
    for (const QByteArray& arrival : wire.arrivals) {
        const char* at = arrival.constData();
        const char* const end = at + arrival.size();
        while ((at = static_cast<const char*>(std::memchr(at, '@', end - at))) != nullptr) {
            ++found;
            ++at;
        }
    }
    return found;
}

// Feeds the reads to the framer alone, counting the frames it delivers.
void runFramer(benchmark::State& state, const bench::WireCorpus& wire) {
    bench::SilentDialogs dialogs;
    bench::SilentShell shell;
    std::int64_t frames = 0;
    ReceivePath receive([&frames](const Frame&) { ++frames; }, dialogs, shell);
    for (auto _ : state) {
        for (const QByteArray& arrival : wire.arrivals)
            receive.dataArrival(arrival, arrival.size());
    }
    if (dialogs.shown != 0 ||
        frames != state.iterations() * (wire.plainFrames + wire.compressedFrames))
        state.SkipWithError("the framer did not cut the corpus into its frames");
    describe(state, wire);
}

void BM_MemchrScan(benchmark::State& state) {
    const bench::WireCorpus& wire = corpus(state.range(0));
    for (auto _ : state) {
        std::int64_t found = countHeaderMarks(wire);
        benchmark::DoNotOptimize(found);
    }
    describe(state, wire);
}

void BM_Framer(benchmark::State& state) {
    runFramer(state, corpus(state.range(0)));
}

// The baseline for the whole path: the same scan, plus zlib alone on each
// compressed frame's stream.
void BM_MemchrScanAndUncompress(benchmark::State& state) {
    const bench::WireCorpus& wire = corpus(state.range(0));
    std::vector<Bytef> output(1 << 20);
    for (auto _ : state) {
        std::int64_t found = countHeaderMarks(wire);
        for (std::size_t i = 0; i < wire.zlibStreams.size(); ++i) {
            uLongf length = static_cast<uLongf>(wire.inflatedLengths[i]);
            const QByteArray& stream = wire.zlibStreams[i];
            found += uncompress(output.data(), &length,
                                reinterpret_cast<const Bytef*>(stream.constData()),
                                static_cast<uLong>(stream.size()));
        }
        benchmark::DoNotOptimize(found);
    }
    describe(state, wire);
}

// A peer that delivers one byte per read: the fixed cost of an arrival.
void BM_FramerDrip(benchmark::State& state) {
    runFramer(state, corpus(1, 64 << 10));
}

// What the client really does: every frame goes to AddToQueue, which strips
// plain headers and inflates compressed frames; the dispatcher's side is a
// loop that empties the ring after each read, so the ring never fills.
void BM_FramerAndQueue(benchmark::State& state) {
    const bench::WireCorpus& wire = corpus(state.range(0));
    bench::SilentDialogs dialogs;
    bench::SilentShell shell;
    auto ring = std::make_unique<CommandQueue>();
    InboundQueue inbound(
        *ring, [](const QString&) {}, shell);
    std::int64_t texts = 0;
    inbound.setSpaceWaiter([&] {
        benchmark::DoNotOptimize(ring->take());
        ++texts;
    });
    ReceivePath receive([&inbound](const Frame& frame) { inbound.AddToQueue(frame); }, dialogs,
                        shell);
    for (auto _ : state) {
        for (const QByteArray& arrival : wire.arrivals) {
            receive.dataArrival(arrival, arrival.size());
            while (!ring->isEmpty()) {
                benchmark::DoNotOptimize(ring->take());
                ++texts;
            }
        }
    }
    if (dialogs.shown != 0 ||
        texts != state.iterations() * (wire.plainFrames + wire.compressedFrames))
        state.SkipWithError("the queue did not receive one text per frame");
    describe(state, wire);
}

// One frame far larger than a read: the cost per byte must not grow with
// the frame, or a big bulk payload would stall the client.
void BM_FramerOneLargeFrame(benchmark::State& state) {
    const qsizetype payloadSize = state.range(0);
    QByteArray stream = "#" + QByteArray::number(payloadSize) + "@";
    stream.append(bench::commandTextOfSize(payloadSize, Seed));
    const std::vector<QByteArray> arrivals = bench::cutEvenly(stream, 1460);
    bench::SilentDialogs dialogs;
    bench::SilentShell shell;
    std::int64_t frames = 0;
    ReceivePath receive([&frames](const Frame&) { ++frames; }, dialogs, shell);
    for (auto _ : state) {
        for (const QByteArray& arrival : arrivals)
            receive.dataArrival(arrival, arrival.size());
    }
    if (dialogs.shown != 0 || frames != state.iterations())
        state.SkipWithError("the large frame was not delivered once per pass");
    reportBytes(state, stream.size());
}

// A header whose "@" does not come (a broken or hostile peer): the framer
// waits for it up to MaxFrameLength. Each read should cost the same, so the
// time must grow in step with the bytes, not with their square.
void BM_FramerHeaderWithoutAt(benchmark::State& state) {
    const qsizetype size = state.range(0);
    QByteArray stream("#");
    stream.append(bench::commandTextOfSize(size - 1, Seed).replace('@', ' '));
    const std::vector<QByteArray> arrivals = bench::cutEvenly(stream, 1460);
    bench::SilentDialogs dialogs;
    bench::SilentShell shell;
    for (auto _ : state) {
        ReceivePath receive([](const Frame&) {}, dialogs, shell);
        for (const QByteArray& arrival : arrivals)
            receive.dataArrival(arrival, arrival.size());
        if (!receive.HeaderIncomplete())
            state.SkipWithError("the framer stopped waiting for the header");
    }
    reportBytes(state, stream.size());
}

// Reads of 1..N bytes, N from a small packet to a full socket buffer.
void readSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("maxread")->Arg(256)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_MemchrScan)->Apply(readSizes);
BENCHMARK(BM_Framer)->Apply(readSizes);
BENCHMARK(BM_FramerDrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemchrScanAndUncompress)->Apply(readSizes);
BENCHMARK(BM_FramerAndQueue)->Apply(readSizes);
BENCHMARK(BM_FramerOneLargeFrame)
    ->ArgName("bytes")
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramerHeaderWithoutAt)
    ->ArgName("bytes")
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
