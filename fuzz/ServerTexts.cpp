// What a client can send, under the fuzzer, through the reference server's
// command table: a real world, a real store in a temporary folder, and two
// players in the world over loopback, kept across inputs.
#include "FuzzEntries.h"
#include "FuzzSupport.h"

#include "ClientConnection.h"
#include "ServerFixture.h"
#include "TextSplitter.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>
#include <optional>

namespace gloomveil::fuzz {

namespace {

using server::ClientConnection;
using test::WireClient;

constexpr int InputsPerServer = 20000;

class FuzzedServer {
public:
    FuzzedServer()
        : m_fixture([](server::ServerSettings& settings) {
            settings.worldFolder = QStringLiteral(GLOOMVEIL_FUZZ_DEMO_WORLD);
            settings.passwordIterations = 1;
            settings.signUpsPerHour = 0;
            // The throttle's waits are time, not logic; the counts still apply.
            settings.loginThrottle.baseDelayMs = 0;
            settings.loginThrottle.maxDelayMs = 0;
        }) {
        m_fixture.addAccount(QStringLiteral("FUZZA"), QStringLiteral("PW"));
        m_fixture.addAccount(QStringLiteral("FUZZB"), QStringLiteral("PW"));
        m_player = enter("FUZZA", m_playerClient);
        m_other = enter("FUZZB", m_otherClient);
        m_guest = connect(m_guestClient);
        if (!m_player || !m_other || !m_guest)
            qFatal("fuzz: the server's players could not enter the world");
    }

    /// False once a connection the inputs speak through is gone or has
    /// changed what it is (the guest logged in, the player was replaced).
    bool fit() const {
        return m_inputs < InputsPerServer && m_player && !m_player->isClosed() &&
               m_player->isLoggedIn() && m_other && !m_other->isClosed() && m_guest &&
               !m_guest->isClosed() && !m_guest->isLoggedIn() && !m_guest->isRetired();
    }

    void run(const QByteArray& input) {
        ++m_inputs;
        QPointer<ClientConnection> sender =
            !input.isEmpty() && (input.at(0) & 1) ? m_guest : m_player;
        // The connection's own splitter, cap included: a text past the cap
        // ends the connection there.
        server::TextSplitter splitter(m_fixture.settings.maxPendingText);
        const bool withinCap = splitter.append(input.mid(1));
        while (const std::optional<QString> text = splitter.next()) {
            if (!sender || sender->isClosed() || sender->isRetired())
                break;
            // A held connection hands nothing on until its answer has gone.
            test::waitFor([&] { return !sender || !sender->isHeld(); }, 10000);
            if (!sender)
                break;
            emit sender->textReceived(sender, *text);
        }
        Q_UNUSED(withinCap);
        test::waitFor([&] { return !sender || !sender->isHeld(); }, 10000);
        QCoreApplication::processEvents();
        for (WireClient* client : {m_playerClient.get(), m_otherClient.get(), m_guestClient.get()})
            client->takeCommands();
    }

private:
    QList<ClientConnection*> connections() const {
        return m_fixture.server->findChildren<ClientConnection*>();
    }

    ClientConnection* connect(std::unique_ptr<WireClient>& client) {
        const QList<ClientConnection*> before = connections();
        client = m_fixture.client();
        ClientConnection* made = nullptr;
        test::waitFor([&] {
            for (ClientConnection* c : connections())
                if (!before.contains(c))
                    made = c;
            return made != nullptr;
        });
        return made;
    }

    ClientConnection* enter(const char* name, std::unique_ptr<WireClient>& client) {
        ClientConnection* made = connect(client);
        return made && test::enterWorld(*client, name) ? made : nullptr;
    }

    test::ServerFixture m_fixture;
    std::unique_ptr<WireClient> m_playerClient;
    std::unique_ptr<WireClient> m_otherClient;
    std::unique_ptr<WireClient> m_guestClient;
    QPointer<ClientConnection> m_player;
    QPointer<ClientConnection> m_other;
    QPointer<ClientConnection> m_guest;
    int m_inputs = 0;
};

// Never destroyed at the process's exit: Qt's own globals go first then.
FuzzedServer* g_server = nullptr;

} // namespace

int serverTexts(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    if (g_server && !g_server->fit())
        releaseServer();
    if (!g_server)
        g_server = new FuzzedServer;
    g_server->run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}

namespace {

/// Every keyword the server's handlers register, with its ":".
QByteArrayList servedKeywords() {
    ensureApplication();
    test::ServerFixture fixture([](server::ServerSettings& settings) {
        settings.worldFolder = QStringLiteral(GLOOMVEIL_FUZZ_DEMO_WORLD);
    });
    QByteArrayList keywords;
    for (const QString& keyword : fixture.server->commands().keywords())
        keywords.append(keyword.toLatin1() + ':');
    return keywords;
}

} // namespace

QByteArray serverDictionary() {
    QByteArrayList entries = servedKeywords();
    // The separators a client's texts are cut at, and the slash line's mark.
    for (const char* separator : {"#", ":", "~", "!", "^", "|", "//", "\xac"})
        entries.append(QByteArray(separator));
    return dictionaryText(entries);
}

QMap<QString, QByteArray> serverKeywordSeeds() {
    QMap<QString, QByteArray> seeds;
    for (const QByteArray& keyword : servedKeywords())
        seeds.insert(seedName(keyword), '\0' + keyword + "1#");
    return seeds;
}

void releaseServer() {
    delete g_server;
    g_server = nullptr;
}

} // namespace gloomveil::fuzz
