#pragma once

#include <QString>

namespace gloomveil {

/// The chat window as the lobby and the sign-up see it. Declared here,
/// implemented by the social module, plugged in by the composition root.
class LobbyChat {
public:
    virtual ~LobbyChat() = default;

    /// Connect: no contacts, only the lobby session, nothing waiting.
    virtual void resetForConnect() = 0;
    /// Disconnect: nobody online and no contact online any more.
    virtual void sessionEnded() = 0;
    /// Opens the window on its personal panel at left, top (twips).
    virtual void showPersonal(int leftTwips, int topTwips) = 0;
    /// The player panel's reveal shows the window as it stands.
    virtual void showAsItStands() = 0;
    virtual void hide() = 0;
    /// Hidden with no panel on show (the sign-up window takes the screen).
    virtual void hideAndClearPanels() = 0;
    /// The login chooses the lobby as the partner.
    virtual void chatWithLobby() = 0;
    /// LOGGED-IN and LOGGED-OUT: a contact's status.
    virtual void contactOnline(const QString& name, bool online) = 0;
};

} // namespace gloomveil
