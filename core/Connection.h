#pragma once

#include "ServerAddress.h"

#include <QObject>
#include <QTcpSocket>

#include <functional>

namespace gloomveil {

/// The one TCP connection to the game server (`Winsock1`). It knows bytes,
/// not frames: each arrival goes to the arrival handler with the number of
/// bytes the socket reported.
class Connection : public QObject {
    Q_OBJECT
public:
    using ArrivalHandler = std::function<void(const QByteArray& bytes, qint64 reported)>;

    explicit Connection(QObject* parent = nullptr);

    void setArrivalHandler(ArrivalHandler handler) { m_arrival = std::move(handler); }

    /// Sees every read exactly as it came from the socket, before anything
    /// frames it: how a session's received bytes are recorded for replay.
    using ReadTap = std::function<void(const QByteArray& bytes)>;
    void setReadTap(ReadTap tap) { m_readTap = std::move(tap); }

    /// Starts connecting; `connected()` or `failed()` follows.
    void connectToServer(const ServerAddress& address);
    /// Closes the connection at our own request (no `closedByPeer()`).
    void close();

    bool isConnected() const;
    QAbstractSocket::SocketState state() const { return m_socket.state(); }
    /// This end's IP address as text ("" while not connected).
    QString localAddressText() const { return m_socket.localAddress().toString(); }

    /// Writes a complete text (it carries its own "#"). False when the socket
    /// is not connected or refuses the bytes.
    bool writeText(const QString& text);

    /// The most the socket holds unread: beyond it the server is held back by
    /// TCP itself instead of filling memory while an arrival waits.
    static constexpr qint64 ReadBufferCap = 1024 * 1024;

    /// Every byte read since the program started; lets tests pace a peer.
    qint64 bytesReceived() const { return m_bytesReceived; }

signals:
    void connected();
    void failed(const QString& reason);
    /// The server ended the connection, after its last bytes were delivered.
    void closedByPeer();

private:
    void onReadyRead();
    void onDisconnected();

    QTcpSocket m_socket;
    ArrivalHandler m_arrival;
    ReadTap m_readTap;
    qint64 m_bytesReceived = 0;
    bool m_closingByUs = false;
};

} // namespace gloomveil
