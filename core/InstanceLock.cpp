/*
 * Takes an exclusive, non-blocking flock on a file in the home and keeps the descriptor open, so
 * the lock lasts until destruction or process end.
 */
#include "InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace gloomveil {

InstanceLock::InstanceLock(QString path)
    : m_path(std::move(path)) {}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceLock::Result InstanceLock::acquire(QString* error) {
    // A second acquire on the same object keeps the lock it already holds.
    if (m_fd >= 0)
        return Result::Acquired;
    const QByteArray name = QFile::encodeName(m_path);
    // O_CLOEXEC keeps programs started later from inheriting the descriptor and with it the lock.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        // Only EWOULDBLOCK means another holder; every other failure fills error, which must then
        // be non-null.
        if (reason == EWOULDBLOCK)
            return Result::HeldElsewhere;
        *error = QString::fromLocal8Bit(std::strerror(reason));
        return Result::Failed;
    }
    m_fd = fd;
    // For a person looking at the folder: which process holds it.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), pid.size()) < 0) {
        // The content is only informative; the lock is what counts.
    }
    return Result::Acquired;
}

} // namespace gloomveil
