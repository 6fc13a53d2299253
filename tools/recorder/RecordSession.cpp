// Records a real session for the replay test: ANN and BOB, two whole
// clients, log in to a reference server on loopback with the demo world;
// ANN walks to the tunnel rat and kills it, BOB follows her and sells her a
// sword for 50 gold. Every byte ANN's socket gave her, in the order it came,
// is written to the output file; a text beside it says how it was made.
//
//   gloomveil-record-session [OUTPUT]   (default tests/data/recorded_session.bin)
#include "ClientContext.h"
#include "DialogAnswerer.h"
#include "GameModule.h"
#include "InGame.h"
#include "PeopleColumn.h"
#include "ServerFixture.h"
#include "ServerPlayer.h"
#include "SlotPicture.h"
#include "VitalsPanel.h"
#include "frmGame.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstdlib>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// ANN's room slots are searched for this exact text.
const QString Rat = QStringLiteral("Gnawing Tunnel Rat");

// Every step of the session passes through here. The recording is written only after all the steps
// succeed, so a failed step ends the process with status 1 before the output file is touched.
void need(bool ok, const char* step) {
    if (ok)
        return;
    std::fprintf(stderr, "gloomveil-record-session: %s failed; nothing written\n", step);
    std::exit(1);
}

/// The source's commit, marked when the working tree differs from it.
QString sourceCommit() {
    // Runs git against the source folder. An empty string stands for any failure: no answer within
    // 10 s or a nonzero exit.
    const auto git = [](const QStringList& arguments) {
        QProcess p;
        p.start(QStringLiteral("git"),
                QStringList{QStringLiteral("-C"), QStringLiteral(GLOOMVEIL_SOURCE_DIR)} +
                    arguments);
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    const QString commit = git({QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
    // Without a commit, for example outside a checkout, the status is not asked for.
    if (commit.isEmpty())
        return QStringLiteral("unknown");
    // Untracked files are ignored, so only a change to a tracked file marks the commit as changed.
    const bool changed = !git({QStringLiteral("status"), QStringLiteral("--porcelain"),
                               QStringLiteral("--untracked-files=no")})
                              .isEmpty();
    return changed ? commit + QStringLiteral(" with uncommitted changes") : commit;
}

/// ANN hits the rat until it lies dead; each blow waits for the server's
/// answer (her health, as it bites back, or its skull).
bool killTheRat(InGame& ann) {
    // A negative slot means the rat is not in ANN's room.
    const int rat = ann.slotOf(Rat);
    if (rat < 0)
        return false;
    PeopleColumn& people = *ann.screen()->peopleColumn();
    // Clicks the rat's picture in ANN's people column, then watches that row's skull label to tell
    // when the rat dies.
    QTest::mouseClick(people.RoomPlayerImage(rat), Qt::LeftButton);
    QLabel* skull = people.Skull(rat);
    // At most 10 blows. Each blow waits until her health changes, when the rat bites back, or
    // until the skull shows; either one is the server's answer to that blow.
    for (int blow = 0; blow < 10 && !skull->isVisible(); ++blow) {
        const int before = ann.health();
        if (!ann.attack([&] { return ann.health() != before || skull->isVisible(); }))
            return false;
    }
    // The skull alone is not enough: the kill-count label must also come to read 1.
    return skull->isVisible() && eventually([&] {
               return ann.screen()->vitals().lblKillCount()->text() == QLatin1String("1");
           });
}

/// Lets what the server still sends arrive: done once ANN's socket has been
/// quiet for half a second (at most five seconds).
void waitForQuiet(const QByteArray& received) {
    // total caps the wait at 5 s, while quiet restarts whenever more bytes arrive. Bytes arriving
    // at 300 ms therefore make 800 ms the earliest end.
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    qsizetype seen = received.size();
    while (quiet.elapsed() < 500 && total.elapsed() < 5000) {
        // received is a const reference, yet it grows here. qWait runs the event loop, and ANN's
        // read tap appends to the buffer behind it.
        QTest::qWait(20);
        if (received.size() != seen) {
            seen = received.size();
            quiet.restart();
        }
    }
}

void writeNotes(const QString& path, const QString& output, const QString& commit,
                const QByteArray& received, int reads, const QList<qsizetype>& connectionStarts) {
    QStringList connections;
    // Each connection runs from its start offset to one byte before the next start, and the last
    // one runs to the end. Starts {0, 120} with 5000 bytes give "bytes 0 to 119" and "bytes 120 to
    // 4999".
    for (qsizetype k = 0; k < connectionStarts.size(); ++k) {
        const qsizetype end =
            k + 1 < connectionStarts.size() ? connectionStarts.at(k + 1) : received.size();
        connections.append(QStringLiteral("  connection %1: bytes %2 to %3\n")
                               .arg(k + 1)
                               .arg(connectionStarts.at(k))
                               .arg(end - 1));
    }
    QFile notes(path);
    need(notes.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text),
         "opening the notes file");
    // The text describes the session that main performs, so it has to change whenever main's steps
    // change. %1 to %3 are filled one by one, and the final multi-argument arg fills %4 to %6.
    const QString text =
        QStringLiteral(
            "%1: the bytes one real client read from its socket during a session with\n"
            "the reference server on loopback, in the order they came (%2 bytes in %3 reads).\n"
            "\n"
            "Made by tools/recorder (gloomveil-record-session) on %4\n"
            "from the source at commit %5.\n"
            "\n"
            "The session, over the demo world (server/demo/world):\n"
            "- ANN (password LANTERN) and BOB (EMBER) log in with two whole clients;\n"
            "- ANN starts the game and walks eight steps east to 028;014;\n"
            "- she kills the Gnawing Tunnel Rat with her short sword (it bites back);\n"
            "- BOB starts the game and walks after her;\n"
            "- BOB sells ANN the short sword from his hand for 50 gold: he asks, she\n"
            "  accepts, he offers the sword, she offers the gold, he accepts, she\n"
            "  finalises.\n"
            "The recorded client is ANN's. Its socket connected twice, and no read\n"
            "holds bytes of both connections:\n"
            "%6"
            "the first is the start-up's version check (its unframed reply), the\n"
            "second the session from the login on.\n"
            "\n"
            "Re-record (the server and the clients run inside the program):\n"
            "  cmake --build --preset asan --target gloomveil-record-session\n"
            "  build/asan/tools/recorder/gloomveil-record-session tests/data/recorded_session.bin\n"
            "tst_replay checks that the replay ends where the session ended; when the\n"
            "wire changes, re-record and commit both files.\n")
            .arg(QFileInfo(output).fileName())
            .arg(received.size())
            .arg(reads)
            .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), commit,
                 connections.join(QString()));
    // Text mode lets the newlines be written as the platform writes them.
    notes.write(text.toUtf8());
}

} // namespace

// The windows are created for real but drawn off screen, unless QT_QPA_PLATFORM is already set.
int main(int argc, char** argv) {
    // No display is needed: the windows are real but drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Without an argument, the recording goes into the source tree's test data.
    const QString output =
        arguments.size() > 1
            ? arguments.at(1)
            : QStringLiteral(GLOOMVEIL_SOURCE_DIR "/tests/data/recorded_session.bin");

    // Before anything is written: the files written are part of the source.
    const QString commit = sourceCommit();
    // The server fixture uses the demo world so that the rat and the walking route are the ones
    // the notes describe.
    ServerFixture server(
        [](server::ServerSettings& s) { s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD); });
    server.addAccount(QStringLiteral("ANN"), QStringLiteral("LANTERN"));
    server.addAccount(QStringLiteral("BOB"), QStringLiteral("EMBER"));
    DialogAnswerer answerer; // start-up tells a machine without sound so

    // These are declared before annClient so that they outlive the callbacks that capture them by
    // reference.
    QByteArray received;
    int reads = 0;
    QList<qsizetype> connectionStarts;
    const auto library = [](ClientContext& client) {
        client.game().setLibraryFolder(QStringLiteral(GLOOMVEIL_PROGRAM_DIR));
    };
    ServerPlayer annClient(server.port(), [&](ClientContext& client) {
        library(client);
        Connection& connection = client.core().connection();
        // Each new connection records how many bytes came before it. This gives the offsets that
        // the notes print per connection.
        QObject::connect(&connection, &Connection::connected, &connection,
                         [&] { connectionStarts.append(received.size()); });
        // Every chunk that ANN's socket gives is appended in the order it arrives, and each chunk
        // counts as one read.
        connection.setReadTap([&](const QByteArray& bytes) {
            received += bytes;
            ++reads;
        });
    });
    ServerPlayer bobClient(server.port(), library);
    // Each step after this relies on both clients having started.
    need(annClient.started && bobClient.started, "starting the clients");
    InGame ann{annClient};
    InGame bob{bobClient};

    need(annClient.login(QStringLiteral("ann"), QStringLiteral("lantern")), "ANN's login");
    need(bobClient.login(QStringLiteral("bob"), QStringLiteral("ember")), "BOB's login");
    need(ann.enter(), "ANN entering the game");
    need(walkToTheRat(ann), "ANN's walk to the rat");
    need(killTheRat(ann), "ANN's fight with the rat");
    need(bob.enter(), "BOB entering the game");
    need(walkToTheRat(bob), "BOB's walk after her");
    // The trade can begin only once BOB shows in ANN's room.
    need(eventually([&] { return ann.people().contains(QStringLiteral("BOB")); }),
         "BOB arriving in ANN's room");
    // The sword's name is returned, or empty when the offers failed; it is checked in ANN's hands
    // below.
    const QString sword = offerSwordForGold(bob, ann, QStringLiteral("50"));
    need(!sword.isEmpty(), "the offers of the trade");
    need(closeTheDeal(bob, ann), "closing the deal");
    // Both the gold label and the weapon must match, which confirms that the trade completed on
    // ANN's side.
    need(eventually([&] {
             return ann.screen()->goldLabel() == QLatin1String("50") && ann.hasWeapon(sword);
         }),
         "ANN receiving the sword");
    // The tap is removed once the socket has gone quiet. Bytes from the teardown that follows are
    // then not part of the recording.
    waitForQuiet(received);
    annClient.context->core().connection().setReadTap({});

    // Creates the output folder, for example when a new path is given on the command line.
    QDir().mkpath(QFileInfo(output).absolutePath());
    QFile file(output);
    need(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "opening the output file");
    // A short write counts as a failure, just like a failed open.
    need(file.write(received) == received.size(), "writing the recording");
    file.close();
    // The notes sit beside the recording with only the last suffix replaced: "a.b.bin" becomes
    // "a.b.txt".
    const QString notes = QFileInfo(output).path() + QLatin1Char('/') +
                          QFileInfo(output).completeBaseName() + QStringLiteral(".txt");
    writeNotes(notes, output, commit, received, reads, connectionStarts);
    std::printf("%lld bytes in %d reads written to %s\n", static_cast<long long>(received.size()),
                reads, qPrintable(output));
    return 0;
}
