#pragma once

#include "GameScreenChat.h"

#include <QObject>
#include <QString>

#include <functional>

namespace gloomveil {

class CommandSender;
class ConnectedPlayers;
class Connection;
class InformationList;
class SocialState;
class UserDialogs;
class frmChat;
struct ChatLine;
struct SessionState;

/// Personal, lobby, clan and party chat: the lines the player sends from
/// the chat window, the inbound chat commands, the new-message strip and
/// counters, and direct-chat requests.
class ChatController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        SessionState& state;
        SocialState& social;
        frmChat& chat;
        CommandSender& sender;
        const Connection& connection;
        UserDialogs& dialogs;
        InformationList& infoList;
        const ConnectedPlayers& players;
        const GameScreenChatLink& gameScreen;
        std::function<void(const QString&)> playSound; // never throws
    };

    explicit ChatController(Parts parts, QObject* parent = nullptr);

    /// Enter in input box `txtChatMessage(panel)`.
    void sendLine(int panel);
    /// A click on new-message button k: that session is shown.
    void openWaitingSession(int k);
    /// Counter which (0 clan, 1 party, 2 personal) rises by one.
    void IncrementNewMessages(int which);
    /// The game screen's chat button of counter which: opens the chat window
    /// beside the game screen on that panel, unless a shop is open.
    void openFromGameScreen(int which, int mainLeftTwips, int mainTopTwips, bool shopOpen);

    void onChatFrom(const QString& text);
    void onChatFromLobby(const QString& text);
    void onPersonalLine(const QString& text);
    void onClanLine(const QString& text);
    void onPartyLine(const QString& text);
    void onMessage(const QString& text);
    void onChatRequest(const QString& text);
    void onChatRequestAnswer(const QString& text);

private:
    bool sendSlashLine(const QString& typed);
    bool sendPersonalLine(const QString& line);
    bool writeLine(const QString& text);
    void receivePanelLine(int panel, const QString& text);
    /// text: the command that brought the line, named when the sessions
    /// table is full.
    void receivePersonalLine(const QString& sessionName, const ChatLine& line, const QString& text);
    void showRefusal(const QString& text);
    QString requesterName(const QString& request) const;

    Parts m_parts;
};

} // namespace gloomveil
