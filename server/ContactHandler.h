#pragma once

#include <QString>

namespace gloomveil::server {

class ClientConnection;
struct ServerParts;

/// The contact lists: adding and deleting, and the list a player gets.
class ContactHandler {
public:
    explicit ContactHandler(ServerParts& parts)
        : m_parts(parts) {}

    /// "ADD-CONTACT:" arguments.
    void add(ClientConnection& connection, const QString& arguments);
    /// "DELETE-CONTACT:" arguments.
    void remove(ClientConnection& connection, const QString& arguments);

private:
    void sendList(ClientConnection& connection);

    ServerParts& m_parts;
};

} // namespace gloomveil::server
