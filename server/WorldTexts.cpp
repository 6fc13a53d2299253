/*
 * Builds the texts the server sends the client about the world: the map grid, the rooms'
 * descriptions and exits, the people and items at a position, what a player carries, and who is in
 * sight. Each text is a prefix naming the message, followed by fields joined with the separator
 * characters the client splits on. The characters used here and their order must match what the
 * client parses.
 */
#include "WorldTexts.h"

#include "ServerTexts.h"

#include <QMap>
#include <QVarLengthArray>

#include <algorithm>

namespace gloomveil::server {

namespace {

// The spellings the client reads for a yes or no field.
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

// The carried item's separator between description and "held": byte 172.
const QChar NotSign(0xAC);

// The letter for a count of people at one position; the client reads up to
// the letter's code minus 64, and anything from five on looks the same.
constexpr int MostPeopleCounted = 26;

} // namespace

// Goes row by row from 1 and writes each cell's code followed by "~", including after the last
// cell; a cell without a code is sent as 1. Example: two columns and one row with codes 4 and none
// give "BMAP:2:1:4~1~". The reserve allows three characters per cell.
QString binaryMapText(const World& world) {
    QString text = QStringLiteral("BMAP:%1:%2:").arg(world.columns()).arg(world.rows());
    text.reserve(text.size() + qsizetype(world.columns()) * world.rows() * 3);
    for (int row = 1; row <= world.rows(); ++row)
        for (int column = 1; column <= world.columns(); ++column) {
            text += QString::number(world.codeAt(column, row).value_or(1));
            text += QLatin1Char('~');
        }
    return text;
}

QString mapTexts(const World& world) {
    // Sorted, so the text is the same on every start and for every session.
    QMap<std::pair<int, int>, const Room*> sorted;
    // The pair key orders the rooms by x, then by y.
    for (auto it = world.rooms().cbegin(); it != world.rooms().cend(); ++it)
        sorted.insert({it.key().x, it.key().y}, &*it);
    QString text = QStringLiteral("MAPTEXT:");
    for (auto it = sorted.cbegin(); it != sorted.cend(); ++it) {
        const Room& room = **it;
        QString transport;
        // A room without a transport leaves the field between the two "^" empty. The requirement
        // and refusal follow only when the requirement is above 0.
        if (room.transport) {
            transport = QString::number(room.transport->type) + QLatin1Char(':') +
                        positionText(room.transport->target);
            if (room.transport->requirement > 0)
                transport += QLatin1Char('~') + QString::number(room.transport->requirement) +
                             QLatin1Char('~') + room.transport->refusal;
        }
        text += positionText({it.key().first, it.key().second}) + QLatin1Char('^') + transport +
                QLatin1Char('^') + QString::number(room.noAttack) + QLatin1Char('~') +
                room.description + QStringLiteral("@|");
    }
    return text;
}

// The field after "+" is always 0, and talkative is sent as True only for a non-player.
QString personText(const PersonEntry& p) {
    return p.name + QLatin1Char('^') + QString::number(p.portrait) + QLatin1Char('@') +
           (p.dead ? True : False) + QLatin1Char('|') + QString::number(p.level) +
           QLatin1Char('_') + QString::number(p.mode) + QStringLiteral("+0}") +
           (p.nonPlayer ? True : False) + QLatin1Char('}') +
           (p.nonPlayer && p.talkative ? True : False);
}

QString roomPeople(Position at, const QList<PersonEntry>& people) {
    QString text = QStringLiteral("ROOM-PEOPLE:") + positionText(at);
    for (const PersonEntry& p : people)
        text += QLatin1Char('~') + personText(p);
    return text;
}

QString arrived(const PersonEntry& person) {
    return QStringLiteral("ARRIVED:") + personText(person);
}

QString departed(const QString& name) {
    return QStringLiteral("DEPARTED:") + name;
}

// An empty gold identifier means no gold entry at all, not an entry with an empty identifier.
QString itemsCarried(const QString& owner, const QList<CarriedItem>& items,
                     const QString& goldIdentifier, qint64 gold) {
    if (goldIdentifier.isEmpty())
        return itemsCarried(owner, items, QList<GoldEntry>{});
    return itemsCarried(owner, items, QList<GoldEntry>{{goldIdentifier, gold}});
}

// Everything except weapons and spells counts as backpack, unknown types included.
bool isBackpackType(const QString& type) {
    return type != QLatin1String("WEAPONS") && type != QLatin1String("SPELLS");
}

QString roomMessage(const QString& text) {
    return QStringLiteral("MESSAGE:") + QLatin1String(ServerChatName) + QLatin1Char('~') + text;
}

QString itemsCarried(const QString& owner, const QList<CarriedItem>& items,
                     const QList<GoldEntry>& gold) {
    const auto entry = [](const QString& picture, const QString& identifier, const QString& type,
                          const QString& description, int held, int repair, int power, int level) {
        return QLatin1Char('~') + picture + QLatin1Char('|') + identifier + QLatin1Char('@') +
               type + QLatin1Char('!') + description + NotSign + QString::number(held) +
               QLatin1Char('%') + QString::number(repair) + QLatin1Char('+') +
               QString::number(power) + QLatin1Char('$') + QString::number(level);
    };
    // Gold entries come before the items. Each entry starts with "~", and the list ends with "^".
    QString text = QStringLiteral("ITEMS-CARRIED:") + owner;
    // The pouch's picture; the client shows gold only as its label.
    for (const GoldEntry& g : gold)
        text += entry(QStringLiteral("57"), g.identifier, QStringLiteral("GOLD"),
                      QString::number(g.amount), 0, 100, 0, 0);
    for (const CarriedItem& i : items)
        text += entry(QString::number(i.kind.picture), i.identifier, i.kind.type,
                      i.kind.description, i.held, i.repair, i.power, i.kind.level);
    return text + QLatin1Char('^');
}

// An item on the ground carries only its picture, identifier, type, description and level; hands,
// repair and power are left out.
QString roomItems(Position at, const QList<const RoomItem*>& items) {
    QString text = QStringLiteral("ROOM-ITEMS:") + positionText(at);
    for (const RoomItem* i : items)
        text += QLatin1Char('~') + QString::number(i->kind.picture) + QLatin1Char('|') +
                i->identifier + QLatin1Char('@') + i->kind.type + QLatin1Char('!') +
                i->kind.description + QLatin1Char('$') + QString::number(i->kind.level);
    return text + QLatin1Char('^');
}

QString lineOfSight(Position at, const QList<Position>& othersInView) {
    // Each position once with its count, by column and then row.
    QVarLengthArray<std::pair<int, int>, 64> seen;
    for (const Position& p : othersInView)
        seen.append({p.x, p.y});
    // Sorting puts equal positions next to each other, so each run is written once. Example: three
    // others on one position and one on another give "C" after the first position and nothing
    // after the second. An empty list leaves the text ending in "~".
    std::sort(seen.begin(), seen.end());
    QString text = QStringLiteral("LOS:") + positionText(at) + QLatin1Char('~');
    for (qsizetype i = 0; i < seen.size();) {
        qsizetype next = i + 1;
        while (next < seen.size() && seen[next] == seen[i])
            ++next;
        if (i > 0)
            text += QLatin1Char('~');
        text += positionText({seen[i].first, seen[i].second});
        const int count = static_cast<int>(next - i);
        if (count > 1)
            text += QChar(u'A' + std::min(count, MostPeopleCounted) - 1);
        i = next;
    }
    return text;
}

} // namespace gloomveil::server
