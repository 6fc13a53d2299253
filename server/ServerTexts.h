#pragma once

#include "Account.h"

#include <QList>
#include <QString>

namespace gloomveil::server {

/// The lobby mode codes of the connected-players list.
inline constexpr int ModeInLobby = 1;
inline constexpr int ModeInGame = 2;

/// One entry of the connected-players list.
struct OnlinePlayer {
    int number = 0;
    int mode = ModeInLobby;
    QString name;
};

/// "Connection Accepted:" + "number!mode!name~" for each player.
QString connectionAccepted(const QList<OnlinePlayer>& players);
/// "PLAYERDETAILS:" and the 33 fields of the logged-in player.
QString playerDetails(const Account& account);
/// "MYDETAILS:" and the 24 fields, each ended by "~".
QString myDetails(const Account& account);
/// "CONTACTS:" count "~" then "name^portrait@True" entries joined by "~".
QString contactsList(const QList<ContactEntry>& contacts);

QString loggedIn(const QString& name, int number);
QString loggedOut(const QString& name, int number);
QString chatFrom(const QString& sender, const QString& line);
QString chatFromLobby(const QString& sender, const QString& line);
/// A line in the player's own personal transcript, from the server.
QString serverChatLine(const QString& line);
QString contactAdded(const QString& owner, const QString& name);
QString contactDeleted(const QString& owner, const QString& name);
QString newUserAdded(const QString& name);
QString userNameInUse(const QString& name);
QString mainMessage(const QString& text);
/// A line for the game screen's message log (kept by a client until it
/// enters the game).
QString gameMessage(const QString& text);
QString messageBox(const QString& text);

/// The name the server signs its own chat lines with.
inline constexpr const char* ServerChatName = "Gloomveil";
/// The message a session ended by a newer login of the same player gets;
/// the client closes when it sees exactly this text.
inline constexpr const char* SessionClearedText =
    "Your session has been cleared.  Gloomveil will now close.";

} // namespace gloomveil::server
