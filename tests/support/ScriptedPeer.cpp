/*
 * A loopback server that keeps the newest client socket, appends all its bytes to one received
 * buffer and checks the trigger rules on every read. sendInPieces and drip pace writes against the
 * caller's read counter; rules fire in order, each searching past the previous match. Frames are a
 * marker, the payload length, '@' and the payload.
 */
#include "ScriptedPeer.h"

#include "EventPump.h"
#include "Inflate.h"

#include <QHostAddress>

#include <algorithm>

namespace gloomveil::test {

ScriptedPeer::ScriptedPeer(QObject* parent)
    : QObject(parent) {
    // Port 0 lets the system pick a free port; port() reads it back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        QTcpSocket* socket = m_server.nextPendingConnection();
        if (!socket)
            return;
        // A new connection replaces m_client and resets nothing in m_received, so rules match
        // across connections; the QPointer turns null if the socket is destroyed.
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_client = socket;
        m_sent = 0;
        ++m_connections;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            m_received.append(socket->readAll());
            applyRules();
        });
    });
}

QString ScriptedPeer::addressLine() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

bool ScriptedPeer::waitForClient(int timeoutMs) {
    return waitUntil([this] { return m_client != nullptr; }, timeoutMs);
}

bool ScriptedPeer::waitForReceived(const QByteArray& expected, int timeoutMs) {
    return waitUntil([&] { return m_received.contains(expected); }, timeoutMs);
}

void ScriptedPeer::send(const QByteArray& bytes) {
    // Before a client connects the bytes are dropped, not queued.
    if (!m_client)
        return;
    m_client->write(bytes);
    m_client->flush();
    m_sent += bytes.size();
}

void ScriptedPeer::waitUntilRead(qint64 target, const std::function<qint64()>& bytesRead) {
    waitUntil([&] { return bytesRead() >= target; }, 10000);
}

void ScriptedPeer::sendInPieces(const QByteArray& bytes, const QList<qsizetype>& cuts,
                                const std::function<qint64()>& bytesRead) {
    const qint64 base = bytesRead();
    qsizetype start = 0;
    QList<qsizetype> ends = cuts;
    ends.append(bytes.size());
    for (const qsizetype end : ends) {
        // Unordered, repeated or out-of-range cuts are skipped; e.g. 10 bytes with cuts {4, 4, 12}
        // send bytes 0–4, then 4–10.
        if (end <= start || end > bytes.size())
            continue;
        send(bytes.mid(start, end - start));
        waitUntilRead(base + end, bytesRead);
        start = end;
    }
}

void ScriptedPeer::drip(const QByteArray& bytes, const std::function<qint64()>& bytesRead) {
    const qint64 base = bytesRead();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        send(bytes.mid(i, 1));
        waitUntilRead(base + i + 1, bytesRead);
    }
}

void ScriptedPeer::respond(const QByteArray& trigger, const QByteArray& reply) {
    m_rules.append({trigger, reply, m_received.size(), false, false});
    applyRules();
}

void ScriptedPeer::respondAndClose(const QByteArray& trigger, const QByteArray& reply) {
    m_rules.append({trigger, reply, m_received.size(), false, true});
    applyRules();
}

bool ScriptedPeer::allRulesFired() const {
    return std::all_of(m_rules.cbegin(), m_rules.cend(), [](const Rule& r) { return r.fired; });
}

void ScriptedPeer::applyRules() {
    // Rules fire in order: a later one waits for the ones before it.
    for (Rule& rule : m_rules) {
        if (rule.fired)
            continue;
        // The first unfired rule without a match ends the pass, so later rules wait even when
        // their trigger has already arrived.
        const qsizetype at = m_received.indexOf(rule.trigger, rule.from);
        if (at < 0)
            return;
        rule.fired = true;
        // Moving every unfired rule's start past this match keeps one trigger from firing two
        // rules; e.g. a 6-byte trigger at 5 moves starts to at least 11.
        for (Rule& next : m_rules) {
            if (!next.fired)
                next.from = std::max(next.from, at + rule.trigger.size());
        }
        send(rule.reply);
        if (rule.closeAfter) {
            // Rules after a closing one stay for bytes from a later connection.
            closeClient();
            return;
        }
    }
}

void ScriptedPeer::closeClient() {
    if (m_client)
        m_client->disconnectFromHost();
}

QByteArray ScriptedPeer::plainFrame(const QByteArray& payload) {
    return QByteArrayLiteral("#") + QByteArray::number(payload.size()) + '@' + payload;
}

QByteArray ScriptedPeer::compressedFrame(const QByteArray& text) {
    // The length counts the compressed payload, not the text.
    const QByteArray payload = compressPayload(text);
    return QByteArrayLiteral("Z") + QByteArray::number(payload.size()) + '@' + payload;
}

} // namespace gloomveil::test
