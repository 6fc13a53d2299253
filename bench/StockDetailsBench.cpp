// The item catalogue's bulk text as the reference server sends it after
// login (the demo world's catalogue, every item picture), read into the
// client's catalogue; and a catalogue of every picture number the client
// accepts with long descriptions, far beyond any real one.

#include "ShopTexts.h"
#include "StockDetails.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace gloomveil;

QString demoCatalogueText() {
    QString error;
    const std::optional<server::World> world =
        server::readWorld(QStringLiteral(GLOOMVEIL_DEMO_WORLD), &error);
    if (!world) {
        std::fprintf(stderr, "the demo world: %s\n", qPrintable(error));
        return {};
    }
    // Without its keyword, as the client's bulk reader is given it.
    return server::stockDetailsText(*world).mid(13);
}

QString syntheticText(int records) {
    QString text = QString::number(records);
    for (int n = 1; n <= records; ++n)
        text += QStringLiteral("@%1~A blade of pale steel, cold as a winter night; frost creeps "
                               "along its edge and the hand that holds it goes numb.~25~6~30~0~0~"
                               "45~False~12")
                    .arg(n);
    return text;
}

void readText(benchmark::State& state, const QString& text) {
    for (auto _ : state) {
        ItemDetails details;
        readStockDetails(details, text);
        benchmark::DoNotOptimize(details.size());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_StockDetailsDemo(benchmark::State& state) {
    readText(state, demoCatalogueText());
}
BENCHMARK(BM_StockDetailsDemo)->Unit(benchmark::kMicrosecond);

void BM_StockDetailsSynthetic(benchmark::State& state) {
    readText(state, syntheticText(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_StockDetailsSynthetic)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
