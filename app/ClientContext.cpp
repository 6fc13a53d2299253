#include "ClientContext.h"

#include "Conversions.h"
#include "DisplayMode.h"
#include "GenericCommands.h"
#include "InternetCheck.h"
#include "LobbyCommands.h"
#include "MyDetails.h"
#include "NewUserCommands.h"
#include "NewUserFlow.h"
#include "NewsFiles.h"
#include "PlayerDetailsCommands.h"
#include "PortraitPanel.h"
#include "ResourcePictures.h"
#include "SessionFlow.h"
#include "ShowChatWindow.h"
#include "SocialCommands.h"
#include "SoundPlayer.h"
#include "frmChat.h"
#include "frmClientMain.h"
#include "frmDataWarehouse.h"
#include "frmPlayerInfo.h"
#include "frmWhatsNew.h"

#include <QLineEdit>

namespace gloomveil {

ClientContext::ClientContext(const QStringList& arguments, HomeFolder home, ProgramShell* shell)
    : m_arguments(arguments)
    , m_shell(shell ? *shell : m_appShell)
    , m_core(std::move(home), m_dialogs, m_shell)
    , m_motion(
          MotionSettings::load(arguments, m_core.home().filePath(QStringLiteral("settings.ini"))))
    , m_settings(SessionSettings::load(m_core.home().filePath(QStringLiteral("settings.ini")))) {
    m_sounds =
        std::make_unique<SoundPlayer>(m_core.home(), m_core.state(), makeMultimediaSoundBackend());
    m_dialogs.setSoundPlayer(m_sounds.get());
    m_pictures = std::make_unique<ResourcePictures>(m_core.home(), m_dialogs, m_shell);
    m_displayMode =
        std::make_unique<DisplayMode>(m_core.state(), DisplayMode::noResRequested(m_arguments));
    m_dataWarehouse = std::make_unique<frmDataWarehouse>(m_core.home(), *m_pictures);
    m_appShell.setBeforeEnd([this] { m_displayMode->RestoreDisplayMode(); });

    const auto playSound = [this](const QString& name) {
        m_sounds->playCue(name);
    };

    m_main = std::make_unique<frmClientMain>(frmClientMain::Services{
        m_core.state(), m_core.infoList(), m_motion, playSound, [this](bool shown) {
            // The reveal shows the chat window as it stands; hiding hides it.
            if (shown)
                m_chat->show();
            else
                m_chat->hide();
        }});
    m_dialogs.setMainWindow(m_main.get());
    m_main->pctPlayerImage()->setPortraitFolder(
        m_core.home().filePath(QStringLiteral("Resources")));
    m_chat =
        std::make_unique<frmChat>(m_social, m_players, m_core.state(), m_dialogs,
                                  [this](int n) { return m_dataWarehouse->imgSmall.picture(n); });
    SocialHooks socialHooks;
    socialHooks.playSound = playSound;
    socialHooks.mainWindowFrame = [this] {
        return m_main->frameGeometry();
    };
    m_socialCommands =
        std::make_unique<SocialCommands>(m_core, m_social, *m_chat, m_players, socialHooks);
    m_socialCommands->registerHandlers(m_core.dispatcher());

    const LobbyHooks hooks = makeHooks();
    m_session = std::make_unique<SessionFlow>(SessionFlow::Parts{m_core, *m_main, m_players,
                                                                 m_world, m_sounds.get(), m_motion,
                                                                 m_settings, hooks, m_arguments});
    m_session->registerHandlers(m_core.dispatcher());

    m_lobby = std::make_unique<LobbyCommands>(LobbyCommands::Parts{
        m_players, m_core.infoList(), hooks,
        [this] { return TrimOrEmpty(m_main->txtUsername()->text()).toUpper(); }, playSound,
        m_session->noRes()});
    m_lobby->registerHandlers(m_core.dispatcher());

    m_playerDetails = std::make_unique<PlayerDetailsCommands>(
        PlayerDetailsCommands::Parts{m_core.state(), m_dialogs, *m_main, hooks});
    m_playerDetails->registerHandlers(m_core.dispatcher());
    m_core.dispatcher().registerHandler(QStringLiteral("MYDETAILS"), [this](const QString& text) {
        const MyDetails details = parseMyDetails(commandArguments(text));
        m_playerDetails->showClassAndRace(details.className, details.race);
    });

    // The sign-up window, for a new account or the player's own details.
    m_newUser = std::make_unique<NewUserFlow>(NewUserFlow::Parts{
        frmNewUser::Services{
            m_core, *m_main, m_motion, m_settings.connectAttemptMs,
            [this](const QString& name) { return m_pictures->LoadResourcePicture(name); },
            [this](int n) { return m_dataWarehouse->imgSmall.picture(n); },
            m_dataWarehouse->imgMisc.picture(2), playSound, programRandom(),
            [this] {
                return CheckConnection3(m_core.connection().isConnected(),
                                        m_core.state().ServerHost);
            }},
        [this] {
            m_social.panels().clear();
            m_chat->hide();
        },
        [this](int left, int top) {
            ShowChatWindow(*m_chat, m_social.panels(), m_dialogs, left, top,
                           QStringLiteral("PERSONAL"));
        }});
    m_newUserCommands = std::make_unique<NewUserCommands>(
        NewUserCommands::Parts{m_core.state(), m_core.infoList(), *m_main, [this] {
                                   m_session->Disconnect();
                               }});
    m_newUserCommands->registerHandlers(m_core.dispatcher());
}

LobbyHooks ClientContext::makeHooks() {
    LobbyHooks hooks;
    hooks.showDataWarehouse = [this](const QString& caption) {
        m_dataWarehouse->setWindowTitle(caption);
        m_dataWarehouse->show();
        pumpEvents();
    };
    hooks.reconstructImages = [this] {
        m_dataWarehouse->ReconstructImages();
    };
    hooks.hideDataWarehouse = [this] {
        m_dataWarehouse->hide();
    };
    hooks.setDisplayMode = [this] {
        m_displayMode->SetDisplayMode(800, 600);
    };
    hooks.restoreDisplayMode = [this] {
        m_displayMode->RestoreDisplayMode();
    };
    hooks.updateWhatsNew = [this] {
        UpdateWhatsNew(m_core.home());
    };
    hooks.showWhatsNew = [this] {
        frmWhatsNew news(m_core.home(), m_main.get());
        news.exec();
    };
    hooks.loadResourcePicture = [this](const QString& name) {
        return m_pictures->LoadResourcePicture(name);
    };
    hooks.resetChatForConnect = [this] {
        m_social.resetForConnect();
        m_socialCommands->contacts().clearSelection();
    };
    hooks.showPersonalChat = [this](int left, int top) {
        ShowChatWindow(*m_chat, m_social.panels(), m_dialogs, left, top,
                       QStringLiteral("PERSONAL"));
    };
    hooks.hideChatWindow = [this] {
        m_chat->hide();
    };
    hooks.setChatWithLobby = [this] {
        m_chat->setChatWith(QStringLiteral("Lobby"));
    };
    hooks.contactOnline = [this](const QString& name, bool online) {
        m_socialCommands->contactOnline(name, online);
    };
    hooks.showPersonInfo = [this](const PersonInfo& person) {
        frmPlayerInfo info(
            [this](const QString& name) { return m_pictures->LoadResourcePicture(name); },
            m_main.get());
        info.fill(person);
        // Centred on the game screen when it is up, else on the lobby.
        QWidget* game = topLevelWindow(QStringLiteral("frmGame"));
        info.centreOn(game ? *game : *m_main);
        info.exec();
    };
    hooks.openNewUser = [this] {
        m_newUser->openNewUser();
    };
    hooks.openPlayerDetails = [this] {
        m_newUser->openPlayerDetails();
    };
    return hooks;
}

ClientContext::~ClientContext() {
    // Windows go before the state they show.
    m_dialogs.setMainWindow(nullptr);
    m_newUser.reset();
    m_session.reset();
    m_socialCommands.reset();
    m_chat.reset();
    m_main.reset();
}

bool ClientContext::start() {
    m_core.dispatcher().start();
    m_session->StartUp();
    if (m_shell.hasEnded())
        return false;
    m_main->show();
    return true;
}

} // namespace gloomveil
