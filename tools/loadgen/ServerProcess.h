#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace gloomveil::load {

/// What /proc tells of a process at one moment.
struct ProcessSample {
    std::int64_t cpuTicks = 0; // user + system, in clock ticks
    std::int64_t residentKb = 0;
    std::int64_t peakResidentKb = 0;
    // The main thread (the event loop): nanoseconds on a CPU, and runnable
    // but waiting for one (a busy machine).
    std::int64_t loopRunNs = 0;
    std::int64_t loopWaitNs = 0;
};

/// Reads /proc/PID/stat and /proc/PID/status; nothing when the process is gone.
std::optional<ProcessSample> sampleProcess(qint64 pid);
/// Clock ticks per second, for cpuTicks.
double clockTicksPerSecond();

/// The reference server started for a run: on a free loopback port, its
/// output in the data folder's server.log, stopped with the operator's
/// "shutdown".
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Starts it and waits (at most timeoutMs) for the port it listens on.
    bool start(const QString& program, const QStringList& arguments, const QString& dataFolder,
               int timeoutMs, QString* error);
    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    /// Asks it to shut down and waits a bounded time; kills it if it will not.
    /// Returns its exit code (-1 when it had to be killed or crashed).
    int stop();
    /// The log's lines that say a client was dropped.
    QStringList droppedLines() const;

private:
    QProcess m_process;
    QString m_logFile;
    quint16 m_port = 0;
};

} // namespace gloomveil::load
