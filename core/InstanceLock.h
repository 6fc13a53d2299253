#pragma once

#include <QString>

namespace gloomveil {

/// One running copy of the program per home folder. The lock is an flock
/// on a file in the home, held through an open descriptor for as long as
/// the process runs; the system lets go of it when the process ends, however
/// it ends. A file left behind by a crash, or copied along with the folder,
/// is only a file and never blocks.
class InstanceLock {
public:
    enum class Result {
        Acquired,
        /// Another running process holds the lock on this file.
        HeldElsewhere,
        /// The file could not be opened or locked (the reason is given).
        Failed,
    };

    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// Takes the lock without waiting; on Failed, error says why.
    Result acquire(QString* error);
    bool isHeld() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace gloomveil
