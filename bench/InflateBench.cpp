// UncompressString against zlib's own uncompress on the same stream: the
// difference is what the text boundary and the error checks cost.

#include "BenchCorpus.h"

#include "Inflate.h"
#include "WireText.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

namespace {

using namespace gloomveil;

constexpr std::uint32_t Seed = 7;

struct Compressed {
    QByteArray payload; // "N:" + zlib stream, as a compressed frame carries it
    QByteArray stream;  // the zlib stream alone
};

Compressed compressedText(qsizetype size) {
    Compressed out;
    out.payload = compressPayload(bench::commandTextOfSize(size, Seed));
    out.stream = out.payload.sliced(out.payload.indexOf(':') + 1);
    return out;
}

void BM_ZlibUncompress(benchmark::State& state) {
    const qsizetype size = state.range(0);
    const Compressed input = compressedText(size);
    std::vector<Bytef> output(static_cast<std::size_t>(size));
    for (auto _ : state) {
        uLongf length = static_cast<uLongf>(size);
        const int result = uncompress(output.data(), &length,
                                      reinterpret_cast<const Bytef*>(input.stream.constData()),
                                      static_cast<uLong>(input.stream.size()));
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The byte form, without the text conversions around it.
void BM_UncompressBytes(benchmark::State& state) {
    const qsizetype size = state.range(0);
    const Compressed input = compressedText(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(uncompressBytes(input.payload));
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_UncompressString(benchmark::State& state) {
    const qsizetype size = state.range(0);
    const QString payload = textFromBytes(compressedText(size).payload);
    for (auto _ : state)
        benchmark::DoNotOptimize(UncompressString(payload));
    state.SetBytesProcessed(state.iterations() * size);
}

void textSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("bytes")->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ZlibUncompress)->Apply(textSizes);
BENCHMARK(BM_UncompressBytes)->Apply(textSizes);
BENCHMARK(BM_UncompressString)->Apply(textSizes);

} // namespace

BENCHMARK_MAIN();
