/*
 * Starts the demo window and takes two options. --burst sends that many lines once the event loop
 * runs. --screenshot polls until the control has no messages waiting, then saves the window to a
 * file and quits, with exit status 0 when the save succeeds and 1 when it fails.
 */
#include "DemoWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

using gloomveil::pellorin::DemoWindow;

namespace {

// Once the queue is empty, one more tick lets the last line finish its slide.
constexpr int SettleMs = 1200;

// Checks every 100 ms. The first time nothing is pending, it stops polling, waits SettleMs, grabs
// and saves the window, and ends the event loop with the result. With no control the count is
// always 0, so the save comes after about 1.2 s.
void saveScreenshotWhenShown(DemoWindow& window, const QString& file) {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, file] {
        if (window.pendingMessages() > 0)
            return;
        poll->stop();
        QTimer::singleShot(SettleMs, &window, [&window, file] {
            const bool saved = window.grab().save(file);
            if (!saved)
                std::fprintf(stderr, "Could not save %s\n", qPrintable(file));
            QApplication::exit(saved ? 0 : 1);
        });
    });
    poll->start(100);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the scrolling-messages control of the pellorin library."));
    parser.addHelpOption();
    const QCommandLineOption burst(QStringLiteral("burst"),
                                   QStringLiteral("Send a burst of <count> coloured lines."),
                                   QStringLiteral("count"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the window to <file> once every line is shown, then quit."),
        QStringLiteral("file"));
    parser.addOptions({burst, screenshot});
    parser.process(app);

    DemoWindow window(QCoreApplication::applicationDirPath());
    window.show();
    if (parser.isSet(burst)) {
        // Text that is not a number gives 0, and a zero burst sends no lines.
        const int count = parser.value(burst).toInt();
        // Deferred to the event loop, so the burst is sent after the window is shown and before
        // the screenshot poll first runs.
        QTimer::singleShot(0, &window, [&window, count] { window.sendBurst(count); });
    }
    if (parser.isSet(screenshot))
        saveScreenshotWhenShown(window, parser.value(screenshot));
    return QApplication::exec();
}
