#pragma once

#include "TalkData.h"

#include <QHash>
#include <QString>

#include <functional>

namespace gloomveil::server {

class ClientConnection;
class GoldStore;
class PlayerGold;
class ServerCommands;
class WorldPlayers;
class WorldStore;
struct ServerParts;

/// Conversations with the talkative non-player characters. The answer texts
/// go to each player once, after his login, as "ANSWERS:"; "TALKTO:" lists a
/// character's topics, "GETANSWER:" follows a topic or an answer to the next
/// step of the dialogue, taking the gold or the item the character asks for
/// first. Only a character on the player's own square is talked to, and
/// only the answers of the step the player was shown are taken.
class ConversationHandler {
public:
    struct Needs {
        ServerParts& parts;
        WorldPlayers& world;
        PlayerGold& hand;
        WorldStore& items;
        GoldStore& gold;
        const TalkData& talk;
    };
    explicit ConversationHandler(const Needs& needs);

    /// TALKTO and GETANSWER.
    void registerCommands(ServerCommands& commands);

    /// "ANSWERS:" alone in its frame.
    void loggedIn(ClientConnection& connection);
    /// "TALKTO:" name of the character.
    void talkTo(ClientConnection& connection, const QString& arguments);
    /// "GETANSWER:" a topic's id and "~", or an answer's number.
    void getAnswer(ClientConnection& connection, const QString& arguments);
    /// He left the world or moved: any conversation ends.
    void forget(ClientConnection& connection);

    /// Told of every step a player reaches, as "NAME/NODE" (the quests).
    std::function<void(ClientConnection&, const QString&)> nodeReached;

private:
    struct Talk {
        QString character;
        QString node; // empty while the topics are offered
    };
    bool characterHere(ClientConnection& connection, const QString& name) const;
    /// The gift is handed over (true) or the player is told he lacks it.
    bool takeGift(ClientConnection& connection, const Gift& gift);
    void showNode(ClientConnection& connection, const QString& character, const QString& node);

    WorldPlayers& m_world;
    PlayerGold& m_hand;
    WorldStore& m_items;
    GoldStore& m_gold;
    const TalkData& m_talk;
    const QByteArray m_answersFrame; // empty: no conversations
    QHash<ClientConnection*, Talk> m_talks;
};

/// "ANSWERS:" and a record per answer: number "~" text and a character of
/// code 0.
QString answersText(const QMap<int, QString>& answers);
/// "CONVERSATIONS:@" and the topics as id "~" title joined by "@".
QString conversationsText(const QList<ConversationTopic>& topics);
/// "CONVANSWERS:" words, then "@" and each answer's number; the words alone
/// for a last word.
QString convAnswersText(const ConversationNode& node);

} // namespace gloomveil::server
