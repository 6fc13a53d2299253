/*
 * Links the contacts panel, the players grid and the add, delete and chat buttons to the Contacts
 * table and the chat sessions. A click reaches selectPlayer or selectContactSlot, which records a
 * grid name or a 1-based position and enables the buttons that fit. chatWithSelected,
 * addSelectedPlayer and deleteSelectedContact then act on what was recorded. Server contact
 * commands replace or edit the rows, and each change ends in redraw, which draws the three rows
 * from the current offset and opens or closes their chat sessions. m_selectionFromGrid records
 * where the last selection came from, which decides what survives a grid reset or a new list.
 */
#include "ContactsController.h"

#include "CommandSender.h"
#include "ContactRules.h"
#include "ContactsPanel.h"
#include "Conversions.h"
#include "Dispatcher.h"
#include "GenericCommands.h"
#include "InformationList.h"
#include "SessionState.h"
#include "SocialState.h"
#include "UserDialogs.h"
#include "frmChat.h"

#include <QPushButton>
#include <QTableView>

namespace gloomveil {

ContactsController::ContactsController(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts)) {
    frmChat& chat = m_parts.chat;
    ContactsPanel* panel = chat.contactsPanel();
    connect(panel, &ContactsPanel::slotClicked, this, &ContactsController::selectContactSlot);
    // Selecting first means chatWithSelected reads the contact just double-clicked.
    connect(panel, &ContactsPanel::slotDoubleClicked, this, [this](int k) {
        selectContactSlot(k);
        chatWithSelected();
    });
    connect(panel->cmdContactsUp(), &QPushButton::clicked, this, &ContactsController::scrollUp);
    connect(panel->cmdContactsDown(), &QPushButton::clicked, this, &ContactsController::scrollDown);
    connect(chat.cmdContactAdd(), &QPushButton::clicked, this,
            &ContactsController::addSelectedPlayer);
    connect(chat.cmdContactDelete(), &QPushButton::clicked, this,
            &ContactsController::deleteSelectedContact);
    connect(chat.cmdContactChat(), &QPushButton::clicked, this,
            &ContactsController::chatWithSelected);
    connect(chat.grdUsersConnected(), &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Column 0 of the grid holds the player's name.
        selectPlayer(index.siblingAtColumn(0).data().toString());
    });
    // Connected to the model present at construction; the grid must already have its model.
    connect(chat.grdUsersConnected()->model(), &QAbstractItemModel::modelReset, this,
            &ContactsController::gridRowsChanged);
}

void ContactsController::DisplayContacts(int iDisplayOffset) {
    const Contacts& contacts = m_parts.social.contacts();
    ChatSessions& sessions = m_parts.social.sessions();
    ContactsPanel* panel = m_parts.chat.contactsPanel();
    for (int k = 1; k <= ContactsPanel::SlotCount; ++k) {
        // Picture k shows row offset + k - 1; with offset 2, picture 3 shows row 4.
        const Contact contact = contacts.row(iDisplayOffset + k - 1);
        if (contact.isEmpty()) {
            panel->showEmpty(k);
            continue;
        }
        // A negative result means this contact has no chat session.
        const int item = sessions.ChatExists(contact.name);
        if (contact.isOnline()) {
            if (item < 0)
                sessions.addSession(contact.name, QStringLiteral("Chatting with ") + contact.name +
                                                      QStringLiteral(" .....\r"));
        } else {
            if (item >= 0)
                sessions.removeSession(item);
            // An offline contact is also taken out of the strip, whether or not he had a session.
            m_parts.social.strip().removeNamed(contact.name);
        }
        panel->showContact(k, contact.pictureNumber.toInt(), contact.name, contact.isOnline());
    }
}

void ContactsController::redraw() {
    DisplayContacts(m_parts.social.contacts().ContactDisplayOffset());
}

void ContactsController::RemoveContactFromList(const QString& sUserName) {
    m_parts.social.contacts().removeFirstNamed(sUserName);
    redraw();
}

void ContactsController::UpdateContacts(const QString& sWho, bool bLoggedIn) {
    m_parts.social.contacts().setOnline(sWho, bLoggedIn);
    redraw();
}

void ContactsController::ClearSelectedContact() {
    m_parts.social.contacts().setSelectedContactSlot(0);
    // The player name chosen in the grid is kept; clearSelection clears that too.
    m_parts.chat.contactsPanel()->hideHighlight();
    m_parts.chat.cmdContactAdd()->setEnabled(false);
    m_parts.chat.cmdContactDelete()->setEnabled(false);
    m_parts.chat.cmdContactChat()->setEnabled(false);
}

void ContactsController::clearSelection() {
    ClearSelectedContact();
    m_parts.social.contacts().setSelectedPlayerName(QString());
    m_parts.chat.grdUsersConnected()->clearSelection();
    // Nothing is selected now, so a later grid reset clears no buttons.
    m_selectionFromGrid = false;
}

void ContactsController::gridRowsChanged() {
    // The grid is read again whenever a player comes, goes or changes
    // status: the highlighted player stays highlighted while he is listed;
    // once he is gone, his selection is no longer in force.
    Contacts& contacts = m_parts.social.contacts();
    const QString name = contacts.SelectedPlayerName();
    // No grid selection: nothing to keep or drop.
    if (name.isEmpty())
        return;
    QTableView* grid = m_parts.chat.grdUsersConnected();
    const QAbstractItemModel* rows = grid->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->index(row, 0).data().toString() == name) {
            // The model reset loses the view's selection, so the listed player's row is selected
            // again.
            grid->selectRow(row);
            return;
        }
    }
    contacts.setSelectedPlayerName(QString());
    // Only a selection made in the grid loses its buttons; a picture's selection outlives the
    // player leaving the grid.
    if (m_selectionFromGrid)
        ClearSelectedContact();
}

void ContactsController::selectPlayer(const QString& name) {
    // Clearing first leaves only the buttons that fit this player enabled.
    ClearSelectedContact();
    m_selectionFromGrid = true;
    Contacts& contacts = m_parts.social.contacts();
    contacts.setSelectedPlayerName(name);
    // Nobody adds, deletes or chats with himself.
    if (TrimOrEmpty(name) == TrimOrEmpty(m_parts.state.CurrentUserNameUpper))
        return;
    m_parts.chat.cmdContactChat()->setEnabled(true);
    // IsCurrentContact also selects that contact's position, so Delete and Chat then act on his
    // row.
    if (contacts.IsCurrentContact(name))
        m_parts.chat.cmdContactDelete()->setEnabled(true);
    else
        m_parts.chat.cmdContactAdd()->setEnabled(true);
}

void ContactsController::selectContactSlot(int k) {
    // A picture's selection replaces the grid's: one selection is in force.
    clearSelection();
    Contacts& contacts = m_parts.social.contacts();
    // The position counts over all rows: offset 4 and picture 2 give position 6, which is row 5.
    const int position = k + contacts.ContactDisplayOffset();
    contacts.setSelectedContactSlot(position);
    const Contact contact = contacts.row(position - 1);
    // An empty picture is still recorded as the selected position, but gets neither Delete nor the
    // highlight frame.
    if (!TrimOrEmpty(contact.name).isEmpty()) {
        m_parts.chat.cmdContactDelete()->setEnabled(true);
        m_parts.chat.contactsPanel()->HighlightContact(k);
    }
    // A blank row is never online, so an empty picture leaves Chat off.
    m_parts.chat.cmdContactChat()->setEnabled(contact.isOnline());
}

void ContactsController::chatWithSelected() {
    // The contact selected last, on a picture or in the grid; else the
    // player selected in the grid.
    const Contacts& contacts = m_parts.social.contacts();
    // selectedRow() is -1 while the slot is "0", so the grid's player name is used instead.
    const QString name = contacts.selectedRow() >= 0 ? contacts.row(contacts.selectedRow()).name
                                                     : contacts.SelectedPlayerName();
    if (TrimOrEmpty(name).isEmpty())
        return;
    ChatSessions& sessions = m_parts.social.sessions();
    // A negative number means no session yet; one is opened before the chat switches to him.
    if (sessions.GetChatSessionNumber(name) < 0)
        sessions.AddChatSession(name);
    m_parts.chat.setChatWith(name);
}

bool ContactsController::confirm(const QString& question) {
    frmChat& chat = m_parts.chat;
    // A chat window whose top lines up with the main window's puts the question lower down (6000)
    // than otherwise (1000).
    const bool besideMain = chat.frameGeometry().top() == m_parts.mainWindow.frameGeometry().top();
    const bool wasShown = chat.isVisible();
    chat.hide();
    const bool yes = m_parts.dialogs.showMessage(question, true, 0, besideMain ? 6000 : 1000);
    // The window is hidden so that it cannot cover the question; it comes
    // back afterwards, or the lobby would have no chat until the next login.
    const SessionState& state = m_parts.state;
    if (wasShown && state.SessionConnected && !state.ClosingDown)
        chat.show();
    return yes;
}

void ContactsController::addSelectedPlayer() {
    // The command is "ADD-CONTACT:" followed by this player's upper-case name, "@" and the player
    // chosen in the grid, e.g. "ADD-CONTACT:A@B".
    if (confirm(QStringLiteral("Are you sure you want to add this contact to your list? ")))
        m_parts.sender.SendCommand(QStringLiteral("ADD-CONTACT:") +
                                   m_parts.state.CurrentUserNameUpper + QLatin1Char('@') +
                                   m_parts.social.contacts().SelectedPlayerName());
}

void ContactsController::deleteSelectedContact() {
    const Contacts& contacts = m_parts.social.contacts();
    // With nothing selected, row(-1) is blank and the name is empty.
    const QString name = contacts.row(contacts.selectedRow()).name;
    // Nobody to delete: never ask about nobody.
    if (TrimOrEmpty(name).isEmpty()) {
        m_parts.chat.cmdContactDelete()->setEnabled(false);
        return;
    }
    // The contact named when the question went up: a fresh list arriving
    // while it is up must not turn the player's Yes into nothing.
    if (confirm(QStringLiteral("Are you sure you want to delete this contact from your list? ")))
        m_parts.sender.SendCommand(QStringLiteral("DELETE-CONTACT:") +
                                   m_parts.state.CurrentUserNameUpper + QLatin1Char('@') + name);
    // Delete is disabled whether the answer was yes or no.
    m_parts.chat.cmdContactDelete()->setEnabled(false);
}

void ContactsController::scrollDown() {
    // The highlight frames a picture, not a row, so the selection is dropped before the rows move
    // under it.
    ClearSelectedContact();
    if (m_parts.social.contacts().scrollDown())
        redraw();
}

void ContactsController::scrollUp() {
    ClearSelectedContact();
    if (m_parts.social.contacts().scrollUp())
        redraw();
}

void ContactsController::onContacts(const QString& text) {
    const QString payload = commandArguments(text);
    // Read whole before anything changes: a bad entry leaves the list as it was.
    QStringList ignored;
    // Parsing happens before the rows are touched; the entries it could not use are reported to
    // the information list.
    const QList<ContactEntry> entries = parseContactList(payload, &ignored);
    m_parts.infoList.addLines(ignored);
    Contacts& contacts = m_parts.social.contacts();
    // The selected contact's name is kept so the selection can be tested once the rows are
    // replaced.
    const QString selected = contacts.row(contacts.selectedRow()).name;
    contacts.clearRows();
    // All three pictures are blanked, so an empty list shows three EMPTY pictures even though no
    // redraw follows.
    for (int k = 1; k <= ContactsPanel::SlotCount; ++k)
        m_parts.chat.contactsPanel()->showEmpty(k);
    for (const ContactEntry& entry : entries)
        contacts.AddContactDisplay(entry.name, entry.pictureNumber, entry.online);
    // With no entries, the EMPTY pictures set above are left as they are.
    if (!entries.isEmpty())
        redraw();
    // The rows were replaced: a grid row's selection is weighed again against
    // the new list; a picture's stays while the same contact stands there.
    if (m_selectionFromGrid && !contacts.SelectedPlayerName().isEmpty())
        selectPlayer(contacts.SelectedPlayerName());
    else if (selected.isEmpty() || contacts.row(contacts.selectedRow()).name != selected)
        ClearSelectedContact();
}

void ContactsController::onContactAdd(const QString& text) {
    // A newly added contact gets picture NewContactPicture and is shown online.
    const QString name = contactNameOf(commandArguments(text));
    ClearSelectedContact();
    if (!m_parts.social.contacts().AddContactDisplay(name, NewContactPicture,
                                                     QStringLiteral("TRUE"))) {
        // With the table full, the name is reported to the information list under the command's
        // keyword.
        IgnoredValues beyond = ignoredContacts();
        beyond.add(name);
        m_parts.infoList.addLines(beyond.lines(commandKeyword(text)));
    }
    redraw();
}

void ContactsController::onContactDelete(const QString& text) {
    RemoveContactFromList(contactNameOf(commandArguments(text)));
    // Clearing after the redraw also drops a selection that pointed at the removed row's position.
    ClearSelectedContact();
}

} // namespace gloomveil
