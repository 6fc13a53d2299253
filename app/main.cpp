#include "ClientContext.h"
#include "InstanceLock.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int SecondCopyNoticeMs = 6000;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gloomveil"));
    const QStringList arguments = QApplication::arguments();
    const gloomveil::HomeFolder home = gloomveil::HomeFolder::resolve(
        arguments, qEnvironmentVariable("GLOOMVEIL_HOME"), QApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/gloomveil"));
    // The user's data folder may not exist yet on a first run.
    QDir().mkpath(home.root());
    // Every drawn size, so the frame and the task switcher pick a sharp one.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512})
        icon.addFile(home.filePath(QStringLiteral("Images/application/gloomveil-%1.png").arg(size)),
                     QSize(size, size));
    QApplication::setWindowIcon(icon);
    // Lets the desktop match the windows to gloomveil.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("gloomveil"));

    // One copy of the program per home folder: a second one says why and ends.
    gloomveil::InstanceLock instanceLock(home.writablePath(QStringLiteral("gloomveil.lock")));
    QString problem;
    switch (instanceLock.acquire(&problem)) {
    case gloomveil::InstanceLock::Result::Acquired:
        break;
    case gloomveil::InstanceLock::Result::HeldElsewhere: {
        const QString text =
            QStringLiteral("Gloomveil is already running from the folder %1.\n\nA second "
                           "copy needs a folder of its own: copy the program folder, or start "
                           "it with --home DIR.")
                .arg(QDir::toNativeSeparators(QDir(home.root()).absolutePath()));
        std::fprintf(stderr, "gloomveil: %s\n", qPrintable(text.simplified()));
        // The notice goes by itself too: a copy started from a script or a
        // launcher must still end without someone there to press OK.
        QMessageBox notice(QMessageBox::Information, QStringLiteral("Gloomveil"), text,
                           QMessageBox::Ok);
        QTimer::singleShot(SecondCopyNoticeMs, &notice, &QMessageBox::accept);
        notice.exec();
        return 0;
    }
    case gloomveil::InstanceLock::Result::Failed:
        // A folder we cannot lock is not a reason to refuse to play.
        std::fprintf(stderr, "gloomveil: cannot lock %s (%s); not guarding against a second copy\n",
                     qPrintable(instanceLock.path()), qPrintable(problem));
        break;
    }

    gloomveil::ClientContext context(arguments, home);
    if (!context.start())
        return 0;
    return QApplication::exec();
}
