/*
 * Reads a world folder's text files into a World one after another, checking every line and
 * stopping at the first one that fails. The failure message reads "line N: reason", and readWorld
 * puts the file's path in front of it. All the readers share the same line helpers: contentLines
 * drops blank and comment lines but keeps line numbers, fieldsOf splits on "|", and numberIn and
 * textProblem check values. The order of the files matters: the map comes first because every
 * position is checked against its walkable cells, people come before creatures, and the catalogue
 * comes before the shops that name its pictures.
 */
#include "WorldFiles.h"

#include "WireText.h"
#include "WorldLines.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace gloomveil::server {

namespace {

// Big enough for any map the client can show, small enough that a wrong file
// cannot make us build a huge one.
constexpr int MaxMapColumns = 300;
constexpr int MaxMapRows = 300;
constexpr int MaxDescription = 1000;
constexpr int MaxItemDescription = 200;
// Item and person levels run from 0 to this.
constexpr int MaxLevel = 25;
// Kit power runs from minus to plus this, and it also caps a catalogue entry's defence.
constexpr int MaxPower = 500;
constexpr int MaxPrice = 1000000;
constexpr int MaxSpellNumber = 10000;
// A stock line's count runs from 0 to this; the next limit caps the lines per shop.
constexpr int MaxStockCount = 999;
constexpr int MaxStockLines = 50;
constexpr int MaxCatalogueDescription = 400;

} // namespace

// The line readers every world file shares (WorldLines.h).

const QString& separators() {
    // Built once, on first use: the characters that separate fields on the wire, plus one beyond
    // ASCII. textProblem refuses any of them in a text.
    static const QString chars = QStringLiteral("|@^~#!%+$}_") + QChar(0xAC);
    return chars;
}

QList<Line> contentLines(const QString& text) {
    QList<Line> lines;
    const QStringList all = text.split(QLatin1Char('\n'));
    for (int i = 0; i < all.size(); ++i) {
        QString line = all.at(i);
        // Without this, a file saved with CRLF endings would keep the carriage return in its last
        // field.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // The kept text is not trimmed; fieldsOf trims each field after splitting.
        lines.append({i + 1, line});
    }
    return lines;
}

// Always returns false, so a reader can write return fail(...) in one step; error must point to a
// string.
bool fail(QString* error, int line, const QString& reason) {
    *error = QStringLiteral("line %1: %2").arg(line).arg(reason);
    return false;
}

// The count must be exact, so a "|" inside a text adds a field and fails here. "012;034 | 0 |  | A
// hall" gives four fields, the third of them empty.
std::optional<QStringList> fieldsOf(const Line& line, int count, QString* error) {
    QStringList fields = line.text.split(QLatin1Char('|'));
    if (fields.size() != count) {
        fail(error, line.number,
             QStringLiteral("%1 fields separated by \"|\" are wanted, not %2")
                 .arg(count)
                 .arg(fields.size()));
        return std::nullopt;
    }
    // Trimming comes after the count check, so spaces around "|" are allowed and an all-space
    // field becomes empty.
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

// Both bounds are inclusive. Text that is not a whole number, or one too big for int, fails the
// same way as a number out of range.
std::optional<int> numberIn(const QString& text, int low, int high) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// Returns the first problem found, or nothing when the text passes. The text must not be empty,
// must be at most longest characters, must use only printable one-byte characters and no field
// separator, and may hold a grave accent only where graveAllowed is set (room descriptions, where
// it breaks lines).
std::optional<QString> textProblem(const QString& text, int longest, bool graveAllowed) {
    if (text.isEmpty())
        return QStringLiteral("the text is empty");
    if (text.size() > longest)
        return QStringLiteral("the text is longer than %1 characters").arg(longest);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Allows 32 to 126 and 160 to 255, which refuses control codes and anything beyond one
        // byte.
        if (u < 32 || (u >= 127 && u < 160) || u > 255)
            return QStringLiteral("the text holds a character that is not printable "
                                  "single-byte text");
        if (separators().contains(c))
            return QStringLiteral("the text may not hold \"%1\" (it separates fields on the wire)")
                .arg(c);
        if (!graveAllowed && c == QChar(0x60))
            return QStringLiteral("the text may not hold a grave accent");
    }
    return std::nullopt;
}

// out is written only when both the form check and the walkability check pass.
bool walkablePosition(const World& world, const QString& text, const Line& line, Position* out,
                      QString* error) {
    const std::optional<Position> p = parsePosition(text);
    if (!p)
        return fail(error, line.number,
                    QStringLiteral("\"%1\" is not a position (three digits, \";\", three "
                                   "digits)")
                        .arg(text));
    if (!world.isWalkable(*p))
        return fail(error, line.number,
                    QStringLiteral("%1 is not a cell a player can stand on").arg(text));
    *out = *p;
    return true;
}

namespace {

/// An item type: WEAPONS, SPELLS or another upper-case word (a backpack
/// item); GOLD is the server's own.
bool itemType(const QString& text, const Line& line, QString* error) {
    // One to twenty letters from A to Z: "Weapons" and "SPELL1" are refused.
    bool word = !text.isEmpty() && text.size() <= 20;
    for (const QChar c : text)
        word = word && c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    if (!word)
        return fail(error, line.number,
                    QStringLiteral("the item type \"%1\" is not an upper-case word").arg(text));
    // GOLD is refused even though it passes the word check.
    if (text == QLatin1String("GOLD"))
        return fail(error, line.number,
                    QStringLiteral("gold is not an item; the server keeps each player's gold"));
    return true;
}

std::optional<Transport> parseTransport(const World& world, const QString& text, const Line& line,
                                        QString* error) {
    // type ":" target, or type ":" target "~" picture "~" refusal
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // When there is no colon, left(-1) gives the whole text, so the colon test below refuses it
    // whatever the number is.
    const std::optional<int> type = numberIn(text.left(colon), 0, 7);
    if (colon < 0 || !type) {
        fail(error, line.number,
             QStringLiteral("a transport is TYPE:POSITION with a type from 0 to 7"));
        return std::nullopt;
    }
    // "3:012;034" gives one part and no requirement; "3:012;034~17~REFUSAL" gives three parts: the
    // target, the item picture and the refusal.
    const QStringList parts = text.mid(colon + 1).split(QLatin1Char('~'));
    if (parts.size() != 1 && parts.size() != 3) {
        fail(error, line.number,
             QStringLiteral("a transport's requirement is \"~\" PICTURE \"~\" REFUSAL"));
        return std::nullopt;
    }
    Transport t;
    t.type = *type;
    // The target must itself be walkable, and it is checked with the same message as any other
    // position.
    if (!walkablePosition(world, parts.at(0).trimmed(), line, &t.target, error))
        return std::nullopt;
    if (parts.size() == 3) {
        const std::optional<int> picture = numberIn(parts.at(1).trimmed(), 1, ItemPictures);
        if (!picture) {
            fail(error, line.number,
                 QStringLiteral("a transport's requirement is an item picture from 1 to %1")
                     .arg(ItemPictures));
            return std::nullopt;
        }
        // The client moves at once on type 0, without looking at its backpack;
        // the server would refuse it every time.
        if (t.type == 0) {
            fail(error, line.number, QStringLiteral("a type 0 transport cannot need an item"));
            return std::nullopt;
        }
        t.requirement = *picture;
        // Unlike a room description, the refusal may not hold a grave accent.
        t.refusal = parts.at(2).trimmed();
        if (const std::optional<QString> problem =
                textProblem(t.refusal, MaxItemDescription, false)) {
            fail(error, line.number, QStringLiteral("the refusal: ") + *problem);
            return std::nullopt;
        }
    }
    return t;
}

} // namespace

// The file has a header of "legend CHARACTER CODE" and "start POSITION" lines, then "map" alone on
// a line. Every non-empty line after that is a row of legend characters, so a legend or start line
// placed after "map" would be read as a row and fail.
bool readMapFile(const QString& text, World& world, QString* error) {
    QHash<QChar, int> legend;
    std::optional<Position> start;
    int startLine = 0;
    int columns = 0;
    std::vector<int> codes;
    int rows = 0;
    bool inMap = false;
    const QStringList all = text.split(QLatin1Char('\n'));
    for (int i = 0; i < all.size(); ++i) {
        QString line = all.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int number = i + 1;
        if (inMap) {
            if (line.isEmpty())
                continue; // the file's last line break, or blank lines after the rows
            // The first row fixes the width that every later row must match.
            if (columns == 0)
                columns = static_cast<int>(line.size());
            if (line.size() != columns)
                return fail(error, number,
                            QStringLiteral("a map row of %1 cells; the first row has %2")
                                .arg(line.size())
                                .arg(columns));
            // Rows are counted before their cells are added, so a file that is too large stops at
            // the row that passes 300 by 300 instead of being built first.
            if (++rows > MaxMapRows || columns > MaxMapColumns)
                return fail(error, number,
                            QStringLiteral("the map is larger than %1 x %2 cells")
                                .arg(MaxMapColumns)
                                .arg(MaxMapRows));
            // Map rows are not trimmed, so a space in a row fails: a legend line cannot name a
            // space, because its words are split on spaces.
            for (const QChar c : std::as_const(line)) {
                const auto it = legend.constFind(c);
                if (it == legend.constEnd())
                    return fail(error, number,
                                QStringLiteral("the cell \"%1\" is not in the legend").arg(c));
                codes.push_back(*it);
            }
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // words is never empty here, because the trimmed line is not empty.
        if (words.first() == QLatin1String("map") && words.size() == 1) {
            inMap = true;
        } else if (words.first() == QLatin1String("legend") && words.size() >= 3 &&
                   words.at(1).size() == 1 &&
                   (words.size() == 3 || words.at(3).startsWith(QLatin1Char('#')))) {
            // A legend line may end with a "#" comment after its code. The character may be any
            // one non-space character, and a later line for the same character replaces its code.
            const std::optional<int> code = numberIn(words.at(2), 0, 9999);
            if (!code)
                return fail(error, number, QStringLiteral("a map code is a number from 0"));
            legend.insert(words.at(1).at(0), *code);
        } else if (words.first() == QLatin1String("start") && words.size() == 2) {
            // A second start line replaces the first; startLine follows it so the message names
            // the right line.
            start = parsePosition(words.at(1));
            startLine = number;
            if (!start)
                return fail(error, number, QStringLiteral("start wants a position like 012;034"));
        } else {
            return fail(error, number,
                        QStringLiteral("expected \"legend CHARACTER CODE\", \"start POSITION\" "
                                       "or \"map\""));
        }
    }
    // Checked once all rows are read: the map must cover at least the 165 by 100 cells the client
    // draws.
    if (rows < MinMapRows || columns < MinMapColumns)
        return fail(error, static_cast<int>(all.size()),
                    QStringLiteral("the map has %1 x %2 cells; the client shows %3 x %4")
                        .arg(columns)
                        .arg(rows)
                        .arg(MinMapColumns)
                        .arg(MinMapRows));
    // The grid is set before the start check because isWalkable reads it.
    world.setGrid(columns, rows, std::move(codes));
    if (!start)
        return fail(error, static_cast<int>(all.size()), QStringLiteral("no start position"));
    if (!world.isWalkable(*start))
        return fail(error, startLine,
                    QStringLiteral("the start is not a cell a player can stand on"));
    world.setStart(*start);
    return true;
}

bool readRoomsFile(const QString& text, World& world, QString* error) {
    // POSITION or FROM-TO | no-attack | transport | description; a later line
    // replaces what an earlier one said of the same position.
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 4, error);
        if (!f)
            return false;
        Room room;
        room.description = f->at(3);
        if (const std::optional<QString> problem =
                textProblem(room.description, MaxDescription, true))
            return fail(error, line.number, QStringLiteral("the description: ") + *problem);
        // The file allows only 0 or 1 here.
        const std::optional<int> noAttack = numberIn(f->at(1), 0, 1);
        if (!noAttack)
            return fail(error, line.number,
                        QStringLiteral("no-attack is 0 (attacks allowed) or 1 (forbidden)"));
        room.noAttack = *noAttack;
        // An area such as "010;010-012;011" is a rectangle that includes both corners, here 3 by 2
        // = 6 positions. Only its walkable cells get a copy of the room, and at least one cell
        // must be walkable.
        const QStringList corners = f->at(0).split(QLatin1Char('-'));
        // A single position has no "-" and gives one part; any other count falls through and fails
        // as a position.
        if (corners.size() == 2) {
            const std::optional<Position> from = parsePosition(corners.at(0).trimmed());
            const std::optional<Position> to = parsePosition(corners.at(1).trimmed());
            if (!from || !to || from->x > to->x || from->y > to->y)
                return fail(error, line.number,
                            QStringLiteral("an area is FROM-TO, the top left corner first"));
            if (!f->at(2).isEmpty())
                return fail(error, line.number,
                            QStringLiteral("a transport belongs to one position, not an area"));
            int covered = 0;
            for (int x = from->x; x <= to->x; ++x)
                for (int y = from->y; y <= to->y; ++y)
                    if (world.isWalkable({x, y})) {
                        world.rooms().insert({x, y}, room);
                        ++covered;
                    }
            if (covered == 0)
                return fail(error, line.number,
                            QStringLiteral("the area holds no cell a player can stand on"));
            continue;
        }
        Position at;
        if (!walkablePosition(world, f->at(0), line, &at, error))
            return false;
        if (!f->at(2).isEmpty()) {
            room.transport = parseTransport(world, f->at(2), line, error);
            if (!room.transport)
                return false;
        }
        // insert replaces any earlier room at the same position, including one set by an area.
        world.rooms().insert(at, room);
    }
    // A type 0 transport moves the player on arrival; one into another would
    // move him on and on.
    for (auto it = world.rooms().cbegin(); it != world.rooms().cend(); ++it) {
        if (!it->transport || it->transport->type != 0)
            continue;
        const Room* target = world.roomAt(it->transport->target);
        if (target && target->transport && target->transport->type == 0) {
            *error = QStringLiteral("the type 0 transport at %1 leads to another one at %2")
                         .arg(positionText(it.key()), positionText(it->transport->target));
            return false;
        }
    }
    return true;
}

bool readPeopleFile(const QString& text, World& world, QString* error) {
    // NAME | POSITION | portrait | level | talkative (yes or no)
    QSet<QString> names;
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 5, error);
        if (!f)
            return false;
        NonPlayer person;
        person.name = f->at(0);
        // Longer than any user name, so no player can ever be taken for one.
        bool plain = person.name.size() > 9 && person.name.size() <= 30;
        for (const QChar c : std::as_const(person.name))
            plain = plain && (c.isLetter() || c == QLatin1Char(' ') || c == QLatin1Char('-'));
        if (!plain)
            return fail(error, line.number,
                        QStringLiteral("a name is 10 to 30 letters, spaces or hyphens"));
        // Names are compared in upper case, so "Old Guard Captain" and "OLD GUARD CAPTAIN" count
        // as the same name.
        if (names.contains(person.name.toUpper()))
            return fail(error, line.number, QStringLiteral("%1 is named twice").arg(person.name));
        names.insert(person.name.toUpper());
        if (!walkablePosition(world, f->at(1), line, &person.position, error))
            return false;
        const std::optional<int> portrait = numberIn(f->at(2), 1, PersonPortraits);
        const std::optional<int> level = numberIn(f->at(3), 0, MaxLevel);
        if (!portrait || !level)
            return fail(error, line.number,
                        QStringLiteral("a portrait is 1 to %1 and a level 0 to %2")
                            .arg(PersonPortraits)
                            .arg(MaxLevel));
        // Only the lower-case words yes and no are accepted.
        if (f->at(4) != QLatin1String("yes") && f->at(4) != QLatin1String("no"))
            return fail(error, line.number, QStringLiteral("talkative is yes or no"));
        person.portrait = *portrait;
        person.level = *level;
        person.talkative = f->at(4) == QLatin1String("yes");
        world.nonPlayers().append(person);
    }
    return true;
}

namespace {

// Shared by the items, kit and catalogue readers. It checks picture, type, level and description
// in that order and fills out only when all pass. The braces follow ItemKind's field order:
// picture, type, description, level.
bool readItemKind(const QString& picture, const QString& type, const QString& level,
                  const QString& description, const Line& line, ItemKind* out, QString* error) {
    const std::optional<int> p = numberIn(picture, 1, ItemPictures);
    if (!p)
        return fail(error, line.number,
                    QStringLiteral("an item picture is 1 to %1").arg(ItemPictures));
    if (!itemType(type, line, error))
        return false;
    const std::optional<int> l = numberIn(level, 0, MaxLevel);
    if (!l)
        return fail(error, line.number, QStringLiteral("a level is 0 to %1").arg(MaxLevel));
    if (const std::optional<QString> problem = textProblem(description, MaxItemDescription, false))
        return fail(error, line.number, QStringLiteral("the description: ") + *problem);
    *out = {*p, type, description, *l};
    return true;
}

} // namespace

bool readItemsFile(const QString& text, World& world, QString* error) {
    // POSITION | picture | type | level | description
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 5, error);
        if (!f)
            return false;
        RoomItem item;
        if (!walkablePosition(world, f->at(0), line, &item.position, error) ||
            !readItemKind(f->at(1), f->at(2), f->at(3), f->at(4), line, &item.kind, error))
            return false;
        // Identifiers follow reading order: the third item in the file becomes "R3".
        item.identifier = QStringLiteral("R%1").arg(world.items().size() + 1);
        world.items().append(item);
    }
    return true;
}

bool readKitFile(const QString& text, World& world, QString* error) {
    // picture | type | held (0, 1 left hand, 2 right hand) | repair | power |
    // level | description
    bool handTaken[3] = {false, false, false};
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 7, error);
        if (!f)
            return false;
        KitItem item;
        if (!readItemKind(f->at(0), f->at(1), f->at(5), f->at(6), line, &item.kind, error))
            return false;
        const std::optional<int> held = numberIn(f->at(2), 0, 2);
        const std::optional<int> repair = numberIn(f->at(3), 0, 100);
        // Power may be negative, down to -500.
        const std::optional<int> power = numberIn(f->at(4), -MaxPower, MaxPower);
        if (!held || !repair || !power)
            return fail(error, line.number,
                        QStringLiteral("held is 0, 1 or 2, repair 0 to 100 and power -%1 to %1")
                            .arg(MaxPower));
        // Each hand holds at most one kit item. held 0 may repeat, since its slot is marked but
        // never tested.
        if (*held > 0 && handTaken[*held])
            return fail(error, line.number, QStringLiteral("that hand already holds an item"));
        handTaken[*held] = true;
        item.held = *held;
        item.repair = *repair;
        item.power = *power;
        world.kit().append(item);
    }
    return true;
}

bool readCatalogueFile(const QString& text, World& world, QString* error) {
    // picture | type | level | price | defence | mana | charge | duration |
    // spell kind | rate | name | description
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 12, error);
        if (!f)
            return false;
        CatalogueEntry entry;
        // Field 10, the name, becomes the item kind's description; field 11 is the longer text for
        // the information pane.
        if (!readItemKind(f->at(0), f->at(1), f->at(2), f->at(10), line, &entry.kind, error))
            return false;
        // Each picture may be described only once. This check runs after the kind is read, so a
        // malformed duplicate reports its own problem first.
        if (world.catalogue().contains(entry.kind.picture))
            return fail(error, line.number,
                        QStringLiteral("picture %1 is described twice").arg(entry.kind.picture));
        struct {
            int* out;
            int low;
            int high;
            const char* what;
        } numbers[] = {
            {&entry.price, 0, MaxPrice, "the price"},
            {&entry.defence, 0, MaxPower, "the defence"},
            {&entry.manaCost, 0, MaxSpellNumber, "the mana cost"},
            {&entry.chargeSeconds, 0, MaxSpellNumber, "the charge seconds"},
            {&entry.durationSeconds, 0, MaxSpellNumber, "the duration seconds"},
            {&entry.spellKind, 0, MaxSpellNumber, "the spell kind"},
            {&entry.spellRate, 0, MaxSpellNumber, "the spell rate"},
        };
        // Fields 3 to 9 fill the table's seven numbers in order, each with its own range and
        // message. A price of 2000000, for example, fails as "the price is a whole number from 0
        // to 1000000".
        for (int i = 0; i < 7; ++i) {
            const std::optional<int> n = numberIn(f->at(3 + i), numbers[i].low, numbers[i].high);
            if (!n)
                return fail(error, line.number,
                            QStringLiteral("%1 is a whole number from %2 to %3")
                                .arg(QLatin1String(numbers[i].what))
                                .arg(numbers[i].low)
                                .arg(numbers[i].high));
            *numbers[i].out = *n;
        }
        if (const std::optional<QString> problem =
                textProblem(f->at(11), MaxCatalogueDescription, false))
            return fail(error, line.number, QStringLiteral("the description: ") + *problem);
        entry.description = f->at(11);
        world.catalogue().insert(entry.kind.picture, entry);
    }
    return true;
}

bool readShopsFile(const QString& text, World& world, QString* error) {
    // POSITION | type | picture | count: a stock line of the shop there
    static const QStringList types{QStringLiteral("DEMON"), QStringLiteral("POTION"),
                                   QStringLiteral("SPELL"), QStringLiteral("GENERAL")};
    // Each line adds one stock line. The first line at a position creates the shop and fixes its
    // type, so a shop with five items takes five lines that repeat the position and type.
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 4, error);
        if (!f)
            return false;
        Position at;
        if (!walkablePosition(world, f->at(0), line, &at, error))
            return false;
        const QString& type = f->at(1);
        if (!types.contains(type))
            return fail(error, line.number,
                        QStringLiteral("a shop's type is DEMON, POTION, SPELL or GENERAL"));
        const std::optional<int> picture = numberIn(f->at(2), 1, ItemPictures);
        // The picture must already be in the catalogue, so without catalogue.txt every line here
        // fails.
        if (!picture || !world.catalogue().contains(*picture))
            return fail(error, line.number,
                        QStringLiteral("the picture is not one of the catalogue's"));
        const std::optional<int> count = numberIn(f->at(3), 0, MaxStockCount);
        if (!count)
            return fail(error, line.number,
                        QStringLiteral("a stock count is 0 to %1").arg(MaxStockCount));
        auto shop = std::find_if(world.shops().begin(), world.shops().end(),
                                 [&](const Shop& s) { return s.position == at; });
        // The exit cell is checked only when the shop is created: a POTION shop at 050;050 needs
        // 051;050 to be walkable, and any other type needs 050;051.
        if (shop == world.shops().end()) {
            // The client steps the player out south, or east from a potion shop.
            const Position out =
                stepFrom(at, type == QLatin1String("POTION") ? Direction::East : Direction::South);
            if (!world.isWalkable(out))
                return fail(error, line.number,
                            QStringLiteral("the way out of the shop (%1) is not a cell a player "
                                           "can stand on")
                                .arg(positionText(out)));
            world.shops().append({at, type, {}});
            // Points at the shop just appended, so the checks below treat new and existing shops
            // alike.
            shop = world.shops().end() - 1;
        } else if (shop->type != type) {
            return fail(error, line.number,
                        QStringLiteral("the shop there is a %1 shop").arg(shop->type));
        }
        if (std::any_of(shop->stock.cbegin(), shop->stock.cend(),
                        [&](const StockLine& s) { return s.picture == *picture; }))
            return fail(error, line.number, QStringLiteral("the shop stocks that picture already"));
        // A shop holds at most 50 different pictures.
        if (shop->stock.size() >= MaxStockLines)
            return fail(error, line.number,
                        QStringLiteral("a shop stocks at most %1 items").arg(MaxStockLines));
        shop->stock.append({*picture, *count});
    }
    return true;
}

bool readCreaturesFile(const QString& text, World& world, QString* error) {
    // NAME | health | attack | defence | experience | respawn seconds | weapon
    QSet<QString> named;
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 7, error);
        if (!f)
            return false;
        // Each line gives fighting numbers to a person from people.txt, matched by name without
        // regard to case. A creature that is not one of the people, or that is named twice, fails.
        const QString name = f->at(0).toUpper();
        const auto person =
            std::find_if(world.nonPlayers().begin(), world.nonPlayers().end(),
                         [&](const NonPlayer& n) { return n.name.toUpper() == name; });
        if (person == world.nonPlayers().end())
            return fail(error, line.number,
                        QStringLiteral("%1 is not one of the people").arg(f->at(0)));
        if (named.contains(name))
            return fail(error, line.number, QStringLiteral("%1 is named twice").arg(f->at(0)));
        named.insert(name);
        const std::optional<int> health = numberIn(f->at(1), 1, 100000);
        const std::optional<int> attack = numberIn(f->at(2), 0, 10000);
        const std::optional<int> defence = numberIn(f->at(3), 0, 10000);
        const std::optional<int> experience = numberIn(f->at(4), 0, 1000000);
        // The respawn runs from 1 second up to 86400 seconds, and health may not be 0.
        const std::optional<int> respawn = numberIn(f->at(5), 1, 86400);
        if (!health || !attack || !defence || !experience || !respawn)
            return fail(error, line.number,
                        QStringLiteral("health is 1 to 100000, attack and defence 0 to 10000, "
                                       "experience 0 to 1000000, the re-spawn 1 to 86400 "
                                       "seconds"));
        // An empty weapon is allowed; any other is checked as one-byte text of at most 40
        // characters.
        if (!f->at(6).isEmpty()) {
            if (const std::optional<QString> problem = textProblem(f->at(6), 40, false))
                return fail(error, line.number, QStringLiteral("the weapon: ") + *problem);
        }
        // Replaces the person's fighter, which stays empty for people who have no line here.
        person->fighter = Fighter{*health, *attack, *defence, *experience, *respawn, f->at(6)};
    }
    return true;
}

bool readLevelsFile(const QString& text, World& world, QString* error) {
    // level | experience at which it starts; level 1 starts at 0 and is not
    // written.
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 2, error);
        if (!f)
            return false;
        const std::optional<int> level = numberIn(f->at(0), 2, LevelTable::MostLevels);
        bool ok = false;
        const qint64 experience = f->at(1).toLongLong(&ok);
        // Experience is read as a 64-bit number. A bad level, a bad number and a refusal by
        // LevelTable::add all give the same message.
        if (!level || !ok || !world.levels().add(*level, experience))
            return fail(error, line.number,
                        QStringLiteral("levels go up one at a time from 2 to %1, each starting "
                                       "at more experience than the one before, at most %2")
                            .arg(LevelTable::MostLevels)
                            .arg(LevelTable::MostExperience));
    }
    return true;
}

std::optional<World> readWorld(const QString& folder, QString* error) {
    World world;
    using Reader = bool (*)(const QString&, World&, QString*);
    // Listed in reading order, because later readers rely on what earlier ones put in the world,
    // as walkablePosition relies on the map.
    const struct {
        const char* file;
        Reader read;
        bool optional; // a world without shops needs neither; levels.txt may be missing
    } files[] = {
        {"map.txt", readMapFile, false},       {"rooms.txt", readRoomsFile, false},
        {"people.txt", readPeopleFile, false}, {"items.txt", readItemsFile, false},
        {"kit.txt", readKitFile, false},       {"catalogue.txt", readCatalogueFile, true},
        {"shops.txt", readShopsFile, true},    {"creatures.txt", readCreaturesFile, true},
        {"levels.txt", readLevelsFile, true},
    };
    for (const auto& f : files) {
        const QString path = QDir(folder).filePath(QLatin1String(f.file));
        // Only a missing optional file is skipped. An optional file that exists but cannot be
        // opened or read still fails, and a missing required file fails at open with the system's
        // error.
        if (f.optional && !QFileInfo::exists(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = path + QStringLiteral(": ") + file.errorString();
            return std::nullopt;
        }
        QString problem;
        // The reader's "line N: reason" message follows the path, and the partly built world is
        // dropped.
        if (!f.read(textFromBytes(file.readAll()), world, &problem)) {
            *error = path + QStringLiteral(" ") + problem;
            return std::nullopt;
        }
    }
    return world;
}

} // namespace gloomveil::server
