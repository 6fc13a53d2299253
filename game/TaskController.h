#pragma once

#include "GameScreenLink.h"
#include "TaskJournal.h"

#include <QString>

#include <functional>
#include <optional>

namespace gloomveil {

class InformationList;
struct WorldState;

/// Tasks and the journal: the catalogue (TASKLIST) and the journal
/// (MYTASKLIST) read on arrival, SHOWTASK, the progress commands, and the
/// journal button, which shows the journal's tree on its page. The tree is
/// drawn again after every change while the game screen is loaded.
class TaskController {
public:
    struct Needs {
        WorldState& world;
        const LoadedScreen& screen;
        std::function<void(const QString&)> playSound; // never throws
        /// Where task ids naming no task are reported.
        InformationList& infoList;
    };

    explicit TaskController(Needs needs);

    /// The bulk texts, the text after their keyword's colon.
    void readTaskList(const QString& text);
    void readMyTaskList(const QString& text);

    void onShowTask(const QString& text);
    void onTaskComplete(const QString& text);      // PTASK-COMPLETE
    void onTaskUncomplete(const QString& text);    // PTASK-UNCOMPLETE
    void onSubTaskComplete(const QString& text);   // STASK-COMPLETE
    void onSubTaskUncomplete(const QString& text); // STASK-UNCOMPLETE

    /// cmdJournal: the journal's page in front with its tree drawn afresh.
    void showJournal();
    /// DisplayTasks: the tree drawn from the journal.
    void DisplayTasks();

private:
    void progress(TaskJournal::Progress kind, const QString& text, bool told);
    /// The command's task id when it names a task; else it is reported
    /// and nothing.
    std::optional<QString> taskOf(const QString& text);

    Needs m_needs;
};

} // namespace gloomveil
