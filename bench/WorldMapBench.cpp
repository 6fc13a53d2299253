// The map's two bulk texts as the server sends them once per session: the
// codes of a 165 x 100 map and a room text for every cell, each read and
// stored as the game screen will find them.

#include "WorldMap.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace gloomveil;

constexpr int Columns = 165;
constexpr int Rows = 100;
constexpr std::uint32_t Seed = 7;

// Mostly floor and wall, with roads, doorways, water and the rest mixed in.
QString binaryMapText() {
    static const int codes[] = {0, 0, 0, 0, 1, 1, 1, 7, 7, 8, 2, 3, 5, 6, 10, 13, 17, 20, 21, 23};
    std::mt19937 random(Seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(codes) - 1);
    QString text = QStringLiteral("BMAP:%1:%2:").arg(Columns).arg(Rows);
    for (int cell = 0; cell < Columns * Rows; ++cell)
        text += QString::number(codes[pick(random)]) + QLatin1Char('~');
    return text;
}

// Every cell a room with a description of two lines; one in ten has a
// transport and one in twenty forbids attacking.
QString mapTextsText() {
    QString text;
    for (int x = 1; x <= Columns; ++x) {
        for (int y = 1; y <= Rows; ++y) {
            const QString transport =
                x % 10 == 0 ? QStringLiteral("3:%1;%2~4~Rope~You need a rope.").arg(y).arg(x)
                            : QString();
            const QString noAttack = y % 20 == 0 ? QStringLiteral("1") : QString();
            text += QStringLiteral("%1;%2^%3^%4~A low vaulted hall at %1, %2; water drips from "
                                   "the stones.`The air smells of old smoke and wet iron.@kept|")
                        .arg(x)
                        .arg(y)
                        .arg(transport, noAttack);
        }
    }
    return text;
}

void BM_BinaryMap(benchmark::State& state) {
    const QString text = binaryMapText();
    WorldMap map;
    for (auto _ : state) {
        map.readBinaryMap(text);
        benchmark::DoNotOptimize(map.mapCode({Columns, Rows}));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["cells"] = Columns * Rows;
}
BENCHMARK(BM_BinaryMap)->Unit(benchmark::kMicrosecond);

void BM_MapTexts(benchmark::State& state) {
    const QString text = mapTextsText();
    WorldMap map;
    for (auto _ : state) {
        map.readMapTexts(text);
        benchmark::DoNotOptimize(map.roomText({Columns, Rows}, RoomField::Description).size());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["rooms"] = Columns * Rows;
}
BENCHMARK(BM_MapTexts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
