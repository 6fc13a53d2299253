// Into the world with the real client windows against the reference server
// and its demo world on loopback: Start Game, the map around the player,
// steps with the arrow keys, another player arriving and speaking in the
// room, and back to the lobby; a sword bought, held, dropped and taken by
// another player, kept by the server across a restart; a creature fought to
// its death, a player killed and re-spawned, a timed spell that ends.
#include "CarriedPages.h"
#include "ConnectedPlayers.h"
#include "DialogAnswerer.h"
#include "GameModule.h"
#include "GameTabs.h"
#include "InGame.h"
#include "ItemRecord.h"
#include "PeopleColumn.h"
#include "RoomItemsColumn.h"
#include "SelectionOutline.h"
#include "ServerFixture.h"
#include "ServerPlayer.h"
#include "SessionState.h"
#include "ShopController.h"
#include "SlotPicture.h"
#include "SpellPanel.h"
#include "SpellsController.h"
#include "VitalsPanel.h"
#include "World.h"
#include "WorldStore.h"
#include "frmClientMain.h"
#include "frmDemonShop.h"
#include "frmGame.h"

#include "ChatLinePart.h"
#include "DescriptionBox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

/// The demo world with a deadly creature beside the tunnel rat in the
/// passage east of the Lantern Hall, a ward that charges in a second and
/// lasts three in every new character's kit, and a mana potion to cast it.
struct Arena {
    Arena() {
        const QDir demo(QStringLiteral(GLOOMVEIL_DEMO_WORLD));
        for (const QString& name : demo.entryList({QStringLiteral("*.txt")}, QDir::Files))
            QFile::copy(demo.filePath(name), QDir(dir.path()).filePath(name));
        append("people.txt", "Pit Fiend of the Passage | 028;014 | 30 | 9 | no\n");
        append("creatures.txt", "Pit Fiend of the Passage | 5000 | 600 | 0 | 1 | 60 | claws\n");
        append("kit.txt", "52 | SPELLS | 0 | 100 | 15 | 1 | Ward\n"
                          "31 | BACKPACK | 0 | 100 | 0 | 0 | Master Grade Mana\n");
        QFile catalogue(QDir(dir.path()).filePath(QStringLiteral("catalogue.txt")));
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(catalogue.readAll());
        catalogue.close();
        const QString slowWard = QStringLiteral("\n52 | SPELLS | 3 | 260 | 0 | 25 | 5 | 60 |");
        QVERIFY(text.contains(slowWard));
        text.replace(slowWard, QStringLiteral("\n52 | SPELLS | 3 | 260 | 0 | 25 | 1 | 3 |"));
        QVERIFY(catalogue.open(QIODevice::WriteOnly | QIODevice::Truncate));
        catalogue.write(text.toLatin1());
    }
    void append(const char* name, const QByteArray& line) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::Append));
        f.write(line);
    }
    QTemporaryDir dir;
};

/// ANN in the game with her real client against a server on the world
/// given, walked to the rat's passage.
struct AnnInThePassage {
    explicit AnnInThePassage(const QString& worldFolder)
        : server([worldFolder](server::ServerSettings& s) { s.worldFolder = worldFolder; }) {
        server.addAccount("ANN", "LANTERN");
        ready =
            client.started && client.login("ann", "lantern") && ann.enter() && walkToTheRat(ann);
    }
    ServerFixture server;
    DialogAnswerer answerer;
    ServerPlayer client{server.port()};
    InGame ann{client};
    bool ready = false;
};

} // namespace

class TestGameEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void walkMeetAndGoBack();
    void buySwordEquipDropAndTake();
    void aRecordedWalkIsPlayedBack();
    void aCreatureFoughtToItsDeath();
    void killedSeesItRespawnsAndPlaysOn();
    void aTimedSpellEndsOnTheWire();
};

void TestGameEndToEnd::walkMeetAndGoBack() {
    ServerFixture server(
        [](server::ServerSettings& s) { s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD); });
    server.addAccount("ANN", "LANTERN");
    server.addAccount("BOB", "EMBER");
    DialogAnswerer answerer;

    ServerPlayer annClient(server.port());
    ServerPlayer bobClient(server.port());
    QVERIFY(annClient.started && bobClient.started);
    QVERIFY(annClient.login("ann", "lantern"));
    QVERIFY(bobClient.login("bob", "ember"));
    InGame ann{annClient};
    InGame bob{bobClient};

    // Bob goes in first and waits on the start square.
    QVERIFY(bob.enter());
    QVERIFY(eventually([&] { return annClient.gridStatus("BOB") == "In Game"; }));

    // Ann enters: the map is there before the first location, the view
    // shows the block around her, and Bob is in her room.
    QVERIFY(ann.enter());
    QVERIFY(!annClient.main().isVisible());
    const QString start = ann.location();
    QCOMPARE(start, "Location (" + ann.world().CurrentLocation + ")");
    QCOMPARE(start, bob.location());
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            QVERIFY(ann.world().Map.isRevealed({ann.cell().column + dx, ann.cell().row + dy}));
    QVERIFY(eventually([&] { return ann.people().contains("BOB"); }));
    QVERIFY(ann.people().contains("ANN"));
    QVERIFY(eventually([&] { return bob.people().contains("ANN"); }));
    QVERIFY(ann.screen()->rtb2()->toPlainText().trimmed().size() > 0);

    // Ann walks four steps with the arrow keys, each one the server's
    // answer on her label and in its store.
    QList<StepDirection> walked;
    for (int n = 0; n < 4; ++n) {
        const GridCell here = ann.cell();
        StepDirection way = StepDirection::East;
        for (StepDirection d : {StepDirection::East, StepDirection::South, StepDirection::North,
                                StepDirection::West}) {
            const GridCell there = stepTarget(here, d);
            // Never straight back: the walk should leave the start behind.
            if (ann.world().Map.isWalkable(there) &&
                (walked.isEmpty() || stepTarget(there, walked.last()) != here)) {
                way = d;
                break;
            }
        }
        const QString before = ann.location();
        QVERIFY(ann.step(arrowFor(way)));
        walked += way;
        QVERIFY(ann.location() != before);
        QCOMPARE(ann.location(), "Location (" + ann.world().CurrentLocation + ")");
        QVERIFY(ann.world().Map.isRevealed(stepTarget(ann.cell(), way)));
        server::WorldStore store(server.data.path());
        QString error;
        QVERIFY2(store.open(&error), qPrintable(error));
        QCOMPARE("Location (" + server::positionText(store.find("ANN")->position) + ")",
                 ann.location());
    }
    QVERIFY(eventually([&] { return !bob.people().contains("ANN"); }));
    QCOMPARE(ann.people(), QStringList{"ANN"});

    // Bob follows her steps and arrives in her room; his line reaches her.
    for (StepDirection way : walked)
        QVERIFY(bob.step(arrowFor(way)));
    QCOMPARE(bob.location(), ann.location());
    QVERIFY(eventually([&] { return ann.people().contains("BOB"); }));
    QLineEdit* line = bob.screen()->chatLine().txtMessage();
    line->setText("Well met, Ann");
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(line->text().isEmpty());
    QVERIFY(eventually(
        [&] { return ann.screen()->rtb2()->toPlainText().contains("BOB: Well met, Ann"); }));

    // Ann goes back to the lobby; Bob sees her there again and she leaves
    // his room.
    answerer.expect(Answer::Yes);
    QTest::mouseClick(ann.screen()->cmdQuit(), Qt::LeftButton);
    QVERIFY(eventually([&] { return !ann.screen() && annClient.main().isVisible(); }));
    QVERIFY(eventually([&] { return bobClient.gridStatus("ANN") == "In Lobby"; }));
    QVERIFY(eventually([&] { return !bob.people().contains("ANN"); }));
    QCOMPARE(annClient.shell.endCount, 0);
    QCOMPARE(bobClient.shell.endCount, 0);
}

void TestGameEndToEnd::buySwordEquipDropAndTake() {
    QTemporaryDir data;
    const auto adjust = [&](server::ServerSettings& s) {
        s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD);
        s.dataFolder = data.path();
    };
    QString sword; // the bought sword's identifier
    {
        ServerFixture server(adjust);
        server.addAccount("ANN", "LANTERN");
        server.addAccount("BOB", "EMBER");
        DialogAnswerer answerer;
        ServerPlayer annClient(server.port());
        ServerPlayer bobClient(server.port());
        QVERIFY(annClient.started && bobClient.started);
        QVERIFY(annClient.login("ann", "lantern"));
        QVERIFY(bobClient.login("bob", "ember"));
        InGame ann{annClient};
        InGame bob{bobClient};
        QVERIFY(ann.enter());
        QVERIFY(bob.enter());
        QCOMPARE(ann.location(), "Location (020;014)");
        QVERIFY(eventually([&] { return ann.screen()->goldLabel() == "100"; }));

        // Bob waits one square south of the armourer's.
        QVERIFY(bob.step(Qt::Key_Up));
        QCOMPARE(bob.location(), "Location (020;013)");

        // Ann walks into the armourer's: the shop window opens over the game.
        QVERIFY(ann.step(Qt::Key_Up));
        QTest::keyClick(ann.screen(), Qt::Key_Up);
        ShopController& shop = annClient.context->game().shop();
        QVERIFY(eventually([&] { return shop.window() && shop.window()->isVisible(); }));
        frmDemonShop& window = *shop.window();
        QTableWidget* grid = window.grdStock();
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text() == "Short sword")
                row = r;
        QVERIFY(row >= 0);
        const int stock = grid->item(row, 2)->text().toInt();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
        QVERIFY(window.cmdPurchase()->isEnabled());
        QTest::mouseClick(window.cmdPurchase(), Qt::LeftButton);
        QVERIFY(window.cmdYes()->isVisible());
        QTest::mouseClick(window.cmdYes(), Qt::LeftButton);
        QVERIFY(eventually([&] { return window.lblGoldOnHand()->text() == "50"; }));
        QCOMPARE(ann.screen()->goldLabel(), "50");
        QCOMPARE(grid->item(row, 2)->text().toInt(), stock - 1);
        const CarriedItemList& weapons = ann.world().Lists.CarriedWeapons;
        for (const ItemRecord& item : weapons.rows)
            if (item.sItemDescription == "Short sword")
                sword = item.sText;
        QVERIFY(!sword.isEmpty());

        // Out of the shop (south, onto Bob's square), the sword into a hand.
        QTest::mouseClick(window.cmdLeaveShop(), Qt::LeftButton);
        QVERIFY(eventually([&] { return !shop.window() && ann.settled(); }));
        QCOMPARE(ann.location(), "Location (020;013)");
        QVERIFY(eventually([&] { return ann.people().contains("BOB"); }));
        CarriedPages& pages = *ann.screen()->carriedPages();
        QTest::mouseClick(ann.control<QPushButton>("cmdWeapons"), Qt::LeftButton);
        const auto slotOf = [&](const QString& id) {
            for (int k = 0; k < 9; ++k)
                if (pages.CarriedItem(k)->tag() == id)
                    return pages.CarriedItem(k);
            return static_cast<SlotPicture*>(nullptr);
        };
        QVERIFY(slotOf(sword));
        QTest::mouseClick(slotOf(sword), Qt::LeftButton);
        QVERIFY(pages.cmdEquip()->isEnabled());
        QTest::mouseClick(pages.cmdEquip(), Qt::LeftButton);
        SlotPicture* hand =
            pages.imgLeftHand()->tag() == sword ? pages.imgLeftHand() : pages.imgRightHand();
        QCOMPARE(hand->tag(), sword);
        QVERIFY(!slotOf(sword));

        // Back from the hand, then dropped: it lies in the room for Bob too.
        QTest::mouseClick(hand, Qt::LeftButton);
        QVERIFY(hand->tag().isEmpty());
        QVERIFY(slotOf(sword));
        QTest::mouseClick(slotOf(sword), Qt::LeftButton);
        QTest::mouseClick(pages.cmdDrop(0), Qt::LeftButton);
        const auto roomHas = [](InGame& who, const QString& id) {
            for (const RoomItemRecord& item : who.world().Lists.RoomItems.rows)
                if (item.sText == id)
                    return true;
            return false;
        };
        QVERIFY(eventually([&] { return roomHas(ann, sword) && roomHas(bob, sword); }));
        QVERIFY(!slotOf(sword));

        // Bob takes it from his room column.
        RoomItemsColumn& column = *bob.screen()->roomItemsColumn();
        SlotPicture* lying = nullptr;
        for (int k = 0; k < 5; ++k)
            if (column.RoomItem(k)->tag() == sword)
                lying = column.RoomItem(k);
        QVERIFY(lying);
        QTest::mouseClick(lying, Qt::LeftButton);
        const auto carries = [&](InGame& who) {
            for (const ItemRecord& item : who.world().Lists.CarriedWeapons.rows)
                if (item.sText == sword)
                    return true;
            return false;
        };
        QVERIFY(eventually([&] { return carries(bob) && !roomHas(ann, sword); }));
        QVERIFY(!carries(ann));
        QVERIFY(!roomHas(bob, sword));
        QCOMPARE(annClient.shell.endCount, 0);
        QCOMPARE(bobClient.shell.endCount, 0);
    }

    // The server restarts on the same data: Bob has the sword, Ann her 50.
    ServerFixture again(adjust);
    const QString carried = carriedAfterEntering(again, "BOB", "EMBER");
    QVERIFY2(carried.contains("|" + sword + "@WEAPONS!Short sword"), qPrintable(carried));
    // Ann paid 50 of her 100 gold, and the sword is no longer hers.
    const QString annCarries = carriedAfterEntering(again, "ANN", "LANTERN");
    QVERIFY2(annCarries.contains("@GOLD!50" + QString(QChar(0xAC))), qPrintable(annCarries));
    QVERIFY(!annCarries.contains(sword + "@"));
}

void TestGameEndToEnd::aRecordedWalkIsPlayedBack() {
    ServerFixture server(
        [](server::ServerSettings& s) { s.worldFolder = QStringLiteral(GLOOMVEIL_DEMO_WORLD); });
    server.addAccount("ANN", "LANTERN");
    DialogAnswerer answerer;
    ServerPlayer annClient(server.port());
    QVERIFY(annClient.started);
    QVERIFY(annClient.login("ann", "lantern"));
    InGame ann{annClient};
    QVERIFY(ann.enter());
    SessionState& state = annClient.context->core().state();
    const GridCell start = ann.cell();
    const QString startLocation = ann.world().CurrentLocation;

    // Ten steps round the Lantern Hall, no square twice.
    using D = StepDirection;
    const QList<D> walk{D::East,  D::East,  D::East,  D::East,  D::East,
                        D::South, D::South, D::South, D::South, D::West};
    answerer.expect(Answer::Yes);
    QTest::mouseClick(ann.screen()->cmdRecording(), Qt::LeftButton);
    QVERIFY(state.RecordingActive);
    QList<GridCell> squares;
    for (D way : walk) {
        QVERIFY(ann.step(arrowFor(way)));
        QVERIFY(!squares.contains(ann.cell()) && ann.cell() != start);
        squares += ann.cell();
    }
    QTest::mouseClick(ann.screen()->cmdRecording(), Qt::LeftButton);
    QVERIFY(!state.RecordingActive);
    const QString endLocation = ann.world().CurrentLocation;
    QCOMPARE(annClient.home.read("ann.log"),
             startLocation.toLatin1() +
                 "\r\nEAST:\r\nEAST:\r\nEAST:\r\nEAST:\r\nEAST:\r\nSOUTH:\r\nSOUTH:\r\n"
                 "SOUTH:\r\nSOUTH:\r\nWEST:\r\n");

    // Back to the start by hand.
    const auto opposite = [](D way) {
        switch (way) {
        case D::East:
            return D::West;
        case D::West:
            return D::East;
        case D::North:
            return D::South;
        case D::South:
            break;
        }
        return D::North;
    };
    for (qsizetype k = walk.size() - 1; k >= 0; --k)
        QVERIFY(ann.step(arrowFor(opposite(walk.at(k)))));
    QCOMPARE(ann.cell(), start);

    // The replay: the start square (refused by the server, which says
    // where she stands: one location update), then one command per
    // update. When the ninth square's update arrives the tenth command has
    // gone; stopping then, before that update's own step, ends the replay
    // with the recording.
    QTextEdit* roomText = ann.screen()->rtb2();
    bool stopped = false;
    QObject::connect(roomText, &QTextEdit::textChanged, roomText, [&] {
        if (!stopped && state.PlaybackActive && ann.cell() == squares.at(8)) {
            stopped = true;
            QTest::mouseClick(ann.screen()->cmdPlayback(), Qt::LeftButton);
        }
    });
    QTest::mouseClick(ann.screen()->cmdPlayback(), Qt::LeftButton);
    QVERIFY(eventually([&] { return stopped && ann.world().CurrentLocation == endLocation; }));
    QVERIFY(eventually([&] { return ann.settled(); }));
    QVERIFY(!state.PlaybackActive);
    QCOMPARE(ann.screen()->cmdPlayback()->text(), QString("Start Playback"));
    server::WorldStore store(server.data.path());
    QString error;
    QVERIFY2(store.open(&error), qPrintable(error));
    QCOMPARE(server::positionText(store.find("ANN")->position), endLocation);
}

void TestGameEndToEnd::aCreatureFoughtToItsDeath() {
    AnnInThePassage game(QStringLiteral(GLOOMVEIL_DEMO_WORLD));
    QVERIFY(game.ready);
    InGame& ann = game.ann;
    ServerPlayer& annClient = game.client;
    ServerFixture& server = game.server;
    const int rat = ann.slotOf("Gnawing Tunnel Rat");
    QVERIFY(rat >= 0);
    QTest::mouseClick(ann.screen()->peopleColumn()->RoomPlayerImage(rat), Qt::LeftButton);
    QVERIFY(!ann.screen()->peopleColumn()->shpSelected(rat)->isHidden());

    // The short sword does 22 of the rat's 60; it bites back for 25.
    const SessionState& state = annClient.context->core().state();
    const std::int32_t experienceBefore = state.ExperiencePoints;
    QVERIFY(ann.attack([&] { return ann.health() == 975; }));
    QVERIFY(ann.attack([&] { return ann.health() == 950; }));
    QLabel* skull = ann.screen()->peopleColumn()->Skull(rat);
    QVERIFY(ann.attack([&] { return skull->isVisible(); }));
    QVERIFY(eventually([&] { return state.ExperiencePoints == experienceBefore + 20; }));
    QCOMPARE(ann.screen()->vitals().prgExperience()->format(),
             QStringLiteral("Experience (%1) ").arg(experienceBefore + 20));
    QVERIFY(eventually(
        [&] { return ann.screen()->vitals().lblKillCount()->text() == QLatin1String("1"); }));
    QCOMPARE(ann.health(), 950);
    QCOMPARE(server.store->find("ANN")->experience, experienceBefore + 20);
    QCOMPARE(server.store->find("ANN")->kills, 1);
}

void TestGameEndToEnd::killedSeesItRespawnsAndPlaysOn() {
    Arena arena;
    AnnInThePassage game(arena.dir.path());
    QVERIFY(game.ready);
    InGame& ann = game.ann;
    ServerPlayer& annClient = game.client;
    const int fiend = ann.slotOf("Pit Fiend of the Passage");
    QVERIFY(fiend >= 0);
    QTest::mouseClick(ann.screen()->peopleColumn()->RoomPlayerImage(fiend), Qt::LeftButton);

    // Two of the fiend's blows: the second kills.
    SessionState& state = annClient.context->core().state();
    QVERIFY(ann.attack([&] { return ann.health() == 400; }));
    QPushButton* respawn = ann.screen()->cmdRespawn();
    QVERIFY(ann.attack([&] { return state.PlayerDead && respawn->isVisible(); }));
    QCOMPARE(ann.health(), 0);
    // Dead, he neither fights nor walks.
    QTest::mouseClick(ann.screen()->peopleColumn()->cmdAttack(), Qt::LeftButton);
    QTest::keyClick(ann.screen(), Qt::Key_Left);
    QTest::qWait(200);
    QCOMPARE(ann.location(), QStringLiteral("Location (028;014)"));
    QCOMPARE(ann.health(), 0);

    QTest::mouseClick(respawn, Qt::LeftButton);
    QVERIFY(!state.PlayerDead);
    QVERIFY(eventually(
        [&] { return ann.settled() && ann.location() == QLatin1String("Location (012;008)"); }));
    QCOMPARE(ann.health(), 1000);
    QVERIFY(eventually(
        [&] { return ann.screen()->vitals().lblRespawnCount()->text() == QLatin1String("1"); }));
    QVERIFY(!respawn->isVisible());
    // He plays on: a step east in the shrine, answered by the server (the
    // rest of the re-spawn's answer may still be on its way).
    QTest::keyClick(ann.screen(), Qt::Key_Right);
    QVERIFY(eventually(
        [&] { return ann.settled() && ann.location() == QLatin1String("Location (013;008)"); }));
    QCOMPARE(game.server.store->find("ANN")->respawns, 1);
}

void TestGameEndToEnd::aTimedSpellEndsOnTheWire() {
    Arena arena;
    AnnInThePassage game(arena.dir.path());
    QVERIFY(game.ready);
    InGame& ann = game.ann;
    ServerPlayer& annClient = game.client;
    frmGame& screen = *ann.screen();
    CarriedPages& pages = *screen.carriedPages();

    // The mana potion from the backpack fills the mana for the ward.
    QTest::mouseClick(screen.tabs().tabButton(3), Qt::LeftButton);
    const GameLists& lists = ann.world().Lists;
    int potion = -1;
    for (int row = 0; row < lists.BackpackItems.count(); ++row)
        if (lists.BackpackItems.rows.at(row).sItemDescription == QLatin1String("Master Grade Mana"))
            potion = row;
    QVERIFY(potion >= 0 && potion < CarriedPages::BackpackSlots);
    QTest::mouseClick(pages.BackPack(potion), Qt::LeftButton);
    QTest::mouseClick(pages.cmdUse(), Qt::LeftButton);
    QCOMPARE(screen.vitals().prgMana()->value(), 1000);

    // The ward, cast on himself: a second's charge, a second's cast.
    QTest::mouseClick(screen.tabs().tabButton(2), Qt::LeftButton);
    int ward = -1;
    for (int row = 0; row < lists.CarriedSpells.count(); ++row)
        if (lists.CarriedSpells.rows.at(row).sItemDescription == QLatin1String("Ward"))
            ward = row;
    QVERIFY(ward >= 0 && ward < CarriedPages::SpellSlots);
    QTest::mouseClick(pages.Spells(ward), Qt::LeftButton);
    QTest::mouseClick(screen.pctMe(), Qt::LeftButton);
    QPushButton* cast = screen.peopleColumn()->cmdSpellCast();
    QVERIFY(eventually([&] { return cast->isVisible(); }));
    QTest::mouseClick(cast, Qt::LeftButton);
    SpellsController& spells = annClient.context->game().spells();
    QVERIFY(eventually([&] { return spells.tmrSpell().isActive(); }));
    QCOMPARE(spells.timedSpellEndCode(),
             "SPELLTIMEDEND:" + annClient.context->core().state().CurrentUserName + "~" +
                 lists.CarriedSpells.rows.at(ward).sText);
    QCOMPARE(screen.vitals().prgMana()->value(), 975);

    // Warded, the rat's bite of 25 does 8.
    const int rat = ann.slotOf("Gnawing Tunnel Rat");
    QTest::mouseClick(screen.peopleColumn()->RoomPlayerImage(rat), Qt::LeftButton);
    QVERIFY(ann.attack([&] { return ann.health() == 992; }));
    // Its three seconds run out, the end command goes, and the next bite is
    // whole again, well before the server would end the ward by itself.
    QVERIFY(eventually([&] { return !spells.tmrSpell().isActive(); }));
    QVERIFY(!screen.spellPanel()->cmdCancelSpell()->isEnabled());
    QVERIFY(ann.attack([&] { return ann.health() == 967; }));
}

QTEST_MAIN(TestGameEndToEnd)
#include "tst_game_e2e.moc"
