#pragma once

#include <QString>

namespace gloomveil::server {

/// One line the operator typed.
struct OperatorCommand {
    enum class Kind {
        Warn,      // "warn": SHUTDOWN-WARNING to everyone
        Shutdown,  // "shutdown": SHUTDOWN-NOW to everyone, then stop
        UpdateOn,  // "update": SERVER-UPDATE to everyone; logins held back
        UpdateOff, // "update off": logins let in again
        Boot,      // "boot NAME"
        MsgBox,    // "msgbox TEXT": MSGBOX to everyone
        MainMsg,   // "mainmsg TEXT": MAINMSG to everyone
        Msg,       // "msg TEXT": MSG (the game screen's message log) to everyone
        Players,   // "players": who is online
        Help,      // "help"
        Empty,     // a blank line
        Invalid,   // anything else; problem says why
    };
    Kind kind = Kind::Empty;
    QString argument;
    QString problem;

    friend bool operator==(const OperatorCommand&, const OperatorCommand&) = default;
};

/// Reads one operator line. Texts for the players may not hold "#" (it would
/// cut the command in two at the client) nor characters without one byte.
OperatorCommand parseOperatorCommand(const QString& line);

/// The operator's commands, one line each.
QString operatorHelp();

} // namespace gloomveil::server
