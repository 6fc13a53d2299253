#pragma once

#include "SessionPorts.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace gloomveil {

class ConnectedPlayers;
class InformationList;
struct SessionState;

/// LOGGED-IN, LOGGED-OUT, IN-GAME and BACKTOLOBBY: the players connected to
/// the server, as the lobby shows them.
class LobbyCommands {
public:
    struct Parts {
        ConnectedPlayers& players;
        InformationList& infoList;
        const SessionPorts& ports;
        std::function<QString()> ownLoginName; // txtUsername, trimmed and upper-cased
        std::function<void(const QString&)> playSound;
        bool noRes = false;
    };

    explicit LobbyCommands(Parts parts)
        : m_parts(std::move(parts)) {}

    void onLoggedIn(const QString& text);
    void onLoggedOut(const QString& text);
    void onInGame(const QString& text);
    void onBackToLobby(const QString& text);

private:
    Parts m_parts;
};

/// The name and number of "name^number" arguments.
struct NameAndNumber {
    QString name;
    QString number;
};
NameAndNumber parseNameAndNumber(const QString& arguments);

} // namespace gloomveil
