/*
 * Builds the session subsystem in a fixed order: verified pictures, display mode, image store,
 * main window, then the flow, lobby and player-details handlers, most of them taking references to
 * parts built before them. The main window gets two callbacks: sound, which goes through
 * playSound, and chat visibility, which reads m_ports only when it runs, so ports plugged after
 * construction still take effect. The constructor ends by registering the inbound commands with
 * the dispatcher, and the destructor takes down the handlers and flow before the main window.
 */
#include "SessionModule.h"

#include "ClientCore.h"
#include "Conversions.h"
#include "DisplayMode.h"
#include "PortraitPanel.h"
#include "ResourcePictures.h"
#include "SoundPlayer.h"
#include "WireText.h"
#include "frmClientMain.h"
#include "frmDataWarehouse.h"

#include <QLineEdit>

namespace gloomveil {

SessionModule::SessionModule(Needs needs)
    : m_core(needs.core)
    , m_sounds(needs.sounds) {
    ClientCore& core = m_core;
    // The pictures come first because the image store and the flow are both handed a reference to
    // them.
    m_pictures = std::make_unique<ResourcePictures>(core.home(), core.dialogs(), core.shell());
    m_displayMode =
        std::make_unique<DisplayMode>(core.state(), DisplayMode::noResRequested(needs.arguments));
    m_imageStore = std::make_unique<frmDataWarehouse>(core.home(), *m_pictures);

    // The main window and the lobby handlers share this one lambda, so every cue passes through
    // the null check in playSound.
    const auto playSound = [this](const QString& name) {
        this->playSound(name);
    };
    m_main = std::make_unique<frmClientMain>(frmClientMain::Services{
        core.state(), core.infoList(), needs.motion, playSound, [this](bool shown) {
            // m_ports is read when the callback fires, not when it is built: before plug(), or
            // with no chat module composed, showing or hiding the lobby leaves chat alone.
            if (!m_ports.chat)
                return;
            if (shown)
                m_ports.chat->showAsItStands();
            else
                m_ports.chat->hide();
        }});
    // Portraits are looked up in the Resources folder under the core's home directory.
    m_main->pctPlayerImage()->setPortraitFolder(core.home().filePath(QStringLiteral("Resources")));
    // The flow keeps references to the main window, players, image store, display mode, pictures
    // and m_ports, so those members must outlive it. Because m_ports is passed by reference, the
    // flow also sees later plug() calls.
    m_flow = std::make_unique<SessionFlow>(SessionFlow::Parts{
        core, *m_main, m_players, needs.world, m_sounds, needs.motion, needs.settings,
        *m_imageStore, *m_displayMode, *m_pictures, m_ports, needs.arguments});
    // The user-name callback reads the main window's field each time it is called rather than
    // copying it now. noRes, by contrast, is taken once as a value.
    m_lobby = std::make_unique<LobbyCommands>(LobbyCommands::Parts{
        m_players, core.infoList(), m_ports,
        [this] { return upperSingleByte(TrimOrEmpty(m_main->txtUsername()->text())); }, playSound,
        m_flow->noRes()});
    m_playerDetails = std::make_unique<PlayerDetailsCommands>(
        PlayerDetailsCommands::Parts{core.state(), core.dialogs(), *m_main, m_ports});
    // Registration comes last, once every handler object it binds exists.
    registerCommands();
}

SessionModule::~SessionModule() {
    // The flow and the handlers go before the windows they drive.
    m_playerDetails.reset();
    m_lobby.reset();
    m_flow.reset();
    // After these resets the remaining members go in reverse declaration order: image store,
    // display mode, pictures, then players and ports.
    m_main.reset();
}

// m_sounds is null when no sound player was composed, and every cue is then dropped silently.
void SessionModule::playSound(const QString& name) {
    if (m_sounds)
        m_sounds->playCue(name);
}

void SessionModule::registerCommands() {
    SessionFlow& flow = *m_flow;
    LobbyCommands& lobby = *m_lobby;
    PlayerDetailsCommands& details = *m_playerDetails;
    // Each entry pairs an inbound command text with a member of the flow, the lobby or the details
    // handler. onDetailsFailed answers both PLAYERDETAILSFAILED and THISISFAILED.
    m_core.dispatcher().registerCommands({
        // login replies and the commands that end a session
        {"Connection Accepted", handlerOf(flow, &SessionFlow::onConnectionAccepted)},
        {"Invalid User Name!", handlerOf(flow, &SessionFlow::onInvalidUserName)},
        {"Invalid Password!", handlerOf(flow, &SessionFlow::onInvalidPassword)},
        {"Already Logged On!", handlerOf(flow, &SessionFlow::onAlreadyLoggedOn)},
        {"That User Name Is In Use!", handlerOf(flow, &SessionFlow::onUserNameInUse)},
        {"The maximum of 4096", handlerOf(flow, &SessionFlow::onServerFull)},
        {"BOOTED", handlerOf(flow, &SessionFlow::onBooted)},
        {"SHUTDOWN-NOW", handlerOf(flow, &SessionFlow::onShutdownNow)},
        {"SERVER-UPDATE", handlerOf(flow, &SessionFlow::onServerUpdate)},
        {"SHUTDOWN-WARNING", handlerOf(flow, &SessionFlow::onShutdownWarning)},
        {"UPDATENOW", handlerOf(flow, &SessionFlow::onUpdateNow)},
        // the players online
        {"LOGGED-IN", handlerOf(lobby, &LobbyCommands::onLoggedIn)},
        {"LOGGED-OUT", handlerOf(lobby, &LobbyCommands::onLoggedOut)},
        {"IN-GAME", handlerOf(lobby, &LobbyCommands::onInGame)},
        {"BACKTOLOBBY", handlerOf(lobby, &LobbyCommands::onBackToLobby)},
        // the player's own details and another person's
        {"PLAYERDETAILS", handlerOf(details, &PlayerDetailsCommands::onPlayerDetails)},
        {"PLAYERDETAILSFAILED", handlerOf(details, &PlayerDetailsCommands::onDetailsFailed)},
        {"THISIS", handlerOf(details, &PlayerDetailsCommands::onThisIs)},
        {"THISISFAILED", handlerOf(details, &PlayerDetailsCommands::onDetailsFailed)},
    });
}

} // namespace gloomveil
