/*
 * Batches the sending of connections' waiting frames with two single-shot timers: answers go when
 * the event loop next runs a zero-interval timer, and news goes after newsDelayMs, or with the
 * answers when that delay is 0. A flag on each connection keeps it in a list at most once until
 * that list is flushed.
 */
#include "SendSchedule.h"

#include "ClientConnection.h"

namespace gloomveil::server {

SendSchedule::SendSchedule(int newsDelayMs, QObject* parent)
    : QObject(parent) {
    m_endOfTurn.setSingleShot(true);
    m_endOfTurn.setInterval(0);
    m_newsTick.setSingleShot(true);
    m_newsTick.setInterval(newsDelayMs);
    m_newsTick.setTimerType(Qt::PreciseTimer);
    connect(&m_endOfTurn, &QTimer::timeout, this, [this] {
        flush(m_answers, &ClientConnection::m_answerListed);
        if (m_newsTick.interval() == 0)
            flush(m_news, &ClientConnection::m_newsListed);
    });
    connect(&m_newsTick, &QTimer::timeout, this,
            [this] { flush(m_news, &ClientConnection::m_newsListed); });
}

void SendSchedule::waiting(ClientConnection* connection) {
    if (connection->m_newsListed)
        return;
    connection->m_newsListed = true;
    m_news.append(connection);
    // With no news delay the end-of-turn timer carries news too; its handler checks the same
    // interval to flush them.
    QTimer& timer = m_newsTick.interval() == 0 ? m_endOfTurn : m_newsTick;
    if (!timer.isActive())
        timer.start();
}

void SendSchedule::answerWaiting(ClientConnection* connection) {
    if (connection->m_answerListed)
        return;
    connection->m_answerListed = true;
    m_answers.append(connection);
    if (!m_endOfTurn.isActive())
        m_endOfTurn.start();
}

void SendSchedule::flush(QList<QPointer<ClientConnection>>& connections,
                         bool ClientConnection::*listed) {
    // A write may close a connection, whose leaving queues frames for
    // others: those wait for the next round.
    const QList<QPointer<ClientConnection>> due = std::exchange(connections, {});
    for (const QPointer<ClientConnection>& c : due) {
        if (!c)
            continue;
        (*c).*listed = false;
        c->sendWaiting(listed == &ClientConnection::m_answerListed);
    }
}

} // namespace gloomveil::server
