// Contacts end to end: the contact pictures and the players grid on the
// real chat window of a client logged in to a scripted server, the add,
// delete and chat actions with their questions, scrolling, and the contact
// commands with the chat sessions they open and close.
#include "ChatLobby.h"
#include "ClientContext.h"
#include "EventPump.h"
#include "InformationList.h"
#include "SocialModule.h"
#include "frmChat.h"
#include "frmClientMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "Contacts.h"
#include "ContactsController.h"
#include "ContactsPanel.h"
#include "SocialState.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTableView>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

// Picture slots are numbered 1 to 3, so the names come back in slot order.
QStringList shownNames(frmChat& chat) {
    QStringList names;
    for (int k = 1; k <= 3; ++k)
        names.append(chat.contactsPanel()->lblContactName(k)->text());
    return names;
}

// Reads the three status labels in the same 1 to 3 slot order as the names.
QStringList shownStatus(frmChat& chat) {
    QStringList status;
    for (int k = 1; k <= 3; ++k)
        status.append(chat.contactsPanel()->lblContactOnline(k)->text());
    return status;
}

// Returns the indexes of the visible highlight lines. Going by the tests' data, picture k lights
// four lines starting at 3(k-1): picture 1 lights 0 to 3 and picture 3 lights 6 to 9.
QList<int> visibleLines(frmChat& chat) {
    QList<int> lines;
    for (int i = 0; i < ContactsPanel::LineCount; ++i) {
        if (chat.contactsPanel()->ContactHighlightBox(i)->isVisible())
            lines.append(i);
    }
    return lines;
}

/// The buttons that are on: "add", "delete", "chat".
QStringList buttonsOn(frmChat& chat) {
    // The fixed order add, delete, chat is what every expected list in the tests relies on.
    QStringList on;
    if (chat.cmdContactAdd()->isEnabled())
        on.append("add");
    if (chat.cmdContactDelete()->isEnabled())
        on.append("delete");
    if (chat.cmdContactChat()->isEnabled())
        on.append("chat");
    return on;
}

// Clicks the centre of the row's first-column cell on the viewport, where the view takes its mouse
// events.
void clickGridRow(frmChat& chat, int row) {
    QTableView* grid = chat.grdUsersConnected();
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void clickPicture(frmChat& chat, int k) {
    QTest::mouseClick(chat.contactsPanel()->RoomContactImage(k), Qt::LeftButton);
}

/// Eight contacts C0 to C7, all offline.
QByteArray eightContacts() {
    // Builds the count "8" followed by entries of the form name^picture@online, for example
    // "~C0^1@False", so the picture numbers run from 1 to 8.
    QByteArray list = "8";
    for (int i = 0; i < 8; ++i)
        list += "~C" + QByteArray::number(i) + "^" + QByteArray::number(i + 1) + "@False";
    return "CONTACTS:" + list;
}

} // namespace

class TestContacts : public QObject {
    Q_OBJECT
private slots:
    void contactListShowsStatusAndOpensSessions();
    void badContactListChangesNothing();
    void contactGoingOfflineClosesHisSession();
    void scrolling_data();
    void scrolling();
    void selectingPictures_data();
    void selectingPictures();
    void deletingAfterScrolling_data();
    void deletingAfterScrolling();
    void gridSelection_data();
    void gridSelection();
    void addingAContact();
    void addingOneContactTooMany();
    void chatWithAContactOutOfView();
    void chatWithFollowsTheLastSelection();
    void buttonsOnlyWhileTheirSelectionIsInForce();
    void lobbyWithConversationAndContacts();
    void aDisconnectedClientShowsNobodyOnline();
};

// Before any contact list arrives, all three slots read EMPTY.
void TestContacts::contactListShowsStatusAndOpensSessions() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    ContactsPanel* panel = chat.contactsPanel();
    QCOMPARE(shownStatus(chat), (QStringList{"EMPTY", "EMPTY", "EMPTY"}));

    // The list starts with its entry count, and each entry is given as name^picture@online.
    QVERIFY(lobby.serve("CONTACTS:2~ANNA^3@True~BOB^5@False"));

    QCOMPARE(shownNames(chat), (QStringList{"ANNA", "BOB", ""}));
    QCOMPARE(shownStatus(chat), (QStringList{"ONLINE", "OFFLINE", "EMPTY"}));
    // The online label carries the green colour, while offline and empty slots both carry red.
    QVERIFY(panel->lblContactOnline(1)->styleSheet().contains("#00ff00"));
    QVERIFY(panel->lblContactOnline(2)->styleSheet().contains("#ff0000"));
    QVERIFY(panel->lblContactOnline(3)->styleSheet().contains("#ff0000"));
    // Each picture holds its number from the entry. Only a filled slot gets a pixmap.
    QCOMPARE(panel->RoomContactImage(1)->property("pictureNumber").toInt(), 3);
    QCOMPARE(panel->RoomContactImage(2)->property("pictureNumber").toInt(), 5);
    QVERIFY(!panel->RoomContactImage(1)->pixmap().isNull());
    QVERIFY(panel->RoomContactImage(3)->pixmap().isNull());

    // Only ANNA, who is online, gets a session, opened with "Chatting with" and one CR. The
    // current partner stays the Lobby.
    QCOMPARE(lobby.chatWithItems(), (QStringList{"Lobby", "ANNA"}));
    QCOMPARE(lobby.social().sessions().at(1).transcript, QString("Chatting with ANNA .....\r"));
    QCOMPARE(lobby.chat().cboChatWith()->currentText(), QString("Lobby"));

    // A new list replaces the old one; sessions already open stay.
    QVERIFY(lobby.serve("CONTACTS:1~<b>ZED</b>^2@TRUE"));
    // Upper-case "TRUE" also marks a contact online, and the markup name is shown as plain text.
    QCOMPARE(shownNames(chat), (QStringList{"<b>ZED</b>", "", ""}));
    QCOMPARE(panel->lblContactName(1)->textFormat(), Qt::PlainText);
    // ANNA's session stays open even though she is no longer a contact.
    QCOMPARE(lobby.chatWithItems(), (QStringList{"Lobby", "ANNA", "<b>ZED</b>"}));
    QCOMPARE(lobby.social().contacts().ContactCount(), 1);
}

void TestContacts::badContactListChangesNothing() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    // The second list's BOB entry has no picture or status, so that whole command is refused and
    // the first list stays.
    QVERIFY(lobby.serve({"CONTACTS:2~ANNA^3@True~BOB^5@False", "CONTACTS:2~ANNA^3@True~BOB"}));
    QCOMPARE(shownNames(lobby.chat()), (QStringList{"ANNA", "BOB", ""}));
    QCOMPARE(lobby.social().contacts().ContactCount(), 2);
    // The refusal is logged with its reason and the full command text.
    QVERIFY(lobby.infoLines().contains("Command not handled (Contact entry without picture or "
                                       "status): CONTACTS:2~ANNA^3@True~BOB"));
}

void TestContacts::contactGoingOfflineClosesHisSession() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve({"CONTACTS:3~ANNA^3@True~DORA^6@True", "CHATFROM:DORA~are you there"}));
    chat.setChatWith("ANNA");
    // DORA's line arrives while ANNA is chosen, so it waits behind the "1 DORA" button.
    QCOMPARE(chat.cmdNewMessages(0)->text(), QString("1 DORA"));

    // Both contacts log out, which closes both sessions and returns the partner list to the Lobby.
    QVERIFY(lobby.serve({"LOGGED-OUT:ANNA^3", "LOGGED-OUT:DORA^4"}));

    QCOMPARE(lobby.chatWithItems(), QStringList{"Lobby"});
    QCOMPARE(chat.cboChatWith()->currentText(), QString("Lobby"));
    QCOMPARE(lobby.transcript(0), QString("Chatting in the lobby....."));
    QCOMPARE(shownStatus(chat), (QStringList{"OFFLINE", "OFFLINE", "EMPTY"}));
    // Her waiting lines go with her session, without showing it.
    QVERIFY(!chat.cmdNewMessages(0)->isVisible());
    QCOMPARE(lobby.social().strip().NewMessageTagCount(), 0);

    // When ANNA logs in again her session is reopened with a fresh opening line, but it is not
    // chosen.
    QVERIFY(lobby.serve("LOGGED-IN:ANNA^12"));
    QCOMPARE(shownStatus(chat), (QStringList{"ONLINE", "OFFLINE", "EMPTY"}));
    QCOMPARE(lobby.chatWithItems(), (QStringList{"Lobby", "ANNA"}));
    QCOMPARE(lobby.social().sessions().at(1).transcript, QString("Chatting with ANNA .....\r"));
    QCOMPARE(chat.cboChatWith()->currentText(), QString("Lobby"));
}

// Each row gives the down and up clicks, the three names then shown, and the scroll offset. With
// eight contacts the offset stops at 10 and never goes below 0.
void TestContacts::scrolling_data() {
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("ups");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("offset");

    QTest::newRow("five down") << 5 << 0 << QStringList{"C5", "C6", "C7"} << 5;
    QTest::newRow("six down") << 6 << 0 << QStringList{"C6", "C7", ""} << 6;
    QTest::newRow("never past ten") << 14 << 0 << QStringList{"", "", ""} << 10;
    QTest::newRow("up again") << 3 << 2 << QStringList{"C1", "C2", "C3"} << 1;
    QTest::newRow("never above the top") << 1 << 4 << QStringList{"C0", "C1", "C2"} << 0;
}

void TestContacts::scrolling() {
    QFETCH(int, downs);
    QFETCH(int, ups);
    QFETCH(QStringList, names);
    QFETCH(int, offset);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve(eightContacts()));
    // Picture 1 is selected first, so the checks can show that scrolling clears the selection.
    clickPicture(chat, 1);
    QCOMPARE(buttonsOn(chat), QStringList{"delete"});

    for (int i = 0; i < downs; ++i)
        QTest::mouseClick(chat.contactsPanel()->cmdContactsDown(), Qt::LeftButton);
    for (int i = 0; i < ups; ++i)
        QTest::mouseClick(chat.contactsPanel()->cmdContactsUp(), Qt::LeftButton);

    QCOMPARE(shownNames(chat), names);
    QCOMPARE(lobby.social().contacts().ContactDisplayOffset(), offset);
    // Scrolling drops the selection.
    QCOMPARE(lobby.social().contacts().SelectedContactSlot(), QString("0"));
    QCOMPARE(buttonsOn(chat), QStringList());
    QCOMPARE(visibleLines(chat), QList<int>());
}

// Any picture that is clicked records its slot, even an empty one, but the empty slot turns on no
// buttons and lights no lines. Only an online contact adds "chat".
void TestContacts::selectingPictures_data() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("online contact")
        << 1 << "1" << QStringList{"delete", "chat"} << QList<int>{0, 1, 2, 3};
    QTest::newRow("offline contact") << 2 << "2" << QStringList{"delete"} << QList<int>{3, 4, 5, 6};
    QTest::newRow("empty picture") << 3 << "3" << QStringList() << QList<int>();
}

void TestContacts::selectingPictures() {
    QFETCH(int, picture);
    QFETCH(QString, slot);
    QFETCH(QStringList, buttons);
    QFETCH(QList<int>, lines);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve("CONTACTS:2~ANNA^3@True~DORA^6@False"));
    clickGridRow(chat, 0); // ALICE: "Add to Contacts" on, to be turned off

    // Clicking the status label selects the slot just as clicking the picture does.
    QTest::mouseClick(chat.contactsPanel()->lblContactOnline(picture), Qt::LeftButton);

    QCOMPARE(lobby.social().contacts().SelectedContactSlot(), slot);
    QCOMPARE(buttonsOn(chat), buttons);
    QCOMPARE(visibleLines(chat), lines);
}

// A declined question sends nothing. A confirmed one sends the player's name, then the contact's,
// closed by "#".
void TestContacts::deletingAfterScrolling_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("confirmed") << true << QByteArray("DELETE-CONTACT:BOB@C4#");
    QTest::newRow("declined") << false << QByteArray();
}

void TestContacts::deletingAfterScrolling() {
    QFETCH(bool, yes);
    QFETCH(QByteArray, wire);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve(eightContacts()));
    QTest::mouseClick(chat.contactsPanel()->cmdContactsDown(), Qt::LeftButton);
    // Two clicks down give an offset of 2, so picture 3 shows C4.
    QTest::mouseClick(chat.contactsPanel()->cmdContactsDown(), Qt::LeftButton);

    clickPicture(chat, 3);
    // The slot is the offset plus the picture, 2 + 3 = 5, while the lit lines follow the picture
    // alone.
    QCOMPARE(lobby.social().contacts().SelectedContactSlot(), QString("5"));
    QCOMPARE(visibleLines(chat), (QList<int>{6, 7, 8, 9}));
    QCOMPARE(buttonsOn(chat), QStringList{"delete"});

    // The answer is queued before the click so the modal question gets answered.
    lobby.answerer.expect(yes ? Answer::Yes : Answer::No);
    QTest::mouseClick(chat.cmdContactDelete(), Qt::LeftButton);

    // The message dialog trims the question's closing blank.
    QCOMPARE(lobby.answerer.texts(),
             QStringList{"Are you sure you want to delete this contact from your list?"});
    QVERIFY(lobby.sentExactly(wire));
    // The delete button goes off after the question, whatever the answer.
    QVERIFY(!chat.cmdContactDelete()->isEnabled());
    // The window stepped aside for the question and is back.
    QVERIFY(chat.isVisible());

    if (yes) {
        // The server's CONTACT-DELETE removes C4. The offset stays at 2, so the slots now show C2,
        // C3 and C5, and the selection is cleared.
        QVERIFY(lobby.serve("CONTACT-DELETE:BOB@C4"));
        QCOMPARE(shownNames(chat), (QStringList{"C2", "C3", "C5"}));
        QCOMPARE(lobby.social().contacts().ContactCount(), 7);
        QCOMPARE(lobby.social().contacts().SelectedContactSlot(), QString("0"));
        QCOMPARE(visibleLines(chat), QList<int>());
    }
}

// CARL is second in the contact list, so choosing his grid row selects slot "2". Choosing any
// other row leaves the slot at "0".
void TestContacts::gridSelection_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("slot");

    // Grid rows: ALICE, BOB (the player himself), CARL (a contact).
    QTest::newRow("another player") << 0 << QStringList{"add", "chat"} << "0";
    QTest::newRow("himself") << 1 << QStringList() << "0";
    QTest::newRow("a contact") << 2 << QStringList{"delete", "chat"} << "2";
}

void TestContacts::gridSelection() {
    QFETCH(int, row);
    QFETCH(QStringList, buttons);
    QFETCH(QString, slot);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve("CONTACTS:2~ANNA^3@True~CARL^5@False"));
    // A picture is selected first, so the grid click must replace that selection and put out its
    // lines.
    clickPicture(chat, 1);

    clickGridRow(chat, row);

    QCOMPARE(buttonsOn(chat), buttons);
    QCOMPARE(lobby.social().contacts().SelectedContactSlot(), slot);
    QCOMPARE(visibleLines(chat), QList<int>());
    // The chosen row's name is recorded even when it is the player himself.
    QCOMPARE(lobby.social().contacts().SelectedPlayerName(),
             QStringList({"ALICE", "BOB", "CARL"}).at(row));
}

void TestContacts::addingAContact() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve("CONTACTS:1~ANNA^3@False"));
    // Row 0 is ALICE.
    clickGridRow(chat, 0);

    lobby.answerer.expect(Answer::Yes);
    QTest::mouseClick(chat.cmdContactAdd(), Qt::LeftButton);
    QCOMPARE(lobby.answerer.texts(),
             QStringList{"Are you sure you want to add this contact to your list?"});
    // The request carries the player's name, then the chosen name, closed by "#".
    QVERIFY(lobby.sentExactly("ADD-CONTACT:BOB@ALICE#"));
    QVERIFY(chat.isVisible());

    // The server confirms another name than the one asked for; its word counts.
    QVERIFY(lobby.serve("CONTACT-ADD:ANNA@CARL"));
    QCOMPARE(shownNames(chat), (QStringList{"ANNA", "CARL", ""}));
    // CARL is shown online and, being online, gets a session. Every button goes off after the add.
    QCOMPARE(shownStatus(chat), (QStringList{"OFFLINE", "ONLINE", "EMPTY"}));
    QCOMPARE(chat.contactsPanel()->RoomContactImage(2)->property("pictureNumber").toInt(), 4);
    QCOMPARE(lobby.chatWithItems(), (QStringList{"Lobby", "CARL"}));
    QCOMPARE(buttonsOn(chat), QStringList());
}

void TestContacts::addingOneContactTooMany() {
    ChatLobby lobby;
    QByteArray list = "CONTACTS:201";
    // Contacts::Capacity entries are sent under a header count of 201, so the list is full before
    // the CONTACT-ADD arrives.
    for (int n = 0; n < Contacts::Capacity; ++n)
        list += "~C" + QByteArray::number(n) + "^3@FALSE";
    QVERIFY(lobby.serve({list, "CONTACT-ADD:BOB@LATE"}));
    // The extra add leaves the count at Capacity and logs the ignored name.
    QCOMPARE(lobby.social().contacts().ContactCount(), Contacts::Capacity);
    // The fixture marks each command served with a line of its own.
    QVERIFY(lobby.context->core().infoList().lines().contains("CONTACT-ADD: contacts beyond the list's 201 ignored: LATE"));
}

void TestContacts::chatWithAContactOutOfView() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve({eightContacts(), "LOGGED-IN:C6^21"}));
    // The login adds C6 to the grid, yet no session is open for him at this point.
    QCOMPARE(lobby.chatWithItems(), QStringList{"Lobby"});

    clickGridRow(chat, 3); // C6 joined the grid when he logged in
    QCOMPARE(buttonsOn(chat), (QStringList{"delete", "chat"}));
    // "Chat With" works from the grid even though C6's picture is off-screen at offset 0.
    QTest::mouseClick(chat.cmdContactChat(), Qt::LeftButton);

    QCOMPARE(lobby.chatWithItems(), (QStringList{"Lobby", "C6"}));
    QCOMPARE(chat.cboChatWith()->currentText(), QString("C6"));
    // Box 0 now shows C6's new session, with its two CRs shown as line breaks.
    QCOMPARE(lobby.transcript(0), QString("Chat session established with C6 ......\n\n"));

    lobby.enter(0, "hi C6");
    // The message goes out as sender~partner@text followed by "#".
    QVERIFY(lobby.sentExactly("PECHAT:BOB~C6@hi C6#"));
}

void TestContacts::chatWithFollowsTheLastSelection() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve("CONTACTS:2~ANNA^3@True~CARL^5@True"));

    clickGridRow(chat, 2); // CARL, a contact, in the grid
    clickPicture(chat, 1); // then ANNA's picture
    QTest::mouseClick(chat.cmdContactChat(), Qt::LeftButton);
    // The later picture click wins over the earlier grid row, so the chat goes to ANNA.
    QCOMPARE(chat.cboChatWith()->currentText(), QString("ANNA"));

    // A double-click on a picture chats at once.
    QTest::mouseDClick(chat.contactsPanel()->RoomContactImage(2), Qt::LeftButton);
    QCOMPARE(chat.cboChatWith()->currentText(), QString("CARL"));
    // CARL's session was opened by the contact list, since he was online, so it holds just its
    // opening line.
    QCOMPARE(lobby.transcript(0), QString("Chatting with CARL .....\n"));
}

// "Delete Contact" and "Chat With" are on only while the selection they act
// on is in force: a highlighted row stays through the grid's refresh, a row
// that leaves the grid or a contact list sent anew takes its buttons off,
// and every session starts with nothing selected.
void TestContacts::buttonsOnlyWhileTheirSelectionIsInForce() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    // Returns the first selected row's first-column text. With no selection, value(0) yields an
    // invalid index whose data converts to an empty string.
    const auto highlighted = [&] {
        return chat.grdUsersConnected()
            ->selectionModel()
            ->selectedRows()
            .value(0)
            .data()
            .toString();
    };
    QVERIFY(lobby.serve("CONTACTS:1~CARL^5@True"));

    clickGridRow(chat, 0);
    QCOMPARE(highlighted(), QString("ALICE"));
    QVERIFY(lobby.serve("LOGGED-IN:DAVE^12"));
    // DAVE's login refreshes the grid, but ALICE stays highlighted.
    QCOMPARE(highlighted(), QString("ALICE"));
    QCOMPARE(buttonsOn(chat), (QStringList{"add", "chat"}));
    QVERIFY(lobby.serve("LOGGED-OUT:ALICE^3"));
    QCOMPARE(highlighted(), QString());
    QCOMPARE(buttonsOn(chat), QStringList());

    // With ALICE gone, row 1 is CARL.
    clickGridRow(chat, 1);
    QCOMPARE(highlighted(), QString("CARL"));
    QCOMPARE(buttonsOn(chat), (QStringList{"delete", "chat"}));
    QVERIFY(lobby.serve("CONTACTS:1~ANNA^3@True"));
    // The new list drops CARL, so his still-selected row now counts as another player.
    QCOMPARE(buttonsOn(chat), (QStringList{"add", "chat"}));
    // Picking a picture takes the highlight off the grid.
    clickPicture(chat, 1);
    QCOMPARE(highlighted(), QString());
    QCOMPARE(buttonsOn(chat), (QStringList{"delete", "chat"}));
    QVERIFY(lobby.serve("CONTACTS:1~EVE^4@False"));
    QCOMPARE(buttonsOn(chat), QStringList());

    clickGridRow(chat, 1);
    frmClientMain& main = lobby.context->session().mainWindow();
    QTest::mouseClick(main.cmdDisconnect(), Qt::LeftButton);
    // The peer answers only this exact LOGIN line with the accepted player list.
    lobby.peer.respond("LOGIN:BOB~PW~NoClear~V000100090000#",
                       ScriptedPeer::plainFrame("Connection Accepted:3!1!ALICE~7!1!BOB~"));
    main.txtPassword()->setText("pw");
    QTest::mouseClick(main.cmdConnect(), Qt::LeftButton);
    QVERIFY(lobby.context->core().state().LoginAccepted);
    // After the new login nothing is selected and no question was asked.
    QCOMPARE(highlighted(), QString());
    QCOMPARE(buttonsOn(chat), QStringList());
    QCOMPARE(lobby.social().contacts().SelectedPlayerName(), QString());
    QCOMPARE(lobby.answerer.texts(), QStringList());
}

void TestContacts::lobbyWithConversationAndContacts() {
    // The lobby as a player sees it; GLOOMVEIL_CHAT_SCREENSHOT names a file
    // to save the window to (run under a real display for a true picture).
    ChatLobby lobby("bob", "3!1!ALICE~7!1!BOB~9!2!CARL~12!1!DORA~14!1!EDMUND~");
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve({"CONTACTS:4~ALICE^3@True~CARL^17@True~MORWEN^8@False~DORA^21@True",
                         "CHATFROM-LOBBY:ALICE~Anyone for the crypt tonight?",
                         "CHATFROM-LOBBY:CARL~Only if someone brings torches.",
                         "CHATFROM-LOBBY:EDMUND~<b>I have torches</b>",
                         "CHATFROM:DORA~Meet me by the well", "CHATFROM:CARL~psst"}));
    lobby.enter(0, "Count me in!");
    QVERIFY(lobby.serve("CHATFROM-LOBBY:BOB~Count me in!"));
    // CARL's picture is left selected for the screenshot.
    clickPicture(chat, 2);

    // Lobby lines read "name - text" in the order they arrive, markup kept literal. BOB's line
    // appears once, from the server's echo of what he entered.
    QCOMPARE(lobby.transcript(0), QString("Chatting in the lobby.....\n"
                                          "ALICE - Anyone for the crypt tonight?\n"
                                          "CARL - Only if someone brings torches.\n"
                                          "EDMUND - <b>I have torches</b>\n"
                                          "BOB - Count me in!"));
    QCOMPARE(chat.cmdNewMessages(0)->text(), QString("1 DORA"));
    // The statuses are those of the first three contacts: ALICE, CARL and MORWEN.
    QCOMPARE(shownStatus(chat), (QStringList{"ONLINE", "ONLINE", "OFFLINE"}));

    const QString file = qEnvironmentVariable("GLOOMVEIL_CHAT_SCREENSHOT");
    if (!file.isEmpty()) {
        // The short pause lets the window paint before it is grabbed.
        pauseFor(300);
        QVERIFY(chat.grab().save(file));
    }
}

// After a disconnect (the lobby's button, or a sign-up's NEWUSERADDED) the
// chat window, whenever it comes back, shows nothing of the session that
// ended: no players, no contacts online, no sessions with them.
void TestContacts::aDisconnectedClientShowsNobodyOnline() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    QVERIFY(lobby.serve("CONTACTS:2~ANNA^3@True~BOB^5@False"));
    // The default lobby grid holds three players.
    QCOMPARE(chat.grdUsersConnected()->model()->rowCount(), 3);

    QTest::mouseClick(lobby.main().cmdDisconnect(), Qt::LeftButton);
    // showPersonal brings the chat window back after the disconnect.
    lobby.context->social().showPersonal(0, 0);

    QCOMPARE(chat.grdUsersConnected()->model()->rowCount(), 0);
    QCOMPARE(shownNames(chat), (QStringList{"", "", ""}));
    QCOMPARE(shownStatus(chat), (QStringList{"EMPTY", "EMPTY", "EMPTY"}));
    QCOMPARE(lobby.chatWithItems(), QStringList{"Lobby"});
    QVERIFY(!chat.cmdContactChat()->isEnabled());
    QVERIFY(!chat.cmdContactDelete()->isEnabled());
}

QTEST_MAIN(TestContacts)
#include "tst_contacts.moc"
