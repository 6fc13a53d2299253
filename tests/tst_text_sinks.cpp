// Every place that shows text from the server or from another player, fed
// one hostile line through the real inbound road (the command as the server
// sends it, over loopback, through the queue and the dispatcher of the whole
// client): the player must read it character for character, with none of
// its markup taking effect.

#include "CarriedPages.h"
#include "ClientContext.h"
#include "ContactsPanel.h"
#include "ConversationPage.h"
#include "DescriptionBox.h"
#include "GameLobby.h"
#include "GameModule.h"
#include "GameTabs.h"
#include "InformationPanel.h"
#include "JournalPage.h"
#include "PeopleColumn.h"
#include "RoomItemsColumn.h"
#include "ShopController.h"
#include "ShownText.h"
#include "SlotPicture.h"
#include "SpellPanel.h"
#include "TradePage.h"
#include "frmChat.h"
#include "frmClientMain.h"
#include "frmDemonShop.h"
#include "frmGame.h"
#include "frmPlaySpaceShooter.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <map>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// The line carries a bold tag, an image tag and an entity. Read as rich text, the tags would
// vanish or draw something and "&amp;" would turn into "&", so a literal showing is the only one
// that keeps all 24 characters. The players grid check below finds the row by looking for "img" in
// this line.
const QByteArray Hostile = "<b>x</b><img src=x>&amp;";

/// A client logged in as BOB on a scripted server, in the lobby or on the
/// game screen.
struct Client {
    // Commands are dispatched as soon as they arrive. Every dialog the answerer meets is handed to
    // lookAt, so what a modal window showed is recorded before the window goes away.
    Client() {
        lobby.dispatchAtOnce = true;
        lobby.answerer.lookAtEach([this](QDialog& dialog) { lookAt(dialog); });
    }

    // Entering the game counts as a success only if the start succeeds and the lobby reports it
    // sent exactly "WHEREAMI:#".
    bool enterGame() { return lobby.startGame() && lobby.sentExactly("WHEREAMI:#"); }
    bool serve(const QList<QByteArray>& commands) { return lobby.serve(commands); }
    frmGame& screen() { return *lobby.screen(); }
    frmChat& chat() { return lobby.chat(); }

    /// The newest line of the lobby's information list before the marker
    /// that ends each serve.
    Shown lastInfoLine() {
        QListWidget* list = lobby.main().lstInfo();
        // Each serve appends a marker as the last line, so the newest real line is at count() - 2.
        // With fewer than two lines there is nothing from the server, and an empty Shown comes
        // back.
        return list->count() > 1 ? shownCell(list->model()->index(list->count() - 2, 0)) : Shown{};
    }
    /// The scrolling message that holds text, once the log has shown them all.
    Shown scrollMessage(const QString& text) {
        // The log is scrolled through first so that each message exists as a cell. Then the first
        // child whose name starts with "Messages(" and whose Text property contains the text is
        // returned.
        lobby.scrollTexts();
        for (QWidget* cell : screen().tabs().Tellarine1()->findChildren<QWidget*>()) {
            if (cell->objectName().startsWith(QStringLiteral("Messages(")) &&
                cell->property("Text").toString().contains(text))
                return shownBy(cell);
        }
        return {};
    }
    /// Selects the slot of a carried page as the player does.
    void choose(int tab, SlotPicture* slot) {
        // The tab has to be opened before the slot on it is clicked, just as the player would do
        // it.
        QTest::mouseClick(screen().tabs().tabButton(tab), Qt::LeftButton);
        QTest::mouseClick(slot, Qt::LeftButton);
    }

    GameLobby lobby{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    /// What the dialog that came up showed, by the name of the control.
    std::map<QString, Shown> dialogShowed;

private:
    // A modal window is read while it is up; windows without the message
    // dialog's answers are closed here.
    void lookAt(QDialog& dialog) {
        // Each of these labels that the dialog has is recorded under its own name. A later dialog
        // with the same label replaces the earlier record.
        for (const char* name : {"lblMessage", "lblPlayerName", "lblHighScoreUser"}) {
            if (auto* label = dialog.findChild<QLabel*>(QLatin1String(name)))
                dialogShowed[QLatin1String(name)] = shownBy(label);
        }
        // A message box is recorded as a whole under "QMessageBox", because its text has no named
        // label.
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            dialogShowed[QStringLiteral("QMessageBox")] = shownBy(box);
        if (!dialog.findChild<QLabel*>(QStringLiteral("lblOK")) && !qobject_cast<QMessageBox*>(&dialog))
            dialog.reject();
    }
};

/// One place that shows outside text: how the hostile line gets there and
/// what the place then shows.
struct Sink {
    // Used as the data row's name, so it shows which place failed.
    const char* name;
    // When true, the client enters the game screen before feed runs.
    bool inGame;
    // Serves the commands, and does any clicks needed to reach the place. Returns false if a step
    // fails.
    std::function<bool(Client&)> feed;
    std::function<Shown(Client&)> shown;
    /// How much of the line the place shows by its design; all of it when -1.
    qsizetype length = -1;
};

// The name comes first, followed by a fixed tail of fields.
QByteArray person(const QByteArray& name) {
    return name + "^4@False|7_1+0}False}False";
}

// The id comes after "3|", the type after "@" and the description after "!". The rest is a fixed
// tail.
QByteArray carried(const QByteArray& id, const QByteArray& type, const QByteArray& description) {
    return "3|" + id + "@" + type + "!" + description + "\xAC" "0%80+5$2";
}

/// A 165 x 100 map of floor.
QByteArray openMap() {
    // 165 * 100 = 16500 cells, each "0~". MAPTEXT and L below use 10;10, which lies inside this
    // map.
    QByteArray text = "BMAP:165:100:";
    for (int cell = 0; cell < 165 * 100; ++cell)
        text += "0~";
    return text;
}

const std::vector<Sink>& sinks() {
    // Built once. A row's index in this table is the only thing the data row carries.
    static const std::vector<Sink> table{
        // ---- the lobby: messages, players, details
        {"MSGBOX: the message dialog", false,
         [](Client& c) { return c.serve({"MSGBOX:" + Hostile}); },
         [](Client& c) { return c.dialogShowed[QStringLiteral("lblMessage")]; }},
        {"MAINMSG: the information list", false,
         [](Client& c) { return c.serve({"MAINMSG:" + Hostile}); },
         [](Client& c) { return c.lastInfoLine(); }},
        {"an unknown command: the corrupted-command box", false,
         [](Client& c) { return c.serve({Hostile}); },
         [](Client& c) { return c.dialogShowed[QStringLiteral("QMessageBox")]; }},
        {"LOGGED-IN: the information list names the player", false,
         [](Client& c) { return c.serve({"LOGGED-IN:" + Hostile + "^12"}); },
         [](Client& c) { return c.lastInfoLine(); }},
        {"LOGGED-IN: the players grid", false,
         [](Client& c) { return c.serve({"LOGGED-IN:" + Hostile + "^12"}); },
         [](Client& c) {
             // Only the hostile line contains "img", so other players' rows are passed over. If
             // none matches, an empty Shown is returned.
             QAbstractItemModel* grid = c.chat().grdUsersConnected()->model();
             for (int row = 0; row < grid->rowCount(); ++row) {
                 if (grid->index(row, 0).data().toString().contains(QLatin1String("img")))
                     return shownCell(grid->index(row, 0));
             }
             return Shown{};
         }},
        {"PLAYERDETAILS: the lobby's class and race", false,
         [](Client& c) {
             // The hostile line fills both the second and the third fields. Only the race
             // description label is read.
             return c.serve({"PLAYERDETAILS:BOB~" + Hostile + "~" + Hostile +
                             "~0120~3~045~7~2~88~1~Peace~Ann~Smith~1 Road~Town~~~AB1~"
                             "ann@x.example~01/01/1980~k~false~12~10~11~12~13~14~15~0~4567~0~0"});
         },
         [](Client& c) { return shownBy(c.lobby.main().panelLabel(QStringLiteral("lblRaceDesc"))); }},
        {"THISIS: the player information window", false,
         [](Client& c) {
             return c.serve({"THISIS:" + Hostile + "~Fighter~Orc~Club~~5~1~2~3~4~50~B~x~False"});
         },
         [](Client& c) { return c.dialogShowed[QStringLiteral("lblPlayerName")]; }},
        {"PLAYERDETAILSFAILED: the message dialog", false,
         [](Client& c) { return c.serve({"PLAYERDETAILSFAILED:" + Hostile}); },
         [](Client& c) { return c.dialogShowed[QStringLiteral("lblMessage")]; }},

        // ---- chat, contacts, clans and parties
        {"CHATFROM-LOBBY: the lobby transcript", false,
         [](Client& c) { return c.serve({"CHATFROM-LOBBY:ALICE~" + Hostile}); },
         [](Client& c) { return shownBy(c.chat().txtChatText(frmChat::PersonalPanel)); }},
        {"CHATFROM: a waiting line's button names the sender", false,
         [](Client& c) { return c.serve({"CHATFROM:" + Hostile + "~psst"}); },
         [](Client& c) { return shownBy(c.chat().cmdNewMessages(0)); },
         5},
        {"CHATFROM: the chat-with list names the sender", false,
         [](Client& c) { return c.serve({"CHATFROM:" + Hostile + "~psst"}); },
         [](Client& c) {
             // The newest sender is the last entry of the chat-with list.
             QComboBox* with = c.chat().cboChatWith();
             return shownCell(with->model()->index(with->count() - 1, 0));
         }},
        {"CLCHAT: the clan transcript", false,
         [](Client& c) { return c.serve({"CLCHAT:ALICE~" + Hostile}); },
         [](Client& c) { return shownBy(c.chat().txtChatText(frmChat::ClanPanel)); }},
        {"PACHAT: the party transcript, the sender's name", false,
         [](Client& c) { return c.serve({"PACHAT:" + Hostile + "~hi"}); },
         [](Client& c) { return shownBy(c.chat().txtChatText(frmChat::PartyPanel)); }},
        {"CONTACTS: a contact's name", false,
         [](Client& c) { return c.serve({"CONTACTS:1~" + Hostile + "^2@True"}); },
         [](Client& c) { return shownBy(c.chat().contactsPanel()->lblContactName(1)); }},
        {"MYCLAN: the clan's name", false,
         [](Client& c) { return c.serve({"MYCLAN:" + Hostile + "~ANNA~ANNA~BOB"}); },
         [](Client& c) { return shownBy(c.chat().lblClanName()); }},
        {"MYPARTY: a member in the party grid", false,
         [](Client& c) { return c.serve({"MYPARTY:HUNT~BOB~BOB~" + Hostile}); },
         [](Client& c) {
             // The hostile name is the last member served, so it is in the last row.
             auto* grid = c.chat().findChild<QTableWidget*>(QStringLiteral("grdMyParty"));
             return shownCell(grid->model()->index(grid->rowCount() - 1, 0));
         }},
        {"CLANINVITE: the invitation in the clan transcript", false,
         [](Client& c) { return c.serve({"CLANINVITE:BOB~" + Hostile + "~ANNA"}); },
         [](Client& c) { return shownBy(c.chat().txtChatText(frmChat::ClanPanel)); }},
        {"CLANJOIN: the information list in the lobby", false,
         [](Client& c) { return c.serve({"MYCLAN:WOLVES~BOB~BOB", "CLANJOIN:" + Hostile + "~WOLVES"}); },
         [](Client& c) { return c.lastInfoLine(); }},
        {"CHAT-REQUEST: the question names the player", false,
         [](Client& c) { return c.serve({"LOGGED-IN:" + Hostile + "^12", "CHAT-REQUEST:12"}); },
         [](Client& c) { return c.dialogShowed[QStringLiteral("lblMessage")]; }},

        // ---- the game screen
        {"MSG: the scrolling messages", true,
         [](Client& c) { return c.serve({"MSG:" + Hostile}); },
         [](Client& c) { return c.scrollMessage(QString::fromLatin1(Hostile)); }},
        {"MESSAGE: a line said in the room, in the room text box", true,
         [](Client& c) { return c.serve({"MESSAGE:SYS~" + Hostile}); },
         [](Client& c) { return shownBy(c.screen().rtb2()); }},
        {"MAPTEXT: a room's description in the room text box", true,
         [](Client& c) {
             // The map is served first, then the text for the room at 10;10, then L:010;010. The
             // room text box is read after all three.
             return c.serve({openMap(), "MAPTEXT:10;10^^0~" + Hostile + "@|", "L:010;010"});
         },
         [](Client& c) { return shownBy(c.screen().rtb2()); }},
        {"ROOM-PEOPLE: a person's name", true,
         [](Client& c) { return c.serve({"ROOM-PEOPLE:~" + person(Hostile)}); },
         [](Client& c) { return shownBy(c.screen().peopleColumn()->lblRoomPlayer(0)); }},
        {"ITEMS-CARRIED: a weapon's tool tip", true,
         [](Client& c) {
             // The weapon's slot is on the page behind tab 1, which is opened after the items
             // arrive.
             const bool served = c.serve({"ITEMS-CARRIED:~" + carried("W1", "WEAPONS", Hostile) + "^"});
             QTest::mouseClick(c.screen().tabs().tabButton(1), Qt::LeftButton);
             return served;
         },
         [](Client& c) { return shownToolTip(c.screen().carriedPages()->CarriedItem(0)); }},
        {"ITEMS-CARRIED: a chosen item's title in the information panel", true,
         [](Client& c) {
             const bool served = c.serve({"ITEMS-CARRIED:~" + carried("P1", "POTION", Hostile) + "^"});
             // The potion lies in the backpack on tab 3. Choosing it is what fills the information
             // panel's title.
             c.choose(3, c.screen().carriedPages()->BackPack(0));
             return served;
         },
         [](Client& c) { return shownBy(c.screen().pctDisplay0()->lblTitle()); }},
        {"ITEMS-CARRIED: a chosen spell's name", true,
         [](Client& c) {
             const bool served = c.serve({"ITEMS-CARRIED:~" + carried("S1", "SPELLS", Hostile) + "^"});
             // The spell slot is on tab 2. The selected-spell label is filled only once the slot
             // is chosen.
             c.choose(2, c.screen().carriedPages()->Spells(0));
             return served;
         },
         [](Client& c) { return shownBy(c.screen().spellPanel()->lblSpellSelected()); }},
        {"ITEMS-CARRIED: a chosen spell's tool tip", true,
         [](Client& c) {
             const bool served = c.serve({"ITEMS-CARRIED:~" + carried("S1", "SPELLS", Hostile) + "^"});
             c.choose(2, c.screen().carriedPages()->Spells(0));
             return served;
         },
         [](Client& c) { return shownToolTip(c.screen().spellPanel()->pctSpellSelected()); }},
        {"ROOM-ITEMS: an item's tool tip", true,
         [](Client& c) { return c.serve({"ROOM-ITEMS:~1|R0@ROCK!" + Hostile + "$0^"}); },
         [](Client& c) { return shownToolTip(c.screen().roomItemsColumn()->RoomItem(0)); }},
        {"DROPPED: another's drop in the scrolling messages", true,
         [](Client& c) { return c.serve({"DROPPED:C4~ANN|1@WEAPONS!" + Hostile}); },
         [](Client& c) { return c.scrollMessage(QString::fromLatin1(Hostile)); }},
        {"ATTACKED: the attacker's name in the fight's report", true,
         [](Client& c) { return c.serve({"ATTACKED:" + Hostile + "~40\xAC+"}); },
         [](Client& c) { return c.scrollMessage(QString::fromLatin1(Hostile)); }},
        {"FIGHT: two others' fight", true,
         [](Client& c) { return c.serve({"FIGHT:ANN~" + Hostile}); },
         [](Client& c) { return c.scrollMessage(QString::fromLatin1(Hostile)); }},
        {"CLANJOIN: the scrolling messages in the game", true,
         [](Client& c) { return c.serve({"MYCLAN:WOLVES~BOB~BOB", "CLANJOIN:" + Hostile + "~WOLVES"}); },
         [](Client& c) { return c.scrollMessage(QString::fromLatin1(Hostile)); }},
        {"SHOP: a row of the stock grid", true,
         [](Client& c) { return c.serve({"SHOP:DEMON:@S1|" + Hostile + "|WEAPONS|0|1|2|100"}); },
         [](Client& c) {
             // The shop window is reached through the client's game context rather than the
             // screen. The first stock row's first cell is read.
             QTableWidget* grid = c.lobby.context->game().shop().window()->grdStock();
             return shownCell(grid->model()->index(0, 0));
         }},
        {"TRADEREQ: the partner's name on the trade page", true,
         [](Client& c) { return c.serve({"TRADEREQ:" + Hostile + "~3"}); },
         [](Client& c) { return shownBy(c.screen().tradePage()->lblTradePlayer()); }},
        {"MAKEOFFER: the partner's offer on the trade page", true,
         [](Client& c) {
             // ALICE must be in the room and must have asked to trade before the trade page takes
             // an offer. The start and accept clicks open the trade, and only then is the offer
             // served.
             if (!c.serve({"ROOM-PEOPLE:~" + person("BOB") + "~" + person("ALICE"), "TRADEREQ:ALICE~3"}))
                 return false;
             QTest::mouseClick(c.screen().peopleColumn()->cmdStartTrade(), Qt::LeftButton);
             QTest::mouseClick(c.screen().tradePage()->cmdTradeAccept(), Qt::LeftButton);
             return c.serve({"MAKEOFFER:ALICE~B~C9~100~0~0~58~" + Hostile});
         },
         [](Client& c) { return shownBy(c.screen().tradePage()->lblTradeItemDesc(1)); }},
        {"CONVANSWERS: what a character says", true,
         [](Client& c) { return c.serve({"CONVANSWERS:" + Hostile}); },
         [](Client& c) { return shownBy(c.screen().conversationPage()->lblConvTitle()); }},
        {"CONVERSATIONS: a topic to choose", true,
         [](Client& c) { return c.serve({"CONVERSATIONS:@1~" + Hostile}); },
         [](Client& c) { return shownBy(c.screen().conversationPage()->optChat(5)); }},
        {"ANSWERS: an answer to choose", true,
         [](Client& c) {
             // The answers are a bulk text: read once the client says so.
             return c.serve({"ANSWERS:12~" + Hostile + QByteArray(1, '\0')}) &&
                    c.lobby.peer.waitForReceived("#Done answers:#") &&
                    c.serve({"CONVANSWERS:Well?@12"});
         },
         [](Client& c) { return shownBy(c.screen().conversationPage()->optChat(0)); }},
        {"TASKLIST: a task and its step in the journal", true,
         [](Client& c) {
             // The task list is served first, then the client's own list. SHOWTASK is served only
             // after the client answers "#Done my tasklist:#". Because of && a failed step stops
             // the rest.
             return c.serve({"TASKLIST:1~1@0@" + Hostile + "@" + Hostile + "@False@3",
                             "MYTASKLIST:0"}) &&
                    c.lobby.peer.waitForReceived("#Done my tasklist:#") &&
                    c.serve({"SHOWTASK:1"});
         },
         [](Client& c) {
             // The tree is drawn when the player opens the journal.
             QTest::mouseClick(c.screen().tabs().tabButton(4), Qt::LeftButton);
             // The first top-level item holds the task, and its step lies beneath it.
             QTreeWidget* journal = c.screen().journalPage()->trJournal();
             return shownCell(journal->model()->index(0, 0));
         }},
        {"ST_GOLD: the thief's name", true,
         [](Client& c) { return c.serve({"ST_GOLD:" + Hostile + "~30"}); },
         [](Client& c) { return c.scrollMessage(QString::fromLatin1(Hostile)); }},
        {"HIGHSCORE: the record holder's name", true,
         [](Client& c) { return c.serve({"HIGHSCORE:45000~" + Hostile + "~2004-03-07"}); },
         [](Client& c) { return c.dialogShowed[QStringLiteral("lblHighScoreUser")]; }},
    };
    return table;
}

} // namespace

class TestTextSinks : public QObject {
    Q_OBJECT
private slots:
    void shownLiterally_data();
    void shownLiterally();
};

void TestTextSinks::shownLiterally_data() {
    // One data row per sink, named by the sink and holding only its index.
    QTest::addColumn<int>("row");
    for (std::size_t k = 0; k < sinks().size(); ++k)
        QTest::newRow(sinks()[k].name) << static_cast<int>(k);
}

void TestTextSinks::shownLiterally() {
    QFETCH(int, row);
    const Sink& sink = sinks()[static_cast<std::size_t>(row)];
    // Each row gets a new client, so nothing served in one row can show up in another.
    Client client;
    // The client has to be logged in before anything is fed.
    QVERIFY(client.lobby.loggedIn);
    if (sink.inGame)
        QVERIFY(client.enterGame());
    QVERIFY(sink.feed(client));
    const Shown shown = sink.shown(client);
    QVERIFY2(shown.document, "nothing was shown");
    // With length 5 only "<b>x<" is expected, because the waiting line's button shows only that
    // much of a name by design.
    const QByteArray line = sink.length < 0 ? Hostile : Hostile.left(sink.length);
    // An empty fault means the place showed the expected characters literally.
    const QString fault = literalFault(shown, QString::fromLatin1(line));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestTextSinks)
#include "tst_text_sinks.moc"
