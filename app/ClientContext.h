#pragma once

#include "AppShell.h"
#include "ClientCore.h"
#include "EventPump.h"
#include "MessageService.h"

#include <QStringList>

#include <memory>

namespace gloomveil {

class SoundPlayer;

/// The composition root: owns the one client core, the real dialogs and the
/// shell, and (as later parts arrive) the long-lived windows.
class ClientContext {
public:
    ClientContext(const QStringList& arguments, HomeFolder home);
    ~ClientContext();

    ClientCore& core() { return m_core; }
    MessageService& dialogs() { return m_dialogs; }
    const MotionSettings& motion() const { return m_motion; }

    /// Starts the dispatcher; the program runs from here.
    void start();

private:
    AppShell m_shell;
    MessageService m_dialogs;
    ClientCore m_core;
    MotionSettings m_motion;
};

} // namespace gloomveil
