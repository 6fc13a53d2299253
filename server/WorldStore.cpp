/*
 * Keeps each character's position, mana and carried items in SQLite tables, reached through two
 * connections made on the same data folder. open creates the character tables, lets openItems add
 * the item tables and the kept-identifier column, then prepares the step and mana updates on the
 * second connection; it must succeed before any other call. find and create work through the first
 * connection, while savePosition and saveMana reuse their prepared statements on the second.
 */
#include "WorldStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace gloomveil::server {

WorldStore::WorldStore(const QString& dataFolder)
    : m_file(dataFolder, QStringLiteral("world"))
    , m_figures(dataFolder, QStringLiteral("world-figures")) {}

WorldStore::~WorldStore() = default;

bool WorldStore::open(QString* error) {
    const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS characters ("
                       "name TEXT PRIMARY KEY NOT NULL, x INTEGER NOT NULL, y INTEGER NOT NULL, "
                       "mana INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS carried ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "owner TEXT NOT NULL REFERENCES characters(name) ON DELETE CASCADE, "
                       "picture INTEGER NOT NULL, type TEXT NOT NULL, description TEXT NOT NULL, "
                       "level INTEGER NOT NULL, held INTEGER NOT NULL, repair INTEGER NOT NULL, "
                       "power INTEGER NOT NULL)"),
    };
    // Order matters: the tables must exist before the updates below are prepared, because SQLite
    // rejects preparing a statement that names a missing table. m_figures opens with no statements
    // of its own and the ProcessCrash sync level.
    if (!m_file.open(statements, error) || !openItems(error) ||
        !m_figures.open({}, error, SqliteFile::Sync::ProcessCrash))
        return false;
    m_savePosition = QSqlQuery(m_figures.database());
    m_saveMana = QSqlQuery(m_figures.database());
    if (!m_savePosition.prepare(
            QStringLiteral("UPDATE characters SET x = ?, y = ? WHERE name = ?")) ||
        !m_saveMana.prepare(QStringLiteral("UPDATE characters SET mana = ? WHERE name = ?"))) {
        *error = m_savePosition.lastError().text() + m_saveMana.lastError().text();
        return false;
    }
    return true;
}

// Returns nothing both for an unknown name and when either query fails, so a caller cannot tell
// the two apart. Items come in id order, so a new character's kit lists in the order it was
// inserted.
std::optional<CharacterState> WorldStore::find(const QString& name) const {
    const QSqlDatabase db = m_file.database();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT x, y, mana FROM characters WHERE name = ?"));
    q.addBindValue(name);
    if (!run(q) || !q.next())
        return std::nullopt;
    CharacterState c;
    c.position = {q.value(0).toInt(), q.value(1).toInt()};
    c.mana = q.value(2).toInt();
    QSqlQuery items(db);
    items.prepare(QStringLiteral("SELECT id, picture, type, description, level, held, repair, "
                                 "power, ident FROM carried WHERE owner = ? ORDER BY id"));
    items.addBindValue(name);
    if (!run(items))
        return std::nullopt;
    while (items.next()) {
        CarriedItem i;
        // Column 8 is ident, added by openItems: a kit item has none and gets "C" plus its row id,
        // while a taken item keeps its room identifier.
        i.identifier = carriedIdentifier(items.value(0), items.value(8));
        i.kind = {items.value(1).toInt(), items.value(2).toString(), items.value(3).toString(),
                  items.value(4).toInt()};
        i.held = items.value(5).toInt();
        i.repair = items.value(6).toInt();
        i.power = items.value(7).toInt();
        c.carried.append(i);
    }
    return c;
}

// Mana is left to its column default of 0. A name already present fails the primary key, and any
// failing insert makes the lambda return false, which is what inTransaction reports. Kit rows get
// no ident, so their identifiers become "C" plus the row id.
bool WorldStore::create(const QString& name, Position at, const QList<KitItem>& kit) {
    QSqlDatabase db = m_file.database();
    return m_file.inTransaction([&] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO characters (name, x, y) VALUES (?, ?, ?)"));
        q.addBindValue(name);
        q.addBindValue(at.x);
        q.addBindValue(at.y);
        if (!run(q))
            return false;
        for (const KitItem& k : kit) {
            QSqlQuery item(db);
            item.prepare(QStringLiteral("INSERT INTO carried (owner, picture, type, description, "
                                        "level, held, repair, power) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v :
                 {QVariant(name), QVariant(k.kind.picture), QVariant(k.kind.type),
                  QVariant(k.kind.description), QVariant(k.kind.level), QVariant(k.held),
                  QVariant(k.repair), QVariant(k.power)})
                item.addBindValue(v);
            if (!run(item))
                return false;
        }
        return true;
    });
}

bool WorldStore::savePosition(const QString& name, Position at) {
    // One statement is one transaction in SQLite; it is in the file when it returns.
    QSqlQuery& q = m_savePosition;
    q.bindValue(0, at.x);
    q.bindValue(1, at.y);
    q.bindValue(2, name);
    // Requiring exactly one changed row turns an unknown name into false rather than a silent
    // no-op; saveMana checks the same way.
    return run(q) && q.numRowsAffected() == 1;
}

bool WorldStore::saveMana(const QString& name, int mana) {
    QSqlQuery& q = m_saveMana;
    q.bindValue(0, mana);
    q.bindValue(1, name);
    return run(q) && q.numRowsAffected() == 1;
}

} // namespace gloomveil::server
