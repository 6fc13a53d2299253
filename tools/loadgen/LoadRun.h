#pragma once

#include "LoadClient.h"
#include "LoadOptions.h"
#include "LoadStats.h"
#include "ServerProcess.h"

#include <QTemporaryDir>

#include <memory>
#include <random>
#include <vector>

namespace gloomveil::load {

/// One run: the server (started or given), the clients brought in a few at
/// a time, the measured time, the last answers awaited, the summary. One
/// thread, one epoll loop; every client is visited once a second in its own
/// tenth of ten milliseconds, so the steps are spread evenly.
class LoadRun {
public:
    explicit LoadRun(LoadOptions options);
    ~LoadRun();

    /// Runs it and prints the summary; the process's exit code (0: nothing
    /// lost, no client saw an error).
    int run();

private:
    enum class Phase { Ramp, Measure, Drain, Done };

    bool startServer(QString* error);
    void loop();
    void startClients();
    void visitSlot(int slot);
    void everySecond();
    void pairTrades();
    void progress();
    int printSummary();

    LoadOptions m_options;
    std::mt19937 m_random;
    LoadStats m_stats;
    LoadShared m_shared;
    std::unique_ptr<QTemporaryDir> m_temporaryData;
    QString m_dataFolder;
    ServerProcess m_server;
    qint64 m_serverPid = 0;
    std::vector<std::unique_ptr<LoadClient>> m_clients;
    std::size_t m_nextToStart = 0;
    std::size_t m_firstStarting = 0;
    Phase m_phase = Phase::Ramp;
    std::int64_t m_phaseStartedAt = 0;
    std::int64_t m_rampMs = 0;
    std::int64_t m_lastProgressAt = 0;
    double m_tradeCredit = 0;
    std::optional<ProcessSample> m_serverAtStart;
    std::optional<ProcessSample> m_serverAtEnd;
    std::optional<ProcessSample> m_selfAtStart;
    std::optional<ProcessSample> m_selfAtEnd;
    std::optional<ProcessSample> m_serverAtProgress;
    std::int64_t m_measuredMs = 0;
    QString m_failure; // the run itself could not go on
};

} // namespace gloomveil::load
