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
    /// His gold in hand and in the bank; nothing for an unknown player or
    /// when the store fails.
    std::optional<Balances> balances(const QString& name) const;

    enum class Transfer { Done, Refused, Failed };
    /// The balances a client reports after a deposit or withdrawal: stored
    /// only when both are 0 or more and together they are the gold he
    /// holds, so no gold is made or lost between hand and bank.
    Transfer bankTransfer(const QString& name, const Balances& reported);

    /// Takes amount (1 or more) of his gold in hand; his gold afterwards, or
    /// nothing when he has less (or the store fails) and nothing changed.
    std::optional<qint64> takeGold(const QString& name, qint64 amount);

private:
    SqliteFile m_file;
};

} // namespace gloomveil::server
