/*
 * Stores clans in two SQLite tables. `clans` maps each clan name to its leader; `clan_members`
 * maps each member to one clan, and its id records the order in which members joined. open must
 * run first so the tables exist. Lookups read outside a transaction, while create, join and leave
 * each run inside inTransaction, so a failing statement leaves no partial change. Clan names
 * compare case-insensitively; member names compare exactly.
 */
#include "ClanStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace gloomveil::server {

ClanStore::ClanStore(const QString& dataFolder)
    : m_file(dataFolder, QStringLiteral("clans")) {}

ClanStore::~ClanStore() = default;

bool ClanStore::open(QString* error) {
    // Tables are created only when absent, so existing clans survive a restart.
    return m_file.open(
        {QStringLiteral("CREATE TABLE IF NOT EXISTS clans ("
                        "name TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, leader TEXT NOT NULL)"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS clan_members ("
                        "id INTEGER PRIMARY KEY AUTOINCREMENT, member TEXT UNIQUE NOT NULL, "
                        "clan TEXT NOT NULL COLLATE NOCASE)")},
        error);
}

std::optional<Group> ClanStore::groupOf(const QString& member) const {
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("SELECT clan FROM clan_members WHERE member = ?"));
    q.addBindValue(member);
    // A member in no clan and a failed query both give nothing.
    if (!run(q) || !q.next())
        return std::nullopt;
    // The clan name stored in the member's row is looked up again to get the leader and the member
    // list.
    return group(q.value(0).toString());
}

std::optional<Group> ClanStore::group(const QString& name) const {
    const QSqlDatabase db = m_file.database();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name, leader FROM clans WHERE name = ?"));
    q.addBindValue(name);
    if (!run(q) || !q.next())
        return std::nullopt;
    // The name is taken from the stored row, so its stored spelling is returned even when the
    // caller used a different case.
    Group g{q.value(0).toString(), q.value(1).toString(), {}};
    QSqlQuery members(db);
    // ORDER BY id lists members in join order, with the founder first.
    members.prepare(QStringLiteral("SELECT member FROM clan_members WHERE clan = ? ORDER BY id"));
    members.addBindValue(g.name);
    // A failing member query discards the whole group instead of returning one without members.
    if (!run(members))
        return std::nullopt;
    while (members.next())
        g.members.append(members.value(0).toString());
    return g;
}

bool ClanStore::create(const QString& name, const QString& leader) {
    QSqlDatabase db = m_file.database();
    return m_file.inTransaction([&] {
        QSqlQuery clan(db);
        clan.prepare(QStringLiteral("INSERT INTO clans (name, leader) VALUES (?, ?)"));
        clan.addBindValue(name);
        clan.addBindValue(leader);
        QSqlQuery member(db);
        member.prepare(QStringLiteral("INSERT INTO clan_members (member, clan) VALUES (?, ?)"));
        member.addBindValue(leader);
        member.addBindValue(name);
        // A taken name or a leader already in a clan breaks a constraint.
        return clan.exec() && member.exec();
    });
}

bool ClanStore::join(const QString& name, const QString& member) {
    QSqlDatabase db = m_file.database();
    return m_file.inTransaction([&] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO clan_members (member, clan) "
                                 "SELECT ?, name FROM clans WHERE name = ?"));
        q.addBindValue(member);
        q.addBindValue(name);
        // INSERT…SELECT adds a row only when the clan exists, so one affected row separates
        // success from an unknown clan. The UNIQUE member column refuses a member who already has
        // a clan.
        return q.exec() && q.numRowsAffected() == 1;
    });
}

bool ClanStore::leave(const QString& member) {
    QSqlDatabase db = m_file.database();
    return m_file.inTransaction([&] {
        QSqlQuery clanOf(db);
        clanOf.prepare(QStringLiteral("SELECT clan FROM clan_members WHERE member = ?"));
        clanOf.addBindValue(member);
        // A member in no clan makes the transaction fail, and nothing changes.
        if (!run(clanOf) || !clanOf.next())
            return false;
        const QString clan = clanOf.value(0).toString();
        QSqlQuery remove(db);
        remove.prepare(QStringLiteral("DELETE FROM clan_members WHERE member = ?"));
        remove.addBindValue(member);
        if (!run(remove))
            return false;
        // The clan goes with its last member; else the longest-standing
        // member leads when the leader left.
        QSqlQuery drop(db);
        // Both statements are prepared before either runs. drop runs first, so when it deletes the
        // clan, lead finds no row to update.
        drop.prepare(QStringLiteral("DELETE FROM clans WHERE name = ? AND NOT EXISTS "
                                    "(SELECT 1 FROM clan_members WHERE clan = ?)"));
        drop.addBindValue(clan);
        drop.addBindValue(clan);
        QSqlQuery lead(db);
        lead.prepare(QStringLiteral(
            "UPDATE clans SET leader = (SELECT member FROM clan_members WHERE clan = ? "
            "ORDER BY id LIMIT 1) WHERE name = ? AND leader = ?"));
        lead.addBindValue(clan);
        lead.addBindValue(clan);
        lead.addBindValue(member);
        // Example: A (id 1, leader), B (id 4) and C (id 7). When A leaves, the subquery picks B,
        // the lowest remaining id. When B leaves instead, the leader is not B, so lead changes
        // nothing.
        return run(drop) && run(lead);
    });
}

} // namespace gloomveil::server
