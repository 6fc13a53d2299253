#include "ClientContext.h"

#include "Conversions.h"
#include "LobbyCommands.h"
#include "PlayerDetailsCommands.h"
#include "RaisedError.h"
#include "SessionFlow.h"
#include "SoundPlayer.h"
#include "frmClientMain.h"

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

    const auto playSound = [this](const QString& name) {
        try {
            m_sounds->PlaySoundFile(name, false);
        } catch (const RaisedError&) {
            // A missing sound file never interrupts the game.
        }
    };

    m_main = std::make_unique<frmClientMain>(frmClientMain::Services{
        m_core.state(), m_core.infoList(), m_motion, playSound, std::function<void(bool)>()});
    m_dialogs.setMainWindow(m_main.get());

    LobbyHooks hooks;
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
}

ClientContext::~ClientContext() {
    // Windows go before the state they show.
    m_dialogs.setMainWindow(nullptr);
    m_session.reset();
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
