/*
 * Runs a player's talk with a talkative non-player character as a small state kept per connection
 * in m_talks. talkTo opens a talk at the topic list and records the character with an empty node.
 * getAnswer reads a topic choice while the node is empty, or an answer number once a step has been
 * shown; it takes any gift the answer asks for through takeGift and then moves on through
 * showNode. showNode sends the step, records the new node or drops the talk when the step has no
 * answers, and reports the step to nodeReached. Each request first checks, through characterHere,
 * that the character still stands on the player's square.
 */
#include "ConversationHandler.h"

#include "ClientConnection.h"
#include "FrameEncoder.h"
#include "GoldStore.h"
#include "PlayerGold.h"
#include "ServerCommands.h"
#include "ServerParts.h"
#include "ServerSettings.h"
#include "ServerTexts.h"
#include "WorldPlayers.h"
#include "WorldStore.h"
#include "WorldTexts.h"

namespace gloomveil::server {

// Records follow the map's key order, so the answers go out sorted by number; answers {2: "Yes",
// 5: "No"} give "ANSWERS:2~Yes", a code-0 character, "5~No" and another code-0 character.
QString answersText(const QMap<int, QString>& answers) {
    QString text = QStringLiteral("ANSWERS:");
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        text += QString::number(it.key()) + QLatin1Char('~') + it.value() + QChar(0);
    return text;
}

// With no topics the text is "CONVERSATIONS:@" alone; topics 1 "Work" and 4 "Rumours" give
// "CONVERSATIONS:@1~Work@4~Rumours".
QString conversationsText(const QList<ConversationTopic>& topics) {
    QStringList parts;
    for (const ConversationTopic& t : topics)
        parts += QString::number(t.id) + QLatin1Char('~') + t.title;
    return QStringLiteral("CONVERSATIONS:@") + parts.join(QLatin1Char('@'));
}

// The words come straight after the keyword, so words "Hello" with answers 3 and 7 give
// "CONVANSWERS:Hello@3@7".
QString convAnswersText(const ConversationNode& node) {
    QString text = QStringLiteral("CONVANSWERS:") + node.words;
    for (const ConversationAnswer& a : node.answers)
        text += QLatin1Char('@') + QString::number(a.number);
    return text;
}

// The answers frame is encoded once, here, and the same bytes go to every player who logs in; it
// stays empty when there are no answer texts.
ConversationHandler::ConversationHandler(const Needs& needs)
    : m_world(needs.world)
    , m_hand(needs.hand)
    , m_items(needs.items)
    , m_gold(needs.gold)
    , m_talk(needs.talk)
    , m_answersFrame(needs.talk.answerTexts.isEmpty()
                         ? QByteArray()
                         : FrameEncoder(needs.parts.settings.compressAbove)
                               .frame(answersText(needs.talk.answerTexts))) {}

void ConversationHandler::registerCommands(ServerCommands& commands) {
    commands.add(QStringLiteral("TALKTO"), serve(*this, &ConversationHandler::talkTo));
    commands.add(QStringLiteral("GETANSWER"), serve(*this, &ConversationHandler::getAnswer));
}

void ConversationHandler::loggedIn(ClientConnection& connection) {
    // Alone in its frame: the client reads a bulk text as it arrives.
    if (!m_answersFrame.isEmpty())
        connection.sendFrame(m_answersFrame);
}

bool ConversationHandler::characterHere(ClientConnection& connection, const QString& name) const {
    const std::optional<PlayerInWorld> player = m_world.inWorld(connection);
    if (!player)
        return false;
    const Position* at = &player->position;
    for (const NonPlayer* person : m_world.nonPlayersAt(*at))
        if (person->name == name && person->talkative)
            return true;
    return false;
}

void ConversationHandler::talkTo(ClientConnection& connection, const QString& arguments) {
    const QString name = arguments.trimmed();
    // Any earlier talk of this connection ends first, so a failed TALKTO also leaves him with no
    // talk at all.
    m_talks.remove(&connection);
    if (!m_world.inWorld(connection))
        return;
    if (!characterHere(connection, name)) {
        connection.send(
            roomMessage(QStringLiteral("There is nobody here to talk to by that name.")));
        return;
    }
    const auto conversation = m_talk.conversations.constFind(name);
    // A character with no conversation entry, or with an entry that has no topics, gets the same
    // "nothing to say" reply.
    if (conversation == m_talk.conversations.cend() || conversation->topics.isEmpty()) {
        connection.send(QStringLiteral("CONVANSWERS:") + name +
                        QStringLiteral(" has nothing to say to you."));
        return;
    }
    // An empty node marks the topic list as the step on offer.
    m_talks.insert(&connection, {name, QString()});
    connection.send(conversationsText(conversation->topics));
}

void ConversationHandler::getAnswer(ClientConnection& connection, const QString& arguments) {
    const auto talk = m_talks.constFind(&connection);
    if (talk == m_talks.cend())
        return;
    // A copy is kept because showNode and remove change m_talks, and that would leave the found
    // iterator unusable.
    const Talk now = *talk;
    // He may have walked away from the character since.
    if (!characterHere(connection, now.character)) {
        m_talks.remove(&connection);
        return;
    }
    // A talk is recorded only after talkTo has found the character's conversation, so this lookup
    // finds it.
    const Conversation& conversation = *m_talk.conversations.constFind(now.character);
    const QString choice = arguments.trimmed();
    if (now.node.isEmpty()) {
        // A topic choice is the id followed by "~": "3~" is chopped to "3" and read as topic 3;
        // text without the trailing "~" is ignored.
        if (!choice.endsWith(QLatin1Char('~')))
            return;
        bool ok = false;
        const int id = choice.chopped(1).toInt(&ok);
        for (const ConversationTopic& topic : conversation.topics)
            if (ok && topic.id == id) {
                showNode(connection, now.character, topic.node);
                return;
            }
        return;
    }
    bool ok = false;
    const int number = choice.toInt(&ok);
    if (!ok)
        return;
    // A node missing from the map comes back as a default node with no answers, so no number
    // matches it and nothing is sent.
    for (const ConversationAnswer& answer : conversation.nodes.value(now.node).answers) {
        if (answer.number != number)
            continue;
        // On a refused gift the talk stays on the same step, so the player can choose again.
        if (takeGift(connection, answer.gift))
            showNode(connection, now.character, answer.next);
        return;
    }
}

bool ConversationHandler::takeGift(ClientConnection& connection, const Gift& gift) {
    const QString& name = connection.playerName();
    switch (gift.kind) {
    case Gift::Kind::None:
        return true;
    case Gift::Kind::Gold: {
        // The gold is taken from the store before the world is told, so the player's shown gold
        // changes only after the store has paid.
        if (!m_gold.takeGold(name, gift.amount)) {
            connection.send(QStringLiteral("NOGOLD:%1").arg(gift.amount));
            return false;
        }
        // The change is passed as a negative amount because gold leaves the player.
        m_hand.goldPaid(connection, -gift.amount);
        connection.send(QStringLiteral("GOLDSPENT:%1").arg(gift.amount));
        return true;
    }
    case Gift::Kind::Item:
        // An item in his pack, not one in his hands: the client gives from
        // its lists, and held items are in none.
        for (const CarriedItem& item : m_world.carriedBy(connection)) {
            // For an item gift, the gift's amount holds the picture number of the item wanted; the
            // first matching item in the pack is the one given.
            if (item.kind.picture != gift.amount || item.held != 0)
                continue;
            // If the store cannot use the item up, the loop stops and the player gets "NOITEM:"
            // even though he carries the item.
            if (!m_items.useUp(name, item.identifier, std::nullopt))
                break;
            m_world.itemGone(connection, item.identifier);
            connection.send(QStringLiteral("ITEMGIVEN:") + item.identifier);
            return true;
        }
        connection.send(QStringLiteral("NOITEM:"));
        return false;
    }
    return false;
}

void ConversationHandler::showNode(ClientConnection& connection, const QString& character,
                                   const QString& node) {
    // The step is copied, because m_talks and the callback below may change state before step is
    // read again.
    const ConversationNode step = m_talk.conversations.constFind(character)->nodes.value(node);
    connection.send(convAnswersText(step));
    // A last word ends the conversation.
    if (step.answers.isEmpty())
        m_talks.remove(&connection);
    else
        m_talks.insert(&connection, {character, node});
    // nodeReached is optional; the subject is the character and node joined by "/", such as
    // "Smith/intro".
    if (nodeReached)
        nodeReached(connection, character + QLatin1Char('/') + node);
}

void ConversationHandler::forget(ClientConnection& connection) {
    m_talks.remove(&connection);
}

} // namespace gloomveil::server
