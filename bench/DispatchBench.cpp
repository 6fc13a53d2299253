// One arrival of 10 000 commands, cut by SplitCommands and routed by the
// dispatcher: the bookkeeping around the handlers, which must stay negligible
// next to the dispatcher's own pace of one command per tick.

#include "BenchCorpus.h"
#include "BenchDoubles.h"

#include "CommandQueue.h"
#include "Dispatcher.h"
#include "HomeFolder.h"
#include "InboundQueue.h"
#include "InformationList.h"
#include "LogFiles.h"
#include "ReceivePath.h"
#include "SessionState.h"
#include "WireText.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace gloomveil;

constexpr int Commands = 10000;
constexpr std::uint32_t Seed = 99;

// The dispatcher's collaborators, as the client context wires them.
struct DispatchRig {
    bench::SilentDialogs dialogs;
    bench::SilentShell shell;
    CommandQueue ring;
    InboundQueue inbound{ring, [](const QString&) {}, shell};
    ReceivePath receive{[](const Frame&) {}, dialogs, shell};
    SessionState state;
    HomeFolder home{QDir::tempPath()};
    LogFiles logs{home};
    InformationList infoList;
    Dispatcher dispatcher{
        Dispatcher::Parts{ring, inbound, receive, state, logs, dialogs, infoList, shell}};
    std::int64_t handled = 0;

    DispatchRig() {
        for (const QString& keyword : bench::corpusKeywords())
            dispatcher.registerHandler(keyword, [this](const QString&) { ++handled; });
        // The client waits for the dispatcher's next tick; here the next tick
        // comes at once.
        inbound.setSpaceWaiter([this] { dispatcher.dispatchText(ring.take()); });
    }
};

void BM_SplitAndDispatch(benchmark::State& state) {
    const QString text = textFromBytes(bench::commandText(Commands, Seed));
    auto rig = std::make_unique<DispatchRig>();
    for (auto _ : state) {
        rig->inbound.SplitCommands(text);
        while (!rig->ring.isEmpty())
            rig->dispatcher.dispatchText(rig->ring.take());
    }
    if (rig->handled != state.iterations() * Commands || !rig->infoList.lines().isEmpty())
        state.SkipWithError("not every command reached its handler");
    state.SetItemsProcessed(state.iterations() * Commands);
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The floor: split the text and look each keyword up, nothing else.
void BM_SplitAndHashLookup(benchmark::State& state) {
    const QString text = textFromBytes(bench::commandText(Commands, Seed));
    std::int64_t handled = 0;
    QHash<QString, std::function<void(const QString&)>> handlers;
    for (const QString& keyword : bench::corpusKeywords())
        handlers.insert(keyword, [&handled](const QString&) { ++handled; });
    for (auto _ : state) {
        const QStringList pieces = text.split(QLatin1Char('#'));
        for (const QString& piece : pieces) {
            const auto handler = handlers.constFind(piece.left(piece.indexOf(QLatin1Char(':'))));
            if (handler != handlers.constEnd())
                (*handler)(piece);
        }
    }
    if (handled != state.iterations() * Commands)
        state.SkipWithError("not every command reached its handler");
    state.SetItemsProcessed(state.iterations() * Commands);
    state.SetBytesProcessed(state.iterations() * text.size());
}

BENCHMARK(BM_SplitAndHashLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitAndDispatch)->Unit(benchmark::kMicrosecond);

} // namespace

// The dispatcher is a QObject with a timer, so an application object exists
// as it does in the client.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
