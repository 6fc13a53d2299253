/*
 * Keeps each account's kill and re-spawn counts and experience in the "combat" database, and moves
 * a re-spawned character in it. Every update goes through updateOne, which fails unless exactly
 * one row changes, so an unknown name gives no result rather than silent success. NULL counts are
 * treated as 0 and capped, and a re-spawn's three changes are made in one transaction.
 */
#include "CombatStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace gloomveil::server {

namespace {

/// Runs an UPDATE that must change exactly one row.
bool updateOne(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // Zero rows, which happens for an unknown name, fails just as more than one row does.
    return run(q) && q.numRowsAffected() == 1;
}

} // namespace

CombatStore::CombatStore(const QString& dataFolder)
    : m_file(dataFolder, QStringLiteral("combat")) {}

bool CombatStore::open(QString* error) {
    return m_file.open({}, error);
}

CombatStore::KillStats CombatStore::killStats(const QString& name) const {
    // Counts stay zero when no row is found or the query fails.
    KillStats stats;
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("SELECT kills, respawns FROM accounts WHERE name = ?"));
    q.addBindValue(name);
    if (run(q) && q.next()) {
        stats.kills = q.value(0).toInt();
        stats.respawns = q.value(1).toInt();
    }
    return stats;
}

std::optional<CombatStore::KillStats> CombatStore::addKill(const QString& killer) {
    // The counts stay within the 16 bits the client's labels are read as.
    if (!updateOne(m_file.database(),
                   QStringLiteral("UPDATE accounts SET kills = MIN(COALESCE(kills, 0) + 1, 32767) "
                                  "WHERE name = ?"),
                   {killer}))
        return std::nullopt;
    return killStats(killer);
}

std::optional<qint64> CombatStore::addExperience(const QString& name, qint64 amount) {
    // Experience is capped at 2147483647 and then read back, so the caller gets the stored total,
    // not the amount added.
    if (!updateOne(m_file.database(),
                   QStringLiteral("UPDATE accounts SET experience = "
                                  "MIN(COALESCE(experience, 0) + ?, 2147483647) WHERE name = ?"),
                   {amount, name}))
        return std::nullopt;
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("SELECT experience FROM accounts WHERE name = ?"));
    q.addBindValue(name);
    if (!run(q) || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

std::optional<CombatStore::KillStats> CombatStore::respawn(const QString& name, Position at) {
    // The position update and the respawn count must each change one row. The held flags may
    // change any number, including none for empty hands. && stops at the first failing step, and
    // the lambda's result decides the transaction.
    const bool done = m_file.inTransaction([&] {
        const QSqlDatabase db = m_file.database();
        QSqlQuery hands(db);
        hands.prepare(QStringLiteral("UPDATE carried SET held = 0 WHERE owner = ?"));
        hands.addBindValue(name);
        return updateOne(db, QStringLiteral("UPDATE characters SET x = ?, y = ? WHERE name = ?"),
                         {at.x, at.y, name}) &&
               run(hands) &&
               updateOne(db,
                         QStringLiteral("UPDATE accounts SET respawns = "
                                        "MIN(COALESCE(respawns, 0) + 1, 32767) WHERE name = ?"),
                         {name});
    });
    // With no result, CombatHandler::respawn leaves the player alive where he fell.
    if (!done)
        return std::nullopt;
    return killStats(name);
}

} // namespace gloomveil::server
