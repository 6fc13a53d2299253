// The map the server sends: its two bulk readers, location texts, which
// cells may be stepped onto and how the map is revealed around the player.
#include "RaisedError.h"
#include "RoomTransport.h"
#include "WorldMap.h"

#include <QTest>

using namespace gloomveil;

namespace {

// A binary map whose rows are drawn as text, one code digit per cell; the
// first string is row 1, its first character column 1.
QString binaryMapOf(const QStringList& rows) {
    // The column count comes from the first row's length; with no rows, value(0) gives an empty
    // string and the column count is zero. Each code is followed by a tilde, as readBinaryMap
    // expects.
    QString text = QStringLiteral("BMAP:%1:%2:").arg(rows.value(0).size()).arg(rows.size());
    for (const QString& row : rows) {
        for (const QChar code : row)
            text += code + QStringLiteral("~");
    }
    return text;
}

// Each row becomes "x" for a seen cell and "." for an unseen one, for columns 1 to lastColumn.
QString revealedRow(const WorldMap& map, int row) {
    QString marks;
    for (int column = 1; column <= map.lastColumn(); ++column)
        marks += map.isRevealed({column, row}) ? QLatin1Char('x') : QLatin1Char('.');
    return marks;
}

} // namespace

class TestWorldMap : public QObject {
    Q_OBJECT
private slots:
    void locations_data();
    void locations();
    void locationOverflowRaises();
    void stepTargets();

    void binaryMap_data();
    void binaryMap();
    void binaryMapRefusals_data();
    void binaryMapRefusals();
    void binaryMapForgetsWhatWasSeen();

    void mapTexts_data();
    void mapTexts();
    void mapTextsEmptiedFirst();

    void revealWalks_data();
    void revealWalks();
    void revealOrderAndEdges();

    void transports_data();
    void transports();
};

void TestWorldMap::locations_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("normalised");
    // Positions normalise to at least three digits each, with gridCellOf adding 4 to both
    // coordinates.
    QTest::newRow("three digits") << "012;007" << 12 << 7 << "012;007";
    QTest::newRow("two digits") << "12;12" << 12 << 12 << "012;012";
    QTest::newRow("spaces") << " 5 ; 9 " << 5 << 9 << "005;009";
    // A text with no semicolon becomes 1;1, not 12;0.
    QTest::newRow("no separator") << "12" << 1 << 1 << "001;001";
    // The minus sign goes before the padded digits, and four digits are kept whole, not cut to
    // three.
    QTest::newRow("negative") << "-3;4" << -3 << 4 << "-003;004";
    QTest::newRow("four digits") << "1000;2" << 1000 << 2 << "1000;002";
    // Text that is not a number reads as 0 without raising an error.
    QTest::newRow("not numbers") << "a;b" << 0 << 0 << "000;000";
}

void TestWorldMap::locations() {
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, normalised);
    const MapPosition position = parseLocation(text);
    QCOMPARE(position.x, x);
    QCOMPARE(position.y, y);
    QCOMPARE(locationText(position), normalised);
    QCOMPARE(gridCellOf(position), (GridCell{x + 4, y + 4}));
}

void TestWorldMap::locationOverflowRaises() {
    try {
        // 40000 is above the 16-bit limit of 32767, so parseLocation raises Overflow instead of
        // wrapping the value.
        parseLocation(QStringLiteral("40000;1"));
        QFAIL("no error raised");
    } catch (const RaisedError& error) {
        QCOMPARE(error.number(), runtime_error::Overflow);
    }
}

void TestWorldMap::stepTargets() {
    WorldMap map;
    // The rows are codes 1,7,1,9 and 0,8,x,0, so row 1 has road at column 2 and row 2 has floor,
    // doorway, a non-number and floor.
    map.readBinaryMap(binaryMapOf({"1719", "08x0"}));
    const GridCell from{2, 1};
    // North lowers the row and West lowers the column by one. stepTarget does not check the map,
    // so (2;0) comes back even though it lies outside the grid.
    QCOMPARE(stepTarget(from, StepDirection::North), (GridCell{2, 0}));
    QCOMPARE(stepTarget(from, StepDirection::South), (GridCell{2, 2}));
    QCOMPARE(stepTarget(from, StepDirection::East), (GridCell{3, 1}));
    QCOMPARE(stepTarget(from, StepDirection::West), (GridCell{1, 1}));
    // Floor, road and doorway only; nothing outside the grid or without a code.
    const struct {
        GridCell cell;
        bool walkable;
    } cells[] = {
        {{1, 1}, false}, {{2, 1}, true},  {{3, 1}, false},   {{4, 1}, false}, {{1, 2}, true},
        {{2, 2}, true},  {{3, 2}, false}, {{4, 2}, true},    {{0, 1}, false}, {{2, 0}, false},
        {{5, 1}, false}, {{2, 3}, false}, {{-1, -1}, false},
    };
    // QVERIFY2 names the failing cell as "column,row".
    for (const auto& c : cells)
        QVERIFY2(map.isWalkable(c.cell) == c.walkable,
                 qPrintable(QStringLiteral("%1,%2").arg(c.cell.column).arg(c.cell.row)));
}

void TestWorldMap::binaryMap_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("lastRow");
    // Cells as column,row=text; "-" for a cell without a code.
    QTest::addColumn<QStringList>("cells");
    // Cells fill row 1 from column 1, then row 2. Column 0 and row 0 lie outside the grid and have
    // no text at all.
    QTest::newRow("row by row") << "BMAP:3:2:1~2~3~4~5~6~" << 3 << 2
                                << QStringList{"1,1=1", "2,1=2", "3,1=3", "1,2=4",
                                               "3,2=6", "0,0=-", "0,1=-", "1,0=-"};
    // Cell text is stored as sent; mapCode reads " 7 " as 7, which is why the check below trims
    // it.
    QTest::newRow("cell texts kept as sent")
        << "BMAP:2:1: 7 ~999~" << 2 << 1 << QStringList{"1,1= 7 ", "2,1=999"};
    QTest::newRow("not a number") << "BMAP:2:1:x~~" << 2 << 1 << QStringList{"1,1=x", "2,1="};
    QTest::newRow("short map: the rest stays empty")
        << "BMAP:3:2:0~1~" << 3 << 2 << QStringList{"1,1=0", "2,1=1", "3,1=", "1,2="};
    // The final "7" has no closing tilde, so it is dropped and column 2 stays empty.
    QTest::newRow("a cell without its end is dropped")
        << "BMAP:2:1:0~7" << 2 << 1 << QStringList{"1,1=0", "2,1="};
    // Cells past the 1 by 1 size are not carried into row 2.
    QTest::newRow("extra cells ignored")
        << "BMAP:1:1:8~1~1~" << 1 << 1 << QStringList{"1,1=8", "2,1=", "1,2="};
    // 2.5 rounds to 2 and 1.5 rounds to 2, which gives a 2 by 2 grid that the four cells fill.
    QTest::newRow("sizes rounded half to even")
        << "BMAP:2.5:1.5:1~1~1~1~" << 2 << 2 << QStringList{"1,1=1", "2,1=1", "1,2=1", "2,2=1"};
    QTest::newRow("size not a number") << "BMAP:x:y:1~" << 0 << 0 << QStringList{"0,0="};
    QTest::newRow("negative size") << "BMAP:-5:2:1~" << -1 << 2 << QStringList{"0,0="};
    QTest::newRow("no sizes") << "BMAP:" << 0 << 0 << QStringList{"0,0="};
}

void TestWorldMap::binaryMap() {
    QFETCH(QString, text);
    QFETCH(int, lastColumn);
    QFETCH(int, lastRow);
    QFETCH(QStringList, cells);
    WorldMap map;
    map.readBinaryMap(text);
    QCOMPARE(map.lastColumn(), lastColumn);
    QCOMPARE(map.lastRow(), lastRow);
    // Each expected entry is split into its cell and its text. mapCode must return a number only
    // when the trimmed text parses as a whole number, and must return nullopt otherwise.
    for (const QString& expected : cells) {
        const QStringList sides = expected.split(QLatin1Char('='));
        const QStringList place = sides[0].split(QLatin1Char(','));
        const GridCell cell{place[0].toInt(), place[1].toInt()};
        QCOMPARE(map.mapCodeText(cell), sides[1] == "-" ? QString() : sides[1]);
        bool isNumber = false;
        const int number = sides[1].trimmed().toInt(&isNumber);
        QCOMPARE(map.mapCode(cell), isNumber ? std::optional<int>(number) : std::nullopt);
        // A freshly read map has no seen cells.
        QVERIFY(!map.isRevealed(cell));
    }
}

void TestWorldMap::binaryMapRefusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    // The size 40000 and -40000 must fail the 16-bit check before any grid is built.
    QTest::newRow("columns beyond 16 bits") << "BMAP:40000:1:0~" << runtime_error::Overflow;
    QTest::newRow("rows beyond 16 bits") << "BMAP:1:-40000:0~" << runtime_error::Overflow;
    // 32767 by 32767 is 1,073,676,289 cells, so the read must fail with OutOfMemory and not abort.
    QTest::newRow("a grid too large to hold")
        << "BMAP:32767:32767:0~" << runtime_error::OutOfMemory;
}

void TestWorldMap::binaryMapRefusals() {
    QFETCH(QString, text);
    QFETCH(int, error);
    WorldMap map;
    // The 1 by 1 map with code 7 is read first, so that the checks after the refusal can show the
    // old map was kept.
    map.readBinaryMap(QStringLiteral("BMAP:1:1:7~"));
    try {
        map.readBinaryMap(text);
        QFAIL("no error raised");
    } catch (const RaisedError& raised) {
        QCOMPARE(raised.number(), error);
    }
    // The map before stays whole.
    QCOMPARE(map.lastColumn(), 1);
    QCOMPARE(map.mapCode({1, 1}), 7);
}

void TestWorldMap::binaryMapForgetsWhatWasSeen() {
    WorldMap map;
    map.readBinaryMap(binaryMapOf({"000", "000", "000"}));
    // revealAroundPlayer returns the cells it newly marked. The result is non-empty here because
    // nothing was seen before.
    QVERIFY(!map.revealAroundPlayer({2, 2}).empty());
    QVERIFY(map.isRevealed({2, 2}));
    map.readBinaryMap(binaryMapOf({"000", "000", "000"}));
    // The second read clears every seen mark: three rows of three dots make nine.
    QCOMPARE(revealedRow(map, 1) + revealedRow(map, 2) + revealedRow(map, 3), ".........");
}

void TestWorldMap::mapTexts_data() {
    QTest::addColumn<QString>("text");
    // Rooms as x,y=description|number|extra|transport.
    QTest::addColumn<QStringList>("rooms");
    // What the information list is told.
    QTest::addColumn<QStringList>("ignored");
    // The fields run location, then transport after "^", then the no-attack number before "~",
    // then the description, and the extra after "@". Each entry ends with a bar.
    QTest::newRow("one room")
        << "12;7^3:20;30~4~Scroll of wind~Gone.^2~A cold hall@kept|"
        << QStringList{"12,7=A cold hall|2|kept|3:20;30~4~Scroll of wind~Gone."} << QStringList{};
    // Spaces around the location's numbers are allowed, and each grave accent becomes a carriage
    // return, including the two at the end.
    QTest::newRow("grave accents become line ends")
        << " 1 ; 2 ^^~First`Second``@|" << QStringList{"1,2=First\rSecond\r\r|||"} << QStringList{};
    QTest::newRow("text after the last bar ignored")
        << "1;1^^~a@|2;2^^~b@" << QStringList{"1,1=a|||", "2,2=|||"} << QStringList{};
    // The empty entry between "||" stops the reading, so 2;2 is never read even though it is well
    // formed.
    QTest::newRow("an empty entry ends the reading")
        << "1;1^^~a@||2;2^^~b@|" << QStringList{"1,1=a|||", "2,2=|||"} << QStringList{};
    QTest::newRow("a bar at the start reads nothing")
        << "|1;1^^~a@|" << QStringList{"1,1=|||"} << QStringList{};
    // A one-character entry is read as location 5;0 with every field empty. Unlike parseLocation,
    // a location without a semicolon here gets row 0.
    QTest::newRow("a one-character entry is read")
        << "5|1;1^^~a@|" << QStringList{"5,0=|||", "1,1=a|||"} << QStringList{};
    // Without "^" and "~" only the transport field is filled; the description, number and extra
    // stay empty.
    QTest::newRow("missing separators")
        << "3;4^1:5;5|" << QStringList{"3,4=|||1:5;5"} << QStringList{};
    QTest::newRow("no separator in the location")
        << "7^^~a@|" << QStringList{"7,0=a|||"} << QStringList{};
    // The table spans 0;0 to 165;100, so 165;100 is read while 166;1, 1;101 and -1;0 are reported.
    // The checks on 0;0 and 1;1 show that the refused -1;0 and 1;101 wrote nothing there.
    QTest::newRow("positions outside the table skipped")
        << "166;1^^~a@|1;101^^~b@|-1;0^^~c@|165;100^^~d@|"
        << QStringList{"165,100=d|||", "0,0=|||", "1,1=|||"}
        << QStringList{"MAPTEXT: rooms outside 0;0 to 165;100 ignored: 166;1, 1;101, -1;0"};
    // Beyond 16 bits is outside the table too: the rooms after it are read.
    QTest::newRow("a coordinate beyond 16 bits skipped")
        << "1;1^^~a@|99999;1^^~b@|2;2^^~c@|" << QStringList{"1,1=a|||", "2,2=c|||"}
        << QStringList{"MAPTEXT: rooms outside 0;0 to 165;100 ignored: 99999;1"};
    // Only the first "~" and the first "@" split the fields, so later ones stay inside the
    // description and the extra.
    QTest::newRow("separators inside the last fields")
        << "2;2^1:3;3^1~x~y@e@f|" << QStringList{"2,2=x~y|1|e@f|1:3;3"} << QStringList{};
}

void TestWorldMap::mapTexts() {
    QFETCH(QString, text);
    QFETCH(QStringList, rooms);
    QFETCH(QStringList, ignored);
    WorldMap map;
    // readMapTexts returns the information-list lines for the refused rooms, empty when none were
    // refused.
    QCOMPARE(map.readMapTexts(text), ignored);
    for (const QString& expected : rooms) {
        const qsizetype equals = expected.indexOf(QLatin1Char('='));
        const QStringList place = expected.left(equals).split(QLatin1Char(','));
        const MapPosition position{static_cast<std::int16_t>(place[0].toInt()),
                                   static_cast<std::int16_t>(place[1].toInt())};
        const QStringList fields = expected.mid(equals + 1).split(QLatin1Char('|'));
        QCOMPARE(map.roomText(position, RoomField::Description), fields[0]);
        QCOMPARE(map.roomText(position, RoomField::NoAttackNumber), fields[1]);
        QCOMPARE(map.roomText(position, RoomField::Extra), fields[2]);
        QCOMPARE(map.roomText(position, RoomField::Transport), fields[3]);
        // The no-attack number is the number field read as a 16-bit integer, which is 0 when the
        // field is empty.
        QCOMPARE(map.noAttackMessageNumber(position), static_cast<std::int16_t>(fields[1].toInt()));
    }
}

void TestWorldMap::mapTextsEmptiedFirst() {
    WorldMap map;
    // Each read empties the table first, so 1;1 from the first read is gone after the second.
    map.readMapTexts(QStringLiteral("1;1^^~a@|2;2^^~b@|"));
    map.readMapTexts(QStringLiteral("2;2^^~c@|"));
    QCOMPARE(map.roomText({1, 1}, RoomField::Description), QString());
    QCOMPARE(map.roomText({2, 2}, RoomField::Description), "c");
    // A position outside the table gives a null text instead of failing.
    QCOMPARE(map.roomText({-1, 500}, RoomField::Description), QString());
}

void TestWorldMap::revealWalks_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<GridCell>>("seenBefore");
    QTest::addColumn<GridCell>("player");
    QTest::addColumn<QStringList>("revealed"); // rows of x (seen) and . (not)

    // A road (7) runs east from the room to a floor (0) beyond a doorway (8).
    const QStringList corridor{"1111111111", "0077777800", "1111111111"};
    // The player at grid (2;2) always sees the 3 by 3 block around him. The eastward walk along
    // the road runs only when the floor beyond the doorway, here (9;2), is already seen.
    QTest::newRow("nearest floor unseen: no walk")
        << corridor << QList<GridCell>{} << GridCell{2, 2}
        << QStringList{"xxx.......", "xxx.......", "xxx......."};
    // Since (9;2) is seen, the walk marks row 2 through column 9 and stops there, leaving column
    // 10 unseen.
    QTest::newRow("nearest floor seen: the corridor up to it")
        << corridor << QList<GridCell>{{9, 2}} << GridCell{2, 2}
        << QStringList{"xxx.......", "xxxxxxxxx.", "xxx......."};
    // With no floor ahead, the road is followed to the last column, 5.
    QTest::newRow("no floor that way: to the map's end")
        << QStringList{"11111", "00777", "11111"} << QList<GridCell>{} << GridCell{2, 2}
        << QStringList{"xxx..", "xxxxx", "xxx.."};
    // Westwards too, and the walk stops at the floor, leaving what lies beyond.
    QTest::newRow("west to a seen floor")
        << QStringList{"1111111", "7077770", "1111111"} << QList<GridCell>{{2, 2}} << GridCell{7, 2}
        << QStringList{".....xx", ".xxxxxx", ".....xx"};
    // The walk north stops at the seen floor (2;1). South there is no floor, so the walk runs on
    // to row 7, the last row.
    QTest::newRow("north and south")
        << QStringList{"101", "171", "171", "171", "101", "171", "171"} << QList<GridCell>{{2, 1}}
        << GridCell{2, 5} << QStringList{".x.", ".x.", ".x.", "xxx", "xxx", "xxx", ".x."};
}

void TestWorldMap::revealWalks() {
    QFETCH(QStringList, rows);
    QFETCH(QList<GridCell>, seenBefore);
    QFETCH(GridCell, player);
    QFETCH(QStringList, revealed);
    WorldMap map;
    map.readBinaryMap(binaryMapOf(rows));
    for (const GridCell& cell : seenBefore)
        map.markRevealed(cell);
    map.revealAroundPlayer(player);
    QStringList seen;
    for (int row = 1; row <= map.lastRow(); ++row)
        seen << revealedRow(map, row);
    for (const GridCell& cell : seenBefore)
        seen[cell.row - 1][cell.column - 1] = QLatin1Char('x');
    QCOMPARE(seen, revealed);
}

void TestWorldMap::revealOrderAndEdges() {
    // A road across the whole width: the walks never reach column 165 or row 100.
    QStringList rows(101, QString(166, QLatin1Char('7')));
    WorldMap map;
    map.readBinaryMap(binaryMapOf(rows));
    // The first nine returned cells are the 3 by 3 block around the player, column by column:
    // column 159 rows 94 to 96, then 160, then 161. The walks follow after them.
    const std::vector<GridCell> first = map.revealAroundPlayer({160, 95});
    const std::vector<GridCell> block(first.begin(), first.begin() + 9);
    QCOMPARE(block, (std::vector<GridCell>{{159, 94},
                                           {159, 95},
                                           {159, 96},
                                           {160, 94},
                                           {160, 95},
                                           {160, 96},
                                           {161, 94},
                                           {161, 95},
                                           {161, 96}}));
    // With no floor anywhere, each walk runs to its edge: east stops at column 164, west at column
    // 1, south at row 99 and north at row 1.
    QVERIFY(map.isRevealed({164, 95}));
    QVERIFY(!map.isRevealed({165, 95}));
    QVERIFY(map.isRevealed({1, 95}));
    QVERIFY(!map.isRevealed({0, 95}));
    QVERIFY(map.isRevealed({160, 99}));
    QVERIFY(!map.isRevealed({160, 100}));
    QVERIFY(map.isRevealed({160, 1}));
    QVERIFY(!map.isRevealed({160, 0}));
    // Seen cells are not revealed again; a cell outside the grid never is.
    QVERIFY(map.revealAroundPlayer({160, 95}).empty());
    // (-50;30000) lies outside the grid, so nothing around it is revealed.
    QVERIFY(map.revealAroundPlayer({-50, 30000}).empty());
}

void TestWorldMap::transports_data() {
    QTest::addColumn<QString>("field");
    // type|target|requirement|refusal, or "none"
    QTest::addColumn<QString>("parsed");
    QTest::addColumn<QString>("caption"); // "immediate", "invalid" or the caption
    // An empty field means the room has no transport at all.
    QTest::newRow("empty") << ""
                           << "none"
                           << "";
    // The type is the text before the first colon and the target the text after it. Type 0 moves
    // at once and has no caption.
    QTest::newRow("at once") << "0:050;020"
                             << "0|050;020||"
                             << "immediate";
    QTest::newRow("fly") << "3:010;010"
                         << "3|010;010||"
                         << "Fly";
    // After the target, the first tilde starts the required item and the second starts the refusal
    // text.
    QTest::newRow("needs an item") << "1:005;006~17~You need a rope."
                                   << "1|005;006|17|You need a rope."
                                   << "Climb";
    // Types 1 to 7 each have a caption: 1 Climb, 2 Down, 3 Fly, 4 Jump, 5 Swim, 6 Swing and 7 Up.
    QTest::newRow("each caption 2") << "2:1;1"
                                    << "2|1;1||"
                                    << "Down";
    QTest::newRow("each caption 4") << "4:1;1"
                                    << "4|1;1||"
                                    << "Jump";
    QTest::newRow("each caption 5") << "5:1;1"
                                    << "5|1;1||"
                                    << "Swim";
    QTest::newRow("each caption 6") << "6:1;1"
                                    << "6|1;1||"
                                    << "Swing";
    QTest::newRow("each caption 7") << "7:1;1"
                                    << "7|1;1||"
                                    << "Up";
    // Only the first colon splits, so the target keeps "1:2" whole.
    QTest::newRow("target keeps its colons") << "5:1:2"
                                             << "5|1:2||"
                                             << "Swim";
    QTest::newRow("one tilde") << "2:1;1~17"
                               << "2|1;1|17|"
                               << "Down";
    // Text past the third tilde-separated part is dropped, so the refusal is just "No".
    QTest::newRow("more tildes") << "2:1;1~17~No~more"
                                 << "2|1;1|17|No"
                                 << "Down";
    // Types 8 and 9 parse but are neither immediate nor captioned.
    QTest::newRow("type 8") << "8:1;1"
                            << "8|1;1||"
                            << "invalid";
    // The type is not trimmed, so " 3" does not match 3 and is invalid.
    QTest::newRow("type with a space") << " 3:1;1"
                                       << " 3|1;1||"
                                       << "invalid";
    // A field with no colon is all type, with an empty target, and type 3 still gives Fly.
    QTest::newRow("no colon") << "3"
                              << "3|||"
                              << "Fly";
}

void TestWorldMap::transports() {
    QFETCH(QString, field);
    QFETCH(QString, parsed);
    QFETCH(QString, caption);
    const std::optional<RoomTransport> transport = parseRoomTransport(field);
    if (parsed == "none") {
        QVERIFY(!transport);
        return;
    }
    QVERIFY(transport);
    const QStringList parts = parsed.split(QLatin1Char('|'));
    // RoomTransport compares its four fields in the order type, target, requirement and refusal,
    // matching the split of the parsed column.
    QCOMPARE(*transport, (RoomTransport{parts[0], parts[1], parts[2], parts[3]}));
    const std::optional<QString> shown = transportActionCaption(*transport);
    // An immediate transport and an invalid one both have no caption. Only isImmediateTransport
    // tells the two apart.
    if (caption == "immediate") {
        QVERIFY(isImmediateTransport(*transport));
        QVERIFY(!shown);
    } else if (caption == "invalid") {
        QVERIFY(!isImmediateTransport(*transport));
        QVERIFY(!shown);
    } else {
        QVERIFY(!isImmediateTransport(*transport));
        QCOMPARE(shown.value_or(QString()), caption);
    }
}

QTEST_GUILESS_MAIN(TestWorldMap)
#include "tst_world_map.moc"
