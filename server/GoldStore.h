#pragma once

#include "SqliteFile.h"

#include <QString>

#include <optional>

namespace gloomveil::server {

/// Each player's gold in the bank, and the changes to his gold in hand that
/// the bank, gifts and thieves make. It shares the data folder's SQLite file
/// with the accounts (whose gold column is the gold in hand); every change
/// is one committed transaction that checks what the store holds.
class GoldStore {
public:
    explicit GoldStore(const QString& dataFolder);
    ~GoldStore();
    GoldStore(const GoldStore&) = delete;
    GoldStore& operator=(const GoldStore&) = delete;

    bool open(QString* error);

    struct Balances {
        qint64 hand = 0;
        qint64 bank = 0;
    };
    /// His gold in the bank; 0 for an unknown player or when the store fails.
    qint64 inBank(const QString& name) const;

    enum class Transfer { Done, Refused, Failed };
    /// The balances a client reports after a deposit or withdrawal: stored
    /// only when both are 0 or more and together they are the gold he
    /// holds, so no gold is made or lost between hand and bank. When done,
    /// handChange is how much his gold in hand grew (less than 0: shrank).
    Transfer bankTransfer(const QString& name, const Balances& reported, qint64* handChange);

    /// Takes amount (1 or more) of his gold in hand; false, and nothing
    /// taken, when he has less or the store fails.
    bool takeGold(const QString& name, qint64 amount);

private:
    SqliteFile m_file;
};

} // namespace gloomveil::server
