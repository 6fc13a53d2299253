// The reference server's world: its data files, the map sent once per
// session, entering, steps and transports checked against the server's own
// map, the room lists and who sees whom, room chat, modes, and positions
// kept in the store across a restart. Through real loopback sockets.
#include "LevelStore.h"
#include "ListParsers.h"
#include "PeopleInView.h"
#include "RoomTransport.h"
#include "ServerFixture.h"
#include "WorldFiles.h"
#include "WorldMap.h"
#include "WorldStore.h"
#include "WorldTexts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;
namespace {

/// A small world: a room of 5 x 3 floor cells at 010;010 to 014;012, a road
/// east from 015;011 to 020;011, and a second room at 021;010 to 023;012;
/// everything else is wall. Its transports: a fly at 012;012 to 022;012,
/// an up at 014;010 to 022;010 that needs the torch (picture 58, in the
/// kit), a climb at 013;012 to 021;010 that needs a key nobody has.
struct TestWorld {
    // Each TestWorld writes its five files into its own empty temporary folder, so every test
    // starts from the same world. A test that needs other contents overwrites a file afterwards
    // through write() and must do so before a server reads the folder.
    TestWorld() {
        // The header maps '.' to 0, '#' to 1 and '=' to 7 and puts the start at 010;010. The
        // lambda then picks one character per cell. For example, (12,11) lies in room1 and gives
        // '.', (15,11) lies on the road and gives '=', and (15,10) gives '#'.
        write("map.txt",
              testMapText("legend . 0\nlegend # 1\nlegend = 7\nstart 010;010\n", [](int x, int y) {
                  const bool room1 = x >= 10 && x <= 14 && y >= 10 && y <= 12;
                  const bool road = y == 11 && x >= 15 && x <= 20;
                  const bool room2 = x >= 21 && x <= 23 && y >= 10 && y <= 12;
                  return QLatin1Char(room1 || room2 ? '.' : road ? '=' : '#');
              }));
        // A room line has four fields: position or range, a number, the transport, and the
        // description. The transport has the form TYPE:POSITION, optionally followed by ~item
        // picture~refusal text. The backtick in the first description reaches the client as a
        // carriage return (see demoWorldAsTheClientReadsIt).
        write("rooms.txt", "010;010-014;012 | 1 | | The first room`two lines\n"
                           "012;012 | 0 | 3:022;012 | A glider\n"
                           "014;010 | 0 | 7:022;010~58~You need a torch. | A dark stair\n"
                           "013;012 | 0 | 1:021;010~56~It is locked. | A locked hatch\n");
        // The fields are name, position, portrait, level and talkative. The Keeper stands at
        // 011;010, one step east of the start, and shows up as "Keeper of Keys^7@False|3..." in
        // twoPlayersMeet.
        write("people.txt", "Keeper of Keys | 011;010 | 7 | 3 | yes\n");
        // The one item lying at the start becomes R1 in the room list. The server rejects gold
        // (picture 57) here, as the "items: gold" row of badWorldFiles shows.
        write("items.txt", "010;010 | 59 | BACKPACK | 0 | Bread: stale\n");
        // The kit is handed to each new character in file order. The sword carries hand 2 and
        // shows as "¬2%100+12" in the carried list. The torch is picture 58, the item the dark
        // stair's transport asks for.
        write("kit.txt", "1 | WEAPONS | 2 | 100 | 12 | 0 | Sword: sharp\n"
                         "58 | BACKPACK | 0 | 100 | 0 | 0 | Torch: bright\n");
    }
    // Truncate replaces any earlier contents. The text is written as Latin-1. A failed open
    // records a test failure, but QVERIFY here returns only from write().
    void write(const char* name, const QString& text) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }
    QString path() const { return dir.path(); }

    // The folder and every file in it are removed when the TestWorld is destroyed, so the
    // TestWorld has to outlive any server reading it.
    QTemporaryDir dir;
};

/// Logs in, waits for both bulk texts and acknowledges them as the client's
/// inbound queue does; the texts taken.
bool loginAndReadMap(WireClient& c, const QByteArray& name) {
    // The map is sent once per session, right after login. The two bulk texts arrive as BMAP and
    // then MAPTEXT, so waiting for MAPTEXT means both are in.
    if (!c.login(name, "PW"))
        return false;
    // An empty result from receivedEver means MAPTEXT never came, and the helper reports failure.
    if (receivedEver(c, "MAPTEXT:").isEmpty())
        return false;
    // The server gives no location until all four acknowledgements have arrived (see
    // mapBeforeTheFirstLocation). Leaving any of them out would make enter() time out.
    c.send("#Started binary map:");
    c.send("#Done binary map:");
    c.send("#Started map:");
    c.send("#Done map:");
    // This discards everything received so far, so the caller's later waits and takes see only new
    // commands.
    c.takeCommands();
    return true;
}

/// Into the world: WHEREAMI and everything up to the room's people.
QStringList enter(WireClient& c) {
    // The first entry answers with START, and ROOM-PEOPLE is its sixth command. Commands the
    // server sends after ROOM-PEOPLE, such as KILLSTATS and PLAYER-LEVELS, may or may not already
    // be in the returned list. Tests that need them use receivedEver.
    c.send("WHEREAMI:");
    if (c.waitForCommand("ROOM-PEOPLE:").isEmpty())
        return {};
    return c.takeCommands();
}

/// The commands after text was sent, up to and including the room's people.
QStringList answerTo(WireClient& c, const QByteArray& text) {
    // The wait's result is ignored. Whatever has arrived is taken, including commands queued
    // earlier and not yet taken, so callers look for the command they want rather than a position.
    c.send(text);
    c.waitForCommand("ROOM-PEOPLE:");
    return c.takeCommands();
}

// Only the text before the first colon is kept, so "L:010;010" gives "L" and "LOS:010;010~" gives
// "LOS".
QStringList keywordsOf(const QStringList& commands) {
    QStringList keywords;
    for (const QString& c : commands)
        keywords += c.section(':', 0, 0);
    return keywords;
}

/// Four items lying at the start, 010;010: R1 bread, R2 a mana potion, R3 a
/// health potion, R4 an axe.
void layItemsAtTheStart(TestWorld& world) {
    // The four lines are numbered R1 to R4 in file order, which the tests below rely on. The
    // function only rewrites items.txt, so it must run before the WorldServer is built.
    world.write("items.txt", "010;010 | 59 | BACKPACK | 0 | Bread: stale\n"
                             "010;010 | 27 | BACKPACK | 0 | Basic Grade Mana\n"
                             "010;010 | 26 | BACKPACK | 0 | Max Health\n"
                             "010;010 | 6 | WEAPONS | 0 | Axe: keen\n");
}

/// The carried list after text was sent, as the next location answer shows it.
QString carriedAfter(WireClient& c, const QByteArray& text) {
    // The WHEREAMI answer is taken together with anything text itself produced. The first
    // ITEMS-CARRIED among them is returned, and that may be one sent in reply to text.
    c.send(text);
    return answerTo(c, "WHEREAMI:").filter("ITEMS-CARRIED:").value(0);
}

// The ServerFixture is given a callback that sets the world folder, and sets the data folder only
// when one is passed. Otherwise the fixture's own data folder stays. The restart tests build two
// WorldServers on the same data folder one after the other, ending the first one's scope before
// the second starts.
struct WorldServer {
    explicit WorldServer(const QString& worldFolder, const QString& dataFolder = {})
        : fixture([&](server::ServerSettings& s) {
            s.worldFolder = worldFolder;
            if (!dataFolder.isEmpty())
                s.dataFolder = dataFolder;
        }) {}
    ServerFixture fixture;
};

} // namespace

// QTest runs the private slots in the order declared. Each *_data slot supplies the rows for the
// slot of the same name, which runs once per row with a fresh TestWorld and server.
class TestServerWorld : public QObject {
    Q_OBJECT
private slots:
    void demoWorldReads();
    void demoWorldAsTheClientReadsIt();
    void badWorldFiles_data();
    void badWorldFiles();
    void mapBeforeTheFirstLocation();
    void stepsFollowTheServersMap_data();
    void stepsFollowTheServersMap();
    void transports_data();
    void transports();
    void twoPlayersMeet();
    void positionSurvivesRestart();
    void badInputsAnsweredInOrder();
    void itemsChangeHandsAndSurviveARestart();
    void holdingIsChecked_data();
    void holdingIsChecked();
    void potionsAreCheckedAndUsedUp_data();
    void potionsAreCheckedAndUsedUp();
    void levelsReached_data();
    void levelsReached();
    void levelsOnEnteringAndPointsSpent();
};

// GLOOMVEIL_DEMO_WORLD names the shipped world folder. This is read straight through readWorld,
// without a server or sockets.
void TestServerWorld::demoWorldReads() {
    QString error;
    const std::optional<server::World> world = server::readWorld(GLOOMVEIL_DEMO_WORLD, &error);
    QVERIFY2(world, qPrintable(error));
    // 165 x 100 is the smallest map the client shows, the same bound the "map: too small" row of
    // badWorldFiles checks.
    QVERIFY(world->columns() >= 165 && world->rows() >= 100);
    QVERIFY(world->isWalkable(world->start()));
    // Every kind of transport is somewhere, and each leads somewhere walkable.
    QSet<int> kinds;
    for (const server::Room& room : world->rooms())
        if (room.transport) {
            // Types 0 to 7 must all occur. The "rooms: type 8" row of badWorldFiles shows that any
            // other type is refused when the files are read.
            kinds.insert(room.transport->type);
            QVERIFY(world->isWalkable(room.transport->target));
        }
    QCOMPARE(kinds, (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(!world->nonPlayers().isEmpty());
    QVERIFY(!world->items().isEmpty());
    QVERIFY(!world->kit().isEmpty());
}

// The client's WorldMap and list parsers are fed the exact texts the server would send. This
// checks that both sides agree cell by cell and room by room, with no socket in between.
void TestServerWorld::demoWorldAsTheClientReadsIt() {
    QString error;
    const std::optional<server::World> world = server::readWorld(GLOOMVEIL_DEMO_WORLD, &error);
    QVERIFY2(world, qPrintable(error));
    WorldMap map;
    map.readBinaryMap(server::binaryMapText(*world));
    const QString texts = server::mapTexts(*world);
    QVERIFY(texts.startsWith("MAPTEXT:"));
    // mid(8) drops the eight characters of "MAPTEXT:". The walkability loop below stops at 161 and
    // 96, three short of the grid's last column 164 and last row 99.
    map.readMapTexts(QStringView(texts).mid(8));
    // The client walks exactly where the server lets a player stand.
    for (int x = 0; x <= 161; ++x)
        for (int y = 0; y <= 96; ++y)
            QVERIFY2(map.isWalkable(gridCellOf({std::int16_t(x), std::int16_t(y)})) ==
                         world->isWalkable({x, y}),
                     qPrintable(server::positionText({x, y})));
    for (auto it = world->rooms().cbegin(); it != world->rooms().cend(); ++it) {
        const MapPosition at{std::int16_t(it.key().x), std::int16_t(it.key().y)};
        // The server stores a line break in a description as a backtick (0x60). The client's text
        // holds '\r' in its place, so the expected value is the stored description with that swap
        // made.
        QCOMPARE(map.roomText(at, RoomField::Description),
                 QString(it->description).replace(QChar(0x60), QChar('\r')));
        QCOMPARE(map.noAttackMessageNumber(at), it->noAttack);
        const std::optional<RoomTransport> transport =
            parseRoomTransport(map.roomText(at, RoomField::Transport));
        QCOMPARE(transport.has_value(), it->transport.has_value());
        if (!transport)
            continue;
        QCOMPARE(transport->target, server::positionText(it->transport->target));
        // Each transport must be one the client can use, either at once or through an action with
        // a caption. Otherwise the player would have no way to take it.
        QCOMPARE(isImmediateTransport(*transport) || transportActionCaption(*transport), true);
        // A requirement of 0 means no item is needed. Only when it is above 0 do the item number
        // and refusal text reach the client's view of the transport.
        if (it->transport->requirement > 0) {
            QCOMPARE(transport->requirement, QString::number(it->transport->requirement));
            QCOMPARE(transport->refusal, it->transport->refusal);
        }
    }

    // A new character's lists, the room's people and what he sees.
    GameLists lists;
    QList<server::CarriedItem> carried;
    // This is a new character's carried list: IDs C1, C2 and so on in kit order, each keeping its
    // kind, hand, and the two numbers shown after '%' and '+'.
    for (const server::KitItem& k : world->kit())
        carried.append(
            {"C" + QString::number(carried.size() + 1), k.kind, k.held, k.repair, k.power});
    // The gold entry is given the ID G1 and 100 coins. Passing "0" to applyItemsCarried gives the
    // client's answer: DELETE-GOLD naming that entry, which the server uses to forget it.
    const QString carriedText = server::itemsCarried("WREN", carried, "G1", 100);
    const CarriedItemsUpdate update =
        applyItemsCarried(lists, carriedText.section(':', 1), QStringLiteral("0"));
    QCOMPARE(update.goldLabel, "100");
    QCOMPARE(update.outbound, QStringList{"DELETE-GOLD:G1"});
    QCOMPARE(lists.RightHandItem.sNumber, "1");
    // The kit item that ends up in RightHandItem belongs to none of the three lists, which is why
    // the count adds 1.
    QCOMPARE(lists.CarriedWeapons.count() + lists.CarriedSpells.count() +
                 lists.BackpackItems.count() + 1,
             world->kit().size());
    QCOMPARE(lists.CarriedSpells.count(), 1);

    const server::Position start = world->start();
    QList<const server::RoomItem*> items;
    for (const server::RoomItem& i : world->items())
        items.append(&i);
    // roomItems numbers the items R1, R2 and so on in file order, so the first row is R1.
    applyRoomItems(lists, server::roomItems(start, items).section(':', 1));
    QCOMPARE(lists.RoomItems.count(), world->items().size());
    QCOMPARE(lists.RoomItems.rowAt(0)->sText, "R1");

    // The player comes first, so the first non-player is row 1 of the parsed list, and its AI
    // column reads "True".
    QList<server::PersonEntry> people{{"WREN", 17, 0, 1, false, false}};
    for (const server::NonPlayer& n : world->nonPlayers())
        people.append({n.name, n.portrait, n.level, 1, true, n.talkative});
    applyRoomPeople(lists, server::roomPeople(start, people).section(':', 1));
    QCOMPARE(lists.RoomPeople.count(), people.size());
    QCOMPARE(lists.RoomPeople.rowAt(1)->sUserName, world->nonPlayers().first().name);
    QCOMPARE(lists.RoomPeople.rowAt(1)->sIsAI, "True");
    QVERIFY(applyArrived(lists, server::arrived(people.first()).section(':', 1)));

    PeopleInViewState view;
    // 21;14 is given twice and counts 2, because the client keeps a count per cell rather than a
    // set of cells.
    view.applyLineOfSight(
        server::lineOfSight(start, {{21, 14}, {21, 14}, {22, 15}}).section(':', 1), map);
    QCOMPARE(view.count(gridCellOf({21, 14})), 2);
    QCOMPARE(view.count(gridCellOf({22, 15})), 1);
}

// Each row overwrites one of the TestWorld's files and names a fragment the read error must
// contain. Line numbers in the errors count blank and comment lines too.
void TestServerWorld::badWorldFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // Everything outside the two rooms and the road is wall in the TestWorld's map, so 005;005 is
    // rock.
    QTest::newRow("rooms: a wall") << "rooms.txt"
                                   << "005;005 | 0 | | Inside the rock"
                                   << "line 1: 005;005 is not a cell a player can stand on";
    QTest::newRow("rooms: separator") << "rooms.txt"
                                      << "\n# note\n010;010 | 0 | | Ann@home"
                                      << "line 3: the description: the text may not hold \"@\"";
    QTest::newRow("rooms: fields") << "rooms.txt"
                                   << "010;010 | 0 | A room"
                                   << "line 1: 4 fields separated by \"|\" are wanted, not 3";
    // Type 8 is outside 0 to 7, so the whole transport field is rejected as malformed.
    QTest::newRow("rooms: type 8") << "rooms.txt"
                                   << "010;010 | 0 | 8:011;010 | Odd"
                                   << "line 1: a transport is TYPE:POSITION";
    QTest::newRow("rooms: into a wall") << "rooms.txt"
                                        << "010;010 | 0 | 3:005;005 | Odd"
                                        << "line 1: 005;005 is not a cell";
    // A type 0 transport may not name an item.
    QTest::newRow("rooms: type 0 needing an item")
        << "rooms.txt"
        << "010;010 | 0 | 0:011;010~58~No. | Odd"
        << "line 1: a type 0 transport cannot need an item";
    // Two type 0 transports that point at each other form a chain. The error is reported without a
    // line number, so only its words are matched.
    QTest::newRow("rooms: type 0 chain")
        << "rooms.txt"
        << "010;010 | 0 | 0:011;010 | A\n011;010 | 0 | 0:010;010 | B"
        << "leads to another one";
    // "Bob" is 3 letters, below the 10-letter minimum. "Keeper of Keys" passes in TestWorld.
    QTest::newRow("people: short name") << "people.txt"
                                        << "Bob | 010;010 | 3 | 1 | yes"
                                        << "line 1: a name is 10 to 30 letters";
    QTest::newRow("people: portrait") << "people.txt"
                                      << "Keeper of Keys | 010;010 | 99 | 1 | no"
                                      << "line 1: a portrait is 1 to 52";
    QTest::newRow("items: gold") << "items.txt"
                                 << "010;010 | 57 | GOLD | 0 | Coins"
                                 << "line 1: gold is not an item";
    QTest::newRow("kit: two in one hand")
        << "kit.txt"
        << "1 | WEAPONS | 2 | 100 | 1 | 0 | A\n4 | WEAPONS | 2 | 100 | 1 | 0 | B"
        << "line 2: that hand already holds an item";
    QTest::newRow("map: unknown cell") << "map.txt"
                                       << "legend # 1\nstart 010;010\nmap\n##x#"
                                       << "line 4: the cell \"x\"";
    QTest::newRow("levels: fields") << "levels.txt"
                                    << "2 100"
                                    << "line 1: 2 fields separated by \"|\" are wanted, not 1";
    // A level line holds the level and the experience it starts at. Here 3 is missing between 2
    // and 4.
    QTest::newRow("levels: a level skipped")
        << "levels.txt"
        << "2 | 100\n4 | 300"
        << "line 2: levels go up one at a time from 2";
    QTest::newRow("levels: no more experience than the one before")
        << "levels.txt"
        << "# starts\n2 | 100\n3 | 100"
        << "line 3: levels go up one at a time from 2";
    QTest::newRow("levels: level 1 is not written") << "levels.txt"
                                                   << "1 | 0"
                                                   << "line 1: levels go up";
    // 3000000000 is above 2147483647, the largest signed 32-bit value.
    QTest::newRow("levels: beyond the client's counters")
        << "levels.txt"
        << "2 | 3000000000"
        << "line 1: levels go up";
    // "####" is a map of 4 x 1 cells, far below the 165 x 100 the client shows.
    QTest::newRow("map: too small") << "map.txt"
                                    << "legend # 1\nstart 010;010\nmap\n####"
                                    << "the map has 4 x 1 cells; the client shows 165 x 100";
}

// The error fragment must appear twice: in readWorld's message, together with the file's name, and
// in the listen error of a GameServer built on the same folder.
void TestServerWorld::badWorldFiles() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, error);
    TestWorld world;
    world.write(file.toLatin1().constData(), text);
    QString problem;
    QVERIFY(!server::readWorld(world.path(), &problem));
    QVERIFY2(problem.contains(file) && problem.contains(error), qPrintable(problem));

    // The server does not start on it.
    server::ServerSettings settings;
    settings.worldFolder = world.path();
    QTemporaryDir data;
    settings.dataFolder = data.path();
    // The store is opened in its own temporary data folder, so a failed listen can only come from
    // the world files.
    server::AccountStore store(data.path(), 1000);
    QString storeError;
    QVERIFY(store.open(&storeError));
    server::GameServer gameServer(settings, store);
    QString listenError;
    QVERIFY(!gameServer.listen(&listenError));
    QVERIFY(listenError.contains(error));
}

// BOB logs in first and stays in the lobby, so he can see ANN going in game and hear her lobby
// chat.
void TestServerWorld::mapBeforeTheFirstLocation() {
    TestWorld world;
    WorldServer s(world.path());
    s.fixture.addAccount("ANN", "PW");
    s.fixture.addAccount("BOB", "PW");
    auto bob = s.fixture.client();
    QVERIFY(bob->login("BOB", "PW"));
    auto ann = s.fixture.client();
    QVERIFY(ann->login("ANN", "PW"));
    const QString map = receivedEver(*ann, "BMAP:");
    // After the header "BMAP:165:100:" comes one value per cell. Each value ends in '~', so the
    // '~' count equals 165 * 100.
    QVERIFY(map.startsWith("BMAP:165:100:1~1~"));
    QCOMPARE(map.count('~'), 165 * 100);
    // The cell of position 010;010 is column 14 of row 14.
    QCOMPARE(map.section(':', 3).section('~', 13 * 165 + 13, 13 * 165 + 13), "0");
    const QString texts = receivedEver(*ann, "MAPTEXT:");
    // Each room's MAPTEXT entry is position ^ transport ^ number ~ description, ending "@|". The
    // first room's entry keeps its backtick here.
    QVERIFY(texts.contains("010;010^^1~The first room`two lines@|"));
    QVERIFY(texts.contains("014;010^7:022;010~58~You need a torch.^0~A dark stair@|"));
    // Each bulk text alone in its frame: the client takes it whole.
    QCOMPARE(ann->framesWithSeveralCommands(), 1); // the login's details only

    // No location until both have been read.
    ann->send("WHEREAMI:");
    // The WHEREAMI above waits, unanswered, while only the binary map is acknowledged.
    ann->send("#Started binary map:");
    ann->send("#Done binary map:");
    QTest::qWait(100);
    // After 100 ms with the second text still unacknowledged, there must be no START.
    QVERIFY(ann->commands().filter("START:").isEmpty());
    ann->send("#Started map:");
    ann->send("#Done map:");
    // No new WHEREAMI is sent. The one sent before the acknowledgements is answered once the map's
    // "Done" arrives.
    QVERIFY(!ann->waitForCommand("PLAYER-LEVELS:").isEmpty());
    const QStringList got = ann->takeCommands();
    // The first location answer starts with START rather than L and runs on to KILLSTATS and
    // PLAYER-LEVELS, more than a step's answer.
    QCOMPARE(keywordsOf(got.mid(got.indexOf("START:010;010"))),
             (QStringList{"START", "LOS", "ROOM-ITEMS", "ITEMS-CARRIED", "EQUIPPED",
                          "ROOM-PEOPLE", "KILLSTATS", "PLAYER-LEVELS"}));
    QVERIFY(got.contains("LOS:010;010~"));
    // The room lists each item as picture|ID@list!text$..., closed by '^'. Here that is the one
    // bread, R1.
    QVERIFY(got.contains("ROOM-ITEMS:010;010~59|R1@BACKPACK!Bread: stale$0^"));
    const QString carried = got.filter("ITEMS-CARRIED:").value(0);
    // The gold entry comes first, with picture 57 and an ID starting with G. Character 0xAC
    // separates an item's text from its hand%...+...$... figures.
    QVERIFY(carried.startsWith("ITEMS-CARRIED:ANN~57|G"));
    // The gold shows 100 coins and hand 0.
    QVERIFY(carried.contains(QString("@GOLD!100") + QChar(0xAC) + "0%100+0$0~"));
    // C1 is the sword, held in hand 2. Its figures read 100 and 12, as kit.txt gives them.
    QVERIFY(carried.contains(QString("|C1@WEAPONS!Sword: sharp") + QChar(0xAC) + "2%100+12$0~"));
    QVERIFY(carried.endsWith(QString("@BACKPACK!Torch: bright") + QChar(0xAC) + "0%100+0$0^"));
    // Only ANN is in the room at 010;010. The Keeper stands at 011;010, and each cell has its own
    // people list (see twoPlayersMeet).
    QCOMPARE(got.filter("ROOM-PEOPLE:").value(0),
             "ROOM-PEOPLE:010;010~ANN^5@False|0_1+0}False}False");
    // BOB, in the lobby, is told that ANN went in game.
    QCOMPARE(bob->waitForCommand("IN-GAME:"), "IN-GAME:2^ANN");

    // The lobby's chat still reaches him, and his own line comes back.
    ann->send("PECHAT:ANN~Lobby@from the dungeon");
    QCOMPARE(bob->waitForCommand("CHATFROM-LOBBY:"), "CHATFROM-LOBBY:ANN~from the dungeon");
    QCOMPARE(ann->waitForCommand("CHATFROM-LOBBY:"), "CHATFROM-LOBBY:ANN~from the dungeon");
    ann->takeCommands();

    // Later answers name the location with L; the lobby's list shows him in game.
    QCOMPARE(answerTo(*ann, "WHEREAMI:").value(0), "L:010;010");
    // The client is created before the account exists. Only the login line needs the account.
    auto cat = s.fixture.client();
    s.fixture.addAccount("CAT", "PW");
    cat->send(loginLine("CAT", "PW"));
    QCOMPARE(cat->waitForCommand("Connection Accepted:"),
             "Connection Accepted:1!1!BOB~2!2!ANN~3!1!CAT~");
}

// Each step is paired with the L location the server answers after it.
void TestServerWorld::stepsFollowTheServersMap_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QStringList>("locations");
    // 011;010 and 011;011 are both floor inside the first room.
    QTest::newRow("into the room")
        << QByteArrayList{"EAST:", "SOUTH:"} << QStringList{"L:011;010", "L:011;011"};
    QTest::newRow("into the walls")
        << QByteArrayList{"NORTH:", "WEST:"} << QStringList{"L:010;010", "L:010;010"};
    // From 010;010: south to 010;011, then east five times to 015;011, the road's first cell.
    // North of it, 015;010 is wall, so the last step is refused and the position stays 015;011.
    QTest::newRow("along the road")
        << QByteArrayList{"SOUTH:", "EAST:", "EAST:", "EAST:", "EAST:", "EAST:", "NORTH:"}
        << QStringList{"L:010;011", "L:011;011", "L:012;011", "L:013;011",
                       "L:014;011", "L:015;011", "L:015;011"};
}

// Each row starts in a new world and a new session, at the start 010;010.
void TestServerWorld::stepsFollowTheServersMap() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QStringList, locations);
    TestWorld world;
    WorldServer s(world.path());
    s.fixture.addAccount("ANN", "PW");
    auto ann = s.fixture.client();
    QVERIFY(loginAndReadMap(*ann, "ANN"));
    QVERIFY(!enter(*ann).isEmpty());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QStringList got = answerTo(*ann, steps.at(i));
        // Refused or not, the room's people come last and unlock the client.
        QCOMPARE(keywordsOf(got),
                 (QStringList{"L", "LOS", "ROOM-ITEMS", "ITEMS-CARRIED", "ROOM-PEOPLE"}));
        // A refused step still answers L, naming the position that did not change.
        QCOMPARE(got.first(), locations.at(i));
    }
}

// Each row walks from 010;010, then asks for one transport. The answer column is the first command
// of the reply: LOS for a transport taken, L with the unchanged position for one refused.
void TestServerWorld::transports_data() {
    QTest::addColumn<QByteArrayList>("walk");
    QTest::addColumn<QByteArray>("transport");
    QTest::addColumn<QString>("answer"); // the first command of the answer
    QTest::addColumn<QString>("room");   // where the lists are of
    // From the start, 010;010.
    QTest::newRow("fly") << QByteArrayList{"EAST:", "EAST:", "SOUTH:", "SOUTH:"}
                         << QByteArray("T:022;012") << "LOS:022;012~"
                         << "022;012";
    // Four steps east lead to 014;010. The stair needs picture 58, the torch every new character
    // carries from the kit.
    QTest::newRow("up with the torch") << QByteArrayList{"EAST:", "EAST:", "EAST:", "EAST:"}
                                       << QByteArray("T:022;010") << "LOS:022;010~"
                                       << "022;010";
    // This reaches 013;012, the hatch, which needs picture 56. No one has it, so the request is
    // refused and the player stays put.
    QTest::newRow("climb without the key")
        << QByteArrayList{"EAST:", "EAST:", "EAST:", "SOUTH:", "SOUTH:"} << QByteArray("T:021;010")
        << "L:013;012"
        << "013;012";
    // 010;011 has no transport, so a target that belongs to another room is refused.
    QTest::newRow("not this room's")
        << QByteArrayList{"SOUTH:"} << QByteArray("T:022;012") << "L:010;011"
        << "010;011";
    // The player stands on the glider, but 022;011 is not its target.
    QTest::newRow("another target") << QByteArrayList{"EAST:", "EAST:", "SOUTH:", "SOUTH:"}
                                    << QByteArray("T:022;011") << "L:012;012"
                                    << "012;012";
    // Positions must be written in the padded form 022;012. "22;12" is refused.
    QTest::newRow("malformed") << QByteArrayList{"EAST:", "EAST:", "SOUTH:", "SOUTH:"}
                               << QByteArray("T:22;12") << "L:012;012"
                               << "012;012";
}

// The people list that closes the reply names the room actually reached, or the old one on
// refusal. A following WHEREAMI must agree with it.
void TestServerWorld::transports() {
    QFETCH(QByteArrayList, walk);
    QFETCH(QByteArray, transport);
    QFETCH(QString, answer);
    QFETCH(QString, room);
    TestWorld world;
    WorldServer s(world.path());
    s.fixture.addAccount("ANN", "PW");
    auto ann = s.fixture.client();
    QVERIFY(loginAndReadMap(*ann, "ANN"));
    QVERIFY(!enter(*ann).isEmpty());
    for (const QByteArray& step : walk)
        answerTo(*ann, step);
    // The transport's reply is read in full, up to the room's people.
    const QStringList got = answerTo(*ann, transport);
    QCOMPARE(got.value(0), answer);
    QCOMPARE(got.last(), "ROOM-PEOPLE:" + room + "~ANN^5@False|0_1+0}False}False");
    // Where the server says he is, a step from there starts.
    QCOMPARE(answerTo(*ann, "WHEREAMI:").value(0), "L:" + room);
}

// Both sessions read the map. ANN enters first, so BOB's entry finds her already on the start
// square.
void TestServerWorld::twoPlayersMeet() {
    TestWorld world;
    WorldServer s(world.path());
    s.fixture.addAccount("ANN", "PW");
    s.fixture.addAccount("BOB", "PW");
    auto ann = s.fixture.client();
    auto bob = s.fixture.client();
    QVERIFY(loginAndReadMap(*ann, "ANN"));
    QVERIFY(loginAndReadMap(*bob, "BOB"));
    QVERIFY(!enter(*ann).isEmpty());
    // Bob enters on the start square, in Ann's room.
    const QStringList bobEntered = enter(*bob);
    // The player's own entry comes first, then the others on that cell.
    QCOMPARE(bobEntered.filter("ROOM-PEOPLE:").value(0),
             "ROOM-PEOPLE:010;010~BOB^5@False|0_1+0}False}False~ANN^5@False|0_1+0}False}False");
    // BOB's LOS puts his own position before the '~' and ANN's after it.
    QVERIFY(bobEntered.contains("LOS:010;010~010;010"));
    // ANN is told twice: once as a room arrival, once as a new position in her view.
    QCOMPARE(ann->waitForCommand("ARRIVED:"), "ARRIVED:BOB^5@False|0_1+0}False}False");
    QCOMPARE(ann->waitForCommand("LOS-ARRIVED:"), "LOS-ARRIVED:010;010");
    ann->takeCommands();

    // Room chat: the session names the speaker and the room, whatever the
    // line claims; both hear it, the sender too.
    bob->send("ROCHAT:ANN~099;099@well met, Ann");
    // The text comes out as "BOB: ...", sent to the speaker's cell, even though the line claimed
    // ANN and 099;099.
    const QString said = "MESSAGE:BOB~BOB: well met, Ann";
    QCOMPARE(ann->waitForCommand("MESSAGE:"), said);
    QCOMPARE(bob->waitForCommand("MESSAGE:"), said);
    // A mode only for one's own name.
    bob->send("MODE:ANN~0");
    bob->send("MODE:bob~0");
    QCOMPARE(ann->waitForCommand("MODE-CHANGE:"), "MODE-CHANGE:BOB@0");
    ann->takeCommands();
    bob->takeCommands();

    // Bob steps east: he leaves Ann's room but stays in her view.
    QCOMPARE(answerTo(*bob, "EAST:").filter("ROOM-PEOPLE:").value(0),
             "ROOM-PEOPLE:011;010~BOB^5@False|0_0+0}False}False~Keeper of "
             "Keys^7@False|3_1+0}True}True");
    // Stepping to 011;010, BOB leaves ANN's cell and joins the Keeper. ANN gets exactly three
    // commands: a departure, her view losing 010;010, and her view gaining 011;010.
    QCOMPARE(ann->waitForCommand("DEPARTED:"), "DEPARTED:BOB");
    QVERIFY(!ann->waitForCommand("LOS-ARRIVED:").isEmpty());
    QCOMPARE(ann->takeCommands(),
             (QStringList{"DEPARTED:BOB", "LOS-DEPARTED:010;010", "LOS-ARRIVED:011;010"}));
    // A line in the other room is not heard here.
    ann->send("ROCHAT:ANN~010;010@anyone?");
    // ANN's own line comes back to her. The 50 ms wait gives any stray copy time to reach BOB.
    QVERIFY(!ann->waitForCommand("MESSAGE:ANN~").isEmpty());
    QTest::qWait(50);
    QVERIFY(bob->takeCommands().filter("MESSAGE:").isEmpty());

    // Far down the road, out of Ann's view.
    for (const char* step : {"SOUTH:", "EAST:", "EAST:", "EAST:", "EAST:", "EAST:"})
        answerTo(*bob, step);
    // From 011;010 BOB goes south to 011;011, then east to 016;011. ANN loses sight of him at
    // 014;011, the last cell before the road.
    QVERIFY(!ann->waitForCommand("LOS-DEPARTED:014;011").isEmpty());
    // Command 1 of the WHEREAMI answer is LOS. With nothing after '~', no one is in BOB's view at
    // 016;011.
    QCOMPARE(answerTo(*bob, "WHEREAMI:").value(1), "LOS:016;011~");
    ann->takeCommands();

    // Back in view, then back to the lobby: the lobby hears it and the
    // marker goes.
    for (const char* step : {"WEST:", "WEST:"})
        answerTo(*bob, step);
    // Two steps west bring BOB to 014;011, back in ANN's view.
    QCOMPARE(ann->waitForCommand("LOS-ARRIVED:"), "LOS-ARRIVED:014;011");
    ann->takeCommands();
    // ANN's view loses BOB's marker before the lobby notice arrives, and nothing else comes with
    // them.
    bob->send("BACKTOLOBBY:");
    QCOMPARE(ann->waitForCommand("BACKTOLOBBY:"), "BACKTOLOBBY:2");
    QCOMPARE(ann->takeCommands(), (QStringList{"LOS-DEPARTED:014;011", "BACKTOLOBBY:2"}));
    // Out of the world, his steps are nobody's business.
    bob->send("EAST:");
    // A step sent from the lobby gets no location answer.
    QTest::qWait(50);
    QVERIFY(bob->takeCommands().filter("L:").isEmpty());

    // Ann drops: Bob, back in the game and in her room, sees her go.
    enter(*bob);
    // BOB re-enters where he left, 014;011. Three steps west, one north and one west bring him
    // back to 010;010, ANN's cell.
    for (const char* step : {"WEST:", "WEST:", "WEST:", "NORTH:", "WEST:"})
        answerTo(*bob, step);
    QCOMPARE(answerTo(*bob, "WHEREAMI:").last(),
             "ROOM-PEOPLE:010;010~BOB^5@False|0_1+0}False}False~ANN^5@False|0_1+0}False}False");
    // Closing ANN's socket tells BOB that she left the cell, that his view lost her, and that she
    // logged out.
    ann->close();
    QCOMPARE(bob->waitForCommand("DEPARTED:"), "DEPARTED:ANN");
    QCOMPARE(bob->waitForCommand("LOS-DEPARTED:"), "LOS-DEPARTED:010;010");
    QCOMPARE(bob->waitForCommand("LOGGED-OUT:"), "LOGGED-OUT:ANN^1");
}

void TestServerWorld::positionSurvivesRestart() {
    TestWorld world;
    QTemporaryDir data;
    {
        // The first server stays inside this scope, so it is gone before the store is read and the
        // second server starts on the same data folder.
        WorldServer s(world.path(), data.path());
        s.fixture.addAccount("ANN", "PW");
        auto ann = s.fixture.client();
        QVERIFY(loginAndReadMap(*ann, "ANN"));
        const QStringList entered = enter(*ann);
        // His hands' bars come with entering, not only after a fight.
        QVERIFY(entered.filter("EQUIPPED:").value(0).startsWith("EQUIPPED:@"));
        // The gold entry, with its 100 coins, comes with entering.
        const QString carried = entered.filter("ITEMS-CARRIED:").value(0);
        QVERIFY(carried.contains("@GOLD!100"));
        // The client adds every gold entry it reads: the entry goes in one
        // list only, even before the client has named it back.
        for (const char* step : {"EAST:", "SOUTH:", "EAST:"})
            QVERIFY(!answerTo(*ann, step).filter("ITEMS-CARRIED:").value(0).contains("GOLD"));
        // The gold entry is the first ITEMS-CARRIED entry. Its ID sits between the first '|' and
        // the next '@', for example "G..." before "@GOLD!100".
        const QByteArray gold = carried.section('|', 1, 1).section('@', 0, 0).toLatin1();
        QVERIFY(gold.startsWith('G'));
        // The mana it reports is held to what it can have refilled.
        ann->send("DELETE-GOLD:" + gold);
        // 999 is asked for, and the check below shows that the store keeps 1.
        ann->send("MANAUPDATE:999");
        // After DELETE-GOLD, the gold entry is no longer sent.
        QVERIFY(!answerTo(*ann, "WHEREAMI:").filter("ITEMS-CARRIED:").value(0).contains("GOLD"));
    }
    {
        // The WorldStore is opened directly on the data folder the first server used. This reads
        // the saved state without starting a server.
        server::WorldStore store(data.path());
        QString error;
        QVERIFY(store.open(&error));
        // The mana stored after the MANAUPDATE of 999.
        QCOMPARE(store.find("ANN")->mana, 1);
    }
    // The second server reuses the world and data folders. The account already exists, so it is
    // not added again.
    WorldServer s(world.path(), data.path());
    auto ann = s.fixture.client();
    QVERIFY(loginAndReadMap(*ann, "ANN"));
    const QStringList got = enter(*ann);
    // The steps east, south and east took ANN from 010;010 to 012;011, and she restarts there.
    QVERIFY(got.contains("START:012;011"));
    // The kit was given once; a new session's gold entry is there again.
    const QString carried = got.filter("ITEMS-CARRIED:").value(0);
    // The sword appears once: the kit was not handed out again on the second session.
    QCOMPARE(carried.count("@WEAPONS!"), 1);
    QVERIFY(carried.contains("@GOLD!100"));
}

void TestServerWorld::badInputsAnsweredInOrder() {
    TestWorld world;
    WorldServer s(world.path());
    s.fixture.addAccount("ANN", "PW");
    s.fixture.addAccount("BOB", "PW");
    auto ann = s.fixture.client();
    auto bob = s.fixture.client();
    QVERIFY(loginAndReadMap(*ann, "ANN"));
    QVERIFY(loginAndReadMap(*bob, "BOB"));
    QVERIFY(!ann->waitForCommand("LOGGED-IN:BOB").isEmpty());
    ann->takeCommands();
    // Before entering, the world's commands do nothing.
    for (const char* text : {"EAST:", "T:022;012", "ROCHAT:ANN~010;010@hi", "MODE:ANN~1",
                             "BACKTOLOBBY:", "MANAUPDATE:5", "DELETE-GOLD:G1", "HIGHSCORE:"})
        ann->send(text);
    // After 100 ms, none of the eight world commands sent before entering has drawn any reply.
    QTest::qWait(100);
    QCOMPARE(ann->takeCommands(), QStringList());
    enter(*ann);
    enter(*bob);
    QVERIFY(!ann->waitForCommand("LOS-ARRIVED:").isEmpty());
    ann->takeCommands();

    // Room chat: too long, empty, without its "@"; then a fair line.
    ann->send("ROCHAT:ANN~010;010@" + QByteArray(1001, 'x'));
    // A line of 1001 characters is refused, and only its sender is told, under the name Gloomveil.
    QCOMPARE(ann->waitForCommand("MESSAGE:"),
             "MESSAGE:Gloomveil~Your line is too long; it was not said.");
    // None of these reaches BOB. NORTH:extra is still answered with a location (see L: below), and
    // north of 010;010 is wall either way.
    for (const char* text : {"ROCHAT:ANN~010;010@   ", "ROCHAT:no at sign", "MODE:ANN~7",
                             "MODE:ANN", "MANAUPDATE:lots", "MANAUPDATE:-5", "NORTH:extra"})
        ann->send(text);
    // 1000 characters is the longest line allowed through.
    ann->send("ROCHAT:ANN~010;010@" + QByteArray(1000, 'y'));
    QVERIFY(!bob->waitForCommand("MESSAGE:ANN~").isEmpty());
    // BOB gets exactly the fair line. None of the bad inputs before it produced anything for him.
    QCOMPARE(bob->takeCommands(), QStringList{"MESSAGE:ANN~ANN: " + QString(1000, 'y')});
    // The location answer to NORTH:extra.
    QCOMPARE(ann->waitForCommand("L:"), "L:010;010");

    // A runaway text is cut and the connection dropped; the others see him go.
    ann->sendRaw("ROCHAT:ANN~010;010@" + QByteArray(40000, 'z'));
    // The server closes the connection on the runaway text.
    QVERIFY(ann->waitForClosed());
    // Because the dropped session was in BOB's room, he is told it left.
    QCOMPARE(bob->waitForCommand("DEPARTED:"), "DEPARTED:ANN");
}

// The test's main and the moc include come before the remaining slot definitions. That compiles
// because main needs only the class's declarations.
QTEST_GUILESS_MAIN(TestServerWorld)
#include "tst_server_world.moc"

void TestServerWorld::itemsChangeHandsAndSurviveARestart() {
    // Four items lie at the start, so R1 to R4 exist. The data folder is shared with the server
    // built after the restart.
    TestWorld world;
    layItemsAtTheStart(world);
    QTemporaryDir data;
    {
        WorldServer s(world.path(), data.path());
        s.fixture.addAccount("ANN", "PW");
        s.fixture.addAccount("BOB", "PW");
        auto ann = s.fixture.client();
        auto bob = s.fixture.client();
        QVERIFY(loginAndReadMap(*ann, "ANN"));
        QVERIFY(!enter(*ann).isEmpty()); // ANN's kit: C1 the held sword, C2 the torch
        QVERIFY(loginAndReadMap(*bob, "BOB"));
        QVERIFY(!enter(*bob).isEmpty()); // BOB's: C3 the held sword, C4 the torch
        ann->takeCommands();

        // The room is the server's to say, whatever location is written.
        ann->send("TAKE:R1~099;099");
        // The location written in TAKE is ignored, and the take happens in ANN's real cell. The
        // reply gives the item's list entry, then its picture and two figures.
        QCOMPARE(ann->waitForCommand("TAKE-SUCCESS:"),
                 QString("TAKE-SUCCESS:R1@BACKPACK!Bread: stale~59|100$0"));
        // BOB, in the same cell, sees who took R1.
        QCOMPARE(bob->waitForCommand("TAKEN:"), QString("TAKEN:R1~ANN|0~Bread: stale"));
        // R1 is no longer in the room, so BOB's take fails.
        bob->send("TAKE:R1~010;010");
        // Waiting for the prefix "TAKE-" catches either reply, SUCCESS or FAILED.
        QCOMPARE(bob->waitForCommand("TAKE-"), QString("TAKE-FAILED:"));

        // Dropping the sword she holds: her powers are told again.
        ann->send("DROP:C1~010;010");
        // C1 keeps its ID when it lands in the room.
        QCOMPARE(ann->waitForCommand("DROP-SUCCESS:"),
                 QString("DROP-SUCCESS:C1@WEAPONS!Sword: sharp$0"));
        // With the sword dropped, ANN holds nothing, so her EQUIPPED list is empty.
        QCOMPARE(ann->waitForCommand("EQUIPPED:"), QString("EQUIPPED:"));
        QCOMPARE(bob->waitForCommand("DROPPED:"), QString("DROPPED:C1~ANN|1@WEAPONS!Sword: sharp"));
        // BOB takes C1 by the same ID, even though his own kit's IDs are C3 and C4.
        bob->send("TAKE:C1~010;010");
        QCOMPARE(bob->waitForCommand("TAKE-SUCCESS:"),
                 QString("TAKE-SUCCESS:C1@WEAPONS!Sword: sharp~1|100$0"));
        // What is his now is not hers to drop.
        ann->takeCommands();
        // The drop is refused because ANN no longer carries C1. Only the absence of DROP-SUCCESS
        // is checked.
        QVERIFY(answerTo(*ann, "DROP:C1~010;010").filter("DROP-SUCCESS").isEmpty());
        // BOB now holds his kit's sword in hand 2 and C1 in hand 1. Each EQUIPPED entry reads
        // @hand~...|... .
        bob->send("EQUIP:C1~1");
        QCOMPARE(bob->waitForCommand("EQUIPPED:"), QString("EQUIPPED:@2~12|100@1~12|100"));
    }
    // After the restart, everything below comes from the shared data folder.
    WorldServer s(world.path(), data.path());
    auto ann = s.fixture.client();
    auto bob = s.fixture.client();
    QVERIFY(loginAndReadMap(*ann, "ANN"));
    const QStringList annSees = enter(*ann);
    const QString annCarries = annSees.filter("ITEMS-CARRIED:").value(0);
    // The bread R1 moved to ANN and stayed with her.
    QVERIFY(annCarries.contains("|R1@BACKPACK!Bread: stale"));
    QVERIFY(!annCarries.contains("|C1@"));
    // In the room's list, R2 and R4 remain, while R1 (taken by ANN) and C1 (taken by BOB) are
    // gone.
    const QString room = annSees.filter("ROOM-ITEMS:").value(0);
    QVERIFY(room.contains("|R2@") && room.contains("|R4@"));
    QVERIFY(!room.contains("|R1@") && !room.contains("|C1@"));
    QVERIFY(loginAndReadMap(*bob, "BOB"));
    // C1 is still BOB's and still held in hand 1, as "¬1%" shows.
    QVERIFY(enter(*bob)
                .filter("ITEMS-CARRIED:")
                .value(0)
                .contains("|C1@WEAPONS!Sword: sharp\u00AC1%100+12$0"));
}

// An empty equipped column means a refusal. The carried lists come back first, followed by the
// unchanged EQUIPPED.
void TestServerWorld::holdingIsChecked_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("equipped"); // empty: refused, the lists sent again first
    // BOB holds C1, his sword, in the right hand; he has taken R4, the axe.
    QTest::newRow("the axe into the free hand")
        << QByteArray("EQUIP:R4~1") << "EQUIPPED:@2~12|100@1~0|100";
    // Hand 2 already holds the sword.
    QTest::newRow("into the busy hand") << QByteArray("EQUIP:R4~2") << "";
    // The only hands are 1 and 2.
    QTest::newRow("a hand that is none") << QByteArray("EQUIP:R4~3") << "";
    // C2 is the torch from the backpack, not a weapon.
    QTest::newRow("the torch is no weapon") << QByteArray("EQUIP:C2~1") << "";
    // C1 is already in hand 2.
    QTest::newRow("already held") << QByteArray("EQUIP:C1~1") << "";
    // R2 is the mana potion still lying in the room, not BOB's.
    QTest::newRow("not his") << QByteArray("EQUIP:R2~1") << "";
    // After the sword is put away, BOB holds nothing.
    QTest::newRow("the sword put away") << QByteArray("UNEQUIP:C1") << "EQUIPPED:";
    // R4 is carried but not held.
    QTest::newRow("putting away what is not held") << QByteArray("UNEQUIP:R4") << "";
    QTest::newRow("no identifier") << QByteArray("UNEQUIP:") << "";
}

// BOB is the only player, so his kit is C1 (the sword, hand 2) and C2 (the torch). He takes the
// axe R4 before each request.
void TestServerWorld::holdingIsChecked() {
    QFETCH(QByteArray, request);
    QFETCH(QString, equipped);
    TestWorld world;
    layItemsAtTheStart(world);
    WorldServer s(world.path());
    s.fixture.addAccount("BOB", "PW");
    auto bob = s.fixture.client();
    QVERIFY(loginAndReadMap(*bob, "BOB"));
    QVERIFY(!enter(*bob).isEmpty());
    bob->send("TAKE:R4~010;010");
    QVERIFY(!bob->waitForCommand("TAKE-SUCCESS:").isEmpty());
    bob->takeCommands();
    bob->send(request);
    // The reply is the first EQUIPPED after the request. Every row, whether allowed or refused,
    // ends in one.
    const QString reply = bob->waitForCommand("EQUIPPED:");
    const QStringList got = bob->takeCommands();
    if (equipped.isEmpty()) {
        // On refusal, the lists are sent again first, and the EQUIPPED that follows still shows
        // only the sword in hand 2.
        QCOMPARE(keywordsOf(got).first(), QString("ITEMS-CARRIED"));
        QCOMPARE(reply, QString("EQUIPPED:@2~12|100"));
    } else {
        // On success, EQUIPPED is the only answer, and it comes first.
        QCOMPARE(got.first(), reply);
        QCOMPARE(reply, equipped);
    }
    // Whatever was answered is what the store holds: the next entry agrees
    // (a refusal leaves the sword alone held).
    const QString carried = answerTo(*bob, "WHEREAMI:").filter("ITEMS-CARRIED:").value(0);
    // The number of held items must match the number of hands in the reply, one '~' each. For
    // example, "EQUIPPED:@2~12|100@1~0|100" gives 2, "EQUIPPED:" gives 0, and a refusal leaves the
    // sword alone, 1.
    QCOMPARE(carried.count("\u00AC1%") + carried.count("\u00AC2%"),
             equipped.isEmpty() ? 1 : equipped.count('~'));
}

// The item column is taken before USEITEM, or left empty to use an item left lying in the room.
// usedUp says whether it is gone from the carried list afterwards. The mana column is the value
// the store holds.
void TestServerWorld::potionsAreCheckedAndUsedUp_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("usedUp");
    QTest::addColumn<int>("mana"); // as stored afterwards
    // R2 is the mana potion. A claim of 300 is stored as 300.
    QTest::newRow("mana as claimed") << QByteArray("USEITEM:R2~300") << "R2" << true << 300;
    // A claim above the potion is stored as 300, and the potion is still used up.
    QTest::newRow("mana claimed beyond the potion")
        << QByteArray("USEITEM:R2~999") << "R2" << true << 300;
    // A negative claim is refused. The potion stays and the stored mana stays 0.
    QTest::newRow("mana claimed below zero") << QByteArray("USEITEM:R2~-5") << "R2" << false << 0;
    // R3 is the health potion. A claim of 1000 is accepted and the potion used up, while mana is
    // unchanged.
    QTest::newRow("health at the top") << QByteArray("USEITEM:R3~1000") << "R3" << true << 0;
    // A claim of 1300 is above the 1000 allowed, so the potion is kept.
    QTest::newRow("health above the top") << QByteArray("USEITEM:R3~1300") << "R3" << false << 0;
    QTest::newRow("no number") << QByteArray("USEITEM:R3~lots") << "R3" << false << 0;
    // Bread is refused as a potion and stays carried.
    QTest::newRow("bread is no potion") << QByteArray("USEITEM:R1~10") << "R1" << false << 0;
    // R3 is not taken first, so the request names an item ANN does not carry. The carried check is
    // skipped for this row.
    QTest::newRow("a potion lying in the room") << QByteArray("USEITEM:R3~10") << "" << false << 0;
}

// Each row has its own data folder, so the stored mana checked at the end reflects this row's
// request alone.
void TestServerWorld::potionsAreCheckedAndUsedUp() {
    QFETCH(QByteArray, request);
    QFETCH(QString, item);
    QFETCH(bool, usedUp);
    QFETCH(int, mana);
    TestWorld world;
    layItemsAtTheStart(world);
    QTemporaryDir data;
    WorldServer s(world.path(), data.path());
    s.fixture.addAccount("ANN", "PW");
    auto ann = s.fixture.client();
    QVERIFY(loginAndReadMap(*ann, "ANN"));
    QVERIFY(!enter(*ann).isEmpty());
    // Only the named item is taken from the start cell before the USEITEM request.
    if (!item.isEmpty()) {
        ann->send("TAKE:" + item.toLatin1() + "~010;010");
        QVERIFY(!ann->waitForCommand("TAKE-SUCCESS:").isEmpty());
    }
    // The request and a following WHEREAMI are sent together. The carried list comes from their
    // answers.
    const QString carried = carriedAfter(*ann, request);
    // An item used up no longer appears as "|ID@" in the carried list.
    if (!item.isEmpty())
        QCOMPARE(!carried.contains("|" + item + "@"), usedUp);
    // The store is opened on the data folder while the server is still running, and it reads the
    // mana the server saved.
    server::WorldStore store(data.path());
    QString error;
    QVERIFY(store.open(&error));
    QCOMPARE(store.find("ANN")->mana, mana);
}

// Against the table 2|100, 3|250, 4|500, each row gives the experience, the expected level, the
// experience that level starts at, and the one the next level starts at.
void TestServerWorld::levelsReached_data() {
    QTest::addColumn<qint64>("experience");
    QTest::addColumn<int>("level");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("next");
    // Level 1 is not written in the file. It starts at 0 and reaches up to level 2's 100.
    QTest::newRow("none") << qint64(0) << 1 << qint64(0) << qint64(100);
    // Negative experience still counts as level 1.
    QTest::newRow("below none") << qint64(-5) << 1 << qint64(0) << qint64(100);
    QTest::newRow("one short") << qint64(99) << 1 << qint64(0) << qint64(100);
    // Exactly 100 is already level 2, and the next level starts at 250.
    QTest::newRow("on the start") << qint64(100) << 2 << qint64(100) << qint64(250);
    // 300 lies between 250 and 500, so the level is 3.
    QTest::newRow("between") << qint64(300) << 3 << qint64(250) << qint64(500);
    // Level 4 is the highest. Its next level is its own start, 500.
    QTest::newRow("the highest, beyond") << qint64(99999) << 4 << qint64(500) << qint64(500);
}

void TestServerWorld::levelsReached() {
    QFETCH(qint64, experience);
    QFETCH(int, level);
    QFETCH(qint64, start);
    QFETCH(qint64, next);
    server::World world;
    QString error;
    // The table is read into an otherwise empty World. Only the levels file is involved.
    QVERIFY(server::readLevelsFile("2 | 100\n3 | 250\n4 | 500\n", world, &error));
    const server::LevelTable& levels = world.levels();
    // levelFor finds the level, and startOf and nextAfter read that level's bounds.
    QCOMPARE(levels.levelFor(experience), level);
    QCOMPARE(levels.startOf(level), start);
    QCOMPARE(levels.nextAfter(level), next);
}

void TestServerWorld::levelsOnEnteringAndPointsSpent() {
    TestWorld world;
    world.write("levels.txt", "2 | 100\n3 | 250\n4 | 500\n");
    QTemporaryDir data;
    // The wisdom value is read from whichever account store is passed in.
    const auto wisdomOf = [](server::AccountStore& store) {
        return store.find("ANN")->statistics.wisdom;
    };
    int wisdom = 0;
    {
        WorldServer s(world.path(), data.path());
        s.fixture.addAccount("ANN", "PW");
        // This is the baseline wisdom, read before ANN has any point to spend.
        wisdom = wisdomOf(*s.fixture.store);
        auto ann = s.fixture.client();
        QVERIFY(loginAndReadMap(*ann, "ANN"));
        // gold~level~bank~mode~experience~nutrition~health~mana@start@next@most mana@refill
        QVERIFY(!enter(*ann).isEmpty());
        // receivedEver is used because PLAYER-LEVELS comes after the ROOM-PEOPLE that enter()
        // waits for.
        const QString levels = receivedEver(*ann, "PLAYER-LEVELS:");
        // mid(14) drops "PLAYER-LEVELS:". Splitting on either '~' or '@' gives the 12 fields of
        // the comment above.
        const QStringList fields = levels.mid(14).split(QRegularExpression("[~@]"));
        // 8 fields joined by '~', then 4 more after '@'.
        QCOMPARE(fields.size(), 12);
        // The first six fields are gold 100, level 1, bank 0, mode 1, experience 0 and nutrition
        // 100. Health and mana, fields 6 and 7, are not compared.
        QCOMPARE(fields.mid(0, 6), (QStringList{"100", "1", "0", "1", "0", "100"}));
        // Level 1 runs from 0 to 100, level 2's start in levels.txt. Most mana is 1000 and refill
        // is 9.999.
        QCOMPARE(fields.mid(8), (QStringList{"0", "100", "1000", "9.999"}));

        // No point to spend: nothing changes.
        ann->send("STAT:WISDOM");
        // The WHEREAMI answer arrives after the STAT has been handled, so the wisdom check sees
        // its result.
        answerTo(*ann, "WHEREAMI:");
        QCOMPARE(wisdomOf(*s.fixture.store), wisdom);

        // Two levels gained bring two points; a third raise finds none, and
        // what is not a statistic is no raise.
        server::LevelStore levelStore(data.path());
        QString error;
        QVERIFY2(levelStore.open(&error), qPrintable(error));
        // Raising from level 1 to 3 is two levels and grants two points.
        QVERIFY(levelStore.raiseTo("ANN", 3));
        // 2 is not above the level already reached, so nothing is raised.
        QVERIFY(!levelStore.raiseTo("ANN", 2));
        // Whatever each command does, only two points exist, so wisdom can rise by at most 2.
        for (const char* text : {"STAT:WISDOM", "STAT:wisdom", "STAT:LUCK", "STAT:WISDOM",
                                 "STAT:WISDOM", "STAT:DEX"})
            ann->send(text);
        answerTo(*ann, "WHEREAMI:");
        // Two raises succeeded, which uses up both points.
        QCOMPARE(wisdomOf(*s.fixture.store), wisdom + 2);
        QCOMPARE(levelStore.find("ANN")->unspent, 0);
    }
    // After a restart the statistic and the level are the store's.
    WorldServer s(world.path(), data.path());
    // The new server's account store reads the raised wisdom and level 3 from the data folder.
    QCOMPARE(wisdomOf(*s.fixture.store), wisdom + 2);
    QCOMPARE(s.fixture.store->find("ANN")->level, 3);
    auto ann = s.fixture.client();
    QVERIFY(loginAndReadMap(*ann, "ANN"));
    QVERIFY(!enter(*ann).isEmpty());
    const QString levels = receivedEver(*ann, "PLAYER-LEVELS:");
    // PLAYER-LEVELS now reads level 3, which runs from 250 to 500 in levels.txt. The gold is 100,
    // as at the start.
    QVERIFY2(levels.startsWith("PLAYER-LEVELS:100~3~") && levels.contains("@250@500@"),
             qPrintable(levels));
}
