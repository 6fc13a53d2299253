// The client's inbound road under the fuzzer. One client, logged in to a
// scripted server and in the game with its windows offscreen, is kept
// across inputs: making one costs about as much as thousands of inputs.
#include "FuzzEntries.h"
#include "FuzzSupport.h"

#include "ClientContext.h"
#include "EventPump.h"
#include "GameLobby.h"
#include "InboundQueue.h"
#include "TempHome.h"
#include "frmGame.h"

#include <QCoreApplication>
#include <QEvent>

#include <array>
#include <memory>

namespace gloomveil::fuzz {

namespace {

// What piles up across inputs (log lines, chat, lists) is dropped with the
// client now and then, so a long run does not read as a leak.
constexpr int InputsPerClient = 20000;

class InboundClient {
public:
    InboundClient()
        : m_lobby(QStringLiteral(GLOOMVEIL_FUZZ_PROGRAM_DIR)) {
        if (!m_lobby.loggedIn || !m_lobby.startGame())
            qFatal("fuzz: the client did not reach the game screen");
        m_lobby.answerer.answerAtOnce();
        // Each input is dispatched at once and whole; a tick in between
        // would make an input's outcome depend on the machine's speed.
        core().dispatcher().timer().stop();
        core().dispatcher().setTickInterval(0);
    }

    /// False when the client can no longer take an input as a player in the
    /// game would: it has left the game or lost its link (BOOTED, a
    /// disconnect), or it has served its share of inputs.
    bool fit() {
        return m_inputs < InputsPerClient && !core().state().ClosingDown &&
               core().state().LoginAccepted && core().connection().isConnected() &&
               m_lobby.screen() && m_lobby.screen()->isVisible();
    }

    void run(const QByteArray& input) {
        ++m_inputs;
        startInput();
        std::array<int, 4> readSizes{};
        for (std::size_t i = 0; i < readSizes.size(); ++i)
            readSizes[i] = i < static_cast<std::size_t>(input.size())
                               ? static_cast<unsigned char>(input.at(static_cast<qsizetype>(i)))
                               : 0;
        const QByteArray bytes = input.mid(static_cast<qsizetype>(readSizes.size()));
        ReceivePath& receive = core().receivePath();
        Dispatcher& dispatcher = core().dispatcher();
        qsizetype at = 0;
        for (std::size_t read = 0; at < bytes.size() && !m_lobby.shell.hasEnded(); ++read) {
            const int chosen = readSizes[read % readSizes.size()];
            const qsizetype size =
                readSizes[0] == 0 ? bytes.size() : std::max<qsizetype>(1, chosen);
            const QByteArray piece = bytes.mid(at, size);
            at += piece.size();
            receive.dataArrival(piece, piece.size());
            dispatcher.dispatchPending();
        }
        pumpEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_lobby.peer.clearReceived();
    }

private:
    ClientCore& core() { return m_lobby.context->core(); }

    /// Each input starts on a fresh stream with an empty ring, whatever the
    /// last one left; an end of the program (a corrupt stream ends it) is
    /// taken back so the next input finds the client running.
    void startInput() {
        m_lobby.shell.reopen();
        core().receivePath().connectionOpened();
        CommandQueue& ring = core().ring();
        while (!ring.isEmpty())
            ring.take();
    }

    test::GameLobby m_lobby;
    int m_inputs = 0;
};

std::unique_ptr<InboundClient> g_client;

} // namespace

int clientInbound(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    if (g_client && !g_client->fit())
        g_client.reset();
    if (!g_client)
        g_client = std::make_unique<InboundClient>();
    g_client->run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}

namespace {

/// Every keyword with its ":" and every bulk payload's prefix, as the
/// composed program registers them.
QByteArrayList registeredKeywords() {
    ensureApplication();
    test::TempHome home;
    test::RecordingShell shell;
    ClientContext context({QStringLiteral("gloomveil")}, home.home(), &shell);
    QByteArrayList keywords;
    for (const QString& keyword : context.core().dispatcher().keywords())
        keywords.append(keyword.toLatin1() + ':');
    for (const BulkPayload& bulk : bulkPayloads())
        keywords.append(QByteArray(bulk.prefix));
    return keywords;
}

} // namespace

QByteArray clientDictionary() {
    QByteArrayList entries = registeredKeywords();
    // The frame marks and the separators the parsers cut at.
    for (const char* separator : {"#", "Z", "@", ":", "~", "!", "^", "|", "=", "`", "\r", "\xac"})
        entries.append(QByteArray(separator));
    return dictionaryText(entries);
}

QMap<QString, QByteArray> clientKeywordSeeds() {
    QMap<QString, QByteArray> seeds;
    for (const QByteArray& keyword : registeredKeywords())
        seeds.insert(seedName(keyword),
                     QByteArray(4, '\0') + test::ScriptedPeer::plainFrame(keyword + '1'));
    return seeds;
}

void releaseClient() {
    g_client.reset();
}

} // namespace gloomveil::fuzz
