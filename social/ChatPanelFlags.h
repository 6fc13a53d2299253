#pragma once

namespace gloomveil {

/// Which chat panel is on show; at most one is set. An arriving line whose
/// panel is not on show raises a counter on the game screen.
struct ChatPanelFlags {
    bool PersonalChatOnShow = false;
    bool ClanChatOnShow = false;
    bool PartyChatOnShow = false;

    void clear() { PersonalChatOnShow = ClanChatOnShow = PartyChatOnShow = false; }
};

} // namespace gloomveil
