// The client's inbound road under the fuzzer. One client, logged in to a
// scripted server and in the game with its windows offscreen, is kept
// across inputs: making one costs about as much as thousands of inputs.
#include "FuzzEntries.h"
#include "FuzzSupport.h"

#include "ClientContext.h"
#include "EventPump.h"
#include "GameLobby.h"
#include "InboundQueue.h"
#include "LoginTexts.h"
#include "RecordingDialogs.h"
#include "TempHome.h"
#include "frmClientMain.h"
#include "frmGame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include <array>

namespace gloomveil::fuzz {

namespace {

// What piles up across inputs (log lines, chat, lists) is dropped with the
// client now and then, so a long run does not read as a leak.
constexpr int InputsPerClient = 20000;

class InboundClient {
public:
    InboundClient()
        : m_lobby(QStringLiteral(GLOOMVEIL_FUZZ_PROGRAM_DIR), "bob", &m_dialogs) {
        if (!m_lobby.loggedIn || !m_lobby.startGame())
            qFatal("fuzz: the client did not reach the game screen");
        m_lobby.answerer.answerAtOnce();
        stopTheTick();
    }

    /// Whether the client takes an input as a player in the game: logged
    /// in, linked and with the game screen up. An input may have ended the
    /// session (BOOTED, a login answer that disconnects, BACKTOLOBBY).
    bool inGame() {
        return !core().state().ClosingDown && core().state().LoginAccepted &&
               core().connection().isConnected() && m_lobby.screen() &&
               m_lobby.screen()->isVisible();
    }

    /// Back into the game as the player would get there: log in again from
    /// the lobby and press Start Game. Much cheaper than a new client, whose
    /// start-up waits a second for the version check. False when the lobby
    /// does not offer the way back.
    bool reenter() {
        // An input that ended the program leaves it ended: Connect would
        // then give up before it tried.
        m_lobby.shell.reopen();
        core().state().ClosingDown = false;
        // The login's answer comes through the dispatcher's tick.
        core().dispatcher().start();
        // Still in the game but the link is gone: the session goes on over
        // a new connection.
        if (core().state().LoginAccepted && !core().connection().isConnected() &&
            m_lobby.screen() && m_lobby.screen()->isVisible()) {
            core().connection().connectToServer({QStringLiteral("127.0.0.1"), m_lobby.peer.port()});
            waitUntil([this] { return core().connection().isConnected(); }, 2000);
            stopTheTick();
            return inGame();
        }
        // Logged out with the game screen still up: the player quits it to
        // get back to the lobby, and disconnects there if the lobby still
        // holds the link.
        if (!core().state().LoginAccepted && m_lobby.screen() && m_lobby.screen()->isVisible()) {
            m_lobby.screen()->cmdQuit()->click();
            pumpEvents();
        }
        if (!core().state().LoginAccepted || !core().connection().isConnected()) {
            if (!m_lobby.main().cmdConnect()->isEnabled() &&
                m_lobby.main().cmdDisconnect()->isEnabled())
                m_lobby.main().cmdDisconnect()->click();
            core().connection().close();
            if (!m_lobby.main().isVisible() || !m_lobby.main().cmdConnect()->isEnabled())
                return false;
            m_lobby.peer.respond(
                loginText(QStringLiteral("bob"), QStringLiteral("pw"), false).toLatin1(),
                test::ScriptedPeer::plainFrame("Connection Accepted:" + Players));
            m_lobby.login(QStringLiteral("bob"), QStringLiteral("pw"));
            if (!core().state().LoginAccepted)
                return false;
        }
        const bool entered = m_lobby.main().cmdStartGame()->isEnabled() && m_lobby.startGame();
        stopTheTick();
        return entered && inGame();
    }

    bool spent() const { return m_inputs >= InputsPerClient; }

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
        m_dialogs.shown.clear();
    }

private:
    ClientCore& core() { return m_lobby.context->core(); }

    // Each input is dispatched at once and whole; a tick in between would
    // make an input's outcome depend on the machine's speed.
    void stopTheTick() {
        core().dispatcher().timer().stop();
        core().dispatcher().setTickInterval(0);
    }

    /// Each input starts on a fresh stream with an empty ring, whatever the
    /// last one left; an end of the program (a corrupt stream ends it) is
    /// taken back so the next input finds the client running.
    void startInput() {
        m_lobby.shell.reopen();
        core().receivePath().connectionOpened();
        CommandQueue& ring = core().ring();
        while (!ring.isEmpty())
            ring.take();
        // The lobby's list lays out all the lines it holds for each line
        // added; at its 500 that cost more than most inputs.
        core().infoList().clear();
    }

    static inline const QByteArray Players = "3!1!ALICE~7!1!BOB~9!2!CARL~";

    // The core's messages are recorded and answered at once: a message
    // window for each corrupt stream would cost more than the input.
    test::RecordingDialogs m_dialogs;
    test::GameLobby m_lobby;
    int m_inputs = 0;
};

// Never destroyed at the process's exit: Qt's own globals go first then.
InboundClient* g_client = nullptr;
int g_clientsMade = 0;

} // namespace

int clientInbound(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    if (g_client && (g_client->spent() || (!g_client->inGame() && !g_client->reenter())))
        releaseClient();
    if (!g_client) {
        g_client = new InboundClient;
        if (++g_clientsMade % 100 == 0)
            qInfo("fuzz: %d clients composed so far", g_clientsMade);
    }
    g_client->run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // An input that ends the session costs the next one a new login and game
    // screen, and so do most of its mutations. Such inputs still run whenever
    // a mutation makes them (every keyword has its seed), but a corpus that
    // kept them would spend most of its time getting back into the game.
    return g_client->inGame() ? 0 : -1;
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
    delete g_client;
    g_client = nullptr;
}

} // namespace gloomveil::fuzz
