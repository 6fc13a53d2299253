/*
 * Reads the world folder's thieves, conversations and tasks files into one TalkData, checking
 * every line against the world's people and item pictures and against what earlier lines defined.
 * readTalkData runs the three readers in a fixed order over the same TalkData, so the tasks reader
 * can look up the conversation nodes the second reader stored. Each reader walks contentLines,
 * splits a line into fields with fieldsOf and stops at the first wrong line through fail. A
 * missing file is skipped, so a folder without any of them gives an empty TalkData.
 */
#include "TalkFiles.h"

#include "WireText.h"
#include "WorldFiles.h"
#include "WorldLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace gloomveil::server {

namespace {

// Longest lengths, handed to textProblem, for a topic title, a node's words, an answer's text, and
// a task's name and description.
constexpr int MaxTitle = 40;
constexpr int MaxWords = 600;
constexpr int MaxAnswerText = 120;
constexpr int MaxTaskName = 60;
constexpr int MaxTaskDescription = 600;
// One cap serves both a thief's most and a gold gift in an answer.
constexpr int MaxGold = 100000;
constexpr int MaxTopics = 6;  // the conversation page shows six choices
constexpr int MaxAnswers = 6;
// The journal wraps descriptions at this width and needs a blank to do it.
constexpr int JournalWidth = 65;

// Linear search over the world's non-players: the first with exactly this name, or nullptr. The
// pointer points into the world's own list.
const NonPlayer* nonPlayerNamed(const World& world, const QString& name) {
    for (const NonPlayer& n : world.nonPlayers())
        if (n.name == name)
            return &n;
    return nullptr;
}

// Hands textProblem the text and its longest length (third argument false). A problem is reported
// through fail with the line's number, and the caller stops.
bool checkText(const QString& text, int longest, const Line& line, QString* error) {
    if (const std::optional<QString> problem = textProblem(text, longest, false))
        return fail(error, line.number, *problem);
    return true;
}

/// Each piece the journal cuts a description into must break at a blank.
bool wrapsForJournal(const QString& text) {
    // Looks for the last blank in the first 66 characters, cuts just after it, and repeats until
    // at most 65 remain. A 70-character text whose only blank is at 60 leaves 9 and passes. If the
    // first 66 characters hold no blank, or only one at index 0, the text fails.
    QString rest = text;
    while (rest.size() > JournalWidth) {
        const qsizetype blank = rest.left(JournalWidth + 1).lastIndexOf(QLatin1Char(' '));
        if (blank <= 0)
            return false;
        rest = rest.mid(blank + 1);
    }
    return true;
}

} // namespace

// Appends one Thief per content line, in file order. The name must be one of the world's
// non-players; it does not need to be talkative.
bool readThievesFile(const QString& text, const World& world, TalkData& talk, QString* error) {
    // NAME | share percent | most | rest minutes
    for (const Line& line : contentLines(text)) {
        const std::optional<QStringList> f = fieldsOf(line, 4, error);
        if (!f)
            return false;
        if (!nonPlayerNamed(world, f->at(0)))
            return fail(error, line.number,
                        QStringLiteral("%1 is not one of the people").arg(f->at(0)));
        const std::optional<int> share = numberIn(f->at(1), 1, 100);
        const std::optional<int> most = numberIn(f->at(2), 1, MaxGold);
        // 24 * 60 = 1440 minutes, the figure the message below spells out.
        const std::optional<int> rest = numberIn(f->at(3), 1, 24 * 60);
        // All three are parsed before any is tested, so one message covers whichever field is
        // wrong.
        if (!share || !most || !rest)
            return fail(error, line.number,
                        QStringLiteral("a share is 1 to 100 percent, the most 1 to %1 gold and "
                                       "the rest 1 to 1440 minutes")
                            .arg(MaxGold));
        talk.thieves.append({f->at(0), *share, *most, *rest});
    }
    return true;
}

// A character line opens a Conversation, and the topic, node and answer lines after it belong to
// that latest character. Topics and answers may name nodes written further down, so those names
// are collected in links and resolved after the whole text. An answer's own node, by contrast,
// must already stand above it.
bool readConversationsFile(const QString& text, const World& world, TalkData& talk,
                           QString* error) {
    // character | NAME, then its topic, node and answer lines
    Conversation* current = nullptr;
    QString currentName;
    struct Pending {
        int line;
        QString character;
        QString node;
    };
    // Each entry keeps the line number, so a node that never appears is blamed on the line that
    // named it.
    QList<Pending> links; // every node named, checked once the file is read
    for (const Line& line : contentLines(text)) {
        const QString kind = line.text.section(QLatin1Char('|'), 0, 0).trimmed();
        // The count includes the kind field itself and is what fieldsOf demands: character 2,
        // topic 4, node 3, answer 6.
        const int count = kind == QLatin1String("character") ? 2
                          : kind == QLatin1String("topic")   ? 4
                          : kind == QLatin1String("node")    ? 3
                          : kind == QLatin1String("answer")  ? 6
                                                             : 0;
        if (count == 0)
            return fail(error, line.number,
                        QStringLiteral("a line is a character, topic, node or answer"));
        const std::optional<QStringList> f = fieldsOf(line, count, error);
        if (!f)
            return false;
        if (kind == QLatin1String("character")) {
            const NonPlayer* person = nonPlayerNamed(world, f->at(1));
            if (!person || !person->talkative)
                return fail(error, line.number,
                            QStringLiteral("%1 is not one of the talkative people").arg(f->at(1)));
            // A character's lines must stand together under one character line; a second block for
            // the same name is refused.
            if (talk.conversations.contains(f->at(1)))
                return fail(error, line.number,
                            QStringLiteral("%1 has a conversation already").arg(f->at(1)));
            currentName = f->at(1);
            // operator[] creates the empty Conversation that the following lines fill.
            current = &talk.conversations[currentName];
            continue;
        }
        // A topic, node or answer before any character line has no owner.
        if (!current)
            return fail(error, line.number, QStringLiteral("a character line comes first"));
        if (kind == QLatin1String("topic")) {
            const std::optional<int> id = numberIn(f->at(1), 1, 99);
            if (!id)
                return fail(error, line.number, QStringLiteral("a topic id is 1 to 99"));
            if (!checkText(f->at(2), MaxTitle, line, error))
                return false;
            // The conversation page has six choices, so a seventh topic line fails even when its
            // fields are good.
            if (current->topics.size() >= MaxTopics)
                return fail(error, line.number,
                            QStringLiteral("a character offers at most %1 topics").arg(MaxTopics));
            current->topics.append({*id, f->at(2), f->at(3)});
            // The topic's node may be written later in the block, so it is only recorded here for
            // the check at the end.
            links.append({line.number, currentName, f->at(3)});
        } else if (kind == QLatin1String("node")) {
            // Node names are unique within one character; two characters may use the same name,
            // since each has its own nodes hash.
            if (f->at(1).isEmpty() || current->nodes.contains(f->at(1)))
                return fail(error, line.number,
                            QStringLiteral("a node needs a name of its own in the character"));
            if (!checkText(f->at(2), MaxWords, line, error))
                return false;
            // Starts with no answers; answer lines below append them.
            current->nodes.insert(f->at(1), {f->at(2), {}});
        } else {
            // answer | NODE | NUMBER | TEXT | NEXT | GIFT
            const auto node = current->nodes.find(f->at(1));
            if (node == current->nodes.end())
                return fail(error, line.number,
                            QStringLiteral("the node %1 is not written above").arg(f->at(1)));
            // MaxAnswerNumber is 99999. answerTexts is shared by every character, so a number may
            // appear only once in the whole file.
            const std::optional<int> number = numberIn(f->at(2), 0, MaxAnswerNumber);
            if (!number)
                return fail(error, line.number,
                            QStringLiteral("an answer number is 0 to %1").arg(MaxAnswerNumber));
            if (talk.answerTexts.contains(*number))
                return fail(error, line.number,
                            QStringLiteral("the answer number %1 is used already").arg(*number));
            if (!checkText(f->at(3), MaxAnswerText, line, error))
                return false;
            if (node->answers.size() >= MaxAnswers)
                return fail(error, line.number,
                            QStringLiteral("a node has at most %1 answers").arg(MaxAnswers));
            Gift gift;
            // An empty gift field means no gift. Otherwise it must be exactly two words. "gold 25"
            // gives Gift{Gold, 25}, while "gold" alone, "gold 0" or "coin 5" fail the line.
            const QStringList g = f->at(5).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!g.isEmpty()) {
                const bool gold = g.at(0) == QLatin1String("gold");
                const bool item = g.at(0) == QLatin1String("item");
                // For a first word that is neither gold nor item, the item range is tried, but the
                // kind test below fails the line anyway.
                const std::optional<int> amount =
                    g.size() == 2 ? numberIn(g.at(1), 1, gold ? MaxGold : ItemPictures)
                                  : std::nullopt;
                if ((!gold && !item) || !amount)
                    return fail(error, line.number,
                                QStringLiteral("a gift is \"gold AMOUNT\" or \"item PICTURE\""));
                gift = {gold ? Gift::Kind::Gold : Gift::Kind::Item, *amount};
            }
            node->answers.append({*number, f->at(4), gift});
            // The text lives only in the shared answerTexts under its number; the node keeps the
            // number and next.
            talk.answerTexts.insert(*number, f->at(3));
            links.append({line.number, currentName, f->at(4)});
        }
    }
    // Every collected name must be a node of the same character; the first missing one ends the
    // read. value() gives an empty Conversation for an absent name, and that holds no nodes.
    for (const Pending& link : std::as_const(links))
        if (!talk.conversations.value(link.character).nodes.contains(link.node))
            return fail(error, link.line,
                        QStringLiteral("%1 has no node %2").arg(link.character, link.node));
    return true;
}

// Task lines create QuestTasks in file order; objective and shown lines add to a task written
// above them. NAME/NODE subjects are looked up in talk.conversations, so the conversations must
// already be read into the same TalkData.
bool readTasksFile(const QString& text, const World&, TalkData& talk, QString* error) {
    // task | ID | PARENT | FLAG | NAME | DESCRIPTION
    // objective | TASK | talk NAME/NODE, take PICTURE or kill NAME
    // shown | TASK | NAME/NODE
    const auto nodeExists = [&talk](const QString& subject) {
        const qsizetype slash = subject.indexOf(QLatin1Char('/'));
        return slash > 0 &&
               talk.conversations.value(subject.left(slash)).nodes.contains(subject.mid(slash + 1));
    };
    // Linear search. The pointer is used within the same line's handling, before any later append
    // to talk.tasks could move the list's elements.
    const auto taskWithId = [&talk](int id) -> QuestTask* {
        for (QuestTask& t : talk.tasks)
            if (t.id == id)
                return &t;
        return nullptr;
    };
    for (const Line& line : contentLines(text)) {
        const QString kind = line.text.section(QLatin1Char('|'), 0, 0).trimmed();
        const int count = kind == QLatin1String("task")        ? 6
                          : kind == QLatin1String("objective") ? 3
                          : kind == QLatin1String("shown")     ? 3
                                                               : 0;
        if (count == 0)
            return fail(error, line.number,
                        QStringLiteral("a line is a task, an objective or where a task is shown"));
        const std::optional<QStringList> f = fieldsOf(line, count, error);
        if (!f)
            return false;
        if (kind == QLatin1String("task")) {
            const std::optional<int> id = numberIn(f->at(1), 1, MaxTaskId);
            // A parent of 0 marks a top-level task.
            const std::optional<int> parent = numberIn(f->at(2), 0, MaxTaskId);
            if (!id || !parent)
                return fail(error, line.number,
                            QStringLiteral("a task id is 1 to %1, its parent 0 or a task written "
                                           "above")
                                .arg(MaxTaskId));
            // Ids are unique across the file, and a parent must come earlier. So a task can never
            // be its own parent, because its id is not yet in the list.
            if (taskWithId(*id))
                return fail(error, line.number, QStringLiteral("task %1 is written twice").arg(*id));
            if (*parent != 0 && !taskWithId(*parent))
                return fail(error, line.number,
                            QStringLiteral("the parent %1 is not written above").arg(*parent));
            // The flag is kept as its text; only these two exact spellings pass.
            if (f->at(3) != QLatin1String("False") && f->at(3) != QLatin1String("True"))
                return fail(error, line.number, QStringLiteral("the flag is False or True"));
            if (!checkText(f->at(4), MaxTaskName, line, error) ||
                !checkText(f->at(5), MaxTaskDescription, line, error))
                return false;
            // Besides its length, the description must break into pieces of at most 65 characters
            // at blanks, as wrapsForJournal traces.
            if (!wrapsForJournal(f->at(5)))
                return fail(error, line.number,
                            QStringLiteral("every %1 characters of a description need a blank")
                                .arg(JournalWidth));
            // objectives and shownAt start empty; objective and shown lines below fill them.
            QuestTask task;
            task.id = *id;
            task.parent = *parent;
            task.flag = f->at(3);
            task.name = f->at(4);
            task.description = f->at(5);
            talk.tasks.append(task);
            continue;
        }
        // Both objective and shown lines name their task in field 1. An out-of-range number and an
        // id not yet written give the same message.
        const std::optional<int> id = numberIn(f->at(1), 1, MaxTaskId);
        QuestTask* task = id ? taskWithId(*id) : nullptr;
        if (!task)
            return fail(error, line.number,
                        QStringLiteral("the task %1 is not written above").arg(f->at(1)));
        if (kind == QLatin1String("shown")) {
            // Only a top-level task can be shown. A second shown line for the same task replaces
            // the first.
            if (task->parent != 0 || !nodeExists(f->at(2)))
                return fail(error, line.number,
                            QStringLiteral("a top-level task is shown at a character's node "
                                           "(NAME/NODE)"));
            task->shownAt = f->at(2);
            continue;
        }
        // The first word is the objective's kind and the rest, trimmed, its subject: "kill Big
        // Rat" gives "kill" and "Big Rat".
        const QString what = f->at(2).section(QLatin1Char(' '), 0, 0);
        const QString subject = f->at(2).section(QLatin1Char(' '), 1).trimmed();
        // talk needs an existing node and take a picture in range. kill is only checked as text of
        // at most MaxTaskName characters.
        const bool known = (what == QLatin1String("talk") && nodeExists(subject)) ||
                           (what == QLatin1String("take") && numberIn(subject, 1, ItemPictures)) ||
                           // Creatures may come from another file than the people.
                           (what == QLatin1String("kill") &&
                            !textProblem(subject, MaxTaskName, false));
        if (!known)
            return fail(error, line.number,
                        QStringLiteral("an objective is \"talk NAME/NODE\", \"take PICTURE\" or "
                                       "\"kill NAME\" of the world"));
        // Kind and subject are kept as text, and a task may gather any number of objectives.
        task->objectives.append({what, subject});
    }
    return true;
}

std::optional<TalkData> readTalkData(const QString& folder, const World& world, QString* error) {
    TalkData talk;
    using Reader = bool (*)(const QString&, const World&, TalkData&, QString*);
    // The readers run in array order over the same talk. If tasks.txt came before
    // conversations.txt, every NAME/NODE subject would fail.
    const struct {
        const char* file;
        Reader read;
    } files[] = {
        {"thieves.txt", readThievesFile},
        {"conversations.txt", readConversationsFile},
        {"tasks.txt", readTasksFile},
    };
    for (const auto& f : files) {
        const QString path = QDir(folder).filePath(QLatin1String(f.file));
        // An absent file is skipped without error; a present file that will not open ends the
        // whole read.
        if (!QFileInfo::exists(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = path + QStringLiteral(": ") + file.errorString();
            return std::nullopt;
        }
        QString problem;
        // The reader's message is prefixed with the file's path and a blank. The partly filled
        // talk is dropped with the nullopt.
        if (!f.read(textFromBytes(file.readAll()), world, talk, &problem)) {
            *error = path + QStringLiteral(" ") + problem;
            return std::nullopt;
        }
    }
    return talk;
}

} // namespace gloomveil::server
