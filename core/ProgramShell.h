#pragma once

#include <QString>

namespace gloomveil {

/// What ends the program and what reaches outside it. The application
/// provides the real one; tests observe a recording one.
class ProgramShell {
public:
    virtual ~ProgramShell() = default;

    /// Restores the display mode and ends the program. Everything that runs
    /// afterwards (code behind a closing dialog) checks hasEnded() and stops.
    void endProgram() {
        if (m_ended)
            return;
        m_ended = true;
        onEndProgram();
    }
    bool hasEnded() const { return m_ended; }

    /// Opens a web address with the desktop's default handler.
    virtual void openWebAddress(const QString& address) = 0;

protected:
    virtual void onEndProgram() = 0;
    /// For a test's shell that carries one client on past an end.
    void clearEnded() { m_ended = false; }

private:
    bool m_ended = false;
};

} // namespace gloomveil
