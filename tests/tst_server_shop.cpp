// The reference server's shops: the catalogue sent once and waited for, a
// shop's stock on stepping onto its square, buying checked against the gold
// and stock the server holds, the others in the shop told, and everything
// kept across a restart. Through real loopback sockets.
#include "ServerFixture.h"
#include "ShopTexts.h"
#include "StockDetails.h"
#include "WorldFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// A room of 5 x 3 floor cells at 010;010 to 014;012, everything else wall;
/// players start at 010;010. An armourer's shop at 012;011 (left south to
/// 012;012) sells a sword for 60 (2 in stock), an axe for 150 and a helm for
/// 10 (1 in stock); the catalogue also describes a shield it does not sell.
struct ShopWorld {
    // Builds 100 rows of 165 walls. Row r and column x+4 (1-based) are floor for x from 10 to 14
    // when r-4 is from 10 to 12. For example, cell 010;010 is row 14, string index 13. Map text is
    // thus offset by 4 in both axes.
    ShopWorld() {
        QStringList rows;
        for (int row = 1; row <= 100; ++row) {
            QString line(165, QLatin1Char('#'));
            for (int x = 10; x <= 14; ++x)
                if (row - 4 >= 10 && row - 4 <= 12)
                    line[x + 4 - 1] = QLatin1Char('.');
            rows += line;
        }
        write("map.txt",
              "legend . 0\nlegend # 1\nstart 010;010\nmap\n" + rows.join(QLatin1Char('\n')) + "\n");
        write("rooms.txt", "010;010-014;012 | 0 | | A room\n");
        write("people.txt", "");
        write("items.txt", "");
        write("kit.txt", "58 | BACKPACK | 0 | 100 | 0 | 0 | Torch: bright\n");
        // Five entries: pictures 1, 6, 20 and 16 are weapons and 47 is a spell. Shield (16) is
        // described here but missing from shops.txt, which the "described but not sold here" row
        // relies on.
        write("catalogue.txt", "1 | WEAPONS | 0 | 60 | 0 | 0 | 0 | 0 | 0 | 0 | Sword | A sword.\n"
                               "6 | WEAPONS | 0 | 150 | 0 | 0 | 0 | 0 | 0 | 0 | Axe | An axe.\n"
                               "20 | WEAPONS | 0 | 10 | 12 | 0 | 0 | 0 | 0 | 0 | Helm | A helm.\n"
                               "16 | WEAPONS | 0 | 5 | 8 | 0 | 0 | 0 | 0 | 0 | Shield | A shield.\n"
                               "47 | SPELLS | 2 | 0 | 0 | 15 | 4 | 30 | 2 | 16 | Frost | Ice.\n");
        // Each line gives square, shop type, picture and stock count; the SHOP: text shows stocks
        // 2, 3 and 1 for pictures 1, 6 and 20.
        write("shops.txt", "012;011 | DEMON | 1 | 2\n012;011 | DEMON | 6 | 3\n"
                           "012;011 | DEMON | 20 | 1\n");
    }
    // Replaces the whole file, written as Latin-1. A failed open records a test failure and
    // returns from write only, not from the calling test.
    void write(const char* name, const QString& text) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }
    QTemporaryDir dir;
};

// The world and data folders are passed in, so the same data can be opened by a second server to
// test a restart.
struct ShopServer {
    ShopServer(const QString& world, const QString& data)
        : fixture([&](server::ServerSettings& s) {
            s.worldFolder = world;
            s.dataFolder = data;
        }) {}
    ServerFixture fixture;
};

/// Walks from the start into the shop; the shop's text.
QString walkIntoShop(WireClient& c) {
    for (const QByteArray step : {"EAST:", "EAST:", "SOUTH:"})
        c.send(step);
    const QString shop = c.waitForCommand("SHOP:");
    c.takeCommands();
    return shop;
}

/// The answer to a purchase: BOUGHTOK or the server's message.
QString buy(WireClient& c, const QByteArray& identifier) {
    // Counting the commands first means only answers that come after this purchase are looked at.
    // The result is the first BOUGHTOK: or MESSAGE:, or an empty string if the wait gives up.
    const qsizetype before = c.commands().size();
    c.send("BOUGHT:" + identifier);
    QString answer;
    waitFor([&] {
        const QStringList got =
            c.commands().mid(before).filter(QRegularExpression("^(BOUGHTOK|MESSAGE):"));
        answer = got.value(0);
        return !got.isEmpty();
    });
    c.takeCommands();
    return answer;
}

} // namespace

class TestServerShop : public QObject {
    Q_OBJECT
private slots:
    void catalogueBeforeTheFirstLocation();
    void demoWorldShops();
    void buyingTellsTheOthersAndSurvivesRestart();
    void refusals_data();
    void refusals();
    void badShopFiles_data();
    void badShopFiles();
};

void TestServerShop::catalogueBeforeTheFirstLocation() {
    ShopWorld world;
    QTemporaryDir data;
    ShopServer s(world.dir.path(), data.path());
    s.fixture.addAccount("ANN", "PW");
    auto ann = s.fixture.client();
    QVERIFY(ann->login("ANN", "PW"));
    const QString details = receivedEver(*ann, "STOCKDETAILS:");
    ItemDetails catalogue;
    // mid(13) drops "STOCKDETAILS:", which is 13 characters long.
    readStockDetails(catalogue, QStringView(details).mid(13));
    QCOMPARE(catalogue.at(20).DefencePower, 12);
    QCOMPARE(catalogue.at(20).Description, "A helm.");
    QCOMPARE(catalogue.at(47).SpellRate, 16);
    QCOMPARE(catalogue.at(47).DurationSeconds, 30);
    QCOMPARE(catalogue.at(47).SpellKind, "2");

    // The map read is not enough: the location waits for the catalogue too.
    for (const QByteArray ack :
         {"#Started binary map:", "#Done binary map:", "#Started map:", "#Done map:", "WHEREAMI:"})
        ann->send(ack);
    QTest::qWait(100);
    QVERIFY(ann->commands().filter("START:").isEmpty());
    ann->send("#Started stockdetails:");
    ann->send("#Done stock details:");
    QCOMPARE(ann->waitForCommand("START:"), "START:010;010");
}

void TestServerShop::demoWorldShops() {
    QString error;
    const std::optional<server::World> world = server::readWorld(GLOOMVEIL_DEMO_WORLD, &error);
    QVERIFY2(world, qPrintable(error));
    // Every item picture the client has is described.
    for (int picture = 1; picture <= server::ItemPictures; ++picture)
        QVERIFY2(world->catalogue().contains(picture), qPrintable(QString::number(picture)));
    QStringList types;
    for (const server::Shop& shop : world->shops())
        types += shop.type;
    QVERIFY(types.contains("DEMON") && types.contains("POTION"));
    // The armourer two steps north of the start sells a sword new players can pay.
    const server::Shop* armourer = world->shopAt({world->start().x, world->start().y - 2});
    QVERIFY(armourer);
    const server::CatalogueEntry sword = world->catalogue().value(1);
    QVERIFY(sword.price <= 100 && armourer->stock.value(0).picture == 1);
}

void TestServerShop::buyingTellsTheOthersAndSurvivesRestart() {
    ShopWorld world;
    QTemporaryDir data;
    {
        ShopServer s(world.dir.path(), data.path());
        s.fixture.addAccount("ANN", "PW");
        s.fixture.addAccount("BOB", "PW");
        auto ann = s.fixture.client();
        auto bob = s.fixture.client();
        QVERIFY(enterWorld(*ann, "ANN"));
        QVERIFY(enterWorld(*bob, "BOB"));
        // The shop lists its stock in shops.txt order. Each entry is S and the picture, then name
        // and kind, with the stock count and price as the last two fields (2 and 60 for the
        // sword).
        QCOMPARE(walkIntoShop(*ann),
                 "SHOP:DEMON:@S1|Sword|WEAPONS|0|1|2|60@S6|Axe|WEAPONS|0|6|3|150"
                 "@S20|Helm|WEAPONS|0|20|1|10");
        // Bob also stands in the shop, so he is among the others told of Ann's purchase.
        QVERIFY(!walkIntoShop(*bob).isEmpty());

        const QString bought = buy(*ann, "S1");
        QVERIFY2(QRegularExpression("^BOUGHTOK:C\\d+~WEAPONS~Sword~1$").match(bought).hasMatch(),
                 qPrintable(bought));
        QCOMPARE(bob->waitForCommand("BOUGHT:"), "BOUGHT:Sword~ANN");
        // 100 gold at the start less the sword's 60 leaves 40.
        QCOMPARE(goldIn(*ann), "40");
    }
    // A new server on the same data: the gold, the carried sword and the
    // stock are as they were left.
    ShopServer s(world.dir.path(), data.path());
    auto ann = s.fixture.client();
    QVERIFY(ann->login("ANN", "PW") && !receivedEver(*ann, "STOCKDETAILS:").isEmpty());
    // Only the "Done" acknowledgements are sent here, and they are enough for WHEREAMI: to be
    // answered.
    for (const QByteArray ack : {"#Done binary map:", "#Done map:", "#Done stock details:"})
        ann->send(ack);
    ann->send("WHEREAMI:");
    // Ann is placed back on the shop square where she stood when the first server ended.
    QCOMPARE(ann->waitForCommand("START:"), "START:012;011");
    const QString carried = ann->waitForCommand("ITEMS-CARRIED:");
    QVERIFY2(carried.contains("@WEAPONS!Sword") && carried.contains("@GOLD!40"),
             qPrintable(carried));
    // Entering on the shop's square opens it, with one sword left.
    QVERIFY(ann->waitForCommand("SHOP:").contains("@S1|Sword|WEAPONS|0|1|1|60"));
}

void TestServerShop::refusals_data() {
    // Each row makes its purchases in order. Only the last answer and the gold held at the end are
    // checked.
    QTest::addColumn<QByteArrayList>("purchases");
    QTest::addColumn<bool>("inShop");
    QTest::addColumn<QString>("lastAnswer");
    QTest::addColumn<QString>("gold");

    QTest::newRow("more than the gold held")
        << QByteArrayList{"S6"} << true << "You do not have enough gold for the Axe."
        << "100";
    // After the first sword, 100 - 60 leaves 40, which is short of the second sword's 60.
    QTest::newRow("gold spent first")
        << QByteArrayList{"S1", "S1"} << true << "You do not have enough gold for the Sword."
        << "40";
    // The helm costs 10 and only 1 is in stock, so the second try is refused with 90 gold left.
    QTest::newRow("sold out") << QByteArrayList{"S20", "S20"} << true << "The Helm is sold out."
                              << "90";
    QTest::newRow("described but not sold here")
        << QByteArrayList{"S16"} << true << "There is nothing of that kind for sale here."
        << "100";
    // Malformed, padded, signed, unprefixed, doubled and unknown identifiers all get the same
    // answer as a picture not on sale.
    for (const char* identifier : {"", "S", "S01", "S+1", "1", "S1 S1", "S999999"})
        QTest::addRow("identifier \"%s\"", identifier)
            << QByteArrayList{identifier} << true << "There is nothing of that kind for sale here."
            << "100";
    QTest::newRow("outside the shop")
        << QByteArrayList{"S1"} << false << "There is nothing of that kind for sale here."
        << "100";
}

void TestServerShop::refusals() {
    QFETCH(QByteArrayList, purchases);
    QFETCH(bool, inShop);
    QFETCH(QString, lastAnswer);
    QFETCH(QString, gold);
    ShopWorld world;
    QTemporaryDir data;
    ShopServer s(world.dir.path(), data.path());
    s.fixture.addAccount("ANN", "PW");
    auto ann = s.fixture.client();
    QVERIFY(enterWorld(*ann, "ANN"));
    if (inShop)
        QVERIFY(!walkIntoShop(*ann).isEmpty());
    QString answer;
    for (const QByteArray& identifier : purchases)
        answer = buy(*ann, identifier);
    // The sender name between "MESSAGE:" and "~" is copied from the answer itself, so only the
    // text after it is compared. An empty answer still fails, because it lacks the "MESSAGE:"
    // prefix.
    QCOMPARE(answer,
             "MESSAGE:" + QString(answer).section(':', 1, 1).section('~', 0, 0) + "~" + lastAnswer);
    QCOMPARE(goldIn(*ann), gold);
}

void TestServerShop::badShopFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    QTest::newRow("shop on a wall") << "shops.txt"
                                    << "001;001 | DEMON | 1 | 1\n"
                                    << "not a cell a player can stand on";
    // The DEMON shop on the bottom floor row would be left south onto 013, which is wall. The
    // POTION shop on the east end would be left east onto 015;011, which is also wall.
    QTest::newRow("no way out south") << "shops.txt"
                                      << "012;012 | DEMON | 1 | 1\n"
                                      << "the way out of the shop (012;013)";
    QTest::newRow("potion shop left east") << "shops.txt"
                                           << "014;011 | POTION | 1 | 1\n"
                                           << "the way out of the shop (015;011)";
    QTest::newRow("unknown type") << "shops.txt"
                                  << "012;011 | BAKER | 1 | 1\n"
                                  << "DEMON, POTION, SPELL or GENERAL";
    QTest::newRow("picture not in the catalogue") << "shops.txt"
                                                  << "012;011 | DEMON | 2 | 1\n"
                                                  << "not one of the catalogue's";
    QTest::newRow("two types on one square") << "shops.txt"
                                             << "012;011 | DEMON | 1 | 1\n012;011 | SPELL | 6 | 1\n"
                                             << "the shop there is a DEMON shop";
    QTest::newRow("negative stock") << "shops.txt"
                                    << "012;011 | DEMON | 1 | -1\n"
                                    << "a stock count is 0 to";
    QTest::newRow("negative price")
        << "catalogue.txt"
        << "1 | WEAPONS | 0 | -5 | 0 | 0 | 0 | 0 | 0 | 0 | Sword | A sword.\n"
        << "the price is a whole number";
    QTest::newRow("separator in a description")
        << "catalogue.txt"
        << "1 | WEAPONS | 0 | 5 | 0 | 0 | 0 | 0 | 0 | 0 | Sword | A~sword\n"
        << "may not hold \"~\"";
    QTest::newRow("picture twice") << "catalogue.txt"
                                   << "1 | WEAPONS | 0 | 5 | 0 | 0 | 0 | 0 | 0 | 0 | Sword | A.\n"
                                      "1 | WEAPONS | 0 | 5 | 0 | 0 | 0 | 0 | 0 | 0 | Sword | B.\n"
                                   << "described twice";
}

void TestServerShop::badShopFiles() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, error);
    // Only the named file is replaced; the rest of the world stays as ShopWorld wrote it, so each
    // row fails for its own reason. The message must name the file as well as contain the error
    // fragment.
    ShopWorld world;
    if (file == "shops.txt")
        world.write("shops.txt", text);
    else
        world.write("catalogue.txt", text);
    QString problem;
    QVERIFY(!server::readWorld(world.dir.path(), &problem));
    QVERIFY2(problem.contains(file) && problem.contains(error), qPrintable(problem));
}

QTEST_MAIN(TestServerShop)
#include "tst_server_shop.moc"
