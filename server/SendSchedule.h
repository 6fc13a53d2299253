#pragma once

#include "SocketWriter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace gloomveil::server {

class ClientConnection;

/// When the frames waiting in the connections go to the writer thread, which
/// writes them to their sockets. A turn of the event loop may give one connection dozens of frames (a step's answer,
/// the comings and goings of everyone in view); each write to a socket costs
/// a system call and the whole loopback or network send path, so a
/// connection's frames go out together in one write. The connection whose
/// text was just handled is sent at the end of the turn; frames for the
/// others (what other players did) may wait up to newsDelayMs, so that
/// several of them share a write (0: at the end of the turn too).
class SendSchedule : public QObject {
public:
    explicit SendSchedule(int newsDelayMs, QObject* parent = nullptr);

    /// The connection has frames waiting; they go within the news delay.
    void waiting(ClientConnection* connection);
    /// The connection has an answer waiting: it goes at the end of this turn,
    /// with everything queued for it before.
    void answerWaiting(ClientConnection* connection);
    /// Where the connections' frames go when they are due.
    SocketWriter& writer() { return m_writer; }

private:
    void flush(QList<QPointer<ClientConnection>>& connections, bool ClientConnection::*listed);

    // Each connection is listed at most once per list (it keeps flags).
    QList<QPointer<ClientConnection>> m_answers;
    QList<QPointer<ClientConnection>> m_news;
    QTimer m_endOfTurn;
    QTimer m_newsTick;
    SocketWriter m_writer;
};

} // namespace gloomveil::server
