#pragma once

#include <QString>

namespace gloomveil {

class Connection;
class HomeFolder;
class ProgramShell;
class UserDialogs;
struct SessionState;

/// The text the player sees when a command cannot reach the server.
inline constexpr const char* SendFailureText =
    "FATAL ERROR: Communication with the server was interrupted.  Press OK to End.";

/// Sends command lines to the server: `SendCommand`, and the direct writes of
/// texts that carry their own "#".
class CommandSender {
public:
    CommandSender(SessionState& state, Connection& connection, const HomeFolder& home,
                  UserDialogs& dialogs, ProgramShell& shell);

    /// Sends text + "#". While the player is dead only "RESPAWN:" goes out.
    /// While recording, the text is appended to the recording file. A
    /// failure of either is fatal: the player is told and the program ends.
    void SendCommand(const QString& text);

    /// Writes a complete text that already ends in "#" (login, version check,
    /// chat lines, sign-up): never recorded, never held back. False on failure;
    /// the caller decides what that means.
    bool writeDirect(const QString& text);

    /// The recording file of a user name, in the home folder.
    QString recordingFilePath(const QString& userName) const;

    /// Tells the player the link is gone and ends the program.
    void failFatally();

private:
    SessionState& m_state;
    Connection& m_connection;
    const HomeFolder& m_home;
    UserDialogs& m_dialogs;
    ProgramShell& m_shell;
    bool m_failing = false;
};

} // namespace gloomveil
