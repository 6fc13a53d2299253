// The windows as assistive technology and the keyboard reach them: every
// control that can be operated has a name a person understands, the captions
// that act as buttons are buttons reachable with Tab, text fields carry their
// captions, Tab follows each window's layout, and the lobby's shortcuts work
// and are shown in the tool tips.

#include "ChatLobby.h"
#include "ClientContext.h"
#include "DialogAnswerer.h"
#include "GameLobby.h"
#include "LobbyFixture.h"
#include "MapPart.h"
#include "NewUserFlow.h"
#include "SignedPictures.h"
#include "frmChat.h"
#include "frmClientMain.h"
#include "frmGame.h"
#include "frmMessage.h"
#include "frmNewUser.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// Only these roles must carry a name; roles outside the list, such as plain text, are never
// reported. Table and List count, so a grid without a name fails just as a button would.
bool isOperable(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// A node is reported as object name and role key, e.g. "cmdConnect (Button)"; a node without a
// QObject shows "?".
QString describe(QAccessibleInterface* control) {
    const QObject* object = control->object();
    return QStringLiteral("%1 (%2)").arg(
        object ? object->objectName() : QStringLiteral("?"),
        QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(control->role())));
}

void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int depth) {
    // The depth limit of 40 bounds the walk. An invisible node is skipped together with its whole
    // subtree, so controls on hidden pages need no name here.
    if (!node || depth > 40 || node->state().invisible)
        return;
    // A name made only of spaces counts as missing.
    if (isOperable(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed.append(describe(node));
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), unnamed, depth + 1);
}

/// Every shown control a person can operate whose accessible name is empty.
QStringList unnamedControls(QWidget* window) {
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed, 0);
    return unnamed;
}

/// The widgets Tab visits from first, in order, until the chain comes back.
/// The editors inside combo boxes and date boxes stand for their box.
QStringList tabChain(QWidget* first) {
    QStringList names;
    QWidget* widget = first;
    // The guard of 500 steps bounds a chain that never comes back to first.
    for (int guard = 0; widget && guard < 500; ++guard) {
        // nextInFocusChain passes every widget in the window, so only those Tab can land on are
        // listed: visible, enabled, accepting Tab focus and without a focus proxy.
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            names.append(widget->objectName());
        widget = widget->nextInFocusChain();
        // The loop stops when it returns to first, which is therefore listed once, at the start,
        // if it passes the filter.
        if (widget == first)
            break;
    }
    return names;
}

/// A lobby whose sign-up window can be opened (its background is signed).
struct SignUpLobby : LobbyFixture {
    static Options options() {
        Options o;
        o.extraPictures = {"bg5"};
        return o;
    }
    SignUpLobby()
        : LobbyFixture(options()) {}

    frmNewUser* openNewUser() {
        // Gives null when the click did not open the window; openWindow passes that on and the
        // caller's QVERIFY(open.window) fails.
        QTest::mouseClick(main().cmdNewUser(), Qt::LeftButton);
        return context->character().newUser().window();
    }
};

/// One window under test with whatever keeps it alive.
struct OpenWindow {
    // The type-erased shared_ptr keeps the fixture and everything it composed alive; window points
    // into it and is valid only while owner is held.
    std::shared_ptr<void> owner;
    QWidget* window = nullptr;
};

// Builds the fixture a data row names. An unknown name or a failed start gives an empty OpenWindow
// whose null window fails the caller's check.
OpenWindow openWindow(const QString& name) {
    if (name == "lobby") {
        auto lobby = std::make_shared<LobbyFixture>();
        DialogAnswerer answerer;
        if (!lobby->start(answerer))
            return {};
        return {lobby, &lobby->main()};
    }
    if (name == "chat window") {
        auto chat = std::make_shared<ChatLobby>();
        if (!chat->loggedIn)
            return {};
        return {chat, &chat->chat()};
    }
    if (name == "game screen") {
        auto game = std::make_shared<GameLobby>(QStringLiteral(PELLORIN_PROGRAM_DIR));
        // startGame is called only for a logged-in player, since || stops at the first true
        // operand.
        if (!game->loggedIn || !game->startGame())
            return {};
        return {game, game->screen()};
    }
    if (name == "sign-up window") {
        auto lobby = std::make_shared<SignUpLobby>();
        DialogAnswerer answerer;
        if (!lobby->start(answerer))
            return {};
        return {lobby, lobby->openNewUser()};
    }
    return {};
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void textFieldsCarryTheirCaptions_data();
    void textFieldsCarryTheirCaptions();
    void tabFollowsTheLayout_data();
    void tabFollowsTheLayout();
    void messageAnswersAreKeyboardButtons();
    void lobbyShortcutsAreShownAndDistinct();
    void gameShortcutsReachTheirControls();
    void gameItemKeysReachTheirControls();
    void roomLineKeepsItsKeys();
};

void TestAccessibility::initTestCase() {
    // Accessibility interfaces are only built while something listens.
    QAccessible::setActive(true);
}

void TestAccessibility::everyControlHasAName_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"lobby", "chat window", "sign-up window", "game screen"})
        QTest::newRow(window) << QString(window);
}

// Each row builds a fresh fixture, so the windows of one row cannot affect the next.
void TestAccessibility::everyControlHasAName() {
    QFETCH(QString, window);
    const OpenWindow open = openWindow(window);
    QVERIFY(open.window);
    // Shown and exposed before the walk: a window never shown is invisible at its root,
    // collectUnnamed would return at once, and the test would pass without checking anything.
    open.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    const QStringList unnamed = unnamedControls(open.window);
    // The failure message lists every unnamed control at once, not just the first.
    QVERIFY2(unnamed.isEmpty(), qPrintable("without a name: " + unnamed.join(", ")));
}

void TestAccessibility::textFieldsCarryTheirCaptions_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("user name") << "lobby"
                               << "txtUsername"
                               << "User Name";
    QTest::newRow("password") << "lobby"
                              << "txtPassword"
                              << "Password";
}

void TestAccessibility::textFieldsCarryTheirCaptions() {
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, name);
    // The window is not shown here; the accessible name is read straight from the widget.
    const OpenWindow open = openWindow(window);
    QVERIFY(open.window);
    auto* edit = open.window->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(read);
    // The comparison is exact, e.g. "User Name", including case and spacing.
    QCOMPARE(read->text(QAccessible::Name), name);
}

void TestAccessibility::tabFollowsTheLayout_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("lobby") << "lobby"
                           << "txtUsername"
                           << QStringList{"txtUsername", "txtPassword", "cmdConnect", "cmdNewUser",
                                          "cmdQuit"};
    QTest::newRow("chat window") << "chat window"
                                 << "grdUsersConnected"
                                 << QStringList{"grdUsersConnected", "cmdContactsUp",
                                                "cmdContactsDown",   "cboChatWith",
                                                "txtChatText(0)",    "txtChatMessage(0)"};
    // The details top to bottom, the portraits, the character, the answers.
    QTest::newRow("sign-up window")
        << "sign-up window"
        << "txtUsrName"
        << QStringList{
               "txtUsrName",        "txtPassword(0)",    "txtPassword(1)",    "txtForename",
               "txtSurname",        "txtAddress1",       "txtAddress2",       "txtAddress3",
               "txtAddress4",       "txtPostCode",       "cboCountry",        "dtpBirthday",
               "txtEmail",          "chkNewsletter",     "cmdNext",           "cmdClassSelect(0)",
               "cmdClassSelect(1)", "cmdClassSelect(2)", "cmdClassSelect(3)", "cmdClassSelect(4)",
               "cmdClassSelect(5)", "cmdClassSelect(6)", "rtbCharText",       "chkRace(0)",
               "chkRace(1)",        "chkRace(2)",        "chkRace(3)",        "chkRace(4)",
               "chkRace(5)",        "imgDice",           "cmdCancel",         "cmdSignUp"};
}

void TestAccessibility::tabFollowsTheLayout() {
    QFETCH(QString, window);
    QFETCH(QString, first);
    QFETCH(QStringList, order);
    const OpenWindow open = openWindow(window);
    QVERIFY(open.window);
    // Shown so that isVisible holds inside tabChain; otherwise every widget would be filtered out
    // and the chain would be empty.
    open.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    auto* start = open.window->findChild<QWidget*>(first);
    QVERIFY(start);
    // The whole list is compared, so an extra, missing or swapped stop fails.
    QCOMPARE(tabChain(start), order);
}

void TestAccessibility::messageAnswersAreKeyboardButtons() {
    // The dialog's answers are QLabels, so this checks that accessibility presents them as
    // focusable buttons named by their captions.
    frmMessage dialog;
    // Called with true, the dialog is searched for lblYes and lblNo; with false further down, for
    // lblOK.
    dialog.prepare("Leave the game?", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* yes = dialog.findChild<QLabel*>("lblYes");
    auto* no = dialog.findChild<QLabel*>("lblNo");
    QVERIFY(yes && no);
    for (QLabel* answer : {yes, no}) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(answer);
        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::Button);
        QCOMPARE(read->text(QAccessible::Name), answer->text());
        QVERIFY(read->state().focusable);
    }
    // Tab from Yes reaches No; Space there answers No.
    yes->setFocus();
    // The Tab is sent to whatever holds focus after setFocus, which has to be Yes for the next
    // comparison to prove that Tab moved from Yes to No.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), no);
    QTest::keyClick(no, Qt::Key_Space);
    // Space on No both closes the dialog and records a false answer.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.answer(), false);

    // A screen reader presses OK through its action.
    frmMessage notice;
    notice.prepare("No Soundcard detected", false);
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    QAccessibleInterface* ok =
        QAccessible::queryAccessibleInterface(notice.findChild<QLabel*>("lblOK"));
    QVERIFY(ok && ok->actionInterface());
    // The press action works with neither keyboard nor mouse; it closes the notice and the answer
    // reads true.
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!notice.isVisible());
    QCOMPARE(notice.answer(), true);
}

void TestAccessibility::lobbyShortcutsAreShownAndDistinct() {
    LobbyFixture lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    // Each pair holds an object name and portable key text that QKeySequence parses, such as
    // "Alt+C".
    const QList<std::pair<const char*, const char*>> expected{
        {"cmdConnect", "Alt+C"},    {"cmdNewUser", "Alt+N"},   {"cmdQuit", "Alt+Q"},
        {"cmdDisconnect", "Alt+D"}, {"cmdStartGame", "Alt+S"}, {"cmdPlayerDetails", "Alt+P"},
        {"cmdWhatsNew", "Alt+W"}};
    for (const auto& [name, keys] : expected) {
        auto* button = lobby.main().findChild<QAbstractButton*>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->shortcut(), QKeySequence(keys));
        // Native text is the form shown to the player on this platform, so the tip is searched for
        // that spelling rather than the portable one.
        QVERIFY2(button->toolTip().contains(button->shortcut().toString(QKeySequence::NativeText)),
                 qPrintable(button->toolTip()));
        // The caption stays as it is: the shortcut is not drawn into it.
        QVERIFY(!button->text().contains('&'));
    }
    // Two controls on one key would make Qt activate neither.
    QHash<QKeySequence, QString> owners;
    // Every button of the main window is checked, including ones missing from the list above;
    // buttons without a shortcut are passed over. A clash names both owners.
    for (auto* button : lobby.main().findChildren<QAbstractButton*>()) {
        if (button->shortcut().isEmpty())
            continue;
        QVERIFY2(!owners.contains(button->shortcut()),
                 qPrintable(button->objectName() + " and " + owners.value(button->shortcut())));
        owners.insert(button->shortcut(), button->objectName());
    }
}

namespace {

/// The game screen of a logged-in player, shown and in front.
struct ShownGame {
    // The fixture logs in from its constructor; open() then needs the login, a started game and a
    // screen, in that order.
    GameLobby game{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    frmGame* screen = nullptr;
    bool open() {
        if (!game.loggedIn || !game.startGame() || !(screen = game.screen()))
            return false;
        screen->show();
        screen->activateWindow();
        // Waiting for an active window matters because window-context shortcuts only fire in the
        // active window.
        return QTest::qWaitForWindowActive(screen);
    }
};

} // namespace

void TestAccessibility::gameShortcutsReachTheirControls() {
    ShownGame shown;
    QVERIFY(shown.open());
    frmGame* screen = shown.screen;
    const QList<std::pair<const char*, const char*>> expected{{"cmdWhereAmI", "Alt+W"},
                                                              {"cmdAction", "Alt+R"},
                                                              {"cmdQuit", "Alt+Q"},
                                                              {"cmdOptions", "Alt+O"},
                                                              {"cmdHelp", "Alt+H"},
                                                              {"cmdMessages", "Alt+1"},
                                                              {"cmdWeapons", "Alt+2"},
                                                              {"cmdSpells", "Alt+3"},
                                                              {"cmdBackPack", "Alt+4"},
                                                              {"cmdJournal", "Alt+5"},
                                                              {"cmdClanChat", "Alt+C"},
                                                              {"cmdPartyChat", "Alt+P"},
                                                              {"cmdPersonalChat", "Alt+N"},
                                                              {"cmdAttack", "Alt+A"},
                                                              {"cmdSpellCast", "Alt+S"},
                                                              {"cmdTalk", "Alt+T"},
                                                              {"cmdStartTrade", "Alt+D"},
                                                              {"cmdListUp", "PgUp"},
                                                              {"cmdListDown", "PgDown"},
                                                              {"cmdItemListUp", "Alt+PgUp"},
                                                              {"cmdItemListDown", "Alt+PgDown"}};
    for (const auto& [name, keys] : expected) {
        auto* button = screen->findChild<QAbstractButton*>(name);
        QVERIFY2(button, name);
        // sequence[0] below is the first key combination, e.g. Alt with W, split into key and
        // modifiers for keyClick.
        const QKeySequence sequence(QString::fromLatin1(keys));
        QCOMPARE(button->shortcut(), sequence);
        QVERIFY2(button->toolTip().contains(sequence.toString(QKeySequence::NativeText)),
                 qPrintable(button->toolTip()));
        // Only whether the keys reach the button: what it does belongs to
        // the game's own tests, and Quit would ask a question here.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        // Enabled and shown, since a disabled or hidden button does not take its shortcut.
        button->setEnabled(true);
        button->show();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        // The key goes to the screen, not the button, so it only arrives if Qt's shortcut handling
        // routes it to the button.
        QTest::keyClick(screen, Qt::Key(sequence[0].key()), sequence[0].keyboardModifiers());
        // Polled for up to two seconds while events run; the count must be exactly one, so a
        // shortcut that fires twice also fails.
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 2000);
    }

    // Two controls on show together on one key would make Qt activate
    // neither. The carried pages' item buttons share keys: they sit on
    // different pages of the tab area, never on show together.
    auto* pages = screen->findChild<QStackedWidget*>("ssGameTab");
    QVERIFY(pages);
    // The index of the tab page that holds a control, or -1 for a control outside every page.
    const auto pageOf = [pages](const QObject* control) {
        for (int k = 0; k < pages->count(); ++k)
            if (pages->widget(k)->isAncestorOf(qobject_cast<const QWidget*>(control)))
                return k;
        return -1;
    };
    QHash<QKeySequence, QList<const QObject*>> owners;
    const auto own = [&](const QKeySequence& keys, const QObject* owner) {
        if (keys.isEmpty())
            return true;
        for (const QObject* other : owners.value(keys)) {
            // A clash is reported when the new owner sits outside the pages, or on the same page
            // as an earlier owner. cmdDrop(0) on page 1 and cmdDrop(1) on page 2 may share Alt+X;
            // two page-less controls on one key may not.
            if (pageOf(owner) < 0 || pageOf(owner) == pageOf(other)) {
                qWarning() << owner->objectName() << "and" << other->objectName() << "share"
                           << keys;
                return false;
            }
        }
        // Recorded only after passing, so every owner of a key stays in its list for later
        // comparisons.
        owners[keys].append(owner);
        return true;
    };
    for (auto* button : screen->findChildren<QAbstractButton*>())
        QVERIFY(own(button->shortcut(), button));
    // QShortcut objects share one table with the buttons, so a button and a QShortcut on the same
    // key clash as well.
    for (auto* shortcut : screen->findChildren<QShortcut*>())
        QVERIFY(own(shortcut->key(), shortcut));
}

void TestAccessibility::gameItemKeysReachTheirControls() {
    ShownGame shown;
    QVERIFY(shown.open());
    frmGame* screen = shown.screen;
    // The page in front takes the shared keys; the pages behind do not.
    const QList<std::tuple<int, const char*, const char*>> expected{
        {1, "cmdEquip", "Alt+E"},          {1, "cmdDrop(0)", "Alt+X"},
        {1, "cmdInformation(0)", "Alt+I"}, {1, "cmdTrade(0)", "Alt+G"},
        {1, "cmdWeaponsNext", "Ctrl+PgDown"}, {2, "cmdPractice", "Alt+K"},
        {2, "cmdDrop(1)", "Alt+X"},        {2, "cmdSpellsUp", "Ctrl+PgUp"},
        {3, "cmdUse", "Alt+U"},            {3, "cmdDrop(2)", "Alt+X"},
        {3, "cmdInformation(2)", "Alt+I"}, {3, "cmdBackPackDown", "Ctrl+PgDown"},
    };
    for (const auto& [tab, name, keys] : expected) {
        auto* button = screen->findChild<QAbstractButton*>(name);
        QVERIFY2(button, name);
        // The page is chosen with Alt and the digit after 1 by the page's number: page 1 gives
        // Alt+2, the key the previous test gives to cmdWeapons, and page 3 gives Alt+4,
        // cmdBackPack.
        QTest::keyClick(screen, Qt::Key(Qt::Key_1 + tab), Qt::AltModifier);
        // The button becoming visible confirms the page switch before its shared key is tried.
        QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 2000);
        const QKeySequence sequence(QString::fromLatin1(keys));
        QCOMPARE(button->shortcut(), sequence);
        QVERIFY2(button->toolTip().contains(sequence.toString(QKeySequence::NativeText)),
                 qPrintable(button->toolTip()));
        // As above, only the spy observes the click, so Drop or Trade take no effect in the game.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        button->setEnabled(true);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(screen, Qt::Key(sequence[0].key()), sequence[0].keyboardModifiers());
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 2000);
    }
}

void TestAccessibility::roomLineKeepsItsKeys() {
    ShownGame shown;
    QVERIFY(shown.open());
    frmGame* screen = shown.screen;
    auto* line = screen->findChild<QLineEdit*>("txtMessage");
    QVERIFY(line);
    // The line's tip must name Alt+L in the platform's native spelling.
    QVERIFY(line->toolTip().contains(QKeySequence("Alt+L").toString(QKeySequence::NativeText)));
    // Both spies record any Alt shortcut that leaks from typed letters: q is Quit's key and c, p
    // and n are the chat buttons'.
    QSignalSpy quit(screen, &frmGame::quitClicked);
    QSignalSpy chat(screen, &frmGame::chatButtonClicked);

    QTest::keyClick(screen, Qt::Key_L, Qt::AltModifier);
    // Focus is polled for up to two seconds, as the shortcut is handled through the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), line, 2000);
    // Letters and digits that are shortcuts with Alt are plain text here.
    QTest::keyClicks(line, "wq15cpn");
    QCOMPARE(line->text(), QStringLiteral("wq15cpn"));
    QCOMPARE(quit.count(), 0);
    QCOMPARE(chat.count(), 0);

    // Escape hands focus back from the line while keeping it inside the screen.
    QTest::keyClick(line, Qt::Key_Escape);
    QVERIFY(QApplication::focusWidget() != line);
    QVERIFY(screen->isAncestorOf(QApplication::focusWidget()));
    // The keyboard is the map's again, so the arrow keys step.
    QVERIFY(screen->mapPart()->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget() == screen);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
