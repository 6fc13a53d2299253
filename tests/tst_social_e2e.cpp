// Clans and trades with two real clients against the reference server and
// its demo world on loopback: a clan formed, joined, talked in and left; a
// sword traded for 50 gold with both screens and the store agreeing; and a
// trade whose partner drops halfway leaving both as they were.
#include "AccountStore.h"
#include "ChatLinePart.h"
#include "ClanStore.h"
#include "ClientContext.h"
#include "DialogAnswerer.h"
#include "GroupPanel.h"
#include "InGame.h"
#include "SessionState.h"
#include "TradePage.h"
#include "WorldState.h"
#include "WorldStore.h"
#include "frmChat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

/// ANN and BOB in the demo world, both on the start square.
struct TwoPlayers {
    TwoPlayers()
        : server([](server::ServerSettings& s) {
            s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD);
        })
        , annClient(std::make_unique<ServerPlayer>(server.port()))
        , bobClient(std::make_unique<ServerPlayer>(server.port())) {
        server.addAccount("ANN", "LANTERN");
        server.addAccount("BOB", "EMBER");
        ready = annClient->started && bobClient->started && annClient->login("ann", "lantern") &&
                bobClient->login("bob", "ember") && ann.enter() && bob.enter() && eventually([&] {
                    return ann.people().contains("BOB") && bob.people().contains("ANN");
                });
    }

    /// The chat window of a player opened on a panel from the game screen.
    frmChat& openChat(InGame& who, int button) {
        QTest::mouseClick(who.screen()->chatLine().chatButton(button), Qt::LeftButton);
        return who.player.chat();
    }
    GroupPanel& clanPanel(InGame& who) { return who.player.chat().groupPanel(GroupKind::Clan); }
    /// Types over what a button prefilled and presses Enter.
    void typeAndEnter(QLineEdit* box, const QString& text) {
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    /// What the store holds.
    qint64 storedGold(const char* name) { return server.store->find(name)->gold; }
    bool storedOwns(const char* name, const QString& id) {
        server::WorldStore store(server.settings.dataFolder);
        QString error;
        if (!store.open(&error))
            return false;
        const auto c = store.find(name);
        return c && std::any_of(c->carried.cbegin(), c->carried.cend(),
                                [&](const server::CarriedItem& i) { return i.identifier == id; });
    }

    /// ANN sells her sword to BOB for 50 gold, up to both offers shown.
    QString offerSwordForFifty() { return offerSwordForGold(ann, bob, QStringLiteral("50")); }

    ServerFixture server;
    DialogAnswerer answerer;
    std::unique_ptr<ServerPlayer> annClient;
    std::unique_ptr<ServerPlayer> bobClient;
    InGame ann{*annClient};
    InGame bob{*bobClient};
    bool ready = false;
};

} // namespace

class TestSocialEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void aClanFormedJoinedAndLeft();
    void aSwordForFiftyGold();
    void aPartnerWhoDropsHalfway();
};

void TestSocialEndToEnd::aClanFormedJoinedAndLeft() {
    TwoPlayers p;
    QVERIFY(p.ready);

    // ANN founds the clan from its panel.
    frmChat& annChat = p.openChat(p.ann, 0);
    QTest::mouseClick(p.clanPanel(p.ann).cmdCreate(), Qt::LeftButton);
    p.typeAndEnter(annChat.txtChatMessage(1), "Lantern Guard");
    QVERIFY(eventually([&] { return annChat.lblClanName()->text() == "Lantern Guard"; }));
    QCOMPARE(p.clanPanel(p.ann).members(), QStringList{"ANN (Leader)"});

    // She chooses BOB in the players grid and invites him.
    p.openChat(p.ann, 2);
    p.annClient->clickGridRow("BOB");
    p.openChat(p.ann, 0);
    QTest::mouseClick(p.clanPanel(p.ann).cmdInvite(), Qt::LeftButton);
    QCOMPARE(annChat.txtChatMessage(1)->text(), QString("//CLANINVITE BOB"));
    QTest::keyClick(annChat.txtChatMessage(1), Qt::Key_Return);

    // BOB joins from his clan panel.
    frmChat& bobChat = p.openChat(p.bob, 0);
    GroupPanel& bobPanel = p.clanPanel(p.bob);
    QVERIFY(eventually([&] { return bobPanel.cmdCreate()->text() == "Join Clan"; }));
    QTest::mouseClick(bobPanel.cmdCreate(), Qt::LeftButton);
    QVERIFY(eventually([&] { return bobPanel.members().size() == 2; }));
    QCOMPARE(bobPanel.members(), (QStringList{"ANN (Leader)", "BOB"}));
    QCOMPARE(p.bobClient->context->core().state().CurrentClanName, QString("Lantern Guard"));
    QVERIFY(eventually([&] { return p.clanPanel(p.ann).members().contains("BOB"); }));

    // They talk in the clan line; each line reaches both transcripts.
    p.typeAndEnter(bobChat.txtChatMessage(1), "Glad to be here");
    QVERIFY(eventually([&] {
        return annChat.txtChatText(1)->toPlainText().contains("BOB - Glad to be here") &&
               bobChat.txtChatText(1)->toPlainText().contains("BOB - Glad to be here");
    }));
    p.openChat(p.ann, 0);
    p.typeAndEnter(annChat.txtChatMessage(1), "Welcome");
    QVERIFY(eventually(
        [&] { return bobChat.txtChatText(1)->toPlainText().contains("ANN - Welcome"); }));

    // BOB leaves, after saying yes.
    p.openChat(p.bob, 0);
    p.answerer.expect(Answer::Yes);
    QTest::mouseClick(bobPanel.cmdLeave(), Qt::LeftButton);
    QVERIFY(eventually([&] {
        return p.bobClient->context->core().state().CurrentClanName == "NO CLAN" &&
               p.clanPanel(p.ann).members() == QStringList{"ANN (Leader)"};
    }));
    QCOMPARE(bobPanel.cmdCreate()->text(), QString("Create Clan"));

    // The store keeps the clan with ANN alone in it.
    server::ClanStore clans(p.server.settings.dataFolder);
    QString error;
    QVERIFY2(clans.open(&error), qPrintable(error));
    QCOMPARE(clans.groupOf("ANN")->members, QStringList{"ANN"});
    QVERIFY(!clans.groupOf("BOB"));
}

void TestSocialEndToEnd::aSwordForFiftyGold() {
    TwoPlayers p;
    QVERIFY(p.ready);
    QVERIFY(eventually([&] { return p.ann.screen()->goldLabel() == "100"; }));
    const QString sword = p.offerSwordForFifty();
    QVERIFY(!sword.isEmpty());

    // ANN accepts BOB's offer; BOB finalises.
    QVERIFY(closeTheDeal(p.ann, p.bob));

    // Both screens, then the store.
    QVERIFY(eventually([&] {
        return p.ann.screen()->goldLabel() == "150" && p.bob.screen()->goldLabel() == "50" &&
               p.bob.hasWeapon(sword) && !p.ann.hasWeapon(sword);
    }));
    TradePage& annPage = *p.ann.screen()->tradePage();
    QCOMPARE(annPage.lblTradeMessage()->text(), QString(TradePage::IdleText));
    QVERIFY(annPage.cmdTradeAccept()->isHidden());
    QCOMPARE(p.storedGold("ANN"), qint64(150));
    QCOMPARE(p.storedGold("BOB"), qint64(50));
    QVERIFY(p.storedOwns("BOB", sword));
    QVERIFY(!p.storedOwns("ANN", sword));
}

void TestSocialEndToEnd::aPartnerWhoDropsHalfway() {
    TwoPlayers p;
    QVERIFY(p.ready);
    const QString sword = p.offerSwordForFifty();
    QVERIFY(!sword.isEmpty());

    // BOB's connection goes before anyone accepts.
    p.bobClient->context->core().connection().close();
    TradePage& annPage = *p.ann.screen()->tradePage();
    QVERIFY(eventually([&] { return annPage.lblTradeMessage()->text() == TradePage::IdleText; }));
    QVERIFY(annPage.cmdTradeAccept()->isHidden());
    QCOMPARE(p.ann.screen()->goldLabel(), QString("100"));
    QVERIFY(p.ann.hasWeapon(sword));
    QCOMPARE(p.storedGold("ANN"), qint64(100));
    QCOMPARE(p.storedGold("BOB"), qint64(100));
    QVERIFY(p.storedOwns("ANN", sword));
    QVERIFY(!p.storedOwns("BOB", sword));
}

QTEST_MAIN(TestSocialEndToEnd)
#include "tst_social_e2e.moc"
