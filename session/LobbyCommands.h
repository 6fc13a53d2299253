#pragma once

#include "LobbyHooks.h"

#include <QString>
#include <QStringList>

namespace gloomveil {

class ConnectedPlayers;
class Dispatcher;
class InformationList;
struct SessionState;

/// LOGGED-IN, LOGGED-OUT, IN-GAME and BACKTOLOBBY: the players connected to
/// the server, as the lobby shows them.
class LobbyCommands {
public:
    struct Parts {
        ConnectedPlayers& players;
        InformationList& infoList;
        LobbyHooks hooks;
        std::function<QString()> ownLoginName; // txtUsername, trimmed and upper-cased
        std::function<void(const QString&)> playSound;
        bool noRes = false;
    };

    explicit LobbyCommands(Parts parts)
        : m_parts(std::move(parts)) {}

    void registerHandlers(Dispatcher& dispatcher);

    void handleLoggedIn(const QString& text);
    void handleLoggedOut(const QString& text);
    void handleInGame(const QString& text);
    void handleBackToLobby(const QString& text);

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
