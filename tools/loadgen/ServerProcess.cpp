/*
 * Reads a process's CPU time, memory and main-thread scheduling from /proc, and runs the server as
 * a child process. start removes any stale port file, sends the server's output to server.log and
 * polls until the server writes the port it listens on. stop asks for a shutdown on standard input
 * and kills the server only when that does not end it. droppedLines scans the same log afterwards.
 */
#include "ServerProcess.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace gloomveil::load {

std::optional<ProcessSample> sampleProcess(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The name in parentheses may hold blanks: count fields after its ")".
    const QByteArray line = stat.readAll();
    // Skipping ") " makes the state field index 0, so whole-line fields 14 and 15 land at indices
    // 11 and 12.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the whole line.
    if (fields.size() < 13)
        return std::nullopt;
    ProcessSample sample;
    sample.cpuTicks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // A missing status or schedstat file leaves those values at zero; only an unreadable or short
    // stat file gives nothing.
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& l : status.readAll().split('\n')) {
            const auto kb = [&](const char* key) {
                return l.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
            };
            if (l.startsWith("VmRSS:"))
                sample.residentKb = kb("VmRSS:");
            else if (l.startsWith("VmHWM:"))
                sample.peakResidentKb = kb("VmHWM:");
        }
    }
    // The task whose id equals the pid is the main thread. The first two numbers in schedstat are
    // its nanoseconds on a CPU and its nanoseconds waiting in the run queue.
    QFile schedule(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    if (schedule.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> times = schedule.readAll().trimmed().split(' ');
        sample.loopRunNs = times.value(0).toLongLong();
        sample.loopWaitNs = times.value(1).toLongLong();
    }
    return sample;
}

double clockTicksPerSecond() {
    return static_cast<double>(::sysconf(_SC_CLK_TCK));
}

ServerProcess::~ServerProcess() {
    if (isRunning())
        stop();
}

bool ServerProcess::start(const QString& program, const QStringList& arguments,
                          const QString& dataFolder, int timeoutMs, QString* error) {
    const QString portFile = QDir(dataFolder).filePath(QStringLiteral("port"));
    // Without this, a port file left by an earlier run would be read as this server's port.
    QFile::remove(portFile);
    m_logFile = QDir(dataFolder).filePath(QStringLiteral("server.log"));
    m_process.setStandardOutputFile(m_logFile);
    // Standard output truncates the log and standard error appends to it, so one run's log holds
    // both.
    m_process.setStandardErrorFile(m_logFile, QIODevice::Append);
    m_process.start(program, arguments + QStringList{QStringLiteral("--port-file"), portFile});
    if (!m_process.waitForStarted(timeoutMs)) {
        *error = QStringLiteral("cannot start %1: %2").arg(program, m_process.errorString());
        return false;
    }
    // The port file appears once it listens; waitForFinished doubles as the pause.
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            bool ok = false;
            const uint port = text.trimmed().toUInt(&ok);
            // The trailing newline shows the server has finished writing the file; a half-written
            // number is simply read again on the next round.
            if (ok && text.endsWith('\n') && port > 0 && port <= 65535) {
                m_port = static_cast<quint16>(port);
                return true;
            }
        }
        // This 50 ms wait also notices a server that exited before it listened.
        if (m_process.waitForFinished(50)) {
            *error = QStringLiteral("the server ended at start-up (see %1)").arg(m_logFile);
            return false;
        }
    }
    *error = QStringLiteral("the server did not listen within %1 s").arg(timeoutMs / 1000);
    // A server that never listened is shut down before start fails. A 2500 ms timeout is reported
    // as 2 s.
    stop();
    return false;
}

int ServerProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    m_process.write("shutdown\n");
    m_process.waitForBytesWritten(1000);
    // It waits up to its 5 s grace for the clients to go.
    if (m_process.waitForFinished(15000))
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    // Reached after 15 s without an exit. The further 5 s wait lets the killed process be reaped.
    m_process.kill();
    m_process.waitForFinished(5000);
    return -1;
}

QStringList ServerProcess::droppedLines() const {
    QFile log(m_logFile);
    QStringList lines;
    // Before start the log path is empty, so no file opens and no lines are returned.
    if (!log.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : log.readAll().split('\n'))
        if (line.contains(" dropped: ") || line.contains(" refused"))
            lines.append(QString::fromUtf8(line));
    return lines;
}

} // namespace gloomveil::load
