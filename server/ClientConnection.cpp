#include "ClientConnection.h"

#include <QTimer>

#include <cstdio>

namespace gloomveil::server {

namespace {

// A client read in slices this big at a time, so one client pouring text in
// cannot hold the event loop while others wait.
constexpr qint64 ReadSlice = 64 * 1024;

} // namespace

ClientConnection::ClientConnection(QTcpSocket* socket, int number, const ServerSettings& settings,
                                   QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_number(number)
    , m_settings(settings)
    , m_splitter(settings.maxPendingText)
    , m_encoder(settings.compressAbove)
    , m_chatGate(settings.chatBurst, settings.chatPerSecond) {
    socket->setParent(this);
    socket->setReadBufferSize(ReadSlice);
    connect(socket, &QTcpSocket::readyRead, this, &ClientConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &ClientConnection::onDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
            onDisconnected();
    });
}

ClientConnection::~ClientConnection() = default;

QString ClientConnection::peerAddress() const {
    return m_socket ? m_socket->peerAddress().toString() : QString();
}

void ClientConnection::setLoggedIn(const QString& name) {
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
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // A client that stops reading must not make us hold its frames forever.
    if (m_socket->bytesToWrite() + bytes.size() > m_settings.maxUnsentBytes) {
        drop("it stopped reading");
        return;
    }
    m_socket->write(bytes);
}

void ClientConnection::closeWhenSent() {
    if (m_socket)
        m_socket->disconnectFromHost();
}

void ClientConnection::drop(const char* reason) {
    std::fprintf(stderr, "connection %d (%s) dropped: %s\n", m_number,
                 qPrintable(m_playerName.isEmpty() ? peerAddress() : m_playerName), reason);
    if (m_socket)
        m_socket->abort();
    onDisconnected();
}

void ClientConnection::onReadyRead() {
    if (!m_socket)
        return;
    // At most one slice per turn of the event loop; the socket tells us
    // again when more is waiting.
    const QByteArray bytes = m_socket->read(ReadSlice);
    if (!m_splitter.append(bytes)) {
        drop("a text without its \"#\" grew too long");
        return;
    }
    QPointer<ClientConnection> self(this);
    while (self && !m_closedSignalled) {
        const std::optional<QString> text = m_splitter.next();
        if (!text)
            break;
        if (!m_retired)
            emit textReceived(this, *text);
    }
    if (self && m_socket && m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &ClientConnection::onReadyRead);
}

void ClientConnection::onDisconnected() {
    if (m_closedSignalled)
        return;
    m_closedSignalled = true;
    emit closed(this);
}

} // namespace gloomveil::server
