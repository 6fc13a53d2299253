// Chat end to end: a client logged in to a scripted server on loopback, its
// real chat window in the lobby, the lines it writes and the chat commands
// the server sends.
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

#include "ChatSessions.h"
#include "SocialState.h"

#include <QLabel>
#include <QTableView>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

QStringList captions(frmChat& chat) {
    QStringList result;
    for (int k = 0; k < 4; ++k)
        result.append(chat.cmdNewMessages(k)->isVisible() ? chat.cmdNewMessages(k)->text() : "-");
    return result;
}

} // namespace

class TestChat : public QObject {
    Q_OBJECT
private slots:
    void linesThatStayInTheBox_data();
    void linesThatStayInTheBox();
    void linesOnTheWire_data();
    void linesOnTheWire();
    void notConnectedKeepsTheLine();
    void firstLineToATypedNameOpensHisSession();
    void aNameBeingTypedSurvivesArrivingTraffic();
    void personalLinesWhileAnotherSessionIsShown();
    void lobbyLinesWhileTheLobbyIsShown();
    void lineFromOnePartnerTooMany();
    void waitingSessions_data();
    void waitingSessions();
    void panelLines_data();
    void panelLines();
    void chatRequests_data();
    void chatRequests();
    void requestAnswersAndMessages();
};

// Each row gives the input box (0 lobby or personal, 1 clan, 2 party), the line typed as user BOB,
// and the exact dialog texts expected. A row with an empty list is refused with no dialog at all.
void TestChat::linesThatStayInTheBox_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("messages");

    // Shared refusal text for a slash line whose argument is empty or holds a letter the check
    // does not accept. "//HELP" has no blank after the word, so it is refused without any message.
    const QStringList illegal{"The command contains illegal letters."};
    QTest::newRow("blank") << 0 << "    " << QStringList();
    QTest::newRow("slash word alone") << 0 << "//HELP" << QStringList();
    QTest::newRow("kick yourself")
        << 1 << "//clankick bob" << QStringList{"You can't kick yourself."};
    QTest::newRow("invite yourself")
        << 2 << "//PARTYINVITE BOB" << QStringList{"You can't invite yourself."};
    QTest::newRow("empty argument") << 0 << "//PARTYINVITE " << illegal;
    QTest::newRow("exclamation mark") << 2 << "//PARTYINVITE AL!CE" << illegal;
}

// Pressing Enter on a refused line must send nothing, leave the text in the box for editing, show
// exactly the listed dialogs and leave the box's transcript as it was.
void TestChat::linesThatStayInTheBox() {
    QFETCH(int, box);
    QFETCH(QString, line);
    QFETCH(QStringList, messages);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    const QString before = lobby.transcript(box);

    lobby.enter(box, line);

    // With empty text, only the SYNC marker may arrive, so any frame written by the Enter would
    // show up ahead of it and fail the check.
    QVERIFY(lobby.sentExactly(""));
    QCOMPARE(lobby.chat().txtChatMessage(box)->text(), line);
    QCOMPARE(lobby.answerer.texts(), messages);
    QCOMPARE(lobby.transcript(box), before);
}

// The expected frames show the layout: prefix, sender upper-cased, "~", target, "@", text, then
// "#". Lobby lines target "Lobby", and clan and party lines target "NO CLAN" and "NO PARTY" for
// this user. Typed "~" and "@" are dropped, so "a~b@c" goes as "abc". Slash lines go as "CMD:"
// with outer blanks trimmed and inner double blanks kept.
void TestChat::linesOnTheWire_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("lobby line, trimmed")
        << 0 << "  hello there  " << QByteArray("PECHAT:BOB~Lobby@hello there#");
    QTest::newRow("separators never typed") << 0 << "a~b@c" << QByteArray("PECHAT:BOB~Lobby@abc#");
    QTest::newRow("clan line to the clan's name")
        << 1 << "well met" << QByteArray("CLCHAT:BOB~NO CLAN@well met#");
    QTest::newRow("party line to the party's name")
        << 2 << "onwards" << QByteArray("PACHAT:BOB~NO PARTY@onwards#");
    QTest::newRow("slash line through SendCommand")
        << 1 << "//CLANKICK ALICE" << QByteArray("CMD://CLANKICK ALICE#");
    QTest::newRow("slash line trimmed") << 0 << "//WHO  all  " << QByteArray("CMD://WHO  all#");
}

// Real key clicks are used here instead of ChatLobby::enter's setText, so the keyboard path into
// each box is exercised.
void TestChat::linesOnTheWire() {
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QByteArray, wire);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    lobby.chat().ShowClanChat();
    lobby.chat().ShowPartyChat();
    lobby.chat().ShowPersonalChat();
    const QString before = lobby.transcript(box);

    QLineEdit* input = lobby.chat().txtChatMessage(box);
    QTest::keyClicks(input, typed);
    QTest::keyClick(input, Qt::Key_Return);

    QVERIFY(lobby.sentExactly(wire));
    // A line that was sent clears the box, unlike a refused line, which stays for editing.
    QCOMPARE(input->text(), QString());
    // Lobby, clan and party lines come back from the server; none is echoed.
    QCOMPARE(lobby.transcript(box), before);
    QCOMPARE(lobby.answerer.texts(), QStringList());
}

// With the connection closed, Enter keeps the line in the box, adds nothing to the transcript,
// shows no dialog and does not end the client through the shell.
void TestChat::notConnectedKeepsTheLine() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    // Besides checking that login sent nothing more, this moves the read position past its SYNC
    // marker, so sent() below sees only what follows the close.
    QVERIFY(lobby.sentExactly(""));
    const QString before = lobby.transcript(0);
    // Closes the client's own side of the connection directly; the server sends no command for it.
    lobby.context->core().connection().close();
    lobby.enter(0, "hello");
    QCOMPARE(lobby.chat().txtChatMessage(0)->text(), QString("hello"));
    QCOMPARE(lobby.transcript(0), before);
    // A line on its way would be here by now: loopback delivers at once.
    QTest::qWait(200);
    QCOMPARE(lobby.sent(), QByteArray());
    QCOMPARE(lobby.answerer.texts(), QStringList());
    // endCount stays 0: losing the connection while typing must not end the client.
    QCOMPARE(lobby.shell.endCount, 0);
}

// Arriving traffic adds sessions to the partner list; a name half typed in
// the box must stay, or the next Enter would go to the whole lobby.
void TestChat::aNameBeingTypedSurvivesArrivingTraffic() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    QComboBox* chatWith = lobby.chat().cboChatWith();
    // Selecting the combo's text first makes "CA" replace "Lobby" instead of being appended to it.
    chatWith->lineEdit()->selectAll();
    QTest::keyClicks(chatWith->lineEdit(), "CA");

    // A line from a new sender, then a contact list with one online, then a
    // contact logging in: each adds a session.
    QVERIFY(lobby.serve("CHATFROM:DORA~psst"));
    QCOMPARE(chatWith->currentText(), QString("CA"));
    // CARL is on the contact list but offline, so his session comes only from the LOGGED-IN line.
    // The expected items show sessions appended after "Lobby" in the order they arrived.
    QVERIFY(lobby.serve({"CONTACTS:2~ERIC^3@True~CARL^5@False", "LOGGED-IN:CARL^9"}));
    QCOMPARE(lobby.chatWithItems(), (QStringList{"Lobby", "DORA", "ERIC", "CARL"}));
    QCOMPARE(chatWith->currentText(), QString("CA"));

    // "RL" completes the half-typed "CARL", so Enter in the lobby box sends a personal line
    // targeted at CARL rather than at "Lobby".
    QTest::keyClicks(chatWith->lineEdit(), "RL");
    lobby.enter(0, "for you only");
    QVERIFY(lobby.sentExactly("PECHAT:BOB~CARL@for you only#"));
    QCOMPARE(chatWith->currentText(), QString("CARL"));
}

// A name not yet in the partner list gets a session from its first line. That line is echoed
// locally as "BOB - hello", below a "Chat session established" header.
void TestChat::firstLineToATypedNameOpensHisSession() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    QComboBox* chatWith = lobby.chat().cboChatWith();
    chatWith->lineEdit()->selectAll();
    QTest::keyClicks(chatWith->lineEdit(), "ALICE");

    lobby.enter(0, "hello");

    QVERIFY(lobby.sentExactly("PECHAT:BOB~ALICE@hello#"));
    QCOMPARE(lobby.chatWithItems(), (QStringList{"Lobby", "ALICE"}));
    QCOMPARE(chatWith->currentText(), QString("ALICE"));
    // The box separates lines with "\n", while the stored session keeps the same text with "\r".
    // The header is followed by three separators, and session 0, the lobby, keeps only its own
    // opening line.
    QCOMPARE(lobby.transcript(0),
             QString("Chat session established with ALICE ......\n\n\nBOB - hello"));
    const ChatSessions& sessions = lobby.social().sessions();
    QCOMPARE(sessions.at(1).transcript,
             QString("Chat session established with ALICE ......\r\r\rBOB - hello"));
    QCOMPARE(sessions.at(0).transcript, QString("Chatting in the lobby....."));

    // The next line joins the same session.
    lobby.enter(0, "again");
    QVERIFY(lobby.sentExactly("PECHAT:BOB~ALICE@again#"));
    // The count staying at 2 shows that a second line to ALICE reuses her session instead of
    // adding another.
    QCOMPARE(sessions.ChatSessionCount(), 2);
    QVERIFY(sessions.at(1).transcript.endsWith("\rBOB - hello\rBOB - again"));
}

// While "Lobby" is chosen, ALICE's lines go only to her stored session and are counted on the
// first button: "1 ALICE", then "2 ALICE". Markup arrives as literal text and is shown unrendered.
void TestChat::personalLinesWhileAnotherSessionIsShown() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();
    const QString lobbyText = lobby.transcript(0);

    QVERIFY(lobby.serve("CHATFROM:ALICE~hi"));
    QCOMPARE(lobby.chatWithItems(), (QStringList{"Lobby", "ALICE"}));
    QCOMPARE(captions(chat), (QStringList{"1 ALICE", "-", "-", "-"}));
    QVERIFY(lobby.serve("CHATFROM:ALICE~<b>hi</b><img src=x>"));
    QCOMPARE(captions(chat), (QStringList{"2 ALICE", "-", "-", "-"}));
    QCOMPARE(lobby.transcript(0), lobbyText);
    QCOMPARE(chat.cboChatWith()->currentText(), QString("Lobby"));

    // Clicking her button switches the partner to ALICE, fills the box from her stored transcript
    // with "\r" shown as "\n", hides the button and drops her tag.
    QTest::mouseClick(chat.cmdNewMessages(0), Qt::LeftButton);
    QCOMPARE(chat.cboChatWith()->currentText(), QString("ALICE"));
    QCOMPARE(lobby.transcript(0), QString("Chat session established with ALICE ......\n\n\n"
                                          "ALICE - hi\nALICE - <b>hi</b><img src=x>"));
    QCOMPARE(captions(chat), (QStringList{"-", "-", "-", "-"}));
    QCOMPARE(lobby.social().strip().NewMessageTagCount(), 0);

    // Now shown: her next line goes straight into the box; the panel is on
    // show, so no counter rises.
    QVERIFY(lobby.serve("CHATFROM:ALICE~still here"));
    QVERIFY(lobby.transcript(0).endsWith("\nALICE - still here"));
    QCOMPARE(captions(chat), (QStringList{"-", "-", "-", "-"}));
    QCOMPARE(lobby.social().counters().value(ChatCounters::Personal), 0);
    // No command in this test fell through to the "not handled" report that
    // requestAnswersAndMessages checks.
    QCOMPARE(lobby.infoLines().filter("not handled"), QStringList());
}

// The loop fills the session table until AddChatSession returns a negative number. Names come from
// the running count, so with the lobby at 0 the first one added is "P1". A line from a new sender
// then adds nothing and leaves an information line naming him.
void TestChat::lineFromOnePartnerTooMany() {
    ChatLobby lobby;
    ChatSessions& sessions = lobby.social().sessions();
    while (sessions.AddChatSession(QString("P%1").arg(sessions.ChatSessionCount())) >= 0) {
    }
    QVERIFY(lobby.serve("CHATFROM:LATE~hello"));
    QCOMPARE(sessions.ChatSessionCount(), ChatSessions::Capacity);
    QCOMPARE(sessions.GetChatSessionNumber("LATE"), -1);
    // The fixture marks each command served with a line of its own.
    QVERIFY(lobby.context->core().infoList().lines().contains("CHATFROM: chat sessions beyond the table's 201 ignored: LATE"));
}

// Lobby lines, including BOB's own, go to box 0 and to session 0's stored transcript. They raise
// no tag, add no partner and leave the personal counter at 0.
void TestChat::lobbyLinesWhileTheLobbyIsShown() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.serve({"CHATFROM-LOBBY:CARL~evening all", "CHATFROM-LOBBY:BOB~hello"}));
    QCOMPARE(lobby.transcript(0),
             QString("Chatting in the lobby.....\nCARL - evening all\nBOB - hello"));
    QCOMPARE(lobby.social().sessions().at(0).transcript,
             QString("Chatting in the lobby.....\rCARL - evening all\rBOB - hello"));
    QCOMPARE(lobby.social().strip().NewMessageTagCount(), 0);
    QCOMPARE(lobby.chatWithItems(), QStringList{"Lobby"});
    QCOMPARE(lobby.social().counters().value(ChatCounters::Personal), 0);

    // Shown in the box while another panel is on show: the counter rises.
    lobby.chat().ShowClanChat();
    // panels() holds one flag per panel in box order (personal, clan, party); the test sets it by
    // hand to match the panel just shown.
    lobby.social().panels() = {false, true, false};
    QVERIFY(lobby.serve("CHATFROM-LOBBY:CARL~hello?"));
    QVERIFY(lobby.transcript(0).endsWith("\nCARL - hello?"));
    // The line is written to box 0, yet the personal counter rises because the clan panel was the
    // one on show.
    QCOMPARE(lobby.social().counters().value(ChatCounters::Personal), 1);
    lobby.chat().ShowPersonalChat();
    lobby.social().panels() = {true, false, false};

    // Shown while another session is chosen, the lobby waits on a button.
    lobby.chat().setChatWith("Lobby");
    QVERIFY(lobby.serve("CHATFROM:DORA~psst"));
    lobby.chat().setChatWith("DORA");
    QVERIFY(lobby.serve("CHATFROM-LOBBY:CARL~anyone?"));
    QCOMPARE(captions(lobby.chat()), (QStringList{"1 DORA", "1 Lobby", "-", "-"}));
}

// Captions cut names to five letters, so "CARLOTTA" shows as "CARLO". Clicking BEN's button moves
// the later sessions one button left. In the five-sender row, EVE first waits beyond the fourth
// button with ">>>>" shown, then takes the freed button.
void TestChat::waitingSessions_data() {
    QTest::addColumn<QStringList>("senders");
    QTest::addColumn<QStringList>("waiting");
    QTest::addColumn<bool>("more");
    QTest::addColumn<QStringList>("afterClick");
    QTest::addColumn<bool>("moreAfterClick");

    QTest::newRow("four") << QStringList{"ANNA", "BEN", "CARLOTTA", "DORA"}
                          << QStringList{"1 ANNA", "1 BEN", "1 CARLO", "1 DORA"} << false
                          << QStringList{"1 ANNA", "1 CARLO", "1 DORA", "-"} << false;
    // The fifth waits beyond the buttons and takes the one freed.
    QTest::newRow("five") << QStringList{"ANNA", "BEN", "CARLOTTA", "DORA", "EVE"}
                          << QStringList{"1 ANNA", "1 BEN", "1 CARLO", "1 DORA"} << true
                          << QStringList{"1 ANNA", "1 CARLO", "1 DORA", "1 EVE"} << false;
}

void TestChat::waitingSessions() {
    QFETCH(QStringList, senders);
    QFETCH(QStringList, waiting);
    QFETCH(bool, more);
    QFETCH(QStringList, afterClick);
    QFETCH(bool, moreAfterClick);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    frmChat& chat = lobby.chat();

    QList<QByteArray> commands;
    for (const QString& sender : senders)
        commands.append("CHATFROM:" + sender.toLatin1() + "~line from " + sender.toLatin1());
    QVERIFY(lobby.serve(commands));
    QCOMPARE(captions(chat), waiting);
    QCOMPARE(chat.lblMore()->isVisible(), more);
    // The label keeps its ">>>>" text whether or not it is visible.
    QCOMPARE(chat.lblMore()->text(), QString(">>>>"));
    // The tag count includes a session waiting beyond the four buttons: 5 in the five-sender row.
    QCOMPARE(lobby.social().strip().NewMessageTagCount(), senders.size());

    QTest::mouseClick(chat.cmdNewMessages(1), Qt::LeftButton);
    QCOMPARE(chat.cboChatWith()->currentText(), QString("BEN"));
    QVERIFY(lobby.transcript(0).endsWith("\nBEN - line from BEN"));
    QCOMPARE(captions(chat), afterClick);
    QCOMPARE(chat.lblMore()->isVisible(), moreAfterClick);
    QCOMPARE(lobby.social().strip().NewMessageTagCount(), senders.size() - 1);
}

// Each row gives a server echo command, the box it lands in, the expected line and the counter
// index that should rise, with -1 meaning none.
void TestChat::panelLines_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("counter");

    // In the lobby the personal panel is on show: only its lines raise nothing.
    QTest::newRow("personal echo") << QByteArray("PECHAT:BOB~hi") << 0 << "BOB - hi" << -1;
    QTest::newRow("clan") << QByteArray("CLCHAT:ALICE~hi") << 1 << "ALICE - hi"
                          << int(ChatCounters::Clan);
    QTest::newRow("party, markup as text")
        << QByteArray("PACHAT:<b>ALICE</b>~<b>hi</b><img src=x>") << 2
        << "<b>ALICE</b> - <b>hi</b><img src=x>" << int(ChatCounters::Party);
}

void TestChat::panelLines() {
    QFETCH(QByteArray, command);
    QFETCH(int, box);
    QFETCH(QString, line);
    QFETCH(int, counter);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    const QString before = lobby.transcript(box);

    QVERIFY(lobby.serve(command));

    // The line is appended below what the box held before, separated by "\n".
    QCOMPARE(lobby.transcript(box), before + "\n" + line);
    QTextEdit* transcript = lobby.chat().txtChatText(box);
    // The cursor must sit at the end of the text; QTextDocument counts a final paragraph
    // separator, hence characterCount() - 1.
    QCOMPARE(transcript->textCursor().position(), transcript->document()->characterCount() - 1);
    // Only the row's counter is 1; in the personal echo row (-1) all three stay 0.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lobby.social().counters().value(i), i == counter ? 1 : 0);
    // Echo lines are not kept with any session.
    QCOMPARE(lobby.social().sessions().at(0).transcript, QString("Chatting in the lobby....."));

    // Opening the chat from the game screen's button clears its counter.
    if (counter >= 0) {
        // With the last argument true the counter stays at 1. With false it is cleared and the
        // panel of the matching box is shown; counter index and box index agree here (clan 1,
        // party 2).
        lobby.context->social().chat().openFromGameScreen(counter, 0, 0, true);
        QCOMPARE(lobby.social().counters().value(counter), 1);
        lobby.context->social().chat().openFromGameScreen(counter, 0, 0, false);
        QCOMPARE(lobby.social().counters().value(counter), 0);
        QVERIFY(lobby.chat().panel(frmChat::Panel(box))->isVisible());
    }
}

// The number after "CHAT-REQUEST:" is looked up in the login players list
// ("3!1!ALICE~7!1!BOB~9!2!CARL~"), and the name is joined to "has requested" with no blank. Number
// 42 matches nobody, so the number itself is shown. The answer repeats the number with ACCEPTED or
// DENIED.
void TestChat::chatRequests_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("accepted")
        << QByteArray("3") << true
        << "ALICEhas requested a direct chat with you.  Do you wish to accept?"
        << QByteArray("CHAT-REQUEST-ANSWER:3^ACCEPTED#");
    QTest::newRow("denied") << QByteArray("9") << false
                            << "CARLhas requested a direct chat with you.  Do you wish to accept?"
                            << QByteArray("CHAT-REQUEST-ANSWER:9^DENIED#");
    QTest::newRow("number of nobody")
        << QByteArray("42") << false
        << "42has requested a direct chat with you.  Do you wish to accept?"
        << QByteArray("CHAT-REQUEST-ANSWER:42^DENIED#");
}

void TestChat::chatRequests() {
    QFETCH(QByteArray, request);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QByteArray, answer);
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    // The answer is queued before serving so the dialog is answered as soon as it appears.
    lobby.answerer.expect(yes ? DialogAnswerer::Answer::Yes : DialogAnswerer::Answer::No);

    QVERIFY(lobby.serve("CHAT-REQUEST:" + request));

    QCOMPARE(lobby.answerer.texts(), QStringList{question});
    QVERIFY(lobby.sentExactly(answer));
}

// A DENIED answer and a MESSAGE command add nothing to the information list. An ACCEPTED answer
// adds one line, and a CHATFROM without "~" is reported as not handled. No dialog appears and the
// client keeps running.
void TestChat::requestAnswersAndMessages() {
    ChatLobby lobby;
    QVERIFY(lobby.loggedIn);
    const qsizetype lines = lobby.infoLines().size();

    QVERIFY(lobby.serve({"CHAT-REQUEST-ANSWER:7^DENIED", "MESSAGE:SYS~The gate opens"}));
    // The single new line is the marker that serve() appends behind the commands.
    QCOMPARE(lobby.infoLines().size(), lines + 1); // only the served marker

    QVERIFY(lobby.serve({"CHAT-REQUEST-ANSWER:7^ACCEPTED", "CHATFROM:no sender here"}));
    // mid(lines + 1, 2) skips the first serve's marker. The two expected lines come before the
    // second marker because serve() sends its marker behind the commands.
    QCOMPARE(
        lobby.infoLines().mid(lines + 1, 2),
        (QStringList{"Chat request accepted.",
                     "Command not handled (No sender in chat line): CHATFROM:no sender here"}));
    QCOMPARE(lobby.answerer.texts(), QStringList());
    QCOMPARE(lobby.shell.endCount, 0);
}

QTEST_MAIN(TestChat)
#include "tst_chat.moc"
