#pragma once

#include "GroupBook.h"

#include <QHash>
#include <QString>

namespace gloomveil::server {

class ClientConnection;
class ServerCommands;
struct ServerParts;

/// One kind of group, clans or parties: the slash commands that create,
/// invite and kick, joining, declining and leaving, the group's chat line,
/// and what the members are told. Identity is the session's: only the
/// leader invites and kicks, only the invited player answers, and a chat
/// line goes to the sender's own group whatever it is addressed to.
class GroupHandler {
public:
    /// keyword: "CLAN" or "PARTY", the stem of every command of the kind.
    GroupHandler(ServerParts& parts, GroupBook& book, const QString& keyword);

    /// CLANJOIN, CLANDECLINE and CLANLEAVE (or the party forms). The slash
    /// commands and the group lines come through the chat.
    void registerCommands(ServerCommands& commands);

    /// "CMD://CLANCREATE name" and the others: verb is what follows the stem
    /// ("CREATE", "INVITE", "KICK").
    void slashCommand(ClientConnection& connection, const QString& verb, const QString& argument);
    /// "CLANJOIN:" group.
    void join(ClientConnection& connection, const QString& arguments);
    /// "CLANDECLINE:" group "~" inviter.
    void decline(ClientConnection& connection, const QString& arguments);
    /// "CLANLEAVE:".
    void leave(ClientConnection& connection);
    /// "CLCHAT:" / "PACHAT:": a line for the sender's group, already past
    /// the flood gate.
    void chatLine(ClientConnection& connection, const QString& line);

    /// After the login: the player's group ("MYCLAN:").
    void loggedIn(ClientConnection& connection);
    /// The player logs out or drops: his invitations lapse; with
    /// `leaveOnLogout` (parties) he leaves his group too.
    void loggedOut(ClientConnection& connection, bool leaveOnLogout);

    /// The longest group name.
    static constexpr int MaxNameLength = 20;

private:
    struct Invitation {
        QString group;
        QString inviter;
    };

    void create(ClientConnection& connection, const QString& name);
    void invite(ClientConnection& connection, const QString& invitee);
    void kick(ClientConnection& connection, const QString& member);
    /// The member leaves (or is removed) and the others are told keyword.
    void remove(const Group& group, const QString& member, const QString& keyword);
    /// To every member online.
    void sendToMembers(const Group& group, const QString& text) const;
    /// "MYCLAN:" group "~" leader "~" members, or "NO CLAN".
    QString listText(const std::optional<Group>& group) const;
    /// A line from the server on this kind's chat panel.
    void tell(ClientConnection& connection, const QString& text) const;

    ServerParts& m_parts;
    GroupBook& m_book;
    const QString m_keyword;
    // The last invitation each player was sent, by invitee.
    QHash<QString, Invitation> m_invitations;
};

/// A group name a player may choose: 1 to `MaxNameLength` letters, digits,
/// blanks, "-" and ".", not the no-group name; trimmed, or empty when not.
QString acceptableGroupName(const QString& typed, const QString& keyword);

} // namespace gloomveil::server
