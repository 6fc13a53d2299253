#include "SqliteFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cstdio>

namespace gloomveil::server {

// The UUID in the connection name gives each object its own named Qt connection to the same file.
SqliteFile::SqliteFile(const QString& dataFolder, const QString& owner)
    : m_path(QDir(dataFolder).filePath(QStringLiteral("gloomveil.sqlite")))
    , m_connectionName(QStringLiteral("gloomveil-") + owner + QLatin1Char('-') +
                       QUuid::createUuid().toString()) {}

SqliteFile::~SqliteFile() {
    // open() may never have been called, in which case there is no connection to close or remove.
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool SqliteFile::open(const QStringList& statements, QString* error, Sync sync) {
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        *error = QStringLiteral("cannot create the data folder");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    QStringList all{
        QStringLiteral("PRAGMA journal_mode=WAL"),
        sync == Sync::PowerCut ? QStringLiteral("PRAGMA synchronous=FULL")
                               : QStringLiteral("PRAGMA synchronous=NORMAL"),
        QStringLiteral("PRAGMA foreign_keys=ON"),
        QStringLiteral("PRAGMA busy_timeout=2000"),
    };
    all += statements;
    for (const QString& sql : std::as_const(all)) {
        QSqlQuery query(db);
        // The first failing statement stops open() and leaves its error text in error.
        if (!query.exec(sql)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

QSqlDatabase SqliteFile::database() const {
    return QSqlDatabase::database(m_connectionName);
}

bool SqliteFile::inTransaction(const std::function<bool()>& work) {
    QSqlDatabase db = database();
    if (!db.transaction())
        return false;
    // The rollback happens only when work returns false; on success the result is the commit's
    // result, so a failed commit also gives false.
    if (!work()) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// A failed query is logged to stderr with its error and its SQL, and false is returned.
bool run(QSqlQuery& query) {
    if (query.exec())
        return true;
    std::fprintf(stderr, "store: %s (%s)\n", qPrintable(query.lastError().text()),
                 qPrintable(query.lastQuery()));
    return false;
}

} // namespace gloomveil::server
