// The bank, a conversation and the demo quest with the real client windows
// against the reference server and its demo world on loopback: walking into
// the bank, depositing, withdrawing and stepping out east; talking to the
// Warden through three steps and paying him gold; the journal's tree as the
// quest comes and counts up; and a restart of the server that keeps the
// bank's balance and the journal.
#include "BankController.h"
#include "ConversationController.h"
#include "ConversationPage.h"
#include "DialogAnswerer.h"
#include "GameModule.h"
#include "GameTabs.h"
#include "InGame.h"
#include "JournalLines.h"
#include "JournalPage.h"
#include "PeopleColumn.h"
#include "RoomItemsColumn.h"
#include "ServerFixture.h"
#include "ServerPlayer.h"
#include "SlotPicture.h"
#include "VitalsPanel.h"
#include "frmGame.h"
#include "frmRozedaBank.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

void pick(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}


/// Walks with the arrow keys, each step answered.
bool walk(InGame& who, const QList<Qt::Key>& keys) {
    for (const Qt::Key key : keys)
        if (!who.step(key))
            return false;
    return true;
}



/// The slot of the person of that name on the people page; -1 when absent.
int slotOf(InGame& who, const QString& name) {
    PeopleColumn& people = *who.screen()->peopleColumn();
    for (int k = 0; k < PeopleColumn::SlotCount; ++k)
        if (people.lblRoomPlayer(k)->text() == name)
            return k;
    return -1;
}

/// Clicks the person's picture and then Talk; the topics come up.
bool talkTo(InGame& who, const QString& name) {
    PeopleColumn& people = *who.screen()->peopleColumn();
    const int k = slotOf(who, name);
    if (k < 0)
        return false;
    QTest::mouseClick(people.RoomPlayerImage(k), Qt::LeftButton);
    if (!eventually([&] { return people.cmdTalk()->isVisible(); }))
        return false;
    QTest::mouseClick(people.cmdTalk(), Qt::LeftButton);
    return eventually([&] { return who.screen()->currentTab() == 5; });
}

/// Chooses the option showing caption and says it.
bool say(InGame& who, const QString& caption) {
    ConversationPage& page = *who.screen()->conversationPage();
    for (int k = 0; k < ConversationPage::Options; ++k) {
        if (!page.optChat(k)->isVisible() || page.optChat(k)->text() != caption)
            continue;
        pick(page.optChat(k));
        QTest::mouseClick(page.cmdConvNext(), Qt::LeftButton);
        return true;
    }
    return false;
}

/// ANN's real client against the server, in the game.
struct AnnPlaying {
    explicit AnnPlaying(ServerFixture& server)
        : client(server.port()) {
        ready = client.started && client.login("ann", "lantern") && ann.enter();
    }
    DialogAnswerer answerer;
    ServerPlayer client;
    InGame ann{client};
    bool ready = false;
};

struct Bank {
    InGame& who;
    frmRozedaBank* window() const {
        return who.player.context->game().bank().window();
    }
    void deal(QRadioButton* kind, const QString& amount) {
        pick(kind);
        window()->txtGoldAmount()->setText(amount);
        QTest::mouseClick(window()->cmdOK(), Qt::LeftButton);
    }
};

} // namespace

class TestGameTalkEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void bankDepositWithdrawAndRestart();
    void conversationWithGoldAndTheQuest();
};

void TestGameTalkEndToEnd::bankDepositWithdrawAndRestart() {
    QTemporaryDir data;
    const auto adjust = [&](server::ServerSettings& s) {
        s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD);
        s.dataFolder = data.path();
    };
    // From the start: north, six west along the hall, north, and west
    // through the bank's door.
    const QList<Qt::Key> toBank{Qt::Key_Up,   Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                                Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up,
                                Qt::Key_Left};
    {
        ServerFixture server(adjust);
        server.addAccount("ANN", "LANTERN");
        AnnPlaying playing(server);
        QVERIFY(playing.ready);
        InGame& ann = playing.ann;
        ServerPlayer& annClient = playing.client;
        QVERIFY(eventually([&] {
            return ann.screen()->goldLabel() == "100" &&
                   ann.screen()->vitals().lblGoldInBank()->text() == "0";
        }));
        QVERIFY(walk(ann, toBank));
        QCOMPARE(ann.location(), "Location (013;012)");

        // The last step west is into the bank: its window comes up.
        Bank bank{ann};
        QTest::keyClick(ann.screen(), Qt::Key_Left);
        QVERIFY(eventually([&] { return bank.window() && bank.window()->isVisible(); }));
        QCOMPARE(bank.window()->lblGoldOnHand()->text(), "100");
        QCOMPARE(bank.window()->lblGoldInBank()->text(), "0");
        QVERIFY(eventually([&] { return ann.settled(); }));
        bank.deal(bank.window()->optDeposit(), "50");
        QCOMPARE(bank.window()->lblGoldInBank()->text(), "50");
        bank.deal(bank.window()->optWithdrawal(), "20");
        QCOMPARE(bank.window()->lblGoldOnHand()->text(), "70");
        QCOMPARE(bank.window()->lblGoldInBank()->text(), "30");
        QCOMPARE(ann.screen()->goldLabel(), "70");

        // Leaving steps out east, onto the door.
        QTest::mouseClick(bank.window()->cmdClose(), Qt::LeftButton);
        QVERIFY(eventually([&] { return !bank.window() && ann.settled(); }));
        QCOMPARE(ann.location(), "Location (013;012)");
        // The server took both reports.
        QVERIFY(eventually([&] { return server.store->find("ANN")->gold == 70; }));
        QCOMPARE(annClient.shell.endCount, 0);
    }

    // The server restarts on the same data: the balances come with the
    // entering, and the bank's window shows them.
    ServerFixture again(adjust);
    AnnPlaying playing(again);
    QVERIFY(playing.ready);
    InGame& ann = playing.ann;
    QVERIFY(eventually([&] {
        return ann.screen()->goldLabel() == "70" &&
               ann.screen()->vitals().lblGoldInBank()->text() == "30";
    }));
    Bank bank{ann};
    QTest::keyClick(ann.screen(), Qt::Key_Left);
    QVERIFY(eventually([&] { return bank.window() && bank.window()->isVisible(); }));
    QCOMPARE(bank.window()->lblGoldInBank()->text(), "30");
    bank.deal(bank.window()->optWithdrawal(), "30");
    QVERIFY(eventually([&] { return again.store->find("ANN")->gold == 100; }));
    QTest::mouseClick(bank.window()->cmdClose(), Qt::LeftButton);
    QVERIFY(eventually([&] { return !bank.window() && ann.settled(); }));
}

void TestGameTalkEndToEnd::conversationWithGoldAndTheQuest() {
    QTemporaryDir data;
    const auto adjust = [&](server::ServerSettings& s) {
        s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD);
        s.dataFolder = data.path();
    };
    const QStringList errandTaken{
        "The Warden's Errand    0/3",
        "  Warden Hask of the Lantern Hall wants the hall made safe. Hear",
        "  what Old Maud the Seer knows, find a torch, and put down the",
        "  tunnel rat at the east door.",
        "  ",
        "  A Light in the Dark    0/1",
    };
    {
        ServerFixture server(adjust);
        server.addAccount("ANN", "LANTERN");
        AnnPlaying playing(server);
        QVERIFY(playing.ready);
        InGame& ann = playing.ann;
        ServerPlayer& annClient = playing.client;
        QVERIFY(eventually([&] { return ann.screen()->goldLabel() == "100"; }));
        ConversationPage& page = *ann.screen()->conversationPage();

        // To the Warden, two east and two north of the start.
        QVERIFY(walk(ann, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up}));
        QCOMPARE(ann.location(), "Location (022;012)");
        QVERIFY(talkTo(ann, "Warden Hask"));
        QVERIFY(eventually([&] { return page.optChat(5)->text() == "Work"; }));
        QCOMPARE(page.optChat(4)->text(), "The hall");

        // One: the topic.
        QVERIFY(say(ann, "Work"));
        QVERIFY(eventually([&] { return page.lblConvTitle()->text().startsWith("You look like"); }));
        // Two: the errand, which comes into the journal.
        QVERIFY(say(ann, "Gladly. What must I do?"));
        QVERIFY(eventually([&] { return page.lblConvTitle()->text().startsWith("Old Maud"); }));
        // Three: ten gold for the oil, and his last word.
        QVERIFY(say(ann, "Here, take ten gold for the oil."));
        QVERIFY(eventually([&] { return ann.screen()->goldLabel() == "90"; }));
        QVERIFY(eventually([&] { return page.lblConvTitle()->text().startsWith("Good."); }));
        QVERIFY(!page.cmdConvNext()->isEnabled());
        QVERIFY(eventually([&] { return server.store->find("ANN")->gold == 90; }));
        QTest::mouseClick(page.cmdConvCancel(), Qt::LeftButton);
        QCOMPARE(ann.screen()->currentTab(), 0);

        // The journal shows the errand, nothing done yet.
        QTest::mouseClick(ann.screen()->tabs().tabButton(4), Qt::LeftButton);
        QCOMPARE(ann.screen()->currentTab(), 4);
        QCOMPARE(journalLines(*ann.screen()), errandTaken);

        // Old Maud tells of the crypt: one objective done, the tree follows.
        QVERIFY(walk(ann, {Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                           Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}));
        QCOMPARE(ann.location(), "Location (017;016)");
        QVERIFY(talkTo(ann, "Old Maud the Seer"));
        QVERIFY(eventually([&] { return page.optChat(5)->text() == "The crypt"; }));
        QVERIFY(say(ann, "The crypt"));
        QVERIFY(eventually(
            [&] { return journalLines(*ann.screen()).value(0) == "The Warden's Errand    1/3"; }));
        QTest::mouseClick(page.cmdConvCancel(), Qt::LeftButton);

        // The torch in the hall's south-east corner: the sub-task is done.
        QVERIFY(walk(ann, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                           Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}));
        QCOMPARE(ann.location(), "Location (024;017)");
        RoomItemsColumn& room = *ann.screen()->roomItemsColumn();
        SlotPicture* torch = nullptr;
        for (int k = 0; k < 5; ++k)
            if (room.RoomItem(k)->pictureNumber() == 58)
                torch = room.RoomItem(k);
        QVERIFY(torch);
        QTest::mouseClick(torch, Qt::LeftButton);
        QTest::mouseClick(ann.screen()->tabs().tabButton(4), Qt::LeftButton);
        QVERIFY(eventually(
            [&] { return journalLines(*ann.screen()).value(0) == "The Warden's Errand    2/3"; }));
        QVERIFY(eventually(
            [&] { return journalLines(*ann.screen()).last() == "  A Light in the Dark    1/1"; }));
        QTreeWidget* tree = ann.screen()->journalPage()->trJournal();
        const QColor open = tree->topLevelItem(0)->foreground(0).color();

        // The rat at the hall's east door (round the apothecary's shop): the
        // errand is done, and turns from the colour of work left to the
        // colour of work done.
        QVERIFY(walk(ann, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right,
                           Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}));
        QCOMPARE(ann.location(), "Location (028;014)");
        PeopleColumn& people = *ann.screen()->peopleColumn();
        const int rat = slotOf(ann, "Gnawing Tunnel Rat");
        QVERIFY(rat >= 0);
        QTest::mouseClick(people.RoomPlayerImage(rat), Qt::LeftButton);
        QVERIFY(eventually([&] { return people.cmdAttack()->isVisible(); }));
        // Each blow is answered: the rat bites back, or lies dead.
        QProgressBar* health = ann.screen()->vitals().pBarHealth();
        for (int blow = 0; blow < 10 && !people.Skull(rat)->isVisible(); ++blow) {
            const int before = health->value();
            QTest::mouseClick(people.cmdAttack(), Qt::LeftButton);
            QVERIFY(eventually(
                [&] { return health->value() < before || people.Skull(rat)->isVisible(); }));
        }
        QVERIFY(people.Skull(rat)->isVisible());
        QVERIFY(eventually(
            [&] { return journalLines(*ann.screen()).value(0) == "The Warden's Errand    3/3"; }));
        QVERIFY(tree->topLevelItem(0)->foreground(0).color() != open);
        QCOMPARE(annClient.shell.endCount, 0);
    }

    // After a restart the journal is as it was left.
    ServerFixture again(adjust);
    AnnPlaying playing(again);
    QVERIFY(playing.ready);
    InGame& ann = playing.ann;
    QTest::mouseClick(ann.screen()->tabs().tabButton(4), Qt::LeftButton);
    QVERIFY(eventually(
        [&] { return journalLines(*ann.screen()).value(0) == "The Warden's Errand    3/3"; }));
    QCOMPARE(journalLines(*ann.screen()).last(), "  A Light in the Dark    1/1");
}

QTEST_MAIN(TestGameTalkEndToEnd)
#include "tst_game_talk_e2e.moc"
