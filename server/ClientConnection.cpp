#include "ClientConnection.h"

#include "SendSchedule.h"
#include "SocketReader.h"
#include "SocketWriter.h"

#include <QHostAddress>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gloomveil::server {

namespace {

// A client read in slices this big at a time, so one client pouring text in
// cannot hold the event loop while others wait.
constexpr qsizetype ReadSlice = 64 * 1024;
// A new send buffer starts with room for a step's answer and what a crowd
// around him does meanwhile.
constexpr qsizetype FirstSendBuffer = 2 * 1024;

} // namespace

QString ClientConnection::peerAddressOf(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr*>(&address)).toString();
}

ClientConnection::ClientConnection(int fd, int number, const ServerSettings& settings,
                                   SendSchedule& schedule, SocketReader& reader, QObject* parent)
    : QObject(parent)
    , m_fd(fd)
    , m_peerAddress(peerAddressOf(fd))
    , m_number(number)
    , m_settings(settings)
    , m_schedule(schedule)
    , m_reader(&reader)
    , m_splitter(settings.maxPendingText)
    , m_encoder(settings.compressAbove)
    , m_chatGate(settings.chatBurst, settings.chatPerSecond) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_outbox = schedule.writer().open(fd);
    m_outbox->onEvent = [this] { onOutboxEvent(); };
    reader.watch(fd, [this] { onReadable(); });
    m_loginIdle.setSingleShot(true);
    m_loginIdle.setInterval(settings.loginIdleMs);
    connect(&m_loginIdle, &QTimer::timeout, this, &ClientConnection::onLoginIdle);
    m_loginIdle.start();
}

ClientConnection::~ClientConnection() {
    m_outbox->onEvent = nullptr;
    closeSocket();
}

QString ClientConnection::peerAddress() const {
    return m_peerAddress;
}

void ClientConnection::setLoggedIn(const QString& name) {
    m_loginIdle.stop();
    m_playerName = name;
    m_mode = ModeInLobby;
    m_loggedInFor.start();
}

qint64 ClientConnection::minutesLoggedIn() const {
    return m_loggedInFor.isValid() ? m_loggedInFor.elapsed() / 60000 : 0;
}

void ClientConnection::retire() {
    m_retired = true;
    m_playerName.clear();
    // The client closes itself on the message it was sent; one that does
    // not is closed for it.
    QTimer::singleShot(m_settings.closeGraceMs, this, [this] { closeWhenSent(); });
}

void ClientConnection::sendUnframed(const QByteArray& bytes) {
    write(bytes);
}

void ClientConnection::send(const QString& command) {
    write(m_encoder.frame(command));
}

void ClientConnection::send(const QStringList& commands) {
    write(m_encoder.frame(commands));
}

void ClientConnection::write(const QByteArray& bytes) {
    // The flags say whether the socket still takes frames.
    if (m_closedSignalled || m_closeRequested || m_dropWhenSending)
        return;
    // A client that stops reading must not make us hold its frames forever.
    // He is dropped when the frames would go, not here: the handler sending
    // may be telling a crowd, which his leaving would change under it.
    if (m_unsent.size() + m_outbox->unsentBytes() + bytes.size() > m_settings.maxUnsentBytes) {
        m_dropWhenSending = true;
        m_unsent = QByteArray();
        m_schedule.answerWaiting(this);
        return;
    }
    if (m_unsent.isNull())
        m_unsent.reserve(FirstSendBuffer);
    m_unsent.append(bytes);
    m_schedule.waiting(this);
}

void ClientConnection::sendAtEndOfTurn() {
    if (!m_unsent.isEmpty())
        m_schedule.answerWaiting(this);
}

void ClientConnection::sendWaiting(bool answer) {
    if (m_fd < 0 || m_closedSignalled)
        return;
    if (m_dropWhenSending) {
        drop("it stopped reading");
        return;
    }
    m_outbox->hand(m_unsent, answer);
    if (m_closeRequested)
        closeWhenDrained();
}

void ClientConnection::closeWhenSent() {
    if (m_fd < 0 || m_closeRequested)
        return;
    m_closeRequested = true;
    if (!m_unsent.isEmpty())
        m_schedule.answerWaiting(this);
    else
        closeWhenDrained();
}

void ClientConnection::closeWhenDrained() {
    if (m_outbox->closeWhenDrained()) {
        closeSocket();
        onDisconnected();
    }
}

void ClientConnection::onOutboxEvent() {
    if (m_fd < 0 || m_closedSignalled)
        return;
    if (m_outbox->failed()) {
        // The peer is gone; the read side tells the same soon, this is sooner.
        abort();
        onDisconnected();
    } else if (m_closeRequested) {
        closeSocket();
        onDisconnected();
    }
}

void ClientConnection::abort() {
    m_unsent = QByteArray();
    closeSocket();
}

void ClientConnection::closeSocket() {
    if (m_fd < 0)
        return;
    // Nobody may use the descriptor once closed: the next connection may
    // be given its number.
    if (m_reader)
        m_reader->unwatch(m_fd);
    m_outbox->close();
    ::close(m_fd);
    m_fd = -1;
}

void ClientConnection::hold() {
    m_held = true;
    if (m_fd >= 0 && m_reader)
        m_reader->pause(m_fd);
}

void ClientConnection::drop(const char* reason) {
    std::fprintf(stderr, "connection %d (%s) dropped: %s\n", m_number,
                 qPrintable(m_playerName.isEmpty() ? peerAddress() : m_playerName), reason);
    abort();
    onDisconnected();
}

void ClientConnection::release() {
    m_held = false;
    if (m_fd >= 0 && m_reader)
        m_reader->resume(m_fd);
    // The answer worked out elsewhere is sent next, in this turn.
    m_schedule.answerWaiting(this);
    if (!isLoggedIn())
        m_loginIdle.start();
    // The texts already split off and the bytes that waited in the socket.
    QTimer::singleShot(0, this, &ClientConnection::onReadable);
}

void ClientConnection::onLoginIdle() {
    // A client waiting on a held answer is not idle; the timer starts again
    // when the answer has gone out.
    if (!m_held && !isLoggedIn() && !m_retired)
        drop("it did not log in in time");
}

bool ClientConnection::handOutTexts() {
    QPointer<ClientConnection> self(this);
    while (!m_closedSignalled && !m_held) {
        const std::optional<QString> text = m_splitter.next();
        if (!text)
            return true;
        if (!isLoggedIn() && !m_retired)
            m_loginIdle.start();
        if (!m_retired)
            emit textReceived(this, *text);
        if (!self)
            return false;
    }
    return false;
}

void ClientConnection::onReadable() {
    if (m_fd < 0 || m_held)
        return;
    QPointer<ClientConnection> self(this);
    // What a hold left split off goes first; only then is more read, so the
    // splitter never holds more than one slice however long the holds.
    if (!handOutTexts() || !self || m_fd < 0)
        return;
    // At most one slice per turn of the event loop; the reader reports the
    // socket again while more waits.
    // One buffer for all: every connection reads on the event loop's thread.
    static char slice[ReadSlice];
    const ssize_t got = ::recv(m_fd, slice, sizeof slice, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got <= 0) {
        // Closed by the client, or reset.
        closeSocket();
        onDisconnected();
        return;
    }
    if (!m_splitter.append(QByteArray(slice, got))) {
        drop("a text without its \"#\" grew too long");
        return;
    }
    handOutTexts();
}

void ClientConnection::onDisconnected() {
    if (m_closedSignalled)
        return;
    m_closedSignalled = true;
    closeSocket();
    emit closed(this);
}

} // namespace gloomveil::server
