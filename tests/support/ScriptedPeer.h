#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace gloomveil::test {

/// A server on a free loopback port that plays a script: it records every
/// byte a client sends and sends exact bytes on cue, whole, cut at chosen
/// bytes, or dripped one byte per read.
class ScriptedPeer : public QObject {
    Q_OBJECT
public:
    explicit ScriptedPeer(QObject* parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    /// The ip.txt line that points a client here.
    QString addressLine() const;

    /// Waits until a client has connected.
    bool waitForClient(int timeoutMs = 5000);
    bool hasClient() const { return m_client != nullptr; }

    /// Everything received from the client so far.
    const QByteArray& received() const { return m_received; }
    /// Waits until received() holds expected (anywhere).
    bool waitForReceived(const QByteArray& expected, int timeoutMs = 5000);
    void clearReceived() { m_received.clear(); }

    /// Sends bytes as they are.
    void send(const QByteArray& bytes);
    /// Sends bytes in pieces cut before each of the given offsets; before the
    /// next piece it waits until the client has read what was sent
    /// (bytesRead() counts the client's reads).
    void sendInPieces(const QByteArray& bytes, const QList<qsizetype>& cuts,
                      const std::function<qint64()>& bytesRead);
    /// Sends one byte at a time, each only after the client has read the one
    /// before, so every read of the client holds exactly one byte.
    void drip(const QByteArray& bytes, const std::function<qint64()>& bytesRead);

    /// When the client has sent trigger (counted from the rule's creation,
    /// on any connection), send reply; each rule fires once, in order given.
    void respond(const QByteArray& trigger, const QByteArray& reply);
    /// The same, and the connection is closed right after the reply.
    void respondAndClose(const QByteArray& trigger, const QByteArray& reply);
    /// Whether every rule has fired.
    bool allRulesFired() const;

    /// How many connections the client has opened so far.
    int connectionCount() const { return m_connections; }

    /// Closes the connection from the server's side.
    void closeClient();

    /// A plain frame "#" L "@" payload.
    static QByteArray plainFrame(const QByteArray& payload);
    /// A compressed frame "Z" L "@" N ":" zlib(text).
    static QByteArray compressedFrame(const QByteArray& text);

private:
    void waitUntilRead(qint64 target, const std::function<qint64()>& bytesRead);

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    void applyRules();

    struct Rule {
        QByteArray trigger;
        QByteArray reply;
        qsizetype from = 0;
        bool fired = false;
        bool closeAfter = false;
    };

    QByteArray m_received;
    qint64 m_sent = 0;
    QList<Rule> m_rules;
    int m_connections = 0;
};

} // namespace gloomveil::test
