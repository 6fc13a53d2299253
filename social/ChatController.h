#pragma once

#include "SocialHooks.h"

#include <QObject>
#include <QString>

namespace gloomveil {

class CommandSender;
class ConnectedPlayers;
class Connection;
class Dispatcher;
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
        SocialHooks hooks;
    };

    explicit ChatController(Parts parts, QObject* parent = nullptr);

    /// CHATFROM, CHATFROM-LOBBY, PECHAT, CLCHAT, PACHAT, MESSAGE,
    /// CHAT-REQUEST and CHAT-REQUEST-ANSWER.
    void registerHandlers(Dispatcher& dispatcher);

    /// Enter in input box `txtChatMessage(panel)`.
    void sendLine(int panel);
    /// A click on new-message button k: that session is shown.
    void openWaitingSession(int k);
    /// Counter which (0 clan, 1 party, 2 personal) rises by one.
    void IncrementNewMessages(int which);
    /// The game screen's chat button of counter which: opens the chat window
    /// beside the game screen on that panel, unless a shop is open.
    void openFromGameScreen(int which, int mainLeftTwips, int mainTopTwips, bool shopOpen);

    void handleChatFrom(const QString& text);
    void handleChatFromLobby(const QString& text);
    void handlePanelLine(int panel, const QString& text);
    void handleMessage(const QString& text);
    void handleChatRequest(const QString& text);
    void handleChatRequestAnswer(const QString& text);

private:
    bool sendSlashLine(const QString& typed);
    bool sendPersonalLine(const QString& line);
    bool writeLine(const QString& text);
    void receivePersonalLine(const QString& sessionName, const ChatLine& line);
    void showRefusal(const QString& text);
    QString requesterName(const QString& request) const;

    Parts m_parts;
};

} // namespace gloomveil
