#pragma once

#include "ConnectedPlayers.h"
#include "LobbyCommands.h"
#include "PlayerDetailsCommands.h"
#include "SessionFlow.h"
#include "SessionPorts.h"
#include "SessionSettings.h"

#include <QStringList>

#include <memory>

namespace gloomveil {

class ClientCore;
class DisplayMode;
class MotionSettings;
class ResourcePictures;
class SoundPlayer;
class frmClientMain;
class frmDataWarehouse;
struct WorldState;

/// The session subsystem: the lobby window, start-up, connect and login,
/// the players online and the player's own details, with the image store,
/// verified pictures and display mode they start with. It owns them,
/// registers its inbound commands in one table, and reaches the modules
/// above it only through the ports plugged in by the composition root.
class SessionModule {
public:
    struct Needs {
        ClientCore& core;
        SoundPlayer* sounds; // null: no sound at all
        const MotionSettings& motion;
        SessionSettings settings;
        WorldState& world;
        QStringList arguments; // the command line
    };

    explicit SessionModule(Needs needs);
    ~SessionModule();

    /// Once the modules above exist: the chat window and the account windows.
    void plug(SessionPorts ports) { m_ports = ports; }

    frmClientMain& mainWindow() { return *m_main; }
    SessionFlow& flow() { return *m_flow; }
    ConnectedPlayers& players() { return m_players; }
    PlayerDetailsCommands& playerDetails() { return *m_playerDetails; }
    ResourcePictures& pictures() { return *m_pictures; }
    frmDataWarehouse& imageStore() { return *m_imageStore; }
    DisplayMode& displayMode() { return *m_displayMode; }

    /// Plays a sound once; never throws.
    void playSound(const QString& name);

private:
    void registerCommands();

    ClientCore& m_core;
    SoundPlayer* m_sounds;
    SessionPorts m_ports;
    ConnectedPlayers m_players;
    std::unique_ptr<ResourcePictures> m_pictures;
    std::unique_ptr<DisplayMode> m_displayMode;
    std::unique_ptr<frmDataWarehouse> m_imageStore;
    std::unique_ptr<frmClientMain> m_main;
    std::unique_ptr<SessionFlow> m_flow;
    std::unique_ptr<LobbyCommands> m_lobby;
    std::unique_ptr<PlayerDetailsCommands> m_playerDetails;
};

} // namespace gloomveil
