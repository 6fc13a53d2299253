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
#include <QtTest>

#include <functional>
#include <memory>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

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

QString describe(QAccessibleInterface* control) {
    const QObject* object = control->object();
    return QStringLiteral("%1 (%2)").arg(
        object ? object->objectName() : QStringLiteral("?"),
        QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(control->role())));
}

void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int depth) {
    if (!node || depth > 40 || node->state().invisible)
        return;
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
    for (int guard = 0; widget && guard < 500; ++guard) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            names.append(widget->objectName());
        widget = widget->nextInFocusChain();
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
        QTest::mouseClick(main().cmdNewUser(), Qt::LeftButton);
        return context->character().newUser().window();
    }
};

/// One window under test with whatever keeps it alive.
struct OpenWindow {
    std::shared_ptr<void> owner;
    QWidget* window = nullptr;
};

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

void TestAccessibility::everyControlHasAName() {
    QFETCH(QString, window);
    const OpenWindow open = openWindow(window);
    QVERIFY(open.window);
    open.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    const QStringList unnamed = unnamedControls(open.window);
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
    const OpenWindow open = openWindow(window);
    QVERIFY(open.window);
    auto* edit = open.window->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(read);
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
    open.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    auto* start = open.window->findChild<QWidget*>(first);
    QVERIFY(start);
    QCOMPARE(tabChain(start), order);
}

void TestAccessibility::messageAnswersAreKeyboardButtons() {
    frmMessage dialog;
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), no);
    QTest::keyClick(no, Qt::Key_Space);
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
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!notice.isVisible());
    QCOMPARE(notice.answer(), true);
}

void TestAccessibility::lobbyShortcutsAreShownAndDistinct() {
    LobbyFixture lobby;
    DialogAnswerer answerer;
    QVERIFY(lobby.start(answerer));
    const QList<std::pair<const char*, const char*>> expected{
        {"cmdConnect", "Alt+C"},    {"cmdNewUser", "Alt+N"},   {"cmdQuit", "Alt+Q"},
        {"cmdDisconnect", "Alt+D"}, {"cmdStartGame", "Alt+S"}, {"cmdPlayerDetails", "Alt+P"},
        {"cmdWhatsNew", "Alt+W"}};
    for (const auto& [name, keys] : expected) {
        auto* button = lobby.main().findChild<QAbstractButton*>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->shortcut(), QKeySequence(keys));
        QVERIFY2(button->toolTip().contains(button->shortcut().toString(QKeySequence::NativeText)),
                 qPrintable(button->toolTip()));
        // The caption stays as it is: the shortcut is not drawn into it.
        QVERIFY(!button->text().contains('&'));
    }
    // Two controls on one key would make Qt activate neither.
    QHash<QKeySequence, QString> owners;
    for (auto* button : lobby.main().findChildren<QAbstractButton*>()) {
        if (button->shortcut().isEmpty())
            continue;
        QVERIFY2(!owners.contains(button->shortcut()),
                 qPrintable(button->objectName() + " and " + owners.value(button->shortcut())));
        owners.insert(button->shortcut(), button->objectName());
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
