// The start-up cost of the image store: verifying and loading the 52 small
// portraits, against loading the same files without verification.

#include "BenchDoubles.h"

#include "HomeFolder.h"
#include "ResourcePictures.h"
#include "clsSecurity.h"
#include "frmDataWarehouse.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace gloomveil;

constexpr int PortraitCount = frmDataWarehouse::SmallPortraitCount;
const QSize PortraitSize(72, 90); // the generator's small portrait size

/// A program folder with a key pair and 52 signed portraits, made once.
class PortraitFolder {
public:
    PortraitFolder() {
        QDir().mkpath(m_dir.filePath(QStringLiteral("Resources/small")));
        clsSecurity security(home());
        security.CreateKeyPair(QStringLiteral("Gloomveil"));
        for (int n = 1; n <= PortraitCount; ++n) {
            const QString path = smallPath(n);
            portrait(n).save(path, "JPG", 85);
            security.SignFile(QStringLiteral("Gloomveil"), path);
            m_bytes += QFileInfo(path).size();
        }
    }

    HomeFolder home() const { return HomeFolder(m_dir.path()); }
    QString smallPath(int n) const {
        return m_dir.filePath(QStringLiteral("Resources/small/%1.jpg").arg(n));
    }
    qint64 bytes() const { return m_bytes; }

private:
    // Gradients and shapes, so the JPEG is about as large as a real portrait's.
    static QImage portrait(int n) {
        QImage image(PortraitSize, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, PortraitSize.width(), PortraitSize.height());
        gradient.setColorAt(0, QColor::fromHsv((n * 37) % 360, 160, 90));
        gradient.setColorAt(1, QColor::fromHsv((n * 71) % 360, 200, 30));
        painter.fillRect(image.rect(), gradient);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 12; ++i) {
            painter.setBrush(QColor::fromHsv((n * 13 + i * 29) % 360, 120, 60 + i * 12));
            painter.drawEllipse(QPoint((n * 7 + i * 11) % 72, (n * 5 + i * 17) % 90), 6 + i, 9 + i);
        }
        return image;
    }

    QTemporaryDir m_dir;
    qint64 m_bytes = 0;
};

PortraitFolder& folder() {
    static PortraitFolder instance;
    return instance;
}

void countPortraits(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * PortraitCount);
    state.SetBytesProcessed(state.iterations() * folder().bytes());
}

// QPixmap keeps loaded files in its cache; start-up reads each portrait once,
// so every pass starts with an empty cache.
void BM_LoadUnverified(benchmark::State& state) {
    for (auto _ : state) {
        QPixmapCache::clear();
        for (int n = 1; n <= PortraitCount; ++n) {
            QPixmap picture(folder().smallPath(n));
            benchmark::DoNotOptimize(picture);
        }
    }
    countPortraits(state);
}

void BM_VerifyOnly(benchmark::State& state) {
    for (auto _ : state) {
        for (int n = 1; n <= PortraitCount; ++n) {
            clsSecurity security(folder().home());
            bool ok = security.VerifyFile(QStringLiteral("Gloomveil"), folder().smallPath(n));
            benchmark::DoNotOptimize(ok);
        }
    }
    countPortraits(state);
}

void BM_VerifyAndLoad(benchmark::State& state) {
    bench::SilentDialogs dialogs;
    bench::SilentShell shell;
    ResourcePictures pictures(folder().home(), dialogs, shell);
    for (auto _ : state) {
        QPixmapCache::clear();
        for (int n = 1; n <= PortraitCount; ++n) {
            QPixmap picture(pictures.LoadResourcePicture(QStringLiteral("small\\%1").arg(n)));
            benchmark::DoNotOptimize(picture);
        }
    }
    if (dialogs.shown != 0)
        state.SkipWithError("a portrait failed verification");
    countPortraits(state);
}

// The whole of start-up's step: the store window's loop with its progress
// bar and the event pumping after each portrait.
void BM_ReconstructImages(benchmark::State& state) {
    bench::SilentDialogs dialogs;
    bench::SilentShell shell;
    ResourcePictures pictures(folder().home(), dialogs, shell);
    frmDataWarehouse store(folder().home(), pictures);
    for (auto _ : state) {
        QPixmapCache::clear();
        store.ReconstructImages();
    }
    if (dialogs.shown != 0 || store.imgSmall.count() != PortraitCount)
        state.SkipWithError("the portraits did not load");
    countPortraits(state);
}

BENCHMARK(BM_LoadUnverified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyAndLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReconstructImages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Pictures need a GUI application; no screen is needed to load them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
