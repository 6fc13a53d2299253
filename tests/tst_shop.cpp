// The shop: the stock list read into the grid, and the shop window over the
// game screen against a scripted server: choosing rows, the shopkeeper's
// questions, buying, other players' purchases, movement held while the
// shop is active, and leaving by the shop's way out.
#include "CarriedPages.h"
#include "ClientContext.h"
#include "GameLobby.h"
#include "GameModule.h"
#include "InformationPanel.h"
#include "MapPart.h"
#include "ScriptedPeer.h"
#include "ShopController.h"
#include "ShopStock.h"
#include "VitalsPanel.h"
#include "WorldState.h"
#include "frmChat.h"
#include "frmClientMain.h"
#include "frmDemonShop.h"
#include "frmGame.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// Joins one column of every row with commas, so a 13-row grid gives 12 commas and empty cells show
// as nothing between them; grid.mid() limits the join to fewer rows.
QString columnOf(const QList<StockRow>& rows, StockRow::Column column) {
    QStringList cells;
    for (const StockRow& row : rows)
        cells += row.at(column);
    return cells.join(QLatin1Char(','));
}

/// A 165 x 100 map of floor, so every step is allowed.
QByteArray openMap() {
    // The text is the header, then 16500 cells of "0~", one per square of the 165 x 100 map.
    QByteArray text = "BMAP:165:100:";
    for (int cell = 0; cell < 165 * 100; ++cell)
        text += "0~";
    return text;
}

/// Two rows of the same sword, the first sold out, and a shield.
const QByteArray Stock = "SHOP:DEMON:@S1|Short sword|WEAPONS|0|1|0|100"
                         "@S2|Short sword|WEAPONS|0|1|2|100@S16|Great shield|WEAPONS|0|16|1|150";

/// A logged-in client on the game screen, standing on an open map with
/// 120 gold and the catalogue read.
struct ShopScreen {
    ShopScreen() {
        // A failed login or game start returns early with ready still false, which each case
        // checks first; later steps also feed into ready, so a case stops at that check rather
        // than on a missing window.
        if (!lobby.loggedIn || !lobby.startGame())
            return;
        screen = lobby.screen();
        lobby.sentExactly("WHEREAMI:#");
        // These answer what the client asks after WHEREAMI. The catalogue entries 1 and 16 supply
        // the text the information pane shows for stock rows whose fifth field is 1 or 16.
        ready = lobby.serve({openMap(), "MAPTEXT:10;10^^0~A hall.@|",
                             "STOCKDETAILS:2@1~A plain blade.~0~0~0~~0~0~False~0"
                             "@16~Oak boards bound with iron.~0~0~0~~0~30~False~0",
                             "L:010;010", "ROOM-PEOPLE:010;010~BOB^5@False|1_1+0}0}0"});
        // The shop window shows the gold from this label as 120, and a purchase sets both labels
        // to the new sum.
        screen->vitals().lblGold()->setText("120");
        // The catalogue was read as a bulk text: acknowledged last.
        ready = ready && lobby.peer.waitForReceived("#Done stock details:#");
        lobby.sent();
    }
    // Returns null when no shop is open, which lets the cases check that leaving closed the
    // window.
    frmDemonShop* shop() { return lobby.context->game().shop().window(); }
    QString cell(int row, int column) {
        const QTableWidgetItem* item = shop()->grdStock()->item(row, column);
        return item ? item->text() : QString();
    }
    // Clicks the centre of the row's first cell in the viewport, so the choice goes through the
    // grid's own mouse handling.
    void choose(int row) {
        QTableWidget* grid = shop()->grdStock();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 0)).center());
    }

    GameLobby lobby{QStringLiteral(PELLORIN_PROGRAM_DIR)};
    frmGame* screen = nullptr;
    bool ready = false;
};

} // namespace

class TestShop : public QObject {
    Q_OBJECT
private slots:
    void stockList_data();
    void stockList();
    void lowerStockSkipsSoldOutRows();
    void buyingInTheShopWindow();
    void leavingStepsOut_data();
    void leavingStepsOut();
};

void TestShop::stockList_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("costs");
    QTest::addColumn<QString>("identifiers");
    QTest::addColumn<QString>("rests");
    // What the information list is told.
    QTest::addColumn<QStringList>("ignored");

    // empty is 11 commas, so "Sword,Axe" + empty names 13 cells. A null string in a row skips the
    // column checks, as the long lists do.
    const QString empty = QString(11, QLatin1Char(','));
    QTest::newRow("two records fill two of 13 rows")
        << "@S1|Sword|W|0|1|2|100@S2|Axe|W|0|6|3|150" << 13 << "Sword,Axe" + empty
        << "100,150" + empty << "S1,S2" + empty << "," + empty << QStringList{};
    QString many;
    for (int i = 1; i <= 25; ++i)
        many += QStringLiteral("@S%1|Item %1|W|0|1|1|%1").arg(i);
    QTest::newRow("25 records, 25 rows")
        << many << 25 << QString() << QString() << QString() << QString() << QStringList{};
    // Text before the first @ is dropped, and fields past the seventh are kept, joined with |, in
    // Rest. "this", a record of one field, becomes an identifier with nothing else.
    QTest::newRow("text before the first @ is no record; a lone field is the identifier")
        << "junk|x@S1|Sword|W|0|1|2|100|kept|and@this" << 13 << "Sword," + empty << "100," + empty
        << "S1,this" + empty << "kept|and," + empty << QStringList{};
    QTest::newRow("a short record fills what it has")
        << "@S1|Sword" << 13 << "Sword" + empty + "," << empty + ","
        << "S1" + empty + "," << empty + "," << QStringList{};
    QTest::newRow("nothing: 13 empty rows")
        << "" << 13 << empty + "," << empty + "," << empty + "," << empty + "," << QStringList{};
    // MostStockRows + 3 records are made: the grid stops at MostStockRows, and the three left out
    // are named in one line handed to the information list.
    QString tooMany;
    for (int i = 1; i <= MostStockRows + 3; ++i)
        tooMany += QStringLiteral("@S%1|Item %1|W|0|1|1|%1").arg(i);
    QTest::newRow("records past the grid's rows left out")
        << tooMany << MostStockRows << QString() << QString() << QString() << QString()
        << QStringList{"SHOP: stock rows beyond 1000 ignored: S1001, S1002, S1003"};
}

void TestShop::stockList() {
    QFETCH(QString, list);
    QFETCH(int, rows);
    QFETCH(QString, names);
    QFETCH(QString, costs);
    QFETCH(QString, identifiers);
    QFETCH(QString, rests);
    QFETCH(QStringList, ignored);
    QStringList lines;
    // The pointer collects what the parse reports; the cases compare the whole list, which is
    // empty when all rows fit.
    const QList<StockRow> grid = parseStockList(list, &lines);
    QCOMPARE(grid.size(), rows);
    QCOMPARE(lines, ignored);
    if (names.isNull())
        return;
    QCOMPARE(columnOf(grid, StockRow::Name), names);
    QCOMPARE(columnOf(grid, StockRow::Cost), costs);
    QCOMPARE(columnOf(grid, StockRow::Identifier), identifiers);
    QCOMPARE(columnOf(grid, StockRow::Rest), rests);
}

void TestShop::lowerStockSkipsSoldOutRows() {
    QList<StockRow> grid =
        parseStockList("@A|Sword|W|0|1|0|5@B|Sword|W|0|1|2|5@C|sword|W|0|1|4|5@D|Axe|W|0|1|x|5");
    // lowerStock takes one from the first row with exactly this name and a stock above zero: A at
    // 0 is passed over, and B goes from 2 to 1, then from 1 to 0.
    QVERIFY(lowerStock(grid, "Sword"));
    QCOMPARE(columnOf(grid.mid(0, 4), StockRow::InStock), "0,1,4,x");
    QVERIFY(lowerStock(grid, "Sword"));
    QVERIFY(!lowerStock(grid, "Sword")); // the lower-case row is another name
    QVERIFY(!lowerStock(grid, "Axe"));   // no number: none left
    QCOMPARE(columnOf(grid.mid(0, 4), StockRow::InStock), "0,0,4,x");
}

void TestShop::buyingInTheShopWindow() {
    ShopScreen s;
    QVERIFY(s.ready);
    frmGame& screen = *s.screen;
    SessionState& state = s.lobby.state();
    // The stock arrives only after the screen is set up. SHOP opens the window with its title and
    // tag from the shop type and 13 rows from three records, while Quit is disabled and the main
    // window stays hidden.
    QVERIFY(s.lobby.serve(Stock));

    frmDemonShop* shop = s.shop();
    QVERIFY(shop && shop->isVisible());
    QCOMPARE(shop->windowTitle(), "Zivazi Zediru Vadi");
    QCOMPARE(shop->tag(), "DEMON");
    QVERIFY(state.ShopOpen && state.ShopWindowActive && state.ShopLoaded);
    QCOMPARE(shop->grdStock()->rowCount(), 13);
    QCOMPARE(s.cell(1, 0), "Short sword");
    QCOMPARE(shop->lblGoldOnHand()->text(), "120");
    QCOMPARE(shop->txtConv()->text(),
             "Hello Sir, and welcome to my humble shop.  How may I serve you?");
    QVERIFY(!shop->cmdYes()->isVisible() && !shop->cmdPurchase()->isEnabled());
    QVERIFY(!screen.cmdQuit()->isEnabled() && !s.lobby.main().isVisible());

    // Held on the shop's square: no step, and the chat stays shut.
    QTest::keyClick(&screen, Qt::Key_Right);
    // The arrow key and the direct step are both held back while the shop window is active, chat
    // button 2 does not open the chat, and none of the three sends anything.
    screen.mapPart()->step(StepDirection::North);
    emit screen.chatButtonClicked(2);
    QVERIFY(s.lobby.sentExactly(""));
    QVERIFY(!s.lobby.chat().isVisible());

    // The shield: the information pane with its catalogue text and defence,
    // more than the gold in hand.
    s.choose(2);
    // Choosing row 2 filled the game screen's information pane from catalogue entry 16, including
    // the defence line.
    InformationPanel& panel = *screen.pctDisplay0();
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.lblTitle()->text(), "Great shield");
    QCOMPARE(panel.rtbInformation()->toPlainText(), "\nOak boards bound with iron.");
    QCOMPARE(panel.lblDefenceInfo()->text(), "Defence Power: 30 at 100% strength");
    QVERIFY(panel.lblDefenceInfo()->isVisible());
    // Purchase is enabled for a row in stock even when the gold is short; the gold check comes on
    // the click, with no question asked.
    QVERIFY(shop->cmdPurchase()->isEnabled());
    QTest::mouseClick(shop->cmdPurchase(), Qt::LeftButton);
    QCOMPARE(shop->txtConv()->text(), "You do not have enough Gold for the Great shield");
    QVERIFY(!shop->cmdYes()->isVisible());

    // The sold-out sword cannot be bought; the one in stock is asked about.
    s.choose(0);
    // Row 0 has a stock of 0, so Purchase stays disabled, and the sword's entry hides the defence
    // line.
    QVERIFY(!shop->cmdPurchase()->isEnabled());
    QVERIFY(!panel.lblDefenceInfo()->isVisible());
    s.choose(1);
    // A row in stock with enough gold asks first: Yes and No appear while the grid and Purchase
    // are disabled, and answering No sends nothing.
    QTest::mouseClick(shop->cmdPurchase(), Qt::LeftButton);
    QCOMPARE(shop->txtConv()->text(), "Are you sure you want to buy the Short sword for 100 Gold?");
    QVERIFY(shop->cmdYes()->isVisible() && shop->cmdNo()->isVisible());
    QVERIFY(!shop->grdStock()->isEnabled() && !shop->cmdPurchase()->isEnabled());
    QTest::mouseClick(shop->cmdNo(), Qt::LeftButton);
    QCOMPARE(shop->txtConv()->text(), "Please Sir, feel free to reconsider you options");
    QVERIFY(shop->grdStock()->isEnabled() && !shop->cmdYes()->isVisible());
    QVERIFY(s.lobby.sentExactly(""));
    s.choose(1);
    QTest::mouseClick(shop->cmdPurchase(), Qt::LeftButton);
    QTest::mouseClick(shop->cmdYes(), Qt::LeftButton);
    // Answering Yes sends the row's identifier S2, not its name.
    QVERIFY(s.lobby.sentExactly("BOUGHT:S2#"));
    QVERIFY(!shop->cmdYes()->isVisible() && shop->grdStock()->isEnabled());

    // The changes come with BOUGHTOK: gold 120 - 100 = 20 on both panels, the row's stock from 2
    // to 1, and a carried weapon with identifier C9 at the end of the list.
    QVERIFY(s.lobby.serve("BOUGHTOK:C9~WEAPONS~Short sword~1"));
    QCOMPARE(shop->lblGoldOnHand()->text(), "20");
    QCOMPARE(screen.vitals().lblGold()->text(), "20");
    QCOMPARE(shop->txtConv()->text(),
             "Thank you for your custom.  Can I interest you in another item?");
    QCOMPARE(s.cell(1, 2), "1");
    const GameLists& lists = s.lobby.context->world().Lists;
    QCOMPARE(lists.CarriedWeapons.rows.value(lists.CarriedWeapons.count() - 1).sText, "C9");
    QCOMPARE(lists.CarriedWeapons.rows.value(lists.CarriedWeapons.count() - 1).sPower, "100");
    QVERIFY(s.lobby.scrollTexts().contains("You have bought the Short sword"));

    // Others buy: the first row with stock of that name goes down.
    QVERIFY(s.lobby.serve({"BOUGHT:Short sword~ANN", "BOUGHT:Short sword~ANN"}));
    // The first purchase takes S2 from 1 to 0; the second finds no row of that name with stock
    // left and changes nothing.
    QCOMPARE(s.cell(0, 2) + s.cell(1, 2), "00");
    QVERIFY(s.lobby.serve("BOUGHT:Great shield~ANN"));
    QCOMPARE(s.cell(2, 2), "0");

    // Leaving the demon shop steps south, closes the window, clears all three shop flags and
    // re-enables Quit.
    QTest::mouseClick(shop->cmdLeaveShop(), Qt::LeftButton);
    QVERIFY(s.lobby.sentExactly("SOUTH:#"));
    QVERIFY(!s.shop());
    QVERIFY(!state.ShopOpen && !state.ShopWindowActive && !state.ShopLoaded);
    QVERIFY(screen.cmdQuit()->isEnabled());
    // Once out, a purchase heard of later changes nothing.
    QVERIFY(s.lobby.serve("BOUGHT:Short sword~ANN"));
}

void TestShop::leavingStepsOut_data() {
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<QByteArray>("step");
    QTest::newRow("potion shop: east") << QByteArray("POTION") << false << QByteArray("EAST:#");
    QTest::newRow("demon shop: south") << QByteArray("DEMON") << false << QByteArray("SOUTH:#");
    QTest::newRow("spell shop: south") << QByteArray("SPELL") << false << QByteArray("SOUTH:#");
    QTest::newRow("general shop: south") << QByteArray("GENERAL") << false << QByteArray("SOUTH:#");
    QTest::newRow("escape leaves too") << QByteArray("POTION") << true << QByteArray("EAST:#");
    // An empty step means the client sends nothing at all when leaving a shop of unknown type.
    QTest::newRow("unknown type: no step") << QByteArray("BAKER") << false << QByteArray();
}

void TestShop::leavingStepsOut() {
    QFETCH(QByteArray, type);
    QFETCH(bool, byEscape);
    QFETCH(QByteArray, step);
    ShopScreen s;
    QVERIFY(s.ready);
    // One row is enough to open the window; it closes and ShopOpen clears even when no step is
    // sent.
    QVERIFY(s.lobby.serve("SHOP:" + type + ":@S1|Sword|WEAPONS|0|1|2|100"));
    QVERIFY(s.shop());
    if (byEscape)
        QTest::keyClick(s.shop(), Qt::Key_Escape);
    else
        QTest::mouseClick(s.shop()->cmdLeaveShop(), Qt::LeftButton);
    QVERIFY(s.lobby.sentExactly(step));
    QVERIFY(!s.shop() && !s.lobby.state().ShopOpen);
}

// The full main is used here because the cases create widgets and click them.
QTEST_MAIN(TestShop)
#include "tst_shop.moc"
