/*
 * Routes chat between the chat window, the server connection and the social state. Typed lines
 * arrive through sendLine from the window's signal, are vetted or cleaned with the ChatRules
 * helpers, and go out as '#'-terminated text; a personal line is also echoed into the personal box
 * and its session. Inbound handlers parse the relayed payload and store the line in its session or
 * panel transcript. When the line is not on show they tag the new-message strip or raise a counter
 * with a flash and a sound. Direct-chat requests are answered with a yes/no dialog whose answer is
 * written back.
 */
#include "ChatController.h"

#include "ChatRules.h"
#include "CommandSender.h"
#include "ConnectedPlayers.h"
#include "Connection.h"
#include "Conversions.h"
#include "Dispatcher.h"
#include "GenericCommands.h"
#include "IgnoredValues.h"
#include "InformationList.h"
#include "SessionState.h"
#include "ShowChatWindow.h"
#include "SocialState.h"
#include "UserDialogs.h"
#include "frmChat.h"

#include <QLabel>
#include <QLineEdit>

namespace gloomveil {

namespace {

constexpr std::uint32_t Green = 0x00FF00;
constexpr std::uint32_t Blue = 0xFF0000;

// The game screen's counters are numbered clan, party, personal; the panels
// personal, clan, party.
int counterOfPanel(int panel) {
    // Any panel other than clan or party, an unknown number included, maps to the personal
    // counter.
    switch (panel) {
    case frmChat::ClanPanel:
        return ChatCounters::Clan;
    case frmChat::PartyPanel:
        return ChatCounters::Party;
    default:
        return ChatCounters::Personal;
    }
}

bool panelOnShow(const ChatPanelFlags& flags, int panel) {
    // As in counterOfPanel, any other panel number falls to the personal flag.
    switch (panel) {
    case frmChat::ClanPanel:
        return flags.ClanChatOnShow;
    case frmChat::PartyPanel:
        return flags.PartyChatOnShow;
    default:
        return flags.PersonalChatOnShow;
    }
}

} // namespace

ChatController::ChatController(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts)) {
    // These two connections, made once here, are the only way Enter in an input box and a click on
    // a new-message button reach this controller.
    connect(&m_parts.chat, &frmChat::chatLineEntered, this, &ChatController::sendLine);
    connect(&m_parts.chat, &frmChat::newMessageClicked, this, &ChatController::openWaitingSession);
}

void ChatController::sendLine(int panel) {
    QLineEdit* box = m_parts.chat.txtChatMessage(panel);
    const QString typed = box->text();
    // A blank-only line is neither sent nor cleared.
    if (TrimOrEmpty(typed).isEmpty())
        return;
    bool sent = false;
    // Slash commands skip the connection check below and go out through the command sender
    // instead.
    if (typed.startsWith(QLatin1String("//"))) {
        sent = sendSlashLine(typed);
    } else {
        // Not connected: the line stays for the player to send later.
        if (!m_parts.connection.isConnected())
            return;
        const QString line = cleanChatLine(typed);
        const QString& user = m_parts.state.CurrentUserNameUpper;
        switch (panel) {
        case frmChat::ClanPanel:
            sent = writeLine(chatLineText(QStringLiteral("CLCHAT"), user,
                                          m_parts.chat.lblClanName()->text(), line));
            break;
        case frmChat::PartyPanel:
            sent = writeLine(chatLineText(QStringLiteral("PACHAT"), user,
                                          m_parts.chat.lblPartyName()->text(), line));
            break;
        default:
            sent = sendPersonalLine(line);
            break;
        }
    }
    // The box keeps its text whenever sending fails or is refused, so the player can send it
    // again.
    if (sent)
        box->clear();
}

bool ChatController::sendSlashLine(const QString& typed) {
    const SlashVerdict verdict = ValidCommand(typed, m_parts.state.CurrentUserName);
    if (!verdict.valid) {
        if (!verdict.refusal.isEmpty())
            showRefusal(verdict.refusal);
        // A refusal returns false, which leaves the typed line in the box.
        return false;
    }
    // The line goes after a "CMD:" prefix, passed through TrimOrEmpty first.
    m_parts.sender.SendCommand(QStringLiteral("CMD:") + TrimOrEmpty(typed));
    return true;
}

bool ChatController::sendPersonalLine(const QString& line) {
    const QString partner = m_parts.social.partner().name();
    const QString& user = m_parts.state.CurrentUserNameUpper;
    // A failed write echoes and stores nothing.
    if (!writeLine(chatLineText(QStringLiteral("PECHAT"), user, partner, line)))
        return false;
    // The lobby's own relay brings a lobby line back; a personal line is
    // echoed here and kept with its session.
    if (partner == QLatin1String(ChatSessions::LobbyName))
        return true;
    ChatSessions& sessions = m_parts.social.sessions();
    // The lookup is exact and case-sensitive. An unknown partner gets a new session; -1 from a
    // full table leaves the line only in the personal box.
    int session = sessions.GetChatSessionNumber(partner);
    if (session < 0)
        session = sessions.AddChatSession(partner);
    // A partner typed rather than chosen: the box shows his session before
    // the line joins it, so no other session's lines are stored with his.
    if (session >= 0 && session < sessions.ChatSessionCount() &&
        m_parts.social.partner().shownSession() != partner)
        m_parts.chat.setChatWith(partner);
    // The box shows his session now: the line joins both, nothing is copied.
    const QString shown = user + QStringLiteral(" - ") + line;
    m_parts.social.transcripts().appendLine(frmChat::PersonalPanel, shown);
    if (session >= 0)
        sessions.appendLine(session, shown);
    return true;
}

bool ChatController::writeLine(const QString& text) {
    // Every directly written line is closed with '#'; the result is whether the sender took it.
    return m_parts.sender.writeDirect(text + QLatin1Char('#'));
}

void ChatController::showRefusal(const QString& text) {
    // Refusals go to the game screen's scroll when that screen exists, otherwise to a dialog.
    if (GameScreenChat* game = m_parts.gameScreen.get())
        game->addScrollMessage(text, Green);
    else
        m_parts.dialogs.showMessage(text);
}

void ChatController::onChatFrom(const QString& text) {
    // parseChatPayload throws on a payload without '~', so nothing below runs and no session is
    // opened.
    const ChatLine line = parseChatPayload(commandArguments(text));
    receivePersonalLine(line.sender, line, text);
}

void ChatController::onChatFromLobby(const QString& text) {
    // Lobby lines are filed under the fixed lobby session, whatever sender they name.
    receivePersonalLine(QString::fromLatin1(ChatSessions::LobbyName),
                        parseChatPayload(commandArguments(text)), text);
}

void ChatController::receivePersonalLine(const QString& sessionName, const ChatLine& line,
                                         const QString& text) {
    ChatSessions& sessions = m_parts.social.sessions();
    int session = sessions.GetChatSessionNumber(sessionName);
    if (session < 0)
        session = sessions.AddChatSession(sessionName);
    if (session < 0) {
        // A full table has nowhere to keep the line: the player is told whose
        // line it was.
        IgnoredValues beyond(
            QStringLiteral("chat sessions beyond the table's %1").arg(ChatSessions::Capacity));
        // The dropped line's session is named under the keyword of the command that brought it.
        beyond.add(sessionName);
        m_parts.infoList.addLines(beyond.lines(commandKeyword(text)));
        return;
    }
    const QString shown = line.display();
    // The session shown, not a name being typed.
    if (m_parts.social.partner().shownSession() != sessionName) {
        // Another session is on show, so its strip button marks the waiting line and no counter
        // rises.
        m_parts.social.strip().AddNewMessageTag(sessionName);
    } else {
        // The line is visible in the personal box now, so a counter rises only when the personal
        // panel itself is hidden.
        m_parts.social.transcripts().appendLine(frmChat::PersonalPanel, shown);
        if (!m_parts.social.panels().PersonalChatOnShow)
            IncrementNewMessages(ChatCounters::Personal);
    }
    // The session transcript gets the line in both cases, so choosing that session later shows it.
    sessions.appendLine(session, shown);
}

void ChatController::onPersonalLine(const QString& text) {
    receivePanelLine(frmChat::PersonalPanel, text);
}

void ChatController::onClanLine(const QString& text) {
    receivePanelLine(frmChat::ClanPanel, text);
}

void ChatController::onPartyLine(const QString& text) {
    receivePanelLine(frmChat::PartyPanel, text);
}

void ChatController::receivePanelLine(int panel, const QString& text) {
    const ChatLine line = parseChatPayload(commandArguments(text));
    // These commands fill only the panel's box; no personal session stores the line.
    m_parts.social.transcripts().appendLine(panel, line.display());
    if (!panelOnShow(m_parts.social.panels(), panel))
        IncrementNewMessages(counterOfPanel(panel));
}

void ChatController::IncrementNewMessages(int which) {
    // The flash needs the game screen and the sound needs a player function, but the counter rises
    // either way.
    if (GameScreenChat* game = m_parts.gameScreen.get())
        game->flashChatButton();
    if (m_parts.playSound)
        m_parts.playSound(QStringLiteral("Drop.wav"));
    m_parts.social.counters().increment(which);
}

void ChatController::openWaitingSession(int k) {
    // take(k) returns an empty name when button k holds no session, and then nothing changes.
    const QString name = m_parts.social.strip().take(k);
    if (!name.isEmpty())
        m_parts.chat.setChatWith(name);
}

void ChatController::openFromGameScreen(int which, int mainLeftTwips, int mainTopTwips,
                                        bool shopOpen) {
    static const char* const types[] = {"CLAN", "PARTY", "PERSONAL"};
    // which follows the ChatCounters numbering and indexes types: 1 clears the party counter and
    // opens "PARTY". An open shop or an out-of-range value does nothing and leaves the counter as
    // it was.
    if (shopOpen || which < 0 || which > 2)
        return;
    m_parts.social.counters().ClearNewMessages(which);
    // The window is placed 2750 twips right of the given left edge, at the given top.
    ShowChatWindow(m_parts.chat, m_parts.social.panels(), m_parts.dialogs, mainLeftTwips + 2750,
                   mainTopTwips, QString::fromLatin1(types[which]));
}

void ChatController::onMessage(const QString& text) {
    const QString message = messageCommandText(commandArguments(text));
    // Without the game screen the line has nowhere to go; the sound still tells.
    if (GameScreenChat* game = m_parts.gameScreen.get())
        game->addGameText(QLatin1Char('\r') + message, Blue);
    if (m_parts.playSound)
        m_parts.playSound(QStringLiteral("Message2.wav"));
}

QString ChatController::requesterName(const QString& request) const {
    // The request carries the asking player's connection number; the grid
    // row with that number names him.
    const QString number = TrimOrEmpty(request);
    for (const ConnectedPlayer& player : m_parts.players.rows()) {
        // The trimmed request is matched, but the request as received is returned when no row
        // matches.
        if (player.number == number)
            return player.name;
    }
    return request;
}

void ChatController::onChatRequest(const QString& text) {
    const QString request = commandArguments(text);
    const bool accepted =
        m_parts.dialogs.showMessage(chatRequestQuestion(requesterName(request)), true);
    // The answer carries the request exactly as received, followed by ^ACCEPTED or ^DENIED.
    writeLine(chatRequestAnswerText(request, accepted));
}

void ChatController::onChatRequestAnswer(const QString& text) {
    // Only acceptance is reported; a denial or malformed answer passes silently.
    if (chatRequestAccepted(commandArguments(text)))
        m_parts.infoList.addLine(QStringLiteral("Chat request accepted."), true);
}

} // namespace gloomveil
