#pragma once

#include "World.h"

#include <QList>
#include <QString>

namespace gloomveil::server {

/// "BMAP:" cols ":" rows ":" and every cell's code followed by "~", row by row.
QString binaryMapText(const World& world);
/// "MAPTEXT:" and an entry per described position: X ";" Y "^" transport "^"
/// no-attack "~" description "@" extra "|".
QString mapTexts(const World& world);

/// A person as the room lists show him.
struct PersonEntry {
    QString name;
    int portrait = 1;
    int level = 0;
    int mode = 1;
    bool nonPlayer = false;
    bool talkative = false;
    bool dead = false; ///< a skull over him
};
/// name "^" portrait "@" dead "|" level "_" mode "+" hidden "}" AI "}" talkative
QString personText(const PersonEntry& person);
/// "ROOM-PEOPLE:" location, then "~" and a person for each.
QString roomPeople(Position at, const QList<PersonEntry>& people);
QString arrived(const PersonEntry& person);
QString departed(const QString& name);

/// One item a player carries, as the server keeps it.
struct CarriedItem {
    QString identifier;
    ItemKind kind;
    int held = 0;
    int repair = 100;
    int power = 0;

    bool operator==(const CarriedItem&) const = default;
};
/// A GOLD entry of a carried list: the client adds its amount to its gold
/// label and names the entry back.
struct GoldEntry {
    QString identifier;
    qint64 amount = 0;
};
/// "ITEMS-CARRIED:" name, "~" and an entry per item (the gold entries
/// first, with the amount as their description), then "^".
QString itemsCarried(const QString& owner, const QList<CarriedItem>& items,
                     const QList<GoldEntry>& gold);
/// The same with one gold entry, when goldIdentifier is not empty.
QString itemsCarried(const QString& owner, const QList<CarriedItem>& items,
                     const QString& goldIdentifier, qint64 gold);
/// True for every type the client files in its backpack.
bool isBackpackType(const QString& type);
/// "MESSAGE:" from the server: a line in the player's room text.
QString roomMessage(const QString& text);
/// "ROOM-ITEMS:" location, "~" and an entry per item, then "^".
QString roomItems(Position at, const QList<const RoomItem*>& items);

/// "LOS:" location "~" and one position per occupied cell in view; a cell
/// with n > 1 people carries the letter n as its eighth character ("B" for 2).
QString lineOfSight(Position at, const QList<Position>& othersInView);

} // namespace gloomveil::server
