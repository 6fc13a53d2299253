/*
 * Simulates one player's connection inside a shared epoll loop. start opens a non-blocking socket
 * tagged with the client's index, onEvents handles its readiness, and tick does the timed work.
 * Received bytes pass through m_receive, which calls onFrame; texts split on '#' reach onText,
 * which moves the stage from LoggingIn through Entering to InWorld, signing up once if the name is
 * unknown. In the world, ticks send steps, room lines and trade moves, storing each send time so
 * the answer's latency goes into m_shared.stats. Output queues in m_unsent, and EPOLLOUT is
 * watched only while bytes wait.
 */
#include "LoadClient.h"

#include "Frame.h"
#include "InboundQueue.h"
#include "Inflate.h"
#include "LoadStats.h"
#include "LocationUpdate.h"
#include "LoginTexts.h"
#include "SignUpRecord.h"
#include "WireText.h"

#include <arpa/inet.h>
#include <cerrno>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace gloomveil::load {

namespace {

// Reads per readable event before the others get their turn.
constexpr int ReadsPerEvent = 8;
// A 64 KiB stack buffer; with 8 reads per event, one event can take up to 512 KiB from a client.
constexpr int ReadChunk = 64 * 1024;

bool startsWith(QByteArrayView text, const char* prefix) {
    return text.startsWith(QByteArrayView(prefix));
}

// At most the first 120 bytes are kept for error messages.
QString shown(QByteArrayView text) {
    // Enough of a text to say what it was.
    return textFromBytes(text.data(), std::min<qsizetype>(text.size(), 120));
}

/// A new account: a Human Hunter with statistics his race allows.
QString signUpLine(const QString& name, const QString& password) {
    // Every field is fixed except the user name and password, so all load accounts differ only in
    // those two.
    SignUpRecord r;
    r.userName = name;
    r.forename = QStringLiteral("Load");
    r.surname = QStringLiteral("Client");
    r.ip = QStringLiteral("127.0.0.1");
    r.address = {QStringLiteral("1 Test Road"), QString(), QString(), QString()};
    r.postCode = QStringLiteral("AB1 2CD");
    r.email = QStringLiteral("load@gloomveil.example");
    r.birthday = QStringLiteral("01/01/1980");
    r.password = password;
    r.country = QStringLiteral("United Kingdom");
    r.newsletter = false;
    r.portrait = 5;
    r.race = QStringLiteral("Human");
    r.classType = QStringLiteral("Hunter");
    // The statistics array is indexed by the Statistic enum's numeric value.
    const auto set = [&](Statistic s, int value) {
        r.statistics[static_cast<size_t>(s)] = QString::number(value);
    };
    set(Statistic::Charm, 13);
    set(Statistic::Constitution, 14);
    set(Statistic::Intelligence, 13);
    set(Statistic::Strength, 14);
    set(Statistic::Wisdom, 13);
    set(Statistic::Dexterity, 15);
    return newUserLine(r);
}

} // namespace

// m_receive calls onFrame for each frame it assembles, and the client itself is passed as its two
// further collaborators.
LoadClient::LoadClient(int index, QString name, LoadShared& shared)
    : m_index(index)
    , m_name(std::move(name))
    , m_shared(shared)
    , m_receive([this](const Frame& f) { onFrame(f); }, *this, *this) {}

// close sets m_socket to -1, so a socket already closed is not closed twice here.
LoadClient::~LoadClient() {
    if (m_socket >= 0)
        ::close(m_socket);
}

bool LoadClient::isIdle() const {
    return m_stage == Stage::InWorld && !isWaiting();
}

// A send time of -1 means nothing is outstanding; a trade in any state counts as waiting.
bool LoadClient::isWaiting() const {
    return m_stepSentAt >= 0 || m_chatSentAt >= 0 || m_trade != Trade::None;
}

// Any setup error calls fail and returns false. On a non-blocking socket, connect normally reports
// EINPROGRESS, which counts as success here; completion then arrives as EPOLLOUT.
bool LoadClient::start(const sockaddr_in& server) {
    m_startedAt = m_shared.now();
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        fail(QStringLiteral("no socket: %1").arg(qt_error_string(errno)));
        return false;
    }
    epoll_event event{};
    // EPOLLOUT is registered from the start only so that connect completion can be seen;
    // onConnected removes it again.
    event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
    event.data.u32 = static_cast<std::uint32_t>(m_index);
    if (::epoll_ctl(m_shared.epoll, EPOLL_CTL_ADD, m_socket, &event) != 0) {
        fail(QStringLiteral("epoll: %1").arg(qt_error_string(errno)));
        return false;
    }
    m_stage = Stage::Connecting;
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 &&
        errno != EINPROGRESS) {
        fail(QStringLiteral("cannot connect: %1").arg(qt_error_string(errno)));
        return false;
    }
    return true;
}

void LoadClient::onEvents(std::uint32_t events) {
    if (m_stage == Stage::Failed || m_stage == Stage::Closed)
        return;
    // SO_ERROR holds the result of the pending non-blocking connect.
    if (m_stage == Stage::Connecting) {
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) {
            fail(QStringLiteral("cannot connect: %1").arg(qt_error_string(error)));
            return;
        }
        // The client counts as connected only on EPOLLOUT; without it the stage stays Connecting
        // until a later event.
        if (events & EPOLLOUT)
            onConnected();
    }
    if (events & EPOLLIN)
        readAll();
    // Reading can fail or close the client, so the stage is checked again before flushing.
    if (m_stage != Stage::Failed && m_stage != Stage::Closed && (events & EPOLLOUT))
        flush();
    // A hang-up that arrives together with EPOLLIN is left to readAll, which sees the end of
    // stream itself; this avoids reporting it twice.
    if (m_stage != Stage::Failed && m_stage != Stage::Closed &&
        (events & (EPOLLHUP | EPOLLERR | EPOLLRDHUP)) && !(events & EPOLLIN))
        fail(QStringLiteral("the server closed the connection"));
}

void LoadClient::watchWrites(bool on) {
    // Level-triggered: a socket with room to write would wake the loop
    // every time, so writes are watched only while some wait.
    epoll_event event{};
    // Mirrors the registration in start, except that EPOLLOUT is present only when on is set.
    event.events = EPOLLIN | EPOLLRDHUP | (on ? EPOLLOUT : 0u);
    event.data.u32 = static_cast<std::uint32_t>(m_index);
    ::epoll_ctl(m_shared.epoll, EPOLL_CTL_MOD, m_socket, &event);
    m_watchingWrites = on;
}

void LoadClient::onConnected() {
    // The stage leaves Connecting before send is called, so send flushes the login at once instead
    // of leaving it queued.
    m_stage = Stage::LoggingIn;
    watchWrites(false);
    send(loginText(m_name, m_shared.password, false));
}

void LoadClient::readAll() {
    std::array<char, ReadChunk> buffer;
    // The read count is capped so one busy client cannot starve the others; level-triggered epoll
    // reports the remaining data on the next wait.
    for (int i = 0; i < ReadsPerEvent; ++i) {
        const ssize_t n = ::read(m_socket, buffer.data(), buffer.size());
        if (n > 0) {
            m_shared.stats.bytesIn += n;
            // The receiver may call onFrame synchronously, and that can fail or close the client,
            // so the stage is checked after each chunk.
            m_receive.dataArrival(QByteArray(buffer.data(), n), n);
            if (m_stage == Stage::Failed || m_stage == Stage::Closed)
                return;
            continue;
        }
        // EAGAIN means the socket is drained; EINTR also just ends this turn, and the data will be
        // reported again.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        // While the whole load is closing, an end of stream or read error is expected, so the
        // client just closes without recording an error.
        if (!m_shared.closing)
            fail(n == 0 ? QStringLiteral("the server closed the connection")
                        : QStringLiteral("read: %1").arg(qt_error_string(errno)));
        else
            close();
        return;
    }
}

void LoadClient::onFrame(const Frame& frame) {
    ++m_shared.stats.framesIn;
    try {
        QByteArray inflated;
        QByteArrayView text = frame.payload;
        // Exceptions from requireReadableLength or uncompressBytes are caught below and turn into
        // a failure.
        if (frame.kind == Frame::Kind::Compressed) {
            requireReadableLength(frame, QStringLiteral("load"));
            inflated = uncompressBytes(frame.payload);
            text = inflated;
        }
        // As the client's queue does: a bulk text is read whole, before any split.
        for (const BulkPayload& bulk : bulkPayloads()) {
            if (startsWith(text, bulk.prefix)) {
                onBulkText(text);
                send(latin(bulk.startedAck) + QLatin1Char('#'));
                send(latin(bulk.doneAck) + QLatin1Char('#'));
                return;
            }
        }
        // Example: "A#B##C" yields A, B and C. The empty piece between the two '#' is skipped, and
        // a final piece without '#' is still handled.
        for (qsizetype from = 0; from < text.size();) {
            qsizetype end = text.indexOf('#', from);
            if (end < 0)
                end = text.size();
            if (end > from)
                onText(text.sliced(from, end - from));
            if (m_stage == Stage::Failed || m_stage == Stage::Closed)
                return;
            from = end + 1;
        }
    } catch (const std::exception& e) {
        fail(QStringLiteral("a frame could not be read: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

void LoadClient::onBulkText(QByteArrayView text) {
    // The first map to come is every client's: the server sends all the same.
    if (!m_shared.map && startsWith(text, "BMAP:")) {
        WorldMap map;
        map.readBinaryMap(textFromBytes(text.data(), text.size()));
        m_shared.map = std::move(map);
    }
}

void LoadClient::onText(QByteArrayView text) {
    // A player's texts a healthy session never gets.
    static const char* const refusals[] = {
        "Invalid Password!:", "Already Logged On!:", "That User Name Is In Use!:",
        "The maximum of 4096:", "SERVER-UPDATE:", "UPDATENOW", "MSGBOX:", "BOOTED:",
        "SHUTDOWN-NOW:"};
    for (const char* refusal : refusals) {
        if (startsWith(text, refusal)) {
            fail(QStringLiteral("told \"%1\"").arg(shown(text)));
            return;
        }
    }
    // Login succeeded; the first location and the room lists follow the WHEREAMI request.
    if (startsWith(text, "Connection Accepted:")) {
        m_stage = Stage::Entering;
        // The server answers once the bulk texts have been read.
        send(QStringLiteral("WHEREAMI:#"));
    } else if (startsWith(text, "Invalid User Name!:")) {
        // Sign-up happens at most once; an unknown name after signing up is a failure.
        if (m_signedUp) {
            fail(QStringLiteral("unknown after signing up"));
            return;
        }
        m_signedUp = true;
        ++m_shared.stats.signUps;
        send(signUpLine(m_name, m_shared.password));
    } else if (startsWith(text, "NEWUSERADDED:")) {
        // Once the account exists, the same login is sent again.
        send(loginText(m_name, m_shared.password, false));
    } else if (startsWith(text, "START:")) {
        // 6 is the length of "START:", so only the position text is passed on.
        onLocation(text.sliced(6));
    } else if (startsWith(text, "L:")) {
        onLocation(text.sliced(2));
    } else if (startsWith(text, "ROOM-PEOPLE:")) {
        // The last of a location's lists: the client unlocks its movement here.
        const std::int64_t now = m_shared.now();
        // The first ROOM-PEOPLE after entering completes the login, timed from start. Later ones
        // answer the outstanding step; one that arrives when no step is outstanding is ignored.
        if (m_stage == Stage::Entering) {
            m_stage = Stage::InWorld;
            m_shared.stats.logins.add(static_cast<double>(now - m_startedAt));
        } else if (m_stepSentAt >= 0) {
            m_shared.stats.steps.add(static_cast<double>(now - m_stepSentAt));
            m_shared.stats.recentSteps.add(static_cast<double>(now - m_stepSentAt));
            ++m_shared.stats.stepsAnswered;
            m_stepSentAt = -1;
        }
    } else if (startsWith(text, "MESSAGE:")) {
        // A room line counts as answered only when the server's echo equals the exact bytes built
        // in chat.
        if (m_chatSentAt >= 0 && text == QByteArrayView(m_chatExpected)) {
            m_shared.stats.chats.add(static_cast<double>(m_shared.now() - m_chatSentAt));
            ++m_shared.stats.chatsAnswered;
            m_chatSentAt = -1;
        } else if (startsWith(text, "MESSAGE:Gloomveil~") && m_trade == Trade::None) {
            // The server speaks in the room only to refuse something.
            fail(QStringLiteral("told \"%1\"").arg(shown(text)));
        }
    } else if (startsWith(text, "TRADE") || startsWith(text, "MAKE")) {
        onTradeText(text);
    }
}

void LoadClient::onLocation(QByteArrayView position) {
    // Every location replaces m_position. If a step was sent and the new cell is not the one
    // expected, the rest of the route is dropped. m_expected is cleared either way, so only the
    // first location after a step is compared.
    m_position = parseLocation(textFromBytes(position.data(), position.size()));
    // A step refused (someone's map differs) leaves the way planned.
    if (m_expected && !(gridCellOf(*m_position) == *m_expected))
        m_route.clear();
    m_expected.reset();
}

// Both sides' state is set directly on the two objects, and they share one start time; only the
// asker sends TRADEWITH.
void LoadClient::beginTrade(LoadClient& partner) {
    m_trade = Trade::Asking;
    m_partner = partner.m_name;
    m_tradeStartedAt = m_shared.now();
    partner.m_trade = Trade::Asked;
    partner.m_partner = m_name;
    partner.m_tradeStartedAt = m_tradeStartedAt;
    ++m_shared.stats.tradesStarted;
    send(QStringLiteral("TRADEWITH:") + partner.m_name + QLatin1Char('#'));
}

void LoadClient::onTradeText(QByteArrayView text) {
    // A trade given up as lost was counted then and withdrawn; what the
    // server said of it meanwhile is no news.
    if (m_trade == Trade::None)
        return;
    // Each answer must come within the answer time, not the whole trade.
    m_tradeStartedAt = m_shared.now();
    // One gold each way: the asker offers first, the one asked answers each
    // step, and finishes the trade once the asker has accepted.
    const QString partner = m_partner;
    // Sequence: asked gets TRADEREQ and accepts; asker gets TRADEACCEPT and offers; asked gets the
    // offer and offers back; asker gets that and sends MAKEDEAL; asked gets MAKEDEAL and sends
    // TRADEITEMS; both then expect TRADEFINAL.
    if (m_trade == Trade::Asked && startsWith(text, "TRADEREQ:")) {
        send(QStringLiteral("TRADEACCEPT:") + partner + QLatin1Char('#'));
    } else if (m_trade == Trade::Asking && startsWith(text, "TRADEACCEPT:")) {
        send(QStringLiteral("MAKEOFFER:") + partner + QStringLiteral("~~~0~0~1#"));
    } else if (m_trade == Trade::Asked && startsWith(text, "MAKEOFFER:")) {
        send(QStringLiteral("MAKEOFFER:") + partner + QStringLiteral("~~~0~0~1#"));
    } else if (m_trade == Trade::Asking && startsWith(text, "MAKEOFFER:")) {
        send(QStringLiteral("MAKEDEAL:") + partner + QLatin1Char('#'));
    } else if (m_trade == Trade::Asked && startsWith(text, "MAKEDEAL:")) {
        send(QStringLiteral("TRADEITEMS:") + partner + QStringLiteral("~~~1~~~1#"));
    } else if (startsWith(text, "TRADEFINAL:")) {
        // Both partners get TRADEFINAL, and only the asker counts it, so each trade is counted
        // once.
        if (m_trade == Trade::Asking)
            ++m_shared.stats.tradesDone;
        tradeOver();
    } else if (startsWith(text, "TRADEDECLINE:") || startsWith(text, "TRADEWITHDRAW:")) {
        fail(QStringLiteral("the trade with %1 was called off").arg(partner));
    } else {
        fail(QStringLiteral("unexpected in a trade: \"%1\"").arg(shown(text)));
    }
}

void LoadClient::tradeOver() {
    m_trade = Trade::None;
    m_partner.clear();
    m_tradeStartedAt = -1;
}

void LoadClient::tick(bool walking) {
    if (m_stage == Stage::Failed || m_stage == Stage::Closed)
        return;
    const std::int64_t now = m_shared.now();
    // The limit is six answer timeouts from start; with a 5000 ms answer time, for example, that
    // is 30 s. fail gets an empty text because lostAnswer has already recorded the reason.
    if (isStarting() && now - m_startedAt > m_shared.answerTimeoutMs * 6) {
        // Six answer times: connect, log in (two password hashes when he
        // signs up), the bulk texts, the first location.
        m_shared.stats.lostAnswer(QStringLiteral("%1 did not get into the world").arg(m_name));
        fail(QString());
        return;
    }
    if (m_stage != Stage::InWorld)
        return;
    // A lost answer is counted once and its send time cleared, so it is not reported again and a
    // late answer no longer counts.
    const auto overdue = [&](std::int64_t& sentAt, const char* what) {
        if (sentAt < 0 || now - sentAt <= m_shared.answerTimeoutMs)
            return;
        m_shared.stats.lostAnswer(QStringLiteral("%1: no answer to a %2").arg(m_name, latin(what)));
        sentAt = -1;
    };
    overdue(m_stepSentAt, "step");
    overdue(m_chatSentAt, "room line");
    // A trade that has timed out is withdrawn and cleared on this side only; the partner finds out
    // through its own timeout or the server's texts.
    if (m_trade != Trade::None && now - m_tradeStartedAt > m_shared.answerTimeoutMs) {
        m_shared.stats.lostAnswer(QStringLiteral("%1: the trade with %2 did not finish")
                                      .arg(m_name, m_partner));
        // Called off, so the server does not hold him in it while he walks on.
        send(QStringLiteral("TRADEWITHDRAW:") + m_partner + QLatin1Char('#'));
        tradeOver();
    }
    if (!walking)
        return;
    // A walking tick while a step is still unanswered counts as late instead of sending another;
    // no step is sent during a trade.
    if (m_stepSentAt >= 0)
        ++m_shared.stats.stepsLate;
    else if (m_trade == Trade::None)
        step();
    // Each walking tick chats with probability 1/chatEverySeconds; for example, 10 gives 10%. A
    // value of 0 turns chatting off.
    if (m_chatSentAt < 0 && m_shared.chatEverySeconds > 0 &&
        std::uniform_int_distribution<int>(1, m_shared.chatEverySeconds)(m_shared.random) == 1)
        chat();
}

void LoadClient::step() {
    // A step the server's map allows, as the client checks before it sends;
    // any way at all while the map is not known yet.
    static constexpr StepDirection ways[] = {StepDirection::North, StepDirection::South,
                                             StepDirection::East, StepDirection::West};
    const std::optional<GridCell> here = cell();
    // The shared route finder is built once, by the first client that knows both the map and its
    // own cell.
    if (here && m_shared.map && !m_shared.routes)
        m_shared.routes.emplace(*m_shared.map, *here);
    // Everyone enters on one square: first each walks to a square of his
    // own, so the crowd spreads over the map.
    if (here && m_shared.routes && !m_routePlanned) {
        // The spreading route is planned only once per client; after it is used up, steps are
        // random.
        m_routePlanned = true;
        m_route = m_shared.routes->route(*here, m_shared.routes->randomCell(m_shared.random));
    }
    StepDirection way = StepDirection::North;
    if (!m_route.empty()) {
        // Steps are taken from the back of m_route.
        way = m_route.back();
        m_route.pop_back();
    } else {
        // Without a map or a position all four directions are allowed; if none is walkable, no
        // step is sent this tick.
        StepDirection choice[4];
        int count = 0;
        for (const StepDirection w : ways)
            if (!here || !m_shared.map || m_shared.map->isWalkable(stepTarget(*here, w)))
                choice[count++] = w;
        if (count == 0)
            return;
        way = choice[std::uniform_int_distribution<int>(0, count - 1)(m_shared.random)];
    }
    // m_expected is set only when the position is known, so onLocation compares only then.
    if (here)
        m_expected = stepTarget(*here, way);
    m_stepSentAt = m_shared.now();
    ++m_shared.stats.stepsSent;
    send(stepCommand(way) + QLatin1Char('#'));
}

void LoadClient::chat() {
    // The counter makes every line distinct, so the echo comparison picks out this exact line.
    const QString line = QStringLiteral("line %1 from the load").arg(++m_chatCount);
    // The client writes where it thinks he stands; the server does not read it.
    const QString location = locationText(m_position.value_or(MapPosition{}));
    // The expected echo has the form "MESSAGE:name~name: line N from the load".
    m_chatExpected = bytesFromText(QStringLiteral("MESSAGE:") + m_name + QLatin1Char('~') +
                                   m_name + QStringLiteral(": ") + line);
    m_chatSentAt = m_shared.now();
    ++m_shared.stats.chatsSent;
    send(QStringLiteral("ROCHAT:") + m_name + QLatin1Char('~') + location + QLatin1Char('@') +
         line + QLatin1Char('#'));
}

void LoadClient::send(const QString& text) {
    if (m_socket < 0 || m_stage == Stage::Failed || m_stage == Stage::Closed)
        return;
    // Only a buffer that was empty triggers a flush; bytes already queued are waiting for
    // EPOLLOUT. While Connecting, the bytes wait until the connection completes.
    const bool idle = m_unsent.isEmpty();
    m_unsent += bytesFromText(text);
    if (idle && m_stage != Stage::Connecting)
        flush();
}

void LoadClient::flush() {
    while (!m_unsent.isEmpty()) {
        // A partial write removes the written bytes from the front, and the loop writes the rest.
        const ssize_t n = ::write(m_socket, m_unsent.constData(), m_unsent.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!m_watchingWrites)
                    watchWrites(true);
                return;
            }
            fail(QStringLiteral("write: %1").arg(qt_error_string(errno)));
            return;
        }
        m_unsent.remove(0, n);
    }
    // EPOLLOUT is dropped once the buffer is drained, except while Connecting, when it is still
    // needed to notice connect completion.
    if (m_watchingWrites && m_stage != Stage::Connecting)
        watchWrites(false);
}

// Used at shutdown: every outstanding step, room line and trade of a client in the world is
// counted as lost once and then cleared.
void LoadClient::reportUnanswered() {
    if (m_stage != Stage::InWorld)
        return;
    if (m_stepSentAt >= 0)
        m_shared.stats.lostAnswer(QStringLiteral("%1: no answer to a step").arg(m_name));
    if (m_chatSentAt >= 0)
        m_shared.stats.lostAnswer(QStringLiteral("%1: no answer to a room line").arg(m_name));
    if (m_trade != Trade::None)
        m_shared.stats.lostAnswer(
            QStringLiteral("%1: the trade with %2 did not finish").arg(m_name, m_partner));
    m_stepSentAt = m_chatSentAt = -1;
    tradeOver();
}

// An empty text records no error. close would set Closed, and it is overridden with Failed just
// after.
void LoadClient::fail(const QString& what) {
    if (!what.isEmpty())
        m_shared.stats.error(m_name + QStringLiteral(": ") + what);
    close();
    m_stage = Stage::Failed;
}

void LoadClient::close() {
    // The socket is removed from epoll before it is closed.
    if (m_socket >= 0) {
        ::epoll_ctl(m_shared.epoll, EPOLL_CTL_DEL, m_socket, nullptr);
        ::close(m_socket);
        m_socket = -1;
    }
    if (m_stage != Stage::Failed)
        m_stage = Stage::Closed;
}

// Any message the real client would show ends this client as a failure; the text is cut to 120
// characters.
bool LoadClient::showMessage(const QString& text, bool, int, int) {
    fail(QStringLiteral("the client would show \"%1\"").arg(text.left(120)));
    return false;
}

void LoadClient::messageBox(const QString& text) {
    showMessage(text, false, 0, 0);
}

void LoadClient::onEndProgram() {
    fail(QStringLiteral("the client would end"));
}

} // namespace gloomveil::load
