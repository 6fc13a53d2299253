#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace gloomveil {

class CommandSender;
class InformationList;
class SocialState;
class UserDialogs;
class frmChat;
struct SessionState;

/// The contact list on the personal panel: the three pictures over the
/// contacts table, selecting in the players grid and on the pictures, the
/// add, delete and chat actions with their confirmations, scrolling, and
/// the contact commands. Contacts in view who are online get a chat
/// session; one who goes offline loses his.
class ContactsController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        SessionState& state;
        SocialState& social;
        frmChat& chat;
        CommandSender& sender;
        UserDialogs& dialogs;
        /// The main window; the questions are placed against it.
        const QWidget& mainWindow;
        /// Where contacts beyond the table are reported.
        InformationList& infoList;
    };

    static constexpr int NewContactPicture = 4;

    explicit ContactsController(Parts parts, QObject* parent = nullptr);

    /// Redraws the three pictures from row offset on, adding and removing
    /// the chat sessions of the contacts drawn.
    void DisplayContacts(int iDisplayOffset);
    void RemoveContactFromList(const QString& sUserName);
    /// A player logged in or out (LOGGED-IN, LOGGED-OUT).
    void UpdateContacts(const QString& sWho, bool bLoggedIn);
    void ClearSelectedContact();
    /// Nothing selected, in the grid or among the contacts, and the three
    /// buttons off (Connect starts every session so).
    void clearSelection();

    /// A click in the players grid on the row whose name is that.
    void selectPlayer(const QString& name);
    /// A click on contact picture k (1 to 3) or its labels.
    void selectContactSlot(int k);
    void chatWithSelected();
    void addSelectedPlayer();
    void deleteSelectedContact();
    void scrollDown();
    void scrollUp();

    void onContacts(const QString& text);
    void onContactAdd(const QString& text);
    void onContactDelete(const QString& text);

private:
    bool confirm(const QString& question);
    void redraw();
    void gridRowsChanged();

    Parts m_parts;
    bool m_selectionFromGrid = false;
};

} // namespace gloomveil
