#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

namespace gloomveil::server {

/// One connection of a store to the server's database file
/// (gloomveil.sqlite in the data folder), with the settings every store
/// shares: a commit is in the file when it returns, so a crash or kill right
/// after loses nothing; foreign keys hold; a store waits a moment for
/// another's lock instead of failing.
class SqliteFile {
public:
    /// How far a committed transaction survives.
    enum class Sync {
        /// A power cut too: the log is flushed to the disk on every commit.
        PowerCut,
        /// The server killed or crashed (the system holds the write-ahead
        /// log); a power cut may take the last commits before the next
        /// flush (a checkpoint, or any PowerCut commit). For figures a
        /// player re-reports all the time (where he stands, his mana), whose
        /// flush per change would cap the whole server at the disk's few
        /// hundred flushes a second.
        ProcessCrash,
    };

    /// `owner` names the connection in Qt's registry (one per store).
    SqliteFile(const QString& dataFolder, const QString& owner);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    /// Creates the data folder, opens the file and runs the store's own
    /// statements (its tables) in order; false with the reason in error.
    bool open(const QStringList& statements, QString* error, Sync sync = Sync::PowerCut);
    QSqlDatabase database() const;
    /// Runs the work in one transaction: committed when it returns true,
    /// rolled back when it returns false. False when it did not commit.
    bool inTransaction(const std::function<bool()>& work);
    const QString& path() const { return m_path; }

private:
    QString m_path;
    QString m_connectionName;
};

/// Runs a prepared statement; a failure is logged with the database's
/// reason and the statement, and answered false.
bool run(QSqlQuery& query);

} // namespace gloomveil::server
