/*
 * Drives one load run on a single thread, either starting the server with options that widen its
 * player and sign-up limits or connecting to a running one. It builds one LoadClient per name and
 * runs an epoll loop that hands socket events to clients by index. The loop lets in a few clients
 * at a time during the ramp and ticks every client once a second across 100 slots of 10 ms each.
 * everySecond moves the phases from Ramp to Measure, Drain and Done, and pairs trades between idle
 * clients standing on the same cell. Process samples taken at the edges of Measure give the CPU
 * and memory lines of the summary, whose verdict becomes the exit code.
 */
#include "LoadRun.h"

#include "OpenFileLimit.h"
#include "WireText.h"

#include <QDir>

#include <arpa/inet.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace gloomveil::load {

namespace {

// Every client is visited once a second, in one of this many slots.
constexpr int Slots = 100;
// 1000 / 100 = 10 ms, so slot s of each second falls 10·s ms after slot 0.
constexpr int SlotMs = 1000 / Slots;
// Ready events beyond this many in one wait are picked up by the next epoll_wait.
constexpr int EventsPerWait = 1024;

std::int64_t steadyNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// 600 in 60000 ms gives 10.0 per second; a zero or negative span gives 0 instead of dividing by
// zero.
double perSecond(std::int64_t count, std::int64_t ms) {
    return ms > 0 ? static_cast<double>(count) * 1000.0 / static_cast<double>(ms) : 0;
}

/// The CPU share of one core between two samples, in per cent.
double cpuShare(const std::optional<ProcessSample>& from, const std::optional<ProcessSample>& to,
                std::int64_t ms) {
    // A missing sample, such as when there is no server pid or the read failed, shows as 0.
    if (!from || !to || ms <= 0)
        return 0;
    // Ticks become CPU seconds and are divided by elapsed seconds: 300 ticks at 100 per second
    // over 6000 ms is 3 s of 6 s, so 50 %.
    return static_cast<double>(to->cpuTicks - from->cpuTicks) / clockTicksPerSecond() * 1000.0 /
           static_cast<double>(ms) * 100.0;
}

/// The share of the time between two samples that the server's event loop
/// ran, and that it waited for a CPU, in per cent.
std::pair<double, double> loopShares(const std::optional<ProcessSample>& from,
                                     const std::optional<ProcessSample>& to, std::int64_t ms) {
    if (!from || !to || ms <= 0)
        return {0, 0};
    // Milliseconds become nanoseconds to match the loop counters: 250 000 000 ns of running in
    // 1000 ms is 25 %.
    const double ns = static_cast<double>(ms) * 1e6;
    return {static_cast<double>(to->loopRunNs - from->loopRunNs) / ns * 100.0,
            static_cast<double>(to->loopWaitNs - from->loopWaitNs) / ns * 100.0};
}

} // namespace

// m_shared is declared after m_random and m_stats, so both are already constructed when it takes
// references to them.
LoadRun::LoadRun(LoadOptions options)
    : m_options(std::move(options))
    , m_random(m_options.seed)
    , m_shared{m_stats, m_random} {
    m_shared.password = m_options.password;
    m_shared.now = &steadyNow;
    m_shared.chatEverySeconds = m_options.chatEverySeconds;
    // 1000LL widens to 64 bits before multiplying.
    m_shared.answerTimeoutMs = m_options.answerTimeoutSeconds * 1000LL;
}

LoadRun::~LoadRun() {
    // The clients are destroyed before the epoll descriptor they are registered with is closed.
    m_clients.clear();
    if (m_shared.epoll >= 0)
        ::close(m_shared.epoll);
}

bool LoadRun::startServer(QString* error) {
    // With no option given, the GLOOMVEIL_LOAD_SERVER and GLOOMVEIL_LOAD_WORLD texts from the
    // build name the program and the world.
    const QString program =
        m_options.serverProgram.isEmpty() ? latin(GLOOMVEIL_LOAD_SERVER) : m_options.serverProgram;
    const QString world =
        m_options.worldFolder.isEmpty() ? latin(GLOOMVEIL_LOAD_WORLD) : m_options.worldFolder;
    // Room for the crowd through the server's own options; every check it
    // makes of a client stays as it is. All clients come from one address,
    // so its sign-up cap would stop them.
    QStringList arguments{
        QStringLiteral("--listen"),           QStringLiteral("127.0.0.1:0"),
        QStringLiteral("--data"),             m_dataFolder,
        QStringLiteral("--world"),            world,
        QStringLiteral("--max-players"),      QString::number(std::max(m_options.clients, 4096)),
        QStringLiteral("--max-waiting"),      QString::number(std::max(100, 2 * m_options.startingAtOnce)),
        QStringLiteral("--signups-per-hour"), QStringLiteral("0"),
    };
    // With 0 the flag is left out, so the server uses its own default number of rounds.
    if (m_options.passwordIterations > 0)
        arguments << QStringLiteral("--password-iterations")
                  << QString::number(m_options.passwordIterations);
    if (!m_server.start(program, arguments, m_dataFolder, 30000, error))
        return false;
    // The host and port are replaced with the started server's loopback address and port, which
    // the clients and the summary use.
    m_options.host = QHostAddress(QHostAddress::LocalHost);
    m_options.port = m_server.port();
    // m_serverPid stays 0 when connecting to a running server, so loop's liveness check and the
    // server line of the summary are skipped.
    m_serverPid = m_server.pid();
    return true;
}

int LoadRun::run() {
    // One socket per client, and a few besides.
    const long wanted = m_options.clients + 64L;
    const OpenFileLimit limit = raiseOpenFileLimit(wanted);
    // A negative soft limit is not treated as too low; only a known limit below the wanted count
    // stops the run.
    if (limit.soft >= 0 && limit.soft < wanted) {
        std::fprintf(stderr,
                     "gloomveil-load: %ld open files allowed (hard limit %ld), %ld wanted: "
                     "raise the hard limit (ulimit -Hn) or ask for fewer clients\n",
                     limit.soft, limit.hard, wanted);
        // Exit code 2 marks a run that never began, apart from 1 for a run that failed.
        return 2;
    }
    const bool startsServer = m_options.startsServer();
    if (m_options.dataFolder.isEmpty()) {
        // The temporary folder lives as long as LoadRun, and QTemporaryDir removes it and the
        // server's data with it.
        m_temporaryData = std::make_unique<QTemporaryDir>();
        m_dataFolder = m_temporaryData->path();
    } else {
        // A relative path is resolved against this process's working directory and created if it
        // is missing.
        m_dataFolder = QDir(m_options.dataFolder).absolutePath();
        QDir().mkpath(m_dataFolder);
    }
    QString error;
    if (startsServer && !startServer(&error)) {
        std::fprintf(stderr, "gloomveil-load: %s\n", qPrintable(error));
        return 2;
    }
    m_shared.epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_shared.epoll < 0) {
        std::fprintf(stderr, "gloomveil-load: no epoll\n");
        return 2;
    }
    // Names are zero-padded to the width of the highest index: with 4096 clients, client 7 is
    // "LOAD0007".
    const int digits = static_cast<int>(QString::number(m_options.clients - 1).size());
    m_clients.reserve(static_cast<std::size_t>(m_options.clients));
    for (int i = 0; i < m_options.clients; ++i)
        m_clients.push_back(std::make_unique<LoadClient>(
            i, m_options.namePrefix + QString::number(i).rightJustified(digits, QLatin1Char('0')),
            m_shared));
    std::fprintf(stderr, "gloomveil-load: %d clients to %s:%u\n", m_options.clients,
                 qPrintable(m_options.host.toString()), m_options.port);
    loop();
    // Lost answers are counted before closing is set, and closing is set before the clients close,
    // so those closes are not taken as failures.
    for (const auto& c : m_clients)
        c->reportUnanswered();
    m_shared.closing = true;
    for (const auto& c : m_clients)
        c->close();
    return printSummary();
}

void LoadRun::loop() {
    std::array<epoll_event, EventsPerWait> events;
    std::int64_t nextSlotAt = steadyNow();
    int slot = 0;
    m_phaseStartedAt = m_lastProgressAt = nextSlotAt;
    while (m_phase != Phase::Done) {
        // The wait lasts only until the next slot is due; a slot already past due makes it a poll
        // with 0.
        const int wait = static_cast<int>(std::max<std::int64_t>(0, nextSlotAt - steadyNow()));
        const int n = ::epoll_wait(m_shared.epoll, events.data(), EventsPerWait, wait);
        // data.u32 carries the client's index into m_clients.
        for (int i = 0; i < n; ++i)
            m_clients[events[static_cast<std::size_t>(i)].data.u32]->onEvents(
                events[static_cast<std::size_t>(i)].events);
        // This runs on every pass, so a starting place freed by the events just handled is filled
        // at once.
        startClients();
        // A slot never runs twice in one pass: a late loop catches up in order.
        for (int caught = 0; steadyNow() >= nextSlotAt && caught < Slots; ++caught) {
            visitSlot(slot);
            if (slot == 0)
                everySecond();
            slot = (slot + 1) % Slots;
            nextSlotAt += SlotMs;
        }
        // Only a server started here has a pid above 0, so a server given with --connect is never
        // checked.
        if (m_server.pid() > 0 && !m_server.isRunning() && m_failure.isEmpty())
            m_failure = QStringLiteral("the server ended during the run");
        if (!m_failure.isEmpty())
            m_phase = Phase::Done;
    }
}

void LoadRun::startClients() {
    if (m_phase != Phase::Ramp)
        return;
    // Clients that have left the starting stages are skipped from the front, so later calls scan
    // only from the oldest client still starting.
    while (m_firstStarting < m_nextToStart && !m_clients[m_firstStarting]->isStarting())
        ++m_firstStarting;
    std::size_t starting = 0;
    for (std::size_t i = m_firstStarting; i < m_nextToStart; ++i)
        starting += m_clients[i]->isStarting() ? 1 : 0;
    // The address is built on each call from the options, which startServer may have replaced.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_options.port);
    address.sin_addr.s_addr = htonl(m_options.host.toIPv4Address());
    // With startingAtOnce 16 and 10 clients still starting, 6 more are started, in index order.
    while (m_nextToStart < m_clients.size() &&
           starting < static_cast<std::size_t>(m_options.startingAtOnce)) {
        m_clients[m_nextToStart++]->start(address);
        ++starting;
    }
}

void LoadRun::visitSlot(int slot) {
    // During Drain, clients still tick for their time-outs but take no steps.
    const bool walking = m_phase == Phase::Ramp || m_phase == Phase::Measure;
    // Slot s holds clients s, s+100, s+200 and so on, so 4096 clients give 41 per slot in slots 0
    // to 95 and 40 in the rest.
    for (std::size_t i = static_cast<std::size_t>(slot); i < m_clients.size(); i += Slots)
        m_clients[i]->tick(walking);
}

void LoadRun::everySecond() {
    const std::int64_t now = steadyNow();
    switch (m_phase) {
    case Phase::Ramp: {
        const bool allStarted = m_nextToStart == m_clients.size();
        const bool allSettled =
            allStarted && std::none_of(m_clients.cbegin(), m_clients.cend(),
                                       [](const auto& c) { return c->isStarting(); });
        // The ramp ends once every client was started and none is still starting, or when
        // rampSeconds have passed; in the time-out case one error is recorded, which fails the
        // run.
        if (allSettled || now - m_phaseStartedAt > m_options.rampSeconds * 1000LL) {
            if (!allSettled)
                m_stats.error(QStringLiteral("not every client got into the world in %1 s")
                                  .arg(m_options.rampSeconds));
            m_rampMs = now - m_phaseStartedAt;
            // The counts and the start samples begin at the same moment, so the rates and CPU
            // shares cover the same span.
            m_stats.startMeasuring();
            m_serverAtStart = sampleProcess(m_serverPid);
            m_selfAtStart = sampleProcess(::getpid());
            m_phase = Phase::Measure;
            m_phaseStartedAt = now;
            std::fprintf(stderr, "gloomveil-load: in the world after %.1f s; measuring %d s\n",
                         static_cast<double>(m_rampMs) / 1000.0, m_options.seconds);
        }
        break;
    }
    case Phase::Measure:
        // The real elapsed time is kept, since this check runs only once a turn and may come
        // slightly after seconds are up; the rates divide by it.
        if (now - m_phaseStartedAt >= m_options.seconds * 1000LL) {
            m_measuredMs = now - m_phaseStartedAt;
            m_serverAtEnd = sampleProcess(m_serverPid);
            m_selfAtEnd = sampleProcess(::getpid());
            m_phase = Phase::Drain;
            m_phaseStartedAt = now;
        }
        break;
    case Phase::Drain: {
        const bool answered = std::none_of(m_clients.cbegin(), m_clients.cend(),
                                           [](const auto& c) { return c->isWaiting(); });
        // Drain ends as soon as no client waits for an answer, or after drainSeconds at the
        // latest.
        if (answered || now - m_phaseStartedAt > m_options.drainSeconds * 1000LL)
            m_phase = Phase::Done;
        break;
    }
    case Phase::Done:
        break;
    }
    if (m_phase == Phase::Ramp || m_phase == Phase::Measure)
        pairTrades();
    if (m_options.reportEverySeconds > 0 &&
        now - m_lastProgressAt >= m_options.reportEverySeconds * 1000LL)
        progress();
}

void LoadRun::pairTrades() {
    // Each second adds tradesPerMinute / 60: the default 6 adds 0.1, so a pair is sought about
    // every tenth second, and 120 adds 2, allowing two pairs in one call.
    m_tradeCredit += m_options.tradesPerMinute / 60.0;
    if (m_tradeCredit < 1)
        return;
    // Two idle clients the server holds on one cell; from a random start so
    // that every part of the crowd trades.
    QHash<qint64, LoadClient*> idleAt;
    const std::size_t count = m_clients.size();
    // count is at least 1 because the options require one client or more, so count - 1 cannot
    // wrap.
    const std::size_t from = std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    for (std::size_t k = 0; k < count && m_tradeCredit >= 1; ++k) {
        LoadClient& c = *m_clients[(from + k) % count];
        const std::optional<GridCell> cell = c.cell();
        if (!c.isIdle() || !cell)
            continue;
        // The column goes into the high 32 bits and the row into the low ones; the quint32 cast
        // keeps a negative row from sign-extending over the column.
        const qint64 key = static_cast<qint64>(cell->column) << 32 | static_cast<quint32>(cell->row);
        // take removes the waiting client, so each client is paired at most once per call; a third
        // idle client on the cell waits for a fourth.
        if (LoadClient* other = idleAt.take(key)) {
            other->beginTrade(c);
            m_tradeCredit -= 1;
        } else {
            idleAt.insert(key, &c);
        }
    }
    // Credit for trades nobody could make does not pile up.
    m_tradeCredit = std::min(m_tradeCredit, 1.0);
}

void LoadRun::progress() {
    const std::int64_t now = steadyNow();
    // There is no earlier sample at the first report, so its CPU and loop shares show 0.
    const std::optional<ProcessSample> server = sampleProcess(m_serverPid);
    const auto inWorld = std::count_if(m_clients.cbegin(), m_clients.cend(), [](const auto& c) {
        return c->stage() == LoadClient::Stage::InWorld;
    });
    // The rate and CPU share cover only the time since the previous report.
    const std::int64_t ms = now - m_lastProgressAt;
    std::fprintf(stderr,
                 "gloomveil-load: %5.0f s  in world %lld/%zu  steps %.0f/s  p50 %.1f ms  p99 "
                 "%.1f ms  server CPU %.0f %% (loop %.0f %%, waiting for a CPU %.0f %%)  RSS %.0f "
                 "MiB  lost %lld  errors %lld\n",
                 static_cast<double>(now - m_phaseStartedAt) / 1000.0,
                 static_cast<long long>(inWorld), m_clients.size(),
                 perSecond(static_cast<std::int64_t>(m_stats.recentSteps.count()), ms),
                 m_stats.recentSteps.percentile(0.5), m_stats.recentSteps.percentile(0.99),
                 cpuShare(m_serverAtProgress, server, ms),
                 loopShares(m_serverAtProgress, server, ms).first,
                 loopShares(m_serverAtProgress, server, ms).second,
                 server ? static_cast<double>(server->residentKb) / 1024.0 : 0.0,
                 static_cast<long long>(m_stats.lost), static_cast<long long>(m_stats.errors));
    // Clearing recentSteps makes each line's percentiles cover only the steps since the last
    // report.
    m_stats.recentSteps.clear();
    m_serverAtProgress = server;
    m_lastProgressAt = now;
}

int LoadRun::printSummary() {
    int serverExit = 0;
    QStringList serverDrops;
    // The started server is stopped first so that its exit code and dropped-client lines are
    // known; with --connect both stay empty.
    if (m_options.startsServer()) {
        serverExit = m_server.stop();
        serverDrops = m_server.droppedLines();
    }
    // This counts every client whose stage is anything but Failed.
    const auto inWorld = std::count_if(m_clients.cbegin(), m_clients.cend(), [](const auto& c) {
        return c->stage() != LoadClient::Stage::Failed;
    });
    const LoadStats& s = m_stats;
    // When a failure ended the run before Measure finished, ms is 0 and every rate below prints 0.
    const std::int64_t ms = m_measuredMs;
    std::printf("Load: %d clients on %s:%u, %.0f s measured after a ramp of %.1f s\n",
                m_options.clients, qPrintable(m_options.host.toString()), m_options.port,
                static_cast<double>(ms) / 1000.0, static_cast<double>(m_rampMs) / 1000.0);
    std::printf("  clients kept to the end: %lld of %d (%lld signed up this run); "
                "login to first room p50 %.0f ms, p99 %.0f ms\n",
                static_cast<long long>(inWorld), m_options.clients,
                static_cast<long long>(s.signUps), s.logins.percentile(0.5),
                s.logins.percentile(0.99));
    std::printf("  steps: %lld sent (%.0f/s), %lld answered, %lld a second late; "
                "answer p50 %.1f ms, p99 %.1f ms, slowest %.1f ms\n",
                static_cast<long long>(s.stepsSent), perSecond(s.stepsSent, ms),
                static_cast<long long>(s.stepsAnswered), static_cast<long long>(s.stepsLate),
                s.steps.percentile(0.5), s.steps.percentile(0.99), s.steps.highest());
    std::printf("  room lines: %lld sent (%.1f/s), %lld heard back; p50 %.1f ms, p99 %.1f ms\n",
                static_cast<long long>(s.chatsSent), perSecond(s.chatsSent, ms),
                static_cast<long long>(s.chatsAnswered), s.chats.percentile(0.5),
                s.chats.percentile(0.99));
    std::printf("  trades: %lld started, %lld done\n", static_cast<long long>(s.tradesStarted),
                static_cast<long long>(s.tradesDone));
    std::printf("  received: %.1f MB in %lld frames (%.0f frames/s)\n",
                static_cast<double>(s.bytesIn) / 1e6, static_cast<long long>(s.framesIn),
                perSecond(s.framesIn, ms));
    if (m_serverPid > 0)
        std::printf("  server: CPU %.1f %% of one core (event loop %.1f %%, waiting for a CPU "
                    "%.1f %%), resident %.1f MiB (peak %.1f MiB)\n",
                    cpuShare(m_serverAtStart, m_serverAtEnd, ms),
                    loopShares(m_serverAtStart, m_serverAtEnd, ms).first,
                    loopShares(m_serverAtStart, m_serverAtEnd, ms).second,
                    m_serverAtEnd ? static_cast<double>(m_serverAtEnd->residentKb) / 1024.0 : 0.0,
                    m_serverAtEnd ? static_cast<double>(m_serverAtEnd->peakResidentKb) / 1024.0
                                  : 0.0);
    std::printf("  generator: CPU %.1f %% of one core\n",
                cpuShare(m_selfAtStart, m_selfAtEnd, ms));
    std::printf("  lost answers: %lld, client errors: %lld, clients the server dropped: %lld\n",
                static_cast<long long>(s.lost), static_cast<long long>(s.errors),
                static_cast<long long>(serverDrops.size()));
    for (const QString& p : s.firstProblems)
        std::printf("    %s\n", qPrintable(p));
    // At most ten dropped lines are printed, while the count above covers them all.
    for (const QString& d : serverDrops.mid(0, 10))
        std::printf("    server: %s\n", qPrintable(d));
    if (!m_failure.isEmpty())
        std::printf("  %s\n", qPrintable(m_failure));
    if (serverExit != 0)
        std::printf("  the server's exit code: %d\n", serverExit);
    // ms > 0 requires the measured phase to have finished, so a run cut short by a failure never
    // passes.
    const bool whole = s.lost == 0 && s.errors == 0 && serverDrops.isEmpty() &&
                       m_failure.isEmpty() && serverExit == 0 && ms > 0;
    std::printf("%s\n", whole ? "PASS: every answer came, no client saw an error"
                              : "FAIL: see above");
    std::fflush(stdout);
    return whole ? 0 : 1;
}

} // namespace gloomveil::load
