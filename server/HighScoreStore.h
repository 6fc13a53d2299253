#pragma once

#include "SqliteFile.h"

#include <QString>

#include <cstdint>

namespace gloomveil::server {

/// The shooter's one record (score, who set it, the day in yyyy-mm-dd) in
/// the data folder's SQLite file. A new record and its prize go in one
/// transaction: the record only rises, and each accepted record pays its
/// setter once.
class HighScoreStore {
public:
    struct Record {
        std::int64_t score = 0;
        QString name;
        QString day;
    };

    explicit HighScoreStore(const QString& dataFolder);
    bool open(QString* error);

    Record record() const;
    /// Stores the record and adds the prize to the player's gold when the
    /// score beats the stored one; false (nothing changed) otherwise.
    bool accept(const QString& player, std::int64_t score, const QString& day, int prize);

private:
    SqliteFile m_file;
};

} // namespace gloomveil::server
