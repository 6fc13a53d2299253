/*
 * Clears the per-login social tables; transcripts, counters and panel flags are kept.
 */
#include "SocialState.h"

namespace gloomveil {

void SocialState::resetForConnect() {
    m_partner.clear();
    m_contacts.clear();
    m_strip.clear();
    m_sessions.resetToLobby();
    m_groups.clear();
}

} // namespace gloomveil
