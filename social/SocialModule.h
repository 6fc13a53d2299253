#pragma once

#include "ChatController.h"
#include "ContactsController.h"
#include "ContactsPanel.h"
#include "GameScreenChat.h"
#include "GroupController.h"
#include "LobbyChat.h"
#include "SocialState.h"

#include <functional>
#include <memory>

class QWidget;

namespace gloomveil {

class ClientCore;
class ConnectedPlayers;
class frmChat;

/// The social subsystem: the chat window, the chat sessions and
/// transcripts, contacts, clans and parties. It owns its state, window and both controllers,
/// registers its inbound commands in one table, and is the session's
/// `LobbyChat`.
class SocialModule : public LobbyChat {
public:
    struct Needs {
        ClientCore& core;
        const ConnectedPlayers& players;
        SmallPictureSource smallPictures;
        std::function<void(const QString&)> playSound; // never throws
        const QWidget& mainWindow; // the contact questions are placed against it
    };

    explicit SocialModule(Needs needs);
    ~SocialModule() override;

    SocialState& state() { return m_state; }
    frmChat& chatWindow() { return *m_window; }
    ChatController& chat() { return *m_chat; }
    ContactsController& contacts() { return *m_contacts; }
    GroupController& clan() { return *m_clan; }
    GroupController& party() { return *m_party; }
    /// The game layer attaches its screen here while it is loaded.
    GameScreenChatLink& gameScreen() { return m_gameScreen; }

    // LobbyChat
    void resetForConnect() override;
    void sessionEnded() override;
    void showPersonal(int leftTwips, int topTwips) override;
    void showAsItStands() override;
    void hide() override;
    void hideAndClearPanels() override;
    void chatWithLobby() override;
    void contactOnline(const QString& name, bool online) override;

private:
    void registerCommands();

    ClientCore& m_core;
    const ConnectedPlayers& m_players;
    SocialState m_state;
    GameScreenChatLink m_gameScreen;
    std::unique_ptr<frmChat> m_window;
    std::unique_ptr<ChatController> m_chat;
    std::unique_ptr<ContactsController> m_contacts;
    std::unique_ptr<GroupController> m_clan;
    std::unique_ptr<GroupController> m_party;
};

} // namespace gloomveil
