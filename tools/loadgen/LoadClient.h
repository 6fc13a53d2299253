#pragma once

#include "MapRoutes.h"
#include "ProgramShell.h"
#include "ReceivePath.h"
#include "UserDialogs.h"
#include "WorldMap.h"

#include <QByteArray>
#include <QString>

#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <random>

namespace gloomveil::load {

struct LoadStats;

/// What all clients of a run share: the map (read once, from the first
/// client that gets it), the counts and the clock.
struct LoadShared {
    LoadShared(LoadStats& s, std::mt19937& r)
        : stats(s)
        , random(r) {}

    LoadStats& stats;
    std::mt19937& random;
    int epoll = -1;
    QString password;
    /// Milliseconds on the run's steady clock.
    std::int64_t (*now)() = nullptr;
    std::optional<WorldMap> map;
    /// Made from the map and the first square a client enters on.
    std::optional<MapRoutes> routes;
    /// Chat lines: one in this many seconds on average for each client.
    int chatEverySeconds = 30;
    /// A request unanswered this long is lost.
    std::int64_t answerTimeoutMs = 10000;
    /// Set when the run ends: a close then is ours, not a failure.
    bool closing = false;
};

/// One player: a loopback socket that speaks the protocol with the client's
/// own framing, inflation and texts. It signs up when its name is unknown,
/// logs in, reads the world's bulk texts as the client does, enters the
/// world, then walks one legal step each tick (first to a square of the
/// map chosen for it, then wandering), says a room line now and then, and
/// trades when the run pairs it. Every request has one answer it
/// waits for, at most one of each kind at a time.
class LoadClient : private UserDialogs, private ProgramShell {
public:
    enum class Stage { NotStarted, Connecting, LoggingIn, Entering, InWorld, Failed, Closed };

    LoadClient(int index, QString name, LoadShared& shared);
    ~LoadClient() override;
    LoadClient(const LoadClient&) = delete;
    LoadClient& operator=(const LoadClient&) = delete;

    int index() const { return m_index; }
    const QString& name() const { return m_name; }
    Stage stage() const { return m_stage; }
    bool isStarting() const {
        return m_stage == Stage::Connecting || m_stage == Stage::LoggingIn ||
               m_stage == Stage::Entering;
    }
    /// Where the server last said he stands (grid cell), once in the world.
    std::optional<GridCell> cell() const {
        return m_position ? std::optional<GridCell>(gridCellOf(*m_position)) : std::nullopt;
    }
    /// In the world with nothing asked of the server and no trade.
    bool isIdle() const;
    /// Something asked and not answered yet.
    bool isWaiting() const;

    /// Opens the connection (non-blocking); false when the socket fails.
    bool start(const sockaddr_in& server);
    /// The socket is readable, writable or closed (epoll's events).
    void onEvents(std::uint32_t events);
    /// Once a second: a step while walking, a chat line now and then, and
    /// the time-outs of what is outstanding.
    void tick(bool walking);
    /// Asks the partner, who stands on the same cell, for a trade of one gold
    /// each way; both stop walking until it is done.
    void beginTrade(LoadClient& partner);
    /// Reports whatever is still unanswered as lost.
    void reportUnanswered();
    void close();

private:
    enum class Trade { None, Asking, Asked };

    // UserDialogs, ProgramShell: the receive path reports a corrupt stream
    // through them; a healthy session never calls them.
    bool showMessage(const QString& text, bool, int, int) override;
    void messageBox(const QString& text) override;
    void openWebAddress(const QString&) override {}
    void onEndProgram() override;

    void onConnected();
    void watchWrites(bool on);
    void readAll();
    void onFrame(const Frame& frame);
    void onText(QByteArrayView text);
    void onBulkText(QByteArrayView text);
    void onLocation(QByteArrayView position);
    void onTradeText(QByteArrayView text);
    void send(const QString& text);
    void flush();
    void fail(const QString& what);
    void step();
    void chat();
    void tradeOver();

    int m_index;
    QString m_name;
    LoadShared& m_shared;
    ReceivePath m_receive;
    int m_socket = -1;
    Stage m_stage = Stage::NotStarted;
    QByteArray m_unsent;
    bool m_watchingWrites = true; // until connected
    bool m_signedUp = false;
    std::optional<MapPosition> m_position;
    bool m_routePlanned = false;
    std::vector<StepDirection> m_route; // the next step at the back
    std::optional<GridCell> m_expected; // where the step under way leads
    std::int64_t m_startedAt = 0;
    std::int64_t m_stepSentAt = -1;
    std::int64_t m_chatSentAt = -1;
    QByteArray m_chatExpected; // his own line as the room hears it
    int m_chatCount = 0;
    Trade m_trade = Trade::None;
    QString m_partner;
    std::int64_t m_tradeStartedAt = -1;
};

} // namespace gloomveil::load
