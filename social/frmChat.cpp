/*
 * Builds the borderless chat window once, with three stacked full-size panels of which showOnly
 * keeps one visible. Its widgets follow the SocialState tables through their signals: session
 * changes refill or edit the partner box, strip changes redraw the new-message buttons, and
 * transcript appends or replacements redraw a panel's text box. QSignalBlocker and the
 * m_showingPartner flag keep the partner box and ChatPartner from echoing into each other, so only
 * the player's own edits and choices change the partner. What the player enters or clicks leaves
 * the window only as the chatLineEntered and newMessageClicked signals.
 */
#include "frmChat.h"

#include "AllowedTextValidator.h"
#include "ChatTranscripts.h"
#include "ConnectedPlayersModel.h"
#include "GameStyle.h"
#include "InputLimits.h"
#include "LineBreaks.h"
#include "NewMessageStrip.h"
#include "SessionState.h"
#include "SocialState.h"
#include "Twips.h"
#include "UserDialogs.h"
#include "WidgetPlacement.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>

#include <array>

namespace gloomveil {

namespace {

// Rows of the players grid and its first column, as the lobby lays them out.
constexpr int GridRowTwips = 200;
// Widths are kept in twips and turned into pixels by twipsToPixels where the grid is set up.
constexpr int GridNameColumnTwips = 2300;
constexpr int GridStatusColumnTwips = 1050;

QString chatStyle() {
    // The role property selectors here match the setProperty("role", ...) calls below; renaming a
    // role on either side silently drops its styling.
    return style::buttonRules() + style::fieldRules() +
           style::themed(QStringLiteral(
               "QWidget#frmChat { background: @ground; border: 1px solid @edge; }"
               "QWidget#pctPersonalChat, QWidget#pctClanChat, QWidget#pctPartyChat {"
               " background: transparent; }"
               "QLabel { color: @text; font-size: 8pt; }"
               "QLabel[role=\"title\"] { color: @title; font-family: serif; font-size: 11pt;"
               " font-weight: bold; letter-spacing: 1px; }"
               "QLabel[role=\"groupName\"] { color: @bright; font-family: serif; font-size: 10pt; }"
               "QLabel#lblUsersCaption { color: @title; font-family: serif; font-weight: bold; }"
               "QLabel[role=\"subtitle\"] { color: @title; font-family: serif; font-weight: bold; }"
               "QLabel[role=\"contactName\"] { color: @bright; font-size: 7pt; }"
               "QLabel[role=\"contactStatus\"] { font-size: 7pt; font-weight: bold; }"
               "QLabel#lblMore { color: @title; font-weight: bold; }"
               "QFrame[role=\"highlight\"] { background: @title; }"
               "QPushButton { font-size: 7pt; font-weight: normal; border-radius: 2px;"
               " padding: 0px 2px; }"
               "QPushButton[role=\"newMessages\"] { background: @alert; color: @alertText;"
               " font-weight: bold; }"
               "QTextEdit { background: @well; color: @text; border: 1px solid @edge;"
               " selection-background-color: @selection; }"
               "QLineEdit { background: @field; color: @bright; border: 1px solid @edge;"
               " padding: 1px 4px; selection-background-color: @selection; }"
               "QLineEdit:focus { border: 1px solid @gold; }"
               "QComboBox { background: @field; color: @bright; border: 1px solid @edge;"
               " padding: 1px 4px; }"
               "QComboBox QAbstractItemView { background: @field; color: @bright;"
               " selection-background-color: @selection; }"
               "QHeaderView::section { background: @panel; color: @title; border: 0px;"
               " font-size: 8pt; font-weight: bold; }"
               "QTableView { background: @well; color: @text; gridline-color: @disabledEdge;"
               " border: 1px solid @edge; font-size: 8pt; selection-background-color: @selection; "
               "}"));
}

} // namespace

// Qt::Window with no parent makes this a top-level window; FramelessWindowHint removes the system
// border.
frmChat::frmChat(SocialState& social, const ConnectedPlayers& players, const SessionState& session,
                 UserDialogs& dialogs, SmallPictureSource smallPictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_social(social)
    , m_session(session)
    , m_dialogs(dialogs) {
    setObjectName(QStringLiteral("frmChat"));
    setWindowTitle(QStringLiteral("Gloomveil Chat"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(chatStyle());
    setFixedSize(twipsToPixels(WidthTwips, HeightTwips));

    // Must run first: the lines below read m_panels[PersonalPanel], which it fills.
    setupPanels();
    QWidget* personal = m_panels[PersonalPanel];
    setupUsersPanel(personal, players);
    setupContactButtons(personal);
    setupNewMessageStrip(personal);
    // Created after the contact buttons and the strip, so the contacts panel is a later child of
    // the personal panel.
    m_contacts = new ContactsPanel(std::move(smallPictures), personal);
    placeTwips(m_contacts, 3900, 460, ContactsPanel::WidthTwips, ContactsPanel::HeightTwips);
    // The partner box, the strip and the three transcript boxes are first drawn from what the
    // state already holds, before any change signal is connected.
    rebuildChatWith();
    showStrip();
    for (int i = 0; i < ChatTranscripts::PanelCount; ++i)
        showReplaced(i);

    ChatSessions& sessions = m_social.sessions();
    // Connected after the initial fill, so building the list does not pass through the session
    // handlers.
    connect(&sessions, &ChatSessions::sessionsReset, this, &frmChat::rebuildChatWith);
    connect(&sessions, &ChatSessions::sessionAdded, this, &frmChat::onSessionAdded);
    connect(&sessions, &ChatSessions::sessionRemoved, this, &frmChat::onSessionRemoved);
    // Every index change of the box that is not blocked becomes a partner choice in
    // onChatWithChosen.
    connect(m_cboChatWith, &QComboBox::currentIndexChanged, this, &frmChat::onChatWithChosen);
    connect(m_cboChatWith, &QComboBox::editTextChanged, this, &frmChat::onPartnerTextChanged);
    connect(&m_social.strip(), &NewMessageStrip::changed, this, &frmChat::showStrip);
    connect(&m_social.transcripts(), &ChatTranscripts::appended, this, &frmChat::showAppended);
    connect(&m_social.transcripts(), &ChatTranscripts::replaced, this, &frmChat::showReplaced);
    // Each lambda keeps its own copy of i, so Enter in box 1 emits chatLineEntered(1).
    for (int i = 0; i < 3; ++i) {
        connect(m_chatMessage.at(static_cast<size_t>(i)), &QLineEdit::returnPressed, this,
                [this, i] { emit chatLineEntered(i); });
    }

    // Needs every widget it chains, including the contacts panel's buttons, so it runs last among
    // the setup steps.
    setPersonalTabOrder();
    ShowPersonalChat();
}

void frmChat::setPersonalTabOrder() {
    // Tab reads the personal panel as it is laid out: the left column (the
    // players and what acts on them), the right column (contacts, partner),
    // then the strip of new messages, the transcript and the line to send.
    QList<QWidget*> order{m_grdUsersConnected, m_cmdContactAdd, m_cmdContactDelete,
                          m_cmdContactChat};
    // Takes whatever QPushButton descendants the contacts panel has, in the order findChildren
    // returns them.
    for (auto* button : m_contacts->findChildren<QPushButton*>())
        order.append(button);
    order.append(m_cboChatWith);
    for (QPushButton* button : m_newMessages)
        order.append(button);
    order << m_chatText[PersonalPanel] << m_chatMessage[PersonalPanel];
    // Chains neighbours pairwise: with N widgets there are N-1 setTabOrder calls, and the first
    // and last are not linked to each other.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
}

void frmChat::setupPanels() {
    QWidget* personal = makePanel(PersonalPanel, QStringLiteral("pctPersonalChat"),
                                  QStringLiteral("PERSONAL CHAT"));
    QWidget* clan =
        makePanel(ClanPanel, QStringLiteral("pctClanChat"), QStringLiteral("CLAN CHAT"));
    QWidget* party =
        makePanel(PartyPanel, QStringLiteral("pctPartyChat"), QStringLiteral("PARTY CHAT"));

    // The name labels are created before setupGroupPanel, which styles and places them.
    m_lblClanName = makeLabel(QStringLiteral("lblClanName"), QString(), clan);
    m_lblPartyName = makeLabel(QStringLiteral("lblPartyName"), QString(), party);
    setupPersonalPanel(personal);
    setupGroupPanel(ClanPanel, m_lblClanName);
    setupGroupPanel(PartyPanel, m_lblPartyName);
}

QWidget* frmChat::makePanel(Panel which, const QString& name, const QString& title) {
    auto* panel = new QWidget(this);
    panel->setObjectName(name);
    // Every panel covers the whole window. Because they overlap, only showOnly's visibility choice
    // decides which one the player sees.
    placeTwips(panel, 0, 0, WidthTwips, HeightTwips);

    QLabel* titleLabel = makeLabel(name + QStringLiteral("Title"), title, panel);
    titleLabel->setProperty("role", QStringLiteral("title"));
    // Titles are stored by panel here, and each panel's setup places its own title later.
    m_titles[which] = titleLabel;

    // Names a screen reader gives the panel's two boxes.
    static const std::array<const char*, 3> panelNames{"Personal chat", "Clan chat", "Party chat"};
    // Panel values 0, 1 and 2 index the names directly, so a new Panel value needs a name here or
    // at() throws.
    const QString panelName = QString::fromLatin1(panelNames.at(static_cast<size_t>(which)));
    auto* text = new QTextEdit(panel);
    text->setObjectName(QStringLiteral("txtChatText(%1)").arg(which));
    text->setAccessibleName(panelName + QStringLiteral(" messages"));
    // Read-only plain text; lines are added only through showAppended and showReplaced.
    text->setReadOnly(true);
    text->setAcceptRichText(false);
    // With undo off, inserted transcript text builds no undo history.
    text->setUndoRedoEnabled(false);

    auto* message = new QLineEdit(panel);
    message->setObjectName(QStringLiteral("txtChatMessage(%1)").arg(which));
    message->setAccessibleName(panelName + QStringLiteral(" line to send"));
    message->setMaxLength(limits::ChatLineLength);
    // The validator is parented to the line edit, which owns and deletes it.
    message->setValidator(new AllowedTextValidator(message));

    m_panels[which] = panel;
    m_chatText[which] = text;
    // The box keeps what its transcript keeps; older lines leave the top.
    text->document()->setMaximumBlockCount(TranscriptMaxLines);
    m_chatMessage[which] = message;
    return panel;
}

void frmChat::setupPersonalPanel(QWidget* personal) {
    // The players grid takes the top left; the right column leaves room for
    // the contacts under the title and the partner list.
    placeTwips(m_titles[PersonalPanel], 3900, 80, 2575, 360);

    QLabel* chatWithLabel =
        makeLabel(QStringLiteral("lblChatWith"), QStringLiteral("Chatting with or in"), personal);
    placeTwips(chatWithLabel, 3900, 2030, 2575, 250);

    // The player may also type a partner's name: the first line to him
    // opens his session.
    m_cboChatWith = new QComboBox(personal);
    m_cboChatWith->setObjectName(QStringLiteral("cboChatWith"));
    m_cboChatWith->setEditable(true);
    // NoInsert keeps the items one-to-one with sessions().names(); onSessionAdded and
    // onSessionRemoved rely on this when they insert and remove by session index.
    m_cboChatWith->setInsertPolicy(QComboBox::NoInsert);
    m_cboChatWith->setValidator(new AllowedTextValidator(m_cboChatWith));
    // The typed partner name is held to the name limit, while the chat lines use the longer line
    // limit.
    m_cboChatWith->lineEdit()->setMaxLength(limits::NameLength);
    placeTwips(m_cboChatWith, 3900, 2280, 2575, 330);
    chatWithLabel->setBuddy(m_cboChatWith);
    m_cboChatWith->lineEdit()->setAccessibleName(chatWithLabel->text());

    placeTwips(m_chatText[PersonalPanel], 80, 3040, 6395, 1840);
    placeTwips(m_chatMessage[PersonalPanel], 80, 4960, 6395, 375);
}

void frmChat::setupContactButtons(QWidget* personal) {
    // Under the players grid: they act on the player or contact selected.
    const auto make = [personal](const char* name, const char* caption, int left, int width) {
        auto* button = new QPushButton(QString::fromLatin1(caption), personal);
        button->setObjectName(QString::fromLatin1(name));
        // Each button starts disabled.
        button->setEnabled(false);
        placeTwips(button, left, 2260, width, 330);
        return button;
    };
    m_cmdContactAdd = make("cmdContactAdd", "Add to Contacts", 80, 1340);
    m_cmdContactDelete = make("cmdContactDelete", "Delete Contact", 1480, 1300);
    m_cmdContactChat = make("cmdContactChat", "Chat With", 2840, 960);
}

void frmChat::setupNewMessageStrip(QWidget* personal) {
    for (int k = 0; k < NewMessageStrip::ButtonCount; ++k) {
        auto* button = new QPushButton(personal);
        button->setObjectName(QStringLiteral("cmdNewMessages(%1)").arg(k));
        button->setProperty("role", QStringLiteral("newMessages"));
        // Buttons step 1450 twips: k=0 sits at 80 and k=3 at 4430, ending at 5830, just left of
        // lblMore at 5900.
        placeTwips(button, 80 + k * 1450, 2690, 1400, 300);
        // Hidden until showStrip reads the strip's visibility.
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, k] { emit newMessageClicked(k); });
        // at() throws if ButtonCount ever exceeds the array's 4 slots.
        m_newMessages.at(static_cast<size_t>(k)) = button;
    }
    m_lblMore = makeLabel(QStringLiteral("lblMore"), QStringLiteral(">>>>"), personal);
    placeTwips(m_lblMore, 5900, 2690, 575, 300);
    m_lblMore->hide();
}

void frmChat::setupGroupPanel(Panel which, QLabel* nameLabel) {
    placeTwips(m_titles[which], 80, 80, 2600, 360);
    nameLabel->setProperty("role", QStringLiteral("groupName"));
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(nameLabel, 2760, 80, 3715, 360);

    // The transcript on the left, the members and their buttons on the right.
    placeTwips(m_chatText[which], 80, 520, 4200, 4360);
    placeTwips(m_chatMessage[which], 80, 4960, 6395, 375);
    // The GroupPanel is given the panel widget itself, so it builds its controls inside that
    // panel.
    auto* group =
        new GroupPanel(which == ClanPanel ? GroupKind::Clan : GroupKind::Party, *m_panels[which]);
    (which == ClanPanel ? m_clanPanel : m_partyPanel) = group;
}

void frmChat::setupUsersPanel(QWidget* personal, const ConnectedPlayers& players) {
    m_pctUsers = new QWidget(personal);
    m_pctUsers->setObjectName(QStringLiteral("pctUsers"));
    // Placed from the same constants placeUsersPanel uses, so a later move returns it here.
    placeTwips(m_pctUsers, UsersPanelLeftTwips, UsersPanelTopTwips, 3720, 2100);

    QLabel* caption = makeLabel(QStringLiteral("lblUsersCaption"),
                                QStringLiteral("Players Connected to Gloomveil"), m_pctUsers);
    placeTwips(caption, 0, 0, 3720, 300);

    // The model is parented to the window and reads the connected players it was given.
    m_playersModel = new ConnectedPlayersModel(players, this);
    m_grdUsersConnected = new QTableView(m_pctUsers);
    m_grdUsersConnected->setObjectName(QStringLiteral("grdUsersConnected"));
    m_grdUsersConnected->setAccessibleName(caption->text());
    m_grdUsersConnected->setModel(m_playersModel);
    m_grdUsersConnected->horizontalHeader()->hide();
    m_grdUsersConnected->verticalHeader()->hide();
    m_grdUsersConnected->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowering the minimum lets the fixed row height from GridRowTwips apply even when it is
    // smaller than the header's default minimum.
    m_grdUsersConnected->verticalHeader()->setMinimumSectionSize(1);
    m_grdUsersConnected->verticalHeader()->setDefaultSectionSize(twipsToPixels(GridRowTwips));
    m_grdUsersConnected->setColumnWidth(0, twipsToPixels(GridNameColumnTwips));
    m_grdUsersConnected->setColumnWidth(1, twipsToPixels(GridStatusColumnTwips));
    // The last column stretches to fill the grid, so its set width acts only as a starting size.
    m_grdUsersConnected->horizontalHeader()->setStretchLastSection(true);
    m_grdUsersConnected->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid is read-only, and a click selects one whole row, which chosenPlayer reads.
    m_grdUsersConnected->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdUsersConnected->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdUsersConnected->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdUsersConnected->setWordWrap(false);
    placeTwips(m_grdUsersConnected, 0, 300, 3720, 1800);
}

void frmChat::placeUsersPanel() {
    // Moves only; the size set in setupUsersPanel is kept.
    m_pctUsers->move(twipsToPixels(UsersPanelLeftTwips), twipsToPixels(UsersPanelTopTwips));
}

void frmChat::ShowPersonalChat() {
    showOnly(PersonalPanel);
}

void frmChat::ShowClanChat() {
    // The name label is refreshed from the session on every show, so a renamed or changed clan
    // appears next time.
    m_lblClanName->setText(m_session.CurrentClanName);
    showOnly(ClanPanel);
}

void frmChat::ShowPartyChat() {
    m_lblPartyName->setText(m_session.CurrentPartyName);
    showOnly(PartyPanel);
}

void frmChat::showOnly(Panel which) {
    for (int i = 0; i < 3; ++i) {
        QWidget* panel = m_panels.at(static_cast<size_t>(i));
        if (i == which)
            panel->move(0, 0);
        panel->setVisible(i == which);
    }
}

void frmChat::rebuildChatWith() {
    // Refilling the list is not a choice of the user: the box shows the
    // partner as the social state holds him.
    const QSignalBlocker blocker(m_cboChatWith);
    m_cboChatWith->clear();
    // Items follow session order, so item i is session i.
    m_cboChatWith->addItems(m_social.sessions().names());
    // Re-selects the partner after the clear, which left nothing chosen.
    showPartner();
}

void frmChat::showPartner() {
    // The box follows the state; its own signals would only echo it back.
    const QSignalBlocker blocker(m_cboChatWith);
    // The flag is saved and restored rather than just cleared, so a nested call leaves the outer
    // caller's guard in place.
    const bool wasShowing = m_showingPartner;
    m_showingPartner = true;
    const ChatPartner& partner = m_social.partner();
    // An empty shown session gives -1, which clears the selection. Otherwise the lookup is exact
    // and case-sensitive, and a missing name also gives -1.
    const int shown = partner.shownSession().isEmpty()
                          ? -1
                          : m_cboChatWith->findText(partner.shownSession(),
                                                    Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_cboChatWith->setCurrentIndex(shown);
    // A typed partner differs from the chosen item. If "Rook" is typed while the lobby item is
    // chosen, the index shows the lobby and the edit text is then set back to "Rook".
    if (m_cboChatWith->currentText() != partner.name())
        m_cboChatWith->setEditText(partner.name());
    m_showingPartner = wasShowing;
}

void frmChat::onPartnerTextChanged(const QString& text) {
    // Only the player's own edits reach the partner; text written by showPartner is skipped.
    if (!m_showingPartner)
        m_social.partner().type(text);
}

void frmChat::onSessionAdded(int index) {
    {
        const QSignalBlocker blocker(m_cboChatWith);
        // Inserted at the session's own index to keep item i equal to session i.
        m_cboChatWith->insertItem(index, m_social.sessions().at(index).name);
    }
    // A name being typed is not lost to a session that arrives meanwhile.
    showPartner();
}

QString frmChat::chatWith() const {
    return m_social.partner().name();
}

void frmChat::onSessionRemoved(int index) {
    ChatPartner& partner = m_social.partner();
    // Read before removal, since the item's text is gone once it is removed.
    const bool wasShown = m_cboChatWith->itemText(index) == partner.shownSession();
    {
        const QSignalBlocker blocker(m_cboChatWith);
        m_cboChatWith->removeItem(index);
    }
    if (!wasShown) {
        // Indices after the removed item have shifted, so the chosen item is looked up again by
        // name.
        showPartner();
        return;
    }
    // A partner who leaves the list hands the panel back to the lobby; a
    // name being typed stays.
    const QString typed = partner.isTyped() ? partner.name() : QString();
    setChatWith(QString::fromLatin1(ChatSessions::LobbyName));
    if (!typed.isEmpty()) {
        // Re-typing the saved name restores the half-written partner on top of the lobby session.
        partner.type(typed);
        showPartner();
    }
}

void frmChat::setChatWith(const QString& name) {
    const int item = m_cboChatWith->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // setCurrentIndex emits nothing when the index is unchanged, so the handler is called
    // directly. This also covers a missing name while nothing is chosen: onChatWithChosen(-1)
    // clears the partner.
    if (item == m_cboChatWith->currentIndex())
        onChatWithChosen(item);
    else
        m_cboChatWith->setCurrentIndex(item);
}

QString frmChat::chosenPlayer() const {
    const QModelIndex current = m_grdUsersConnected->currentIndex();
    if (!current.isValid())
        return {};
    // Always reads column 0 of the current row, whichever cell was clicked.
    return m_playersModel->index(current.row(), 0).data().toString();
}

int frmChat::chosenItem() const {
    return m_cboChatWith->currentIndex();
}

void frmChat::onChatWithChosen(int item) {
    // -1 comes from a cleared box or from a name with no item.
    if (item < 0) {
        // No such item: nobody is chosen.
        m_social.partner().clear();
        showPartner();
        return;
    }
    const ChatSessions& sessions = m_social.sessions();
    const QString name = m_cboChatWith->itemText(item);
    const int session = sessions.GetChatSessionNumber(name);
    // A listed name without a session shows the message and returns, leaving partner, transcript
    // and tag unchanged.
    if (session < 0) {
        m_dialogs.messageBox(QStringLiteral("NO SESSION FOUND - FATAL ERROR"));
        return;
    }
    m_social.partner().choose(name);
    // The personal transcript is replaced with the chosen session's text.
    m_social.transcripts().setText(PersonalPanel, sessions.at(session).transcript);
    // The tag property holds the session index found by name.
    m_cboChatWith->setProperty("tag", session);
}

void frmChat::showStrip() {
    const NewMessageStrip& strip = m_social.strip();
    for (int k = 0; k < NewMessageStrip::ButtonCount; ++k) {
        QPushButton* button = m_newMessages.at(static_cast<size_t>(k));
        // Each button takes caption, tag and visibility from the strip slot with the same index.
        button->setText(literalCaption(strip.caption(k)));
        button->setProperty("tag", strip.tag(k));
        button->setVisible(strip.buttonVisible(k));
    }
    m_lblMore->setVisible(strip.moreVisible());
}

void frmChat::showAppended(int panel, const QString& added) {
    QTextEdit* box = m_chatText.at(static_cast<size_t>(panel));
    QTextCursor cursor(box->document());
    // A separate cursor appends at the end of the document without going through the box's own
    // cursor or selection.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(displayLineBreaks(added));
    // Moving the box's cursor to the end scrolls the newest line into view.
    box->moveCursor(QTextCursor::End);
}

void frmChat::showReplaced(int panel) {
    QTextEdit* box = m_chatText.at(static_cast<size_t>(panel));
    // The whole box is rebuilt from the transcript, and then scrolled to its end.
    box->setPlainText(displayLineBreaks(m_social.transcripts().text(panel)));
    box->moveCursor(QTextCursor::End);
}

} // namespace gloomveil
