/*
 * Builds the client's object graph in dependency order and takes it down in reverse. The
 * constructor picks the given shell and dialogs or its own, creates the core and both settings
 * objects from the same settings.ini, then the sound player and the session module, then the
 * social, character, game and shooter modules, each handed references to modules built before it.
 * The session is then plugged with the three modules it drives. start() runs after construction.
 * The destructor detaches every hook that points into the session before it releases any module.
 */
#include "ClientContext.h"

#include "CharacterModule.h"
#include "DisplayMode.h"
#include "GameModule.h"
#include "SessionModule.h"
#include "SocialModule.h"
#include "SoundPlayer.h"
#include "frmClientMain.h"
#include "frmDataWarehouse.h"

namespace gloomveil {

// m_appShell and m_dialogs are declared before m_shell and m_core, so they already exist when they
// are chosen here as the fallbacks for a null shell or null dialogs.
ClientContext::ClientContext(const QStringList& arguments, HomeFolder home, ProgramShell* shell,
                             UserDialogs* dialogs)
    : m_arguments(arguments)
    , m_shell(shell ? *shell : m_appShell)
    , m_core(std::move(home), dialogs ? *dialogs : m_dialogs, m_shell)
    , m_motion(MotionSettings::load(arguments,
                                    m_core.home().writablePath(QStringLiteral("settings.ini"))))
    , m_settings(
          SessionSettings::load(m_core.home().writablePath(QStringLiteral("settings.ini")))) {
    m_sounds =
        std::make_unique<SoundPlayer>(m_core.home(), m_core.state(), makeMultimediaSoundBackend());
    m_dialogs.setSoundPlayer(m_sounds.get());
    m_dialogs.setGameScreen(&m_core.gameScreen());
    // Captures this rather than the player, so each cue goes through m_sounds as it stands at the
    // moment it plays.
    const auto playSound = [this](const QString& name) {
        m_sounds->playCue(name);
    };

    m_session = std::make_unique<SessionModule>(
        SessionModule::Needs{m_core, m_sounds.get(), m_motion, m_settings, m_world, m_arguments});
    SessionModule& session = *m_session;
    // The hook holds the session by reference, so the destructor must clear it before m_session is
    // released.
    m_appShell.setBeforeEnd([&session] { session.displayMode().RestoreDisplayMode(); });
    m_dialogs.setMainWindow(&session.mainWindow());

    m_social = std::make_unique<SocialModule>(
        SocialModule::Needs{m_core, session.players(),
                            [&session](int n) { return session.imageStore().imgSmall.picture(n); },
                            playSound, session.mainWindow()});
    m_character = std::make_unique<CharacterModule>(CharacterModule::Needs{
        m_core, session, *m_social, m_motion, m_settings.connectAttemptMs, playSound});
    // The control library lies beside the executable, or in the installed
    // library folder.
    m_game = std::make_unique<GameModule>(GameModule::Needs{m_core, session, *m_social, m_world,
                                                            m_motion, playSound, m_arguments,
                                                            m_core.home().libraryFolder()});
    // Plugging comes only after the social, character and game modules exist, since the session
    // keeps pointers to all three.
    session.plug({m_social.get(), m_character.get(), m_game.get()});
    // The shooter is played from the game screen: the game module is its host.
    m_shooter = std::make_unique<shooter::ShooterModule>(
        shooter::ShooterModule::Needs{m_core, *m_game, playSound});
}

// The dialogs and the shell both outlive the modules as members, so their pointers into the
// session's window and display mode are cleared first.
ClientContext::~ClientContext() {
    // Upper modules go before the lower ones whose windows they use.
    m_dialogs.setMainWindow(nullptr);
    m_appShell.setBeforeEnd({});
    // Unplugging first leaves the session with no pointers to the modules that are reset just
    // below.
    m_session->plug({});
    m_shooter.reset();
    m_game.reset();
    m_character.reset();
    m_social.reset();
    m_session.reset();
}

bool ClientContext::start() {
    m_core.dispatcher().start();
    m_session->flow().StartUp();
    // StartUp may end the program, for example from a dialog. In that case the lobby is never
    // shown, and false tells the caller not to enter the event loop.
    if (m_shell.hasEnded())
        return false;
    m_session->mainWindow().show();
    return true;
}

} // namespace gloomveil
