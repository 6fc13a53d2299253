/*
 * Stores levels and unspent points in stat_points, next to the accounts table reached through the
 * same database. find() joins the two and falls back to the account's level while no stat_points
 * row exists. raiseTo() and spend() reread that state inside a transaction before writing both
 * tables, so each check and its writes work on the same rows. Statistic column names come only
 * from columnOf's fixed strings and are never taken from client text.
 */
#include "LevelStore.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstdio>

namespace gloomveil::server {

namespace {

// The accounts table's columns; never built from what a client sends.
QString columnOf(LevelStore::Stat stat) {
    switch (stat) {
    case LevelStore::Stat::Strength:
        return QStringLiteral("strength");
    case LevelStore::Stat::Dexterity:
        return QStringLiteral("dexterity");
    case LevelStore::Stat::Constitution:
        return QStringLiteral("constitution");
    case LevelStore::Stat::Charm:
        return QStringLiteral("charm");
    case LevelStore::Stat::Wisdom:
        return QStringLiteral("wisdom");
    case LevelStore::Stat::Intelligence:
        // Intelligence leaves the switch for the final return, which also answers any value
        // outside the enum.
        break;
    }
    return QStringLiteral("intelligence");
}

} // namespace

std::optional<LevelStore::Stat> LevelStore::statOfCommand(const QString& name) {
    static const QHash<QString, Stat> stats{
        {QStringLiteral("STRENGTH"), Stat::Strength}, {QStringLiteral("DEX"), Stat::Dexterity},
        {QStringLiteral("CONST"), Stat::Constitution}, {QStringLiteral("CHARM"), Stat::Charm},
        {QStringLiteral("WISDOM"), Stat::Wisdom},     {QStringLiteral("INT"), Stat::Intelligence},
    };
    // Names are trimmed but matched case-sensitively: " DEX " is found, "dex" is not.
    const auto it = stats.constFind(name.trimmed());
    return it == stats.cend() ? std::nullopt : std::optional<Stat>(*it);
}

LevelStore::LevelStore(const QString& dataFolder)
    : m_file(dataFolder, QStringLiteral("levels")) {}

bool LevelStore::open(QString* error) {
    return m_file.open({QStringLiteral("CREATE TABLE IF NOT EXISTS stat_points ("
                                       "name TEXT PRIMARY KEY NOT NULL, "
                                       "level INTEGER NOT NULL, unspent INTEGER NOT NULL)")},
                       error);
}

std::optional<LevelState> LevelStore::find(const QString& name) const {
    // Before his first level-up here, the level his account was made with.
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("SELECT a.level, s.level, s.unspent FROM accounts a "
                             "LEFT JOIN stat_points s ON s.name = a.name WHERE a.name = ?"));
    q.addBindValue(name);
    if (!run(q) || !q.next())
        return std::nullopt;
    // With no stat_points row yet, the account's level is used, raised to at least 1, with nothing
    // unspent: an account level of 0 gives {1, 0}.
    if (q.value(1).isNull())
        return LevelState{std::max(1, q.value(0).toInt()), 0};
    return LevelState{q.value(1).toInt(), q.value(2).toInt()};
}

bool LevelStore::raiseTo(const QString& name, int level) {
    return m_file.inTransaction([&] {
        // The state is reread inside the transaction, so the comparison and the point count rest
        // on the row this write replaces.
        const std::optional<LevelState> now = find(name);
        if (!now || level <= now->level)
            return false;
        QSqlQuery q(m_file.database());
        q.prepare(QStringLiteral(
            "INSERT INTO stat_points (name, level, unspent) VALUES (?, ?, ?) "
            "ON CONFLICT(name) DO UPDATE SET level = excluded.level, unspent = excluded.unspent"));
        q.addBindValue(name);
        q.addBindValue(level);
        // Example: level 2 with 1 unspent raised to 4 stores level 4 and 1 + 2 = 3 unspent points.
        q.addBindValue(now->unspent + (level - now->level));
        if (!run(q))
            return false;
        QSqlQuery account(m_file.database());
        // The account's copy of the level follows, so the lobby and the player information read
        // the same level.
        account.prepare(QStringLiteral("UPDATE accounts SET level = ? WHERE name = ?"));
        account.addBindValue(level);
        account.addBindValue(name);
        return run(account);
    });
}

std::optional<int> LevelStore::statistic(const QString& name, Stat stat) const {
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("SELECT %1 FROM accounts WHERE name = ?").arg(columnOf(stat)));
    q.addBindValue(name);
    if (!run(q) || !q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

LevelStore::Spend LevelStore::spend(const QString& name, Stat stat, int highest) {
    Spend outcome = Spend::Failed;
    // The lambda's bool becomes `committed`. outcome carries the reason out beside it and stays
    // Failed for an unknown player or a failed query.
    const bool committed = m_file.inTransaction([&] {
        const std::optional<LevelState> now = find(name);
        const std::optional<int> value = statistic(name, stat);
        if (!now || !value)
            return false;
        if (now->unspent <= 0) {
            outcome = Spend::NoPoints;
            return false;
        }
        // Example: with highest 50, a statistic already at 50 is refused as AtMost even when
        // points remain.
        if (*value >= highest) {
            outcome = Spend::AtMost;
            return false;
        }
        QSqlQuery points(m_file.database());
        points.prepare(QStringLiteral("UPDATE stat_points SET unspent = unspent - 1 WHERE name = ?"));
        points.addBindValue(name);
        QSqlQuery account(m_file.database());
        account.prepare(
            QStringLiteral("UPDATE accounts SET %1 = %1 + 1 WHERE name = ?").arg(columnOf(stat)));
        account.addBindValue(name);
        if (!run(points) || !run(account))
            return false;
        outcome = Spend::Spent;
        return true;
    });
    // A refusal keeps its own reason; only a Spent whose transaction did not commit is turned into
    // Failed.
    return outcome == Spend::Spent && !committed ? Spend::Failed : outcome;
}

} // namespace gloomveil::server
