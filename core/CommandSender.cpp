/*
 * Sends command lines to the server over one shared connection and, while recording is on, appends
 * each sent line to the player's recording file. Any failed write or append ends the program
 * through failFatally. SendCommand checks both the failing flag and the shell's ended state, and
 * writeDirect checks only the ended state, so neither writes after the program has been told to
 * end.
 */
#include "CommandSender.h"

#include "Connection.h"
#include "HomeFolder.h"
#include "ProgramShell.h"
#include "SessionState.h"
#include "TextFiles.h"
#include "UserDialogs.h"
#include "WireText.h"

namespace gloomveil {

CommandSender::CommandSender(SessionState& state, Connection& connection, const HomeFolder& home,
                             UserDialogs& dialogs, ProgramShell& shell)
    : m_state(state)
    , m_connection(connection)
    , m_home(home)
    , m_dialogs(dialogs)
    , m_shell(shell) {}

void CommandSender::SendCommand(const QString& text) {
    if (m_failing || m_shell.hasEnded())
        return;
    // While the player is dead, any text other than exactly "RESPAWN:" is dropped silently and is
    // not treated as a failure.
    if (m_state.PlayerDead && text != QLatin1String("RESPAWN:"))
        return;
    // The "#" terminator is added here. A refused or short write is fatal.
    if (!m_connection.writeText(text + QLatin1Char('#'))) {
        failFatally();
        return;
    }
    // The recording gets the text without its "#", and only after the send succeeded, so a failed
    // send never reaches the file.
    if (m_state.RecordingActive && !appendLine(recordingFilePath(m_state.CurrentUserName), text))
        failFatally();
}

bool CommandSender::writeDirect(const QString& text) {
    if (m_shell.hasEnded())
        return false;
    return m_connection.writeText(text);
}

QString CommandSender::recordingFilePath(const QString& userName) const {
    // The name is typed by the player; keep it a plain file name inside the
    // home folder whatever it holds.
    QString safe = userName;
    // For example, "a/b" becomes "a_b"; control characters below 32 are also replaced.
    for (QChar& c : safe) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    // An empty name gives "_.log" and ".x" gives "_.x.log", so the file is never hidden or
    // nameless.
    if (safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
        safe.prepend(QLatin1Char('_'));
    return m_home.writablePath(safe + QStringLiteral(".log"));
}

void CommandSender::failFatally() {
    if (m_failing)
        return;
    // The flag is set before the dialog, so a SendCommand or a second failure arriving meanwhile
    // returns at once and the player sees the message only once.
    m_failing = true;
    m_dialogs.showMessage(latin(SendFailureText));
    m_shell.endProgram();
}

} // namespace gloomveil
