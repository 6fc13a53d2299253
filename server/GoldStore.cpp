/*
 * Keeps each player's bank balance in a bank table beside the accounts table, whose gold column is
 * the gold in hand, and moves gold between the two. balancesIn reads both figures in one joined
 * query, so it needs the bank table that open creates. inBank and bankTransfer both use that
 * query; bankTransfer runs it inside its transaction, so its check and its writes see the same
 * rows. bankTransfer accepts a client's reported balances only when they keep the stored total.
 * takeGold removes gold with one guarded UPDATE.
 */
#include "GoldStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace gloomveil::server {

namespace {

// The LEFT JOIN with COALESCE gives a bank balance of 0 to a player who has no bank row yet.
// nullopt comes back only when the account is missing or the query does not run or return a row.
std::optional<GoldStore::Balances> balancesIn(const QSqlDatabase& db, const QString& name) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT a.gold, COALESCE(b.balance, 0) FROM accounts a "
                             "LEFT JOIN bank b ON b.name = a.name WHERE a.name = ?"));
    q.addBindValue(name);
    if (!run(q) || !q.next())
        return std::nullopt;
    return GoldStore::Balances{q.value(0).toLongLong(), q.value(1).toLongLong()};
}

} // namespace

GoldStore::GoldStore(const QString& dataFolder)
    : m_file(dataFolder, QStringLiteral("gold")) {}

GoldStore::~GoldStore() = default;

bool GoldStore::open(QString* error) {
    return m_file.open(
        {
            QStringLiteral("CREATE TABLE IF NOT EXISTS bank (name TEXT PRIMARY KEY NOT NULL, "
                           "balance INTEGER NOT NULL CHECK (balance >= 0))"),
        },
        error);
}

qint64 GoldStore::inBank(const QString& name) const {
    const std::optional<Balances> held = balancesIn(m_file.database(), name);
    return held ? held->bank : 0;
}

GoldStore::Transfer GoldStore::bankTransfer(const QString& name, const Balances& reported,
                                            qint64* handChange) {
    // Negative figures are refused before the store is touched, so they can never reach the
    // balance check or the writes.
    if (reported.hand < 0 || reported.bank < 0)
        return Transfer::Refused;
    QSqlDatabase db = m_file.database();
    Transfer result = Transfer::Failed;
    const bool stored = m_file.inTransaction([&] {
        // What the store holds decides, read inside the transaction.
        const std::optional<Balances> held = balancesIn(db, name);
        if (!held)
            return false;
        // The total must match. Held 100 in hand and 50 in bank with reported 30 and 120 passes
        // (150 each way) and sets handChange to 30 - 100 = -70. Reported 30 and 130 is Refused.
        if (reported.hand + reported.bank != held->hand + held->bank) {
            result = Transfer::Refused;
            return false;
        }
        *handChange = reported.hand - held->hand;
        QSqlQuery hand(db);
        hand.prepare(QStringLiteral("UPDATE accounts SET gold = ? WHERE name = ?"));
        hand.addBindValue(reported.hand);
        hand.addBindValue(name);
        QSqlQuery bank(db);
        // The upsert creates the bank row on a player's first deposit and overwrites it
        // afterwards; the CHECK in open keeps the balance from going below 0.
        bank.prepare(QStringLiteral("INSERT INTO bank (name, balance) VALUES (?, ?) "
                                    "ON CONFLICT(name) DO UPDATE SET balance = excluded.balance"));
        bank.addBindValue(name);
        bank.addBindValue(reported.bank);
        return run(hand) && run(bank);
    });
    // A false return from the lambda leaves result as Failed unless the total check set it to
    // Refused.
    return stored ? Transfer::Done : result;
}

bool GoldStore::takeGold(const QString& name, qint64 amount) {
    // Amounts below 1 are refused, so a negative amount can never add gold through the subtraction
    // below.
    if (amount < 1)
        return false;
    QSqlQuery take(m_file.database());
    take.prepare(QStringLiteral("UPDATE accounts SET gold = gold - ? WHERE name = ? AND gold >= ?"));
    take.addBindValue(amount);
    take.addBindValue(name);
    take.addBindValue(amount);
    // One statement: its own transaction, checked by its WHERE.
    return run(take) && take.numRowsAffected() == 1;
}

} // namespace gloomveil::server
