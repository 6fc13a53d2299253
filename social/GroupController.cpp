/*
 * Runs one clan or party panel, chosen by m_parts.kind; every helper picks the clan or party
 * version of the state field, label, leader name, invited group and panel index. Button presses
 * either prefill the chat input with a command for the player to finish, or send JOIN, DECLINE or
 * LEAVE at once. Server commands (the group list, invite, join, decline, kick, leave) update the
 * member grid, the buttons and the group names, and report each event through show. The Create
 * button's caption decides between prefilling a create line and joining the invited group; the
 * Leave button's caption decides between declining and leaving.
 */
#include "GroupController.h"

#include "CommandSender.h"
#include "Dispatcher.h"
#include "GenericCommands.h"
#include "GroupPanel.h"
#include "InformationList.h"
#include "SessionState.h"
#include "SocialState.h"
#include "UserDialogs.h"
#include "frmChat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace gloomveil {

namespace {

// Where the leave question stands against the main window.
constexpr int LeaveQuestionTopTwips = 6000;

} // namespace

GroupController::GroupController(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts)) {
    GroupPanel& controls = panel();
    connect(&controls, &GroupPanel::createClicked, this, &GroupController::pressCreate);
    connect(&controls, &GroupPanel::inviteClicked, this, &GroupController::pressInvite);
    connect(&controls, &GroupPanel::kickClicked, this, &GroupController::pressKick);
    connect(&controls, &GroupPanel::leaveClicked, this, &GroupController::pressLeave);
    // The placeholder a button prefills stands out in red until typed over.
    m_parts.chat.txtChatMessage(panelIndex())
        ->setStyleSheet(QStringLiteral("QLineEdit { selection-color: #FF0000; }"));
}

GroupPanel& GroupController::panel() const {
    return m_parts.chat.groupPanel(m_parts.kind);
}

int GroupController::panelIndex() const {
    return m_parts.kind == GroupKind::Clan ? frmChat::ClanPanel : frmChat::PartyPanel;
}

// These return references into the shared state, so assigning through them writes the clan or
// party field itself.
QString& GroupController::currentName() const {
    return m_parts.kind == GroupKind::Clan ? m_parts.state.CurrentClanName
                                           : m_parts.state.CurrentPartyName;
}

QString& GroupController::leaderName() const {
    GroupNames& names = m_parts.social.groups();
    return m_parts.kind == GroupKind::Clan ? names.ClanLeaderName : names.PartyLeaderName;
}

QString& GroupController::invitedName() const {
    GroupNames& names = m_parts.social.groups();
    return m_parts.kind == GroupKind::Clan ? names.InvitedClanName : names.InvitedPartyName;
}

bool GroupController::isMe(const QString& name) const {
    return sameName(name, m_parts.state.CurrentUserName);
}

void GroupController::show(const QString& text) {
    // In the lobby there are no scrolling messages: the information list
    // tells the player instead.
    if (GameScreenChat* game = m_parts.gameScreen.get())
        game->addScrollMessage(text, DefaultScrollColour);
    else
        m_parts.infoList.addLine(text, true);
}

void GroupController::appendTranscript(const QString& line) {
    m_parts.social.transcripts().appendLine(panelIndex(), line);
}

void GroupController::clearInputAndTranscript() {
    m_parts.chat.txtChatMessage(panelIndex())->clear();
    m_parts.social.transcripts().setText(panelIndex(), QString());
}

// Selects from selectionStart to the end: a 14-character line with selectionStart 8 selects the
// last 6 characters, so typing replaces only the placeholder.
void GroupController::prefill(const QString& line, int selectionStart) {
    QLineEdit* box = m_parts.chat.txtChatMessage(panelIndex());
    box->setText(line);
    box->setSelection(selectionStart, static_cast<int>(line.size()) - selectionStart);
    box->setFocus();
}

// ---- the buttons

void GroupController::pressCreate() {
    const GroupKind kind = m_parts.kind;
    const QString caption = panel().cmdCreate()->text();
    if (caption == createCaption(kind)) {
        prefill(createPrefill(kind), createPrefillSelectionStart(kind));
        return;
    }
    // Any other caption does nothing.
    if (caption != joinCaption(kind))
        return;
    // Create is disabled and Leave recaptioned before the command goes out, so a second press
    // cannot join twice.
    panel().cmdCreate()->setEnabled(false);
    panel().cmdLeave()->setText(leaveCaptionAfterJoin(kind));
    // "JOIN:" is followed by the group named in the invitation that was received.
    m_parts.sender.SendCommand(groupKeyword(kind) + QStringLiteral("JOIN:") + invitedName());
    clearInputAndTranscript();
}

void GroupController::pressInvite() {
    // With no player chosen, a placeholder is prefilled for the player to type over.
    QString player = m_parts.chat.chosenPlayer();
    if (player.isEmpty())
        player = QString::fromLatin1(PlayerPlaceholder);
    const QString prefix = invitePrefix(m_parts.kind);
    prefill(prefix + player, static_cast<int>(prefix.size()));
}

void GroupController::pressKick() {
    // A member chosen in the panel's own grid is the one to kick; else the
    // player chosen in the players grid.
    QString player;
    const QTableWidget* grid = panel().memberGrid();
    // The leader's row, marked " (Leader)", is passed over: the leader is never prefilled as the
    // one to kick.
    if (const QTableWidgetItem* row = grid->currentItem();
        row && !row->text().endsWith(QStringLiteral(" (Leader)")))
        player = row->text();
    if (player.isEmpty())
        player = m_parts.chat.chosenPlayer();
    if (player.isEmpty())
        player = QString::fromLatin1(PlayerPlaceholder);
    const QString prefix = kickPrefix(m_parts.kind);
    prefill(prefix + player, static_cast<int>(prefix.size()));
}

void GroupController::pressLeave() {
    const GroupKind kind = m_parts.kind;
    if (panel().cmdLeave()->text() == QLatin1String(DeclineCaption)) {
        // Declining returns the panel to its no-group buttons, with Create captioned again.
        panel().setButtons(createCaption(kind), true, false, false, false);
        panel().cmdLeave()->setText(leaveCaption(kind));
        show(declinedText(kind, invitedName()));
        // The command names the group, then "~" and the player who sent the invitation.
        m_parts.sender.SendCommand(groupKeyword(kind) + QStringLiteral("DECLINE:") + invitedName() +
                                   QLatin1Char('~') + m_parts.social.groups().InviterName);
        return;
    }
    clearInputAndTranscript();
    // A leader whose group still has other members is told so and cannot leave; a leader alone in
    // it can.
    if (leaderName() == m_parts.state.CurrentUserName.toUpper() && panel().memberCount() > 1) {
        show(leaderCannotLeaveText(kind));
        return;
    }
    m_parts.social.panels().clear();
    // The chat window is hidden before the question, so it cannot cover it.
    m_parts.chat.hide();
    // LEAVE is sent only when the player answers yes.
    if (m_parts.dialogs.showMessage(leaveQuestion(kind), true, 0, LeaveQuestionTopTwips))
        m_parts.sender.SendCommand(groupKeyword(kind) + QStringLiteral("LEAVE:"));
}

// ---- the server's word

void GroupController::onMyGroup(const QString& text) {
    QStringList ignored;
    // Entries the parser could not use are reported to the information list.
    const GroupList list = parseGroupList(commandArguments(text), m_parts.kind, &ignored);
    m_parts.infoList.addLines(ignored);
    GroupPanel& controls = panel();
    // Cleared first, so a list naming no group leaves an empty grid and only Create enabled.
    controls.setMembers({});
    controls.setButtons(createCaption(m_parts.kind), true, false, false, false);
    // The current name is set even when the list names no group.
    currentName() = list.name;
    if (list.isGroup) {
        leaderName() = list.leader;
        QLabel* label = m_parts.kind == GroupKind::Clan ? m_parts.chat.lblClanName()
                                                        : m_parts.chat.lblPartyName();
        label->setText(list.name);
        // The fourth flag is true only when the list names this player as leader.
        controls.setButtons(createCaption(m_parts.kind), false, true,
                            list.leader == m_parts.state.CurrentUserName.toUpper(), true);
        // A member has no invitation to decline: the button leaves.
        if (controls.cmdLeave()->text() == QLatin1String(DeclineCaption))
            controls.cmdLeave()->setText(leaveCaption(m_parts.kind));
    }
    // The members are filled in last, after the buttons fit the list.
    controls.setMembers(list.rows);
}

void GroupController::onInvite(const QString& text) {
    const GroupInvite invite = parseGroupInvite(commandArguments(text));
    // The inviter is stored for every invitation; a later decline sends this name.
    m_parts.social.groups().InviterName = invite.inviter;
    QString line;
    // Three cases: this player invited someone, this player was invited, or two others are
    // involved.
    if (isMe(invite.inviter)) {
        line = inviteSentText(invite.invitee);
    } else if (isMe(invite.invitee)) {
        // Only the invitee records the group and gets Join and Decline.
        invitedName() = invite.group;
        panel().setButtons(joinCaption(m_parts.kind), true, false, false, true);
        panel().cmdLeave()->setText(QString::fromLatin1(DeclineCaption));
        line = invitedText(m_parts.kind, invite.inviter, invite.group);
    } else {
        line = otherInvitedText(m_parts.kind, invite.inviter, invite.invitee);
    }
    appendTranscript(line);
    show(line);
}

void GroupController::onJoin(const QString& text) {
    const NameAndRest joined = parseNameAndRest(commandArguments(text));
    // His own join: Invite and Leave become usable, Kick stays off, and the members come in a
    // later list.
    if (isMe(joined.name)) {
        show(joinedText(m_parts.kind, joined.rest));
        GroupPanel& controls = panel();
        controls.cmdInvite()->setEnabled(true);
        controls.cmdKick()->setEnabled(false);
        controls.cmdLeave()->setEnabled(true);
        m_parts.chat.txtChatMessage(panelIndex())->clear();
        return;
    }
    show(otherJoinedText(m_parts.kind, joined.name));
    // Past MostGroupMembers the name is not added but reported to the information list under the
    // command's keyword.
    if (panel().memberCount() < MostGroupMembers) {
        panel().addMember(joined.name);
    } else {
        IgnoredValues beyond = ignoredMembers();
        beyond.add(joined.name);
        m_parts.infoList.addLines(beyond.lines(commandKeyword(text)));
    }
    clearInputAndTranscript();
}

void GroupController::onDecline(const QString& text) {
    show(otherDeclinedText(m_parts.kind, parseNameAndRest(commandArguments(text)).name));
    clearInputAndTranscript();
}

void GroupController::onKick(const QString& text) {
    const QString name = parseNameAndRest(commandArguments(text)).name;
    // Kicked himself: the panel returns to its no-group state.
    if (isMe(name)) {
        show(kickedText(m_parts.kind));
        resetPanel();
        return;
    }
    show(otherKickedText(m_parts.kind, name));
    panel().removeMember(name);
}

void GroupController::onLeave(const QString& text) {
    const QString name = parseNameAndRest(commandArguments(text)).name;
    if (isMe(name)) {
        // Leaving sets the group name to the no-group name; the kick path leaves the current name
        // as it was.
        currentName() = noGroupName(m_parts.kind);
        show(leftText(m_parts.kind));
        resetPanel();
        return;
    }
    show(otherLeftText(m_parts.kind, name));
    panel().removeMember(name);
}

void GroupController::onLeaveFail(const QString&) {
    // The server says there was nothing to leave, so the panel is reset all the same.
    show(alreadyLeftText(m_parts.kind));
    resetPanel();
}

void GroupController::resetPanel() {
    clearInputAndTranscript();
    GroupPanel& controls = panel();
    controls.setMembers({});
    QLabel* label =
        m_parts.kind == GroupKind::Clan ? m_parts.chat.lblClanName() : m_parts.chat.lblPartyName();
    // The label shows the no-group name, as after leaving.
    label->setText(noGroupName(m_parts.kind));
    controls.setButtons(createCaption(m_parts.kind), true, false, false, false);
}

} // namespace gloomveil
