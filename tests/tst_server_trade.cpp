// Trades between players on the reference server and its demo world,
// through real loopback sockets: the whole handshake and the exchange as
// the store keeps it, every refusal leaving both sides as they were, and a
// trade broken by a step away or a dropped connection.
#include "AccountStore.h"
#include "ServerFixture.h"
#include "WorldStore.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// ANN, BOB and CAT on the demo world's start square, each with the kit and
/// 100 gold.
struct Square {
    // The lambda runs inside the fixture's construction and reads the constructor argument by
    // reference, so the settings are fixed before any account or client exists.
    explicit Square(const QString& data = {})
        : server([&](server::ServerSettings& s) {
            // QStringLiteral needs a string literal, so the macro must expand to one; every Square
            // loads the same world from it.
            s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD);
            // An empty argument leaves the fixture's own data folder untouched.
            if (!data.isEmpty())
                s.dataFolder = data;
        }) {
        // Players enter one at a time, so ANN hears BOB and CAT arrive and BOB hears CAT; the loop
        // after the body throws that news away.
        for (const char* name : {"ANN", "BOB", "CAT"}) {
            server.addAccount(name, "PW");
            clients[name] = server.client();
            WireClient& c = *clients[name];
            // The login counts only once a STOCKDETAILS: command has arrived; qFatal aborts the
            // whole test process, not just the current test.
            if (!c.login(name, "PW") ||
                !waitFor([&] { return !c.commands().filter("STOCKDETAILS:").isEmpty(); }))
                qFatal("%s cannot log in", name);
            // Each transfer started at login is acknowledged with its own line before the player
            // asks where he is.
            for (const char* ack : {"#Started binary map:", "#Done binary map:", "#Started map:",
                                    "#Done map:", "#Started stockdetails:", "#Done stock details:"})
                c.send(ack);
            // The answer ROOM-PEOPLE: is the sign that the player stands in the room.
            c.send("WHEREAMI:");
            if (c.waitForCommand("ROOM-PEOPLE:").isEmpty())
                qFatal("%s cannot enter", name);
            // The inventory sent at login is kept by name for item(); value(0) gives an empty
            // string if none came, and item() then finds nothing.
            carried[name] = c.commands().filter("ITEMS-CARRIED:").value(0);
            // Emptying the queue here means a test's later waits see only what the test itself
            // caused.
            c.takeCommands();
        }
        // Each hears the later ones arrive; none of that matters here.
        QTest::qWait(100);
        // Structured binding over the map; c is the owning pointer.
        for (auto& [name, c] : clients)
            c->takeCommands();
    }
    // at() throws std::out_of_range for any name other than the three logged in.
    WireClient& operator[](const char* name) { return *clients.at(name); }

    /// The identifier of the player's kit item whose description begins so.
    QString item(const char* name, const QString& description) const {
        // Matches "|", a capital letter and digits (captured), "@", a capital-letter group, "!"
        // and then the description; for "|X1@WEAPONS!Short sword" and "Short sword" the result is
        // "X1".
        const QRegularExpression entry("\\|([A-Z]\\d+)@[A-Z]+!" +
                                       QRegularExpression::escape(description));
        // When nothing matches, captured(1) is an empty string, which swordForFiftyGold checks
        // for.
        return entry.match(carried.at(name)).captured(1);
    }

    /// What the store holds: gold, and the owner of an item.
    qint64 gold(const char* name) const { return server.store->find(name)->gold; }
    // Each call opens its own WorldStore on the server's data folder, so the answer reflects what
    // the store holds rather than a client's view; a store that fails to open gives false.
    bool owns(const char* name, const QString& item) const {
        server::WorldStore store(server.settings.dataFolder);
        QString error;
        if (!store.open(&error))
            return false;
        // An unknown character also gives false.
        const std::optional<server::CharacterState> character = store.find(name);
        return character &&
               std::any_of(character->carried.cbegin(), character->carried.cend(),
                           [&](const server::CarriedItem& i) { return i.identifier == item; });
    }

    /// ANN asks BOB, BOB accepts, ANN offers her sword, BOB 50 gold.
    void offerSwordForGold() {
        (*this)["ANN"].send("TRADEWITH:bob");
        (*this)["BOB"].waitForCommand("TRADEREQ:");
        (*this)["BOB"].send("TRADEACCEPT:ANN");
        (*this)["ANN"].waitForCommand("TRADEACCEPT:");
        (*this)["ANN"].send("MAKEOFFER:BOB~W~" + sword().toLatin1() + "~100~0~0");
        (*this)["BOB"].waitForCommand("MAKEOFFER:");
        (*this)["BOB"].send("MAKEOFFER:ANN~W~~0~~50");
        (*this)["ANN"].waitForCommand("MAKEOFFER:");
        (*this)["ANN"].takeCommands();
        (*this)["BOB"].takeCommands();
    }
    // Read from the inventory captured at login, so the identifier stays the same after the sword
    // has changed hands.
    QString sword() const { return item("ANN", "Short sword"); }

    // Declared first, so it is built before the clients and destroyed after them, which lets each
    // client close against a running server.
    ServerFixture server;
    // Keyed by upper-case player name; the map owns the clients.
    std::map<QString, std::unique_ptr<WireClient>> clients;
    // Each player's ITEMS-CARRIED: line as it was at login; trades never refresh it.
    std::map<QString, QString> carried;
};

} // namespace

// Every slot builds its own Square, so no trade or gold change carries over from one test or data
// row to the next.
class TestServerTrade : public QObject {
    Q_OBJECT
private slots:
    void swordForFiftyGold();
    void requestsRefused_data();
    void requestsRefused();
    void dealsRefused_data();
    void dealsRefused();
    void aStepAwayEndsTheTrade();
    void aDroppedPartnerEndsTheTrade();
    void theExchangeIsAllOrNothing_data();
    void theExchangeIsAllOrNothing();
};

// The full handshake: request, accept, an offer from each side, ANN's deal, then BOB's
// finalisation.
void TestServerTrade::swordForFiftyGold() {
    Square s;
    const QString sword = s.sword();
    QVERIFY(!sword.isEmpty());

    s["ANN"].send("TRADEWITH:bob");
    // The request was made to "bob" in lower case, yet reached BOB and names ANN in upper case.
    QCOMPARE(s["BOB"].waitForCommand("TRADEREQ:"), "TRADEREQ:ANN~5");
    s["BOB"].send("TRADEACCEPT:ANN");
    QCOMPARE(s["ANN"].waitForCommand("TRADEACCEPT:"), "TRADEACCEPT:");
    // What BOB sees of the sword is what the server holds of it, whatever
    // ANN's client wrote about its repair and level.
    s["ANN"].send("MAKEOFFER:BOB~W~" + sword.toLatin1() + "~7~9~0");
    // ANN sent 7 and 9; BOB sees 100 and 0, the values the server holds for the sword.
    QCOMPARE(s["BOB"].waitForCommand("MAKEOFFER:"),
             "MAKEOFFER:ANN~W~" + sword + "~100~0~0~1~Short sword: a plain blade of good steel");
    // A gold-only offer: no item and 50 gold.
    s["BOB"].send("MAKEOFFER:ANN~B~~0~~50");
    // With no item offered, ANN sees -1 in place of the item's values and a text saying so, plus
    // BOB's 50 gold.
    QCOMPARE(s["ANN"].waitForCommand("MAKEOFFER:"),
             "MAKEOFFER:BOB~~~-1~0~50~-1~No item has been offered.");
    // ANN accepts first; only then may BOB finalise.
    s["ANN"].send("MAKEDEAL:BOB");
    QCOMPARE(s["BOB"].waitForCommand("MAKEDEAL:"), "MAKEDEAL:");
    // The finaliser lists his own side first (no item, 50 gold) and then the partner's (the sword
    // with its values).
    s["BOB"].send("TRADEITEMS:ANN~~0~50~" + sword.toLatin1() + "~100~0");

    // Both are told, and their lists come again with the change of gold.
    for (const char* name : {"ANN", "BOB"})
        QVERIFY(!s[name].waitForCommand("TRADEFINAL:").isEmpty());
    // ANN's list shows her gain of 50 gold and no longer holds the sword.
    const QString annList = s["ANN"].waitForCommand("ITEMS-CARRIED:");
    const QString bobList = s["BOB"].waitForCommand("ITEMS-CARRIED:");
    QVERIFY2(annList.contains("@GOLD!50"), qPrintable(annList));
    QVERIFY(!annList.contains(sword + "@"));
    QVERIFY2(bobList.contains("@GOLD!-50"), qPrintable(bobList));
    QVERIFY2(bobList.contains("|" + sword + "@WEAPONS!Short sword"), qPrintable(bobList));
    // Out of ANN's hand, not into BOB's.
    QVERIFY2(bobList.contains(QString(QChar(0xAC)) + "0%100"), qPrintable(bobList));
    QVERIFY(!s["ANN"].waitForCommand("EQUIPPED:").isEmpty());

    // The store agrees.
    QCOMPARE(s.gold("ANN"), qint64(150));
    QCOMPARE(s.gold("BOB"), qint64(50));
    // Read through a fresh WorldStore, so these confirm the saved state and not just the messages.
    QVERIFY(s.owns("BOB", sword));
    QVERIFY(!s.owns("ANN", sword));
}

// Each row is a request ANN makes while BOB and CAT are already trading, with the message she
// should get.
void TestServerTrade::requestsRefused_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("why");
    QTest::newRow("himself") << QByteArray("TRADEWITH:ANN")
                             << "There is no player of that name here to trade with.";
    QTest::newRow("a character of the world")
        << QByteArray("TRADEWITH:Warden Hask")
        << "There is no player of that name here to trade with.";
    // An empty name gets the same refusal as a name nobody has.
    QTest::newRow("nobody") << QByteArray("TRADEWITH:")
                            << "There is no player of that name "
                               "here to trade with.";
    // BOB is busy only because requestsRefused sends CAT's request before ANN's.
    QTest::newRow("somebody busy")
        << QByteArray("TRADEWITH:BOB") << "BOB is trading with someone else.";
}

void TestServerTrade::requestsRefused() {
    QFETCH(QByteArray, request);
    QFETCH(QString, why);
    Square s;
    // BOB and CAT trade already.
    s["CAT"].send("TRADEWITH:BOB");
    // Waiting for BOB's request makes sure CAT's request is registered before ANN's arrives, so
    // the busy row always applies.
    s["BOB"].waitForCommand("TRADEREQ:");
    s["ANN"].send(request);
    QCOMPARE(s["ANN"].waitForCommand("MESSAGE:"), "MESSAGE:Gloomveil~" + why);
    // The "TRADE" prefix matches any trade command, so this also shows the refusal is the first
    // trade command ANN receives.
    QCOMPARE(s["ANN"].waitForCommand("TRADE"), "TRADEDECLINE:");
    // The trade that stood still stands.
    s["BOB"].send("TRADEACCEPT:CAT");
    // BOB can still accept CAT, so the refusal did not disturb the pending trade.
    QCOMPARE(s["CAT"].waitForCommand("TRADEACCEPT:"), "TRADEACCEPT:");
}

// An empty senderGets means the sender expects no trade answer at all.
void TestServerTrade::dealsRefused_data() {
    QTest::addColumn<bool>("annAccepted"); // ANN has accepted BOB's offer before
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("senderGets");
    QTest::addColumn<QString>("partnerGets");

    // A bad offer ends the trade: the sender is declined, and the partner is told the trade was
    // withdrawn.
    QTest::newRow("an item he does not carry")
        << false << QByteArray("BOB") << QByteArray("MAKEOFFER:ANN~W~R1~100~0~0") << "TRADEDECLINE:"
        << "TRADEWITHDRAW:";
    // Every player starts with 100 gold, so 101 is one more than BOB has.
    QTest::newRow("more gold than he has")
        << false << QByteArray("BOB") << QByteArray("MAKEOFFER:ANN~B~~0~~101") << "TRADEDECLINE:"
        << "TRADEWITHDRAW:";
    QTest::newRow("gold that is no whole number")
        << false << QByteArray("BOB") << QByteArray("MAKEOFFER:ANN~B~~0~~1.5") << "TRADEDECLINE:"
        << "TRADEWITHDRAW:";
    QTest::newRow("nothing at all")
        << false << QByteArray("BOB") << QByteArray("MAKEOFFER:ANN~B~~0~~0") << "TRADEDECLINE:"
        << "TRADEWITHDRAW:";
    // With ANN's deal made, BOB finalises with 5 gold against the 50 he offered; both sides are
    // declined.
    QTest::newRow("finalising gold other than offered")
        << true << QByteArray("BOB") << QByteArray("TRADEITEMS:ANN~~0~5~SWORD~100~0")
        << "TRADEDECLINE:"
        << "TRADEDECLINE:";
    // SWORD is replaced by ANN's real identifier before sending; BOB has not made a deal, so her
    // finalisation is refused.
    QTest::newRow("finalising before the partner accepted")
        << false << QByteArray("ANN") << QByteArray("TRADEITEMS:BOB~SWORD~100~0~~0~50")
        << "TRADEDECLINE:"
        << "TRADEDECLINE:";
    // Only the partner gets a trade command; the withdrawing sender expects none.
    QTest::newRow("withdrawing") << false << QByteArray("ANN") << QByteArray("TRADEWITHDRAW:BOB")
                                 << ""
                                 << "TRADEWITHDRAW:";
    QTest::newRow("declining") << false << QByteArray("BOB") << QByteArray("TRADEDECLINE:ANN") << ""
                               << "TRADEDECLINE:";
}

void TestServerTrade::dealsRefused() {
    QFETCH(bool, annAccepted);
    QFETCH(QByteArray, sender);
    QFETCH(QByteArray, text);
    QFETCH(QString, senderGets);
    QFETCH(QString, partnerGets);
    Square s;
    s.offerSwordForGold();
    // In the rows that need it, ANN makes her deal first; BOB's copy of it is dropped so the next
    // wait sees only the refusal.
    if (annAccepted) {
        s["ANN"].send("MAKEDEAL:BOB");
        s["BOB"].waitForCommand("MAKEDEAL:");
        s["BOB"].takeCommands();
    }
    // The partner is whichever of ANN and BOB did not send the text.
    const char* partner = sender == "ANN" ? "BOB" : "ANN";
    // QByteArray::replace works in place; rows without SWORD go out as they stand.
    s[sender.constData()].send(text.replace("SWORD", s.sword().toLatin1()));
    QCOMPARE(s[partner].waitForCommand("TRADE"), partnerGets);
    if (!senderGets.isEmpty())
        QCOMPARE(s[sender.constData()].waitForCommand("TRADE"), senderGets);

    // The trade is over and nothing changed hands.
    QCOMPARE(s.gold("ANN"), qint64(100));
    QCOMPARE(s.gold("BOB"), qint64(100));
    QVERIFY(s.owns("ANN", s.sword()));
    // BOB now tries the exact finalisation that succeeds in swordForFiftyGold; with the trade over
    // it must bring no TRADEFINAL.
    s["BOB"].send("TRADEITEMS:ANN~~0~50~" + s.sword().toLatin1() + "~100~0");
    // An absence cannot be waited for, so a fixed pause gives the server time to answer wrongly.
    QTest::qWait(200);
    QVERIFY(s["BOB"].takeCommands().filter("TRADEFINAL").isEmpty());
    QVERIFY(s.owns("ANN", s.sword()));
}

void TestServerTrade::aStepAwayEndsTheTrade() {
    Square s;
    s.offerSwordForGold();
    s["ANN"].send("MAKEDEAL:BOB");
    s["BOB"].waitForCommand("MAKEDEAL:");
    s["BOB"].takeCommands();
    // Moving north takes ANN off the square after both deals are set up.
    s["ANN"].send("NORTH:");
    QCOMPARE(s["BOB"].waitForCommand("MESSAGE:"),
             "MESSAGE:Gloomveil~ANN has left; the trade is off.");
    // Both sides are told the trade was withdrawn, BOB after the message about ANN leaving.
    QCOMPARE(s["BOB"].waitForCommand("TRADE"), "TRADEWITHDRAW:");
    QCOMPARE(s["ANN"].waitForCommand("TRADE"), "TRADEWITHDRAW:");
    // A late finalisation must not complete the trade that the move ended.
    s["BOB"].send("TRADEITEMS:ANN~~0~50~" + s.sword().toLatin1() + "~100~0");
    QTest::qWait(200);
    QVERIFY(s["BOB"].takeCommands().filter("TRADEFINAL").isEmpty());
    QCOMPARE(s.gold("BOB"), qint64(100));
    QVERIFY(s.owns("ANN", s.sword()));
}

void TestServerTrade::aDroppedPartnerEndsTheTrade() {
    Square s;
    s.offerSwordForGold();
    s["BOB"].send("MAKEDEAL:ANN");
    s["ANN"].waitForCommand("MAKEDEAL:");
    s["ANN"].takeCommands();
    // Only BOB's socket closes; ANN stays logged in to watch.
    s["BOB"].close();
    QCOMPARE(s["ANN"].waitForCommand("TRADE"), "TRADEWITHDRAW:");
    // A finalising that comes too late finds no trade.
    s["ANN"].send("TRADEITEMS:BOB~" + s.sword().toLatin1() + "~100~0~~0~50");
    QTest::qWait(200);
    QVERIFY(s["ANN"].takeCommands().filter("TRADEFINAL").isEmpty());
    QCOMPARE(s.gold("ANN"), qint64(100));
    QCOMPARE(s.gold("BOB"), qint64(100));
    QVERIFY(s.owns("ANN", s.sword()));
}

// These rows call WorldStore::exchange directly, with no trade messages, to check that a refused
// exchange changes nothing.
void TestServerTrade::theExchangeIsAllOrNothing_data() {
    QTest::addColumn<QString>("annItem");
    QTest::addColumn<qint64>("annGold");
    QTest::addColumn<QString>("bobItem");
    QTest::addColumn<qint64>("bobGold");
    QTest::addColumn<bool>("made");
    // SWORD is ANN's sword, DAGGER BOB's dagger.
    QTest::newRow("item for gold") << "SWORD" << qint64(0) << "" << qint64(50) << true;
    QTest::newRow("item for item and gold")
        << "SWORD" << qint64(10) << "DAGGER" << qint64(0) << true;
    QTest::newRow("all his gold") << "" << qint64(100) << "DAGGER" << qint64(0) << true;
    QTest::newRow("gold he has not") << "SWORD" << qint64(0) << "" << qint64(101) << false;
    // ANN offers BOB's dagger, which she does not carry.
    QTest::newRow("an item not his") << "DAGGER" << qint64(0) << "" << qint64(5) << false;
    // An identifier that neither player carries.
    QTest::newRow("an item that is no more") << "C99999" << qint64(0) << "" << qint64(5) << false;
    QTest::newRow("negative gold") << "SWORD" << qint64(-5) << "" << qint64(0) << false;
}

void TestServerTrade::theExchangeIsAllOrNothing() {
    QFETCH(QString, annItem);
    QFETCH(qint64, annGold);
    QFETCH(QString, bobItem);
    QFETCH(qint64, bobGold);
    QFETCH(bool, made);
    Square s;
    const QString sword = s.sword();
    const QString dagger = s.item("BOB", "Dagger");
    // The parameter is a copy, so replace() alters only it; an empty id stays empty.
    const auto real = [&](QString id) {
        return id.replace("SWORD", sword).replace("DAGGER", dagger);
    };
    // A second store on the server's folder; none of the connected players sends anything
    // meanwhile.
    server::WorldStore store(s.server.settings.dataFolder);
    QString error;
    QVERIFY2(store.open(&error), qPrintable(error));
    // Each side is given as name, item and gold; the result says whether the exchange was made.
    QCOMPARE(store.exchange({"ANN", real(annItem), annGold}, {"BOB", real(bobItem), bobGold}),
             made);
    // For "item for item and gold": ANN ends with 100 - 10 + 0 = 90 and BOB with 100 - 0 + 10 =
    // 110.
    QCOMPARE(s.gold("ANN"), made ? 100 - annGold + bobGold : 100);
    QCOMPARE(s.gold("BOB"), made ? 100 - bobGold + annGold : 100);
    // ANN keeps her sword unless a successful exchange gave it away.
    QCOMPARE(s.owns("ANN", sword), !(made && annItem == "SWORD"));
    QCOMPARE(s.owns("BOB", dagger), !(made && bobItem == "DAGGER"));
    // BOB holds the sword only after a successful exchange that included it.
    QCOMPARE(s.owns("BOB", sword), made && annItem == "SWORD");
}

QTEST_MAIN(TestServerTrade)
#include "tst_server_trade.moc"
