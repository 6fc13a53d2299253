#pragma once

#include "AppShell.h"
#include "ClientCore.h"
#include "ConnectedPlayers.h"
#include "EventPump.h"
#include "LobbyHooks.h"
#include "MessageService.h"
#include "SessionSettings.h"
#include "SocialState.h"
#include "WorldState.h"

#include <QStringList>

#include <memory>

namespace gloomveil {

class DisplayMode;
class LobbyCommands;
class NewUserCommands;
class NewUserFlow;
class ResourcePictures;
class frmChat;
class frmDataWarehouse;
class PlayerDetailsCommands;
class SessionFlow;
class SocialCommands;
class SoundPlayer;
class frmClientMain;

/// The composition root: owns the one client core, the program-wide state of
/// every subsystem, the real dialogs and shell, and the long-lived windows,
/// and wires them together.
class ClientContext {
public:
    /// shell: the program's end and the web handler; the real one when null.
    ClientContext(const QStringList& arguments, HomeFolder home, ProgramShell* shell = nullptr);
    ~ClientContext();

    ClientCore& core() { return m_core; }
    MessageService& dialogs() { return m_dialogs; }
    const MotionSettings& motion() const { return m_motion; }
    frmClientMain& mainWindow() { return *m_main; }
    SessionFlow& session() { return *m_session; }
    ConnectedPlayers& players() { return m_players; }
    WorldState& world() { return m_world; }
    frmDataWarehouse& dataWarehouse() { return *m_dataWarehouse; }
    NewUserFlow& newUser() { return *m_newUser; }
    DisplayMode& displayMode() { return *m_displayMode; }
    frmChat& chatWindow() { return *m_chat; }
    SocialState& social() { return m_social; }
    SocialCommands& socialCommands() { return *m_socialCommands; }

    /// Starts the dispatcher, runs the start-up steps and shows the lobby.
    /// False when the program ended during start-up.
    bool start();

private:
    LobbyHooks makeHooks();

    QStringList m_arguments;
    AppShell m_appShell;
    ProgramShell& m_shell;
    MessageService m_dialogs;
    ClientCore m_core;
    MotionSettings m_motion;
    SessionSettings m_settings;
    ConnectedPlayers m_players;
    WorldState m_world;
    SocialState m_social;
    std::unique_ptr<SoundPlayer> m_sounds;
    std::unique_ptr<ResourcePictures> m_pictures;
    std::unique_ptr<DisplayMode> m_displayMode;
    std::unique_ptr<frmDataWarehouse> m_dataWarehouse;
    std::unique_ptr<frmClientMain> m_main;
    std::unique_ptr<frmChat> m_chat;
    std::unique_ptr<SocialCommands> m_socialCommands;
    std::unique_ptr<SessionFlow> m_session;
    std::unique_ptr<LobbyCommands> m_lobby;
    std::unique_ptr<PlayerDetailsCommands> m_playerDetails;
    std::unique_ptr<NewUserFlow> m_newUser;
    std::unique_ptr<NewUserCommands> m_newUserCommands;
};

} // namespace gloomveil
