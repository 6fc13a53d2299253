#include "ClientContext.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gloomveil"));
    const QStringList arguments = QApplication::arguments();
    gloomveil::ClientContext context(
        arguments, gloomveil::HomeFolder::resolve(arguments, qEnvironmentVariable("GLOOMVEIL_HOME"),
                                                  QApplication::applicationDirPath()));
    context.start();
    return QApplication::exec();
}
