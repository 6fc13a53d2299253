#pragma once

#include "SessionPorts.h"

#include <QString>

namespace gloomveil {

class UserDialogs;
class frmClientMain;
struct SessionState;

/// PLAYERDETAILS and THISIS with their failures: the player's own details on
/// the lobby panel, and another person's in the player-information window.
class PlayerDetailsCommands {
public:
    struct Parts {
        SessionState& state;
        UserDialogs& dialogs;
        frmClientMain& main;
        const SessionPorts& ports;
    };

    explicit PlayerDetailsCommands(Parts parts)
        : m_parts(std::move(parts)) {}

    void onPlayerDetails(const QString& text);
    void onDetailsFailed(const QString& text);
    void onThisIs(const QString& text);
    /// The lobby panel's class and race (what MYDETAILS changes).
    void showClassAndRace(const QString& className, const QString& race);

private:
    void setLabel(const char* name, const QString& caption);

    Parts m_parts;
};

} // namespace gloomveil
