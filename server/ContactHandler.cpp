#include "ContactHandler.h"

#include "AccountStore.h"
#include "ClientConnection.h"
#include "ClientTexts.h"
#include "PlayerRegistry.h"
#include "ServerParts.h"
#include "ServerTexts.h"

#include <algorithm>

namespace gloomveil::server {

void ContactHandler::add(ClientConnection& connection, const QString& arguments) {
    if (!connection.isLoggedIn())
        return;
    const std::optional<ContactRequest> request = parseContactRequest(arguments);
    if (!request)
        return;
    // The list changed is always the one of the player on this connection.
    const QString& owner = connection.playerName();
    const QString name = normalisedCredential(request->name);
    const QList<ContactEntry> current = m_parts.store.contactsOf(owner);
    const bool known = std::any_of(current.begin(), current.end(),
                                   [&](const ContactEntry& c) { return c.name == name; });
    if (known) {
        sendList(connection);
        return;
    }
    if (!m_parts.store.addContact(owner, name)) {
        connection.send(
            serverChatLine(name + QStringLiteral(" could not be added to your contacts.")));
        return;
    }
    connection.send(contactAdded(owner, name));
    // The confirmation shows the new contact with a stand-in picture as
    // online; the full list that follows gives the real ones.
    sendList(connection);
}

void ContactHandler::remove(ClientConnection& connection, const QString& arguments) {
    if (!connection.isLoggedIn())
        return;
    const std::optional<ContactRequest> request = parseContactRequest(arguments);
    if (!request)
        return;
    const QString& owner = connection.playerName();
    const QString name = normalisedCredential(request->name);
    // Confirmed either way: afterwards the name is not a contact.
    m_parts.store.deleteContact(owner, name);
    connection.send(contactDeleted(owner, name));
}

void ContactHandler::sendList(ClientConnection& connection) {
    QList<ContactEntry> contacts = m_parts.store.contactsOf(connection.playerName());
    for (ContactEntry& c : contacts)
        c.online = m_parts.registry.find(c.name) != nullptr;
    connection.send(contactsList(contacts));
}

} // namespace gloomveil::server
