// The chat window's shell: opening it on a panel, the players grid over the
// connected players, the personal session table and its partner list, the
// Connect reset, and what may be typed into the input boxes.
#include "ChatSessions.h"
#include "ConnectedPlayers.h"
#include "CoreFixture.h"
#include "Dispatcher.h"
#include "GameScreenChat.h"
#include "RecordingDialogs.h"
#include "SessionState.h"
#include "ShowChatWindow.h"
#include "SocialModule.h"
#include "SocialState.h"
#include "Twips.h"
#include "frmChat.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// Holds the state the chat window reads and builds the window from it. `chat` is declared last, so
// the four members it takes by reference are built before it and destroyed after it.
struct ChatFixture {
    SessionState session;
    SocialState social;
    ConnectedPlayers players;
    RecordingDialogs dialogs;
    frmChat chat{social, players, session, dialogs};

    // Collects every partner-list item in index order, so a test can compare the whole list
    // against the session table at once.
    QStringList chatWithItems() const {
        QStringList items;
        for (int i = 0; i < chat.cboChatWith()->count(); ++i)
            items.append(chat.cboChatWith()->itemText(i));
        return items;
    }
    // Reads the display-role text of a cell from the grid's model, so the checks see what the
    // model holds rather than what is painted.
    QString gridText(int row, int column) const {
        const QAbstractItemModel* model = chat.grdUsersConnected()->model();
        return model->index(row, column).data().toString();
    }
};

/// Types text key by key; QTest spells only ASCII keys, so other characters
/// arrive as key events carrying just their text, as a keyboard layout sends.
void typeText(QWidget* box, const QString& text) {
    // Each QChar is sent on its own. Codes below 0x80 go through keyClick as a plain char, and
    // anything else goes as a click event with Qt::Key_unknown and the character as its text.
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// QTEST_MAIN runs each private slot as a test, and each slot ending in _data feeds rows to the
// slot of the same name without the suffix.
class TestChatShell : public QObject {
    Q_OBJECT

private slots:
    void showChatWindow_data();
    void showChatWindow();
    void gridFollowsConnectedPlayers();
    void sessionLookups_data();
    void sessionLookups();
    void fullSessionTableRefusesMore();
    void resetForConnectLeavesOnlyTheLobby();
    void choosingASessionShowsItsTranscript();
    void transcriptsKeepTheirLastLines();
    void messageGoesToTheGameScreen();
    void inputBoxesRefuseSeparators_data();
    void inputBoxesRefuseSeparators();
    void inputBoxesRefuseCharactersWithoutASingleByte_data();
    void inputBoxesRefuseCharactersWithoutASingleByte();
};

// Only the three exact upper-case names pick a panel and set its flag. Lower case and the empty
// string fall back to the personal panel with all three flags false and one error reported.
void TestChatShell::showChatWindow_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("personal");
    QTest::addColumn<bool>("clan");
    QTest::addColumn<bool>("party");
    QTest::addColumn<bool>("reported");

    QTest::newRow("personal") << "PERSONAL" << int(frmChat::PersonalPanel) << true << false << false
                              << false;
    QTest::newRow("clan") << "CLAN" << int(frmChat::ClanPanel) << false << true << false << false;
    QTest::newRow("party") << "PARTY" << int(frmChat::PartyPanel) << false << false << true
                           << false;
    QTest::newRow("lower case") << "personal" << int(frmChat::PersonalPanel) << false << false
                                << false << true;
    QTest::newRow("empty") << "" << int(frmChat::PersonalPanel) << false << false << false << true;
}

void TestChatShell::showChatWindow() {
    QFETCH(QString, type);
    QFETCH(int, panel);
    QFETCH(bool, personal);
    QFETCH(bool, clan);
    QFETCH(bool, party);
    QFETCH(bool, reported);

    ChatFixture f;
    // The clan name carries markup so the check further down can show that the label prints it
    // literally as plain text.
    f.session.CurrentClanName = "<b>NIGHT WARDENS</b>";
    f.session.CurrentPartyName = "NO PARTY";
    // Stale flags from an earlier opening must not survive.
    f.social.panels() = {true, true, true};
    // The users picture is moved to the origin first, so finding it at 80,80 twips afterwards
    // shows that ShowChatWindow placed it.
    f.chat.pctUsers()->move(0, 0);

    // As the lobby opens it: main window at 1000,600 twips.
    ShowChatWindow(f.chat, f.social.panels(), f.dialogs, 1000 + 150, 600 + 3500, type);

    QCOMPARE(f.social.panels().PersonalChatOnShow, personal);
    QCOMPARE(f.social.panels().ClanChatOnShow, clan);
    QCOMPARE(f.social.panels().PartyChatOnShow, party);
    // Exactly one panel is visible, the one named by the row, and it sits at the window's origin.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.chat.panel(frmChat::Panel(i))->isVisible(), i == panel);
    QCOMPARE(f.chat.panel(frmChat::Panel(panel))->pos(), QPoint(0, 0));

    QVERIFY(f.chat.isVisible());
    QVERIFY(f.chat.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(f.chat.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!f.chat.isModal());
    // The window lands at the twips passed in, 1150 and 4100, converted to pixels with no further
    // offset.
    QCOMPARE(f.chat.pos(), QPoint(twipsToPixels(1150), twipsToPixels(4100)));
    QCOMPARE(f.chat.pctUsers()->mapTo(&f.chat, QPoint(0, 0)),
             QPoint(twipsToPixels(80), twipsToPixels(80)));

    // An unknown type raises exactly one dialog, a plain box with the error icon; every valid type
    // raises none.
    if (reported) {
        QCOMPARE(f.dialogs.texts(), QStringList{"ERROR IN CHAT WINDOW TYPE"});
        QVERIFY(f.dialogs.shown.first().plainBox);
        QVERIFY(f.dialogs.shown.first().errorIcon);
    } else {
        QVERIFY(f.dialogs.shown.isEmpty());
    }
    // The names are checked only on the panel that shows them, since the other rows leave those
    // labels unset.
    if (clan) {
        QCOMPARE(f.chat.lblClanName()->text(), "<b>NIGHT WARDENS</b>");
        QCOMPARE(f.chat.lblClanName()->textFormat(), Qt::PlainText);
    }
    if (party)
        QCOMPARE(f.chat.lblPartyName()->text(), "NO PARTY");
}

// The grid is a view over ConnectedPlayers: it starts with no rows and three columns, and changes
// to the player list must show up in it with no further call.
void TestChatShell::gridFollowsConnectedPlayers() {
    ChatFixture f;
    QTableView* grid = f.chat.grdUsersConnected();
    QCOMPARE(grid->objectName(), "grdUsersConnected");
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(grid->model()->columnCount(), 3);
    QCOMPARE(grid->columnWidth(0), twipsToPixels(2300));
    QCOMPARE(f.chat.pctUsers()->findChild<QLabel*>("lblUsersCaption")->text(),
             "Players Connected to Gloomveil");

    // Entries are split on "~" and fields on "!". "3!1!ALICE" becomes the row ALICE, In Lobby, 3,
    // and in "7!2!<i>BOB</i>" the status 2 reads In Game. The markup name is stored as it stands.
    f.players.fillFromList("3!1!ALICE~7!2!<i>BOB</i>~");
    QCOMPARE(grid->model()->rowCount(), 2);
    // Each filled row gets the 200-twip height.
    QCOMPARE(grid->rowHeight(1), twipsToPixels(200));
    QCOMPARE(f.gridText(0, 0), "ALICE");
    QCOMPARE(f.gridText(0, 1), "In Lobby");
    QCOMPARE(f.gridText(0, 2), "3");
    QCOMPARE(f.gridText(1, 0), "<i>BOB</i>");
    QCOMPARE(f.gridText(1, 1), "In Game");
    const auto alignment =
        grid->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    QVERIFY(alignment.testFlag(Qt::AlignLeft));

    // add appends CAROL, UpdateUserAsInLobby(7) finds BOB by his number 7, and removeFirstNamed
    // drops ALICE. That leaves BOB then CAROL, and CAROL, a row added later, also gets the
    // 200-twip height.
    f.players.add({"CAROL", "In Lobby", "9"});
    f.players.UpdateUserAsInLobby(7);
    f.players.removeFirstNamed("ALICE");
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(f.gridText(0, 0), "<i>BOB</i>");
    QCOMPARE(f.gridText(0, 1), "In Lobby");
    QCOMPARE(f.gridText(1, 0), "CAROL");
    QCOMPARE(grid->rowHeight(1), twipsToPixels(200));
}

// After setup the table holds Lobby, ALICE, alice and ALICE at 0 to 3. Both lookups need an exact,
// case-sensitive match and return the first hit or -1.
void TestChatShell::sessionLookups_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sessionNumber");
    QTest::addColumn<int>("listIndex");

    // Sessions: Lobby, ALICE, alice, ALICE (callers check for duplicates).
    QTest::newRow("lobby") << "Lobby" << 0 << 0;
    // The duplicate ALICE at 3 is never found, because the search stops at 1.
    QTest::newRow("first of two equal names") << "ALICE" << 1 << 1;
    QTest::newRow("case counts") << "alice" << 2 << 2;
    QTest::newRow("lobby in other case") << "LOBBY" << -1 << -1;
    QTest::newRow("unknown") << "BOB" << -1 << -1;
    QTest::newRow("trailing blank") << "ALICE " << -1 << -1;
    // The session search takes in the next free entry, which is blank; the
    // partner list has no such item.
    QTest::newRow("empty name") << "" << 4 << -1;
}

// Compares the session search, ChatExists and the combo's own findText on the same name, so
// ChatExists has to agree with indexes into cboChatWith.
void TestChatShell::sessionLookups() {
    QFETCH(QString, name);
    QFETCH(int, sessionNumber);
    QFETCH(int, listIndex);

    ChatFixture f;
    // The reset leaves only the Lobby at slot 0. AddChatSession then hands out 1, 2 and 3 in turn,
    // a repeated name included, since it does not refuse duplicates.
    f.social.resetForConnect();
    ChatSessions& sessions = f.social.sessions();
    QCOMPARE(sessions.AddChatSession("ALICE"), 1);
    QCOMPARE(sessions.AddChatSession("alice"), 2);
    QCOMPARE(sessions.AddChatSession("ALICE"), 3);
    QCOMPARE(sessions.ChatSessionCount(), 4);
    // A new session's transcript starts with the "established" line followed by two CRs.
    QCOMPARE(sessions.at(1).transcript, "Chat session established with ALICE ......\r\r");
    QCOMPARE(f.chatWithItems(), (QStringList{"Lobby", "ALICE", "alice", "ALICE"}));

    QCOMPARE(sessions.GetChatSessionNumber(name), sessionNumber);
    QCOMPARE(sessions.ChatExists(name), listIndex);
    QCOMPARE(f.chat.cboChatWith()->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive),
             listIndex);
}

// After the reset the Lobby fills slot 0, so the loop adds 1 to Capacity-1 and the table reaches
// Capacity entries.
void TestChatShell::fullSessionTableRefusesMore() {
    ChatFixture f;
    f.social.resetForConnect();
    ChatSessions& sessions = f.social.sessions();
    for (int i = 1; i < ChatSessions::Capacity; ++i)
        QCOMPARE(sessions.AddChatSession(QString("P%1").arg(i)), i);

    // Once the table is full, AddChatSession returns -1 and leaves both the count and the partner
    // list as they were.
    QCOMPARE(sessions.AddChatSession("ONE MORE"), -1);
    QCOMPARE(sessions.ChatSessionCount(), ChatSessions::Capacity);
    QCOMPARE(f.chat.cboChatWith()->count(), ChatSessions::Capacity);
    QCOMPARE(sessions.GetChatSessionNumber("P200"), 200);
    QCOMPARE(sessions.GetChatSessionNumber("ONE MORE"), -1);
    // With no blank entry left, the empty name matches nothing, unlike the "empty name" row of
    // sessionLookups, which found slot 4.
    QCOMPARE(sessions.GetChatSessionNumber(""), -1);
}

void TestChatShell::resetForConnectLeavesOnlyTheLobby() {
    ChatFixture f;
    // Before any reset the partner list is empty. The Lobby item first appears with
    // resetForConnect.
    QCOMPARE(f.chat.cboChatWith()->count(), 0);

    // A first session's worth of state, as a later Connect finds it.
    f.social.resetForConnect();
    f.social.sessions().AddChatSession("ALICE");
    f.social.sessions().AddChatSession("BOB");
    // The Lobby transcript gets an extra line here so the second reset can be seen to cut it back.
    f.social.sessions().setTranscript(0, "Chatting in the lobby.....\rALICE - hi");
    f.chat.setChatWith("BOB");
    QCOMPARE(f.chat.cboChatWith()->currentText(), "BOB");

    // A second reset clears everything from the first session, as the checks below show.
    f.social.resetForConnect();

    const ChatSessions& sessions = f.social.sessions();
    QCOMPARE(sessions.ChatSessionCount(), 1);
    QCOMPARE(sessions.at(0).name, "Lobby");
    // The Lobby keeps only its opening line, and slot 1 is blanked in both name and transcript.
    QCOMPARE(sessions.at(0).transcript, "Chatting in the lobby.....");
    QCOMPARE(sessions.at(1).name, "");
    QCOMPARE(sessions.at(1).transcript, "");
    QCOMPARE(sessions.GetChatSessionNumber("ALICE"), -1);
    QCOMPARE(f.chatWithItems(), QStringList{"Lobby"});
    // No partner is current after the reset, even though BOB was chosen before it.
    QCOMPARE(f.chat.cboChatWith()->currentIndex(), -1);
    QVERIFY(f.social.contacts().empty());
    // The slot string "0" is what the contact list reports when nothing is selected.
    QCOMPARE(f.social.contacts().SelectedContactSlot(), "0");
}

// A transcript keeps its last lines, in the session table and in the boxes:
// the oldest go first, and choosing a session shows what it kept.
void TestChatShell::transcriptsKeepTheirLastLines() {
    ChatFixture f;
    ChatSessions& sessions = f.social.sessions();
    // resetToLobby acts on the session table alone, without the window-side reset of
    // resetForConnect.
    sessions.resetToLobby();
    const int alice = sessions.AddChatSession("ALICE");
    const int total = TranscriptMaxLines + 100;
    for (int i = 0; i < total; ++i) {
        sessions.appendLine(alice, QString("line %1").arg(i));
        f.social.transcripts().appendLine(frmChat::ClanPanel, QString("clan %1").arg(i));
    }
    // Lines are joined by CR with none after the last, so the split yields exactly
    // TranscriptMaxLines items. ALICE's opening lines are among those dropped.
    const QStringList kept = sessions.at(alice).transcript.split('\r');
    QCOMPARE(kept.size(), TranscriptMaxLines);
    QCOMPARE(kept.first(), QString("line %1").arg(total - TranscriptMaxLines));
    QCOMPARE(kept.last(), QString("line %1").arg(total - 1));
    // Panel transcripts are stored apart from the session table but capped at the same line count.
    const QStringList clan = f.social.transcripts().text(frmChat::ClanPanel).split('\r');
    QCOMPARE(clan.size(), TranscriptMaxLines);
    QCOMPARE(clan.last(), QString("clan %1").arg(total - 1));
    // The clan text box holds the same lines, with each CR shown as a line break.
    QCOMPARE(f.chat.txtChatText(frmChat::ClanPanel)->toPlainText().split('\n'), clan);

    // Choosing ALICE loads her trimmed transcript into the personal panel's box.
    f.chat.setChatWith("ALICE");
    QCOMPARE(f.chat.txtChatText(frmChat::PersonalPanel)->toPlainText().split('\n'), kept);
}

// MESSAGE: CR and the text after the first "~", every CR of it removed, on
// the game screen in blue, and its sound.
void TestChatShell::messageGoesToTheGameScreen() {
    // CoreFixture supplies the dispatcher and a dialog recorder, and ChatFixture supplies the
    // connected players the module needs.
    CoreFixture core;
    ChatFixture f;
    QStringList texts;
    QList<std::uint32_t> colours;
    QStringList sounds;
    // The game screen's text area, as the game layer will attach it.
    struct TextArea : GameScreenChat {
        QStringList& texts;
        QList<std::uint32_t>& colours;
        TextArea(QStringList& t, QList<std::uint32_t>& c)
            : texts(t)
            , colours(c) {}
        void flashChatButton() override {}
        void addGameText(const QString& text, std::uint32_t colour) override {
            texts.append(text);
            colours.append(colour);
        }
        void addScrollMessage(const QString&, std::uint32_t) override {}
    } area(texts, colours);
    QWidget main;
    // The sound callback records each name passed to it, so the test can check which sound played.
    SocialModule social(SocialModule::Needs{
        core.core, f.players, {}, [&](const QString& name) { sounds.append(name); }, main});
    // The area is attached before the dispatch so the MESSAGE text has a place to go.
    social.gameScreen().attach(area);

    core.core.dispatcher().dispatchText("MESSAGE:SYS~The gate\ropens~now");

    // "SYS" before the first "~" is dropped, the CR inside "The gate\ropens~now" is removed, and
    // one CR is put in front, which gives "\rThe gateopens~now". Later "~" characters stay.
    QCOMPARE(texts, QStringList{"\rThe gateopens~now"});
    QCOMPARE(colours, QList<std::uint32_t>{0xFF0000});
    QCOMPARE(sounds, QStringList{"Message2.wav"});
    // The core raised no dialog, so the command was handled and not reported.
    QCOMPARE(core.dialogs.texts(), QStringList());
}

void TestChatShell::choosingASessionShowsItsTranscript() {
    ChatFixture f;
    f.social.resetForConnect();
    f.social.sessions().AddChatSession("<b>ALICE</b>");
    // The session name and its line carry markup so the box can be shown to print them as text.
    f.social.sessions().setTranscript(1, "first line\r<b>ALICE</b> - <i>hi</i>");

    f.chat.setChatWith("Lobby");
    QTextEdit* transcript = f.chat.txtChatText(0);
    QCOMPARE(transcript->toPlainText(), "Chatting in the lobby.....");

    // A player's text stays text; CR breaks the line.
    f.chat.cboChatWith()->setCurrentIndex(1);
    // Setting the combo index directly, as a user choice would, also reloads the box: each CR
    // becomes a line break and the markup stays literal.
    QCOMPARE(transcript->toPlainText(), "first line\n<b>ALICE</b> - <i>hi</i>");
    // characterCount counts the document's closing paragraph separator, so minus one is the end of
    // the text, where the cursor is left.
    QCOMPARE(transcript->textCursor().position(), transcript->document()->characterCount() - 1);
    QVERIFY(f.dialogs.shown.isEmpty());
}

// Each separator put between "a" and "b" must vanish, leaving "ab". The one non-ASCII separator
// goes through fromLatin1, so it arrives as a single QChar of that code.
void TestChatShell::inputBoxesRefuseSeparators_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    for (const char* separator :
         {"\"", "#", "$", "%", "&", "'", "*", ":", ";", "@", "^", "`", "|", "~", "\xAC"}) {
        const QString sep = QString::fromLatin1(separator);
        QTest::addRow("separator %d", sep.at(0).unicode()) << "a" + sep + "b"
                                                           << "ab";
    }
    // Other punctuation and the Latin-1 accented letter are kept exactly as typed.
    QTest::newRow("allowed punctuation and accents")
        << QString::fromLatin1("Hi! well-met (\xE9) 100+")
        << QString::fromLatin1("Hi! well-met (\xE9) 100+");
}

void TestChatShell::inputBoxesRefuseSeparators() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    ChatFixture f;
    // All three message boxes, named txtChatMessage(0) to txtChatMessage(2), must filter in the
    // same way.
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = f.chat.txtChatMessage(i);
        QCOMPARE(box->objectName(), QString("txtChatMessage(%1)").arg(i));
        typeText(box, typed);
        QCOMPARE(box->text(), kept);
    }
}

// All three characters lie above 0xFF, so typeText sends each one as a text-only key event.
void TestChatShell::inputBoxesRefuseCharactersWithoutASingleByte_data() {
    QTest::addColumn<QString>("character");
    QTest::newRow("euro sign") << QString(QChar(0x20AC));
    QTest::newRow("first above 255") << QString(QChar(0x100));
    QTest::newRow("cyrillic") << QString(QChar(0x416));
}

void TestChatShell::inputBoxesRefuseCharactersWithoutASingleByte() {
    QFETCH(QString, character);

    ChatFixture f;
    QLineEdit* box = f.chat.txtChatMessage(0);
    // Only the refused character is dropped from typing; the allowed letters around it arrive.
    typeText(box, "go" + character + "n");
    QCOMPARE(box->text(), "gon");

    // Composed input and pasted text are refused the same way.
    QInputMethodEvent composed;
    composed.setCommitString("x" + character + "y");
    QApplication::sendEvent(box, &composed);
    // The whole committed string is refused, not filtered: "x" and "y" are allowed letters, yet
    // neither reaches the box.
    QCOMPARE(box->text(), "gon");
    QApplication::clipboard()->setText("~" + character);
    box->paste();
    // The pasted text is a separator plus the refused character, so the box still reads "gon"
    // afterwards.
    QCOMPARE(box->text(), "gon");
}

// The .moc include is needed because a Q_OBJECT class is declared inside this .cpp.
QTEST_MAIN(TestChatShell)
#include "tst_chat_shell.moc"
