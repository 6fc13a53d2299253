/*
 * Wraps the single TCP socket: it connects, writes whole texts and passes every read on unframed.
 * Each read goes first to the optional read tap and then to the arrival handler, together with the
 * byte count the socket reported before reading. m_closingByUs tells closes this side asked for
 * (close or a reconnect) apart from the peer's. closedByPeer is emitted only for the peer's, after
 * any unread bytes have been delivered.
 */
#include "Connection.h"

#include "WireText.h"

namespace gloomveil {

Connection::Connection(QObject* parent)
    : QObject(parent) {
    m_socket.setObjectName(QStringLiteral("Winsock1"));
    // Unread data is capped, so TCP flow control holds the server back while an arrival waits.
    m_socket.setReadBufferSize(ReadBufferCap);
    connect(&m_socket, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
    connect(&m_socket, &QTcpSocket::connected, this, &Connection::connected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &Connection::onDisconnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // failed() is emitted only when the socket is not in the connected state at the time of
        // the error, such as a connect attempt that did not succeed.
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            emit failed(m_socket.errorString());
    });
}

void Connection::connectToServer(const ServerAddress& address) {
    // A new connect first aborts any current or pending one. The flag that close() sets is cleared
    // next, so a later drop of the new link counts as the peer's.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        close();
    m_closingByUs = false;
    m_socket.connectToHost(address.host, address.port);
}

void Connection::close() {
    m_closingByUs = true;
    m_socket.abort();
}

bool Connection::isConnected() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool Connection::writeText(const QString& text) {
    if (!isConnected())
        return false;
    const QByteArray bytes = bytesFromText(text);
    // A partial write counts as failure. The flush pushes the bytes out now instead of waiting for
    // the event loop.
    if (m_socket.write(bytes) != bytes.size())
        return false;
    m_socket.flush();
    return true;
}

void Connection::onReadyRead() {
    // The count is taken before readAll, so the handler sees what the socket reported for this
    // arrival.
    const qint64 reported = m_socket.bytesAvailable();
    if (reported <= 0)
        return;
    const QByteArray bytes = m_socket.readAll();
    m_bytesReceived += bytes.size();
    if (m_readTap)
        m_readTap(bytes);
    if (m_arrival)
        m_arrival(bytes, reported);
    // A wait inside that arrival (a dialog, the ring-full wait) ran the event
    // loop inside this slot, and the socket does not announce again what
    // came in meanwhile: read it once this arrival is over.
    if (m_socket.bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &Connection::onReadyRead, Qt::QueuedConnection);
}

void Connection::onDisconnected() {
    // Bytes still buffered at disconnect are delivered before closedByPeer, so the server's last
    // frame is handled first.
    if (m_socket.bytesAvailable() > 0)
        onReadyRead();
    if (!m_closingByUs)
        emit closedByPeer();
}

} // namespace gloomveil
