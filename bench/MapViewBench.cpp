// The map view as the player walks: one step (the cells revealed around the
// new cell and the view repainting just those), the same with the server's
// answer scrolling the whole view, and the view built from a map seen
// everywhere when the game screen opens.

#include "EventPump.h"
#include "LocationUpdate.h"
#include "MapReveal.h"
#include "MapView.h"
#include "PictureList.h"
#include "WorldState.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace gloomveil;

constexpr int Columns = 165;
constexpr int Rows = 100;

// Floor inside a wall, with a road across the middle and a few doorways.
QString binaryMapText() {
    QString text = QStringLiteral("BMAP:%1:%2:").arg(Columns).arg(Rows);
    for (int row = 1; row <= Rows; ++row) {
        for (int column = 1; column <= Columns; ++column) {
            const bool edge = column <= 4 || row <= 4 || column >= Columns - 1 || row >= Rows - 1;
            const int code = edge ? 1 : row == 50 ? 7 : (column * 7 + row) % 31 == 0 ? 8 : 0;
            text += QString::number(code) + QLatin1Char('~');
        }
    }
    return text;
}

// Map pictures of the size the asset generator draws, with some detail so
// that scaling them is not trivial.
PictureList mapPictures() {
    PictureList list;
    for (int n = 1; n <= 28; ++n) {
        QPixmap picture(21, 21);
        picture.fill(QColor::fromHsv((n * 47) % 360, 160, 140));
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        painter.drawRect(2, 2, 16, 16);
        painter.drawLine(0, 0, 20, 20);
        list.add(picture);
    }
    return list;
}

// Counts the view's paints, so that a run shows it painted every time.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Screen {
    WorldState world;
    PictureList pictures = mapPictures();
    MotionSettings motion{true};
    QWidget pctMap;
    std::unique_ptr<MapView> view;
    PaintCounter counter;
    int steppedPaints = 0;

    Screen() {
        world.Map.readBinaryMap(binaryMapText());
        pctMap.resize(162, 152);
        view = std::make_unique<MapView>(world.Map, pictures, motion, &pctMap);
        view->setGeometry(pctMap.rect());
        view->installEventFilter(&counter);
        pctMap.show();
    }

    // Paints what is waiting to be painted.
    void paint() { QCoreApplication::processEvents(); }

    // A fresh map at the start of a sweep, the player at its top-left floor.
    void restart() {
        world.Map.readBinaryMap(binaryMapText());
        world.InView = PeopleInViewState();
        world.PlayerX = 1;
        world.PlayerY = 1;
        view->ReadMap();
        view->scrollTo(1, 1);
        CreateMap(world, view.get());
        paint();
    }

    // The next step of a sweep east along a row, then down and back west:
    // every step meets unseen cells, as walking through a new dungeon does.
    StepDirection nextDirection() const {
        const bool eastward = (world.PlayerY - 1) % 2 == 0;
        const int x = world.PlayerX;
        if (eastward && x < Columns - 6)
            return StepDirection::East;
        if (!eastward && x > 1)
            return StepDirection::West;
        return StepDirection::South;
    }

    bool sweepDone() const { return world.PlayerY >= Rows - 6; }

    void step() {
        const GridCell there = takeStep(world, nextDirection());
        revealMapAroundPlayer(world, there, view.get());
    }
};

// The view stands where the server's last answer scrolled it; the step
// reveals the cells ahead and the view repaints those it shows. Timed by
// hand, since the answer's scroll between steps is not part of a step.
void BM_Step(benchmark::State& state) {
    Screen screen;
    screen.restart();
    for (auto _ : state) {
        if (screen.sweepDone())
            screen.restart();
        screen.view->scrollTo(screen.world.PlayerX, screen.world.PlayerY);
        screen.paint();
        const int paintsBefore = screen.counter.paints;
        const auto start = std::chrono::steady_clock::now();
        screen.step();
        screen.paint();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        screen.steppedPaints += screen.counter.paints - paintsBefore;
    }
    state.counters["paints"] =
        benchmark::Counter(screen.steppedPaints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Step)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The step and the server's answer: the view scrolls to the player and is
// painted whole.
void BM_StepAndScroll(benchmark::State& state) {
    Screen screen;
    screen.restart();
    for (auto _ : state) {
        if (screen.sweepDone()) {
            state.PauseTiming();
            screen.restart();
            state.ResumeTiming();
        }
        screen.step();
        screen.view->scrollTo(screen.world.PlayerX, screen.world.PlayerY);
        screen.paint();
    }
    state.counters["paints"] =
        benchmark::Counter(screen.counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepAndScroll)->Unit(benchmark::kMicrosecond);

void BM_ReadMapRevealed(benchmark::State& state) {
    Screen screen;
    for (int column = 0; column <= Columns; ++column)
        for (int row = 0; row <= Rows; ++row)
            screen.world.Map.markRevealed({column, row});
    screen.view->scrollTo(80, 50);
    for (auto _ : state) {
        screen.view->ReadMap();
        screen.paint();
    }
    state.counters["paints"] =
        benchmark::Counter(screen.counter.paints, benchmark::Counter::kAvgIterations);
    state.counters["cells"] = Columns * Rows;
}
BENCHMARK(BM_ReadMapRevealed)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
