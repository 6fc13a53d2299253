#include "SocialState.h"

namespace gloomveil {

void SocialState::resetForConnect() {
    m_contacts.clear();
    m_strip.clear();
    m_sessions.resetToLobby();
}

} // namespace gloomveil
