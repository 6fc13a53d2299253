#pragma once

#include "AppShell.h"
#include "CharacterModule.h"
#include "ClientCore.h"
#include "EventPump.h"
#include "GameModule.h"
#include "ShooterModule.h"
#include "MessageService.h"
#include "SessionModule.h"
#include "SessionSettings.h"
#include "SocialModule.h"
#include "WorldState.h"

#include <QStringList>

#include <memory>

namespace gloomveil {

class SoundPlayer;

/// The composition root: builds the client core and one module per
/// subsystem, and plugs their ports together. Nothing else lives here: each
/// module owns its windows, state and inbound commands.
class ClientContext {
public:
    /// shell: the program's end and the web handler; the real one when null.
    /// dialogs: the core's messages; the message windows when null.
    ClientContext(const QStringList& arguments, HomeFolder home, ProgramShell* shell = nullptr,
                  UserDialogs* dialogs = nullptr);
    ~ClientContext();

    ClientCore& core() { return m_core; }
    WorldState& world() { return m_world; }
    SessionModule& session() { return *m_session; }
    SocialModule& social() { return *m_social; }
    CharacterModule& character() { return *m_character; }
    GameModule& game() { return *m_game; }
    shooter::ShooterModule& shooter() { return *m_shooter; }

    /// Starts the dispatcher, runs the start-up steps and shows the lobby.
    /// False when the program ended during start-up.
    bool start();

private:
    QStringList m_arguments;
    AppShell m_appShell;
    ProgramShell& m_shell;
    MessageService m_dialogs;
    ClientCore m_core;
    MotionSettings m_motion;
    SessionSettings m_settings;
    WorldState m_world;
    std::unique_ptr<SoundPlayer> m_sounds;
    std::unique_ptr<SessionModule> m_session;
    std::unique_ptr<SocialModule> m_social;
    std::unique_ptr<CharacterModule> m_character;
    std::unique_ptr<GameModule> m_game;
    std::unique_ptr<shooter::ShooterModule> m_shooter;
};

} // namespace gloomveil
