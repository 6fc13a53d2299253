// Every inbound keyword the server may send has exactly one handler once the
// program is composed. Keywords whose subsystem a later issue builds are
// named in a list that shrinks as those land; any other keyword without a
// handler, and a registered keyword outside the catalogue, is a fault.
#include "ClientContext.h"
#include "InboundQueue.h"
#include "TempHome.h"

#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// The catalogue reads as a table grouped by owner; keep its lines as written.
// clang-format off
const QStringList Catalogue{
    // generic
    "TIME", "MSG", "MSGBOX", "MAINMSG", "TABLEINFO",
    // start-up, connect and login
    "Connection Accepted", "Invalid User Name!", "Invalid Password!", "Already Logged On!",
    "That User Name Is In Use!", "The maximum of 4096", "BOOTED", "SHUTDOWN-NOW",
    "SHUTDOWN-WARNING", "SERVER-UPDATE", "UPDATENOW",
    // lobby
    "LOGGED-IN", "LOGGED-OUT", "IN-GAME", "BACKTOLOBBY", "MODE-CHANGE",
    // player details
    "PLAYERDETAILS", "PLAYERDETAILSFAILED", "THISIS", "THISISFAILED", "START",
    // game state lists
    "ROOM-PEOPLE", "RP", "ROOM-ITEMS", "RI", "ITEMS-CARRIED", "ARRIVED", "DEPARTED",
    // map and movement
    "L", "LOCATION", "T", "W", "J", "LOS", "LOS-ARRIVED", "LOS-DEPARTED",
    // game screen and vitals
    "EXP", "E-POINTS", "HUNGER", "MANA", "HEALTH", "KILLSTATS", "INUSE", "ITEMINFO",
    // items
    "TAKE-SUCCESS", "TAKE-FAILED", "TAKEN", "DROP-SUCCESS", "DROPPED", "EQUIPPED",
    // combat and spells
    "ATTACK-RESULTS", "ATTACKED", "FIGHT", "KILLED", "RESPAWN", "ALREADYDEAD",
    // chat
    "CHATFROM", "CHATFROM-LOBBY", "CLCHAT", "PACHAT", "PECHAT", "MESSAGE", "CHAT-REQUEST",
    "CHAT-REQUEST-ANSWER",
    // contacts
    "CONTACTS", "CONTACT-ADD", "CONTACT-DELETE",
    // clans and parties
    "MYCLAN", "MYPARTY", "CLANINVITE", "PARTYINVITE", "CLANJOIN", "PARTYJOIN", "CLANDECLINE",
    "PARTYDECLINE", "CLANLEAVE", "PARTYLEAVE", "CLANLEAVEFAIL", "PARTYLEAVEFAIL", "CLANKICK",
    "PARTYKICK",
    // trade
    "TRADEREQ", "TRADEACCEPT", "TRADEDECLINE", "TRADEWITHDRAW", "MAKEOFFER", "MAKEDEAL",
    "TRADEFINAL",
    // conversations
    "CONVERSATIONS", "CONVANSWERS", "GOLDSPENT", "NOGOLD", "ITEMGIVEN", "NOITEM",
    // shops
    "SHOP", "BOUGHT", "BOUGHTOK",
    // gold
    "ST_GOLD", "TK_GOLD",
    // sign-up
    "NEWUSERADDED",
    // statistics and player information
    "MYDETAILS", "PLAYER-LEVELS", "LUP",
    // tasks and journal
    "SHOWTASK", "PTASK-COMPLETE", "PTASK-UNCOMPLETE", "STASK-COMPLETE", "STASK-UNCOMPLETE",
    // space shooter
    "HIGHSCORE",
};

// Keywords whose handlers arrive with the subsystems not built yet: the game
// world and game screen, items, combat, clans and parties, trade,
// conversations, shops, gold, statistics screens, tasks and the shooter.
// Remove a keyword here when its handler lands.
const QStringList BuiltByALaterIssue{
};
// clang-format on

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyKeywordHasAHandler();
};

void TestCatalogue::everyKeywordHasAHandler() {
    QCOMPARE(QSet<QString>(Catalogue.cbegin(), Catalogue.cend()).size(), Catalogue.size());

    TempHome home;
    ClientContext context({"gloomveil"}, home.home());
    Dispatcher& dispatcher = context.core().dispatcher();

    for (const QString& keyword : dispatcher.keywords())
        QVERIFY2(Catalogue.contains(keyword), qPrintable("not in the catalogue: " + keyword));
    for (const BulkPayload& bulk : bulkPayloads())
        QVERIFY(!dispatcher.hasHandler(QString::fromLatin1(bulk.prefix).chopped(1)));

    for (const QString& keyword : BuiltByALaterIssue)
        QVERIFY2(Catalogue.contains(keyword),
                 qPrintable("listed but not in the catalogue: " + keyword));
    for (const QString& keyword : Catalogue) {
        if (BuiltByALaterIssue.contains(keyword))
            QVERIFY2(!dispatcher.hasHandler(keyword),
                     qPrintable("has a handler now; take it off the later list: " + keyword));
        else
            QVERIFY2(dispatcher.hasHandler(keyword), qPrintable("no handler: " + keyword));
    }
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
