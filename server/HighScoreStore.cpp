/*
 * Keeps the single high-score row in SQLite and raises it together with the setter's gold. open()
 * creates the table and seeds row 1, and record() reads that row. accept() makes a conditional
 * raise and then the payment inside one inTransaction call, so a refused raise or a failed payment
 * makes accept false.
 */
#include "HighScoreStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace gloomveil::server {

HighScoreStore::HighScoreStore(const QString& dataFolder)
    : m_file(dataFolder, QStringLiteral("highscore")) {}

// The CHECK limits the table to row 1, and OR IGNORE leaves an existing record untouched on every
// later open.
bool HighScoreStore::open(QString* error) {
    // One row: the record. Until somebody sets one it is 0 by nobody.
    return m_file.open(
        {QStringLiteral("CREATE TABLE IF NOT EXISTS high_score ("
                        "id INTEGER PRIMARY KEY CHECK (id = 1), score INTEGER NOT NULL, "
                        "name TEXT NOT NULL, day TEXT NOT NULL)"),
         QStringLiteral("INSERT OR IGNORE INTO high_score (id, score, name, day) "
                        "VALUES (1, 0, '', '')")},
        error);
}

HighScoreStore::Record HighScoreStore::record() const {
    Record record;
    QSqlQuery q(m_file.database());
    q.prepare(QStringLiteral("SELECT score, name, day FROM high_score WHERE id = 1"));
    // When the read fails, the default Record (score 0, empty name and day) is returned.
    if (run(q) && q.next()) {
        record.score = q.value(0).toLongLong();
        record.name = q.value(1).toString();
        record.day = q.value(2).toString();
    }
    return record;
}

bool HighScoreStore::accept(const QString& player, std::int64_t score, const QString& day,
                            int prize) {
    return m_file.inTransaction([&] {
        QSqlDatabase db = m_file.database();
        // The store, not the caller's copy, decides whether the score beats
        // the record.
        QSqlQuery rise(db);
        // "score < ?" refuses ties as well as lower scores: no row changes and the lambda returns
        // false.
        rise.prepare(QStringLiteral(
            "UPDATE high_score SET score = ?, name = ?, day = ? WHERE id = 1 AND score < ?"));
        rise.addBindValue(static_cast<qint64>(score));
        rise.addBindValue(player);
        rise.addBindValue(day);
        rise.addBindValue(static_cast<qint64>(score));
        if (!run(rise) || rise.numRowsAffected() != 1)
            return false;
        QSqlQuery pay(db);
        // Gold is capped at 2147483647. A name with no account row changes nothing here and makes
        // the whole accept false.
        pay.prepare(QStringLiteral(
            "UPDATE accounts SET gold = MIN(gold + ?, 2147483647) WHERE name = ?"));
        pay.addBindValue(prize);
        pay.addBindValue(player);
        return run(pay) && pay.numRowsAffected() == 1;
    });
}

} // namespace gloomveil::server
