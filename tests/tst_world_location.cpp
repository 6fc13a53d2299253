// Where the player stands and whom he sees: location updates, steps, and the
// people-in-view markers as the cells they draw.
#include "LocationUpdate.h"
#include "PeopleInView.h"
#include "RaisedError.h"
#include "WorldState.h"

#include <QTest>

using namespace gloomveil;

namespace {

// A map of the client's full size, floor everywhere but for a road at
// position (7;5) and a wall at (8;5); every cell seen except position (9;5).
void readPeopleMap(WorldMap& map) {
    const int columns = 170;
    const int rows = 105;
    QString text = QStringLiteral("BMAP:%1:%2:").arg(columns).arg(rows);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const GridCell cell{column, row};
            // gridCellOf adds 4 to each coordinate, so the road lands on grid cell (11;9) and the
            // wall on (12;9); the binary map fills cells row by row, left to right, starting at
            // grid (1;1).
            text += cell == gridCellOf({7, 5})   ? QStringLiteral("7~")
                    : cell == gridCellOf({8, 5}) ? QStringLiteral("1~")
                                                 : QStringLiteral("0~");
        }
    }
    map.readBinaryMap(text);
    // The unseen position (9;5) is grid cell (13;9). Leaving it unrevealed lets the "unseen cell"
    // rows list a person there and draw nothing until a REVEAL command marks it.
    for (int column = 0; column <= columns; ++column) {
        for (int row = 0; row <= rows; ++row) {
            if (GridCell{column, row} != gridCellOf({9, 5}))
                map.markRevealed({column, row});
        }
    }
}

// Draws as "position=code", the position being the map's (grid - 4).
QString drawsText(const std::vector<CellDraw>& draws) {
    // Each draw turns back from grid to map position by taking off the 4 that gridCellOf adds, so
    // grid (9;10) shows as "5;6". The draws keep the order in which the code returned them, and
    // the expected strings depend on that order.
    QStringList shown;
    for (const CellDraw& d : draws)
        shown << QStringLiteral("%1;%2=%3").arg(d.cell.column - 4).arg(d.cell.row - 4).arg(d.code);
    return shown.join(QLatin1Char(' '));
}

// One command of a people script: "LOS:...", "LOS-ARRIVED:...",
// "LOS-DEPARTED:...", or "REVEAL:x;y" (the cell seen, then the markers drawn).
// What the command left out goes to ignored.
std::vector<CellDraw> runPeopleCommand(PeopleInViewState& people, WorldMap& map,
                                       const QString& command, QStringList* ignored) {
    // Every script line has a colon. Without one, left(-1) would give the whole command as the
    // keyword, and the command would fall through to the reveal branch.
    const qsizetype colon = command.indexOf(QLatin1Char(':'));
    const QString keyword = command.left(colon);
    const QString argument = command.mid(colon + 1);
    if (keyword == "LOS")
        return people.applyLineOfSight(argument, map, ignored);
    if (keyword == "LOS-ARRIVED")
        return people.arrived(argument, map, ignored);
    if (keyword == "LOS-DEPARTED")
        return people.departed(argument, map, ignored);
    // Any keyword other than the three LOS forms is a reveal. The cell is marked seen first, so
    // that DrawPeopleInView can then draw the markers that were waiting on it.
    map.markRevealed(gridCellOf(parseLocation(argument)));
    return people.DrawPeopleInView(map);
}

// A map with room texts for the location updates: floor around (5;5), a
// doorway at (6;5), and rooms with each kind of transport.
void readRoomMap(WorldMap& map) {
    // This map is 30 by 30, all floor except code 8 at position (6;5), which is grid (10;9); the
    // doorway row expects that cell to hide the marker.
    QString text = QStringLiteral("BMAP:30:30:");
    for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 30; ++column)
            text += GridCell{column, row} == gridCellOf({6, 5}) ? QStringLiteral("8~")
                                                                : QStringLiteral("0~");
    }
    map.readBinaryMap(text);
    // Each entry reads "location^transport^number~description@extra" and ends with a bar. The
    // transport field starts with its type: 3 gives the Fly button, 0 moves at once, 1 gives Climb
    // with item 17 and a refusal text, and 9 is an invalid type. A grave accent in a description
    // becomes a carriage return, as the "plain" row expects.
    map.readMapTexts(QStringLiteral("5;5^^~A hall.`Cold.@x|"
                                    "6;5^^2~A doorway.@|"
                                    "7;5^3:020;020^~Ledge.@|"
                                    "8;5^0:021;021^~Pit.@|"
                                    "9;5^1:022;022~17~You need a rope.^~Wall.@|"
                                    "10;5^9:023;023^~Odd.@|"
                                    "12;12^^~The bank.@|"));
}

} // namespace

// QtTest runs these slots in the order they are declared, and each slot named with _data fills the
// rows for the slot of the same name without it.
class TestWorldLocation : public QObject {
    Q_OBJECT
private slots:
    void peopleInView_data();
    void peopleInView();
    void peopleInViewIsFull();
    void peopleRedrawnWhenTheViewIs();

    void locationUpdates_data();
    void locationUpdates();
    void transportKeepsItsTextsWithoutOne();
    void badLocationRaises();

    void steps_data();
    void steps();
};

void TestWorldLocation::peopleInView_data() {
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("lastDraws"); // of the last command
    QTest::addColumn<QStringList>("inView");
    QTest::addColumn<QStringList>("ignored"); // the information list's lines

    // The text before the first tilde is a header that the code skips, since the rows use "HEAD"
    // and "H" alike. Each entry after it is a seven-character "xxx;yyy" position.
    QTest::newRow("one person") << QStringList{"LOS:HEAD~005;006"} << "5;6=50"
                                << QStringList{"005;006"} << QStringList{};
    // An eighth character after a position sets that cell's count and changes the drawn code. The
    // in-view list still keeps only the seven-character position.
    QTest::newRow("eighth character counts the people")
        << QStringList{"LOS:HEAD~005;006C~010;010B~011;011E~012;012Z"}
        << "5;6=52 10;10=51 11;11=54 12;12=54"
        << QStringList{"005;006", "010;010", "011;011", "012;012"} << QStringList{};
    // The "@" count empties the cell. It is drawn with its own map code, 0 for floor, and left out
    // of the in-view list, while the uncounted 10;10 is listed.
    QTest::newRow("a count of nobody is dropped when drawn")
        << QStringList{"LOS:HEAD~005;006@~010;010"} << "5;6=0 10;10=50" << QStringList{"010;010"}
        << QStringList{};
    // The second, blank view empties the list. Only 5;6 is redrawn, back to floor, because it was
    // the one listed cell.
    QTest::newRow("empty, blank or a head alone: nobody")
        << QStringList{"LOS:HEAD~005;006", "LOS:  "} << "5;6=0" << QStringList{} << QStringList{};
    // With no tilde there are no entries at all, so there is nothing to draw or list and nothing
    // to report.
    QTest::newRow("head without a tilde")
        << QStringList{"LOS:HEAD"} << "" << QStringList{} << QStringList{};
    // Cells dropped by the new view are drawn first, in their old list order, each with its map
    // code (0 for floor, 7 for the road). The cells of the new view are drawn after them.
    QTest::newRow("a new view gives the left cells their own code")
        << QStringList{"LOS:H~005;006~007;005~003;003", "LOS:H~003;003B"} << "5;6=0 7;5=7 3;3=51"
        << QStringList{"003;003"} << QStringList{};
    // Re-sending a listed position with a count letter keeps one entry for it and redraws it after
    // the cell that left.
    QTest::newRow("a position stays under its count's letter")
        << QStringList{"LOS:H~005;006~007;005", "LOS:H~005;006C"} << "7;5=7 5;6=52"
        << QStringList{"005;006"} << QStringList{};
    // Position 150 is grid column 154. The map is 170 columns wide, so the cell is drawn like any
    // other.
    QTest::newRow("beyond grid column 100")
        << QStringList{"LOS:H~150;090"} << "150;90=50" << QStringList{"150;090"} << QStringList{};
    // Four entries are refused: 170;005 is grid column 174, past the 170 columns; -9 and 99999 are
    // off the map; and the nine-character 0005;0004 is also refused. The report names only the
    // first three and counts the rest as "and 1 more".
    QTest::newRow("outside the map or unreadable: not shown")
        << QStringList{"LOS:H~170;005~-9;5~99999;1~0005;0004~004;004"} << "4;4=50"
        << QStringList{"004;004"}
        << QStringList{"LOS: positions off the map ignored: 170;005, -9;5, 99999;1 and 1 more"};
    // The count character U+9000 has code 36864, which is above 32767. The whole entry is refused
    // and its text is quoted in the report.
    QTest::newRow("a count beyond 16 bits: not shown")
        << QStringList{QStringLiteral("LOS:H~005;006\u9000~004;004")} << "4;4=50"
        << QStringList{"004;004"}
        << QStringList{QStringLiteral("LOS: people counts beyond 32767 ignored: 005;006\u9000")};
    // Arrivals and departures use the same off-map check as LOS, and each report line starts with
    // its own command name.
    QTest::newRow("arrival and departure off the map")
        << QStringList{"LOS-ARRIVED:170;005", "LOS-DEPARTED:-9;5"} << "" << QStringList{}
        << QStringList{"LOS-ARRIVED: positions off the map ignored: 170;005",
                       "LOS-DEPARTED: positions off the map ignored: -9;5"};
    // The unseen cell is listed at once, but its marker appears only in the draws that follow the
    // REVEAL.
    QTest::newRow("unseen cell: listed, drawn once seen")
        << QStringList{"LOS:H~009;005", "REVEAL:9;5"} << "9;5=50" << QStringList{"009;005"}
        << QStringList{};
    QTest::newRow("unseen cell: nothing drawn yet")
        << QStringList{"LOS:H~009;005"} << "" << QStringList{"009;005"} << QStringList{};
    // Each arrival adds one person to the cell. The test expects 51 after two arrivals, and 50
    // after one, as the later rows show.
    QTest::newRow("arrived twice") << QStringList{"LOS-ARRIVED:005;006", "LOS-ARRIVED:005;006"}
                                   << "5;6=51" << QStringList{"005;006"} << QStringList{};
    QTest::newRow("arrived twice, departed once")
        << QStringList{"LOS-ARRIVED:005;006", "LOS-ARRIVED:005;006", "LOS-DEPARTED:005;006"}
        << "5;6=50" << QStringList{"005;006"} << QStringList{};
    // When the count falls to zero, the cell leaves the list and is redrawn as its floor code.
    QTest::newRow("arrived twice, departed twice")
        << QStringList{"LOS-ARRIVED:005;006", "LOS-ARRIVED:005;006", "LOS-DEPARTED:005;006",
                       "LOS-DEPARTED:005;006"}
        << "5;6=0" << QStringList{} << QStringList{};
    // A departure that empties a road cell redraws the road code 7, not the floor.
    QTest::newRow("departed from a road") << QStringList{"LOS:H~007;005", "LOS-DEPARTED:007;005"}
                                          << "7;5=7" << QStringList{} << QStringList{};
    // An arrival on a cell the view already lists adds to the count from that view instead of
    // adding a second entry.
    QTest::newRow("arrival joins an earlier view")
        << QStringList{"LOS:H~003;003", "LOS-ARRIVED:003;003"} << "3;3=51" << QStringList{"003;003"}
        << QStringList{};
    // A departure with nobody there must not leave a debt behind. The later arrival still draws
    // the code for one person.
    QTest::newRow("departure nobody arrived for does not hide the next arrival")
        << QStringList{"LOS-DEPARTED:005;006", "LOS-ARRIVED:005;006"} << "5;6=50"
        << QStringList{"005;006"} << QStringList{};
}

void TestWorldLocation::peopleInView() {
    QFETCH(QStringList, commands);
    QFETCH(QString, lastDraws);
    QFETCH(QStringList, inView);
    QFETCH(QStringList, ignored);
    // The map and the people state are fresh for each row. Only the draws of the last command are
    // compared, but the ignored lines build up across all the commands.
    WorldMap map;
    readPeopleMap(map);
    PeopleInViewState people;
    std::vector<CellDraw> draws;
    QStringList lines;
    for (const QString& command : commands)
        draws = runPeopleCommand(people, map, command, &lines);
    QCOMPARE(drawsText(draws), lastDraws);
    QCOMPARE(people.PeopleInView(), inView);
    QCOMPARE(lines, ignored);
}

void TestWorldLocation::peopleInViewIsFull() {
    WorldMap map;
    readPeopleMap(map);
    PeopleInViewState people;
    QString los = QStringLiteral("H");
    // The positions run 160 to a row: n=0 gives 001;001, n=161 gives 002;002 and n=999 gives
    // 040;007. This fills the list to Capacity without a duplicate, since a duplicate would only
    // count up.
    for (int n = 0; n < PeopleInViewState::Capacity; ++n)
        los += QStringLiteral("~%1;%2")
                   .arg(n % 160 + 1, 3, 10, QLatin1Char('0'))
                   .arg(n / 160 + 1, 3, 10, QLatin1Char('0'));
    // This position is one past Capacity. It must be refused and reported with the list's size of
    // 1000.
    los += QStringLiteral("~100;090");
    QStringList ignored;
    people.applyLineOfSight(los, map, &ignored);
    QCOMPARE(people.PeopleInView().size(), PeopleInViewState::Capacity);
    QCOMPARE(people.count(gridCellOf({100, 90})), 0);
    // A new cell cannot be listed, so its arrival is not counted either; a
    // listed cell still counts up.
    QVERIFY(people.arrived(QStringLiteral("101;090"), map, &ignored).empty());
    QCOMPARE(people.count(gridCellOf({101, 90})), 0);
    // 001;001 is already listed from the view, so this arrival counts it up and draws 51.
    QCOMPARE(drawsText(people.arrived(QStringLiteral("001;001"), map)), QString("1;1=51"));
    QCOMPARE(ignored,
             (QStringList{"LOS: positions beyond the list's 1000 ignored: 100;090",
                          "LOS-ARRIVED: positions beyond the list's 1000 ignored: 101;090"}));
}

void TestWorldLocation::peopleRedrawnWhenTheViewIs() {
    WorldMap map;
    readPeopleMap(map);
    PeopleInViewState people;
    people.applyLineOfSight(QStringLiteral("H~005;006B~007;005"), map);
    // applyLineOfSight has already returned its draws, so DrawPeopleInView has nothing left to
    // draw. redrawAll draws every listed cell again, in list order.
    QVERIFY(people.DrawPeopleInView(map).empty());
    QCOMPARE(drawsText(people.redrawAll(map)), QString("5;6=51 7;5=50"));
}

void TestWorldLocation::locationUpdates_data() {
    QTest::addColumn<int>("command"); // LocationCommand
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("noAttack");
    QTest::addColumn<bool>("fades");
    QTest::addColumn<QString>("casterMessage");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("markerHidden");
    QTest::addColumn<int>("transport");  // TransportAction
    QTest::addColumn<QString>("shown");  // caption or invalid type
    QTest::addColumn<QString>("action"); // target|requirement|refusal afterwards
    QTest::addColumn<bool>("bank");

    const int move = int(LocationCommand::Move);
    const int unchanged = int(TransportAction::Unchanged);
    // These are the action texts the test sets before the update, written as
    // target|requirement|refusal. A row that expects them unchanged shows that the update left
    // them alone.
    const QString before = "old;old|old|old";
    QTest::newRow("plain") << move << "005;005"
                           << "005;005" << 0 << false << ""
                           << "A hall.\rCold." << false << unchanged << "" << before << false;
    // A two-digit location comes back in three-digit form, and position 12;12 is the one the
    // update flags as the bank square.
    QTest::newRow("two digits normalised, the bank square")
        << move << "12;12"
        << "012;012" << 0 << false << ""
        << "The bank." << false << unchanged << "" << before << true;
    // Start takes the no-attack number 2 from the room's text. The doorway code at that cell sets
    // markerHidden.
    QTest::newRow("no-attack room, doorway hides the marker")
        << int(LocationCommand::Start) << "6;5"
        << "006;005" << 2 << false << ""
        << "A doorway." << true << unchanged << "" << before << false;
    QTest::newRow("teleport with a caster")
        << int(LocationCommand::Teleport) << "005;005~Morwen"
        << "005;005" << 0 << true << "You have been teleported by Morwen with the Teleport Spell"
        << "A hall.\rCold." << false << unchanged << "" << before << false;
    // Everything after the first tilde is the caster's name, including any further tildes.
    QTest::newRow("wilderness with a caster, tildes in the name")
        << int(LocationCommand::Wilderness) << "005;005~Old~Tom"
        << "005;005" << 0 << true << "You have been teleported by Old~Tom with the Wilderness Spell"
        << "A hall.\rCold." << false << unchanged << "" << before << false;
    QTest::newRow("teleport without a caster fades all the same")
        << int(LocationCommand::Teleport) << "005;005"
        << "005;005" << 0 << true << ""
        << "A hall.\rCold." << false << unchanged << "" << before << false;
    // A Move does not split a caster off the argument. The row text "005~x" is not read as a
    // number, so it becomes 0, and no room text is found there.
    QTest::newRow("a plain update keeps a tilde in its text")
        << move << "005;005~x"
        << "005;000" << 0 << false << ""
        << "" << false << unchanged << "" << before << false;
    // Transport type 3 gives a Fly button and sets the target. The requirement and refusal are
    // emptied because the room gives none.
    QTest::newRow("fly") << move << "7;5"
                         << "007;005" << 0 << false << ""
                         << "Ledge." << false << int(TransportAction::Button) << "Fly"
                         << "020;020||" << false;
    QTest::newRow("at once") << move << "8;5"
                             << "008;005" << 0 << false << ""
                             << "Pit." << false << int(TransportAction::Immediate) << ""
                             << "021;021||" << false;
    QTest::newRow("climb needs a rope")
        << move << "9;5"
        << "009;005" << 0 << false << ""
        << "Wall." << false << int(TransportAction::Button) << "Climb"
        << "022;022|17|You need a rope." << false;
    // For an invalid type the shown column holds the type text "9" instead of a caption; the
    // target is still set.
    QTest::newRow("invalid type") << move << "10;5"
                                  << "010;005" << 0 << false << ""
                                  << "Odd." << false << int(TransportAction::Invalid) << "9"
                                  << "023;023||" << false;
    // An argument with no semicolon gives column and row 1, the same as parseLocation does for
    // "12".
    QTest::newRow("no separator: column and row 1")
        << move << "nowhere"
        << "001;001" << 0 << false << ""
        << "" << false << unchanged << "" << before << false;
}

void TestWorldLocation::locationUpdates() {
    QFETCH(int, command);
    QFETCH(QString, argument);
    QFETCH(QString, location);
    QFETCH(int, noAttack);
    QFETCH(bool, fades);
    QFETCH(QString, casterMessage);
    QFETCH(QString, description);
    QFETCH(bool, markerHidden);
    QFETCH(int, transport);
    QFETCH(QString, shown);
    QFETCH(QString, action);
    QFETCH(bool, bank);

    WorldState world;
    readRoomMap(world.Map);
    // The starting position (3;4), no-attack number 9 and "old" texts differ from every expected
    // value. That lets each row show what the update overwrote; every row here replaces the 9.
    world.PlayerX = 3;
    world.PlayerY = 4;
    world.NoAttackMessageNumber = 9;
    world.ActionTarget = "old;old";
    world.ActionRequirement = "old";
    world.ActionRefusal = "old";

    // readLocationUpdate only builds the update from the world and the argument.
    // applyLocationUpdate then moves the player and sets the action texts, so update.from still
    // holds the position from before.
    const LocationUpdate update =
        readLocationUpdate(world, static_cast<LocationCommand>(command), argument);
    applyLocationUpdate(world, update);
    QCOMPARE(world.CurrentLocation, location);
    QCOMPARE(locationText({world.PlayerX, world.PlayerY}), location);
    QCOMPARE(update.from, (MapPosition{3, 4}));
    QCOMPARE(update.to, (MapPosition{world.PlayerX, world.PlayerY}));
    QCOMPARE(int(world.NoAttackMessageNumber), noAttack);
    QCOMPARE(update.fades, fades);
    QCOMPARE(update.casterMessage, casterMessage);
    QCOMPARE(update.description, description);
    QCOMPARE(update.markerHidden, markerHidden);
    QCOMPARE(int(update.transport), transport);
    // Only one of the two strings matters for each row, so the shown column holds the invalid type
    // or the caption.
    QCOMPARE(update.transport == TransportAction::Invalid ? update.invalidType
                                                          : update.actionCaption,
             shown);
    QCOMPARE(world.ActionTarget + "|" + world.ActionRequirement + "|" + world.ActionRefusal,
             action);
    QCOMPARE(update.onBankSquare, bank);
}

void TestWorldLocation::transportKeepsItsTextsWithoutOne() {
    WorldState world;
    readRoomMap(world.Map);
    // The climb room sets the action texts. The move to the hall, which has no transport, must
    // leave them as they were.
    applyLocationUpdate(world, readLocationUpdate(world, LocationCommand::Move, "9;5"));
    applyLocationUpdate(world, readLocationUpdate(world, LocationCommand::Move, "5;5"));
    QCOMPARE(world.ActionTarget + "|" + world.ActionRequirement + "|" + world.ActionRefusal,
             QString("022;022|17|You need a rope."));
}

void TestWorldLocation::badLocationRaises() {
    WorldState world;
    // 40000 and -40000 are both outside the 16-bit range of -32768 to 32767, so either coordinate
    // and either sign must raise Overflow before anything is read.
    for (const QString& argument : {QString("40000;1"), QString("1;-40000")}) {
        try {
            readLocationUpdate(world, LocationCommand::Teleport, argument);
            QFAIL("no error raised");
        } catch (const RaisedError& error) {
            QCOMPARE(error.number(), runtime_error::Overflow);
        }
    }
}

void TestWorldLocation::steps_data() {
    // The player at position (2;2) = grid (6;6) of a 9 x 9 map; the rows
    // around him as codes: north road, south wall, east doorway, west water.
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after"); // the position afterwards
    QTest::newRow("north onto a road") << int(StepDirection::North) << true << "NORTH:"
                                       << "2;1";
    QTest::newRow("south into a wall") << int(StepDirection::South) << false << "SOUTH:"
                                       << "2;2";
    QTest::newRow("east onto a doorway") << int(StepDirection::East) << true << "EAST:"
                                         << "3;2";
    QTest::newRow("west into water") << int(StepDirection::West) << false << "WEST:"
                                     << "2;2";
}

void TestWorldLocation::steps() {
    QFETCH(int, direction);
    QFETCH(bool, allowed);
    QFETCH(QString, command);
    QFETCH(QString, after);
    WorldState world;
    QString text = QStringLiteral("BMAP:9:9:");
    // Position (2;2) is grid (6;6). Row 5 has road 7 in column 6, row 6 has code 2 in column 5 and
    // doorway 8 in column 7, and row 7 has wall 1 in column 6.
    const QStringList rows{"000000000", "000000000", "000000000", "000000000", "000007000",
                           "000020800", "000001000", "000000000", "000000000"};
    for (const QString& row : rows)
        for (const QChar code : row)
            text += code + QStringLiteral("~");
    world.Map.readBinaryMap(text);
    world.PlayerX = 2;
    world.PlayerY = 2;

    const auto dir = static_cast<StepDirection>(direction);
    QCOMPARE(stepCommand(dir), command);
    QCOMPARE(canStep(world, dir), allowed);
    // A refused step stops here, so takeStep is never called for a blocked direction.
    if (!allowed)
        return;
    // takeStep moves PlayerX and PlayerY and returns the grid cell the player now stands on.
    const GridCell there = takeStep(world, dir);
    QCOMPARE(QStringLiteral("%1;%2").arg(world.PlayerX).arg(world.PlayerY), after);
    QCOMPARE(there, gridCellOf({world.PlayerX, world.PlayerY}));
    // The cell left is seen; where he went is for the reveal to draw.
    QVERIFY(world.Map.isRevealed({6, 6}));
    QVERIFY(!world.Map.isRevealed(there));
}

QTEST_MAIN(TestWorldLocation)
#include "tst_world_location.moc"
