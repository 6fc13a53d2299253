#pragma once

#include "ContactsPanel.h"
#include "GroupPanel.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;

namespace gloomveil {

class ConnectedPlayers;
class ConnectedPlayersModel;
class SocialState;
class UserDialogs;
struct SessionState;

/// The chat window: one borderless, modeless window for the whole run that
/// shows one of three panels (personal, clan, party). It views the social
/// tables and the connected players; `ShowChatWindow` shows and places it.
/// What the player does is told by signals; the chat and contacts
/// controllers decide.
class frmChat : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 6555;
    static constexpr int HeightTwips = 5445;
    /// Where `ShowChatWindow` puts the players-connected panel.
    static constexpr int UsersPanelLeftTwips = 80;
    static constexpr int UsersPanelTopTwips = 80;

    enum Panel { PersonalPanel = 0, ClanPanel = 1, PartyPanel = 2 };

    frmChat(SocialState& social, const ConnectedPlayers& players, const SessionState& session,
            UserDialogs& dialogs, SmallPictureSource smallPictures = {}, QWidget* parent = nullptr);

    void ShowPersonalChat();
    /// Shows the clan panel with `CurrentClanName` in its name label.
    void ShowClanChat();
    /// Shows the party panel with `CurrentPartyName` in its name label.
    void ShowPartyChat();

    /// Puts the players-connected panel at its place in the window.
    void placeUsersPanel();

    /// Chooses the partner item named name, which shows its transcript; no
    /// item is chosen when the list has no such name.
    void setChatWith(const QString& name);
    /// The partner chosen or typed, as the social state keeps him (what
    /// `cboChatWith` shows); "" before either.
    QString chatWith() const;
    /// The item chosen in `cboChatWith` (its session's index); -1 for none.
    int chosenItem() const;

    QWidget* panel(Panel which) const { return m_panels.at(which); }
    QTextEdit* txtChatText(int index) const { return m_chatText.at(static_cast<size_t>(index)); }
    QLineEdit* txtChatMessage(int index) const {
        return m_chatMessage.at(static_cast<size_t>(index));
    }
    QComboBox* cboChatWith() const { return m_cboChatWith; }
    QLabel* lblClanName() const { return m_lblClanName; }
    QLabel* lblPartyName() const { return m_lblPartyName; }
    /// The membership controls of the clan or party panel.
    GroupPanel& groupPanel(GroupKind kind) const {
        return kind == GroupKind::Clan ? *m_clanPanel : *m_partyPanel;
    }
    /// The player chosen in the players grid (column 0 of its current row);
    /// empty when no row is current.
    QString chosenPlayer() const;
    QWidget* pctUsers() const { return m_pctUsers; }
    QTableView* grdUsersConnected() const { return m_grdUsersConnected; }
    QPushButton* cmdNewMessages(int k) const { return m_newMessages.at(static_cast<size_t>(k)); }
    QLabel* lblMore() const { return m_lblMore; }
    ContactsPanel* contactsPanel() const { return m_contacts; }
    QPushButton* cmdContactAdd() const { return m_cmdContactAdd; }
    QPushButton* cmdContactDelete() const { return m_cmdContactDelete; }
    QPushButton* cmdContactChat() const { return m_cmdContactChat; }

signals:
    /// Enter in input box `txtChatMessage(panel)`.
    void chatLineEntered(int panel);
    /// A click on `cmdNewMessages(k)`.
    void newMessageClicked(int k);

private:
    void setupPanels();
    QWidget* makePanel(Panel which, const QString& name, const QString& title);
    void setPersonalTabOrder();
    void setupPersonalPanel(QWidget* personal);
    void setupGroupPanel(Panel which, QLabel* nameLabel);
    void setupUsersPanel(QWidget* personal, const ConnectedPlayers& players);
    void setupContactButtons(QWidget* personal);
    void setupNewMessageStrip(QWidget* personal);
    void showOnly(Panel which);

    void rebuildChatWith();
    /// Shows the partner state in `cboChatWith`.
    void showPartner();
    void onPartnerTextChanged(const QString& text);
    void onSessionAdded(int index);
    void onSessionRemoved(int index);
    void onChatWithChosen(int item);
    void showStrip();
    void showAppended(int panel, const QString& added);
    void showReplaced(int panel);

    SocialState& m_social;
    const SessionState& m_session;
    UserDialogs& m_dialogs;

    std::array<QWidget*, 3> m_panels{};
    std::array<QLabel*, 3> m_titles{};
    std::array<QTextEdit*, 3> m_chatText{};
    std::array<QLineEdit*, 3> m_chatMessage{};
    QComboBox* m_cboChatWith = nullptr;
    bool m_showingPartner = false;
    QLabel* m_lblClanName = nullptr;
    QLabel* m_lblPartyName = nullptr;
    GroupPanel* m_clanPanel = nullptr;
    GroupPanel* m_partyPanel = nullptr;
    QWidget* m_pctUsers = nullptr;
    QTableView* m_grdUsersConnected = nullptr;
    ConnectedPlayersModel* m_playersModel = nullptr;
    std::array<QPushButton*, 4> m_newMessages{};
    QLabel* m_lblMore = nullptr;
    ContactsPanel* m_contacts = nullptr;
    QPushButton* m_cmdContactAdd = nullptr;
    QPushButton* m_cmdContactDelete = nullptr;
    QPushButton* m_cmdContactChat = nullptr;
};

} // namespace gloomveil
