// The game screen end to end: a client logged in to a scripted server on
// loopback enters the game with Start Game, and the screen's commands,
// timers, chat line, options and leaving are checked on the wire and on the
// real window. The pure rules come first, as tables.
#include "ChatCounters.h"
#include "ChatLinePart.h"
#include "ClientContext.h"
#include "DescriptionBox.h"
#include "EventPump.h"
#include "GameClock.h"
#include "GameLobby.h"
#include "GameModule.h"
#include "GameTabs.h"
#include "ItemPages.h"
#include "RaisedError.h"
#include "SocialModule.h"
#include "SocialState.h"
#include "StatusLamp.h"
#include "TempHome.h"
#include "VitalRules.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmChat.h"
#include "frmClientMain.h"
#include "frmGame.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <QDynamicPropertyChangeEvent>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// Folder handed to GameLobby when the game's files must be found; it is fixed at build time by the
// PELLORIN_PROGRAM_DIR macro. missingLibraryIsReportedOnce passes an empty temporary home instead,
// so that the library lookup fails.
const QString ProgramFolder = QStringLiteral(PELLORIN_PROGRAM_DIR);

// Builds an item row whose text is a placeholder and whose type decides which page it belongs to;
// only the type matters to the code under test.
ItemRecord item(const QString& type) {
    ItemRecord row;
    row.sText = QStringLiteral("x");
    row.sItemType = type;
    return row;
}

/// Counts the times a chat button turns red.
class FlashCounter : public QObject {
public:
    // The filter goes on the button from construction, so flashes cover every change made while
    // this object lives.
    explicit FlashCounter(QObject* button) { button->installEventFilter(this); }
    int flashes = 0;

protected:
    // Counts a flash only when the backColour dynamic property is set to 0x0000FF, read back from
    // the watched object after the change; other values and other properties pass uncounted.
    // Returning false lets every event reach the button as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "backColour" &&
            watched->property("backColour").toUInt() == 0x0000FFu)
            ++flashes;
        return false;
    }
};

} // namespace

// Qt Test runs each private slot in turn, and a slot with a matching _data slot runs once per row
// of its table. Each screen test builds its own GameLobby, so no state carries from one test to
// the next.
class TestGameScreen : public QObject {
    Q_OBJECT
private slots:
    // the rules
    void wholeAmounts_data();
    void wholeAmounts();
    void manaRefillReportsEverySecondRefill();
    void clockCaptions_data();
    void clockCaptions();
    void itemPageOfTheClickedSlot_data();
    void itemPageOfTheClickedSlot();

    // the screen
    void startGameShowsTheScreenAndAsksWhereThePlayerIs();
    void vitalCommands_data();
    void vitalCommands();
    void manaRefillOnTheWire();
    void roomChatLine_data();
    void roomChatLine();
    void roomChatLineWhileDisconnected();
    void modeOptionsSendTheMode();
    void leaveDialogAnsweredNo();
    void leaveDialogAnsweredYes();
    void inUseDisconnects();
    void sessionEndsWhileTheLeaveQuestionIsUp();
    void scrollMessages();
    void missingLibraryIsReportedOnce();
    void modeChangeUpdatesTheRoomList();
    void itemButtonsFollowTheClickedItem_data();
    void itemButtonsFollowTheClickedItem();
    void chatOnTheGameScreen();
};

// ---- the rules

void TestGameScreen::wholeAmounts_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("whole");
    QTest::newRow("half up to even") << "7.5" << 8;
    QTest::newRow("half down to even") << "6.5" << 6;
    QTest::newRow("negative half") << "-2.5" << -2;
    QTest::newRow("spaces") << "  25 " << 25;
    QTest::newRow("not a number") << "lots" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestGameScreen::wholeAmounts() {
    QFETCH(QString, amount);
    QFETCH(int, whole);
    // wholeAmount rounds halves to the even neighbour, so 7.5 gives 8, 6.5 gives 6 and -2.5 gives
    // -2. It trims spaces and turns text that is not a number, or empty text, into 0.
    QCOMPARE(wholeAmount(amount), whole);
}

void TestGameScreen::manaRefillReportsEverySecondRefill() {
    // tick(value, max) returns the new value and, on every second step, a report of it; the toggle
    // that picks the reporting step lives in the ManaRefill object.
    ManaRefill refill;
    QList<std::optional<int>> reports;
    int value = 10;
    // Starting at 10, each tick adds one: 11 unreported, 12 reported, 13 unreported, 14 reported.
    for (int i = 0; i < 4; ++i) {
        const ManaRefill::Tick tick = refill.tick(value, 1000);
        value = tick.value;
        reports.append(tick.report);
    }
    QCOMPARE(value, 14);
    QCOMPARE(reports, (QList<std::optional<int>>{std::nullopt, 12, std::nullopt, 14}));

    // At the maximum nothing changes, and the toggle waits.
    ManaRefill full;
    // At the maximum the value stays 1000 and the toggle does not advance. So after two full
    // ticks, 999 is still the unreported step and 998 goes up to 999 and is reported.
    QCOMPARE(full.tick(1000, 1000).value, 1000);
    QVERIFY(!full.tick(1000, 1000).report);
    QVERIFY(!full.tick(999, 1000).report);
    QCOMPARE(full.tick(998, 1000).report, std::optional<int>(999));

    // 1e12 is beyond what an int holds, and the rule raises RaisedError for it rather than
    // returning a clamped or wrapped number.
    QVERIFY_THROWS_EXCEPTION(RaisedError, wholeAmount("1e12"));
}

void TestGameScreen::clockCaptions_data() {
    QTest::addColumn<QTime>("local");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("picture");
    QTest::newRow("midnight") << QTime(0, 5) << 0 << "12:05 AM"
                              << "T0";
    QTest::newRow("afternoon") << QTime(13, 7) << 0 << "01:07 PM"
                               << "T13";
    // With the minute offset added, 23:50 plus 20 crosses midnight to 00:10, giving "12:10 AM" and
    // picture "T0". Likewise, 12:10 minus 15 gives 11:55, which is "T11". The caption is a
    // zero-padded 12-hour time, and the picture uses the 24-hour hour.
    QTest::newRow("offset over midnight") << QTime(23, 50) << 20 << "12:10 AM"
                                          << "T0";
    QTest::newRow("offset back") << QTime(12, 10) << -15 << "11:55 AM"
                                 << "T11";
}

void TestGameScreen::clockCaptions() {
    QFETCH(QTime, local);
    QFETCH(int, offset);
    QFETCH(QString, caption);
    QFETCH(QString, picture);
    // The date is only there to build a QDateTime; the offset decides whether the game clock rolls
    // into another day.
    const QDateTime clock = gameClock(QDateTime(QDate(2026, 3, 1), local), offset);
    QCOMPARE(gameClockCaption(clock), caption);
    QCOMPARE(gameClockPicture(clock), picture);
}

void TestGameScreen::itemPageOfTheClickedSlot_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("page");
    // Weapons: row 1 "WEAPONS"; the page starts at row 1, so slot 0 is row 1.
    const int none = -1;
    QTest::newRow("weapon on a paged list") << 1 << 0 << int(CarriedPage::Weapons);
    QTest::newRow("backpack row") << 3 << 1 << int(CarriedPage::Backpack);
    // Slot 0 on the backpack tab is the POTION row, whose type matches no page, so no page is
    // found.
    QTest::newRow("backpack of another type") << 3 << 0 << none;
    QTest::newRow("spells on any other tab") << 0 << 0 << int(CarriedPage::Spells);
    // Slot 4 with offset 1 points past the two weapon rows, so an empty slot yields no page.
    QTest::newRow("empty row") << 1 << 4 << none;
}

void TestGameScreen::itemPageOfTheClickedSlot() {
    QFETCH(int, tab);
    QFETCH(int, slot);
    QFETCH(int, page);
    GameLists lists;
    lists.CarriedWeapons.append(item("BACKPACK"));
    lists.CarriedWeapons.append(item(" WEAPONS "));
    // With the offset at 1, the BACKPACK row at index 0 is scrolled out of view. Slot 0 reads "
    // WEAPONS ", whose surrounding spaces still match the weapons page.
    lists.CarriedWeapons.displayOffset = 1;
    lists.BackpackItems.append(item("POTION"));
    lists.BackpackItems.append(item("BACKPACK"));
    lists.CarriedSpells.append(item("SPELLS"));
    const std::optional<CarriedPage> found = itemPageOfSlot(lists, tab, slot);
    // -1 stands for "no page" so that the optional result can be compared with the int column.
    QCOMPARE(found ? int(*found) : -1, page);
}

// ---- the screen

void TestGameScreen::startGameShowsTheScreenAndAsksWhereThePlayerIs() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    // The wisdom value is set on the lobby's panel before Start Game, to show that the game screen
    // copies the lobby's stat labels.
    lobby.main().panelLabel("lblStatWisdom")->setText("17");
    lobby.state().LevelCounter = 3;
    QVERIFY(lobby.startGame());
    frmGame& screen = *lobby.screen();
    // Entering the game sends exactly one frame, a where-am-I request; frames on the wire end with
    // '#'.
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
    QVERIFY(lobby.infoLines().contains("Initialising... Please Wait....."));
    QCOMPARE(screen.findChild<QLabel*>("lblStatWisdom")->text(), QString("17"));
    QVERIFY(!screen.pctMe()->pixmap().isNull());
    QVERIFY(screen.cmdRecording()->isVisible()); // NORES
    QCOMPARE(lobby.main().LED1()->code(), 0);
    QVERIFY(!lobby.chat().isVisible());
    QCOMPARE(screen.lblMyName()->text(), QString("bob"));
    QCOMPARE(screen.MyLevel()->text(), QString("3"));
    QCOMPARE(screen.size(), QSize(801, 627)); // 12020 x 9405 twips
    // The screen opens over the lobby window, at its frame's top-left corner.
    QCOMPARE(screen.pos(), lobby.main().frameGeometry().topLeft());
    QVERIFY(screen.tabs().Tellarine1());
    QVERIFY(screen.tabs().Tellarine1()->isVisible());
    QCOMPARE(screen.currentTab(), 0);
    // Both the core and the social module hold the same open screen; leaving the game clears both
    // (see leaveDialogAnsweredYes).
    QCOMPARE(lobby.context->core().gameScreen().get(), &screen);
    QVERIFY(lobby.context->social().gameScreen().get());

    // A tab button brings its page to the front, the messages behind it;
    // back on the messages they come to the front again.
    QTest::mouseClick(screen.tabs().tabButton(2), Qt::LeftButton);
    QCOMPARE(screen.currentTab(), 2);
    QTest::mouseClick(screen.tabs().tabButton(0), Qt::LeftButton);
    QCOMPARE(screen.currentTab(), 0);
}

void TestGameScreen::vitalCommands_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("bar"); // objectName of the bar that changes
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");

    QTest::newRow("EXP half up") << QByteArray("EXP:7.5") << "prgExperience" << 1
                                 << "Experience (108) "
                                 << "You receive 8 experience points.";
    QTest::newRow("EXP half down")
        << QByteArray("EXP:6.5") << "prgExperience" << 1 << "Experience (106) "
        << "You receive 6 experience points.";
    QTest::newRow("MANA") << QByteArray("MANA: 25") << "prgMana" << 125 << "Mana (125) "
                          << "You receive 25 Mana points.";
    QTest::newRow("HEALTH beyond the top")
        << QByteArray("HEALTH:40") << "pBarHealth" << 1000 << "Health (%v)"
        << "You receive 40 Health points.";
    QTest::newRow("HEALTH lost") << QByteArray("HEALTH:-250.5") << "pBarHealth" << 750
                                 << "Health (%v)"
                                 << "You receive -250.5 Health points.";
    QTest::newRow("HUNGER") << QByteArray("HUNGER:3") << "prgHunger" << 3 << ""
                            << "You receive 3 Nutrition points.";
    QTest::newRow("E-POINTS") << QByteArray("E-POINTS:1") << "prgExperience" << 1
                              << "Experience (0) "
                              << "You receive 1 Experience points.";
}

void TestGameScreen::vitalCommands() {
    QFETCH(QByteArray, command);
    QFETCH(QString, bar);
    QFETCH(int, value);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    // Experience starts at 100, so an EXP row's caption shows 100 plus the rounded amount, for
    // example 7.5 giving 108 and 6.5 giving 106.
    lobby.state().ExperiencePoints = 100;
    QVERIFY(lobby.startGame());
    frmGame& screen = *lobby.screen();
    // Mana starts at 100, so "MANA: 25" (with its space trimmed) gives 125. Health starts at its
    // top of 1000, so +40 stays at 1000 and -250.5 rounds to -250, leaving 750.
    screen.vitals().prgMana()->setValue(100);
    const QStringList before = lobby.scrollTexts();

    QVERIFY(lobby.serve(command));
    auto* changed = screen.findChild<QProgressBar*>(bar);
    QVERIFY(changed);
    QCOMPARE(changed->value(), value);
    if (!caption.isEmpty())
        QCOMPARE(changed->format(), caption);
    // Only the lines added by this one command are compared, and the message repeats the amount as
    // sent, so -250.5 is not rounded there.
    QCOMPARE(lobby.scrollTexts().mid(before.size()), QStringList{message});
    QCOMPARE(lobby.scrollColours().last(), 255);
    if (command.startsWith("EXP"))
        QCOMPARE(lobby.state().ExperiencePoints, 100 + (command.endsWith("7.5") ? 8 : 6));

    // KILLSTATS fields are split at '~' and trimmed, so " 3 ~1 " gives a kill count of 3 and a
    // respawn count of 1.
    QVERIFY(lobby.serve({"KILLSTATS: 3 ~1 ", "ITEMINFO:whatever"}));
    QCOMPARE(screen.vitals().lblKillCount()->text(), QString("3"));
    QCOMPARE(screen.vitals().lblRespawnCount()->text(), QString("1"));
}

void TestGameScreen::manaRefillOnTheWire() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    VitalsPanel& vitals = lobby.screen()->vitals();
    // The recharge timer runs from Start Game with a 9999 ms interval; the test calls refillMana
    // directly instead of waiting for it.
    QCOMPARE(vitals.tmrManaRecharge().interval(), 9999);
    QVERIFY(vitals.tmrManaRecharge().isActive());
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));

    vitals.prgMana()->setValue(1000);
    vitals.refillMana();
    vitals.refillMana();
    QCOMPARE(vitals.prgMana()->value(), 1000);
    // At full mana neither tick changes the value or sends anything, and the reporting toggle is
    // left where it was.
    QVERIFY(lobby.sentExactly(""));

    vitals.prgMana()->setValue(40);
    vitals.refillMana();
    QVERIFY(lobby.sentExactly(""));
    // From 40 the first tick makes 41 unreported; this second one makes 42 and both updates the
    // caption and sends MANAUPDATE with the new value.
    vitals.refillMana();
    QCOMPARE(vitals.prgMana()->format(), QString("Mana (42) "));
    QVERIFY(lobby.sentExactly("MANAUPDATE:42#"));
}

void TestGameScreen::roomChatLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("left");
    // The typed text is trimmed and sent with the upper-cased user name and the current location
    // as ROCHAT:name~location@text#, and the line is emptied.
    QTest::newRow("a line") << "  well met, all " << QByteArray("ROCHAT:BOB~005;007@well met, all#")
                            << "";
    // A line of only spaces sends nothing and stays in the box untouched, spaces included.
    QTest::newRow("blank") << "    " << QByteArray() << "    ";
    QTest::newRow("empty") << "" << QByteArray() << "";
    // The trimmed text "//playspace" is not sent as chat; it sends a HIGHSCORE request instead,
    // and the line is cleared.
    QTest::newRow("the shooter") << " //playspace " << QByteArray("HIGHSCORE:#") << "";
}

void TestGameScreen::roomChatLine() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, wire);
    QFETCH(QString, left);
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
    lobby.context->world().CurrentLocation = "005;007";
    QLineEdit* line = lobby.screen()->chatLine().txtMessage();
    line->setText(typed);
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(lobby.sentExactly(wire));
    QCOMPARE(line->text(), left);

    // The separators never get into the line.
    line->clear();
    // The typed '~', '@' and '#' are the separators used in the wire frames above; the line drops
    // them as they are typed.
    QTest::keyClicks(line, "a~b@c#d");
    QCOMPARE(line->text(), QString("abcd"));
}

void TestGameScreen::roomChatLineWhileDisconnected() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    QVERIFY(lobby.peer.waitForReceived("WHEREAMI:#"));
    lobby.peer.closeClient();
    // Waits up to 5000 ms for the client to notice that the server closed the connection before
    // typing.
    QVERIFY(waitUntil([&] { return !lobby.context->core().connection().isConnected(); }, 5000));
    const qsizetype sent = lobby.peer.received().size();
    QLineEdit* line = lobby.screen()->chatLine().txtMessage();
    line->setText("anyone?");
    QTest::keyClick(line, Qt::Key_Return);
    pumpEvents();
    // While disconnected, Return sends nothing, so the text stays for the player to send later.
    QCOMPARE(line->text(), QString("anyone?"));
    QCOMPARE(lobby.peer.received().size(), sent);
}

void TestGameScreen::modeOptionsSendTheMode() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
    ChatLinePart& part = lobby.screen()->chatLine();
    QVERIFY(part.optAttck()->isChecked());
    // Each mode option sends MODE:name~flag# when it is checked; peace sends 0 and attack sends 1.
    part.optPeace()->setChecked(true);
    QVERIFY(lobby.sentExactly("MODE:BOB~0#"));
    part.optAttck()->setChecked(true);
    QVERIFY(lobby.sentExactly("MODE:BOB~1#"));
    // The panel waits out of sight; the options button does nothing.
    QCOMPARE(part.pctOptions()->height(), 0);
    QTest::mouseClick(lobby.screen()->cmdOptions(), Qt::LeftButton);
    QCOMPARE(part.pctOptions()->height(), 0);
    QVERIFY(lobby.sentExactly(""));
}

void TestGameScreen::leaveDialogAnsweredNo() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
    // Chat button 2 opens the chat window, so that the No answer below can be seen hiding it.
    QTest::mouseClick(lobby.screen()->chatLine().chatButton(2), Qt::LeftButton);
    QVERIFY(lobby.chat().isVisible());
    const QStringList info = lobby.infoLines();

    lobby.answerer.expect(DialogAnswerer::Answer::No);
    QTest::mouseClick(lobby.screen()->cmdQuit(), Qt::LeftButton);
    // The test's answerer records each question's text, and only one question is asked.
    QCOMPARE(lobby.answerer.texts(), QStringList{"Do you want to go back to the lobby?"});
    QVERIFY(lobby.screen() && lobby.screen()->isVisible());
    QVERIFY(!lobby.main().isVisible());
    QVERIFY(!lobby.chat().isVisible());
    QCOMPARE(lobby.main().LED1()->code(), 0);
    // Answering No leaves the screen up and the lobby hidden, adds no info line and sends nothing,
    // but the chat window is still hidden.
    QCOMPARE(lobby.infoLines(), info);
    QVERIFY(lobby.sentExactly(""));
}

void TestGameScreen::leaveDialogAnsweredYes() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
    // A QPointer turns null once the screen object is really deleted, which happens later than
    // lobby.screen() being cleared, hence the wait below.
    QPointer<frmGame> screen(lobby.screen());

    lobby.answerer.expect(DialogAnswerer::Answer::Yes);
    QTest::mouseClick(screen->cmdQuit(), Qt::LeftButton);
    QVERIFY(lobby.sentExactly("BACKTOLOBBY:#"));
    QVERIFY(!lobby.screen());
    QVERIFY(waitUntil([&] { return screen.isNull(); }, 2000));
    QVERIFY(lobby.main().isVisible());
    QCOMPARE(lobby.infoLines().last(), QString("Welcome back to the lobby"));
    QCOMPARE(lobby.main().LED1()->code(), 1);
    QVERIFY(!lobby.context->core().gameScreen().get());
    QVERIFY(!lobby.context->social().gameScreen().get());
    // The chat window is back on its personal panel below the lobby.
    QVERIFY(lobby.chat().isVisible());
    QVERIFY(lobby.social().panels().PersonalChatOnShow);
    const QPoint lobbyAt = lobby.main().frameGeometry().topLeft();
    // On return the chat window sits 10 right and 233 down from the lobby's frame corner, on its
    // personal panel.
    QCOMPARE(lobby.chat().pos(), lobbyAt + QPoint(10, 233));

    // The game can be entered again.
    QVERIFY(lobby.startGame());
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
}

void TestGameScreen::inUseDisconnects() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    // An INUSE frame's text goes to the info lines, followed by "Disconnected...". The screen
    // closes, the lobby shows and the connection drops.
    QVERIFY(lobby.serve("INUSE:This character is playing elsewhere."));
    const QStringList info = lobby.infoLines();
    const qsizetype at = info.indexOf("This character is playing elsewhere.");
    QVERIFY(at >= 0);
    QCOMPARE(info.at(at + 1), QString("Disconnected..."));
    QVERIFY(!lobby.screen());
    QVERIFY(lobby.main().isVisible());
    QVERIFY(!lobby.context->core().connection().isConnected());
    QCOMPARE(lobby.main().LED1()->code(), 2);
}

void TestGameScreen::sessionEndsWhileTheLeaveQuestionIsUp() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
    QPointer<frmGame> screen(lobby.screen());
    // The server's refusal is handled while the question is up; the screen
    // goes, and the late Yes has nothing left to leave.
    lobby.answerer.setAnswerDelay(600);
    lobby.answerer.expect(DialogAnswerer::Answer::Yes);
    lobby.peer.send(ScriptedPeer::plainFrame("INUSE:Playing elsewhere."));
    QTest::mouseClick(screen->cmdQuit(), Qt::LeftButton);
    QCOMPARE(lobby.answerer.texts(), QStringList{"Do you want to go back to the lobby?"});
    QVERIFY(!lobby.screen());
    QVERIFY(waitUntil([&] { return screen.isNull(); }, 2000));
    QVERIFY(lobby.infoLines().contains("Playing elsewhere."));
    QVERIFY(!lobby.infoLines().contains("Welcome back to the lobby"));
    // The screen was already gone when Yes came, so no BACKTOLOBBY was sent and no welcome line
    // was added.
    QVERIFY(!lobby.peer.received().contains("BACKTOLOBBY"));
    QVERIFY(lobby.main().isVisible());
}

void TestGameScreen::scrollMessages() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    // Lines that come before the screen wait for it, without a word in the
    // lobby, and are there in order when the player enters.
    QVERIFY(lobby.serve({"MSG:Early line 1", "MSG:Early line 2"}));
    QCOMPARE(lobby.answerer.texts(), QStringList());
    QVERIFY(lobby.infoLines().filter("Early line").isEmpty());

    QVERIFY(lobby.startGame());
    const QStringList before = lobby.scrollTexts();
    QCOMPARE(before.filter("Early line"), (QStringList{"Early line 1", "Early line 2"}));
    QVERIFY(lobby.serve("MSG:The door creaks open."));
    QCOMPARE(lobby.scrollTexts().mid(before.size()), QStringList{"The door creaks open."});
    QCOMPARE(lobby.scrollColours().last(), 255);
}

void TestGameScreen::missingLibraryIsReportedOnce() {
    TempHome empty;
    GameLobby lobby(empty.path());
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    // The missing library is reported by exactly one dialog, and the screen opens without the
    // Tellarine1 tab.
    QCOMPARE(lobby.answerer.texts().size(), 1);
    const QString loaderText = lobby.answerer.texts().first();
    QVERIFY(loaderText.contains("\"pellorin\" was not found in"));
    QVERIFY(!lobby.screen()->tabs().Tellarine1());
    // The game goes on without the log.
    QVERIFY(lobby.serve({"MSG:lost", "HEALTH:-5"}));
    // Health still works without the library: 1000 minus 5 gives 995.
    QCOMPARE(lobby.screen()->vitals().pBarHealth()->value(), 995);

    lobby.answerer.expect(DialogAnswerer::Answer::Yes);
    QTest::mouseClick(lobby.screen()->cmdQuit(), Qt::LeftButton);
    QVERIFY(!lobby.screen());
    QVERIFY(lobby.startGame());
    // Entering a second time adds no new loader dialog, so the list holds only the first report
    // and the leave question.
    QCOMPARE(lobby.answerer.texts(),
             (QStringList{loaderText, "Do you want to go back to the lobby?"}));
}

void TestGameScreen::modeChangeUpdatesTheRoomList() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    PeopleList& people = lobby.context->world().Lists.RoomPeople;
    PersonRecord alice;
    alice.sUserName = "ALICE";
    alice.iMode = "0";
    people.append(alice);
    // The room list changes with or without the screen; the lobby grid not.
    QVERIFY(lobby.serve("MODE-CHANGE:ALICE@1"));
    QCOMPARE(people.rows.first().iMode, QString("1"));
    QVERIFY(lobby.startGame());
    // "nobody" has no '@' and changes nothing. "alice" does not match the row "ALICE", so name
    // matching is case-sensitive and the last valid change, to 0, stands.
    QVERIFY(lobby.serve({"MODE-CHANGE:ALICE@0", "MODE-CHANGE:nobody", "MODE-CHANGE:alice@1"}));
    QCOMPARE(people.rows.first().iMode, QString("0"));
    // The lobby's player grid keeps its own status; mode changes do not touch it.
    QCOMPARE(lobby.context->session().players().rows().first().status, QString("In Lobby"));
}

void TestGameScreen::itemButtonsFollowTheClickedItem_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("weapon") << 1
                            << QStringList{"cmdDrop(0)", "cmdEquip", "cmdInformation(0)",
                                           "cmdTrade(0)"};
    QTest::newRow("spell") << 2
                           << QStringList{"cmdDrop(1)", "cmdInformation(1)", "cmdPractice",
                                          "cmdSpellCast", "cmdTrade(1)"};
    QTest::newRow("backpack") << 3
                              << QStringList{"cmdDrop(2)", "cmdInformation(2)", "cmdThrow",
                                             "cmdTrade(2)", "cmdUse"};
}

void TestGameScreen::itemButtonsFollowTheClickedItem() {
    QFETCH(int, tab);
    QFETCH(QStringList, enabled);
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    GameLists& lists = lobby.context->world().Lists;
    lists.CarriedWeapons.append(item("WEAPONS"));
    lists.CarriedSpells.append(item("SPELLS"));
    lists.BackpackItems.append(item("BACKPACK"));
    QVERIFY(lobby.startGame());
    frmGame& screen = *lobby.screen();
    const QStringList buttons{
        "cmdDrop(0)",        "cmdDrop(1)",  "cmdDrop(2)",  "cmdInformation(0)", "cmdInformation(1)",
        "cmdInformation(2)", "cmdTrade(0)", "cmdTrade(1)", "cmdTrade(2)",       "cmdEquip",
        "cmdPractice",       "cmdThrow",    "cmdUse",      "cmdSpellCast"};
    // Lists the usable item buttons by name, sorted. If a button cannot be found, the list holds a
    // single "missing" entry naming it, so the comparison fails and shows which one is absent.
    const auto usable = [&] {
        QStringList names;
        for (const QString& name : buttons) {
            auto* button = screen.findChild<QPushButton*>(name);
            if (!button)
                return QStringList{"missing " + name};
            // The cast button is judged by whether it is shown, every other button by whether it
            // is enabled.
            const bool on = name == "cmdSpellCast" ? !button->isHidden() : button->isEnabled();
            if (on)
                names.append(name);
        }
        names.sort();
        return names;
    };
    // Showing a page alone enables nothing; only EnableItemButtons for a slot (here 0, the one
    // item on each page) turns on that page's buttons.
    QTest::mouseClick(screen.tabs().tabButton(tab), Qt::LeftButton);
    QCOMPARE(usable(), QStringList());
    screen.EnableItemButtons(0);
    QCOMPARE(usable(), enabled);
    // Another page: every item button off again.
    QTest::mouseClick(screen.tabs().tabButton(0), Qt::LeftButton);
    QCOMPARE(usable(), QStringList());
}

void TestGameScreen::chatOnTheGameScreen() {
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    frmGame& screen = *lobby.screen();
    ChatLinePart& part = screen.chatLine();
    QCOMPARE(part.lblNoMessages(0)->text(), QString("0"));

    // A clan line with the clan panel closed raises its counter and marks
    // the button; a party line marks the party button. Either flashes the
    // clan button ten times.
    FlashCounter clanFlashes(part.chatButton(0));
    FlashCounter partyFlashes(part.chatButton(1));
    QVERIFY(lobby.serve({"CLCHAT:ALICE~hi", "PACHAT:CARL~ho"}));
    // Two lines arrive, clan and party, and each flashes the clan button ten times, giving 20. The
    // party button never turns to the flash colour.
    QCOMPARE(clanFlashes.flashes, 20);
    QCOMPARE(partyFlashes.flashes, 0);
    QCOMPARE(part.lblNoMessages(0)->text(), QString("1"));
    QCOMPARE(part.lblNoMessages(1)->text(), QString("1"));
    QCOMPARE(part.chatButton(0)->property("backColour").toUInt(), 0x400040u);
    QCOMPARE(part.chatButton(1)->property("backColour").toUInt(), 0x400040u);
    // Chat button 2 gets no message here and keeps the colour that the clan button returns to once
    // opened.
    QCOMPARE(part.chatButton(2)->property("backColour").toUInt(), 0x800000u);

    // Opening the clan chat from its button clears that counter only and
    // puts the window beside the game screen.
    QTest::mouseClick(part.chatButton(0), Qt::LeftButton);
    QCOMPARE(part.lblNoMessages(0)->text(), QString("0"));
    QCOMPARE(part.chatButton(0)->property("backColour").toUInt(), 0x800000u);
    QCOMPARE(part.lblNoMessages(1)->text(), QString("1"));
    QVERIFY(lobby.chat().isVisible());
    QVERIFY(lobby.social().panels().ClanChatOnShow);
    // The chat window is placed 183 to the right of the lobby frame's left edge, beside the game
    // screen.
    QCOMPARE(lobby.chat().pos().x(), lobby.main().frameGeometry().x() + 183);

    // A slash line refused while in the game lands in the messages, green.
    const QStringList before = lobby.scrollTexts();
    // While in the game, the clan command's refusal goes to the game's scroll and not into a
    // dialog.
    lobby.enter(frmChat::ClanPanel, "//clankick bob");
    QCOMPARE(lobby.answerer.texts(), QStringList());
    QCOMPARE(lobby.scrollTexts().mid(before.size()), QStringList{"You can't kick yourself."});
    QCOMPARE(lobby.scrollColours().last(), 65280);

    // MESSAGE text goes to the room text box, in blue.
    QVERIFY(lobby.serve("MESSAGE:x~The bell tolls."));
    QVERIFY(screen.rtb2()->toPlainText().endsWith("\nThe bell tolls."));
    QVERIFY(screen.rtb2()->lstPositions().last().endsWith(", 16711680"));
    // The newest line is in view, however long the room's text.
    for (int n = 0; n < 20; ++n)
        QVERIFY(lobby.serve("MESSAGE:x~A line of talk " + QByteArray::number(n)));
    QScrollBar* bar = screen.rtb2()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // After twenty more lines the box has something to scroll, and the bar sits at its maximum, so
    // the newest line is in view.
    QCOMPARE(bar->value(), bar->maximum());

    // Help stays locked from the where-am-I of Start Game on; a click on the
    // window only gives the keyboard back to the map.
    QVERIFY(!screen.cmdHelp()->isEnabled());
    QTest::mouseClick(&screen, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!lobby.chat().isVisible());
    // No earlier sentExactly call drained the sent frames in this test, so this checks that the
    // start's where-am-I was the only frame sent: the chat lines, the clan command and the clicks
    // sent nothing.
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
}

// QTEST_MAIN supplies main with a QApplication, which the widget tests need.
QTEST_MAIN(TestGameScreen)
#include "tst_game_screen.moc"
