// gloomveil-server: the reference game server. Options: --listen HOST:PORT,
// --data DIR, --world DIR, --min-version 1.9.0, --max-players N, --seed FILE,
// --port-file FILE; operator commands on standard input ("help").
#include "AccountStore.h"
#include "DemoSeed.h"
#include "GameServer.h"
#include "OpenFileLimit.h"
#include "OperatorConsole.h"
#include "ServerSettings.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>

using namespace gloomveil::server;

int main(int argc, char* argv[]) {
    // Qt's GLib event loop keeps its socket watches in a list that every
    // write burst walks twice (the write watch goes on, then off): with
    // thousands of players that walk costs more than the game. Qt's own
    // loop keeps them in a hash. An operator may still choose.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication application(argc, argv);
    // A client that vanishes mid-write must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    QString error;
    const std::optional<ServerSettings> settings =
        parseServerArguments(QCoreApplication::arguments(), &error);
    if (!settings) {
        std::fprintf(stderr, "gloomveil-server: %s\n", qPrintable(error));
        return 2;
    }
    // One descriptor per player and per connection waiting to log in, and a
    // few for the store, the console and the hash threads.
    const long descriptors =
        static_cast<long>(settings->maxPlayers) + settings->maxWaitingConnections + 64;
    const gloomveil::OpenFileLimit limit = gloomveil::raiseOpenFileLimit(descriptors);
    if (limit.soft >= 0 && limit.soft < descriptors)
        std::fprintf(stderr,
                     "gloomveil-server: warning: %ld open files allowed, %ld wanted for "
                     "--max-players %d; raise the hard limit (ulimit -Hn, LimitNOFILE)\n",
                     limit.soft, descriptors, settings->maxPlayers);
    AccountStore store(settings->dataFolder, settings->passwordIterations);
    if (!store.open(&error)) {
        std::fprintf(stderr, "gloomveil-server: cannot open the data folder: %s\n",
                     qPrintable(error));
        return 1;
    }
    if (!settings->seedFile.isEmpty()) {
        const int created = seedAccounts(store, settings->seedFile, &error);
        if (!error.isEmpty())
            std::fprintf(stderr, "gloomveil-server: seed: %s", qPrintable(error));
        if (created > 0)
            std::fprintf(stdout, "created %d accounts from %s\n", created,
                         qPrintable(settings->seedFile));
    }

    GameServer server(*settings, store);
    if (!server.openWorld(&error)) {
        std::fprintf(stderr, "gloomveil-server: cannot read %s\n", qPrintable(error));
        return 1;
    }
    if (!server.listen(&error)) {
        std::fprintf(stderr, "gloomveil-server: cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    if (!settings->portFile.isEmpty()) {
        QFile file(settings->portFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QByteArray::number(server.port()) + '\n') < 0) {
            std::fprintf(stderr, "gloomveil-server: cannot write %s\n",
                         qPrintable(settings->portFile));
            return 1;
        }
    }
    std::fprintf(stdout, "listening on %s:%u\n", qPrintable(server.address().toString()),
                 server.port());
    std::fflush(stdout);

    OperatorConsole console(server);
    console.readStandardInput();
    QObject::connect(&server, &GameServer::finished, &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
