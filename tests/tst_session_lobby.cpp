// The lobby: the players list and its commands, the player panel's staged
// reveal, and the player-details commands.
#include "ClientContext.h"
#include "ConnectedPlayers.h"
#include "DialogAnswerer.h"
#include "InformationList.h"
#include "PortraitPanel.h"
#include "RecordingShell.h"
#include "SessionState.h"
#include "SignedPictures.h"
#include "TempHome.h"
#include "frmClientMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

using Rows = QList<ConnectedPlayer>;

// Builds a ConnectedPlayer from Latin-1 literals in the order name, status, number, which is the
// order the tests later read back as .name and .status.
ConnectedPlayer row(const char* name, const char* status, const char* number) {
    return {QString::fromLatin1(name), QString::fromLatin1(status), QString::fromLatin1(number)};
}

/// A composed client that never connects: commands go straight to the dispatcher.
struct Client {
    // The signed picture goes into the temporary home before the ClientContext is built from that
    // home's path, so it is already there when the context is constructed. The user name box is
    // then preset to "bob", which the details tests pair with CurrentUserName.
    Client() {
        addSignedPicture(home, "NewUserBackground");
        owned = std::make_unique<ClientContext>(QStringList{"gloomveil"}, home.home(), &shell);
        owned->session().mainWindow().txtUsername()->setText("bob");
    }
    // Sends the text straight to the dispatcher with no socket in between, so each test checks the
    // outcome as soon as this returns.
    void dispatch(const QString& text) { owned->core().dispatcher().dispatchText(text); }
    // Finds a main-window panel label by its object name and returns its current text. The details
    // tests use it to read what a command wrote onto the player panel.
    QString label(const char* name) {
        return owned->session().mainWindow().panelLabel(QString::fromLatin1(name))->text();
    }

    // Declaration order matters. home and shell are constructed before owned and destroyed after
    // it, and the context is given home's path and shell's address.
    TempHome home;
    RecordingShell shell;
    std::unique_ptr<ClientContext> owned;
    // The reference stays valid only while this Client, which owns the context, is alive.
    ClientContext& context() { return *owned; }
};

// Every field of the tilde-separated record is fixed except the first (name) and the tenth
// (level). Counting from "Ann" as index 0, index 10 lands on "false", and the value 12 after it
// becomes the picture number.
QString playerDetailsCommand(const char* name, const char* level) {
    return QStringLiteral("PLAYERDETAILS:%1~Mage~Elf~0120~3~045~7~2~88~%2~Peace~Ann~Smith~1 Road~"
                          "Town~~~AB1~ann@x.example~01/01/1980~k~false~12~10~11~12~13~14~15~0~"
                          "4567~0~0")
        .arg(QString::fromLatin1(name), QString::fromLatin1(level));
}

} // namespace

// Each slot builds its own client or widgets, so no state carries from one test to the next.
class TestSessionLobby : public QObject {
    Q_OBJECT
private slots:
    void playersList_data();
    void playersList();
    void loggedInAndOut();
    void userNames();
    void playersGridIsFull();
    void playerDetails();
    void playerDetailsForAnotherName();
    void detailsFailures_data();
    void detailsFailures();
    void malformedDetailsAreReportedNotFatal();
    void myDetailsChangesClassAndRace();
    void thisIsShowsThePlayerInformation();
    void revealCutShortByAbort();
    void panelCaptionsFit();
    void passwordShowsStars();
    void informationListKeepsItsLastLines();
};

// Each entry has the form number!mode!name and entries are separated by "~". Mode 1 gives "In
// Lobby", 2 gives "In Game", and 9 gives "Unspecified". Without its closing "~" the BOB entry is
// dropped, and an empty list leaves no rows.
void TestSessionLobby::playersList_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("two entries") << "Connection Accepted:3!1!ALICE~7!2!BOB~"
                                 << Rows{row("ALICE", "In Lobby", "3"), row("BOB", "In Game", "7")};
    QTest::newRow("no trailing ~")
        << "Connection Accepted:3!1!ALICE~7!2!BOB" << Rows{row("ALICE", "In Lobby", "3")};
    QTest::newRow("fields trimmed, unknown mode")
        << "Connection Accepted: 4 ! 9 ! CAROL ~" << Rows{row("CAROL", "Unspecified", "4")};
    QTest::newRow("empty list") << "Connection Accepted:" << Rows{};
}

void TestSessionLobby::playersList() {
    QFETCH(QString, command);
    QFETCH(Rows, rows);
    Client client;
    // This stale row must be gone after the command, which shows that Connection Accepted replaces
    // the list instead of appending to it.
    client.context().session().players().add(row("OLD", "In Lobby", "1"));
    client.dispatch(command);
    QCOMPARE(client.context().session().players().rows(), rows);
}

void TestSessionLobby::loggedInAndOut() {
    Client client;
    ConnectedPlayers& players = client.context().session().players();
    // CAROL is listed twice, under numbers 9 and 12, so the logout below can show that removal
    // goes by number and not by name.
    client.dispatch("Connection Accepted:3!1!ALICE~9!1!CAROL~12!1!CAROL~");
    // Cleared so that the info lines checked next come only from the commands that follow.
    client.context().core().infoList().clear();

    // BOB differs only in case from the "bob" typed in by Client. The row count stays at 3 and no
    // info line is added.
    client.dispatch("LOGGED-IN:BOB^7"); // the player's own login is not listed again
    QCOMPARE(players.rows().size(), 3);
    QCOMPARE(client.context().core().infoList().lines(), QStringList());

    // Spaces around both fields are trimmed, and the new player is appended with status "In
    // Lobby".
    client.dispatch("LOGGED-IN:DAVE ^ 21 ");
    QCOMPARE(players.rows().last(), row("DAVE", "In Lobby", "21"));
    QCOMPARE(client.context().core().infoList().lines(), QStringList{"DAVE  just logged in"});

    // Only number 9 is removed, so the CAROL numbered 12 moves up to index 1, just after ALICE.
    client.dispatch("LOGGED-OUT:CAROL^9");
    QCOMPARE(players.rows().at(1), row("CAROL", "In Lobby", "12"));
    QCOMPARE(client.context().core().infoList().lines().last(), QString("CAROL just logged out"));

    // The player is found by number 12, and the text after "^" does not affect the result checked
    // here.
    client.dispatch("IN-GAME:12^x");
    QCOMPARE(players.rows().at(1).status, QString("In Game"));
    const Rows before = players.rows();
    // An unknown number leaves every row as it was.
    client.dispatch("BACKTOLOBBY:99");
    QCOMPARE(players.rows(), before);
    client.dispatch("BACKTOLOBBY:12");
    QCOMPARE(players.rows().at(1).status, QString("In Lobby"));
}

// Number 0 yields "Demon" whatever name the list gave it, and a number that is not listed yields
// an empty string.
void TestSessionLobby::userNames() {
    ConnectedPlayers players;
    players.fillFromList("0!1!SERVERBOT~5!1!EVE~");
    QCOMPARE(players.GetUserName(0), QString("Demon"));
    QCOMPARE(players.GetUserName(5), QString("EVE"));
    QCOMPARE(players.GetUserName(6), QString());
}

void TestSessionLobby::playersGridIsFull() {
    Client client;
    ConnectedPlayers& players = client.context().session().players();
    QString list = "Connection Accepted:";
    // Builds MostRows + 2 entries, P1 upward. The expectations below take MostRows to be 4096, so
    // P4097 and P4098 are the overflow.
    for (int n = 1; n <= ConnectedPlayers::MostRows + 2; ++n)
        list += QString("%1!1!P%1~").arg(n);
    client.dispatch(list);
    QCOMPARE(players.rows().size(), ConnectedPlayers::MostRows);
    QCOMPARE(players.rows().last().name, QString("P4096"));
    const QStringList& info = client.context().core().infoList().lines();
    // All the overflowing names are reported in a single info line, comma-separated and prefixed
    // with the command's name.
    QCOMPARE(info.last(), QString("Connection Accepted: players beyond the grid's 4096 ignored: "
                                  "P4097, P4098"));

    // When the grid is full, a later login is dropped as well and reported with "LOGGED-IN" as the
    // prefix.
    client.dispatch("LOGGED-IN:LATE^5000");
    QCOMPARE(players.rows().size(), ConnectedPlayers::MostRows);
    QCOMPARE(info.last(), QString("LOGGED-IN: players beyond the grid's 4096 ignored: LATE"));
}

void TestSessionLobby::playerDetails() {
    Client client;
    SessionState& state = client.context().core().state();
    state.CurrentUserName = "bob";
    // With level 2 the panel shows "C". Gold "0120" becomes "120" and time "045" becomes "45", so
    // leading zeros are dropped. The last of the six stat values, 15, is read as intelligence.
    client.dispatch(playerDetailsCommand("BOB", "2"));
    QCOMPARE(client.label("lblLevelDesc"), QString("C"));
    QCOMPARE(client.label("lblClassDesc"), QString("Mage"));
    QCOMPARE(client.label("lblGoldDesc"), QString("120"));
    QCOMPARE(client.label("lblTotalTime"), QString("45"));
    QCOMPARE(client.label("lblStatIntelligence"), QString("15"));
    QCOMPARE(state.PlayerPictureNumber, 12);
    QCOMPARE(state.ExperiencePoints, 4567);
    QCOMPARE(state.MyPersonalDetails.value(0), QString("Ann"));
    QCOMPARE(state.MyPersonalDetails.value(10), QString("false"));
}

void TestSessionLobby::playerDetailsForAnotherName() {
    Client client;
    client.context().core().state().CurrentUserName = "bob";
    DialogAnswerer answerer;
    // The record is for ALICE while the current user is "bob", so only the error dialog appears,
    // the panel label stays empty and the picture number stays 0.
    client.dispatch(playerDetailsCommand("ALICE", "2"));
    QCOMPARE(answerer.texts(), QStringList{"ERROR:  PLAYER DETAILS UNFINISHED"});
    QCOMPARE(client.label("lblLevelDesc"), QString());
    QCOMPARE(client.context().core().state().PlayerPictureNumber, 0);
}

// Both failure commands produce the same dialog. The trailing space in "THISISFAILED:x " checks
// that the whole command is quoted back trimmed.
void TestSessionLobby::detailsFailures_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("player details") << "PLAYERDETAILSFAILED:BOB";
    QTest::newRow("this is") << "THISISFAILED:x ";
}

void TestSessionLobby::detailsFailures() {
    QFETCH(QString, command);
    Client client;
    DialogAnswerer answerer;
    client.dispatch(command);
    QCOMPARE(answerer.texts(),
             QStringList{"Failed to retrieve Player info\rFor: " + command.trimmed()});
}

void TestSessionLobby::malformedDetailsAreReportedNotFatal() {
    Client client;
    client.context().core().state().CurrentUserName = "bob";
    // A record that is too short and, below, one with a non-numeric level each add one info line.
    // Neither one ends the program, since endCount stays 0.
    client.dispatch("PLAYERDETAILS:BOB~Mage");
    client.dispatch(playerDetailsCommand("BOB", "x"));
    QCOMPARE(client.context().core().infoList().lines().size(), 2);
    QVERIFY(client.context().core().infoList().lines().at(0).startsWith("Command not handled"));
    QCOMPARE(client.shell.endCount, 0);
}

void TestSessionLobby::myDetailsChangesClassAndRace() {
    Client client;
    // The name field is not checked against the user here. The 21 zero fields only pad the record
    // out to the length it needs.
    client.dispatch("MYDETAILS:SOMEONE~Druid~Dwarf~" + QString("0~").repeated(21));
    QCOMPARE(client.label("lblClassDesc"), QString("Druid"));
    QCOMPARE(client.label("lblRaceDesc"), QString("Dwarf"));
}

void TestSessionLobby::thisIsShowsThePlayerInformation() {
    Client client;
    QString shownName;
    // Starts at true so the check below can only pass if the timer really found the left-hand
    // label hidden.
    bool leftHandShown = true;
    // dispatch blocks inside the modal frmPlayerInfo dialog, so this zero-delay timer runs from
    // the dialog's event loop. It records what the dialog shows and then clicks cmdClose, which
    // lets dispatch return.
    QTimer::singleShot(0, [&] {
        QWidget* info = QApplication::activeModalWidget();
        QVERIFY(info);
        QCOMPARE(info->objectName(), QString("frmPlayerInfo"));
        shownName = info->findChild<QLabel*>("lblPlayerName")->text();
        leftHandShown = info->findChild<QLabel*>("lblLeftHand")->isVisibleTo(info);
        QTest::mouseClick(info->findChild<QWidget*>("cmdClose"), Qt::LeftButton);
    });
    // The field after "Club" is empty, and the test expects lblLeftHand hidden for this record.
    client.dispatch("THISIS:Grumsh~Fighter~Orc~Club~~5~1~2~3~4~50~B~x~True");
    QCOMPARE(shownName, QString("Grumsh"));
    QVERIFY(!leftHandShown);
}

void TestSessionLobby::revealCutShortByAbort() {
    SessionState state;
    InformationList infoList;
    MotionSettings motion(false); // real pauses: the abort lands inside the first
    QStringList sounds;
    int chatShown = 0;
    // The window takes the state, the info list, the motion settings, a sound callback and a
    // chat-visibility callback. The two lambdas count what the reveal asks for.
    frmClientMain main({state, infoList, motion, [&](const QString& s) { sounds.append(s); },
                        [&](bool) {
                            ++chatShown;
                        }});
    // Fires while ShowControls(true) is still inside its first real pause, because that call does
    // not return until the reveal has finished.
    QTimer::singleShot(100, [&] { state.AbortPanelReveal = true; });
    main.ShowControls(true);
    // Only the opening sound played; the rest ran without pauses or sounds
    // and left the chat window alone.
    QCOMPARE(sounds, QStringList{"drop.wav"});
    QCOMPARE(chatShown, 0);
    QVERIFY(!main.pctPlayerImage()->isHidden());
    // The reveal clears the abort flag when it ends. This matters because the second window below
    // shares the same state and would otherwise skip its reveal too.
    QVERIFY(!state.AbortPanelReveal);

    sounds.clear();
    // With instant motion there are no pauses and the flag stays clear. The full reveal plays
    // seven drop sounds and asks once for the chat to be shown.
    MotionSettings instant(true);
    frmClientMain full({state, infoList, instant, [&](const QString& s) { sounds.append(s); },
                        [&](bool shown) {
                            chatShown += shown ? 1 : 0;
                        }});
    full.ShowControls(true);
    QCOMPARE(sounds, QStringList(7, "drop.wav"));
    QCOMPARE(chatShown, 1);
}

// Every caption of the player panel fits its label; "Total Time Played:",
// its value and "(mins)" stand side by side inside the portrait box.
void TestSessionLobby::panelCaptionsFit() {
    Client client;
    frmClientMain& main = client.context().session().mainWindow();
    const auto label = [&](const QString& name) {
        return main.findChild<QLabel*>(name);
    };
    // Compares the pixel width of the text with the label's contents width. ensurePolished is
    // called first so the label's final font is in place before measuring.
    const auto fits = [](QLabel* l) {
        l->ensurePolished();
        return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
    };
    QCOMPARE(label("LabelShow(7)")->text(), QString("Total Time Played:"));
    // Checks the captions LabelShow(0) to LabelShow(14). The failure message names the index of
    // the caption that overflows.
    for (int i = 0; i < 15; ++i)
        QVERIFY2(fits(label(QString("LabelShow(%1)").arg(i))), qPrintable(QString::number(i)));

    QLabel* caption = label("LabelShow(7)");
    QLabel* total = label("lblTotalTime");
    QLabel* mins = label("lblMins");
    // Five digits serve as a wide sample value for the total-time label.
    total->setText("99999");
    QVERIFY(fits(total));
    QVERIFY(fits(mins));
    QCOMPARE(total->y(), caption->y());
    QCOMPARE(mins->y(), caption->y());
    QVERIFY(caption->geometry().right() < total->geometry().left());
    QVERIFY(total->geometry().right() < mins->geometry().left());
    QVERIFY(mins->geometry().right() < main.pctPlayerImage()->width());
}

// The password box shows each character as "*".
void TestSessionLobby::passwordShowsStars() {
    Client client;
    QLineEdit* password = client.context().session().mainWindow().txtPassword();
    password->ensurePolished();
    password->setText("EMBER");
    // displayText returns what is drawn, so five typed characters must show as five stars.
    QCOMPARE(password->displayText(), QString("*****"));
}

// The information list keeps its last lines; the oldest go, in the list and
// on screen, and the selected line stays selected.
void TestSessionLobby::informationListKeepsItsLastLines() {
    Client client;
    InformationList& info = client.context().core().infoList();
    QListWidget* shown = client.context().session().mainWindow().lstInfo();
    info.clear();
    // total - 50 is the only line added as selected. After the first 100 lines are trimmed it sits
    // at row (total - 50) - 100, which is MaxLines - 50.
    const qsizetype total = InformationList::MaxLines + 100;
    for (qsizetype i = 0; i < total; ++i)
        info.addLine(QString("line %1").arg(i), i == total - 50);
    QCOMPARE(info.lines().size(), InformationList::MaxLines);
    QCOMPARE(info.lines().first(), QString("line 100"));
    QCOMPARE(info.lines().last(), QString("line %1").arg(total - 1));
    QCOMPARE(info.selectedRow(), InformationList::MaxLines - 50);
    // The list widget is trimmed in step with the list, and its current item follows the
    // selection.
    QCOMPARE(shown->count(), InformationList::MaxLines);
    QCOMPARE(shown->item(0)->text(), QString("line 100"));
    QCOMPARE(shown->currentItem()->text(), QString("line %1").arg(total - 50));

    // A selected line that leaves leaves nothing selected.
    for (qsizetype i = 0; i < InformationList::MaxLines; ++i)
        info.addLine("more", false);
    // MaxLines further lines push every earlier line out, the selected one included, so the
    // selected row becomes -1.
    QCOMPARE(info.selectedRow(), -1);
}

QTEST_MAIN(TestSessionLobby)
#include "tst_session_lobby.moc"
