// The shooter's costs: one engine tick with every slot of the field in use,
// the composition of one frame on the back buffer with the real pictures,
// and the share of a core the running game window takes at 50 ticks a
// second (the real window, timer and painting, offscreen).

#include "ShooterArt.h"
#include "ShooterEngine.h"
#include "frmSpaceMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

using namespace gloomveil::shooter;

const QString Program = QStringLiteral(GLOOMVEIL_PROGRAM_DIR);

std::optional<LevelData> level(int n) {
    return readLevelFile(Program + QStringLiteral("/SpaceShooter/levels"), n);
}

/// Every slot in use: five enemies spread over the field, a full magazine
/// of the Dreadnaut in flight, a bonus falling, all eleven explosions.
ShooterState fullField(const ShooterEngine& engine) {
    ShooterState s = engine.state();
    for (int e = 0; e < EnemySlots; ++e)
        s.enemies[e] = EnemyShip{10 + e * 80, 40 + e * 60, 450, 360, 360, 450, 7 + e % 4, true, 1};
    s.shotCount = ShotSlots;
    for (int k = 1; k <= ShotSlots; ++k)
        s.shots[k] = Shot{5 + (k * 37) % 390, 60 + (k * 53) % 300, true};
    s.powerUp = PowerUp{200, 100, 2, true};
    for (int k = 0; k < ExplosionSlots; ++k)
        s.explosions[k] = Explosion{(k * 41) % 340, (k * 67) % 430, k % 6, true};
    s.currentLevel = 1;
    s.level.nextLevelScore = 1 << 30;
    return s;
}

void BM_EngineTickFullField(benchmark::State& state) {
    std::int64_t now = 1000;
    SeededRandom random(20261213);
    ShooterEngine engine([&] { return now; }, random, level);
    engine.start(ShipType::Dreadnaut);
    const ShooterState full = fullField(engine);
    for (auto _ : state) {
        engine.state() = full;
        now += TickMs;
        benchmark::DoNotOptimize(engine.tick(HeldKeys{true, false, false, false, true}));
    }
}
BENCHMARK(BM_EngineTickFullField);

void BM_ComposeFrameFullField(benchmark::State& state) {
    std::int64_t now = 1000;
    SeededRandom random(20261213);
    ShooterEngine engine([&] { return now; }, random, level);
    engine.start(ShipType::Dreadnaut);
    engine.state() = fullField(engine);
    ShooterArt art(Program + QStringLiteral("/SpaceShooter/grx"));
    if (!art.loadCommon().isEmpty() || !art.loadLevel(engine.state().level).isEmpty()) {
        state.SkipWithError("the program folder's shooter pictures are missing");
        return;
    }
    QImage buffer = makeBackBuffer();
    QImage field(buffer.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        art.compose(buffer, engine.state());
        // The copy to the field, as the window's paint does it.
        QPainter(&field).drawImage(0, 0, buffer);
        benchmark::DoNotOptimize(field.constBits());
    }
}
BENCHMARK(BM_ComposeFrameFullField);

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/// The real game window flying for a few seconds on its own timer: the
/// CPU time the process used over the wall time, as a share of one core.
void BM_RunningGameCpuShare(benchmark::State& state) {
    for (auto _ : state) {
        frmSpaceMain window(frmSpaceMain::Services{
            Program + QStringLiteral("/SpaceShooter/levels"),
            Program + QStringLiteral("/SpaceShooter/grx"), {}, {}, {},
            [](std::int32_t) { return false; }, {}, 7});
        window.show();
        window.StartGame(ShipType::Executioner);
        QElapsedTimer typing;
        typing.start();
        while (!window.isGameTimerActive() && typing.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // A hull no enemy can break, so the game runs the whole time.
        window.engine().state().ship.hull = 1e12;
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = processCpuSeconds() - cpuBefore;
        state.SetIterationTime(static_cast<double>(wall.elapsed()) / 1000.0);
        state.counters["cpu_share_percent"] = 100.0 * cpu / (static_cast<double>(wall.elapsed()) / 1000.0);
        state.counters["level"] = window.engine().state().currentLevel;
        window.exitGame();
    }
}
BENCHMARK(BM_RunningGameCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
