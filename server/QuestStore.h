#pragma once

#include "SqliteFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace gloomveil::server {

/// Each player's journal: the tasks he has been shown, in the order they
/// came, with how many of their objectives he has done, and which
/// objectives those are. It shares the data folder's SQLite file; every
/// change is one committed transaction.
class QuestStore {
public:
    explicit QuestStore(const QString& dataFolder);
    ~QuestStore();
    QuestStore(const QuestStore&) = delete;
    QuestStore& operator=(const QuestStore&) = delete;

    bool open(QString* error);

    struct Entry {
        int task = 0;
        int done = 0;
    };
    /// His journal in the order it grew.
    QList<Entry> journal(const QString& name) const;
    /// The tasks (a top-level task first, then its sub-tasks) come into his
    /// journal together; false when the first was there already (nothing
    /// changes then) or the store failed.
    bool show(const QString& name, const QList<int>& tasks);
    /// His objective (by its place in the task) is done: the task's count
    /// afterwards, or nothing when it was done already, the task is not in
    /// his journal, or the store failed.
    std::optional<int> completeObjective(const QString& name, int task, int objective);

private:
    SqliteFile m_file;
};

} // namespace gloomveil::server
