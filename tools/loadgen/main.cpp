// gloomveil-load: many loopback clients against one reference server, to
// measure its answer times, CPU and memory and to show that nothing is
// lost. Not a test; see docs/reliability.md ("Load").
#include "LoadOptions.h"
#include "LoadRun.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // A server that closes while we write must not end the generator.
    std::signal(SIGPIPE, SIG_IGN);
    QString error;
    const std::optional<gloomveil::load::LoadOptions> options =
        gloomveil::load::parseLoadOptions(QCoreApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    gloomveil::load::LoadRun run(*options);
    return run.run();
}
