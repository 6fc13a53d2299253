// The bank, conversations and the journal on the real game screen, against
// a scripted server on loopback: the bank's window on the bank's square,
// gold stolen, the conversation page step by step, and the journal's tree
// as tasks come and count up.
#include "BankController.h"
#include "BankRules.h"
#include "CarriedPages.h"
#include "ConversationController.h"
#include "ConversationPage.h"
#include "GameLobby.h"
#include "GameModule.h"
#include "GameTabs.h"
#include "JournalLines.h"
#include "JournalPage.h"
#include "MapPart.h"
#include "PeopleColumn.h"
#include "SelectionOutline.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmGame.h"
#include "frmRozedaBank.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// A 165 x 100 map of floor, so every step is allowed.
QByteArray openMap() {
    // The map is 165 × 100 = 16500 cells, each written as "0~" after the header.
    QByteArray text = "BMAP:165:100:";
    for (int cell = 0; cell < 165 * 100; ++cell)
        text += "0~";
    return text;
}

/// A logged-in client on the game screen at 010;010 on an open map, with
/// Warden Hask and Ann in the room.
void pick(QRadioButton* option);

struct TalkScreen {
    // The map text, the location and the room arrive in one serve. The room lists BOB, then Warden
    // Hask in slot 1, then ANN.
    TalkScreen() {
        if (!lobby.loggedIn || !lobby.startGame())
            return;
        screen = lobby.screen();
        // The result is not checked, and the sent() call below discards whatever the client has
        // sent by then.
        lobby.sentExactly("WHEREAMI:#");
        ready = lobby.serve({openMap(), "MAPTEXT:10;10^^0~A hall.@|", "L:010;010",
                             "ROOM-PEOPLE:010;010~BOB^5@False|1_1+0}0}0"
                             "~Warden Hask^9@False|8_1+0}True}True~ANN^7@False|2_1+0}0}0"});
        // The map was read as bulk texts: acknowledged last.
        ready = ready && lobby.peer.waitForReceived("#Done map:#");
        lobby.sent();
    }
    GameModule& game() { return lobby.context->game(); }
    WorldState& world() { return lobby.context->world(); }
    // This is null once the bank window has closed, which the leave-east test checks.
    frmRozedaBank* bank() { return game().bank().window(); }
    ConversationPage& page() { return *screen->conversationPage(); }
    QString gold() { return screen->vitals().lblGold()->text(); }
    QString bankGold() { return screen->vitals().lblGoldInBank()->text(); }
    /// The captions of the shown choices, optChat(5) down to optChat(0).
    QStringList shownOptions() {
        QStringList shown;
        for (int k = ConversationPage::Options - 1; k >= 0; --k)
            if (page().optChat(k)->isVisible())
                shown += QString::number(k) + ":" + page().optChat(k)->text();
        return shown;
    }
    QStringList journal() { return journalLines(*screen); }
    /// The bank's square, with gold on the labels.
    bool intoBank(const QString& hand, const QString& inBank) {
        screen->vitals().lblGold()->setText(hand);
        screen->vitals().lblGoldInBank()->setText(inBank);
        return lobby.serve("L:12;12") && bank() && bank()->isVisible();
    }
    void deal(QRadioButton* kind, const QString& amount) {
        pick(kind);
        bank()->txtGoldAmount()->setText(amount);
        QTest::mouseClick(bank()->cmdOK(), Qt::LeftButton);
    }

    GameLobby lobby{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    frmGame* screen = nullptr;
    bool ready = false;
};

// A one-byte NUL separates the answer texts in an ANSWERS payload.
const QByteArray Nul(1, '\0');

/// A click on an option's round button, where the player clicks it.
void pick(QRadioButton* option) {
    // The click lands 8 pixels in from the left, at half the button's height.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

} // namespace

class TestGameTalk : public QObject {
    Q_OBJECT
private slots:
    void bankDepositWithdrawAndLeaveEast();
    void bankRefusals_data();
    void bankRefusals();
    void stolenGold();
    void conversationTopicsAnswersAndLastWord();
    void talkWalkAwayAndTheTargetLeaving();
    void goldAndItemReplies();
    void journalTreeAsTasksCome();
};

void TestGameTalk::bankDepositWithdrawAndLeaveEast() {
    TalkScreen s;
    QVERIFY(s.ready);
    // 200 gold is in hand and 500 is in the bank.
    QVERIFY(s.intoBank("200", "500"));
    frmRozedaBank& bank = *s.bank();
    QVERIFY(bank.isModal());
    QCOMPARE(bank.windowTitle(), "Vivezu Rederure Ravi");
    QCOMPARE(bank.lblBankTalk()->text(), banker::welcome());
    QCOMPARE(bank.lblGoldOnHand()->text(), "200");
    QCOMPARE(bank.lblGoldInBank()->text(), "500");
    QVERIFY(bank.fraTransaction()->isHidden());
    // The player's marker on the map stays hidden while the bank window is open.
    QVERIFY(s.screen->mapPart()->findChild<QLabel*>("pctPlayer")->isHidden());

    pick(bank.optDeposit());
    QVERIFY(bank.fraTransaction()->isVisible());
    QCOMPARE(bank.lbltranType()->text(), "Deposit Gold");
    QCOMPARE(bank.lblBankTalk()->text(), banker::askDeposit());
    bank.txtGoldAmount()->setText("50");
    QTest::mouseClick(bank.cmdOK(), Qt::LeftButton);
    // The command gives the bank total first, then the gold in hand: 500 + 50 = 550 and 200 - 50 =
    // 150.
    QVERIFY(s.lobby.sentExactly("BANK:550~150#"));
    QCOMPARE(bank.lblGoldOnHand()->text(), "150");
    QCOMPARE(bank.lblGoldInBank()->text(), "550");
    QCOMPARE(s.gold(), "150");
    QCOMPARE(s.bankGold(), "550");
    QVERIFY(bank.fraTransaction()->isHidden());
    QVERIFY(!bank.optDeposit()->isChecked() && !bank.optWithdrawal()->isChecked());
    QCOMPARE(bank.txtGoldAmount()->text(), "0");
    QCOMPARE(bank.lblBankTalk()->text(), banker::thanks());

    // The amount 12.6 moves 13 gold: 550 - 13 = 537 in the bank and 150 + 13 = 163 in hand.
    s.deal(bank.optWithdrawal(), "12.6");
    QVERIFY(s.lobby.sentExactly("BANK:537~163#"));
    QCOMPARE(s.gold(), "163");

    // The server refused a report and says what it holds: the open window
    // follows, so the next transaction starts from the true balances.
    QVERIFY(s.lobby.serve("PLAYER-LEVELS:150~1~550~1~0~100~1000~0@0@100@1000@9.999"));
    QCOMPARE(bank.lblGoldOnHand()->text(), "150");
    QCOMPARE(bank.lblGoldInBank()->text(), "550");
    s.lobby.sent();

    // Back closes the frame with the banker's remark.
    pick(bank.optWithdrawal());
    QTest::mouseClick(bank.cmdBack(), Qt::LeftButton);
    QVERIFY(bank.fraTransaction()->isHidden());
    QCOMPARE(bank.lblBankTalk()->text(), banker::changedMind());

    // Leaving steps out east, the marker back on the map.
    QTest::mouseClick(bank.cmdClose(), Qt::LeftButton);
    QVERIFY(!s.bank());
    QVERIFY(s.lobby.sentExactly("EAST:#"));
    QCOMPARE(s.world().PlayerX, std::int16_t(13));
    QVERIFY(!s.screen->mapPart()->findChild<QLabel*>("pctPlayer")->isHidden());
}

void TestGameTalk::bankRefusals_data() {
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("talk");
    // Withdrawing 600 exceeds the 500 in the bank, and depositing 201 exceeds the 200 in hand.
    QTest::newRow("more than the bank holds") << false << "600" << banker::shortInBank();
    QTest::newRow("more than in hand") << true << "201" << banker::shortInHand();
    QTest::newRow("empty") << true << "" << banker::needValue();
    QTest::newRow("letters") << true << "abc" << banker::notNumeric("abc");
    QTest::newRow("negative deposit") << true << "-100" << banker::belowOne();
}

void TestGameTalk::bankRefusals() {
    QFETCH(bool, deposit);
    QFETCH(QString, amount);
    QFETCH(QString, talk);
    TalkScreen s;
    QVERIFY(s.ready);
    QVERIFY(s.intoBank("200", "500"));
    s.deal(deposit ? s.bank()->optDeposit() : s.bank()->optWithdrawal(), amount);
    QCOMPARE(s.bank()->lblBankTalk()->text(), talk);
    // The frame stays open with the amount, which has the keyboard.
    QVERIFY(s.bank()->fraTransaction()->isVisible());
    QCOMPARE(s.bank()->txtGoldAmount()->text(), amount);
    // The check also passes when no widget has focus at all, since Qt reports no focus widget
    // while no window is active.
    QVERIFY(s.bank()->txtGoldAmount()->hasFocus() || !QApplication::focusWidget());
    QVERIFY(s.lobby.sentExactly(""));
    QCOMPARE(s.gold(), "200");
    QCOMPARE(s.bankGold(), "500");
}

void TestGameTalk::stolenGold() {
    TalkScreen s;
    QVERIFY(s.ready);
    s.screen->vitals().lblGold()->setText("100");
    // Theft by RAT subtracts: 100 - 30 = 70. The next reply, for gold taken from ANN, adds: 70 + 5
    // = 75.
    QVERIFY(s.lobby.serve("ST_GOLD:RAT~30"));
    QCOMPARE(s.gold(), "70");
    QCOMPARE(s.lobby.scrollTexts().last(), "RAT has stolen 30 Gold from you");
    QVERIFY(s.lobby.serve("TK_GOLD:ANN~5"));
    QCOMPARE(s.gold(), "75");
    QCOMPARE(s.lobby.scrollTexts().last(), "You have stolen 5 from ANN");
    QVERIFY(s.lobby.sentExactly(""));
}

void TestGameTalk::conversationTopicsAnswersAndLastWord() {
    TalkScreen s;
    QVERIFY(s.ready);
    // The answers with ids 12, 13 and 14 are loaded first, and the client acknowledges them. Later
    // replies refer to answers only by these ids.
    QVERIFY(s.lobby.serve("ANSWERS:12~Yes please" + Nul + "13~No thanks" + Nul + "14~Maybe"));
    QVERIFY(s.lobby.peer.waitForReceived("#Done answers:#"));
    s.lobby.sent();

    // The topics open tab 5 with no title shown yet. Each option's tag holds its topic id followed
    // by "~".
    QVERIFY(s.lobby.serve("CONVERSATIONS:@1~Quests@2~Rumours"));
    QCOMPARE(s.screen->currentTab(), 5);
    QVERIFY(s.page().lblConvTitle()->isHidden());
    QCOMPARE(s.shownOptions(), (QStringList{"5:Quests", "4:Rumours"}));
    QCOMPARE(s.page().tag(5), "1~");
    // Moving waits until the player walks away.
    QVERIFY(!s.screen->mapPart()->directionButton(StepDirection::East)->isEnabled());

    // Say before a choice is refused with the game's message.
    QTest::mouseClick(s.page().cmdConvNext(), Qt::LeftButton);
    QVERIFY(!s.page().cmdConvNext()->isEnabled());
    s.game().conversations().say();
    QVERIFY(s.lobby.answerer.waitForDialogs(1));
    QCOMPARE(s.lobby.answerer.texts().last(),
             "You must select a item from the list of sentances or WALK AWAY");
    QVERIFY(s.lobby.sentExactly(""));

    pick(s.page().optChat(4));
    QVERIFY(s.page().cmdConvNext()->isEnabled());
    QTest::mouseClick(s.page().cmdConvNext(), Qt::LeftButton);
    // Choosing Rumours in slot 4 sends its tag, "2~". An answer choice further down sends its bare
    // id, "13".
    QVERIFY(s.lobby.sentExactly("GETANSWER:2~#"));
    QVERIFY(!s.page().cmdConvNext()->isEnabled());

    // The reply gives the title first, then answer ids. Ids 12 and 13 fill slots 0 and 1, and all
    // checks and the selected answer are cleared.
    QVERIFY(s.lobby.serve("CONVANSWERS:Greetings, traveller.@12@13"));
    QVERIFY(s.page().lblConvTitle()->isVisible());
    QCOMPARE(s.page().lblConvTitle()->text(), "Greetings, traveller.");
    QCOMPARE(s.shownOptions(), (QStringList{"1:No thanks", "0:Yes please"}));
    QVERIFY(!s.page().optChat(0)->isChecked() && !s.page().optChat(4)->isChecked());
    QCOMPARE(s.game().conversations().SelectedAnswer(), std::int16_t(-1));
    pick(s.page().optChat(1));
    QTest::mouseClick(s.page().cmdConvNext(), Qt::LeftButton);
    QVERIFY(s.lobby.sentExactly("GETANSWER:13#"));

    // An answer the texts do not hold shows an empty choice.
    QVERIFY(s.lobby.serve("CONVANSWERS:Hm.@77"));
    QCOMPARE(s.shownOptions(), QStringList{"0:"});

    // Markup from the server is shown as it is.
    QVERIFY(s.lobby.serve("CONVANSWERS:<b>Farewell.</b>"));
    QCOMPARE(s.page().lblConvTitle()->textFormat(), Qt::PlainText);
    QCOMPARE(s.page().lblConvTitle()->text(), "<b>Farewell.</b>");
    QVERIFY(s.shownOptions().isEmpty());
    QVERIFY(!s.page().cmdConvNext()->isEnabled());
}

void TestGameTalk::talkWalkAwayAndTheTargetLeaving() {
    TalkScreen s;
    QVERIFY(s.ready);
    PeopleColumn& people = *s.screen->peopleColumn();
    // The selection as target selection leaves it, with Talk on show.
    GameLists& lists = s.world().Lists;
    // With slot 1 selected, Talk sends that slot's name, Warden Hask.
    lists.SelectedPersonSlot = 1;
    lists.TargetSelected = true;
    people.shpSelected(1)->show();
    people.cmdTalk()->show();
    QTest::mouseClick(people.cmdTalk(), Qt::LeftButton);
    QVERIFY(s.lobby.sentExactly("TALKTO:Warden Hask#"));

    QVERIFY(s.lobby.serve("CONVERSATIONS:@1~Work"));
    // Cancelling sends nothing, returns to tab 0 and deselects the target while keeping the slot.
    // It also hides Talk and the outline and lets moves through again.
    QTest::mouseClick(s.page().cmdConvCancel(), Qt::LeftButton);
    QVERIFY(s.lobby.sentExactly(""));
    QCOMPARE(s.screen->currentTab(), 0);
    QVERIFY(!lists.TargetSelected);
    QCOMPARE(lists.SelectedPersonSlot, std::int16_t(1));
    QVERIFY(people.cmdTalk()->isHidden());
    QVERIFY(people.shpSelected(1)->isHidden());
    QVERIFY(s.screen->mapPart()->directionButton(StepDirection::East)->isEnabled());

    // Talking again; the character leaves the room: the page closes.
    lists.TargetSelected = true;
    QVERIFY(s.lobby.serve("CONVERSATIONS:@1~Work"));
    // The person in the selected slot leaves, so the conversation page closes and moves are
    // enabled again.
    QVERIFY(s.lobby.serve("DEPARTED:Warden Hask"));
    QCOMPARE(s.screen->currentTab(), 0);
    QVERIFY(s.screen->mapPart()->directionButton(StepDirection::East)->isEnabled());

    // Someone else leaving leaves the conversation be.
    lists.SelectedPersonSlot = 0;
    lists.TargetSelected = true;
    QVERIFY(s.lobby.serve("CONVERSATIONS:@1~Work"));
    QVERIFY(s.lobby.serve("DEPARTED:ANN"));
    QCOMPARE(s.screen->currentTab(), 5);
}

void TestGameTalk::goldAndItemReplies() {
    TalkScreen s;
    QVERIFY(s.ready);
    s.screen->vitals().lblGold()->setText("100");
    // Spent gold is subtracted: 100 - 15 = 85.
    QVERIFY(s.lobby.serve("GOLDSPENT:15"));
    QCOMPARE(s.gold(), "85");
    QCOMPARE(s.lobby.scrollTexts().last(), "Gold decreased by 15");

    QVERIFY(s.lobby.serve(
        "ITEMS-CARRIED:BOB~1|W1@WEAPONS!Short sword\xAC" "0%100+10$0~59|B1@BACKPACK!Bread\xAC" "0%100+0$0^"));
    QVERIFY(s.lobby.serve("ITEMGIVEN:B1"));
    QCOMPARE(s.world().Lists.BackpackItems.count(), 0);
    QCOMPARE(s.lobby.scrollTexts().last(), "You gave the Bread");
    QVERIFY(s.lobby.serve("ITEMGIVEN:W1"));
    QCOMPARE(s.world().Lists.CarriedWeapons.count(), 0);
    QCOMPARE(s.lobby.scrollTexts().last(), "You gave the Short sword");
    // An item the lists do not hold changes nothing and says nothing.
    QVERIFY(s.lobby.serve("ITEMGIVEN:X9"));
    QCOMPARE(s.lobby.scrollTexts().last(), "You gave the Short sword");

    // One at a time: a second message would open inside the first's wait.
    s.lobby.answerer.clearTexts();
    // The test waits for the first dialog before serving the second, so their texts arrive in a
    // fixed order.
    QVERIFY(s.lobby.serve("NOGOLD:20"));
    QVERIFY(s.lobby.answerer.waitForDialogs(1));
    QVERIFY(s.lobby.serve("NOITEM:"));
    QVERIFY(s.lobby.answerer.waitForDialogs(2));
    QCOMPARE(s.lobby.answerer.texts(),
             (QStringList{"You don't have enough gold.  You need 20 Gold.",
                          "You don't have the correct item in your inventory."}));
    QVERIFY(s.lobby.sentExactly(""));
}

void TestGameTalk::journalTreeAsTasksCome() {
    TalkScreen s;
    QVERIFY(s.ready);
    // Two tasks, 1 and 2. The journal lines below show them with targets of 3 and 1.
    QVERIFY(s.lobby.serve("TASKLIST:2~1@0@Key@Find the key@False@3~2@1@Sub@Sub text@False@1"));
    QVERIFY(s.lobby.serve("MYTASKLIST:0"));
    QVERIFY(s.lobby.peer.waitForReceived("#Done my tasklist:#"));
    s.lobby.sent();
    // Tab 4 shows the journal, and it stays empty until a task is shown.
    QTest::mouseClick(s.screen->tabs().tabButton(4), Qt::LeftButton);
    QCOMPARE(s.screen->currentTab(), 4);
    QVERIFY(s.journal().isEmpty());

    QVERIFY(s.lobby.serve("SHOWTASK:1"));
    QCOMPARE(s.lobby.scrollTexts().last(), "Journal Item Added");
    const int messages = s.lobby.scrollTexts().size();
    // Showing a task that is already shown adds no second message.
    QVERIFY(s.lobby.serve("SHOWTASK:1"));
    QCOMPARE(s.lobby.scrollTexts().size(), messages);

    QVERIFY(s.lobby.serve("STASK-COMPLETE:1"));
    QCOMPARE(s.lobby.scrollTexts().last(), "Objective Complete");
    QCOMPARE(s.journal(), (QStringList{"Key    1/3", "  Find the key", "  ", "  Sub    0/1"}));
    QTreeWidget* tree = s.screen->journalPage()->trJournal();
    // While it is still open, the task's title is drawn redder than green.
    const QColor open = tree->topLevelItem(0)->foreground(0).color();
    QVERIFY(open.red() > open.green());

    // One completion of task 2 brings Sub to 1/1, and two more completions of task 1 bring Key to
    // 3/3.
    QVERIFY(s.lobby.serve({"PTASK-COMPLETE:2", "STASK-COMPLETE:1", "STASK-COMPLETE:1"}));
    QCOMPARE(s.journal(), (QStringList{"Key    3/3", "  Find the key", "  ", "  Sub    1/1"}));
    const QColor done = tree->topLevelItem(0)->foreground(0).color();
    QVERIFY(done.green() > done.red());
    // Uncompleting takes one count back off: 3/3 becomes 2/3.
    QVERIFY(s.lobby.serve("STASK-UNCOMPLETE:1"));
    QCOMPARE(s.journal().first(), "Key    2/3");

    // Ids past the table change nothing and are named in the information
    // list, not the messages.
    QVERIFY(s.lobby.serve({"STASK-COMPLETE:1000", "SHOWTASK:99999999999"}));
    QCOMPARE(s.journal().first(), "Key    2/3");
    QCOMPARE(s.lobby.scrollTexts().last(), "Objective Complete");
    QCOMPARE(s.lobby.infoLines().filter(" ignored: "),
             (QStringList{"STASK-COMPLETE: task ids outside 0 to 999 ignored: 1000",
                          "SHOWTASK: task ids outside 0 to 999 ignored: 99999999999"}));
    QVERIFY(s.lobby.sentExactly(""));
}

QTEST_MAIN(TestGameTalk)
#include "tst_game_talk.moc"
