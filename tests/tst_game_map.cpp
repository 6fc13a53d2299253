// The map part of the game screen against a scripted server: steps and
// where-am-I on the wire, the location commands drawing the view, the
// transports, the people markers, the arrow keys and the view's geometry.
#include "ClientContext.h"
#include "CoreFixture.h"
#include "DescriptionBox.h"
#include "EventPump.h"
#include "GameLobby.h"
#include "GameModule.h"
#include "GameParts.h"
#include "LocationController.h"
#include "MapCodes.h"
#include "MapPart.h"
#include "MapView.h"
#include "PictureList.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

// Folder handed to GameLobby in walksInTheGameWindow; it comes from a build-time macro, so the
// full-window test depends on how the test is built.
const QString ProgramFolder = QStringLiteral(PELLORIN_PROGRAM_DIR);

// Stands in for the game window without any widgets: each call the map part makes is kept as a
// string, a colour or a count, so tests can compare what reached the window.
class RecordingFrame : public GameFrame {
public:
    // Message and colour go into parallel lists, so messages[i] was shown in colours[i].
    void DisplayScrollMessage(const QString& sMessage, std::uint32_t lColour) override {
        messages.append(sMessage);
        colours.append(lColour);
    }
    void ResetFocus() override { ++focusResets; }
    QString goldLabel() const override { return gold; }
    void setGoldLabel(const QString& g) override { gold = g; }
    void showRoomDescription(const QString& description) override {
        descriptions.append(description);
    }
    // The tab is a plain int: nothingDrawnBeforeTheFirstReveal sets 6 and expects a location
    // update to put it back to 0.
    int currentTab() const override { return tab; }
    void selectTab(int t) override { tab = t; }
    void hideInformationPanel() override { ++informationHidden; }
    // Starts true so that a step turning help off can be seen.
    void setHelpEnabled(bool enabled) override { helpEnabled = enabled; }

    QStringList messages;
    QList<std::uint32_t> colours;
    QStringList descriptions;
    QString gold;
    int tab = 0;
    int focusResets = 0;
    int informationHidden = 0;
    bool helpEnabled = true;
};

// Only counts calls, so tests can check how many times a location update or a step hid the
// outline, the target buttons or the selection.
class RecordingPeople : public PeopleSelection {
public:
    void hideSelectionOutline() override { ++outlinesHidden; }
    void hideTargetButtons() override { ++targetButtonsHidden; }
    void clearPersonSelection() override { ++selectionsCleared; }
    int outlinesHidden = 0;
    int targetButtonsHidden = 0;
    int selectionsCleared = 0;
};

// timedSpellRunning returns false, so the map part never sees a timed spell in progress; only
// resets are counted, and a step is expected to cause exactly one.
class RecordingSpells : public SpellCharge {
public:
    void ResetSpellCharge() override { ++resets; }
    void chargeSelectedSpell() override {}
    bool timedSpellRunning() const override { return false; }
    void abortCast() override {}
    int resets = 0;
};

// Map pictures of one plain colour each, told apart by their colour.
QColor pictureColour(int n) {
    // Hue moves 47 degrees per number and value rises by 4, e.g. n=1 gives hue 47 and value 124,
    // and n=2 gives hue 94 and value 128; because the value differs for each n, two pictures
    // differ even where hues repeat after 360.
    return QColor::fromHsv((n * 47) % 360, 200, 120 + n * 4);
}

// Pictures are added in order from 1, so picture number n is filled with pictureColour(n);
// scrollGeometry relies on this to read a drawn pixel back as a picture number.
PictureList solidMapPictures() {
    PictureList list;
    for (int n = 1; n <= MapPictureCount; ++n) {
        QPixmap picture(32, 32);
        picture.fill(pictureColour(n));
        list.add(picture);
    }
    return list;
}

// The result of pictureOfMapCode is dereferenced without a check, so it is used only with codes
// the tests expect to have a picture.
int pictureOf(MapCode code) {
    return static_cast<int>(*pictureOfMapCode(static_cast<int>(code)));
}

// A map of the client's size, wall everywhere except the rows given, which
// start at grid cell (1, 1); a digit is its code, "a" to "g" codes 17 to 23.
QString binaryMap(const QStringList& rows) {
    // 166 columns and a last row of 101 give positions 0;0 to 165;100, the range
    // placesOffTheMapIgnored expects in its info lines.
    constexpr int columns = 166;
    constexpr int lastRow = 101;
    QString text = QStringLiteral("BMAP:%1:%2:").arg(columns).arg(lastRow);
    // Codes are written row by row, each followed by '~', after a header that carries the column
    // count and the last row.
    for (int row = 1; row <= lastRow; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const QString line = rows.value(row - 1);
            // rows.value gives an empty string past the end of the list, so missing rows, and
            // columns beyond a short row, become '1' (wall).
            const QChar c = column <= line.size() ? line.at(column - 1) : QLatin1Char('1');
            // For example '7' gives 7, 'c' gives 19 and 'd' gives 20; the tests read 0 as floor, 7
            // as road, 'c' as bridge and 'd' as stairs down.
            const int code = c.isDigit() ? c.digitValue() : c.unicode() - 'a' + 17;
            text += QString::number(code) + QLatin1Char('~');
        }
    }
    return text;
}

// A room at positions (1;0)..(3;2) with a wall to the west of (1;1), and a
// road east of (3;1) that ends at the floor of (8;1).
const QStringList Rooms{
    "11111111111111", "11111111111111", "11111111111111", "11110001111111",
    "11110007777011", "11110001111111", "11111111111111",
};

// Acts as the MapScreen the controller reaches through link, and owns everything the controller
// and the map part share. Members are built in declaration order, so world, fixture, link and
// sounds exist before controller binds to them; part is created only in the constructor body.
struct MapScreenFixture : MapScreen {
    GameFrame& gameFrame() override { return recordedFrame; }
    PeopleSelection& peopleSelection() override { return people; }
    MapPart& map() override { return *part; }

    CoreFixture fixture;
    WorldState world;
    PictureList pictures = solidMapPictures();
    // The constructor's initialiser replaces this default with !slowFades.
    MotionSettings motion{true};
    RecordingFrame recordedFrame;
    RecordingPeople people;
    RecordingSpells spells;
    int chatHidden = 0;
    QWidget window;
    MapPart* part = nullptr;
    MapScreenLink link;
    QStringList sounds;
    int bankOpened = 0;
    // The sound need appends each sound name to sounds, and the bank need counts in bankOpened;
    // tests compare these instead of playing audio or opening a bank.
    LocationController controller{LocationController::Needs{
        world, fixture.core.sender(), fixture.core.inbound(), fixture.dialogs,
        fixture.core.infoList(), [this](const QString& name) { sounds.append(name); }, link,
        nullptr,
        [this] {
            ++bankOpened;
        }}};

    // The map is parsed into world first, then MapPart is built as a child of window and draws it
    // with ReadMap. The link is attached last, so controller updates reach a screen only once the
    // part exists.
    explicit MapScreenFixture(const QStringList& rows = Rooms, bool slowFades = false)
        : motion(!slowFades) {
        controller.readBinaryMap(binaryMap(rows));
        part = new MapPart(MapPart::Needs{world, fixture.core.state(), fixture.core.sender(),
                                          fixture.core.inbound(), pictures, motion, recordedFrame,
                                          people, spells, [this] { ++chatHidden; }, true},
                           &window);
        part->ReadMap();
        link.attach(*this);
    }

    bool connect() { return fixture.connectToPeer(); }
    QPushButton* button(const char* name) const {
        return part->findChild<QPushButton*>(QLatin1String(name));
    }
    // Maps a position to its grid cell and reads the picture number drawn there; 0 is read as a
    // dark, undrawn cell.
    int shown(int x, int y) const {
        return part->view().cellPicture(gridCellOf({std::int16_t(x), std::int16_t(y)}));
    }
    // Moves the player in world only; nothing is sent and nothing is redrawn until ReadMap.
    void at(int x, int y) {
        world.PlayerX = std::int16_t(x);
        world.PlayerY = std::int16_t(y);
    }
    // What the client sent, as received by the peer after a sentinel
    // command went out behind it (so that "nothing" can be seen).
    QByteArray sentBefore() {
        // Commands arrive with '#' appended, so the sentinel is seen as "END:#", and chopped(5)
        // removes those five bytes, leaving only what came before it.
        fixture.core.sender().SendCommand(QStringLiteral("END:"));
        if (!fixture.peer->waitForReceived("END:#"))
            return "(sentinel never came)";
        QByteArray sent = fixture.peer->received();
        fixture.peer->clearReceived();
        return sent.chopped(5);
    }
};

} // namespace

class TestGameMap : public QObject {
    Q_OBJECT
private slots:
    void stepIntoAWallIsRefused();
    void stepGoesOnTheWireAndRevealsAhead();
    void nothingDrawnBeforeTheFirstReveal();
    void stateChangesWithoutAScreen();
    void teleportsFade_data();
    void teleportsFade();
    void screenClosesDuringAFade();
    void placesOffTheMapIgnored_data();
    void placesOffTheMapIgnored();
    void actionTransport();
    void immediateAndInvalidTransports();
    void peopleMarkers();
    void bankSquareNormalised();
    void arrowKeys_data();
    void arrowKeys();
    void scrollGeometry();
    void walksInTheGameWindow();
};

// (1;1) has the wall to its west, as the Rooms comment describes, so stepping west must send
// nothing, leave the position unchanged and not lock the pad.
void TestGameMap::stepIntoAWallIsRefused() {
    MapScreenFixture s;
    QVERIFY(s.connect());
    s.controller.onLocation("L:1;1");
    s.part->SetButtons();
    QVERIFY(!s.button("cmdWest")->isEnabled());
    QVERIFY(s.button("cmdNorth")->isEnabled());
    QVERIFY(s.button("cmdEast")->isEnabled());
    QVERIFY(s.button("cmdSouth")->isEnabled());

    s.part->step(StepDirection::West);
    QCOMPARE(s.sentBefore(), QByteArray());
    QCOMPARE(s.world.PlayerX, std::int16_t(1));
    QVERIFY(s.button("cmdWhereAmI")->isEnabled());
    s.part->SetButtons();
    QVERIFY(!s.button("cmdWest")->isEnabled());

    // Where-am-I asks and locks.
    QTest::mouseClick(s.button("cmdWhereAmI"), Qt::LeftButton);
    QCOMPARE(s.sentBefore(), QByteArray("WHEREAMI:#"));
    QVERIFY(!s.button("cmdWhereAmI")->isEnabled());
    QVERIFY(!s.button("cmdNorth")->isEnabled());
}

// From (3;1) the road starts to the east.
void TestGameMap::stepGoesOnTheWireAndRevealsAhead() {
    MapScreenFixture s;
    QVERIFY(s.connect());
    s.controller.onLocation("L:3;1");
    s.part->SetButtons();
    // Set so that the step can be seen dropping the target.
    s.world.Lists.TargetSelected = true;

    QTest::mouseClick(s.button("cmdEast"), Qt::LeftButton);
    QCOMPARE(s.sentBefore(), QByteArray("EAST:#"));
    // The position moves at once, before any reply from the server.
    QCOMPARE(s.world.PlayerX, std::int16_t(4));
    // Locked until the room's people come; the target is dropped.
    for (const char* name :
         {"cmdNorth", "cmdSouth", "cmdEast", "cmdWest", "cmdWhereAmI", "cmdAction"})
        QVERIFY2(!s.button(name)->isEnabled(), name);
    QVERIFY(!s.recordedFrame.helpEnabled);
    QVERIFY(!s.world.Lists.TargetSelected);
    QCOMPARE(s.people.targetButtonsHidden, 1);
    QCOMPARE(s.spells.resets, 1); // a step stops the spell being charged
    QCOMPARE(s.chatHidden, 2);    // by the step, then by the lock
    // The block around the new cell is drawn; the road beyond stays dark,
    // since the floor at its end has not been seen.
    QCOMPARE(s.shown(5, 1), pictureOf(MapCode::Road));
    QCOMPARE(s.shown(6, 1), 0);
    QCOMPARE(s.shown(8, 1), 0);

    // SetButtons stands in for the room's people arriving; on the road at (4;1) only east and west
    // are open.
    s.part->SetButtons();
    QVERIFY(s.button("cmdEast")->isEnabled());
    QVERIFY(s.button("cmdWest")->isEnabled());
    QVERIFY(!s.button("cmdNorth")->isEnabled());
    QVERIFY(!s.button("cmdSouth")->isEnabled());

    // Once that floor has been seen, the next step walks the road to it.
    s.world.Map.markRevealed(gridCellOf({8, 1}));
    s.part->step(StepDirection::East);
    QCOMPARE(s.sentBefore(), QByteArray("EAST:#"));
    QCOMPARE(s.shown(6, 1), pictureOf(MapCode::Road));
    QCOMPARE(s.shown(7, 1), pictureOf(MapCode::Road));
}

void TestGameMap::nothingDrawnBeforeTheFirstReveal() {
    MapScreenFixture s;
    // Every cell of the view range must be 0 before any location has come.
    for (int column = MapView::FirstColumn; column <= MapView::LastColumn; ++column)
        for (int row = MapView::FirstRow; row <= MapView::LastRow; ++row)
            QVERIFY(s.part->view().cellPicture({column, row}) == 0);

    // The update also drops the selected person and leaves the trade page.
    s.world.Lists.SelectedPersonSlot = 2;
    // Tab 6 is the trade page; the update is expected to leave it.
    s.recordedFrame.tab = 6;
    s.controller.onLocation("L:2;1");
    QCOMPARE(s.world.Lists.SelectedPersonSlot, std::int16_t(-1));
    QCOMPARE(s.people.selectionsCleared, 1); // outline and target buttons
    QCOMPARE(s.recordedFrame.tab, 0);
    for (int column = MapView::FirstColumn; column <= MapView::LastColumn; ++column) {
        for (int row = MapView::FirstRow; row <= MapView::LastRow; ++row) {
            const GridCell cell{column, row};
            // (2;1) is grid cell (6,5), so the block covers columns 5 to 7 and rows 4 to 6; every
            // other cell must stay at 0.
            const bool inBlock = std::abs(column - 6) <= 1 && std::abs(row - 5) <= 1;
            QVERIFY2((s.part->view().cellPicture(cell) != 0) == inBlock,
                     qPrintable(QStringLiteral("%1,%2").arg(column).arg(row)));
        }
    }
    // LeftCol and TopRow equal the player's position (2;1). In grid terms this is four cells left
    // of and above the player's cell (6,5), which lies just outside the view, as scrollGeometry
    // shows.
    QCOMPARE(s.part->view().LeftCol(), 2);
    QCOMPARE(s.part->view().TopRow(), 1);
    // Both coordinates are shown zero-padded to three digits.
    QCOMPARE(s.part->findChild<QLabel*>("lblLocation")->text(), QString("Location (002;001)"));
}

void TestGameMap::stateChangesWithoutAScreen() {
    MapScreenFixture s;
    // With the screen detached, the controller updates world only.
    s.link.detach();
    s.controller.onLocation("L:3;1");
    s.controller.onLineOfSight("LOS:H~002;001B");
    QCOMPARE(s.world.CurrentLocation, QString("003;001"));
    // Nothing is drawn while no screen is attached.
    QCOMPARE(s.shown(3, 1), 0);
    QVERIFY(s.recordedFrame.descriptions.isEmpty());

    // The screen loads and draws what happened meanwhile.
    s.link.attach(s);
    // ReadMap draws from world alone: the cell of the new location and the people seen while
    // detached, here two at (2;1).
    s.part->ReadMap();
    QCOMPARE(s.shown(3, 1), pictureOf(MapCode::Floor));
    QCOMPARE(s.shown(2, 1), pictureOf(MapCode::TwoPeople));
    QCOMPARE(s.part->view().LeftCol(), 3);
}

void TestGameMap::teleportsFade_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fades");
    // Of the three commands, only the teleport with a caster shows a message and plays a sound;
    // both T and W fade, and L does not.
    QTest::newRow("teleport with a caster")
        << "T:2;1~Morwen"
        << "You have been teleported by Morwen with the Teleport Spell" << true;
    QTest::newRow("wilderness without a caster") << "W:2;1"
                                                 << "" << true;
    QTest::newRow("plain location") << "L:2;1"
                                    << "" << false;
}

void TestGameMap::teleportsFade() {
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(bool, fades);
    // The second argument gives MotionSettings false, which the fixture uses for slow fades that
    // process events while the command runs.
    MapScreenFixture s(Rooms, true);
    s.controller.onLocation("L:1;1");
    QVERIFY(s.shown(1, 1) != 0);
    // The slow fades let events run: the old cell is watched meanwhile.
    bool sawItCleared = false;
    // The command handler runs synchronously, so this 1 ms timer fires only while a fade lets
    // events run; that is how the old cell can be seen cleared in the middle.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (s.shown(1, 1) == 0)
            sawItCleared = true;
    });
    watch.start();

    // Text before the first colon, e.g. "T" from "T:2;1~Morwen", picks the handler.
    const QString keyword = command.section(':', 0, 0);
    if (keyword == "T")
        s.controller.onTeleport(command);
    else if (keyword == "W")
        s.controller.onWilderness(command);
    else
        s.controller.onLocation(command);
    watch.stop();

    QCOMPARE(s.recordedFrame.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(s.sounds, message.isEmpty() ? QStringList{} : QStringList{"Spellwarning.wav"});
    QCOMPARE(sawItCleared, fades);
    // After any fade the old cell is drawn again as floor.
    QCOMPARE(s.shown(1, 1), pictureOf(MapCode::Floor));
    QCOMPARE(s.world.CurrentLocation, QString("002;001"));
}

void TestGameMap::placesOffTheMapIgnored_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");
    // Each expected line starts with the command's own keyword and echoes the coordinates as sent;
    // the teleport's caster does not appear in it.
    QTest::newRow("a column past the room table")
        << "L:166;1"
        << "L: places outside 0;0 to 165;100 ignored: 166;1";
    QTest::newRow("a row past the room table")
        << "LOCATION:1;101"
        << "LOCATION: places outside 0;0 to 165;100 ignored: 1;101";
    QTest::newRow("a negative column") << "J:-1;1"
                                       << "J: places outside 0;0 to 165;100 ignored: -1;1";
    QTest::newRow("a teleport, caster and all")
        << "T:200;5~Morwen"
        << "T: places outside 0;0 to 165;100 ignored: 200;5";
    QTest::newRow("the first place of a game")
        << "START:1;-5"
        << "START: places outside 0;0 to 165;100 ignored: 1;-5";
}

void TestGameMap::placesOffTheMapIgnored() {
    QFETCH(QString, command);
    QFETCH(QString, line);
    MapScreenFixture s;
    // A known location and a selected person give a baseline, so any part of the update that ran
    // would show as a change.
    s.controller.onLocation("L:1;1");
    s.world.Lists.SelectedPersonSlot = 2;
    const QStringList messages = s.recordedFrame.messages;
    const QString keyword = command.section(':', 0, 0);
    // L, LOCATION and J all go through onLocation; the expected info line shows it keeps the
    // keyword it was given.
    if (keyword == "T")
        s.controller.onTeleport(command);
    else if (keyword == "START")
        s.controller.onStart(command);
    else
        s.controller.onLocation(command);
    // Nothing moved and nothing of the update ran.
    const QStringList& info = s.fixture.core.infoList().lines();
    // An empty info list yields a null string, so the comparison fails with the expected line
    // shown.
    QCOMPARE(info.isEmpty() ? QString() : info.last(), line);
    QCOMPARE(s.world.CurrentLocation, QString("001;001"));
    QCOMPARE(s.world.PlayerX, std::int16_t(1));
    QCOMPARE(s.world.PlayerY, std::int16_t(1));
    QCOMPARE(s.world.Lists.SelectedPersonSlot, std::int16_t(2));
    QCOMPARE(s.recordedFrame.messages, messages);
    QCOMPARE(s.part->findChild<QLabel*>("lblLocation")->text(), QString("Location (001;001)"));
}

void TestGameMap::screenClosesDuringAFade() {
    MapScreenFixture s(Rooms, true);
    s.controller.onLocation("L:1;1");
    // Events run during the slow fade: the session ends and the screen goes.
    QTimer::singleShot(30, [&] {
        s.link.detach();
        delete s.part;
        s.part = nullptr;
    });
    s.controller.onTeleport("T:2;1~Morwen");
    // The teleport still completes in world: the location changes and (3;1), next to the new
    // place, is revealed.
    QCOMPARE(s.world.CurrentLocation, QString("002;001"));
    QVERIFY(s.world.Map.isRevealed(gridCellOf({3, 1})));
}

void TestGameMap::actionTransport() {
    MapScreenFixture s;
    QVERIFY(s.connect());
    // Per-room texts: the test expects (3;1) to offer "Fly" to 002;001, and (2;1) to offer "Climb"
    // that needs item 17 and shows "You need a rope." without it.
    s.controller.readMapTexts(
        "3;1^3:002;001^~A ledge.@|2;1^1:001;001~17~You need a rope.^~Wall.@|");
    s.controller.onLocation("L:3;1");
    QPushButton* action = s.button("cmdAction");
    QCOMPARE(action->text(), QString("Fly"));
    QVERIFY(action->isEnabled());
    QCOMPARE(s.recordedFrame.descriptions.last(), QString("A ledge."));

    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(s.sentBefore(), QByteArray("T:002;001#"));
    // The same command also lands in the fixture's ring; draining it lets the later isEmpty check
    // see only new entries.
    QCOMPARE(s.fixture.drainRing(), QStringList{"T:002;001"});
    // After use the button is disabled and shows "Action" again until the next location arrives.
    QVERIFY(!action->isEnabled());
    QCOMPARE(action->text(), QString("Action"));

    // The queued move runs: a room whose action needs a rope the player lacks.
    s.controller.onTeleport("T:002;001");
    QCOMPARE(action->text(), QString("Climb"));
    s.part->action();
    QCOMPARE(s.recordedFrame.messages, QStringList{"You need a rope."});
    QCOMPARE(s.sentBefore(), QByteArray());
    QVERIFY(s.fixture.drainRing().isEmpty());
    // With the rope in the backpack it goes.
    ItemRecord rope;
    // The number 17 matches the item named in the room text, and the BACKPACK type places the item
    // in the backpack list the action checks.
    rope.sNumber = "17";
    rope.sText = "rope1";
    rope.sItemType = "BACKPACK";
    s.world.Lists.BackpackItems.append(rope);
    s.part->action();
    QCOMPARE(s.sentBefore(), QByteArray("T:001;001#"));
}

void TestGameMap::immediateAndInvalidTransports() {
    MapScreenFixture s;
    QVERIFY(s.connect());
    // Transport type 0 goes at once after a plain OK dialog; type 9 is not a known type.
    s.controller.readMapTexts("3;1^0:001;001^~Pit.@|2;1^9:001;001^~Odd.@|");
    s.controller.onLocation("L:3;1");
    QCOMPARE(s.fixture.dialogs.texts(), QStringList{"Press OK to Continue"});
    QVERIFY(!s.fixture.dialogs.shown.first().yesNo);
    // The immediate transport goes both into the ring and onto the wire.
    QCOMPARE(s.fixture.drainRing(), QStringList{"T:001;001"});
    QCOMPARE(s.sentBefore(), QByteArray("T:001;001#"));

    s.controller.onLocation("L:2;1");
    QCOMPARE(s.fixture.dialogs.texts().last(), QString("Error: Invalid Transport Type: 9"));
    QVERIFY(s.fixture.dialogs.shown.last().plainBox);
    // An invalid type leaves the action button disabled and sends nothing.
    QVERIFY(!s.button("cmdAction")->isEnabled());
    QCOMPARE(s.sentBefore(), QByteArray());
}

void TestGameMap::peopleMarkers() {
    MapScreenFixture s;
    s.controller.onLocation("L:2;1");
    // The line-of-sight entry for 003;001 is drawn as three people.
    s.controller.onLineOfSight("LOS:H~003;001C");
    QCOMPARE(s.shown(3, 1), pictureOf(MapCode::ThreePeople));

    // Each arrival at (1;1) raises the people count by one and each departure lowers it, until the
    // cell shows plain floor again.
    const struct {
        const char* command;
        MapCode shown;
    } steps[] = {
        {"LOS-ARRIVED:001;001", MapCode::OnePerson},
        {"LOS-ARRIVED:001;001", MapCode::TwoPeople},
        {"LOS-DEPARTED:001;001", MapCode::OnePerson},
        {"LOS-DEPARTED:001;001", MapCode::Floor},
    };
    for (const auto& step : steps) {
        const QString command = QString::fromLatin1(step.command);
        if (command.startsWith("LOS-ARRIVED"))
            s.controller.onLineOfSightArrived(command);
        else
            s.controller.onLineOfSightDeparted(command);
        QVERIFY2(s.shown(1, 1) == pictureOf(step.shown), step.command);
    }
    // 001;001 has left the people in view after its count went back to zero; 003;001 stays.
    QCOMPARE(s.world.InView.PeopleInView(), QStringList{"003;001"});
}

void TestGameMap::bankSquareNormalised() {
    // Twenty rows of twenty floor cells, so (12;12), grid cell (16,16), lies inside open floor.
    MapScreenFixture s(QStringList(20, QString(20, QLatin1Char('0'))));
    QVERIFY(s.connect());
    // Shown first so that hiding it on the bank square can be seen.
    s.part->setPlayerMarkerVisible(true);
    s.controller.onLocation("L:12;12");
    QCOMPARE(s.world.CurrentLocation, QString("012;012"));
    QVERIFY(s.part->findChild<QLabel*>("pctPlayer")->isHidden());
    QCOMPARE(s.world.PlayerX, std::int16_t(12));
    // The bank callback runs once and nothing is sent.
    QCOMPARE(s.bankOpened, 1);
    QCOMPARE(s.sentBefore(), QByteArray());
}

void TestGameMap::arrowKeys_data() {
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<bool>("dead");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("sent");
    // From (2;1), grid cell (6,5), floor lies on all four sides, so each arrow key has an open
    // direction.
    QTest::newRow("left") << true << false << int(Qt::Key_Left) << QByteArray("WEST:#");
    QTest::newRow("up") << true << false << int(Qt::Key_Up) << QByteArray("NORTH:#");
    QTest::newRow("right") << true << false << int(Qt::Key_Right) << QByteArray("EAST:#");
    QTest::newRow("down") << true << false << int(Qt::Key_Down) << QByteArray("SOUTH:#");
    QTest::newRow("another key") << true << false << int(Qt::Key_A) << QByteArray();
    QTest::newRow("locked") << false << false << int(Qt::Key_Right) << QByteArray();
    QTest::newRow("dead") << true << true << int(Qt::Key_Right) << QByteArray();
}

void TestGameMap::arrowKeys() {
    QFETCH(bool, unlocked);
    QFETCH(bool, dead);
    QFETCH(int, key);
    QFETCH(QByteArray, sent);
    MapScreenFixture s;
    QVERIFY(s.connect());
    s.controller.onLocation("L:2;1");
    if (unlocked)
        s.part->SetButtons();
    else
        s.part->LockGameControls();
    s.fixture.core.state().PlayerDead = dead;
    // handleArrowKey reports true exactly when it sends a step.
    QCOMPARE(s.part->handleArrowKey(key), !sent.isEmpty());
    // Restored right after the key, so only the key handling sees a dead player.
    s.fixture.core.state().PlayerDead = false;
    QCOMPARE(s.sentBefore(), sent);
}

void TestGameMap::scrollGeometry() {
    // The player at (3;4), grid cell (7, 8), on a road; stairs down to the
    // east, a bridge to the south, floor elsewhere.
    QStringList rows(12, QString(12, QLatin1Char('0')));
    // rows[7] is grid row 8: road at column 7, stairs down ('d') at column 8; rows[8] puts a
    // bridge ('c') at (7,9).
    rows[7] = "0000007d0000";
    rows[8] = "000000c00000";
    MapScreenFixture s(rows);
    s.at(3, 4);
    // Every cell is revealed, so drawing is not held back by what has been seen.
    for (int column = 1; column <= 12; ++column)
        for (int row = 1; row <= 12; ++row)
            s.world.Map.markRevealed({column, row});
    s.part->ReadMap();

    MapView& view = s.part->view();
    QCOMPARE(view.LeftCol(), 3);
    QCOMPARE(view.TopRow(), 4);
    QLabel* marker = s.part->findChild<QLabel*>("pctPlayer");
    // Cell (7,8) is three cells right of and below the first visible cell (4,5); at 21 pixels each
    // it spans 63 to 83, and the 18-pixel marker at 64 has its centre at 72, inside it.
    QCOMPARE(marker->geometry(), QRect(64, 64, 18, 18));
    const QPoint markerCentre = marker->geometry().center();
    QCOMPARE(view.cellAt(markerCentre), (GridCell{7, 8}));
    // LeftCol and TopRow lie just outside the picture box; the first cell
    // seen is the one after them.
    QCOMPARE(view.cellAt({0, 0}), (GridCell{4, 5}));
    QCOMPARE(view.cellRect({4, 5}), QRect(0, 0, 21, 21));
    // The cell at LeftCol/TopRow lies one full cell above and to the left of the picture box.
    QCOMPARE(view.cellRect({3, 4}), QRect(-21, -21, 21, 21));

    // The view is rendered to an image, and sampled pixels are matched to the colour of each
    // picture number.
    const QImage image = view.grab().toImage();
    const auto colourAt = [&](QPoint p) {
        return QColor(image.pixel(p));
    };
    QCOMPARE(colourAt(markerCentre), pictureColour(pictureOf(MapCode::Road)).rgb());
    QCOMPARE(colourAt(view.cellRect({8, 8}).center()),
             pictureColour(pictureOf(MapCode::StairsDown)).rgb());
    QCOMPARE(colourAt(view.cellRect({7, 9}).center()),
             pictureColour(pictureOf(MapCode::Bridge)).rgb());
    QCOMPARE(colourAt(view.cellRect({6, 8}).center()),
             pictureColour(pictureOf(MapCode::Floor)).rgb());
    // Squares meet without a seam: the last pixel of one cell and the first
    // of the next show their own pictures.
    const QRect player = view.cellRect({7, 8});
    // player.right() is x 83, the last pixel of (7,8); x 84 already belongs to (8,8).
    QCOMPARE(colourAt({player.right(), player.center().y()}),
             pictureColour(pictureOf(MapCode::Road)).rgb());
    QCOMPARE(colourAt({player.right() + 1, player.center().y()}),
             pictureColour(pictureOf(MapCode::StairsDown)).rgb());
}

void TestGameMap::walksInTheGameWindow() {
    // Runs the whole game window against a scripted server started from ProgramFolder.
    GameLobby lobby(ProgramFolder);
    QVERIFY(lobby.loggedIn);
    QVERIFY(lobby.startGame());
    frmGame& screen = *lobby.screen();
    // Start Game asks through the map's own button, which locks the pad.
    QVERIFY(lobby.sentExactly("WHEREAMI:#"));
    auto* whereAmI = screen.findChild<QPushButton*>("cmdWhereAmI");
    auto* east = screen.findChild<QPushButton*>("cmdEast");
    QVERIFY(!whereAmI->isEnabled());
    QCOMPARE(screen.findChild<QWidget*>("pctMap")->geometry().topLeft() +
                 screen.findChild<QWidget*>("MapPart")->pos(),
             QPoint(16, 16)); // 240, 240 twips

    // The map's bulk texts, then the answer.
    QVERIFY(
        lobby.serve({binaryMap(Rooms).toLatin1(), "MAPTEXT:3;1^^~A draughty hall.@|", "L:3;1"}));
    auto* view = screen.findChild<MapView*>("MSFlexGrid1");
    // Both bulk texts were acknowledged.
    QVERIFY(lobby.sentExactly("#Started binary map:##Done binary map:##Started map:##Done map:#"));
    QCOMPARE(view->cellPicture(gridCellOf({3, 1})), pictureOf(MapCode::Floor));
    QCOMPARE(view->LeftCol(), 3);
    QCOMPARE(screen.findChild<QLabel*>("lblLocation")->text(), QString("Location (003;001)"));
    // The room's description reaches the window's text box.
    QVERIFY(screen.rtb2()->toPlainText().contains("A draughty hall."));

    // The room's people unlock the pad; the arrow key pressed on the map
    // reaches the window and steps.
    screen.SetButtons();
    QVERIFY(east->isEnabled());
    QWidget* map = screen.findChild<QWidget*>("pctMap");
    // The key is sent to pctMap and still reaches the window's step handling.
    QTest::keyClick(map, Qt::Key_Right);
    QVERIFY(lobby.sentExactly("EAST:#"));
    QCOMPARE(lobby.context->world().PlayerX, std::int16_t(4));
    QVERIFY(!east->isEnabled());
    // The step locked the pad, so a second press sends nothing.
    QTest::keyClick(map, Qt::Key_Right);
    QVERIFY(lobby.sentExactly(""));

    // The server's answer moves the view: LeftCol follows the new x.
    QVERIFY(lobby.serve("L:4;1"));
    QCOMPARE(view->LeftCol(), 4);
    QCOMPARE(screen.findChild<QLabel*>("lblLocation")->text(), QString("Location (004;001)"));
}

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGameMap)
#include "tst_game_map.moc"
