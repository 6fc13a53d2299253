#pragma once

#include "ChatPanelFlags.h"
#include "ChatSessions.h"
#include "Contacts.h"

namespace gloomveil {

/// The social tables that live for the whole run: the personal chat
/// sessions, the contacts and the panel-on-show flags. The composition root
/// owns one; the chat window views it.
class SocialState {
public:
    ChatSessions& sessions() { return m_sessions; }
    const ChatSessions& sessions() const { return m_sessions; }
    Contacts& contacts() { return m_contacts; }
    const Contacts& contacts() const { return m_contacts; }
    ChatPanelFlags& panels() { return m_panels; }
    const ChatPanelFlags& panels() const { return m_panels; }

    /// What Connect does to the chat tables: no contacts and none selected,
    /// only the lobby session (the chat window's partner list follows).
    void resetForConnect();

private:
    ChatSessions m_sessions;
    Contacts m_contacts;
    ChatPanelFlags m_panels;
};

} // namespace gloomveil
