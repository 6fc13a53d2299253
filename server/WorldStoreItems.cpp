/*
 * Moves items between the rooms and the characters in the same SQLite file. room_items holds what
 * lies on the ground and carried holds what each character owns; each move deletes the row from
 * one table and inserts it into the other inside one transaction. An item's identifier travels
 * with it through the ident column, so the client sees it under one name whether it lies or is
 * carried. openItems must run before the others, since it adds that column and creates the room
 * tables. exchange also changes gold in the accounts table through the same connection.
 */
#include "WorldStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace gloomveil::server {

namespace {

// Logs the driver's error to stderr and reports failure, so each caller only checks a bool.
bool exec(QSqlQuery& query) {
    if (query.exec())
        return true;
    std::fprintf(stderr, "world store: %s\n", qPrintable(query.lastError().text()));
    return false;
}

// Binds by position, so the list must follow the statement's ? placeholders in exactly their
// order.
void bindAll(QSqlQuery& query, std::initializer_list<QVariant> values) {
    for (const QVariant& v : values)
        query.addBindValue(v);
}

// A row of carried that the character owns, by the identifier the client
// knows it under.
const char* const OwnedItem = "owner = ? AND (ident = ? OR (ident IS NULL AND 'C' || id = ?))";

} // namespace

// Example: row id 12 with no ident gives "C12", and a row that kept a room identifier returns it
// unchanged. The clause matching owned items accepts either form.
QString carriedIdentifier(const QVariant& id, const QVariant& ident) {
    // Items that came from a room keep the identifier they had there.
    const QString kept = ident.toString();
    return kept.isEmpty() ? QStringLiteral("C") + id.toString() : kept;
}

bool WorldStore::openItems(QString* error) {
    QSqlDatabase db = m_file.database();
    {
        // Stores made before items could move have no column for a kept
        // identifier.
        QSqlQuery columns(db);
        bool hasIdent = false;
        if (columns.exec(QStringLiteral("PRAGMA table_info(carried)")))
            while (columns.next())
                hasIdent = hasIdent || columns.value(1).toString() == QLatin1String("ident");
        QSqlQuery alter(db);
        if (!hasIdent && !alter.exec(QStringLiteral("ALTER TABLE carried ADD COLUMN ident TEXT"))) {
            *error = alter.lastError().text();
            return false;
        }
    }
    // seeded holds one marker row per one-time job, keyed by its name, so seedRoomItems can tell a
    // first start from later ones.
    const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS room_items ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, ident TEXT UNIQUE NOT NULL, "
                       "x INTEGER NOT NULL, y INTEGER NOT NULL, picture INTEGER NOT NULL, "
                       "type TEXT NOT NULL, description TEXT NOT NULL, level INTEGER NOT NULL, "
                       "repair INTEGER NOT NULL, power INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS seeded (what TEXT PRIMARY KEY NOT NULL)"),
    };
    for (const QString& sql : statements) {
        QSqlQuery query(db);
        if (!query.exec(sql)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool WorldStore::seedRoomItems(const QList<RoomItem>& items) {
    QSqlDatabase db = m_file.database();
    return m_file.inTransaction([&] {
        QSqlQuery mark(db);
        // OR IGNORE makes a later start insert nothing instead of failing on the primary key; the
        // affected row count then tells the two cases apart.
        mark.prepare(QStringLiteral("INSERT OR IGNORE INTO seeded (what) VALUES ('room_items')"));
        if (!exec(mark))
            return false;
        if (mark.numRowsAffected() == 0)
            return true; // seeded on an earlier start
        // room_items.ident is UNIQUE, so two world items with one identifier make an insert fail
        // and seeding report false.
        for (const RoomItem& i : items) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO room_items (ident, x, y, picture, type, "
                                     "description, level, repair, power) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            bindAll(q, {i.identifier, i.position.x, i.position.y, i.kind.picture, i.kind.type,
                        i.kind.description, i.kind.level, i.repair, i.power});
            if (!exec(q))
                return false;
        }
        return true;
    });
}

// Ordering by the autoincrement id works because a drop inserts a fresh row, so the most recently
// dropped items come last. A failed query gives an empty list, the same as no items.
QList<RoomItem> WorldStore::roomItems() const {
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("SELECT ident, x, y, picture, type, description, level, repair, "
                             "power FROM room_items ORDER BY id"));
    QList<RoomItem> items;
    if (!exec(q))
        return items;
    while (q.next()) {
        RoomItem i;
        i.identifier = q.value(0).toString();
        i.position = {q.value(1).toInt(), q.value(2).toInt()};
        i.kind = {q.value(3).toInt(), q.value(4).toString(), q.value(5).toString(),
                  q.value(6).toInt()};
        i.repair = q.value(7).toInt();
        i.power = q.value(8).toInt();
        items.append(i);
    }
    return items;
}

// Matching both the identifier and the position means an item already taken, or lying elsewhere,
// yields nothing. The carried row starts in no hand and stores the room identifier as ident, so it
// keeps the same identifier.
std::optional<CarriedItem> WorldStore::take(const QString& name, const QString& identifier,
                                            Position at) {
    QSqlDatabase db = m_file.database();
    CarriedItem taken;
    const bool done = m_file.inTransaction([&] {
        QSqlQuery find(db);
        find.prepare(QStringLiteral("SELECT picture, type, description, level, repair, power "
                                    "FROM room_items WHERE ident = ? AND x = ? AND y = ?"));
        bindAll(find, {identifier, at.x, at.y});
        if (!exec(find) || !find.next())
            return false;
        taken.identifier = identifier;
        taken.kind = {find.value(0).toInt(), find.value(1).toString(), find.value(2).toString(),
                      find.value(3).toInt()};
        taken.held = 0;
        taken.repair = find.value(4).toInt();
        taken.power = find.value(5).toInt();
        QSqlQuery remove(db);
        remove.prepare(QStringLiteral("DELETE FROM room_items WHERE ident = ?"));
        remove.addBindValue(identifier);
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO carried (owner, picture, type, description, "
                                      "level, held, repair, power, ident) "
                                      "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"));
        bindAll(insert, {name, taken.kind.picture, taken.kind.type, taken.kind.description,
                         taken.kind.level, taken.repair, taken.power, identifier});
        // The insert into carried runs only after the delete removed exactly one row, so the item
        // never ends up both on the ground and carried.
        return exec(remove) && remove.numRowsAffected() == 1 && exec(insert);
    });
    return done ? std::optional<CarriedItem>(taken) : std::nullopt;
}

// The carried row is found through OwnedItem, so both "C"-numbered and kept identifiers work. The
// room row takes the identifier the client used, so a kit item dropped as "C12" is later taken and
// carried as "C12". The hand it was held in is not kept on the ground.
std::optional<RoomItem> WorldStore::drop(const QString& name, const QString& identifier,
                                         Position at) {
    QSqlDatabase db = m_file.database();
    RoomItem dropped;
    const bool done = m_file.inTransaction([&] {
        QSqlQuery find(db);
        find.prepare(QStringLiteral("SELECT id, picture, type, description, level, repair, "
                                    "power FROM carried WHERE ") +
                     QLatin1String(OwnedItem));
        bindAll(find, {name, identifier, identifier});
        if (!exec(find) || !find.next())
            return false;
        const QVariant row = find.value(0);
        dropped.identifier = identifier;
        dropped.position = at;
        dropped.kind = {find.value(1).toInt(), find.value(2).toString(), find.value(3).toString(),
                        find.value(4).toInt()};
        dropped.repair = find.value(5).toInt();
        dropped.power = find.value(6).toInt();
        QSqlQuery remove(db);
        remove.prepare(QStringLiteral("DELETE FROM carried WHERE id = ?"));
        remove.addBindValue(row);
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO room_items (ident, x, y, picture, type, "
                                      "description, level, repair, power) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        bindAll(insert,
                {identifier, at.x, at.y, dropped.kind.picture, dropped.kind.type,
                 dropped.kind.description, dropped.kind.level, dropped.repair, dropped.power});
        // An identifier already lying in a room fails the UNIQUE insert, and that false is what
        // inTransaction reports.
        return exec(remove) && exec(insert);
    });
    return done ? std::optional<RoomItem>(dropped) : std::nullopt;
}

// False unless exactly one owned row matched; SQLite counts a matched row even when held already
// had that value.
bool WorldStore::setHeld(const QString& name, const QString& identifier, int held) {
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("UPDATE carried SET held = ? WHERE ") + QLatin1String(OwnedItem));
    bindAll(q, {held, name, identifier, identifier});
    return exec(q) && q.numRowsAffected() == 1;
}

// The item is deleted first, and the mana is written only if that deleted exactly one row; without
// a mana value only the delete happens. The mana goes through this connection, not the prepared
// statement saveMana uses.
bool WorldStore::useUp(const QString& name, const QString& identifier, std::optional<int> mana) {
    QSqlDatabase db = m_file.database();
    return m_file.inTransaction([&] {
        QSqlQuery remove(db);
        remove.prepare(QStringLiteral("DELETE FROM carried WHERE ") + QLatin1String(OwnedItem));
        bindAll(remove, {name, identifier, identifier});
        if (!exec(remove) || remove.numRowsAffected() != 1)
            return false;
        if (!mana)
            return true;
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE characters SET mana = ? WHERE name = ?"));
        bindAll(update, {*mana, name});
        return exec(update) && update.numRowsAffected() == 1;
    });
}

// Each give moves the item by changing its owner, out of both hands. Because id and ident stay the
// same, the receiver sees the same identifier. Gold leaves only if the payer has at least that
// much: a payer with 20 gold who pays 30 updates no row, and the whole exchange returns false.
bool WorldStore::exchange(const TradeSide& a, const TradeSide& b) {
    QSqlDatabase db = m_file.database();
    const auto give = [&](const TradeSide& from, const TradeSide& to) {
        if (!from.item.isEmpty()) {
            QSqlQuery item(db);
            item.prepare(QStringLiteral("UPDATE carried SET owner = ?, held = 0 WHERE ") +
                         QLatin1String(OwnedItem));
            bindAll(item, {to.name, from.name, from.item, from.item});
            if (!exec(item) || item.numRowsAffected() != 1)
                return false;
        }
        if (from.gold == 0)
            return true;
        QSqlQuery pay(db);
        pay.prepare(
            QStringLiteral("UPDATE accounts SET gold = gold - ? WHERE name = ? AND gold >= ?"));
        bindAll(pay, {from.gold, from.name, from.gold});
        QSqlQuery receive(db);
        receive.prepare(QStringLiteral("UPDATE accounts SET gold = gold + ? WHERE name = ?"));
        bindAll(receive, {from.gold, to.name});
        return exec(pay) && pay.numRowsAffected() == 1 && exec(receive) &&
               receive.numRowsAffected() == 1;
    };
    // With negative gold the pay would add gold and still pass its gold >= ? check; trading with
    // oneself would pay and receive on one row. Both are refused before the transaction starts.
    if (a.gold < 0 || b.gold < 0 || a.name == b.name)
        return false;
    // b's side runs only when a's succeeded, and both run in one transaction.
    return m_file.inTransaction([&] { return give(a, b) && give(b, a); });
}

} // namespace gloomveil::server
