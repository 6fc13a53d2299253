/*
 * Builds the text of each message the server sends to clients: a fixed keyword and colon, then
 * fields split by separators such as "~", "^", "@" and "!". Numbers in the details messages are
 * clamped to the widths the client reads. Fields are read by position, so adding, dropping or
 * reordering one shifts everything after it.
 */
#include "ServerTexts.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace gloomveil::server {

namespace {

// The client reads these fields into 16-bit and 32-bit numbers.
QString short16(qint64 n) {
    // Out-of-range values are clamped, not wrapped: 40000 kills goes out as "32767", -70000 as
    // "-32768".
    return QString::number(std::clamp<qint64>(n, std::numeric_limits<qint16>::min(),
                                              std::numeric_limits<qint16>::max()));
}

QString long32(qint64 n) {
    return QString::number(std::clamp<qint64>(n, std::numeric_limits<qint32>::min(),
                                              std::numeric_limits<qint32>::max()));
}

QString trueFalse(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// Both details messages use this order, so changing it changes both.
QStringList statisticsInDetailsOrder(const Statistics& s) {
    // strength, dexterity, constitution, charm, wisdom, intelligence
    return {long32(s.strength), long32(s.dexterity), long32(s.constitution),
            long32(s.charm),    long32(s.wisdom),    long32(s.intelligence)};
}

const QString PeaceMode = QStringLiteral("Peace");

} // namespace

// Each entry ends with "~", so player 3 in game named Rook gives "Connection Accepted:3!2!Rook~";
// no players leaves the bare keyword.
QString connectionAccepted(const QList<OnlinePlayer>& players) {
    QString list;
    for (const OnlinePlayer& p : players)
        list += QStringLiteral("%1!%2!%3~").arg(p.number).arg(p.mode).arg(p.name);
    return QStringLiteral("Connection Accepted:") + list;
}

// 23 fields, then 6 statistics, then experience between three fixed "0" fields give the 33 the
// header promises. Level is held to 0..25 and the mode is always Peace. Fields are joined, so no
// "~" follows the last.
QString playerDetails(const Account& a) {
    QStringList f{a.name,
                  a.className,
                  a.race,
                  long32(a.gold),
                  short16(a.timesPlayed),
                  long32(a.minutesPlayed),
                  short16(a.kills),
                  short16(a.respawns),
                  short16(a.health),
                  QString::number(std::clamp(a.level, 0, 25)),
                  PeaceMode,
                  a.forename,
                  a.surname,
                  a.address[0],
                  a.address[1],
                  a.address[2],
                  a.address[3],
                  a.postCode,
                  a.email,
                  a.birthday,
                  a.country,
                  trueFalse(a.newsletter),
                  short16(a.portrait)};
    f += statisticsInDetailsOrder(a.statistics);
    f += {QStringLiteral("0"), long32(a.experience), QStringLiteral("0"), QStringLiteral("0")};
    return QStringLiteral("PLAYERDETAILS:") + f.join(QLatin1Char('~'));
}

// 12 fields, 6 statistics and 6 more give 24; unlike playerDetails, each field, the last included,
// is followed by "~".
QString myDetails(const Account& a) {
    QStringList f{a.name,
                  a.className,
                  a.race,
                  long32(a.gold),
                  short16(a.timesPlayed),
                  long32(a.minutesPlayed),
                  short16(a.kills),
                  short16(a.respawns),
                  short16(a.health),
                  QString::number(std::clamp(a.level, 0, 25)),
                  PeaceMode,
                  short16(a.portrait)};
    f += statisticsInDetailsOrder(a.statistics);
    f += {long32(a.experience), a.forename, a.surname, a.country, a.email, trueFalse(a.newsletter)};
    QString text = QStringLiteral("MYDETAILS:");
    for (const QString& field : f)
        text += field + QLatin1Char('~');
    return text;
}

// Two contacts give e.g. "CONTACTS:2~Rook^4@True~Mira^0@False"; with none only "CONTACTS:0~" is
// sent.
QString contactsList(const QList<ContactEntry>& contacts) {
    QStringList entries;
    for (const ContactEntry& c : contacts)
        entries += QStringLiteral("%1^%2@%3").arg(c.name).arg(c.portrait).arg(trueFalse(c.online));
    // The leading field is the count; the client skips it up to the "~".
    return QStringLiteral("CONTACTS:%1~").arg(contacts.size()) + entries.join(QLatin1Char('~'));
}

QString loggedIn(const QString& name, int number) {
    return QStringLiteral("LOGGED-IN:%1^%2").arg(name).arg(number);
}

QString loggedOut(const QString& name, int number) {
    return QStringLiteral("LOGGED-OUT:%1^%2").arg(name).arg(number);
}

QString chatFrom(const QString& sender, const QString& line) {
    return QStringLiteral("CHATFROM:") + sender + QLatin1Char('~') + line;
}

QString chatFromLobby(const QString& sender, const QString& line) {
    return QStringLiteral("CHATFROM-LOBBY:") + sender + QLatin1Char('~') + line;
}

// Lines from the server itself go out as PECHAT, signed with ServerChatName and split from the
// line by "~" like the other chat texts.
QString serverChatLine(const QString& line) {
    return QStringLiteral("PECHAT:") + QLatin1String(ServerChatName) + QLatin1Char('~') + line;
}

QString contactAdded(const QString& owner, const QString& name) {
    return QStringLiteral("CONTACT-ADD:") + owner + QLatin1Char('@') + name;
}

QString contactDeleted(const QString& owner, const QString& name) {
    return QStringLiteral("CONTACT-DELETE:") + owner + QLatin1Char('@') + name;
}

QString newUserAdded(const QString& name) {
    return QStringLiteral("NEWUSERADDED:") + name;
}

// The keyword here is a whole sentence; the name follows its colon.
QString userNameInUse(const QString& name) {
    return QStringLiteral("That User Name Is In Use!:") + name;
}

QString gameMessage(const QString& text) {
    return QStringLiteral("MSG:") + text;
}

QString mainMessage(const QString& text) {
    return QStringLiteral("MAINMSG:") + text;
}

QString messageBox(const QString& text) {
    return QStringLiteral("MSGBOX:") + text;
}

} // namespace gloomveil::server
