#pragma once

#include "FloodGate.h"
#include "FrameEncoder.h"
#include "ServerSettings.h"
#include "ServerTexts.h"
#include "TextSplitter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace gloomveil::server {

class Outbox;
class SendSchedule;
class SocketReader;

/// One client's connection: reads its texts, sends it frames, and keeps
/// what the server knows of this session (the player logged in on it).
/// Its socket is a plain descriptor: the reader says when it has bytes.
/// Frames sent to it wait in the connection until the schedule says they
/// go; then they are handed to the writer thread in one piece.
class ClientConnection : public QObject {
    Q_OBJECT
public:
    /// Takes over the connected socket's descriptor (and closes it).
    ClientConnection(int fd, int number, const ServerSettings& settings, SendSchedule& schedule,
                     SocketReader& reader, QObject* parent = nullptr);
    ~ClientConnection() override;

    /// The address of the peer of a connected socket, as text.
    static QString peerAddressOf(int fd);

    /// The connection number the other players see (never 0, which stands
    /// for the server's own characters).
    int number() const { return m_number; }
    QString peerAddress() const;

    /// The player logged in on this connection; empty before the login.
    const QString& playerName() const { return m_playerName; }
    bool isLoggedIn() const { return !m_playerName.isEmpty(); }
    void setLoggedIn(const QString& name);
    /// Minutes since the login.
    qint64 minutesLoggedIn() const;
    /// In the lobby or in the game, as the connected-players list shows it.
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    FloodGate& chatGate() { return m_chatGate; }

    /// The connection no longer speaks for a player (replaced, booted): its
    /// texts are ignored and it closes when the client closes it, or after
    /// the grace time.
    void retire();
    bool isRetired() const { return m_retired; }

    /// Raw bytes (the version check's unframed answers).
    void sendUnframed(const QByteArray& bytes);
    // Sending never closes the connection at once (one that stopped reading
    // is dropped when its frames would go out), so a handler telling a crowd
    // sees the crowd unchanged.
    /// One command in one frame.
    void send(const QString& command);
    /// Several commands joined by "#" in one frame.
    void send(const QStringList& commands);
    /// The command framed as send() frames it.
    QByteArray frame(const QString& command) const { return m_encoder.frame(command); }
    /// A frame built beforehand (a text sent to several sessions alike).
    void sendFrame(const QByteArray& frame) { write(frame); }
    /// What waits for this client goes at the end of the event loop's turn:
    /// it is the answer to what the client just said.
    void sendAtEndOfTurn();
    /// Closes once everything sent so far has gone out; nothing more is sent.
    void closeWhenSent();
    /// True once closed() was emitted.
    bool isClosed() const { return m_closedSignalled; }

    /// Stops handing on this client's texts (and reading its socket) until
    /// release(): an answer being worked out elsewhere must go out before
    /// anything the client sent after it.
    void hold();
    void release();
    bool isHeld() const { return m_held; }

signals:
    void textReceived(gloomveil::server::ClientConnection* connection, const QString& text);
    /// The connection is gone (either side closed it); emitted once.
    void closed(gloomveil::server::ClientConnection* connection);

private:
    friend class SendSchedule;

    void onReadable();
    /// Hands on the complete texts split off so far; false when it had to
    /// stop (held, closed, or this object is gone).
    bool handOutTexts();
    void onLoginIdle();
    void onDisconnected();
    void write(const QByteArray& bytes);
    /// Hands what waits to the writer thread; an answer goes before news.
    void sendWaiting(bool answer);
    /// Closes the socket once the writer has sent everything.
    void closeWhenDrained();
    /// The writer has sent all after a close request, or the peer refused.
    void onOutboxEvent();
    /// The socket is closed at once and what waits is thrown away.
    void abort();
    /// The writer and the reader let go of the socket, then it is closed.
    void closeSocket();
    void drop(const char* reason);

    int m_fd; // -1 once closed
    const QString m_peerAddress;
    int m_number;
    const ServerSettings& m_settings;
    SendSchedule& m_schedule;
    // Gone before us when the server is torn down.
    QPointer<SocketReader> m_reader;
    // The frames not yet handed to the writer.
    QByteArray m_unsent;
    // What the writer has yet to send; closed before the socket is.
    std::shared_ptr<Outbox> m_outbox;
    bool m_closeRequested = false;
    // He left too much unread; dropped at the next send.
    bool m_dropWhenSending = false;
    // Kept by the schedule: listed for the end of the turn, for the news tick.
    bool m_answerListed = false;
    bool m_newsListed = false;
    TextSplitter m_splitter;
    FrameEncoder m_encoder;
    FloodGate m_chatGate;
    QString m_playerName;
    int m_mode = ModeInLobby;
    QElapsedTimer m_loggedInFor;
    // Runs while nobody is logged in; restarted by every text.
    QTimer m_loginIdle;
    bool m_retired = false;
    bool m_closedSignalled = false;
    bool m_held = false;
};

} // namespace gloomveil::server
