#pragma once

#include <QTcpServer>

#include <functional>

namespace gloomveil::server {

/// The listening socket. Each accepted connection's descriptor goes to
/// `accepted` as it is, not into a QTcpSocket: the connections read
/// through one epoll set (SocketReader), not a notifier each.
class ClientListener : public QTcpServer {
public:
    using QTcpServer::QTcpServer;
    /// Takes over the descriptor: keeps it or closes it.
    std::function<void(int fd)> accepted;

protected:
    void incomingConnection(qintptr fd) override { accepted(static_cast<int>(fd)); }
};

} // namespace gloomveil::server
