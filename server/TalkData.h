#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace gloomveil::server {

/// A non-player character who takes gold from players who come by his
/// square: a share of the gold in hand, at most `most`, and from the same
/// player again only after a rest.
struct Thief {
    QString name; // one of the world's non-player characters
    int sharePercent = 10;
    int most = 50;
    int restMinutes = 5;
};

/// What a character asks for an answer: gold, or an item (by picture).
struct Gift {
    enum class Kind { None, Gold, Item };
    Kind kind = Kind::None;
    int amount = 0; // gold, or the item's picture
};

/// One line the player may say at a node, by its number in the answer texts.
struct ConversationAnswer {
    int number = 0;
    QString next; // the node it leads to
    Gift gift;
};

/// What the character says at one step, and what the player may answer; a
/// node without answers is the character's last word.
struct ConversationNode {
    QString words;
    QList<ConversationAnswer> answers;
};

/// A topic the character offers when the player starts talking.
struct ConversationTopic {
    int id = 0;
    QString title;
    QString node;
};

/// One talkative character's dialogue.
struct Conversation {
    QList<ConversationTopic> topics;
    QHash<QString, ConversationNode> nodes;
};

/// How a task is advanced: a character's node reached in conversation
/// ("talk", subject "NAME/NODE"), an item taken ("take", a picture) or a
/// creature killed ("kill", its name).
struct TaskObjective {
    QString kind;
    QString subject;
};

/// One task of the quests: a top-level one (parent 0) or a sub-task.
struct QuestTask {
    int id = 0;
    int parent = 0;
    QString flag = QStringLiteral("False"); // only "False" is listed at the top of a journal
    QString name;
    QString description;
    QList<TaskObjective> objectives;
    /// The node ("NAME/NODE") whose reaching puts the task in the journal;
    /// empty for a sub-task, which comes with its parent.
    QString shownAt;
};

/// The talk side of the world folder: thieves.txt, conversations.txt and
/// tasks.txt, read at start-up beside the world.
struct TalkData {
    QList<Thief> thieves;
    QHash<QString, Conversation> conversations; // by character name
    QMap<int, QString> answerTexts;             // every answer number's text
    QList<QuestTask> tasks;                     // in file order
};

} // namespace gloomveil::server
