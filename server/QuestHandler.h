#pragma once

#include "TalkData.h"

#include <QByteArray>
#include <QString>

namespace gloomveil::server {

class ClientConnection;
class QuestStore;
struct CarriedItem;
struct ServerParts;

/// The quests: the catalogue of tasks sent to each player once after his
/// login ("TASKLIST:"), his journal when he enters the world
/// ("MYTASKLIST:"), a task shown when he reaches its node in a conversation
/// ("SHOWTASK:"), and its objectives done as he talks, takes items and
/// kills ("PTASK-COMPLETE:" for a task of one objective, "STASK-COMPLETE:"
/// otherwise). Progress counts only for tasks in his journal, each
/// objective once, and is kept in the store.
class QuestHandler {
public:
    QuestHandler(ServerParts& parts, QuestStore& store, const TalkData& talk);

    void loggedIn(ClientConnection& connection);
    void playerEntered(ClientConnection& connection);
    void nodeReached(ClientConnection& connection, const QString& subject);
    void itemTaken(ClientConnection& connection, const CarriedItem& item);
    void creatureKilled(ClientConnection& connection, const QString& name);

private:
    /// Every objective of this kind and subject is done by the player.
    void objectiveMet(ClientConnection& connection, const QString& kind, const QString& subject);

    ServerParts& m_parts;
    QuestStore& m_store;
    const TalkData& m_talk;
    const QByteArray m_taskListFrame; // empty: no tasks
};

/// "TASKLIST:" count, then "~" and id "@" parent "@" name "@" description
/// "@" flag "@" objectives per task.
QString taskListText(const QList<QuestTask>& tasks);
/// "MYTASKLIST:" count, then "~" and id "@" parent "@" done per entry; the
/// count alone (no "~") for an empty journal.
QString myTaskListText(const QList<QuestTask>& tasks, const QList<std::pair<int, int>>& entries);

} // namespace gloomveil::server
