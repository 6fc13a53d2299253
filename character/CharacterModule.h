#pragma once

#include "AccountWindows.h"
#include "NewUserCommands.h"
#include "NewUserFlow.h"
#include "SignUpController.h"

#include <QString>

#include <functional>
#include <memory>

namespace gloomveil {

class ClientCore;
class LobbyChat;
class MotionSettings;
class SessionModule;

/// The character subsystem: the sign-up window for a new account or the
/// player's own details, the player-information window, and the player's
/// statistics from MYDETAILS. It owns them, registers its inbound commands
/// in one table, and is the session's `AccountWindows`.
class CharacterModule : public AccountWindows {
public:
    struct Needs {
        ClientCore& core;
        SessionModule& session;
        LobbyChat& chat; // hidden while the sign-up window is up
        const MotionSettings& motion;
        int connectAttemptMs = 3000;
        std::function<void(const QString&)> playSound; // never throws
    };

    explicit CharacterModule(Needs needs);
    ~CharacterModule() override;

    NewUserFlow& newUser() { return *m_newUser; }

    // AccountWindows
    void openNewUser() override;
    void openPlayerDetails() override;
    void showPersonInfo(const PersonInfo& person) override;

    /// MYDETAILS: the lobby panel's class and race.
    void onMyDetails(const QString& text);

private:
    void registerCommands();

    ClientCore& m_core;
    SessionModule& m_session;
    std::unique_ptr<SignUpController> m_signUp;
    std::unique_ptr<NewUserFlow> m_newUser;
    std::unique_ptr<NewUserCommands> m_newUserCommands;
};

} // namespace gloomveil
