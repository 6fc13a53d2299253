/*
 * Applies the server's task messages to the task journal in WorldState, then redraws the journal
 * tree on its page after each change. Bulk lists rebuild or update the journal, and any lines they
 * return go to the information list. Single-task commands pass through taskOf, which reports an id
 * naming no task and drops that command. Scroll messages need a loaded screen; the sound does not.
 */
#include "TaskController.h"

#include "Dispatcher.h"
#include "GenericCommands.h"
#include "InformationList.h"
#include "JournalPage.h"
#include "WorldState.h"
#include "frmGame.h"

namespace gloomveil {

namespace {

// The scrolling messages' own red (0x00BBGGRR).
constexpr std::uint32_t MessageRed = 255;
// Tab index that showJournal selects.
constexpr int JournalTab = 4;

} // namespace

TaskController::TaskController(Needs needs)
    : m_needs(std::move(needs)) {}

void TaskController::readTaskList(const QString& text) {
    m_needs.infoList.addLines(m_needs.world.Tasks.RebuildFullTaskList(text));
    DisplayTasks();
}

void TaskController::readMyTaskList(const QString& text) {
    m_needs.infoList.addLines(m_needs.world.Tasks.UpdateMyTasks(text));
    DisplayTasks();
}

// The id is the trimmed text after the command's keyword; an id the journal lacks gets a line
// built from the keyword and id in the information list instead.
std::optional<QString> TaskController::taskOf(const QString& text) {
    const QString id = commandArguments(text).trimmed();
    if (m_needs.world.Tasks.row(id))
        return id;
    m_needs.infoList.addLines(ignoredTaskId(commandKeyword(text), id));
    return std::nullopt;
}

void TaskController::onShowTask(const QString& text) {
    const std::optional<QString> id = taskOf(text);
    // No message or sound when showTask returns false.
    if (!id || !m_needs.world.Tasks.showTask(*id))
        return;
    // The tree waits until the journal is shown next.
    if (frmGame* screen = m_needs.screen.get())
        screen->DisplayScrollMessage(QStringLiteral("Journal Item Added"), MessageRed);
    if (m_needs.playSound)
        m_needs.playSound(QStringLiteral("Drop.wav"));
}

void TaskController::onTaskComplete(const QString& text) {
    // Only the complete commands pass true and show "Objective Complete"; the uncomplete ones
    // update silently.
    progress(TaskJournal::Progress::Complete, text, true);
}

void TaskController::onTaskUncomplete(const QString& text) {
    progress(TaskJournal::Progress::Uncomplete, text, false);
}

void TaskController::onSubTaskComplete(const QString& text) {
    progress(TaskJournal::Progress::SubComplete, text, true);
}

void TaskController::onSubTaskUncomplete(const QString& text) {
    progress(TaskJournal::Progress::SubUncomplete, text, false);
}

void TaskController::progress(TaskJournal::Progress kind, const QString& text, bool told) {
    const std::optional<QString> id = taskOf(text);
    if (!id)
        return;
    m_needs.world.Tasks.progress(kind, *id);
    if (told) {
        if (frmGame* screen = m_needs.screen.get())
            screen->DisplayScrollMessage(QStringLiteral("Objective Complete"), MessageRed);
    }
    DisplayTasks();
}

void TaskController::showJournal() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    // Other tabs are reset before the journal tab is selected, and SetButtons runs after the tree
    // is drawn.
    screen->ResetOtherTabs();
    screen->selectTab(JournalTab);
    DisplayTasks();
    screen->SetButtons();
}

void TaskController::DisplayTasks() {
    // Nothing is drawn when there is no screen or no journal page.
    if (frmGame* screen = m_needs.screen.get())
        if (JournalPage* page = screen->journalPage())
            page->showTree(journalTree(m_needs.world.Tasks));
}

} // namespace gloomveil
