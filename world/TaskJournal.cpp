/*
 * Keeps the task catalogue and the player's journal, and turns them into the journal tree.
 * RebuildFullTaskList fills rows from TASKLIST text and resets the done and inJournal columns of
 * each row it lists. UpdateMyTasks and showTask add ids through AddJournalEntry, which refuses
 * duplicates, and then mark those rows as in the journal. progress edits a row's done column.
 * journalTree walks the journal entries in order, looks each one up through row, and builds a node
 * for each listed top-level task. Row lookups read ids as numbers, but journal entries are
 * compared as exact text.
 */
#include "TaskJournal.h"

#include "IgnoredValues.h"

#include <QStringView>

#include <optional>

namespace gloomveil {

namespace {

constexpr int WrapWidth = 65;
// Texts written into a row's done and inJournal columns; the columns stay text, so later reads go
// through countIn or a plain text comparison.
const QString NotInJournal = QStringLiteral("0");
const QString InJournal = QStringLiteral("1");

/// A decimal id or count; nothing when the text is no whole number.
std::optional<long long> number(QStringView text) {
    bool ok = false;
    // Trimming first lets " 12 " name task 12; a text such as "12a" fails and yields nothing.
    const long long n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

/// The whole-number value of a column; an empty or unreadable one counts as 0.
long long countIn(const QString& text) {
    return number(text).value_or(0);
}

IgnoredValues ignoredTaskIds() {
    return IgnoredValues(QStringLiteral("task ids outside 0 to %1").arg(TaskJournal::TaskRows - 1));
}

/// The "@"-separated fields of each "~"-separated record after the header;
/// none when there is no "~".
QList<QList<QStringView>> recordsAfterHeader(const QString& sList) {
    QList<QList<QStringView>> records;
    // Everything before the first "~" is the header and is dropped; with no "~" at all the result
    // is empty, so a command without records changes nothing.
    const qsizetype header = sList.indexOf(QLatin1Char('~'));
    if (header >= 0)
        for (const QStringView record : QStringView(sList).mid(header + 1).split(QLatin1Char('~')))
            records.append(record.split(QLatin1Char('@')));
    return records;
}

bool sameTask(const QString& a, const QString& b) {
    const std::optional<long long> x = number(a);
    // Both sides must read as numbers, so "007" matches "7", while an unreadable parent never
    // matches anything.
    return x && x == number(b);
}

} // namespace

TaskJournal::TaskJournal()
    : m_tasks(TaskRows)
    , m_journal(JournalSize) {}

const TaskRow* TaskJournal::row(const QString& id) const {
    const std::optional<long long> n = number(id);
    // Only ids 0 to 999 give a row, so "1000", "-1" and "abc" all give null.
    return n && *n >= 0 && *n < TaskRows ? &m_tasks[static_cast<std::size_t>(*n)] : nullptr;
}

TaskRow* TaskJournal::row(const QString& id) {
    return const_cast<TaskRow*>(std::as_const(*this).row(id));
}

QStringList ignoredTaskId(const QString& keyword, const QString& id) {
    IgnoredValues ignored = ignoredTaskIds();
    ignored.add(id);
    return ignored.lines(keyword);
}

QStringList TaskJournal::RebuildFullTaskList(const QString& sList) {
    // m_taskCount counts accepted records, not distinct ids, so a duplicated id is counted twice;
    // showTask uses this count as the upper bound of its sub-task scan.
    m_taskCount = 0;
    IgnoredValues ignored = ignoredTaskIds();
    IgnoredValues cut(QStringLiteral("the rest of descriptions past %1 characters, task ids")
                          .arg(DescriptionMaximum));
    for (const QList<QStringView>& f : recordsAfterHeader(sList)) {
        // A record naming no task is passed over; one short of fields keeps
        // what it has and leaves the rest empty.
        TaskRow* task = row(f.value(0).toString());
        if (!task) {
            ignored.add(f.value(0));
            continue;
        }
        // Fields are read at fixed positions: 1 parent, 2 name, 3 description, 4 flag, 5
        // objectives; a missing field reads as empty.
        task->parent = f.value(1).toString();
        task->name = f.value(2).toString();
        const QStringView description = f.value(3);
        if (description.size() > DescriptionMaximum)
            cut.add(f.value(0));
        task->description = description.left(DescriptionMaximum).toString();
        task->flag = f.value(4).toString();
        task->objectives = f.value(5).toString();
        // Relisting a task clears its progress and journal mark, even when the journal still holds
        // its id.
        task->done = NotInJournal;
        task->inJournal = NotInJournal;
        if (m_taskCount < TaskRows)
            ++m_taskCount;
    }
    return ignored.lines(QStringLiteral("TASKLIST")) + cut.lines(QStringLiteral("TASKLIST"));
}

QStringList TaskJournal::UpdateMyTasks(const QString& sList) {
    IgnoredValues ignored = ignoredTaskIds();
    for (const QList<QStringView>& f : recordsAfterHeader(sList)) {
        const QString id = f.value(0).toString();
        TaskRow* task = row(id);
        if (!task)
            ignored.add(id);
        // An id that is already in the journal, or that finds the journal full, keeps its old done
        // column; the second field of the record is never read.
        if (!task || !AddJournalEntry(id))
            continue;
        task->done = f.value(2).toString();
        task->inJournal = InJournal;
    }
    return ignored.lines(QStringLiteral("MYTASKLIST"));
}

bool TaskJournal::AddJournalEntry(const QString& sJournalID) {
    // A linear scan by exact text, so "7" and "07" count as different entries.
    for (int i = 0; i < m_journalCount; ++i)
        if (m_journal[static_cast<std::size_t>(i)] == sJournalID)
            return false;
    if (m_journalCount < JournalSize) {
        m_journal[static_cast<std::size_t>(m_journalCount++)] = sJournalID;
        return true;
    }
    // Full: a blanked entry takes it, so the journal goes on working after
    // many sessions; with none left the id is not kept.
    for (QString& entry : m_journal)
        if (entry.isEmpty()) {
            entry = sJournalID;
            return true;
        }
    return false;
}

bool TaskJournal::showTask(const QString& id) {
    TaskRow* task = row(id);
    if (!task || !AddJournalEntry(id))
        return false;
    task->inJournal = InJournal;
    // Sub-tasks are searched only among ids 1 to TaskCount, capped at 999; with 40 records, a
    // child whose id is 500 is not found. Children go in as canonical number text.
    for (int sub = 1; sub <= m_taskCount && sub < TaskRows; ++sub) {
        TaskRow& candidate = m_tasks[static_cast<std::size_t>(sub)];
        if (sameTask(candidate.parent, id) && AddJournalEntry(QString::number(sub)))
            candidate.inJournal = InJournal;
    }
    return true;
}

void TaskJournal::progress(Progress kind, const QString& id) {
    TaskRow* task = row(id);
    if (!task)
        return;
    switch (kind) {
    case Progress::Complete:
        task->done = QStringLiteral("1");
        break;
    case Progress::Uncomplete:
        task->done = QStringLiteral("0");
        break;
    case Progress::SubComplete:
        // An unreadable count counts as 0, so SubComplete on "x" gives "1". Nothing stops the
        // count from going below zero: SubUncomplete on "0" gives "-1".
        task->done = QString::number(countIn(task->done) + 1);
        break;
    case Progress::SubUncomplete:
        task->done = QString::number(countIn(task->done) - 1);
        break;
    }
}

void TaskJournal::ClearJournal() {
    // Every entry, not only the first twenty: the next player to log in
    // must not see this one's tasks.
    for (QString& entry : m_journal)
        entry.clear();
}

QStringList wrapDescription(const QString& description) {
    QStringList lines;
    // A view moves along the text: a long description is cut in one pass.
    QStringView rest(description);
    while (rest.size() > WrapWidth) {
        qsizetype blank = rest.left(WrapWidth).lastIndexOf(QLatin1Char(' '));
        // No blank to break at: cut at the width rather than loop for ever.
        const qsizetype skip = blank < 0 ? 0 : 1;
        if (blank < 0)
            blank = WrapWidth;
        lines.append(rest.left(blank).toString());
        rest = rest.mid(blank + skip);
    }
    // The tail is always added, so an empty description gives one empty line, and a text of
    // exactly 65 characters stays whole.
    lines.append(rest.toString());
    return lines;
}

QList<JournalNode> journalTree(const TaskJournal& journal) {
    QList<JournalNode> tree;
    const std::vector<QString>& entries = journal.JournalList();
    const int count = journal.JournalCount();
    const auto progressText = [](const TaskRow& task) {
        return task.name + QStringLiteral("    ") + task.done + QLatin1Char('/') + task.objectives;
    };
    for (int i = 0; i < count; ++i) {
        const QString& id = entries[static_cast<std::size_t>(i)];
        const TaskRow* task = id.isEmpty() ? nullptr : journal.row(id);
        // Blanked entries are skipped, and so are ids that name no task and tasks that are not
        // top-level. An unreadable parent counts as 0, so it is treated as top-level. The flag
        // must be exactly "False".
        if (!task || countIn(task->parent) != 0 || task->flag != QLatin1String("False"))
            continue;
        JournalNode node;
        node.text = progressText(*task);
        // A comparison of numbers, not text: objectives "10" with done "9" is Open; done "10" is
        // Done.
        node.colour = countIn(task->objectives) > countIn(task->done) ? JournalNode::Open
                                                                      : JournalNode::Done;
        const QStringList lines = wrapDescription(task->description);
        for (const QString& line : lines)
            node.children.append({line, JournalNode::DefaultColour, {}});
        // wrapDescription always returns at least one line, so last() always has a child to
        // colour.
        node.children.last().colour = JournalNode::LastLine;
        bool first = true;
        for (int j = 0; j < count; ++j) {
            const QString& subId = entries[static_cast<std::size_t>(j)];
            const TaskRow* sub = subId.isEmpty() ? nullptr : journal.row(subId);
            if (!sub || !sameTask(sub->parent, id))
                continue;
            if (first)
                node.children.append(JournalNode{});
            first = false;
            node.children.append({progressText(*sub), JournalNode::DefaultColour, {}});
        }
        tree.append(node);
    }
    return tree;
}

} // namespace gloomveil
