/*
 * Sends quest data to players and records their progress. The constructor frames the whole task
 * catalogue once, and loggedIn sends that frame. playerEntered sends the player's journal from the
 * QuestStore. nodeReached, itemTaken and creatureKilled each pass objectiveMet a kind ("talk",
 * "take" or "kill") and a subject. A message goes to the client only when the store's show or
 * completeObjective call returns true.
 */
#include "QuestHandler.h"

#include "ClientConnection.h"
#include "FrameEncoder.h"
#include "QuestStore.h"
#include "ServerParts.h"
#include "ServerSettings.h"
#include "WorldTexts.h"

namespace gloomveil::server {

QString taskListText(const QList<QuestTask>& tasks) {
    QString text = QStringLiteral("TASKLIST:") + QString::number(tasks.size());
    for (const QuestTask& t : tasks)
        text += QStringLiteral("~%1@%2@").arg(t.id).arg(t.parent) + t.name + QLatin1Char('@') +
                t.description + QLatin1Char('@') + t.flag + QLatin1Char('@') +
                QString::number(t.objectives.size());
    return text;
}

QString myTaskListText(const QList<QuestTask>& tasks, const QList<std::pair<int, int>>& entries) {
    QString text = QStringLiteral("MYTASKLIST:") + QString::number(entries.size());
    for (const auto& [id, done] : entries) {
        // Parent stays 0 for a journal entry whose task is not in the catalogue; for entries
        // {(5,1)} with task 5 under parent 2, the text is "MYTASKLIST:1~5@2@1".
        int parent = 0;
        for (const QuestTask& t : tasks)
            if (t.id == id)
                parent = t.parent;
        text += QStringLiteral("~%1@%2@%3").arg(id).arg(parent).arg(done);
    }
    return text;
}

// The catalogue frame is built once with the configured compression threshold; an empty catalogue
// leaves the frame empty, which loggedIn takes as nothing to send.
QuestHandler::QuestHandler(ServerParts& parts, QuestStore& store, const TalkData& talk)
    : m_parts(parts)
    , m_store(store)
    , m_talk(talk)
    , m_taskListFrame(talk.tasks.isEmpty() ? QByteArray()
                                           : FrameEncoder(parts.settings.compressAbove)
                                                 .frame(taskListText(talk.tasks))) {}

void QuestHandler::loggedIn(ClientConnection& connection) {
    // Alone in its frame, before any journal: the catalogue resets each
    // task's progress at the client.
    if (!m_taskListFrame.isEmpty())
        connection.sendFrame(m_taskListFrame);
}

void QuestHandler::playerEntered(ClientConnection& connection) {
    // Without a catalogue no journal is sent either.
    if (m_talk.tasks.isEmpty())
        return;
    QList<std::pair<int, int>> entries;
    // The journal differs for each player, so its frame is built anew on every entry rather than
    // cached.
    for (const QuestStore::Entry& e : m_store.journal(connection.playerName()))
        entries.append({e.task, e.done});
    connection.sendFrame(
        FrameEncoder(m_parts.settings.compressAbove).frame(myTaskListText(m_talk.tasks, entries)));
}

void QuestHandler::nodeReached(ClientConnection& connection, const QString& subject) {
    for (const QuestTask& task : m_talk.tasks) {
        if (task.shownAt != subject)
            continue;
        // The task and its direct sub-tasks are shown together; deeper descendants are not added.
        QList<int> shown{task.id};
        for (const QuestTask& sub : m_talk.tasks)
            if (sub.parent == task.id)
                shown.append(sub.id);
        // SHOWTASK is sent only when show returns true, and it names only the parent task's id.
        if (m_store.show(connection.playerName(), shown))
            connection.send(QStringLiteral("SHOWTASK:%1").arg(task.id));
    }
    // The talk check comes after showing, so a task shown at this node can have its talk objective
    // on the same subject met on the same visit, progress counting only for tasks in the journal.
    objectiveMet(connection, QStringLiteral("talk"), subject);
}

void QuestHandler::itemTaken(ClientConnection& connection, const CarriedItem& item) {
    // A taken item is matched by its picture number, written as decimal text.
    objectiveMet(connection, QStringLiteral("take"), QString::number(item.kind.picture));
}

void QuestHandler::creatureKilled(ClientConnection& connection, const QString& name) {
    objectiveMet(connection, QStringLiteral("kill"), name);
}

void QuestHandler::objectiveMet(ClientConnection& connection, const QString& kind,
                                const QString& subject) {
    for (const QuestTask& task : m_talk.tasks) {
        for (int k = 0; k < task.objectives.size(); ++k) {
            const TaskObjective& o = task.objectives.at(k);
            // The kind must match exactly and the subject without regard to case; one subject can
            // meet objectives in several tasks at once.
            if (o.kind != kind || o.subject.compare(subject, Qt::CaseInsensitive) != 0)
                continue;
            // When completeObjective returns false no message is sent, so a repeated kill or talk
            // does not send a second completion.
            if (!m_store.completeObjective(connection.playerName(), task.id, k))
                continue;
            // A task of one objective is complete; a larger one counts up.
            connection.send((task.objectives.size() == 1 ? QStringLiteral("PTASK-COMPLETE:%1")
                                                         : QStringLiteral("STASK-COMPLETE:%1"))
                                .arg(task.id));
        }
    }
}

} // namespace gloomveil::server
