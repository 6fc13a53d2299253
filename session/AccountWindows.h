#pragma once

namespace gloomveil {

struct PersonInfo;

/// The windows of an account that the lobby opens: sign-up, the player's
/// own details and another person's information. Declared here,
/// implemented by the character module, plugged in by the composition root.
class AccountWindows {
public:
    virtual ~AccountWindows() = default;

    /// The lobby's "New User" button.
    virtual void openNewUser() = 0;
    /// The lobby's "Player Details" button.
    virtual void openPlayerDetails() = 0;
    /// THISIS: the player-information window for that person.
    virtual void showPersonInfo(const PersonInfo& person) = 0;
};

} // namespace gloomveil
