// Clans and parties in the client: the membership commands against the real
// chat window's clan and party panels (member grid, button captions, the
// player's group names), the buttons' prefills and the commands they send,
// through a scripted server on loopback. In the lobby the membership
// messages go to the information list.
#include "ChatLobby.h"
#include "ClientContext.h"
#include "GroupPanel.h"
#include "GroupRules.h"
#include "InformationList.h"
#include "SessionState.h"
#include "SocialModule.h"
#include "SocialState.h"
#include "frmChat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

/// What a panel shows: create caption, and which of create, invite, kick
/// and leave are on ("+" on, "-" off), e.g. "Create Clan -++-".
QString buttons(GroupPanel& panel) {
    QString state = panel.cmdCreate()->text() + " ";
    for (QPushButton* b : {panel.cmdCreate(), panel.cmdInvite(), panel.cmdKick(), panel.cmdLeave()})
        state += b->isEnabled() ? "+" : "-";
    return state;
}

// Each helper picks one of the chat window's two group panels by GroupKind, so a test can use
// either with the same checks.
GroupPanel& clan(ChatLobby& lobby) {
    return lobby.chat().groupPanel(GroupKind::Clan);
}
GroupPanel& party(ChatLobby& lobby) {
    return lobby.chat().groupPanel(GroupKind::Party);
}

/// The lines the information list got since the lobby came up.
QStringList told(ChatLobby& lobby, qsizetype from) {
    // Takes only the lines added after index `from`, which a test records before it serves the
    // commands it checks, so lines from logging in are not compared.
    QStringList lines = lobby.context->core().infoList().lines().mid(from);
    // Lines that start with "served " are dropped, so a comparison sees only the membership
    // messages.
    lines.removeIf([](const QString& l) { return l.startsWith("served "); });
    return lines;
}

} // namespace

// QTest runs each slot that has a matching `_data` slot once per `newRow`, and QFETCH reads that
// row's columns; each test logs in its own ChatLobby, so no state carries over between rows.
class TestGroups : public QObject {
    Q_OBJECT
private slots:
    void groupLists_data();
    void groupLists();
    void invitations_data();
    void invitations();
    void declineAndJoin();
    void membersComeAndGo_data();
    void membersComeAndGo();
    void membersBeyondTheGrid();
    void leaving_data();
    void leaving();
    void pressingLeave_data();
    void pressingLeave();
    void prefills_data();
    void prefills();
    void unreadablePayloadsChangeNothing();
};

// Each row names the user who logs in, the list command the server sends, the stored group name,
// the name label, the grid rows and the expected buttons string.
void TestGroups::groupLists_data() {
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("name");  // CurrentClanName / CurrentPartyName
    QTest::addColumn<QString>("label"); // the panel's name label
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("buttons");

    // In "WOLVES~ANNA~ANNA~BOB" the fields are the group name, the leader and then the members.
    // The leader gets one row marked "(Leader)". ANNA as leader has invite, kick and leave on; in
    // the next row BOB as a plain member gets the same grid with kick off.
    QTest::newRow("leader") << QByteArray("anna") << QByteArray("MYCLAN:WOLVES~ANNA~ANNA~BOB")
                            << "WOLVES"
                            << "WOLVES" << QStringList{"ANNA (Leader)", "BOB"}
                            << "Create Clan -+++";
    QTest::newRow("member") << QByteArray("bob") << QByteArray("MYCLAN:WOLVES~ANNA~ANNA~BOB")
                            << "WOLVES"
                            << "WOLVES" << QStringList{"ANNA (Leader)", "BOB"}
                            << "Create Clan -+-+";
    // The "NO CLAN" sentinel is stored and shown as the name itself, and it leaves an empty grid
    // with only create on.
    QTest::newRow("no clan: the label is left")
        << QByteArray("bob") << QByteArray("MYCLAN:NO CLAN") << "NO CLAN"
        << "NO CLAN" << QStringList{} << "Create Clan +---";
    // A trailing "NO PARTY" member field adds no row, so BOB as leader is the only member.
    QTest::newRow("trailing no-party field")
        << QByteArray("bob") << QByteArray("MYPARTY:HUNT~BOB~BOB~NO PARTY") << "HUNT"
        << "HUNT" << QStringList{"BOB (Leader)"} << "Create Party -+++";
    // Markup in a group name is kept as literal text in the state, in the label and in the checks
    // below.
    QTest::newRow("markup is a name")
        << QByteArray("bob") << QByteArray("MYPARTY:<b>X</b>~BOB~BOB") << "<b>X</b>"
        << "<b>X</b>" << QStringList{"BOB (Leader)"} << "Create Party -+++";
}

void TestGroups::groupLists() {
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, command);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QStringList, rows);
    QFETCH(QString, buttons);
    ChatLobby lobby(user);
    QVERIFY(lobby.loggedIn);
    // The command's prefix decides which panel and which stored name the row checks, so one test
    // body covers both clans and parties.
    const bool isClan = command.startsWith("MYCLAN");
    GroupPanel& panel = isClan ? clan(lobby) : party(lobby);
    // An earlier list is replaced, not added to.
    QVERIFY(lobby.serve({command, command}));
    const SessionState& state = lobby.context->core().state();
    QCOMPARE(isClan ? state.CurrentClanName : state.CurrentPartyName, name);
    QLabel* nameLabel = isClan ? lobby.chat().lblClanName() : lobby.chat().lblPartyName();
    QCOMPARE(nameLabel->text(), label);
    // The label must be plain text, so a name such as "<b>X</b>" shows its tags instead of being
    // rendered.
    QCOMPARE(nameLabel->textFormat(), Qt::PlainText);
    QCOMPARE(panel.members(), rows);
    QCOMPARE(::buttons(panel), buttons);
}

// CLANINVITE carries invitee, clan and inviter. Each row logs in as one of those roles and expects
// that role's buttons, leave caption and message.
void TestGroups::invitations_data() {
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("leaveCaption");
    QTest::addColumn<QString>("line"); // in the transcript and the information list

    // Only the invitee's panel switches to join mode: the create button reads "Join Clan" and the
    // leave button "Decline Join", with create and leave on.
    QTest::newRow("the invitee") << QByteArray("bob") << "Join Clan +--+"
                                 << "Decline Join"
                                 << "You have been invited by ANNA to join the clan called WOLVES";
    QTest::newRow("the inviter") << QByteArray("anna") << "Create Clan -+++"
                                 << "Leave Clan"
                                 << "Your invitiation has been sent to BOB";
    QTest::newRow("another member") << QByteArray("carl") << "Create Clan -+-+"
                                    << "Leave Clan"
                                    << "ANNA has invited BOB to join your clan";
}

void TestGroups::invitations() {
    QFETCH(QByteArray, user);
    QFETCH(QString, buttons);
    QFETCH(QString, leaveCaption);
    QFETCH(QString, line);
    ChatLobby lobby(user);
    QVERIFY(lobby.loggedIn);
    // The length is taken before anything is served, so the invitation message is the only line
    // `told` returns.
    const qsizetype from = lobby.context->core().infoList().lines().size();
    // BOB gets no clan list, so he is an invitee without a clan. ANNA and CARL are put in WOLVES
    // with ANNA as leader, which gives the inviter and member cases.
    if (user != "bob")
        QVERIFY(lobby.serve("MYCLAN:WOLVES~ANNA~ANNA~CARL"));
    QVERIFY(lobby.serve("CLANINVITE:BOB~WOLVES~ANNA"));
    QCOMPARE(::buttons(clan(lobby)), buttons);
    QCOMPARE(clan(lobby).cmdLeave()->text(), leaveCaption);
    // Index 1 is the clan transcript. The message must be its last line, after a newline.
    QVERIFY(lobby.transcript(1).endsWith("\n" + line));
    QCOMPARE(told(lobby, from), QStringList{line});
    // The inviter's name is kept in the social state for all three roles, not only for the
    // invitee.
    QCOMPARE(lobby.social().groups().InviterName, QString("ANNA"));
}

void TestGroups::declineAndJoin() {
    ChatLobby lobby("bob");
    QVERIFY(lobby.loggedIn);
    const qsizetype from = lobby.context->core().infoList().lines().size();

    // Decline: the captions come back and the answer names clan and inviter.
    QVERIFY(lobby.serve("CLANINVITE:BOB~WOLVES~ANNA"));
    // While an invitation is pending, the leave button declines it. The reply names the clan and
    // then the inviter and ends with "#".
    QTest::mouseClick(clan(lobby).cmdLeave(), Qt::LeftButton);
    QVERIFY(lobby.sentExactly("CLANDECLINE:WOLVES~ANNA#"));
    // After the decline the panel is back to a clan-less state: only create is on and the captions
    // are restored.
    QCOMPARE(::buttons(clan(lobby)), "Create Clan +---");
    QCOMPARE(clan(lobby).cmdLeave()->text(), "Leave Clan");

    // Join a party: the leave button reads "Party Leave" and the answer
    // names the party; the server's word completes the panel.
    QVERIFY(lobby.serve("PARTYINVITE:BOB~HUNT~CARL"));
    lobby.chat().txtChatMessage(2)->setText("half typed");
    // With a party invitation pending, the create button sends PARTYJOIN with just the party's
    // name.
    QTest::mouseClick(party(lobby).cmdCreate(), Qt::LeftButton);
    QVERIFY(lobby.sentExactly("PARTYJOIN:HUNT#"));
    QCOMPARE(party(lobby).cmdLeave()->text(), "Party Leave");
    QVERIFY(!party(lobby).cmdCreate()->isEnabled());
    QCOMPARE(lobby.chat().txtChatMessage(2)->text(), QString());
    // Only the server's PARTYJOIN echo and the new MYPARTY list fill the grid and the stored party
    // name. BOB is a member there, so kick stays off.
    QVERIFY(lobby.serve({"PARTYJOIN:BOB~HUNT", "MYPARTY:HUNT~CARL~CARL~BOB"}));
    QCOMPARE(::buttons(party(lobby)), "Create Party -+-+");
    QCOMPARE(party(lobby).members(), (QStringList{"CARL (Leader)", "BOB"}));
    QCOMPARE(lobby.context->core().state().CurrentPartyName, QString("HUNT"));
    // The information list gets all four messages in order, both clan and party, and both the
    // invitations and the answers to them.
    QCOMPARE(told(lobby, from),
             (QStringList{"You have been invited by ANNA to join the clan called WOLVES",
                          "You have declined the invitation to join the clan called WOLVES",
                          "You have been invited by CARL to join the party called HUNT",
                          "You have joined the party HUNT"}));
}

void TestGroups::membersComeAndGo_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("transcriptEmptied");

    // The base list holds both "CARL" and "carl", which lets the kick and leave rows show that
    // names match without regard to case.
    const QStringList all{"ANNA (Leader)", "BOB", "CARL", "carl"};
    QTest::newRow("someone joins")
        << QByteArray("CLANJOIN:DORA~WOLVES") << all + QStringList{"DORA"}
        << "DORA has joined your clan" << true;
    QTest::newRow("someone declines") << QByteArray("CLANDECLINE:DORA") << all
                                      << "DORA has declined the offer to join your clan" << true;
    // Kicking CARL removes both the "CARL" and the "carl" rows. The last column says whether the
    // clan transcript ends up empty: it does for join and decline, and keeps ANNA's "hello" for
    // kick and leave.
    QTest::newRow("someone is kicked: every row of his goes")
        << QByteArray("CLANKICK:CARL~") << QStringList{"ANNA (Leader)", "BOB"}
        << "CARL has been kicked from the clan" << false;
    QTest::newRow("someone leaves")
        << QByteArray("CLANLEAVE:carl~") << QStringList{"ANNA (Leader)", "BOB"}
        << "carl has left the clan" << false;
    // A removal matches whole row text, so "ANNA (Leader)" survives ANNA's own leave message and
    // all four rows stay.
    QTest::newRow("a leader row is not the bare name")
        << QByteArray("CLANLEAVE:ANNA~") << all << "ANNA has left the clan" << false;
}

void TestGroups::membersComeAndGo() {
    QFETCH(QByteArray, command);
    QFETCH(QStringList, rows);
    QFETCH(QString, told);
    QFETCH(bool, transcriptEmptied);
    ChatLobby lobby("bob");
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.serve({"MYCLAN:WOLVES~ANNA~ANNA~BOB~CARL~carl", "CLCHAT:ANNA~hello"}));
    const qsizetype from = lobby.context->core().infoList().lines().size();
    QVERIFY(lobby.serve(command));
    QCOMPARE(clan(lobby).members(), rows);
    QCOMPARE(::told(lobby, from), QStringList{told});
    QCOMPARE(lobby.transcript(1).isEmpty(), transcriptEmptied);
    // Messages about other members never change the stored clan name, whatever the row.
    QCOMPARE(lobby.context->core().state().CurrentClanName, QString("WOLVES"));
}

void TestGroups::membersBeyondTheGrid() {
    ChatLobby lobby("bob");
    QVERIFY(lobby.loggedIn);
    // ANNA fills the leader field. The loop then adds members M1 through MostGroupMembers + 1, one
    // more than the grid can hold.
    QByteArray list = "MYCLAN:WOLVES~ANNA";
    for (int n = 1; n <= MostGroupMembers + 1; ++n)
        list += "~M" + QByteArray::number(n);
    const qsizetype from = lobby.context->core().infoList().lines().size();
    QVERIFY(lobby.serve({list, "CLANJOIN:DORA~WOLVES"}));
    // The grid stops at MostGroupMembers rows. With 4096 the rows end at M4096, and M4097 is
    // reported as ignored.
    QCOMPARE(clan(lobby).memberCount(), MostGroupMembers);
    QCOMPARE(clan(lobby).members().last(), QString("M4096"));
    // Once the grid is full, a join is still announced, but the new member is reported as ignored,
    // just like the overflow from the list.
    QCOMPARE(::told(lobby, from),
             (QStringList{"MYCLAN: members beyond the grid's 4096 ignored: M4097",
                          "DORA has joined your clan",
                          "CLANJOIN: members beyond the grid's 4096 ignored: DORA"}));
}

void TestGroups::leaving_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("clanName"); // CurrentClanName afterwards
    QTest::addColumn<QString>("told");

    // Being kicked resets the panel but keeps "WOLVES" stored until the next list arrives. Leaving
    // stores "NO CLAN". CLANLEAVEFAIL resets the panel but keeps the old name.
    QTest::newRow("kicked: the old name stays until the next list")
        << QByteArray("CLANKICK:BOB~") << "WOLVES"
        << "You have been kicked from the clan";
    // The lower-case "bob" is still recognised as the logged-in user, as is "BOB" in the kick row.
    QTest::newRow("left") << QByteArray("CLANLEAVE:bob~") << "NO CLAN"
                          << "You have left the clan";
    QTest::newRow("left already") << QByteArray("CLANLEAVEFAIL:") << "WOLVES"
                                  << "You have already left the clan.";
}

void TestGroups::leaving() {
    QFETCH(QByteArray, command);
    QFETCH(QString, clanName);
    QFETCH(QString, told);
    ChatLobby lobby("bob");
    QVERIFY(lobby.loggedIn);
    // A clan list and a chat line give the panel, the transcript and the input box something to
    // clear.
    QVERIFY(lobby.serve({"MYCLAN:WOLVES~ANNA~ANNA~BOB", "CLCHAT:ANNA~hello"}));
    lobby.chat().txtChatMessage(1)->setText("typed");
    const qsizetype from = lobby.context->core().infoList().lines().size();
    QVERIFY(lobby.serve(command));
    // The panel is reset: nothing of the clan shows, only create is on.
    QCOMPARE(clan(lobby).members(), QStringList());
    QCOMPARE(::buttons(clan(lobby)), "Create Clan +---");
    QCOMPARE(lobby.chat().lblClanName()->text(), QString("NO CLAN"));
    QCOMPARE(lobby.transcript(1), QString());
    QCOMPARE(lobby.chat().txtChatMessage(1)->text(), QString());
    QCOMPARE(lobby.context->core().state().CurrentClanName, clanName);
    QCOMPARE(::told(lobby, from), QStringList{told});
}

// The list column sets who leads. An empty answers list means no question is expected, and `told`
// then holds the refusal instead of the dialog's text.
void TestGroups::pressingLeave_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QList<Answer>>("answers"); // none: no question is asked
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("told");

    const QStringList question{"Are you sure you want to leave your clan?"};
    // BOB leads a clan that still has ANNA, so pressing leave refuses without asking and sends
    // nothing.
    QTest::newRow("a leader with members stays")
        << QByteArray("MYCLAN:WOLVES~BOB~BOB~ANNA") << QList<Answer>{} << QByteArray()
        << QStringList{"You can't leave a clan until all you are the only member"};
    // A leader with no other members gets the question. Yes sends a bare "CLANLEAVE:#".
    QTest::newRow("a leader alone may go")
        << QByteArray("MYCLAN:WOLVES~BOB~BOB") << QList<Answer>{Answer::Yes}
        << QByteArray("CLANLEAVE:#") << question;
    QTest::newRow("a member says yes")
        << QByteArray("MYCLAN:WOLVES~ANNA~ANNA~BOB") << QList<Answer>{Answer::Yes}
        << QByteArray("CLANLEAVE:#") << question;
    // Answering no sends nothing, but the question text is still expected.
    QTest::newRow("a member says no") << QByteArray("MYCLAN:WOLVES~ANNA~ANNA~BOB")
                                      << QList<Answer>{Answer::No} << QByteArray() << question;
}

void TestGroups::pressingLeave() {
    QFETCH(QByteArray, list);
    QFETCH(QList<Answer>, answers);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, told);
    ChatLobby lobby("bob");
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.serve({list, "CLCHAT:ANNA~hello"}));
    const qsizetype from = lobby.context->core().infoList().lines().size();
    lobby.chat().ShowClanChat();
    // Answers are queued before the click, so the dialog is answered as soon as it opens and the
    // click returns.
    for (Answer a : answers)
        lobby.answerer.expect(a);
    QTest::mouseClick(clan(lobby).cmdLeave(), Qt::LeftButton);
    QVERIFY(lobby.sentExactly(sent));
    // The question is a dialog; the refusal goes where membership news goes.
    QCOMPARE(answers.isEmpty() ? ::told(lobby, from) : lobby.answerer.texts(), told);
    QCOMPARE(lobby.chat().isVisible(), answers.isEmpty());
    // Every row expects the clan transcript to be empty after the press, although CLCHAT put
    // "hello" in it.
    QCOMPARE(lobby.transcript(1), QString());
}

// Each row picks the panel, the button to press, the player row to choose in the players grid, the
// line the input box should then hold and the part of that line left selected.
void TestGroups::prefills_data() {
    QTest::addColumn<int>("kind"); // 0 clan, 1 party
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen"); // the players grid's row, "" for none
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("selected");

    QTest::newRow("create clan") << 0 << "create"
                                 << ""
                                 << "//CLANCREATE <Enter Clan Name>"
                                 << "<Enter Clan Name>";
    QTest::newRow("create party") << 1 << "create"
                                  << ""
                                  << "//PARTYCREATE <Enter Party Name>"
                                  << "<Enter Party Name>";
    // With no player chosen, invite fills a placeholder. With a player chosen, as in the next two
    // rows, that player's name fills the line and is selected.
    QTest::newRow("invite nobody chosen") << 0 << "invite"
                                          << ""
                                          << "//CLANINVITE <Enter Player Name>"
                                          << "<Enter Player Name>";
    QTest::newRow("invite the chosen player") << 1 << "invite"
                                              << "CARL"
                                              << "//PARTYINVITE CARL"
                                              << "CARL";
    QTest::newRow("kick the chosen player") << 0 << "kick"
                                            << "ALICE"
                                            << "//CLANKICK ALICE"
                                            << "ALICE";
}

void TestGroups::prefills() {
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, line);
    QFETCH(QString, selected);
    ChatLobby lobby("bob");
    QVERIFY(lobby.loggedIn);
    GroupPanel& panel = kind == 0 ? clan(lobby) : party(lobby);
    // BOB leads a list, so invite and kick are on. For clans ALICE is a member that can be kicked.
    QVERIFY(lobby.serve(kind == 0 ? "MYCLAN:WOLVES~BOB~BOB~ALICE" : "MYPARTY:HUNT~BOB~BOB"));
    // Create is only on without a group, so the create rows send the "NO" sentinel list after the
    // first one.
    if (button == "create")
        QVERIFY(lobby.serve(kind == 0 ? "MYCLAN:NO CLAN" : "MYPARTY:NO PARTY"));
    // The grid is searched for a row whose first column equals the name. If none matches, nothing
    // is selected.
    if (!chosen.isEmpty()) {
        QAbstractItemView* grid = lobby.chat().grdUsersConnected();
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == chosen)
                grid->setCurrentIndex(grid->model()->index(r, 0));
    }
    lobby.chat().show();
    // The clan tab is shown first, and the party tab after it when kind is 1, so the button acts
    // on the visible panel.
    lobby.chat().ShowClanChat();
    if (kind == 1)
        lobby.chat().ShowPartyChat();
    QPushButton* b = button == "create"   ? panel.cmdCreate()
                     : button == "invite" ? panel.cmdInvite()
                                          : panel.cmdKick();
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    // The input boxes are numbered 1 for clan and 2 for party, hence kind + 1.
    QLineEdit* box = lobby.chat().txtChatMessage(kind + 1);
    QCOMPARE(box->text(), line);
    QCOMPARE(box->selectedText(), selected);
    // The selection runs to the end of the line: for "//PARTYINVITE CARL", 18 − 4 gives a start at
    // 14.
    QCOMPARE(box->selectionStart(), static_cast<int>(line.size() - selected.size()));
    // Pressing a button only prefills the box; nothing goes to the server until Enter.
    QVERIFY(lobby.sentExactly(""));

    // Enter sends it as the chat window sends any slash line.
    if (button != "create") {
        // Enter wraps the whole slash line as "CMD:" … "#". The create rows stop before this step.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(lobby.sentExactly("CMD:" + line.toLatin1() + "#"));
    }
}

void TestGroups::unreadablePayloadsChangeNothing() {
    ChatLobby lobby("bob");
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.serve("MYCLAN:WOLVES~ANNA~ANNA~BOB"));
    // Each of these invitations has fewer than the three fields invitee, clan and inviter.
    QVERIFY(lobby.serve({"CLANINVITE:BOB~WOLVES", "CLANINVITE:", "PARTYINVITE:BOB"}));
    // None of the short invitations changed the panels, the stored inviter or the session, so the
    // clan panel keeps its member buttons.
    QCOMPARE(::buttons(clan(lobby)), "Create Clan -+-+");
    QCOMPARE(::buttons(party(lobby)), "Create Party +---");
    QCOMPARE(lobby.social().groups().InviterName, QString());
    QCOMPARE(lobby.shell.endCount, 0);
}

// QTEST_MAIN builds the test program's main. The moc include is needed because TestGroups is a
// Q_OBJECT declared in this .cpp file.
QTEST_MAIN(TestGroups)
#include "tst_groups.moc"
