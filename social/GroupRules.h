#pragma once

#include "IgnoredValues.h"

#include <QString>
#include <QStringList>

namespace gloomveil {

/// Clans and parties work alike; they differ in their words and in one
/// caption (see `leaveCaptionAfterJoin`).
enum class GroupKind { Clan, Party };

/// "clan" / "party".
QString groupWord(GroupKind kind);
/// "CLAN" / "PARTY": the keywords' and slash commands' stem.
QString groupKeyword(GroupKind kind);
/// "NO CLAN" / "NO PARTY".
QString noGroupName(GroupKind kind);
/// "Create Clan" / "Create Party".
QString createCaption(GroupKind kind);
/// "Join Clan" / "Join Party".
QString joinCaption(GroupKind kind);
/// "Leave Clan" / "Leave Party".
QString leaveCaption(GroupKind kind);
/// The leave button after the player pressed Join: "Leave Clan", but
/// "Party Leave" for the party (a caption the players know).
QString leaveCaptionAfterJoin(GroupKind kind);
/// The leave button while an invitation waits.
inline constexpr const char* DeclineCaption = "Decline Join";

/// The create prefill, "//CLANCREATE <Enter Clan Name>", and where its
/// selected placeholder starts.
QString createPrefill(GroupKind kind);
int createPrefillSelectionStart(GroupKind kind);
/// "//CLANINVITE " / "//CLANKICK " and the party forms: the prefix of an
/// invite or kick line; the player's name follows it.
QString invitePrefix(GroupKind kind);
QString kickPrefix(GroupKind kind);
/// Who an invite or kick names when no player is chosen in the grid.
inline constexpr const char* PlayerPlaceholder = "<Enter Player Name>";

/// A MYCLAN / MYPARTY payload as the panel shows it.
struct GroupList {
    /// False for a single field ("NO CLAN"): the name only, no leader.
    bool isGroup = false;
    QString name;
    QString leader; ///< upper-cased
    /// The member rows in order, the leader's with " (Leader)".
    QStringList rows;
};
/// The most rows of a member grid: a group of every player a server may
/// hold ("The maximum of 4096").
inline constexpr int MostGroupMembers = 4096;
/// Members beyond the grid's rows, left out and named in the information
/// list.
IgnoredValues ignoredMembers();

/// Fields separated by "~": name, leader, members. A last member equal to
/// the kind's no-group name is not a row. Members past MostGroupMembers are
/// left out and named in ignored.
GroupList parseGroupList(const QString& payload, GroupKind kind, QStringList* ignored = nullptr);

/// A membership payload: the name before the first "~" and what follows it
/// (a group name, or nothing the client reads). Without "~" the whole
/// payload is the name.
struct NameAndRest {
    QString name;
    QString rest;
};
NameAndRest parseNameAndRest(const QString& payload);

/// A CLANINVITE / PARTYINVITE payload: invitee "~" group "~" inviter.
/// Raises `RaisedError` when a field is missing.
struct GroupInvite {
    QString invitee;
    QString group;
    QString inviter;
};
GroupInvite parseGroupInvite(const QString& payload);

/// True when two player names are the same person (names are compared
/// upper-cased).
bool sameName(const QString& a, const QString& b);

/// What the player is told on each membership event.
QString inviteSentText(const QString& invitee);
QString invitedText(GroupKind kind, const QString& inviter, const QString& group);
QString otherInvitedText(GroupKind kind, const QString& inviter, const QString& invitee);
QString joinedText(GroupKind kind, const QString& group);
QString otherJoinedText(GroupKind kind, const QString& name);
QString declinedText(GroupKind kind, const QString& group);
QString otherDeclinedText(GroupKind kind, const QString& name);
QString kickedText(GroupKind kind);
QString otherKickedText(GroupKind kind, const QString& name);
QString leftText(GroupKind kind);
QString otherLeftText(GroupKind kind, const QString& name);
QString alreadyLeftText(GroupKind kind);
QString leaderCannotLeaveText(GroupKind kind);
QString leaveQuestion(GroupKind kind);

} // namespace gloomveil
