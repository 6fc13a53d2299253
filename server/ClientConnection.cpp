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
    m_loginIdle.setSingleShot(true);
    m_loginIdle.setInterval(settings.loginIdleMs);
    connect(&m_loginIdle, &QTimer::timeout, this, &ClientConnection::onLoginIdle);
    m_loginIdle.start();
}

ClientConnection::~ClientConnection() = default;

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

void ClientConnection::release() {
    m_held = false;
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
    const QByteArray bytes = m_socket->read(ReadSlice);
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
    emit closed(this);
}

} // namespace gloomveil::server
