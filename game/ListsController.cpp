#include "ListsController.h"

#include "CarriedPages.h"
#include "CommandSender.h"
#include "Dispatcher.h"
#include "GameLists.h"
#include "GameParts.h"
#include "GenericCommands.h"
#include "InformationList.h"
#include "ListParsers.h"
#include "PeopleColumn.h"
#include "RoomItemsColumn.h"

#include <QScopeGuard>

namespace gloomveil {

ListsController::ListsController(Parts parts)
    : m_parts(std::move(parts)) {}

void ListsController::onItemsCarried(const QString& text) {
    const ListScreen screen = m_parts.screen();
    // A list that cannot be read leaves the lists emptied: the pages show
    // that too before the error is reported.
    const auto redraw = qScopeGuard([&screen] {
        if (screen.carried)
            screen.carried->displayAll();
    });
    // Without a screen there is no gold label to add to; the server's gold
    // entries are answered all the same.
    const QString gold = screen.frame ? screen.frame->goldLabel() : QString();
    const CarriedItemsUpdate update =
        applyItemsCarried(m_parts.lists, commandArguments(text), gold);
    m_parts.infoList.addLines(update.ignored);
    if (screen.frame && !update.outbound.isEmpty())
        screen.frame->setGoldLabel(update.goldLabel);
    for (const QString& reply : update.outbound)
        m_parts.sender.SendCommand(reply);
}

void ListsController::onRoomItems(const QString& text) {
    const ListScreen screen = m_parts.screen();
    const auto redraw = qScopeGuard([&screen] {
        if (screen.roomItems)
            screen.roomItems->DisplayItemsInRoom();
    });
    m_parts.infoList.addLines(
        applyRoomItems(m_parts.lists, commandArguments(text), commandKeyword(text)));
}

void ListsController::onRoomPeople(const QString& text) {
    const ListScreen screen = m_parts.screen();
    // The movement buttons wait for this list; a list that cannot be read
    // must not leave the player unable to move.
    const auto redraw = qScopeGuard([&screen] {
        if (screen.people)
            screen.people->DisplayUsers({});
        if (screen.movement)
            screen.movement->SetButtons();
    });
    m_parts.infoList.addLines(
        applyRoomPeople(m_parts.lists, commandArguments(text), commandKeyword(text)));
}

void ListsController::onArrived(const QString& text) {
    QStringList ignored;
    applyArrived(m_parts.lists, commandArguments(text), &ignored);
    m_parts.infoList.addLines(ignored);
    if (PeopleColumn* people = m_parts.screen().people)
        people->DisplayUsers({});
}

void ListsController::onDeparted(const QString& text) {
    removePerson(commandArguments(text));
}

void ListsController::removePerson(const QString& name) {
    GameLists& lists = m_parts.lists;
    // Only a selection in force is drawn again around its person.
    const QString selected = lists.TargetSelected ? selectedPlayerName(lists) : QString();
    const PersonRemoval removal = removeUserFromList(lists, name);
    const ListScreen screen = m_parts.screen();
    if (!screen.people)
        return;
    if (removal.selectedPersonRemoved) {
        // The target is gone, and with him the spell charged at him and a
        // conversation with him.
        if (screen.spells)
            screen.spells->ResetSpellCharge();
        if (m_parts.selectedPersonGone)
            m_parts.selectedPersonGone();
        screen.people->hideSelectionOutline();
        screen.people->hideTargetButtons();
    }
    screen.people->DisplayUsers(selected);
}

} // namespace gloomveil
