#pragma once

#include "ChatCounters.h"
#include "ChatPanelFlags.h"
#include "ChatPartner.h"
#include "ChatSessions.h"
#include "ChatTranscripts.h"
#include "Contacts.h"
#include "GroupNames.h"
#include "NewMessageStrip.h"

namespace gloomveil {

/// The social tables that live for the whole run: the personal chat
/// sessions, the three transcripts, the new-message strip and counters, the
/// contacts, the chat partner and the panel-on-show flags. The composition root owns one; the
/// chat window views it.
class SocialState {
public:
    ChatSessions& sessions() { return m_sessions; }
    const ChatSessions& sessions() const { return m_sessions; }
    ChatTranscripts& transcripts() { return m_transcripts; }
    const ChatTranscripts& transcripts() const { return m_transcripts; }
    NewMessageStrip& strip() { return m_strip; }
    const NewMessageStrip& strip() const { return m_strip; }
    ChatCounters& counters() { return m_counters; }
    const ChatCounters& counters() const { return m_counters; }
    Contacts& contacts() { return m_contacts; }
    const Contacts& contacts() const { return m_contacts; }
    ChatPartner& partner() { return m_partner; }
    const ChatPartner& partner() const { return m_partner; }
    GroupNames& groups() { return m_groups; }
    const GroupNames& groups() const { return m_groups; }
    ChatPanelFlags& panels() { return m_panels; }
    const ChatPanelFlags& panels() const { return m_panels; }

    /// What Connect does to the chat tables: no contacts and none selected,
    /// only the lobby session (the chat window's partner list follows), and
    /// no waiting sessions, since the sessions they stood for are gone, and
    /// no partner, no leaders and no invitations (the server sends the groups
    /// again after the login).
    void resetForConnect();

private:
    ChatSessions m_sessions;
    ChatTranscripts m_transcripts;
    NewMessageStrip m_strip;
    ChatCounters m_counters;
    Contacts m_contacts;
    ChatPartner m_partner;
    ChatPanelFlags m_panels;
    GroupNames m_groups;
};

} // namespace gloomveil
