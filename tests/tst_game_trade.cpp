// Trading with another player in the client: the gold box's rules and the
// offer's texts as tables; then the trade page of the real game screen
// against a scripted server on loopback, clicked as a player clicks it.
#include "CarriedPages.h"
#include "ClientContext.h"
#include "ClientCore.h"
#include "GameLobby.h"
#include "GameTabs.h"
#include "PeopleColumn.h"
#include "RaisedError.h"
#include "SessionState.h"
#include "SlotPicture.h"
#include "TradeController.h"
#include "TradePage.h"
#include "TradeRules.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

// The program folder handed to every Trading's GameLobby, fixed at build time.
const QString ProgramFolder = QStringLiteral(PELLORIN_PROGRAM_DIR);

// Builds one person entry for a ROOM-PEOPLE line: the name, "^", the portrait and a fixed tail
// that is the same for every person. For example, person("ALICE", "12") gives
// "ALICE^12@False|3_1+0}False}False".
QByteArray person(const QByteArray& name, const QByteArray& portrait) {
    return name + "^" + portrait + "@False|3_1+0}False}False";
}

/// BOB in the game at 010;010 with ALICE (portrait 12) and CARL in his room,
/// a sword, a spell and a torch, and 120 gold.
struct Trading {
    // Each step runs only if the one before it succeeded, and ready stays false otherwise, so
    // every test checks t.ready before it touches the screen.
    Trading() {
        if (!lobby.loggedIn)
            return;
        // The ROOM-PEOPLE line served below names room 010;010, so BOB's location is set to match
        // before the game starts.
        lobby.context->world().CurrentLocation = QStringLiteral("010;010");
        // Starting the game must send exactly "WHEREAMI:#"; any other output leaves ready false.
        if (!lobby.startGame() || !lobby.sentExactly("WHEREAMI:#"))
            return;
        // The scripted answers are the carried list (gold G1 with 120, the sword C1, the spell C2
        // and the torch C3) and the room with BOB, ALICE and CARL in that order. The tests read
        // ALICE at slot 1, the 120 gold in hand, the sword's repair of 90 and the spell's level of
        // 3 from here. The client must then answer with exactly "DELETE-GOLD:G1#".
        ready = lobby.serve({"ITEMS-CARRIED:BOB~57|G1@GOLD!120\xAC"
                             "0%100+0$0"
                             "~1|C1@WEAPONS!Short sword\xAC"
                             "0%90+12$0"
                             "~46|C2@SPELLS!Firebolt\xAC"
                             "0%70+15$3"
                             "~58|C3@BACKPACK!Torch\xAC"
                             "0%100+0$0^",
                             "ROOM-PEOPLE:010;010~" + person("BOB", "4") + "~" +
                                 person("ALICE", "12") + "~" + person("CARL", "9")}) &&
                lobby.sentExactly("DELETE-GOLD:G1#");
    }
    frmGame& screen() { return *lobby.screen(); }
    TradePage& page() { return *screen().tradePage(); }
    // The people column's start-trade button; it stays hidden until a player is selected or
    // someone asks to trade.
    QPushButton* startButton() { return screen().peopleColumn()->cmdStartTrade(); }
    /// The player clicks the person at the slot: the target buttons show.
    void select(int slot) {
        // Slot 1 is ALICE, because of the order the room's people were served in.
        QTest::mouseClick(screen().peopleColumn()->RoomPlayerImage(slot), Qt::LeftButton);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    /// The status, accept and cancel captions, each "-" when hidden.
    QString state() {
        // isHidden is true only for a widget that was hidden itself, so this works even when the
        // game window is not shown on screen, where isVisible would be false for everything.
        const auto shown = [](QWidget* w, const QString& text) {
            return w->isHidden() ? QString("-") : text;
        };
        // The three parts are joined with " | ". For example, Idle reads "You must select a player
        // to trade with. | - | -": the message is shown and both buttons are hidden.
        return shown(page().lblTradeMessage(), page().lblTradeMessage()->text()) + " | " +
               shown(page().cmdTradeAccept(), page().cmdTradeAccept()->text()) + " | " +
               shown(page().cmdTradeCancel(), page().cmdTradeCancel()->text());
    }
    /// Selects slot k of a carried page as the player does and presses its
    /// Trade button.
    void putOnTable(CarriedPage which, int slot) {
        CarriedPages& pages = *screen().carriedPages();
        // The index k serves both the carried pages and the tabs: Weapons is 0, Spells is 1 and
        // anything else (the backpack) is 2. The tab buttons sit one higher, at 1, 2 and 3.
        const int k = which == CarriedPage::Weapons ? 0 : which == CarriedPage::Spells ? 1 : 2;
        QTest::mouseClick(screen().tabs().tabButton(k + 1), Qt::LeftButton);
        if (which == CarriedPage::Spells) {
            // Choosing a spell belongs to casting; this is how it leaves the page.
            pages.selectSlot(which, slot);
            // The spell page's Trade button is enabled by hand because no click on the page
            // enables it here. The weapon and backpack pages below are selected by a real click on
            // the slot.
            pages.cmdTrade(1)->setEnabled(true);
        } else {
            QTest::mouseClick(which == CarriedPage::Weapons ? pages.CarriedItem(slot)
                                                            : pages.BackPack(slot),
                              Qt::LeftButton);
        }
        // Pressing Trade puts the item on the table and switches to the trade tab, as makingOffers
        // checks.
        QTest::mouseClick(pages.cmdTrade(k), Qt::LeftButton);
    }
    /// ALICE asks, BOB opens the page and accepts.
    bool acceptAlice() {
        // The request carries the number 3, but ALICE's own portrait (12) is used because she is
        // in the room.
        if (!lobby.serve("TRADEREQ:ALICE~3"))
            return false;
        // With a request pending, the start button only opens the trade page and sends nothing.
        click(startButton());
        click(page().cmdTradeAccept());
        // Accepting must send exactly "TRADEACCEPT:ALICE#"; otherwise the helper reports failure.
        return lobby.sentExactly("TRADEACCEPT:ALICE#");
    }

    // Declared before ready and built before the constructor body runs, so the body can read
    // lobby.loggedIn.
    GameLobby lobby{ProgramFolder};
    bool ready = false;
};

// The state() string of a trade page with no trade going.
const QString Idle = "You must select a player to trade with. | - | -";

} // namespace

// Each private slot is one test; a slot named with _data fills the rows its partner runs once
// each.
class TestGameTrade : public QObject {
    Q_OBJECT
private slots:
    // the rules
    void gold_data();
    void gold();
    void partnerOffers_data();
    void partnerOffers();

    // on the screen, over the wire
    void askingTheSelectedPlayer();
    void aRequestFromSomeone_data();
    void aRequestFromSomeone();
    void makingOffers();
    void theirOfferAsShown_data();
    void theirOfferAsShown();
    void acceptingAndFinalising();
    void endedByEitherSide_data();
    void endedByEitherSide();
    void aDeadPlayerCannotTrade();
    void anUnknownCaption();
};

// ---- the rules

void TestGameTrade::gold_data() {
    // The action column picks the rule: "+" raises the gold, "-" lowers it, and any other value
    // clamps the typed box to the gold in hand.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("inHand");
    QTest::addColumn<QString>("after");
    // Raising by one: a box of 4 with 5 in hand becomes 5, and a box already at 5 stays at 5.
    QTest::newRow("+ below the gold in hand") << "+"
                                              << "4"
                                              << "5"
                                              << "5";
    QTest::newRow("+ stops at the gold in hand") << "+"
                                                 << "5"
                                                 << "5"
                                                 << "5";
    QTest::newRow("- at 0 stays 0") << "-"
                                    << "0"
                                    << "5"
                                    << "0";
    QTest::newRow("- one less") << "-"
                                << "3"
                                << "5"
                                << "2";
    // Clamping: 9999 with 120 in hand becomes 120, -3 becomes 0, and an empty box stays empty
    // rather than turning into a number.
    QTest::newRow("typed beyond the gold in hand") << "leave"
                                                   << "9999"
                                                   << "120"
                                                   << "120";
    QTest::newRow("typed below 0") << "leave"
                                   << "-3"
                                   << "120"
                                   << "0";
    QTest::newRow("typed within") << "leave"
                                  << "17"
                                  << "120"
                                  << "17";
    QTest::newRow("empty box") << "leave"
                               << ""
                               << "120"
                               << "";
}

void TestGameTrade::gold() {
    QFETCH(QString, action);
    QFETCH(QString, box);
    QFETCH(QString, inHand);
    QFETCH(QString, after);
    // The dispatch matches the action column: "+" calls raisedGold, "-" calls loweredGold, and
    // everything else calls clampedGold.
    const QString result = action == "+"   ? raisedGold(box, inHand)
                           : action == "-" ? loweredGold(box)
                                           : clampedGold(box, inHand);
    QCOMPARE(result, after);
}

void TestGameTrade::partnerOffers_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("repair");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("description"); // "-": none given
    // The fields are separated by "~": the item is the third, the repair the fourth, the picture
    // the seventh and the description the rest. So "ANN~W~C1~90~0~0~1~Short sword" gives C1, 90, 1
    // and "Short sword".
    QTest::newRow("a sword") << "ANN~W~C1~90~0~0~1~Short sword"
                             << "C1" << 90 << 1 << "Short sword";
    // Everything after the seventh "~" is the description, so "Torch~lit" keeps its tilde.
    QTest::newRow("a description holding ~") << "ANN~B~C3~100~0~5~58~Torch~lit"
                                             << "C3" << 100 << 58 << "Torch~lit";
    // An empty item with -1 for repair and picture, and a last field of -1, is expected to parse
    // as no description at all.
    QTest::newRow("gold alone") << "ANN~~~-1~0~50~-1~-1"
                                << "" << -1 << -1 << "-";
}

void TestGameTrade::partnerOffers() {
    QFETCH(QString, payload);
    QFETCH(QString, item);
    QFETCH(int, repair);
    QFETCH(int, picture);
    QFETCH(QString, description);
    const PartnerOffer offer = parsePartnerOffer(payload);
    QCOMPARE(offer.item, item);
    QCOMPARE(offer.repair, repair);
    QCOMPARE(offer.picture, picture);
    QCOMPARE(offer.hasDescription ? offer.description : QString("-"), description);
    // A payload with only seven fields, and so no description, must throw RaisedError.
    QVERIFY_THROWS_EXCEPTION(RaisedError, parsePartnerOffer("ANN~W~C1~90~0~0~1"));
}

// ---- on the screen

void TestGameTrade::askingTheSelectedPlayer() {
    Trading t;
    QVERIFY(t.ready);
    // The button that asks shows for a player selected.
    QVERIFY(t.startButton()->isHidden());
    t.select(1);
    QVERIFY(!t.startButton()->isHidden());
    t.click(t.startButton());
    QVERIFY(t.lobby.sentExactly("TRADEWITH:ALICE#"));
    QCOMPARE(t.state(), "Waiting for player to accept trade | - | Withdraw");
    QCOMPARE(t.page().lblTradePlayer()->text(), QString("ALICE"));
    // The portrait 12 comes from ALICE's entry in the room list.
    QCOMPARE(t.page().pctTradeWith()->pictureNumber(), 12);
    QVERIFY(!t.page().txtTradeGold(1)->isHidden());
    QCOMPARE(t.lobby.scrollTexts().last(), QString("Waiting for player to accept trade"));

    // Pressed again while waiting: only the page opens.
    t.screen().selectTab(0);
    t.click(t.startButton());
    QCOMPARE(t.screen().currentTab(), frmGame::TradeTab);
    QVERIFY(t.lobby.sentExactly(""));
}

void TestGameTrade::aRequestFromSomeone_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("picture");
    // ALICE is in the room, so her listed portrait 12 wins over the number 3 that the request
    // carries.
    QTest::newRow("in the room: his own picture") << QByteArray("TRADEREQ:ALICE~3") << 12;
    // DORA is not in the room, so the number 3 from the request is used.
    QTest::newRow("not in the room: the number sent") << QByteArray("TRADEREQ:DORA~3") << 3;
}

void TestGameTrade::aRequestFromSomeone() {
    QFETCH(QByteArray, request);
    QFETCH(int, picture);
    Trading t;
    QVERIFY(t.ready);
    QVERIFY(t.lobby.serve(request));
    QVERIFY(!t.startButton()->isHidden());
    QCOMPARE(t.page().pctTradeWith()->pictureNumber(), picture);
    QCOMPARE(t.state(), "Player would like to trade with you.  Do you accept? | Accept | Decline");
    t.click(t.startButton());
    QVERIFY(t.lobby.sentExactly(""));
    QCOMPARE(t.page().txtTradeGold(0)->text(), QString("0"));
    QVERIFY(t.page().cmdAddGold()->isEnabled());
    t.click(t.page().cmdTradeAccept());
    // "TRADEREQ:" is 9 characters long, so the name runs from index 9 up to the first "~". For
    // "TRADEREQ:ALICE~3", indexOf('~') is 14 and mid(9, 5) gives "ALICE".
    QVERIFY(t.lobby.sentExactly("TRADEACCEPT:" + request.mid(9, request.indexOf('~') - 9) + "#"));
    QCOMPARE(t.state(), "Now you have accepted to trade.  Select your item and gold and click "
                        "'Make Offer' | Accept Offer | Withdraw");
    QVERIFY(!t.page().cmdTradeAccept()->isEnabled());
    QVERIFY(t.page().cmdMakeOffer()->isEnabled());
}

void TestGameTrade::makingOffers() {
    Trading t;
    QVERIFY(t.ready);
    QVERIFY(t.acceptAlice());

    // Nothing on the table: nothing goes.
    t.click(t.page().cmdMakeOffer());
    QVERIFY(t.lobby.sentExactly(""));
    QCOMPARE(t.lobby.scrollTexts().last(), QString("You have not selected anything to offer."));

    // Gold is stepped within the gold in hand.
    t.page().txtTradeGold(0)->setText("119");
    // Starting from 119 with 120 in hand, three clicks stop at 120.
    for (int i = 0; i < 3; ++i)
        t.click(t.page().cmdAddGold());
    QCOMPARE(t.page().txtTradeGold(0)->text(), QString("120"));

    // A spell, then the sword: the last one put down is on the table.
    t.putOnTable(CarriedPage::Spells, 0);
    QCOMPARE(t.page().TradeItemLevel(0)->text(), QString("3"));
    // The sword replaces the spell on the table and hides the level label, but the level box keeps
    // the 3 the spell left there.
    t.putOnTable(CarriedPage::Weapons, 0);
    QCOMPARE(t.page().pctTradeItem(0)->tag(), QString("C1"));
    QCOMPARE(t.page().lblTradeItemDesc(0)->text(), QString("Short sword"));
    QVERIFY(t.page().TradeItemLevel(0)->isHidden());
    QCOMPARE(t.screen().currentTab(), frmGame::TradeTab);

    t.click(t.page().cmdMakeOffer());
    // The level is the level box's, as the spell left it.
    QVERIFY(t.lobby.sentExactly("MAKEOFFER:ALICE~W~C1~90~3~120#"));
    QCOMPARE(t.state(), "Waiting for players response to your offer. | Accept Offer | Withdraw");
    QVERIFY(!t.page().cmdMakeOffer()->isEnabled());
    QVERIFY(!t.page().txtTradeGold(0)->isEnabled());
    // No offer of hers to accept yet.
    QVERIFY(!t.page().cmdTradeAccept()->isEnabled());
}

void TestGameTrade::theirOfferAsShown_data() {
    QTest::addColumn<QByteArray>("offer");
    QTest::addColumn<bool>("item");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<bool>("level");
    QTest::addColumn<QString>("description");
    // The item column says the picture is shown, bar says the repair bar is shown, and level says
    // the level is shown.
    QTest::newRow("a weapon") << QByteArray("MAKEOFFER:ALICE~W~C7~80~0~5~1~Axe") << true << true
                              << false << "Axe";
    QTest::newRow("a spell: bar and level")
        << QByteArray("MAKEOFFER:ALICE~S~C8~60~2~0~47~Frost") << true << true << true << "Frost";
    QTest::newRow("a backpack item: neither")
        << QByteArray("MAKEOFFER:ALICE~B~C9~100~0~0~58~Torch") << true << false << false << "Torch";
    // A repair of -1 together with an empty item means gold alone, so the picture, the bar and the
    // level all stay hidden.
    QTest::newRow("repair -1: no bar")
        << QByteArray("MAKEOFFER:ALICE~W~~-1~0~50~-1~-1") << false << false << false << "";
    QTest::newRow("markup stays text") << QByteArray("MAKEOFFER:ALICE~B~C9~100~0~0~58~<b>Torch</b>")
                                       << true << false << false << "<b>Torch</b>";
}

void TestGameTrade::theirOfferAsShown() {
    QFETCH(QByteArray, offer);
    QFETCH(bool, item);
    QFETCH(bool, bar);
    QFETCH(bool, level);
    QFETCH(QString, description);
    Trading t;
    QVERIFY(t.ready);
    QVERIFY(t.acceptAlice());
    QVERIFY(t.lobby.serve(offer));
    TradePage& p = t.page();
    QCOMPARE(!p.pctTradeItem(1)->isHidden(), item);
    QCOMPARE(!p.prgTradeStateOfRepair(1)->isHidden(), bar);
    QCOMPARE(!p.TradeItemLevel(1)->isHidden(), level);
    QCOMPARE(p.lblTradeItemDesc(1)->text(), description);
    // The description is shown as plain text, so markup in it appears literally.
    QCOMPARE(p.lblTradeItemDesc(1)->textFormat(), Qt::PlainText);
    QCOMPARE(p.lblTradeTitle(1)->text(), QString("Player has made an offer."));
    QCOMPARE(t.state(), "- | Accept Offer | Decline");
    // Her offer is there, his own not yet: nothing to accept.
    QVERIFY(!p.cmdTradeAccept()->isEnabled());
    p.txtTradeGold(0)->setText("10");
    t.click(p.cmdMakeOffer());
    // An offer of gold alone sends an empty page and item, a repair of 0, an empty level and the
    // gold of 10.
    QVERIFY(t.lobby.sentExactly("MAKEOFFER:ALICE~~~0~~10#"));
    // Accept is enabled only once both sides have an offer on the table.
    QVERIFY(p.cmdTradeAccept()->isEnabled());
}

void TestGameTrade::acceptingAndFinalising() {
    Trading t;
    QVERIFY(t.ready);
    QVERIFY(t.acceptAlice());
    TradePage& p = t.page();
    t.putOnTable(CarriedPage::Backpack, 0);
    t.click(p.cmdMakeOffer());
    // A backpack item sends an empty level; gold 0 is sent because the box was never changed.
    QVERIFY(t.lobby.sentExactly("MAKEOFFER:ALICE~B~C3~100~~0#"));
    QVERIFY(t.lobby.serve("MAKEOFFER:ALICE~W~C7~80~0~25~1~Axe"));

    // She accepts his offer: he finalises with both sides as they stand.
    QVERIFY(t.lobby.serve("MAKEDEAL:"));
    QCOMPARE(t.state(), "Player has accepted your offer. | Finalise Deal | Decline");
    QVERIFY(p.cmdMakeOffer()->isHidden());
    t.click(p.cmdTradeAccept());
    // The message holds his item, repair and gold (C3, 100, 0), then hers (C7, 80, 25). The 25 is
    // the sixth field of her MAKEOFFER.
    QVERIFY(t.lobby.sentExactly("TRADEITEMS:ALICE~C3~100~0~C7~80~25#"));
    // Finalising resets the page and clears the selected person (-1) straight away, before the
    // server answers.
    QCOMPARE(t.screen().currentTab(), 0);
    QCOMPARE(p.lblTradeMessage()->text(), QString(TradePage::IdleText));
    QVERIFY(!p.cmdTradeAccept()->isEnabled() && !p.cmdTradeCancel()->isEnabled());
    QVERIFY(p.pctTradeItem(0)->isHidden() && p.pctTradeItem(0)->tag().isEmpty());
    QCOMPARE(t.lobby.context->world().Lists.SelectedPersonSlot, -1);

    // The server's word clears the page; the lists follow by their own commands.
    QVERIFY(t.lobby.serve("TRADEFINAL:"));
    QCOMPARE(t.state(), Idle);
    QCOMPARE(p.lblTradeItemDesc(0)->text(), QString(TradePage::NoItemText));
}

void TestGameTrade::endedByEitherSide_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("told");
    // The how column says who ends the trade: "withdraw" and "decline" are clicks on the cancel
    // button, and any other value is a server line served as it is. An empty sent value means
    // nothing may go out.
    QTest::newRow("he withdraws") << "withdraw" << QByteArray("TRADEWITHDRAW:ALICE#")
                                  << "You have withdrawn from the trade";
    QTest::newRow("he declines her offer")
        << "decline" << QByteArray("TRADEDECLINE:ALICE#") << "You have declined to trade";
    QTest::newRow("she withdraws")
        << "TRADEWITHDRAW:" << QByteArray() << "Player has withdrawn from the trade.";
    QTest::newRow("she declines") << "TRADEDECLINE:" << QByteArray()
                                  << "Player has declined your offer to trade.";
}

void TestGameTrade::endedByEitherSide() {
    QFETCH(QString, how);
    QFETCH(QByteArray, sent);
    QFETCH(QString, told);
    Trading t;
    QVERIFY(t.ready);
    QVERIFY(t.acceptAlice());
    // Her offer has to come first so that the cancel button reads Decline instead of Withdraw.
    if (how == "decline")
        QVERIFY(t.lobby.serve("MAKEOFFER:ALICE~W~C7~80~0~25~1~Axe"));
    if (how == "withdraw" || how == "decline")
        t.click(t.page().cmdTradeCancel());
    else
        QVERIFY(t.lobby.serve(how.toLatin1()));
    QVERIFY(t.lobby.sentExactly(sent));
    QCOMPARE(t.lobby.scrollTexts().last(), told);
    // Whichever side ends it, and however, the page returns to the same idle state and the Trade
    // tab is left for tab 0.
    QCOMPARE(t.state(), Idle);
    QCOMPARE(t.screen().currentTab(), 0);
    QVERIFY(t.page().pctTradeItem(1)->isHidden());
    QVERIFY(t.page().cmdMakeOffer()->isHidden());
    QVERIFY(t.startButton()->isHidden());
    QCOMPARE(t.page().lblTradeTitle(1)->text(), QString("Offers"));
}

void TestGameTrade::aDeadPlayerCannotTrade() {
    Trading t;
    QVERIFY(t.ready);
    QVERIFY(t.lobby.serve("TRADEREQ:ALICE~3"));
    t.click(t.startButton());
    // Killed: the session holds him dead until he re-spawns.
    t.lobby.context->core().state().PlayerDead = true;
    // Accept and cancel are both pressed after death; neither sends anything, and Accept keeps its
    // caption.
    t.click(t.page().cmdTradeAccept());
    t.click(t.page().cmdTradeCancel());
    QVERIFY(t.lobby.sentExactly(""));
    QCOMPARE(t.page().cmdTradeAccept()->text(), QString("Accept"));
}

void TestGameTrade::anUnknownCaption() {
    Trading t;
    QVERIFY(t.ready);
    QVERIFY(t.acceptAlice());
    // A caption the controller does not know, set on an enabled Accept button.
    t.page().cmdTradeAccept()->setText("Shake Hands");
    t.page().cmdTradeAccept()->setEnabled(true);
    // The answer is set up before the click, because the dialog comes up during the click and is
    // answered with Enter.
    t.lobby.answerer.expect(Answer::Enter);
    t.click(t.page().cmdTradeAccept());
    QVERIFY(t.lobby.sentExactly(""));
    QCOMPARE(t.lobby.answerer.texts().last(), QString(TradeController::CaptionChangedText));
}

// Q_OBJECT is declared in this .cpp file, so its moc output is included below. QTEST_MAIN supplies
// the main function that runs every slot.
QTEST_MAIN(TestGameTrade)
#include "tst_game_trade.moc"
