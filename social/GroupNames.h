#pragma once

#include <QString>

namespace gloomveil {

/// Who leads the player's clan and party, and the last invitation of each
/// kind (the group's name; one inviter for both kinds). The group names
/// themselves are `CurrentClanName` / `CurrentPartyName` of the session.
struct GroupNames {
    QString ClanLeaderName;  ///< upper-cased
    QString PartyLeaderName; ///< upper-cased
    QString InvitedClanName;
    QString InvitedPartyName;
    QString InviterName;

    void clear() { *this = GroupNames{}; }
};

} // namespace gloomveil
