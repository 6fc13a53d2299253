// The real client windows against the reference server on loopback: sign
// up and log in, a second player appears, lobby and personal chat both ways,
// a contact added and deleted, and a player booted by the operator.
#include "ConnectedPlayers.h"
#include "DialogAnswerer.h"
#include "EventPump.h"
#include "ServerFixture.h"
#include "ServerPlayer.h"
#include "SocialModule.h"
#include "frmChat.h"
#include "frmClientMain.h"

#include "CharacterPanel.h"
#include "ContactsPanel.h"
#include "InputLimits.h"
#include "NewUserFlow.h"
#include "frmNewUser.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;
using Player = ServerPlayer;

class TestServerEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void signUpThenLogIn();
    void passwordWithoutUnicodeCapitalLogsIn();
    void lobbyWithTwoPlayers();
    void longPastedLineIsRelayed();
    void everyInputBoxHasALimitTheServerTakes();
};

void TestServerEndToEnd::signUpThenLogIn() {
    ServerFixture server;
    DialogAnswerer answerer;
    Player carl(server.port());
    QVERIFY(carl.started);
    QVERIFY(carl.signUp("carl", "Secret", "SECRET"));

    // The client's own roll passes the server's rules; the account exists.
    QVERIFY(carl.infoShows("An account for CARL has been created successfully."));
    const std::optional<server::Account> account = server.store->find("CARL");
    QVERIFY(account);
    QCOMPARE(account->className, "Necromancer");
    QCOMPARE(account->race, "Half Elf");
    QCOMPARE(account->surname, "Hollow");

    // The credentials wait in the lobby's boxes: Connect logs the new player in.
    QTest::mouseClick(carl.main().cmdConnect(), Qt::LeftButton);
    QVERIFY(carl.context->core().state().LoginAccepted);
    QCOMPARE(carl.gridNames(), QStringList{"CARL"});
    QVERIFY(eventually(
        [&] { return carl.main().panelLabel("lblClassDesc")->text() == "Necromancer"; }));
    QCOMPARE(answerer.texts().filter("could not"), QStringList());
}

void TestServerEndToEnd::passwordWithoutUnicodeCapitalLogsIn() {
    // y with diaeresis and the micro sign have capitals only outside the
    // single-byte set: they stay as typed, on both sides of the wire.
    ServerFixture server;
    DialogAnswerer answerer;
    Player dora(server.port());
    QVERIFY(dora.started);
    const QString password = QString::fromLatin1("\xFF\xB5key");
    QVERIFY(dora.signUp("dora", password, password));
    QVERIFY(dora.infoShows("An account for DORA has been created successfully."));
    QCOMPARE(server.store->checkPassword("DORA", QString::fromLatin1("\xFF\xB5KEY")),
             server::AccountStore::PasswordCheck::Accepted);

    // Typed in the lobby of another client, in lower case as at sign-up.
    Player again(server.port());
    QVERIFY(again.started);
    QVERIFY(again.login("dora", password));
    QCOMPARE(answerer.texts().filter("Invalid"), QStringList());
}

void TestServerEndToEnd::lobbyWithTwoPlayers() {
    ServerFixture server;
    server.addAccount("ANN", "LANTERN");
    server.addAccount("BOB", "EMBER");
    DialogAnswerer answerer;

    Player ann(server.port());
    QVERIFY(ann.started);
    QVERIFY(ann.login("ann", "lantern"));
    QCOMPARE(ann.gridNames(), QStringList{"ANN"});
    QVERIFY(eventually([&] { return ann.main().panelLabel("lblClassDesc")->text() == "Hunter"; }));
    QCOMPARE(ann.main().panelLabel("lblRaceDesc")->text(), "Human");

    // A second player logs in and appears in the first one's grid.
    Player bob(server.port());
    QVERIFY(bob.started);
    QVERIFY(bob.login("Bob", "ember"));
    QCOMPARE(bob.gridNames(), (QStringList{"ANN", "BOB"}));
    QVERIFY(ann.infoShows("BOB just logged in"));
    QCOMPARE(ann.gridNames(), (QStringList{"ANN", "BOB"}));

    // Lobby chat: every player gets the line, the sender included.
    ann.say("Lobby", "Good evening, all");
    QVERIFY(eventually([&] { return bob.transcript().endsWith("ANN - Good evening, all"); }));
    QVERIFY(eventually([&] { return ann.transcript().endsWith("ANN - Good evening, all"); }));

    // Personal chat both ways: Bob opens a chat with Ann from the grid.
    bob.clickGridRow("ANN");
    QTest::mouseClick(bob.chat().cmdContactChat(), Qt::LeftButton);
    QCOMPARE(bob.chat().chatWith(), "ANN");
    bob.say("ANN", "Care for a walk?");
    QVERIFY(bob.transcript().endsWith("BOB - Care for a walk?"));
    QVERIFY(eventually(
        [&] { return ann.context->social().state().sessions().GetChatSessionNumber("BOB") > 0; }));
    ann.say("BOB", "Gladly");
    QVERIFY(ann.transcript().contains("BOB - Care for a walk?"));
    QVERIFY(ann.transcript().endsWith("ANN - Gladly"));
    bob.chat().setChatWith("ANN");
    QVERIFY(eventually([&] { return bob.transcript().endsWith("ANN - Gladly"); }));

    // Ann adds Bob to her contacts from the grid, then deletes him.
    ann.clickGridRow("BOB");
    QVERIFY(ann.chat().cmdContactAdd()->isEnabled());
    answerer.expect(Answer::Yes);
    QTest::mouseClick(ann.chat().cmdContactAdd(), Qt::LeftButton);
    ContactsPanel* panel = ann.chat().contactsPanel();
    QVERIFY(eventually([&] { return panel->lblContactName(1)->text() == "BOB"; }));
    QVERIFY(eventually([&] { return panel->lblContactOnline(1)->text() == "ONLINE"; }));
    // The fresh list that follows the confirmation has come: it weighs the
    // grid's selection again (and would drop a picture's selection made
    // before it).
    QVERIFY(eventually([&] { return ann.chat().cmdContactChat()->isEnabled(); }));
    QCOMPARE(server.store->contactsOf("ANN"), (QList<server::ContactEntry>{{"BOB", 5, false}}));
    ann.chat().show();
    QTest::mouseClick(panel->RoomContactImage(1), Qt::LeftButton);
    QVERIFY(ann.chat().cmdContactDelete()->isEnabled());
    answerer.expect(Answer::Yes);
    QTest::mouseClick(ann.chat().cmdContactDelete(), Qt::LeftButton);
    QVERIFY(eventually([&] { return panel->lblContactOnline(1)->text() == "EMPTY"; }));
    QCOMPARE(server.store->contactsOf("ANN"), QList<server::ContactEntry>());

    // The operator boots Bob: his client tells him and ends; Ann sees him go.
    answerer.clearTexts();
    QCOMPARE(server.console->execute("boot bob"), "BOB booted");
    QVERIFY(eventually([&] { return bob.shell.endCount == 1; }));
    QVERIFY(answerer.texts().contains("You have been booted by Gloomveil Admin!"));
    QVERIFY(ann.infoShows("BOB just logged out"));
    QCOMPARE(ann.gridNames(), QStringList{"ANN"});
    QCOMPARE(ann.shell.endCount, 0);
}

void TestServerEndToEnd::longPastedLineIsRelayed() {
    ServerFixture server;
    server.addAccount("ANN", "LANTERN");
    server.addAccount("BOB", "EMBER");
    DialogAnswerer answerer;
    Player ann(server.port());
    Player bob(server.port());
    QVERIFY(ann.started && bob.started);
    QVERIFY(ann.login("ann", "lantern"));
    QVERIFY(bob.login("bob", "ember"));

    // A page of text pasted into the box: the box keeps what the server takes.
    QLineEdit* box = ann.chat().txtChatMessage(0);
    box->insert(QString(40000, QLatin1Char('w')));
    QCOMPARE(box->text().size(), limits::ChatLineLength);
    ann.say("Lobby", box->text());
    const QString line = "ANN - " + QString(limits::ChatLineLength, QLatin1Char('w'));
    QVERIFY(eventually([&] { return bob.transcript().endsWith(line); }));
    QCOMPARE(ann.shell.endCount, 0);
    QVERIFY(ann.context->core().connection().isConnected());
}

void TestServerEndToEnd::everyInputBoxHasALimitTheServerTakes() {
    ServerFixture server;
    DialogAnswerer answerer;
    Player carl(server.port());
    QVERIFY(carl.started);
    QTest::mouseClick(carl.main().cmdNewUser(), Qt::LeftButton);
    QVERIFY(carl.context->character().newUser().window());
    const QList<QWidget*> windows{&carl.main(), &carl.chat(),
                                  carl.context->character().newUser().window()};
    int boxes = 0;
    for (QWidget* window : windows) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // A date box's text is fixed by its format.
            if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                continue;
            ++boxes;
            QVERIFY2(box->maxLength() <= limits::ChatLineLength,
                     qPrintable(box->objectName() + " in " + window->objectName()));
        }
    }
    QVERIFY(boxes > 0);
}

QTEST_MAIN(TestServerEndToEnd)
#include "tst_server_e2e.moc"
