// Into the world with the real client windows against the reference server
// and its demo world on loopback: Start Game, the map around the player,
// steps with the arrow keys, another player arriving and speaking in the
// room, and back to the lobby.
#include "ConnectedPlayers.h"
#include "DialogAnswerer.h"
#include "GameModule.h"
#include "PeopleColumn.h"
#include "ServerFixture.h"
#include "ServerPlayer.h"
#include "World.h"
#include "WorldStore.h"
#include "frmClientMain.h"
#include "frmGame.h"

#include "ChatLinePart.h"
#include "DescriptionBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;
using Answer = DialogAnswerer::Answer;

namespace {

/// The game screen of a player and what a test looks at on it.
struct InGame {
    ServerPlayer& player;

    frmGame* screen() const { return player.context->game().screen(); }
    WorldState& world() const { return player.context->world(); }

    template <typename T> T* control(const char* name) const {
        return screen() ? screen()->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    /// The movement buttons are unlocked: the server's answer has come
    /// down to the room's people.
    bool settled() const {
        QPushButton* whereAmI = control<QPushButton>("cmdWhereAmI");
        return whereAmI && whereAmI->isEnabled();
    }
    QString location() const {
        QLabel* label = control<QLabel>("lblLocation");
        return label ? label->text() : QString();
    }
    /// The names on the people page, top to bottom, blanks left out.
    QStringList people() const {
        QStringList names;
        if (!screen() || !screen()->peopleColumn())
            return names;
        for (int k = 0; k < 6; ++k)
            if (const QString name = screen()->peopleColumn()->lblRoomPlayer(k)->text();
                !name.isEmpty())
                names += name;
        return names;
    }
    GridCell cell() const { return gridCellOf({world().PlayerX, world().PlayerY}); }

    /// Presses Start Game and waits for the screen with the room's people.
    bool enter() {
        QTest::mouseClick(player.main().cmdStartGame(), Qt::LeftButton);
        return eventually([&] { return screen() && screen()->isVisible() && settled(); });
    }
    /// One step with an arrow key, then the server's answer.
    bool step(Qt::Key key) {
        QTest::keyClick(screen(), key);
        return eventually([&] { return settled(); });
    }
};

Qt::Key arrowFor(StepDirection direction) {
    switch (direction) {
    case StepDirection::North:
        return Qt::Key_Up;
    case StepDirection::South:
        return Qt::Key_Down;
    case StepDirection::East:
        return Qt::Key_Right;
    case StepDirection::West:
        break;
    }
    return Qt::Key_Left;
}

} // namespace

class TestGameEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void walkMeetAndGoBack();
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

QTEST_MAIN(TestGameEndToEnd)
#include "tst_game_e2e.moc"
