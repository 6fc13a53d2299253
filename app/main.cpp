#include "ClientContext.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gloomveil"));
    const QStringList arguments = QApplication::arguments();
    const gloomveil::HomeFolder home = gloomveil::HomeFolder::resolve(
        arguments, qEnvironmentVariable("GLOOMVEIL_HOME"), QApplication::applicationDirPath());

    // One copy of the program per home folder: a second one ends at once.
    QLockFile instanceLock(home.filePath(QStringLiteral("gloomveil.lock")));
    if (!instanceLock.tryLock(0))
        return 0;

    gloomveil::ClientContext context(arguments, home);
    if (!context.start())
        return 0;
    return QApplication::exec();
}
