#pragma once

#include "ChatController.h"
#include "ContactsController.h"
#include "SocialHooks.h"

namespace gloomveil {

class ClientCore;
class ConnectedPlayers;
class SocialState;
class frmChat;

/// Chat and contacts, as the composition root sees them: both controllers
/// over the one chat window and the social tables, their keywords, and the
/// lobby's news of players logging in and out.
class SocialCommands {
public:
    SocialCommands(ClientCore& core, SocialState& social, frmChat& chat,
                   const ConnectedPlayers& players, SocialHooks hooks);

    void registerHandlers(Dispatcher& dispatcher);
    /// LOGGED-IN and LOGGED-OUT: the contact's status and chat session.
    void contactOnline(const QString& name, bool online) {
        m_contacts.UpdateContacts(name, online);
    }

    ChatController& chat() { return m_chat; }
    ContactsController& contacts() { return m_contacts; }

private:
    ChatController m_chat;
    ContactsController m_contacts;
};

} // namespace gloomveil
