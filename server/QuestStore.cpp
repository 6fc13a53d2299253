/*
 * Keeps each player's quest journal in two SQLite tables: journal holds a row per shown task with
 * a running count of objectives done, and objectives_done records which objectives were counted.
 * open must run first. show and completeObjective each do all their writes inside one
 * m_file.inTransaction call. The tables' uniqueness rules, not anything held in memory, decide
 * whether a task or objective is new.
 */
#include "QuestStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace gloomveil::server {

QuestStore::QuestStore(const QString& dataFolder)
    : m_file(dataFolder, QStringLiteral("quests")) {}

QuestStore::~QuestStore() = default;

// The UNIQUE (name, task) and the objectives_done primary key are what make the INSERT OR IGNORE
// statements below skip repeats.
bool QuestStore::open(QString* error) {
    return m_file.open(
        {
        QStringLiteral("CREATE TABLE IF NOT EXISTS journal (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "name TEXT NOT NULL, task INTEGER NOT NULL, done INTEGER NOT NULL "
                       "DEFAULT 0, UNIQUE (name, task))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS objectives_done (name TEXT NOT NULL, "
                       "task INTEGER NOT NULL, objective INTEGER NOT NULL, "
                       "PRIMARY KEY (name, task, objective))"),
        },
        error);
}

QList<QuestStore::Entry> QuestStore::journal(const QString& name) const {
    QList<Entry> entries;
    QSqlQuery q(m_file.database());
    // AUTOINCREMENT ids only grow, so ordering by id gives the order tasks were shown; a failed
    // query yields the same empty list as an empty journal.
    q.prepare(QStringLiteral("SELECT task, done FROM journal WHERE name = ? ORDER BY id"));
    q.addBindValue(name);
    if (!run(q))
        return entries;
    while (q.next())
        entries.append({q.value(0).toInt(), q.value(1).toInt()});
    return entries;
}

bool QuestStore::show(const QString& name, const QList<int>& tasks) {
    QSqlDatabase db = m_file.database();
    // An empty list returns false without touching the store. For tasks {5, 51, 52} with 5 already
    // listed, the first insert affects 0 rows and the call fails; with only 51 listed, that insert
    // is ignored and the call still succeeds.
    return !tasks.isEmpty() && m_file.inTransaction([&] {
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            QSqlQuery add(db);
            add.prepare(QStringLiteral("INSERT OR IGNORE INTO journal (name, task) VALUES (?, ?)"));
            add.addBindValue(name);
            add.addBindValue(tasks.at(i));
            // Shown already: nothing more to do, and nothing changes.
            if (!run(add) || (i == 0 && add.numRowsAffected() != 1))
                return false;
        }
        return true;
    });
}

std::optional<int> QuestStore::completeObjective(const QString& name, int task, int objective) {
    QSqlDatabase db = m_file.database();
    std::optional<int> done;
    const bool counted = m_file.inTransaction([&] {
        QSqlQuery mark(db);
        // The SELECT with WHERE EXISTS inserts only when the task is in his journal; a repeated
        // objective or a missing task affects 0 rows, so the count below is raised at most once
        // per objective.
        mark.prepare(QStringLiteral("INSERT OR IGNORE INTO objectives_done (name, task, objective) "
                                    "SELECT ?, ?, ? WHERE EXISTS (SELECT 1 FROM journal WHERE "
                                    "name = ? AND task = ?)"));
        for (const QVariant& v : {QVariant(name), QVariant(task), QVariant(objective),
                                  QVariant(name), QVariant(task)})
            mark.addBindValue(v);
        if (!run(mark) || mark.numRowsAffected() != 1)
            return false;
        QSqlQuery count(db);
        count.prepare(
            QStringLiteral("UPDATE journal SET done = done + 1 WHERE name = ? AND task = ?"));
        count.addBindValue(name);
        count.addBindValue(task);
        QSqlQuery read(db);
        read.prepare(QStringLiteral("SELECT done FROM journal WHERE name = ? AND task = ?"));
        read.addBindValue(name);
        read.addBindValue(task);
        if (!run(count) || !run(read) || !read.next())
            return false;
        done = read.value(0).toInt();
        return true;
    });
    // done is set inside the transaction, so it is returned only when inTransaction also reports
    // success.
    return counted ? done : std::nullopt;
}

} // namespace gloomveil::server
