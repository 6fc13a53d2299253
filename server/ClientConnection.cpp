#include "ClientConnection.h"

#include "SendSchedule.h"
#include "SocketWriter.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace gloomveil::server {

namespace {

// A client read in slices this big at a time, so one client pouring text in
// cannot hold the event loop while others wait.
constexpr qint64 ReadSlice = 64 * 1024;
// A new send buffer starts with room for a step's answer and what a crowd
// around him does meanwhile.
constexpr qsizetype FirstSendBuffer = 2 * 1024;

} // namespace

ClientConnection::ClientConnection(QTcpSocket* socket, int number, const ServerSettings& settings,
                                   SendSchedule& schedule, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_number(number)
    , m_settings(settings)
    , m_schedule(schedule)
    , m_splitter(settings.maxPendingText)
    , m_encoder(settings.compressAbove)
    , m_chatGate(settings.chatBurst, settings.chatPerSecond) {
    socket->setParent(this);
    m_outbox = schedule.writer().open(static_cast<int>(socket->socketDescriptor()));
    m_outbox->onEvent = [this] { onOutboxEvent(); };
    // Qt closes the descriptor after leaving the connected state (the peer's
    // close, an error, our own close or abort): the writer lets go first.
    connect(socket, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        if (s != QAbstractSocket::ConnectedState)
            m_outbox->close();
    });
    socket->setReadBufferSize(ReadSlice);
    connect(socket, &QTcpSocket::readyRead, this, &ClientConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &ClientConnection::onDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
            onDisconnected();
    });
    m_loginIdle.setSingleShot(true);
    m_loginIdle.setInterval(settings.loginIdleMs);
    connect(&m_loginIdle, &QTimer::timeout, this, &ClientConnection::onLoginIdle);
    m_loginIdle.start();
}

ClientConnection::~ClientConnection() {
    m_outbox->onEvent = nullptr;
    m_outbox->close();
}

QString ClientConnection::peerAddress() const {
    return m_socket ? m_socket->peerAddress().toString() : QString();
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
    // The socket is our child and lives as long as we do; the flags say
    // whether it still takes frames.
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
    if (!m_socket || m_closedSignalled)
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
    if (!m_socket || m_closeRequested)
        return;
    m_closeRequested = true;
    if (!m_unsent.isEmpty())
        m_schedule.answerWaiting(this);
    else
        closeWhenDrained();
}

void ClientConnection::closeWhenDrained() {
    if (m_outbox->closeWhenDrained() && m_socket) {
        m_outbox->close();
        m_socket->disconnectFromHost();
    }
}

void ClientConnection::onOutboxEvent() {
    if (!m_socket || m_closedSignalled)
        return;
    if (m_outbox->failed()) {
        // The peer is gone; the read side tells the same soon, this is sooner.
        abort();
        onDisconnected();
    } else if (m_closeRequested) {
        m_outbox->close();
        m_socket->disconnectFromHost();
    }
}

void ClientConnection::abort() {
    m_outbox->close();
    m_unsent = QByteArray();
    if (m_socket)
        m_socket->abort();
}

void ClientConnection::drop(const char* reason) {
    std::fprintf(stderr, "connection %d (%s) dropped: %s\n", m_number,
                 qPrintable(m_playerName.isEmpty() ? peerAddress() : m_playerName), reason);
    abort();
    onDisconnected();
}

void ClientConnection::release() {
    m_held = false;
    // The answer worked out elsewhere is sent next, in this turn.
    m_schedule.answerWaiting(this);
    if (!isLoggedIn())
        m_loginIdle.start();
    // The texts already split off and the bytes that waited in the socket.
    QTimer::singleShot(0, this, &ClientConnection::onReadyRead);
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

void ClientConnection::onReadyRead() {
    if (!m_socket || m_held)
        return;
    QPointer<ClientConnection> self(this);
    // What a hold left split off goes first; only then is more read, so the
    // splitter never holds more than one slice however long the holds.
    if (!handOutTexts() || !self || !m_socket)
        return;
    // At most one slice per turn of the event loop; the socket tells us
    // again when more is waiting.
    // As much as waits (one block of the socket's buffer is taken as it is).
    const QByteArray bytes = m_socket->read(std::min(ReadSlice, m_socket->bytesAvailable()));
    if (!m_splitter.append(bytes)) {
        drop("a text without its \"#\" grew too long");
        return;
    }
    if (!handOutTexts() || !self)
        return;
    if (m_socket && m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &ClientConnection::onReadyRead);
}

void ClientConnection::onDisconnected() {
    if (m_closedSignalled)
        return;
    m_closedSignalled = true;
    m_outbox->close();
    emit closed(this);
}

} // namespace gloomveil::server
