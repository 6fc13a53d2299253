// The rules of the bank, the conversations and the journal, as tables: what
// the bank window works out, the texts the server sends for conversations
// and tasks read into the client's tables, and the journal's tree.
#include "BankRules.h"
#include "ConversationTexts.h"
#include "TaskJournal.h"

#include <QTest>

using namespace gloomveil;

namespace {

// A single U+0000 character, used to end each record in the answer payloads below.
const QString Nul(QChar(0));

/// The tree as lines: two blanks of indent per level, the colour after "|".
QStringList lines(const QList<JournalNode>& tree, int depth = 0) {
    QStringList out;
    for (const JournalNode& node : tree) {
        // Indent is two blanks per depth, and a node in the default colour gets no "|colour"
        // suffix, so a child line reads like "  Sub    0/1".
        out += QString(depth * 2, QLatin1Char(' ')) + node.text +
               (node.colour == JournalNode::DefaultColour ? QString()
                                                          : QStringLiteral("|%1").arg(node.colour));
        // Children follow their parent at once, one level deeper, so the lines list the tree depth
        // first: each node, then its whole subtree, then the next sibling.
        out += lines(node.children, depth + 1);
    }
    return out;
}

// The default {} is a null string, so UpdateMyTasks runs only when a list is passed; passing ""
// would still call it, because an empty literal is not null.
TaskJournal journalWith(const QString& taskList, const QString& myTasks = {}) {
    TaskJournal j;
    j.RebuildFullTaskList(taskList);
    if (!myTasks.isNull())
        j.UpdateMyTasks(myTasks);
    return j;
}

} // namespace

// The slots fall into three groups: the bank window, the conversation texts, and the task journal.
// Qt Test calls each name_data slot first and then runs the matching slot once per row it adds.
class TestWorldTalk : public QObject {
    Q_OBJECT
private slots:
    void bankTransactions_data();
    void bankTransactions();
    void stolenGold_data();
    void stolenGold();

    void answerTexts_data();
    void answerTexts();
    void topics_data();
    void topics();
    void characterWords_data();
    void characterWords();
    void valuesOutsideTheTables_data();
    void valuesOutsideTheTables();

    void taskList();
    void myTaskList();
    void showTask();
    void progress_data();
    void progress();
    void journalFullReusesBlankedEntries();
    void wrapping_data();
    void wrapping();
    void journalTree();
};

void TestWorldTalk::bankTransactions_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("bank");
    // The row values are compared with int(out.kind), so they depend on the enum's values
    // following this order.
    QTest::addColumn<int>("kind"); // 0 refused, 1 unknown type, 2 done
    QTest::addColumn<QString>("result"); // the banker's line, or the command sent

    const int refused = 0, unknown = 1, done = 2;
    // 50 moves from hand 200 to bank 500, giving bank 550 and hand 150; the command puts the
    // bank's total first: BANK:bank~hand.
    QTest::newRow("deposit") << "D" << "50" << "200" << "500" << done << "BANK:550~150";
    QTest::newRow("withdrawal") << "W" << "100" << "200" << "500" << done << "BANK:400~300";
    QTest::newRow("withdrawing more than the bank holds")
        << "W" << "600" << "200" << "500" << refused << banker::shortInBank();
    QTest::newRow("depositing more than in hand")
        << "D" << "201" << "200" << "500" << refused << banker::shortInHand();
    QTest::newRow("all of it") << "D" << "200" << "200" << "0" << done << "BANK:200~0";
    // 12.6 is taken as 13, so the bank goes from 500 to 513 and the hand from 200 to 187.
    QTest::newRow("12.6 counts as 13") << "D" << "12.6" << "200" << "500" << done
                                       << "BANK:513~187";
    // The blanks around 7 are trimmed; withdrawing all 7 from the bank leaves it at 0 and the hand
    // at 7.
    QTest::newRow("blanks around") << "W" << "  7 " << "0" << "7" << done << "BANK:0~7";
    QTest::newRow("empty") << "D" << "   " << "200" << "500" << refused << banker::needValue();
    // The banker's reply quotes the typed text back, so this expected line holds "abc" rather than
    // coming from a banker:: function.
    QTest::newRow("not a number")
        << "D" << "abc" << "200" << "500" << refused
        << "abc?  What does that convert to in Gold.  You have to put a Numeric Value in "
           "Amount Box!!";
    // A negative deposit would take gold out of the bank without its check.
    QTest::newRow("negative deposit") << "D" << "-100" << "200" << "500" << refused
                                      << banker::belowOne();
    QTest::newRow("negative withdrawal") << "W" << "-5" << "200" << "500" << refused
                                         << banker::belowOne();
    QTest::newRow("zero") << "D" << "0" << "200" << "500" << refused << banker::belowOne();
    QTest::newRow("rounds to zero") << "W" << "0.4" << "200" << "500" << refused
                                    << banker::belowOne();
    // With no transaction type the outcome is unknown, and both the talk and the command are
    // empty.
    QTest::newRow("no transaction chosen") << "" << "10" << "200" << "500" << unknown << "";
    // Empty hand and bank labels count as zero gold, so even a deposit of 1 is more than the hand
    // holds.
    QTest::newRow("empty labels are no gold") << "D" << "1" << "" << "" << refused
                                              << banker::shortInHand();
    // 1e300 is read as a number, so this row expects the bank-short refusal rather than needValue
    // or belowOne.
    QTest::newRow("huge amount") << "W" << "1e300" << "5" << "5" << refused
                                 << banker::shortInBank();
}

void TestWorldTalk::bankTransactions() {
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(QString, hand);
    QFETCH(QString, bank);
    QFETCH(int, kind);
    QFETCH(QString, result);
    const BankOutcome out = bankTransaction(type, amount, hand, bank);
    QCOMPARE(int(out.kind), kind);
    // For a completed transaction the command is checked twice: as text, and rebuilt from out.bank
    // and out.hand, so the fields and the command must agree.
    if (out.kind == BankOutcome::Kind::Done) {
        QCOMPARE(out.command, result);
        QCOMPARE(QStringLiteral("BANK:%1~%2").arg(out.bank).arg(out.hand), result);
    } else {
        // Every refusal and the unknown type carry the banker's line in talk, and none of them
        // sends a command.
        QCOMPARE(out.talk, result);
        QVERIFY(out.command.isEmpty());
    }
}

void TestWorldTalk::stolenGold_data() {
    QTest::addColumn<bool>("fromMe");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("gold");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    // arguments is "name~amount" and gold is the current gold label; 100 minus the 30 stolen
    // leaves the label at 70.
    QTest::newRow("stolen from me") << true << "RAT~30" << "100" << "RAT has stolen 30 Gold from you"
                                    << "70";
    // When the player steals, the amount is added (10 plus 25 makes 35), and the message has no
    // "Gold".
    QTest::newRow("I stole") << false << "ANN~25" << "10" << "You have stolen 25 from ANN" << "35";
    // The message repeats the amount exactly as sent, 2.5, while the label ends as the whole
    // number 7.
    QTest::newRow("fractions round") << true << "RAT~2.5" << "10.4" << "RAT has stolen 2.5 Gold from you"
                                     << "7";
    // A missing amount leaves a double blank in the message and the gold label unchanged.
    QTest::newRow("no amount") << true << "RAT" << "10" << "RAT has stolen  Gold from you" << "10";
}

void TestWorldTalk::stolenGold() {
    QFETCH(bool, fromMe);
    QFETCH(QString, arguments);
    QFETCH(QString, gold);
    QFETCH(QString, message);
    QFETCH(QString, after);
    // Both functions return the same StolenGold pair of message and new label; fromMe picks which
    // one runs.
    const StolenGold s = fromMe ? goldStolenFrom(arguments, gold) : goldStolenBy(arguments, gold);
    QCOMPARE(s.message, message);
    QCOMPARE(s.goldLabel, after);
}

void TestWorldTalk::answerTexts_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QStringList>("texts");
    // Records are "number~text" ended by Nul; the third has no Nul after it, so text(14) stays
    // empty.
    QTest::newRow("two, a third without its end ignored")
        << "12~Yes please" + Nul + "13~No thanks" + Nul + "14~Maybe" << QList<int>{12, 13, 14}
        << QStringList{"Yes please", "No thanks", ""};
    // Two Nuls in a row make an empty record, which stops the reading, so "2~b" after it is never
    // stored.
    QTest::newRow("an empty record ends the list")
        << "1~a" + Nul + Nul + "2~b" + Nul << QList<int>{1, 2} << QStringList{"a", ""};
    // The table spans 0 to 99999; 100000 and -1 are dropped, 99999 is stored, and text(0), never
    // sent, is empty.
    QTest::newRow("numbers outside the table fill nothing")
        << "100000~far" + Nul + "-1~minus" + Nul + "99999~last" + Nul << QList<int>{99999, 0}
        << QStringList{"last", ""};
    QTest::newRow("a record without ~ fills nothing, the next still does")
        << "7 no tilde" + Nul + "8~eight" + Nul << QList<int>{7, 8} << QStringList{"", "eight"};
    // Only the first ~ divides number from text; everything after it, further ~ and @ included, is
    // the text.
    QTest::newRow("text may hold ~ and @ after the first ~")
        << "5~a~b@c" + Nul << QList<int>{5} << QStringList{"a~b@c"};
    QTest::newRow("a later record of the same number wins")
        << "3~old" + Nul + "3~new" + Nul << QList<int>{3} << QStringList{"new"};
}

void TestWorldTalk::answerTexts() {
    QFETCH(QString, payload);
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, texts);
    AnswerTexts answers;
    // This record is read before the payload under test, so the empty text(40) below shows that
    // read drops what came before.
    answers.read("40~from before" + Nul);
    answers.read(payload);
    // Each payload starts the table afresh.
    QCOMPARE(answers.text(40), QString());
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(answers.text(numbers.at(i)), texts.at(i));
}

void TestWorldTalk::topics_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("captions");
    // arguments is a run of "@number~title"; the tag keeps the number with its ~ and the caption
    // is the title.
    QTest::newRow("two topics") << "@1~Quests@2~Rumours" << QStringList{"1~", "2~"}
                                << QStringList{"Quests", "Rumours"};
    QTest::newRow("the first character is skipped whatever it is")
        << "X7~Work" << QStringList{"7~"} << QStringList{"Work"};
    QTest::newRow("no topics") << "@" << QStringList{} << QStringList{};
    QTest::newRow("nothing at all") << "" << QStringList{} << QStringList{};
    // A title runs up to the next @, so "A~b" keeps its ~, and "2~" gives a topic with an empty
    // caption.
    QTest::newRow("a title holds the rest up to the next @")
        << "@1~A~b@2~" << QStringList{"1~", "2~"} << QStringList{"A~b", ""};
    // Seven topics are sent, but only the first six become options.
    QTest::newRow("beyond six are not shown")
        << "@1~a@2~b@3~c@4~d@5~e@6~f@7~g" << QStringList{"1~", "2~", "3~", "4~", "5~", "6~"}
        << QStringList{"a", "b", "c", "d", "e", "f"};
}

void TestWorldTalk::topics() {
    QFETCH(QString, arguments);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, captions);
    // Called without the report argument; the CONVERSATIONS row in valuesOutsideTheTables checks
    // what gets ignored.
    const QList<ConversationOption> options = parseTopics(arguments);
    QCOMPARE(options.size(), tags.size());
    for (int i = 0; i < options.size(); ++i) {
        QCOMPARE(options.at(i).tag, tags.at(i));
        QCOMPARE(options.at(i).caption, captions.at(i));
    }
}

void TestWorldTalk::characterWords_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("lastWord");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("captions");
    // arguments is the words, then "@number" for each answer; captions are looked up in the table
    // filled with 12 and 13 below.
    QTest::newRow("two answers") << "Greetings, traveller.@12@13" << "Greetings, traveller." << false
                                 << QStringList{"12", "13"}
                                 << QStringList{"Yes please", "No thanks"};
    // With no @ the words are the character's last, and no answers are offered.
    QTest::newRow("last word") << "Farewell." << "Farewell." << true << QStringList{}
                               << QStringList{};
    // 77 is in range but was never sent, so it is still offered, with an empty caption, in the
    // order given.
    QTest::newRow("an unknown number shows an empty choice")
        << "Hm.@77@12" << "Hm." << false << QStringList{"77", "12"}
        << QStringList{"", "Yes please"};
    // 123456 is past the table and " x" is not a number, so both are left out and only 12 remains.
    QTest::newRow("numbers outside the table are left out")
        << "Hm.@123456@12@ x" << "Hm." << false << QStringList{"12"} << QStringList{"Yes please"};
    // Seven numbers are sent and six kept; none of them is in the table, so every caption is
    // empty.
    QTest::newRow("beyond six are not shown")
        << "Hm.@1@2@3@4@5@6@7" << "Hm." << false << QStringList{"1", "2", "3", "4", "5", "6"}
        << QStringList{"", "", "", "", "", ""};
    // A trailing @ makes this not a last word, yet it offers no answers.
    QTest::newRow("an @ with nothing after it offers nothing")
        << "Well?@" << "Well?" << false << QStringList{} << QStringList{};
}

void TestWorldTalk::characterWords() {
    QFETCH(QString, arguments);
    QFETCH(QString, words);
    QFETCH(bool, lastWord);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, captions);
    AnswerTexts texts;
    texts.read("12~Yes please" + Nul + "13~No thanks" + Nul);
    const CharacterWords said = parseCharacterWords(arguments, texts);
    QCOMPARE(said.words, words);
    QCOMPARE(said.lastWord, lastWord);
    QCOMPARE(said.answers.size(), tags.size());
    for (int i = 0; i < tags.size(); ++i) {
        QCOMPARE(said.answers.at(i).tag, tags.at(i));
        QCOMPARE(said.answers.at(i).caption, captions.at(i));
    }
}

void TestWorldTalk::valuesOutsideTheTables_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("reported");
    // keyword names the server command whose parser is run below; reported is the list of lines
    // that parser returns about what it dropped.
    QTest::newRow("answers in range say nothing")
        << "ANSWERS" << "0~a" + Nul + "99999~b" + Nul << QStringList{};
    // Four records are bad: the first three (100000, -1, x1) are named and the fourth, "oops" with
    // no ~, is counted as "1 more"; 7~ok is still stored.
    QTest::newRow("answer numbers past the table, negative, unreadable, without ~")
        << "ANSWERS" << "100000~a" + Nul + "-1~b" + Nul + "7~ok" + Nul + "x1~c" + Nul + "oops" + Nul
        << QStringList{"ANSWERS: answer numbers outside 0 to 99999 ignored: 100000, -1, x1 "
                       "and 1 more"};
    // A reported value longer than 16 characters is cut to its first 16 followed by "...".
    QTest::newRow("a long value is cut short")
        << "ANSWERS" << "12345678901234567890~a" + Nul
        << QStringList{"ANSWERS: answer numbers outside 0 to 99999 ignored: 1234567890123456..."};
    QTest::newRow("an answer number past the table")
        << "CONVANSWERS" << "Hm.@100000@12"
        << QStringList{"CONVANSWERS: answer numbers outside 0 to 99999 ignored: 100000"};
    // Eight answers are sent; 7 and 8 fall past the six the page holds.
    QTest::newRow("more answers than the page holds")
        << "CONVANSWERS" << "Hm.@1@2@3@4@5@6@7@8"
        << QStringList{"CONVANSWERS: choices beyond the page's 6 ignored: 7, 8"};
    // For topics the report names the caption that was dropped, "g", not its number.
    QTest::newRow("more topics than the page holds")
        << "CONVERSATIONS" << "@1~a@2~b@3~c@4~d@5~e@6~f@7~g"
        << QStringList{"CONVERSATIONS: choices beyond the page's 6 ignored: g"};
    // Of three records, ids 1000 and abc are reported and only 9 is stored; its name becomes Fine,
    // checked at the end.
    QTest::newRow("task ids past the table and unreadable")
        << "TASKLIST" << "3~1000@0@Far@x@False@1~abc@0@Bad@x@False@1~9@0@Fine@x@False@1"
        << QStringList{"TASKLIST: task ids outside 0 to 999 ignored: 1000, abc"};
    // The expected text writes 6500 while the payload is built from DescriptionMaximum, so the two
    // must agree for this row to pass.
    QTest::newRow("a description one character past the cap")
        << "TASKLIST"
        << "2~9@0@Fine@" + QString(TaskJournal::DescriptionMaximum + 1, 'x') + "@False@1~4@0@Ok@short@False@1"
        << QStringList{"TASKLIST: the rest of descriptions past 6500 characters, task ids ignored: 9"};
    // MYTASKLIST records are "id@x@done"; the id 5000 is past the 0 to 999 table.
    QTest::newRow("a journal entry past the table")
        << "MYTASKLIST" << "2~9@x@1~5000@x@1"
        << QStringList{"MYTASKLIST: task ids outside 0 to 999 ignored: 5000"};
    QTest::newRow("a command's task id past the table")
        << "SHOWTASK" << "-3" << QStringList{"SHOWTASK: task ids outside 0 to 999 ignored: -3"};
}

void TestWorldTalk::valuesOutsideTheTables() {
    QFETCH(QString, keyword);
    QFETCH(QString, payload);
    QFETCH(QStringList, reported);
    AnswerTexts answers;
    // Task 9 starts as "Nine", so the name check at the end shows whether only the TASKLIST row
    // replaced it.
    TaskJournal journal = journalWith("1~9@0@Nine@x@False@1");
    QStringList lines;
    if (keyword == "ANSWERS")
        lines = answers.read(payload);
    else if (keyword == "CONVANSWERS")
        lines = parseCharacterWords(payload, answers).ignored;
    else if (keyword == "CONVERSATIONS")
        parseTopics(payload, &lines);
    else if (keyword == "TASKLIST")
        lines = journal.RebuildFullTaskList(payload);
    else if (keyword == "MYTASKLIST")
        lines = journal.UpdateMyTasks(payload);
    else
        lines = ignoredTaskId(keyword, payload);
    QCOMPARE(lines, reported);
    // What was in range is still read.
    if (payload.contains("7~ok"))
        QCOMPARE(answers.text(7), QString("ok"));
    // row("9") is dereferenced for every row, so no payload here may remove task 9.
    QCOMPARE(journal.row("9")->name,
             keyword == "TASKLIST" ? QString("Fine") : QString("Nine"));
    QVERIFY(journal.row("9")->description.size() <= TaskJournal::DescriptionMaximum);
}

void TestWorldTalk::taskList() {
    // The list is a count, then records of id@parent@name@description@flag@objectives, with ~
    // between records; it starts with 5 but holds two records.
    TaskJournal j = journalWith("5~1@0@Key@Find the key@False@3~2@1@Sub@Sub text@False@1");
    // The count is 2, the records actually read, not the leading 5.
    QCOMPARE(j.TaskCount(), std::int16_t(2));
    const TaskRow* top = j.row("1");
    QVERIFY(top);
    QCOMPARE(top->parent, QString("0"));
    QCOMPARE(top->name, QString("Key"));
    QCOMPARE(top->description, QString("Find the key"));
    QCOMPARE(top->flag, QString("False"));
    QCOMPARE(top->objectives, QString("3"));
    // A newly read task starts with done "0" and out of the journal.
    QCOMPARE(top->done, QString("0"));
    QCOMPARE(top->inJournal, QString("0"));
    // "002" finds task 2, so rows are looked up by the id's number, not its text.
    QCOMPARE(j.row("002")->parent, QString("1"));

    // A later list resets the progress of what it lists and leaves the rest.
    j.progress(TaskJournal::Progress::SubComplete, "1");
    j.progress(TaskJournal::Progress::SubComplete, "2");
    j.RebuildFullTaskList("1~1@0@Key@Find the key@False@3");
    QCOMPARE(j.TaskCount(), std::int16_t(1));
    QCOMPARE(j.row("1")->done, QString("0"));
    QCOMPARE(j.row("2")->done, QString("1"));

    // Ids that name no task are passed over; a short record fills what it has.
    j.RebuildFullTaskList("3~1000@0@Far@x@False@1~abc@0@Bad@x@False@1~9@0@Short");
    QCOMPARE(j.TaskCount(), std::int16_t(1));
    QVERIFY(!j.row("1000"));
    QCOMPARE(j.row("9")->name, QString("Short"));
    QCOMPARE(j.row("9")->objectives, QString());
}

void TestWorldTalk::myTaskList() {
    const QString list = "2~1@0@Key@Find the key@False@3~2@1@Sub@Sub text@False@1";
    // The my-tasks list is a count, then "id@x@done" records; task 1 gets done 2 and task 2 gets
    // done 1, in list order.
    TaskJournal j = journalWith(list, "2~1@x@2~2@x@1");
    QCOMPARE(j.JournalCount(), std::int16_t(2));
    QCOMPARE(j.JournalList().at(0), QString("1"));
    QCOMPARE(j.row("1")->done, QString("2"));
    QCOMPARE(j.row("1")->inJournal, QString("1"));
    QCOMPARE(j.row("2")->done, QString("1"));

    // An id already in the journal keeps its done.
    j.UpdateMyTasks("1~1@x@0");
    QCOMPARE(j.row("1")->done, QString("2"));
    QCOMPARE(j.JournalCount(), std::int16_t(2));

    // Without any "~" nothing changes.
    TaskJournal untouched = journalWith(list);
    // Task 1 is in the list but not in the journal, yet the record without a ~ still leaves count
    // 0 and done "0".
    untouched.UpdateMyTasks("1@x@2");
    QCOMPARE(untouched.JournalCount(), std::int16_t(0));
    QCOMPARE(untouched.row("1")->done, QString("0"));
}

void TestWorldTalk::showTask() {
    // Row 3 keeps a sub-task of 1 from an earlier, longer list, but lies
    // beyond the last list's two records.
    TaskJournal k = journalWith("3~1@0@Key@d@False@3~2@1@Sub@d@False@1~3@1@Late@d@False@1");
    k.RebuildFullTaskList("2~1@0@Key@d@False@3~2@1@Sub@d@False@1");
    // Showing task 1 adds it and its sub-task 2, but not row 3, and returns true because something
    // was added.
    QVERIFY(k.showTask("1"));
    QCOMPARE(k.JournalCount(), std::int16_t(2));
    QCOMPARE(k.JournalList().at(1), QString("2"));
    QCOMPARE(k.row("2")->inJournal, QString("1"));
    QCOMPARE(k.row("3")->inJournal, QString("0"));
    // Shown again: nothing new, the caller says nothing.
    QVERIFY(!k.showTask("1"));
    QCOMPARE(k.JournalCount(), std::int16_t(2));
    // An id that names no task adds nothing.
    QVERIFY(!k.showTask("5000"));
    QVERIFY(!k.showTask("x"));
    QCOMPARE(k.JournalCount(), std::int16_t(2));
}

void TestWorldTalk::progress_data() {
    // Each command is applied in order to task 1, which has three objectives.
    QTest::addColumn<QStringList>("commands"); // P+ P- S+ S-
    QTest::addColumn<QString>("done");
    QTest::newRow("sub complete twice") << QStringList{"S+", "S+"} << "2";
    // Undoing a sub-task from done 0 goes below zero to -1.
    QTest::newRow("sub uncomplete below nothing") << QStringList{"S-"} << "-1";
    // Complete sets done to 1 no matter how many sub-tasks were counted before it.
    QTest::newRow("complete sets one") << QStringList{"S+", "S+", "S+", "P+"} << "1";
    QTest::newRow("uncomplete sets nothing") << QStringList{"S+", "P-"} << "0";
}

void TestWorldTalk::progress() {
    QFETCH(QStringList, commands);
    QFETCH(QString, done);
    TaskJournal j = journalWith("1~1@0@Key@d@False@3");
    for (const QString& c : commands)
        j.progress(c == "P+"   ? TaskJournal::Progress::Complete
                   : c == "P-" ? TaskJournal::Progress::Uncomplete
                   : c == "S+" ? TaskJournal::Progress::SubComplete
                               : TaskJournal::Progress::SubUncomplete,
                   "1");
    QCOMPARE(j.row("1")->done, done);
    // An empty done counts as nothing.
    TaskJournal fresh;
    // The fresh journal holds no task list, yet row 4 exists afterwards with done "1".
    fresh.progress(TaskJournal::Progress::SubComplete, "4");
    QCOMPARE(fresh.row("4")->done, QString("1"));
}

void TestWorldTalk::journalFullReusesBlankedEntries() {
    TaskJournal j;
    // Every one of the JournalSize entries is accepted, and the next one, 500, is refused.
    for (int id = 1; id <= TaskJournal::JournalSize; ++id)
        QVERIFY(j.AddJournalEntry(QString::number(id)));
    QVERIFY(!j.AddJournalEntry("500"));
    // Clearing blanks the entries but keeps the count at JournalSize; the next entry takes the
    // first blank slot, index 0, and the same id is then refused.
    j.ClearJournal();
    QCOMPARE(j.JournalCount(), std::int16_t(TaskJournal::JournalSize));
    QVERIFY(j.AddJournalEntry("500"));
    QCOMPARE(j.JournalList().at(0), QString("500"));
    QVERIFY(!j.AddJournalEntry("500"));
}

void TestWorldTalk::wrapping_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<int>>("lengths");
    // lengths is the size of each wrapped line; lines are at most 65 characters.
    QTest::newRow("exactly 65 is one line") << QString(65, 'a') << QList<int>{65};
    // The blank at the 30th character is where the line breaks, and it is dropped, giving 29 and
    // 36.
    QTest::newRow("66 with a blank at 30")
        << QString(29, 'a') + ' ' + QString(36, 'b') << QList<int>{29, 36};
    // A blank as the 65th character still breaks the line, giving 64 and 10.
    QTest::newRow("a blank at 65 exactly")
        << QString(64, 'a') + ' ' + QString(10, 'b') << QList<int>{64, 10};
    // With the first blank at the 66th character, the line is cut hard at 65, and the rest, "
    // bbb", keeps its leading blank, making 4.
    QTest::newRow("a blank at 66 is too late")
        << QString(65, 'a') + ' ' + QString(3, 'b') << QList<int>{65, 4};
    QTest::newRow("three lines")
        << QString(60, 'a') + ' ' + QString(60, 'b') + ' ' + QString(5, 'c')
        << QList<int>{60, 60, 5};
    // An empty description still yields one line, of length 0.
    QTest::newRow("empty") << QString() << QList<int>{0};
    // Each line used to copy the rest of the text: this one took minutes.
    QList<int> long_(123076, 65);
    // 123076 full lines of 65 make 7999940 characters, leaving a last line of 60.
    long_.append(8000000 - 123076 * 65);
    QTest::newRow("a long text is cut in one pass") << QString(8000000, 'a') << long_;
}

void TestWorldTalk::wrapping() {
    QFETCH(QString, description);
    QFETCH(QList<int>, lengths);
    QList<int> got;
    for (const QString& line : wrapDescription(description))
        got += int(line.size());
    QCOMPARE(got, lengths);
}

void TestWorldTalk::journalTree() {
    // Six tasks: 2 is a sub-task of 1, 5 a sub-task of 2, and 3 has its flag True; the journal
    // lists them as 3, 4, 1, 2, 5, 6.
    const QString list =
        "6~1@0@Key@Find the key@False@3~2@1@Sub@Sub text@False@1~3@0@Hidden@h@True@1"
        "~4@0@Done@All done@False@1~5@2@Deep@x@False@1~6@0@None@n@False@0";
    const TaskJournal j = journalWith(list, "6~3@x@0~4@x@1~1@x@1~2@x@0~5@x@0~6@x@0");
    // Top-level tasks follow the journal's order, each titled with done/objectives, then their
    // description and, under Key, a blank line and the sub-task; Hidden (flag True) and Deep (a
    // sub-task of a sub-task) are absent.
    const QStringList expected{
        "Done    1/1|32768",
        "  All done|16711680",
        "Key    1/3|192",
        "  Find the key|16711680",
        "  ",
        "  Sub    0/1",
        "None    0/0|32768",
        "  n|16711680",
    };
    QCOMPARE(lines(gloomveil::journalTree(j)), expected);

    // A blanked journal shows nothing.
    TaskJournal cleared = j;
    cleared.ClearJournal();
    QVERIFY(gloomveil::journalTree(cleared).isEmpty());
}

QTEST_GUILESS_MAIN(TestWorldTalk)
#include "tst_world_talk.moc"
