/*
 * Runs clans or parties, one handler per keyword, over a GroupBook that holds the groups. Slash
 * commands create groups, invite players and kick members. The JOIN, DECLINE and LEAVE keywords
 * registered here answer invitations and let players leave. Pending invitations live in
 * m_invitations, keyed by invitee, so a newer invitation replaces an older one. loggedOut drops
 * the invitations a player received or sent and, when asked, takes him out of his group. Every
 * change that removes a member goes through remove, which tells the former members and resends the
 * list when the lead moves.
 */
#include "GroupHandler.h"

#include "ClientConnection.h"
#include "ClientTexts.h"
#include "InputLimits.h"
#include "PlayerRegistry.h"
#include "ServerCommands.h"
#include "ServerParts.h"
#include "ServerTexts.h"

namespace gloomveil::server {

// simplified trims and collapses inner whitespace, so "  red   fox " becomes "red fox". The name
// that reads "NO " plus the keyword is rejected because listText uses that text to mean the player
// has no group. An empty return means refused.
QString acceptableGroupName(const QString& typed, const QString& keyword) {
    const QString name = typed.simplified();
    if (name.isEmpty() || name.size() > GroupHandler::MaxNameLength ||
        name.compare(QStringLiteral("NO ") + keyword, Qt::CaseInsensitive) == 0)
        return {};
    for (const QChar c : name) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!plain)
            return {};
    }
    return name;
}

GroupHandler::GroupHandler(ServerParts& parts, GroupBook& book, const QString& keyword)
    : m_parts(parts)
    , m_book(book)
    , m_keyword(keyword) {}

void GroupHandler::registerCommands(ServerCommands& commands) {
    commands.add(m_keyword + QStringLiteral("JOIN"), serve(*this, &GroupHandler::join));
    commands.add(m_keyword + QStringLiteral("DECLINE"), serve(*this, &GroupHandler::decline));
    commands.add(m_keyword + QStringLiteral("LEAVE"), serve(*this, &GroupHandler::leave));
}

// Builds "MY" + keyword + ":" followed by name~leader~each member. The leader is listed both as
// leader and among the members, because the book puts him in the member list.
QString GroupHandler::listText(const std::optional<Group>& group) const {
    QString text = QStringLiteral("MY") + m_keyword + QLatin1Char(':');
    if (!group)
        return text + QStringLiteral("NO ") + m_keyword;
    text += group->name + QLatin1Char('~') + group->leader;
    for (const QString& member : group->members)
        text += QLatin1Char('~') + member;
    return text;
}

void GroupHandler::tell(ClientConnection& connection, const QString& text) const {
    // "CLCHAT" / "PACHAT": the panel the player is using.
    connection.send(m_keyword.left(2) + QStringLiteral("CHAT:") + QLatin1String(ServerChatName) +
                    QLatin1Char('~') + text);
}

void GroupHandler::sendToMembers(const Group& group, const QString& text) const {
    for (const QString& member : group.members)
        if (ClientConnection* to = m_parts.registry.find(member))
            to->send(text);
}

void GroupHandler::loggedIn(ClientConnection& connection) {
    connection.send(listText(m_book.groupOf(connection.playerName())));
}

void GroupHandler::loggedOut(ClientConnection& connection, bool leaveOnLogout) {
    const QString& name = connection.playerName();
    if (name.isEmpty())
        return;
    // Both the invitation to this player and every invitation he sent are dropped, so no one can
    // join later on his word.
    m_invitations.remove(name);
    for (auto it = m_invitations.begin(); it != m_invitations.end();)
        it = it->inviter == name ? m_invitations.erase(it) : std::next(it);
    if (!leaveOnLogout)
        return;
    if (const std::optional<Group> group = m_book.groupOf(name))
        remove(*group, name, QStringLiteral("LEAVE:"));
}

void GroupHandler::slashCommand(ClientConnection& connection, const QString& verb,
                                const QString& argument) {
    if (verb == QLatin1String("CREATE"))
        create(connection, argument);
    else if (verb == QLatin1String("INVITE"))
        invite(connection, normalisedCredential(argument));
    else if (verb == QLatin1String("KICK"))
        kick(connection, normalisedCredential(argument));
    else
        connection.send(serverChatLine(QStringLiteral("Unknown command: //") + m_keyword + verb));
}

void GroupHandler::create(ClientConnection& connection, const QString& typed) {
    const QString& me = connection.playerName();
    const QString word = m_keyword.toLower();
    if (m_book.groupOf(me)) {
        tell(connection, QStringLiteral("You are in a ") + word +
                             QStringLiteral(" already; leave it before you create another."));
        return;
    }
    const QString name = acceptableGroupName(typed, m_keyword);
    if (name.isEmpty()) {
        tell(connection, QStringLiteral("A ") + word +
                             QStringLiteral(" name has 1 to 20 letters, digits, blanks, "
                                            "\"-\" or \".\"."));
        return;
    }
    if (!m_book.create(name, me)) {
        tell(connection, QStringLiteral("There is a ") + word + QStringLiteral(" called ") + name +
                             QStringLiteral(" already."));
        return;
    }
    connection.send(listText(m_book.groupOf(me)));
}

void GroupHandler::invite(ClientConnection& connection, const QString& invitee) {
    const QString& me = connection.playerName();
    const QString word = m_keyword.toLower();
    const std::optional<Group> group = m_book.groupOf(me);
    if (!group || group->leader != me) {
        tell(connection, QStringLiteral("Only the leader of a ") + word +
                             QStringLiteral(" may invite players to it."));
        return;
    }
    // Over-long names skip the registry lookup and are treated as offline; inviting oneself gets
    // the same answer.
    ClientConnection* to =
        invitee.size() <= limits::NameLength ? m_parts.registry.find(invitee) : nullptr;
    if (!to || invitee == me) {
        tell(connection, invitee + QStringLiteral(" is not online."));
        return;
    }
    if (m_book.groupOf(invitee)) {
        tell(connection,
             invitee + QStringLiteral(" is in a ") + word + QStringLiteral(" already."));
        return;
    }
    // The invitation records the group name as the book spells it, so join and decline can compare
    // against it. Everyone already in the group and the invitee all see the invitation.
    m_invitations.insert(invitee, {group->name, me});
    const QString text = m_keyword + QStringLiteral("INVITE:") + invitee + QLatin1Char('~') +
                         group->name + QLatin1Char('~') + me;
    sendToMembers(*group, text);
    to->send(text);
}

void GroupHandler::kick(ClientConnection& connection, const QString& member) {
    const QString& me = connection.playerName();
    const QString word = m_keyword.toLower();
    const std::optional<Group> group = m_book.groupOf(me);
    if (!group || group->leader != me) {
        tell(connection, QStringLiteral("Only the leader of a ") + word +
                             QStringLiteral(" may kick players from it."));
        return;
    }
    if (member == me || !group->members.contains(member)) {
        tell(connection, member + QStringLiteral(" is not a member you can kick."));
        return;
    }
    remove(*group, member, QStringLiteral("KICK:"));
}

// group is a copy taken before the member leaves, which is why the leaving member is still in the
// list that hears the message.
void GroupHandler::remove(const Group& group, const QString& member, const QString& keyword) {
    if (!m_book.leave(member))
        return;
    // Everyone who was a member hears it, the one who goes included.
    sendToMembers(group, m_keyword + keyword + member + QLatin1Char('~'));
    // A new leader must see his kick button: the rest get the list again.
    const std::optional<Group> after = m_book.group(group.name);
    // The group is looked up again after the leave; it is gone when the last member left, and then
    // no list is sent.
    if (after && after->leader != group.leader)
        sendToMembers(*after, listText(after));
}

void GroupHandler::join(ClientConnection& connection, const QString& arguments) {
    if (!connection.isLoggedIn())
        return;
    const QString& me = connection.playerName();
    const auto invitation = m_invitations.constFind(me);
    // An invitation counts only when the group the client names matches it, ignoring case and
    // surrounding blanks.
    const bool invited = invitation != m_invitations.cend() &&
                         invitation->group.compare(arguments.trimmed(), Qt::CaseInsensitive) == 0;
    // A join also fails when the group has vanished since the invitation; the invitation is then
    // kept, and the client gets its current list back.
    if (!invited || m_book.groupOf(me) || !m_book.join(invitation->group, me)) {
        tell(connection, QStringLiteral("You have no invitation to join that ") +
                             m_keyword.toLower() + QLatin1Char('.'));
        connection.send(listText(m_book.groupOf(me)));
        return;
    }
    m_invitations.erase(invitation);
    const std::optional<Group> group = m_book.groupOf(me);
    if (!group)
        return;
    sendToMembers(*group,
                  m_keyword + QStringLiteral("JOIN:") + me + QLatin1Char('~') + group->name);
    connection.send(listText(group));
}

void GroupHandler::decline(ClientConnection& connection, const QString& arguments) {
    if (!connection.isLoggedIn())
        return;
    const QString& me = connection.playerName();
    // Only the text before the first "~" names the group being declined; a mismatch is ignored
    // without reply.
    const QString named = arguments.section(QLatin1Char('~'), 0, 0).trimmed();
    const auto invitation = m_invitations.constFind(me);
    if (invitation == m_invitations.cend() ||
        invitation->group.compare(named, Qt::CaseInsensitive) != 0)
        return;
    const QString groupName = invitation->group;
    m_invitations.erase(invitation);
    if (const std::optional<Group> group = m_book.group(groupName))
        sendToMembers(*group, m_keyword + QStringLiteral("DECLINE:") + me);
}

void GroupHandler::leave(ClientConnection& connection) {
    if (!connection.isLoggedIn())
        return;
    const QString& me = connection.playerName();
    const std::optional<Group> group = m_book.groupOf(me);
    if (!group) {
        connection.send(m_keyword + QStringLiteral("LEAVEFAIL:"));
        return;
    }
    // A leader hands over before he goes: he must be the last one left.
    if (group->leader == me && group->members.size() > 1) {
        tell(connection, QStringLiteral("You can't leave a ") + m_keyword.toLower() +
                             QStringLiteral(" until all you are the only member"));
        connection.send(listText(group));
        return;
    }
    // Reached by a member who is not the leader, or by a leader who is alone; in the second case
    // the book drops the now empty group.
    remove(*group, me, QStringLiteral("LEAVE:"));
}

// Lines from a player in no group are not delivered; he is told so on the group's panel.
void GroupHandler::chatLine(ClientConnection& connection, const QString& line) {
    const QString& me = connection.playerName();
    const std::optional<Group> group = m_book.groupOf(me);
    if (!group) {
        tell(connection, QStringLiteral("You are not in a ") + m_keyword.toLower() +
                             QStringLiteral("; your line was not delivered."));
        return;
    }
    sendToMembers(*group,
                  m_keyword.left(2) + QStringLiteral("CHAT:") + me + QLatin1Char('~') + line);
}

} // namespace gloomveil::server
