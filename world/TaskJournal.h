#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace gloomveil {

/// One row of the task catalogue, its seven columns as text.
struct TaskRow {
    QString parent;      ///< 0: id of the parent task, "0" for a top-level task
    QString name;        ///< 1
    QString description; ///< 2
    QString objectives;  ///< 3: how many objectives the task has
    QString done;        ///< 4: how many are done, as decimal text
    QString inJournal;   ///< 5: "1" once in the journal, else "0"
    QString flag;        ///< 6: a top-level task is listed only when this is exactly "False"
};

/// The game's tasks and the player's journal, for the whole run:
/// `TaskTable` (a row per task id 0 to 999) filled by TASKLIST, and
/// `JournalList`, the task ids the player has been shown in the order they
/// came (MYTASKLIST, SHOWTASK). Ids are decimal texts; every lookup reads
/// them as numbers, and an id outside 0 to 999 names no task.
class TaskJournal {
public:
    static constexpr int TaskRows = 1000;
    static constexpr int JournalSize = 201;
    /// A description is kept up to this many characters (a hundred lines of
    /// the journal's 65): the tree makes a row of every line.
    static constexpr int DescriptionMaximum = 6500;

    TaskJournal();

    /// The row of a task id; null when the id names no task.
    const TaskRow* row(const QString& id) const;
    TaskRow* row(const QString& id);
    std::int16_t TaskCount() const { return m_taskCount; }
    const std::vector<QString>& JournalList() const { return m_journal; }
    std::int16_t JournalCount() const { return m_journalCount; }

    /// TASKLIST: the text after "TASKLIST:". Rows of ids not listed keep
    /// what they held. Records whose id names no task are left out and
    /// reported in the lines returned.
    QStringList RebuildFullTaskList(const QString& sList);
    /// MYTASKLIST: the text after "MYTASKLIST:"; nothing without a "~".
    /// Records whose id names no task are left out and reported.
    QStringList UpdateMyTasks(const QString& sList);
    /// True when the id was added; false when it was there already.
    bool AddJournalEntry(const QString& sJournalID);
    /// SHOWTASK: the task and its sub-tasks (ids 1 to TaskCount) into the
    /// journal. True when the task was new, so the player is told.
    bool showTask(const QString& id);

    enum class Progress { Complete, Uncomplete, SubComplete, SubUncomplete };
    /// PTASK- and STASK- COMPLETE and UNCOMPLETE: the task's done column.
    void progress(Progress kind, const QString& id);

    /// The journal's entries blanked (another player may log in next);
    /// JournalCount stays.
    void ClearJournal();

private:
    std::vector<TaskRow> m_tasks;
    std::int16_t m_taskCount = 0;
    std::vector<QString> m_journal;
    std::int16_t m_journalCount = 0;
};

/// One node of the journal tree: its text, its colour (0x00BBGGRR; a
/// negative value: the tree's own), its children.
struct JournalNode {
    static constexpr std::int32_t DefaultColour = -1;
    static constexpr std::int32_t Open = 192;       // red: objectives remain
    static constexpr std::int32_t Done = 32768;     // green
    static constexpr std::int32_t LastLine = 16711680; // blue: the description's end

    QString text;
    std::int32_t colour = DefaultColour;
    QList<JournalNode> children;

    friend bool operator==(const JournalNode&, const JournalNode&) = default;
};

/// The line that reports a command's task id naming no task (it is
/// ignored).
QStringList ignoredTaskId(const QString& keyword, const QString& id);

/// DisplayJournalItems: the tree of the journal, rebuilt from scratch.
QList<JournalNode> journalTree(const TaskJournal& journal);
/// A description cut at the last blank at or before each 65th character.
QStringList wrapDescription(const QString& description);

} // namespace gloomveil
