/*
 * Holds the words, captions, slash-command prefixes and player messages for clans and parties, and
 * parses the server's membership payloads, whose fields are separated by "~". Every text is built
 * from the kind's word or keyword, so the two kinds share one set of functions. The parsers turn a
 * MYCLAN or MYPARTY list into grid rows with the leader marked, split a name from the rest of a
 * payload, and split an invitation into its three fields.
 */
#include "GroupRules.h"

#include "IgnoredValues.h"
#include "RaisedError.h"

namespace gloomveil {

namespace {

// The capitalised word used in the button captions.
QString titleWord(GroupKind kind) {
    return kind == GroupKind::Clan ? QStringLiteral("Clan") : QStringLiteral("Party");
}

} // namespace

QString groupWord(GroupKind kind) {
    return kind == GroupKind::Clan ? QStringLiteral("clan") : QStringLiteral("party");
}

QString groupKeyword(GroupKind kind) {
    return kind == GroupKind::Clan ? QStringLiteral("CLAN") : QStringLiteral("PARTY");
}

// parseGroupList compares a list's last field with this to tell the no-group marker from a member.
QString noGroupName(GroupKind kind) {
    return QStringLiteral("NO ") + groupKeyword(kind);
}

QString createCaption(GroupKind kind) {
    return QStringLiteral("Create ") + titleWord(kind);
}

QString joinCaption(GroupKind kind) {
    return QStringLiteral("Join ") + titleWord(kind);
}

QString leaveCaption(GroupKind kind) {
    return QStringLiteral("Leave ") + titleWord(kind);
}

QString leaveCaptionAfterJoin(GroupKind kind) {
    return kind == GroupKind::Clan ? leaveCaption(kind) : QStringLiteral("Party Leave");
}

QString createPrefill(GroupKind kind) {
    return QStringLiteral("//") + groupKeyword(kind) + QStringLiteral("CREATE <Enter ") +
           titleWord(kind) + QStringLiteral(" Name>");
}

// For the clan, 9 + 4 = 13, the index just past "//CLANCREATE ", so the selection covers "<Enter
// Clan Name>"; for the party it is 9 + 5 = 14.
int createPrefillSelectionStart(GroupKind kind) {
    // After the command word and its blank.
    return static_cast<int>(QStringLiteral("//CREATE ").size() + groupKeyword(kind).size());
}

QString invitePrefix(GroupKind kind) {
    return QStringLiteral("//") + groupKeyword(kind) + QStringLiteral("INVITE ");
}

QString kickPrefix(GroupKind kind) {
    return QStringLiteral("//") + groupKeyword(kind) + QStringLiteral("KICK ");
}

IgnoredValues ignoredMembers() {
    return IgnoredValues(QStringLiteral("members beyond the grid's %1").arg(MostGroupMembers));
}

GroupList parseGroupList(const QString& payload, GroupKind kind, QStringList* ignored) {
    GroupList list;
    const qsizetype first = payload.indexOf(QLatin1Char('~'));
    // No "~" at all: the payload is only a name such as "NO CLAN", isGroup stays false and nothing
    // else is read.
    if (first < 0) {
        list.name = payload;
        return list;
    }
    list.isGroup = true;
    list.name = payload.left(first);
    const qsizetype second = payload.indexOf(QLatin1Char('~'), first + 1);
    // Without a second "~" the leader runs to the end and the member loop below does not run. The
    // leader is upper-cased so that the row match below ignores case.
    list.leader = payload.mid(first + 1, second < 0 ? -1 : second - first - 1).toUpper();
    IgnoredValues beyond = ignoredMembers();
    // One pass over the members, however many there are.
    for (qsizetype from = second < 0 ? -1 : second + 1; from >= 0;) {
        const qsizetype end = payload.indexOf(QLatin1Char('~'), from);
        const QString member = payload.mid(from, end < 0 ? -1 : end - from);
        from = end < 0 ? -1 : end + 1;
        // Only the last field is checked, so "NO CLAN" in the middle of the list stays a row. A
        // trailing "~" gives an empty last field, which is kept as a row.
        if (end < 0 && member == noGroupName(kind))
            break;
        // Once 4096 rows are held, later members go to beyond instead, and the loop still reads to
        // the end.
        if (list.rows.size() >= MostGroupMembers)
            beyond.add(member);
        else
            list.rows.append(member.toUpper() == list.leader ? member + QStringLiteral(" (Leader)")
                                                             : member);
    }
    // With no list given, the left-out members are dropped without a note; otherwise their lines,
    // labelled MYCLAN or MYPARTY, are appended.
    if (ignored)
        *ignored += beyond.lines(QStringLiteral("MY") + groupKeyword(kind));
    return list;
}

NameAndRest parseNameAndRest(const QString& payload) {
    // Splits at the first "~" only; any further "~" stays in rest.
    const qsizetype tilde = payload.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return {payload, {}};
    return {payload.left(tilde), payload.mid(tilde + 1)};
}

GroupInvite parseGroupInvite(const QString& payload) {
    // Fields beyond the third are ignored and empty fields are accepted; "bob~Wolves~alice" gives
    // invitee bob, group Wolves, inviter alice.
    const QStringList fields = payload.split(QLatin1Char('~'));
    if (fields.size() < 3)
        throw RaisedError(5, QStringLiteral("Groups"),
                          QStringLiteral("An invitation names invitee, group and inviter"));
    return {fields.at(0), fields.at(1), fields.at(2)};
}

// Whole names are compared, so a grid row "BOB (Leader)" never equals "bob".
bool sameName(const QString& a, const QString& b) {
    return a.toUpper() == b.toUpper();
}

QString inviteSentText(const QString& invitee) {
    // The players know this wording, spelling and all.
    return QStringLiteral("Your invitiation has been sent to ") + invitee;
}

// invitedText(Clan, "alice", "Wolves") gives "You have been invited by alice to join the clan
// called Wolves".
QString invitedText(GroupKind kind, const QString& inviter, const QString& group) {
    return QStringLiteral("You have been invited by ") + inviter + QStringLiteral(" to join the ") +
           groupWord(kind) + QStringLiteral(" called ") + group;
}

QString otherInvitedText(GroupKind kind, const QString& inviter, const QString& invitee) {
    return inviter + QStringLiteral(" has invited ") + invitee + QStringLiteral(" to join your ") +
           groupWord(kind);
}

QString joinedText(GroupKind kind, const QString& group) {
    return QStringLiteral("You have joined the ") + groupWord(kind) + QLatin1Char(' ') + group;
}

QString otherJoinedText(GroupKind kind, const QString& name) {
    return name + QStringLiteral(" has joined your ") + groupWord(kind);
}

QString declinedText(GroupKind kind, const QString& group) {
    return QStringLiteral("You have declined the invitation to join the ") + groupWord(kind) +
           QStringLiteral(" called ") + group;
}

QString otherDeclinedText(GroupKind kind, const QString& name) {
    return name + QStringLiteral(" has declined the offer to join your ") + groupWord(kind);
}

QString kickedText(GroupKind kind) {
    return QStringLiteral("You have been kicked from the ") + groupWord(kind);
}

QString otherKickedText(GroupKind kind, const QString& name) {
    return name + QStringLiteral(" has been kicked from the ") + groupWord(kind);
}

QString leftText(GroupKind kind) {
    return QStringLiteral("You have left the ") + groupWord(kind);
}

QString otherLeftText(GroupKind kind, const QString& name) {
    return name + QStringLiteral(" has left the ") + groupWord(kind);
}

QString alreadyLeftText(GroupKind kind) {
    return QStringLiteral("You have already left the ") + groupWord(kind) + QLatin1Char('.');
}

QString leaderCannotLeaveText(GroupKind kind) {
    return QStringLiteral("You can't leave a ") + groupWord(kind) +
           QStringLiteral(" until all you are the only member");
}

QString leaveQuestion(GroupKind kind) {
    return QStringLiteral("Are you sure you want to leave your ") + groupWord(kind) +
           QLatin1Char('?');
}

} // namespace gloomveil
