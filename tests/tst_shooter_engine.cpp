// The shooter's rules without a window: a fixed seed, a clock the test
// moves, levels from memory, and the field set up directly.
#include "HighScoreRecord.h"
#include "LevelFile.h"
#include "ShooterEngine.h"

#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace gloomveil::shooter;

namespace {

// Every test level shares these numbers. It has 150 hull and no shields, so two hull shots of 75
// destroy an enemy. Its next-level score of 1000000 is one no case reaches by play. Only the start
// message carries the level's number, which is how levelEndLoadsTheNextAndTheLastWins tells which
// level was loaded.
LevelData testLevel(int number) {
    LevelData level;
    level.enemyHull = level.enemyMaxHull = 150;
    level.enemyShields = level.enemyMaxShields = 0;
    level.enemyWidth = 40;
    level.enemyHeight = 34;
    level.nextLevelScore = 1000000;
    level.startMessage = QStringLiteral("Level %1").arg(number);
    return level;
}

/// One game on a fixed seed with a clock that moves 20 ms per tick. The
/// field holds five enemies parked far above it (speed 0), so none spawns
/// and none drifts into what a case sets up; level 25 keeps bonuses away.
struct Game {
    // The engine reads the time only through the lambda below, so changing this value is the only
    // way game time passes; tick() adds TickMs before each engine tick, so the first tick sees
    // 1000 + TickMs.
    std::int64_t now = 1000;
    // The fixed seed makes every draw repeat from run to run, which noBonusFromLevel25 relies on
    // for the bonus it waits for within 3000 ticks.
    SeededRandom random{20261213};
    // The loader below answers nullopt for any number above this, so lowering it after start makes
    // the next load fail; 2 allows one level change before the win.
    int levelCount = 2;
    // The lambdas capture this, so the clock and the loader see later changes to now and
    // levelCount. Members are initialised in declaration order, so now, random and levelCount
    // exist before engine is built from them.
    ShooterEngine engine{[this] { return now; }, random, [this](int n) -> std::optional<LevelData> {
                             if (n > levelCount)
                                 return std::nullopt;
                             return testLevel(n);
                         }};

    // start() runs before the field is edited because it sets the level to 1, as
    // startPlacesTheShip reads afterwards. With quietField false the field stays as start() left
    // it, for the cases that check start-up and spawning. Level 25 and slots parked at Y -1000
    // down to -5000 keep bonuses and enemies out until a case places its own.
    explicit Game(ShipType type = ShipType::Executioner, bool quietField = true) {
        engine.start(type);
        if (!quietField)
            return;
        ShooterState& s = engine.state();
        s.currentLevel = 25;
        for (int e = 0; e < EnemySlots; ++e)
            s.enemies[e] = EnemyShip{e * 60, -1000 * (e + 1), 150, 0, 0, 150, 0, true, 1};
    }
    ShooterState& state() { return engine.state(); }
    EnemyShip& enemy(int slot) { return engine.state().enemies[slot]; }
    // Time moves before the engine ticks, so each call sees exactly TickMs more than the one
    // before; the default HeldKeys holds nothing down.
    TickOutcome tick(const HeldKeys& keys = {}) {
        now += TickMs;
        return engine.tick(keys);
    }
};

} // namespace

// Each table-driven case pairs a _data slot, whose columns QFETCH and QTEST read by name, with the
// slot that runs once per row.
class TestShooterEngine : public QObject {
    Q_OBJECT
private slots:
    void startPlacesTheShip_data();
    void startPlacesTheShip();
    void shotsAgainstAnEnemy_data();
    void shotsAgainstAnEnemy();
    void enemyRamsTheShip_data();
    void enemyRamsTheShip();
    void bonusKinds_data();
    void bonusKinds();
    void noBonusFromLevel25();
    void magazineAndFireInterval_data();
    void magazineAndFireInterval();
    void movementKeepsToTheStrip_data();
    void movementKeepsToTheStrip();
    void enemiesEscapingAndColliding();
    void fullFieldSpawnsAllFive();
    void levelEndLoadsTheNextAndTheLastWins();
    void pauseFreezesTheGame();
    void sameSeedSameGame();
    void cycleRandomVisitsEveryValue_data();
    void cycleRandomVisitsEveryValue();
    void shieldLookBands_data();
    void shieldLookBands();
    void rewardOnlyAboveTarget_data();
    void rewardOnlyAboveTarget();
    void levelFiles();
    void startMessageWraps();
    void highScoreRecord_data();
    void highScoreRecord();
};

// The expected X centres the ship on a 411-pixel width with integer division rounding down:
// Executioner (411 - 54) / 2 = 178, Dreadnaut (411 - 102) / 2 = 154. The shots column is the full
// magazine.
void TestShooterEngine::startPlacesTheShip_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("hull");
    QTest::addColumn<double>("shields");
    QTest::addColumn<int>("shots");
    QTest::newRow("Executioner") << 0 << (411 - 54) / 2 << 2500.0 << 500.0 << 20;
    QTest::newRow("Dreadnaut") << 1 << (411 - 102) / 2 << 5000.0 << 1000.0 << 40;
    QTest::newRow("Speeder") << 2 << (411 - 37) / 2 << 1500.0 << 250.0 << 10;
}

// quietField false keeps level 1 as start() made it. Hull and shields start at their maxima, and
// the second background sits 492 above the first, the same 492 the movement table measures the
// strip from.
void TestShooterEngine::startPlacesTheShip() {
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(double, hull);
    QFETCH(double, shields);
    QFETCH(int, shots);
    Game game(shipTypeOf(type), false);
    const ShooterState& s = game.state();
    QCOMPARE(s.ship.x, x);
    QCOMPARE(s.ship.y, 417);
    QCOMPARE(s.ship.hull, hull);
    QCOMPARE(s.ship.maxHull, hull);
    QCOMPARE(s.ship.shields, shields);
    QCOMPARE(s.ship.maxShields, shields);
    QCOMPARE(game.engine.shotsLeft(), shots);
    QCOMPARE(s.score, 0);
    QCOMPARE(s.currentLevel, 1);
    QVERIFY(game.engine.isRunning());
    QCOMPARE(s.backgroundOffsets[1], -492);
}

// The rows show the damage per shot. 150 shields to 30 is 120 off the shields, 150 hull to 75 is
// 75 off the hull, and two hull shots make 150, destroying the enemy for 350 points.
void TestShooterEngine::shotsAgainstAnEnemy_data() {
    QTest::addColumn<double>("shields");
    QTest::addColumn<double>("hull");
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("shotX"); // the enemy spans 100..140
    QTest::addColumn<double>("shieldsAfter");
    QTest::addColumn<double>("hullAfter");
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("shields take the first hit") << 150.0 << 150.0 << 1 << 110 << 30.0 << 150.0 << false;
    // A shield hit is not carried on to the hull: the first shot takes 30 to -90, and only the
    // second, finding shields at or below zero, takes the hull from 150 to 75.
    QTest::newRow("shields below zero, then the hull") << 30.0 << 150.0 << 2 << 110 << -90.0 << 75.0 << false;
    QTest::newRow("two hull hits break it") << 0.0 << 150.0 << 2 << 110 << 0.0 << 0.0 << true;
    // The enemy is 40 wide at X 100, so X 100 and X 140 lie on its edges, and the hit test
    // excludes both.
    QTest::newRow("the left edge is outside") << 0.0 << 150.0 << 1 << 100 << 0.0 << 150.0 << false;
    QTest::newRow("the right edge is outside") << 0.0 << 150.0 << 1 << 140 << 0.0 << 150.0 << false;
}

// Shots live in slots 1 to shotCount, so the count is set to match the slots filled. All of a
// row's shots share one X and Y, so they land in the same tick and are applied one after another.
void TestShooterEngine::shotsAgainstAnEnemy() {
    QFETCH(double, shields);
    QFETCH(double, hull);
    QFETCH(int, shots);
    QFETCH(int, shotX);
    QFETCH(bool, destroyed);
    Game game;
    // The enemy is 34 tall at Y 200, so it covers 200 to 234, which the shots reach at 230.
    game.enemy(0) = EnemyShip{100, 200, hull, shields, shields, hull, 0, true, 1};
    ShooterState& s = game.state();
    s.shotCount = shots;
    for (int k = 1; k <= shots; ++k)
        s.shots[k] = Shot{shotX, 230 + ShotStep, true}; // one step up lands inside
    const TickOutcome outcome = game.tick();
    QCOMPARE(!game.enemy(0).active, destroyed);
    QCOMPARE(outcome.exploded, destroyed);
    // Only a destroyed enemy scores; damage alone adds nothing.
    QCOMPARE(s.score, destroyed ? 350 : 0);
    if (!destroyed) {
        QTEST(game.enemy(0).shields, "shieldsAfter");
        QTEST(game.enemy(0).hull, "hullAfter");
    }
    // Only slot 1 is checked: a shot that hits is used up, while one that misses keeps flying.
    const bool hit = shotX > 100 && shotX < 140;
    QCOMPARE(s.shots[1].active, !hit);
}

// The rows give a ram's cost: 265 off the shields while they are above zero (500 to 235), else 600
// off the hull. The Executioner's 600 hull goes to exactly 0 and ends the game, 601 leaves 1, and
// 500 is shown as 0 rather than -100.
void TestShooterEngine::enemyRamsTheShip_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("shields");
    QTest::addColumn<double>("hull");
    QTest::addColumn<double>("shieldsAfter");
    QTest::addColumn<double>("hullAfter");
    QTest::addColumn<bool>("gameOver");
    QTest::newRow("shields absorb it") << 0 << 500.0 << 2500.0 << 235.0 << 2500.0 << false;
    QTest::newRow("100 shields go to -165") << 0 << 100.0 << 2500.0 << -165.0 << 2500.0 << false;
    QTest::newRow("no shields: the hull") << 0 << -165.0 << 2500.0 << -165.0 << 1900.0 << false;
    QTest::newRow("the last hull goes") << 0 << 0.0 << 600.0 << 0.0 << 0.0 << true;
    QTest::newRow("the hull shows 0, not less") << 0 << 0.0 << 500.0 << 0.0 << 0.0 << true;
    QTest::newRow("one hull point left") << 0 << 0.0 << 601.0 << 0.0 << 1.0 << false;
    // Every ship is 59 tall for collisions: the Speeder (30) is hit below
    // its picture too.
    QTest::newRow("the Speeder's tall box") << 2 << 250.0 << 1500.0 << -15.0 << 1500.0 << false;
}

// The enemy starts on the ship's X and 45 below its Y, inside the 59-row box. One tick brings the
// collision, which destroys the enemy in every row whether or not the ship survives.
void TestShooterEngine::enemyRamsTheShip() {
    QFETCH(int, type);
    QFETCH(double, shields);
    QFETCH(double, hull);
    QFETCH(bool, gameOver);
    Game game(shipTypeOf(type));
    ShooterState& s = game.state();
    s.ship.shields = shields;
    s.ship.hull = hull;
    // Below the picture of the Speeder, inside the 59 rows every ship has.
    game.enemy(0) = EnemyShip{s.ship.x, s.ship.y + 45, 150, 0, 0, 150, 0, true, 1};
    const TickOutcome outcome = game.tick();
    QVERIFY(!game.enemy(0).active);
    QVERIFY(outcome.exploded);
    QTEST(s.ship.shields, "shieldsAfter");
    QTEST(s.ship.hull, "hullAfter");
    QCOMPARE(outcome.destroyed, gameOver);
    QCOMPARE(game.engine.isRunning(), !gameOver);
    if (gameOver) {
        // The ship's own explosion is the last one started.
        const Explosion& last = s.explosions[(s.nextExplosion + ExplosionSlots - 1) % ExplosionSlots];
        // nextExplosion names the slot the next explosion will use, so the newest is the one
        // before it. Adding ExplosionSlots keeps the index from going negative when nextExplosion
        // is 0, which gives slot ExplosionSlots - 1.
        QVERIFY(last.active);
        QCOMPARE(last.x, s.ship.x);
        QCOMPARE(game.tick().destroyed, false); // a finished game does not tick
    }
}

// Each row is one pickup. Kind 0 destroys the five parked enemies for 5 x 350 = 1750 and touches
// neither gauge. Kind 4 adds 200 to each gauge (100 to 300, 1000 to 1200). Percent is shields over
// the 500 maximum: 100 / 500 = 20.
void TestShooterEngine::bonusKinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("shieldsAfter");
    QTest::addColumn<double>("hullAfter");
    QTest::addColumn<int>("scoreAfter");
    QTest::addColumn<int>("percent");
    // The ship starts each case at 100 shields and 1000 hull (Executioner:
    // 500 and 2500 at most).
    QTest::newRow("0 clears the field") << 0 << 100.0 << 1000.0 << 5 * 350 << 20;
    QTest::newRow("1 fills the shields") << 1 << 500.0 << 1000.0 << 0 << 100;
    QTest::newRow("2 mends the hull") << 2 << 100.0 << 2500.0 << 0 << 20;
    QTest::newRow("3 is a trap") << 3 << 0.0 << 0.0 << 0 << 0;
    QTest::newRow("4 boosts past the maximum") << 4 << 300.0 << 1200.0 << 0 << 60;
}

// The bonus is placed 10 pixels above the ship so that one tick brings the pickup; that tick
// reports it in poweredUp and clears the bonus.
void TestShooterEngine::bonusKinds() {
    QFETCH(int, kind);
    QFETCH(int, scoreAfter);
    Game game;
    ShooterState& s = game.state();
    s.ship.shields = 100;
    s.ship.hull = 1000;
    s.powerUp = PowerUp{s.ship.x, s.ship.y - 10, kind, true};
    const TickOutcome outcome = game.tick();
    QVERIFY(outcome.poweredUp);
    QVERIFY(!s.powerUp.active);
    QTEST(s.ship.shields, "shieldsAfter");
    QTEST(s.ship.hull, "hullAfter"); // the trap leaves 0 on the panel, not -0
    QCOMPARE(s.score, scoreAfter);
    QTEST(game.engine.shieldLook().percent, "percent");
    if (kind == 0)
        for (const EnemyShip& enemy : s.enemies)
            QVERIFY(!enemy.active || enemy.y == EnemyStartY); // refilled from the top
    // A boost on full shields goes above 100 %.
    if (kind == 4) {
        // Full shields plus the boost's 200 make 700, read as 700 / 500 = 140 %. Unlike kind 1,
        // the boost is not held to the maximum.
        s.ship.shields = 500;
        s.powerUp = PowerUp{s.ship.x, s.ship.y - 10, kind, true};
        game.tick();
        QCOMPARE(game.engine.shieldLook().percent, 140);
    }
}

// Game() leaves the field at level 25. 3000 ticks are 60 s of game time, and the bonus must be
// absent after every one of them.
void TestShooterEngine::noBonusFromLevel25() {
    // From level 25 the first draw (at most 99) never passes 4 x level.
    Game game;
    for (int k = 0; k < 3000; ++k) {
        game.tick();
        QVERIFY(!game.state().powerUp.active);
    }
    // Below it bonuses do come (a fixed seed: this one comes within the run).
    Game early;
    // Only the level changes; the parked enemies and the seed stay as in the first game, so the
    // run repeats the same way each time.
    early.state().currentLevel = 1;
    bool seen = false;
    for (int k = 0; k < 3000 && !seen; ++k) {
        early.tick();
        seen = early.state().powerUp.active;
    }
    QVERIFY(seen);
    // The bonus's left edge lands in 0 to FieldWidth - PowerUpSize - 1, so the whole bonus lies
    // inside the field.
    QVERIFY(early.state().powerUp.x >= 0 && early.state().powerUp.x < FieldWidth - PowerUpSize);
}

// Presses are the magazine divided by shots per press: Speeder 10 / 2 = 5, Executioner 20 / 1,
// Dreadnaut 40 / 2 = 20. These match startPlacesTheShip's shots column.
void TestShooterEngine::magazineAndFireInterval_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("presses");    // presses until the magazine is empty
    QTest::addColumn<QList<int>>("firstXs"); // the first press's shots, from the ship's X
    QTest::newRow("Speeder: two shots, five presses") << 2 << 5 << QList<int>{25, 3};
    QTest::newRow("Executioner: one shot, twenty presses") << 0 << 20 << QList<int>{24};
    QTest::newRow("Dreadnaut: two shots, twenty presses") << 1 << 20 << QList<int>{24, 68};
}

void TestShooterEngine::magazineAndFireInterval() {
    QFETCH(int, type);
    QFETCH(int, presses);
    QFETCH(QList<int>, firstXs);
    Game game(shipTypeOf(type));
    ShooterState& s = game.state();
    const int perPress = static_cast<int>(firstXs.size());
    HeldKeys fire;
    fire.fire = true;
    // Held down, the space bar fires only when more than 100 ms have passed:
    // every sixth 20 ms tick.
    QList<int> firedAt;
    // Six ticks are 120 ms, more than 100, while five would be exactly 100 and not enough. 6 x
    // presses ticks cover every press, and the 12 extra ticks would show a press beyond the
    // magazine if one could fire.
    for (int k = 1; k <= 6 * presses + 12; ++k)
        if (game.tick(fire).fired)
            firedAt << k;
    QCOMPARE(firedAt.size(), presses);
    for (qsizetype i = 1; i < firedAt.size(); ++i)
        QCOMPARE(firedAt[i] - firedAt[i - 1], 6);
    // The first press's shots take slots 1 onward in order; the Speeder's second shot sits 3 right
    // of the ship's X, left of its first at 25.
    for (int k = 0; k < perPress; ++k)
        QCOMPARE(s.shots[k + 1].x, s.ship.x + firstXs[k]);
    QCOMPARE(s.shotCount, presses * perPress);
    QCOMPARE(game.engine.shotsLeft(), 0);
    // Empty: nothing fires until every shot of the magazine has left the top.
    int ticks = 0;
    // The loop is bounded at 100 ticks so that a count that never reaches 0 fails the comparison
    // below instead of hanging the test.
    while (s.shotCount != 0 && ticks < 100) {
        QVERIFY(!game.tick(fire).fired);
        ++ticks;
    }
    QCOMPARE(s.shotCount, 0);
    for (int k = 1; k <= presses * perPress; ++k)
        QVERIFY(!s.shots[k].active);
    // The first press after the magazine empties starts it again: shotCount holds that one press's
    // shots, not the old total plus them.
    int wait = 0;
    while (!game.tick(fire).fired && wait < 10)
        ++wait;
    QCOMPARE(s.shotCount, perPress);
}

void TestShooterEngine::movementKeepsToTheStrip_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("xAfter");
    QTest::addColumn<int>("yAfter");
    // Executioner: 54 x 59, speed 10; the strip starts at 492 - 3 x 59 = 315.
    QTest::newRow("left") << 100 << 417 << "L" << 90 << 417;
    QTest::newRow("left stops at the edge") << 9 << 417 << "L" << 9 << 417;
    // Left and right check where the ship lands. 10 - 10 = 0 is allowed and 9 - 10 = -1 is not; on
    // the right, 347 + 10 + 54 = 411 fits, while 348 would end at 412.
    QTest::newRow("left to exactly 0") << 10 << 417 << "L" << 0 << 417;
    QTest::newRow("right to the edge") << 347 << 417 << "R" << 357 << 417;
    QTest::newRow("right stops at the edge") << 348 << 417 << "R" << 348 << 417;
    // Up checks where the ship stands, not where it lands: from 320 it may step to 310, above the
    // strip's top at 315, but from 315 it stays.
    QTest::newRow("up within the strip") << 100 << 320 << "U" << 100 << 310;
    QTest::newRow("up stops at the strip") << 100 << 315 << "U" << 100 << 315;
    QTest::newRow("down") << 100 << 417 << "D" << 100 << 427;
    // The bottom limit lies between these rows: 417 may go to 427, but 424 may not go to 434.
    QTest::newRow("down stops at the bottom") << 100 << 424 << "D" << 100 << 424;
    QTest::newRow("two keys at once") << 100 << 417 << "LU" << 90 << 407;
}

// The ship is placed directly, and each letter of keys sets its own HeldKeys flag, so "LU" holds
// two keys at once.
void TestShooterEngine::movementKeepsToTheStrip() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, keys);
    Game game;
    game.state().ship.x = x;
    game.state().ship.y = y;
    HeldKeys held;
    held.left = keys.contains('L');
    held.right = keys.contains('R');
    held.up = keys.contains('U');
    held.down = keys.contains('D');
    game.tick(held);
    QTEST(game.state().ship.x, "xAfter");
    QTEST(game.state().ship.y, "yAfter");
}

void TestShooterEngine::enemiesEscapingAndColliding() {
    Game game;
    ShooterState& s = game.state();
    // Reaching the bottom costs 25 points; the slot is refilled at the top.
    game.enemy(0) = EnemyShip{0, 485, 150, 0, 0, 150, 7, true, 1};
    game.tick();
    QCOMPARE(s.score, -25);
    QCOMPARE(game.enemy(0).y, EnemyStartY);
    QVERIFY(game.enemy(0).active);
    // Two enemies that touch both explode: 700 points.
    s.score = 0;
    // At (100, 100) and (120, 110), the 40 x 34 boxes overlap by 20 x 24, so both explode for 2 x
    // 350. Slot 0 is moved far above so its refilled ship cannot meet them.
    game.enemy(1) = EnemyShip{100, 100, 150, 0, 0, 150, 0, true, 1};
    game.enemy(2) = EnemyShip{120, 110, 150, 0, 0, 150, 0, true, 1};
    game.enemy(0) = EnemyShip{300, -3000, 150, 0, 0, 150, 0, true, 1};
    const TickOutcome outcome = game.tick();
    QVERIFY(outcome.exploded);
    QCOMPARE(s.score, 700);
    // Side by side without overlapping (each starts where the other ends).
    s.score = 0;
    // Slots 1 and 2 are set again because the collision above destroyed them. Touching edges, 100
    // + 40 = 140, do not count as a collision.
    game.enemy(1) = EnemyShip{100, 100, 150, 0, 0, 150, 0, true, 1};
    game.enemy(2) = EnemyShip{140, 100, 150, 0, 0, 150, 0, true, 1};
    game.tick();
    QCOMPARE(s.score, 0);
}

void TestShooterEngine::fullFieldSpawnsAllFive() {
    // quietField false leaves start()'s level-1 field, so each of the first ticks may spawn; after
    // EnemySlots ticks a slot is either active or already past the bottom.
    Game game(ShipType::Executioner, false);
    std::set<int> speeds;
    for (int k = 0; k < EnemySlots; ++k)
        game.tick();
    for (const EnemyShip& enemy : game.state().enemies) {
        QVERIFY(enemy.active || enemy.y > FieldHeight);
        speeds.insert(enemy.speed);
    }
    // Speeds walk 7..10 without repeats until all four have come.
    for (int v : speeds)
        QVERIFY(v >= 7 && v <= 10);
}

void TestShooterEngine::levelEndLoadsTheNextAndTheLastWins() {
    Game game;
    ShooterState& s = game.state();
    s.currentLevel = 1;
    // The level changes once score reaches nextLevelScore: 4999 stays on level 1, and 5000
    // advances.
    s.level.nextLevelScore = 5000;
    s.score = 4999;
    QVERIFY(!game.tick().levelStarted);
    s.score = 5000;
    TickOutcome outcome = game.tick();
    QVERIFY(outcome.levelStarted);
    QCOMPARE(s.currentLevel, 2);
    QCOMPARE(s.level.startMessage, QStringLiteral("Level 2"));
    QVERIFY(game.engine.isRunning());
    // Level 2 is the last one: passing it finds no level 3 and wins.
    s.level.nextLevelScore = 6000;
    s.score = 6100;
    outcome = game.tick();
    QVERIFY(outcome.won);
    QVERIFY(!outcome.levelStarted);
    QVERIFY(!game.engine.isRunning());
    QCOMPARE(s.currentLevel, 3);
    // No level file at all: won at the start.
    game.levelCount = 0;
    QVERIFY(game.engine.start(ShipType::Speeder).won);
    QVERIFY(!game.engine.isRunning());
}

void TestShooterEngine::pauseFreezesTheGame() {
    Game game;
    ShooterState& s = game.state();
    // The enemy's speed of 8 and the ship's step of 10 show one tick's movement after unpausing;
    // the 20 paused ticks still move the clock by 400 ms.
    game.enemy(0) = EnemyShip{100, 100, 150, 0, 0, 150, 8, true, 1};
    game.engine.setPaused(true);
    HeldKeys keys;
    keys.left = keys.fire = true;
    const int x = s.ship.x;
    for (int k = 0; k < 20; ++k)
        QVERIFY(!game.tick(keys).fired);
    QCOMPARE(s.ship.x, x);
    QCOMPARE(game.enemy(0).y, 100);
    QCOMPARE(s.backgroundOffsets[0], 0);
    game.engine.setPaused(false);
    game.tick(keys);
    // Resuming moves everything by a single tick, not by the ticks missed while paused.
    QCOMPARE(game.enemy(0).y, 108);
    QCOMPARE(s.ship.x, x - 10);
}

void TestShooterEngine::sameSeedSameGame() {
    // Two games on one seed and one clock agree tick by tick: the field's
    // randomness comes only from the source handed in.
    Game a(ShipType::Dreadnaut, false);
    Game b(ShipType::Dreadnaut, false);
    HeldKeys keys;
    keys.fire = true;
    for (int k = 0; k < 500; ++k) {
        keys.left = (k / 40) % 2 == 0;
        keys.right = !keys.left;
        a.tick(keys);
        b.tick(keys);
    }
    QCOMPARE(a.state().score, b.state().score);
    for (int e = 0; e < EnemySlots; ++e) {
        QCOMPARE(a.enemy(e).x, b.enemy(e).x);
        QCOMPARE(a.enemy(e).y, b.enemy(e).y);
    }
    QVERIFY(a.state().score != 0); // the field did play
}

void TestShooterEngine::cycleRandomVisitsEveryValue_data() {
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // The ranges hold 4, 7, 12, 1 and 100 values.
    QTest::newRow("7 to 10") << 7 << 10;
    QTest::newRow("a prime count") << 1 << 7;
    QTest::newRow("a multiple of four") << 0 << 11;
    QTest::newRow("one value") << 5 << 5;
    QTest::newRow("a hundred") << 1 << 100;
}

void TestShooterEngine::cycleRandomVisitsEveryValue() {
    QFETCH(int, low);
    QFETCH(int, high);
    SeededRandom random(7);
    CycleRandom cycle;
    const int n = high - low + 1;
    std::set<int> seen;
    // Drawing as many values as the range holds must give each value exactly once, so the set's
    // size equals n; with the one-value range 5..5, every draw is 5.
    for (int k = 0; k < n; ++k) {
        const int v = cycle.next(low, high, random, 0);
        QVERIFY(v >= low && v <= high);
        seen.insert(v);
    }
    QCOMPARE(static_cast<int>(seen.size()), n);
    if (low == 7) {
        // Multiplier 5, increment 1: 7, 8, 9, 10 in a cycle.
        const int a = cycle.next(7, 10, random, 0);
        const int b = cycle.next(7, 10, random, 0);
        QCOMPARE(b, a == 10 ? 7 : a + 1);
    }
}

void TestShooterEngine::shieldLookBands_data() {
    QTest::addColumn<double>("shields");
    QTest::addColumn<int>("percent");
    QTest::addColumn<uint>("ring");
    QTest::addColumn<int>("text"); // -1: unchanged
    // Shields are read against a maximum of 500, and text -1 marks the rows where no text colour
    // is set. Percent is shields x 100 / 500, with negatives read as 0 and no cap above 100.
    QTest::newRow("full") << 500.0 << 100 << 65280u << -1;
    QTest::newRow("96 %") << 480.0 << 96 << 65280u << -1;
    QTest::newRow("90 %") << 450.0 << 90 << 65535u << 65280;
    QTest::newRow("60 %") << 300.0 << 60 << 33023u << 33023;
    QTest::newRow("30 %") << 150.0 << 30 << 255u << 255;
    QTest::newRow("20 %") << 100.0 << 20 << 128u << 128;
    QTest::newRow("10 %") << 50.0 << 10 << 8421504u << 8421504;
    QTest::newRow("1 %") << 5.0 << 1 << 0u << 255;
    QTest::newRow("below zero reads 0") << -165.0 << 0 << 0u << 255;
    QTest::newRow("boosted above the top") << 700.0 << 140 << 65280u << -1;
}

void TestShooterEngine::shieldLookBands() {
    QFETCH(double, shields);
    QFETCH(int, text);
    // This is the free function, not the engine's method, so no game is needed.
    const ShieldLook look = shieldLook(shields, 500);
    QTEST(look.percent, "percent");
    QTEST(static_cast<uint>(look.ring), "ring");
    QCOMPARE(look.text.has_value(), text >= 0);
    if (look.text)
        QCOMPARE(static_cast<int>(*look.text), text);
}

void TestShooterEngine::rewardOnlyAboveTarget_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("record");
    // Only a score strictly above the target counts; with a target of 0, 25 passes and -25 fails.
    QTest::newRow("above") << 30001 << 30000 << true;
    QTest::newRow("equal is not enough") << 30000 << 30000 << false;
    QTest::newRow("below") << 100 << 30000 << false;
    QTest::newRow("any positive score beats no record") << 25 << 0 << true;
    QTest::newRow("a negative score never") << -25 << 0 << false;
}

void TestShooterEngine::rewardOnlyAboveTarget() {
    QFETCH(int, score);
    QFETCH(int, target);
    QTEST(beatsTarget(score, target), "record");
}

void TestShooterEngine::levelFiles() {
    // The level text has bracketed sections and key=value lines; a section the level data does not
    // use, such as BossData with a non-number, does not stop the rest from being read.
    const LevelData level = parseLevel(
        "[EnemyData]\nESHull=225\nMMHull=230\nESShield=60\nEMShield=70\n[BossData]\nBSHull=x\n"
        "[LevelData]\nNextLevel=12000\nStartMessage=Level 2 - The Watching Eyes. Put out its eyes!\n"
        "[Sizes]\nESWidth=38\nESHeight=36\n[Pictures]\nESprite=enemy2.png\nEMask=enemy2_mask.png\n"
        "Background=space2.png\n");
    QCOMPARE(level.enemyHull, 225.0);
    QCOMPARE(level.enemyMaxHull, 230.0);
    QCOMPARE(level.enemyShields, 60.0);
    QCOMPARE(level.enemyMaxShields, 70.0);
    QCOMPARE(level.nextLevelScore, 12000);
    QCOMPARE(level.startMessage, QStringLiteral("Level 2 - The Watching Eyes. Put out its eyes!"));
    QCOMPARE(level.enemyWidth, 38);
    QCOMPARE(level.enemyHeight, 36);
    QCOMPARE(level.enemySprite, QStringLiteral("enemy2.png"));
    QCOMPARE(level.enemyMask, QStringLiteral("enemy2_mask.png"));
    QCOMPARE(level.background, QStringLiteral("space2.png"));

    // Damaged values never stop the game: absent keys are empty, words are
    // 0, sizes stay inside the field, 16-bit values stay 16-bit.
    const LevelData damaged = parseLevel("[EnemyData]\nESHull=lots\nESShield=99999\n[Sizes]\n"
                                         "ESWidth=900\n[LevelData]\nStartMessage=" +
                                         QByteArray(400, 'a') + "\n");
    // A word reads 0, 99999 is held to 32767, a width of 900 to FieldWidth - 1, a missing height
    // to 1, and a 400-letter message to 255 letters.
    QCOMPARE(damaged.enemyHull, 0.0);
    QCOMPARE(damaged.enemyShields, 32767.0);
    QCOMPARE(damaged.enemyWidth, FieldWidth - 1);
    QCOMPARE(damaged.enemyHeight, 1);
    QCOMPARE(damaged.startMessage.size(), 255);
    QVERIFY(damaged.background.isEmpty());

    // readLevelFile looks for level1.ini inside the folder for level 1; for level 2, where no file
    // exists, it gives no value.
    QTemporaryDir folder;
    QFile file(folder.filePath("level1.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[LevelData]\nNextLevel=5000\n");
    file.close();
    QCOMPARE(readLevelFile(folder.path(), 1)->nextLevelScore, 5000);
    QVERIFY(!readLevelFile(folder.path(), 2));
}

void TestShooterEngine::startMessageWraps() {
    // 45 characters, then a 10-letter word: it would pass column 50 and
    // goes to the next line whole.
    const QString message = QString(44, 'a') + " bbbbbbbbbb cc";
    const QList<TypedCharacter> placed = typeLayout(message);
    QCOMPARE(placed.size(), message.size());
    QCOMPARE(placed[44].line, 0); // the blank
    QCOMPARE(placed[45].character, QChar('b'));
    QCOMPARE(placed[45].line, 1);
    QCOMPARE(placed[45].column, 0);
    QCOMPARE(placed.last().line, 1);
    QCOMPARE(placed.last().column, 12);
    // A word longer than a line is broken at the line's end, not one line
    // per letter.
    const QList<TypedCharacter> longWord = typeLayout(" " + QString(80, 'x'));
    QCOMPARE(longWord[1].line, 1);
    QCOMPARE(longWord.last().line, 2);
    QCOMPARE(longWord.last().column, 28);
}

void TestShooterEngine::highScoreRecord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("date");
    // A record is score~name~date. The score is rounded half to even, read up to its first
    // non-digit, 0 if none, and held to 2147483647. A year-month-day date becomes day-month-year
    // with any time dropped; any other date is kept as it came, later ~ included.
    QTest::newRow("a record") << "45000~PLAYER1~2004-03-07" << 45000 << "PLAYER1" << "07-03-2004";
    QTest::newRow("no record yet") << "0~~" << 0 << "" << "";
    QTest::newRow("halves up to even") << "12345.5~A~2004-03-07" << 12346 << "A" << "07-03-2004";
    QTest::newRow("halves down to even") << "12344.5~A~2004-03-07" << 12344 << "A" << "07-03-2004";
    QTest::newRow("a leading number") << "300 points~A~x" << 300 << "A" << "x";
    QTest::newRow("not a number") << "lots~A~2004-03-07" << 0 << "A" << "07-03-2004";
    QTest::newRow("beyond 32 bits") << "99999999999~A~" << 2147483647 << "A" << "";
    QTest::newRow("a date with its time") << "5~A~2026-12-13 14:05:00" << 5 << "A" << "13-12-2026";
    QTest::newRow("an unreadable date as it came") << "5~A~someday~soon" << 5 << "A" << "someday~soon";
    QTest::newRow("nothing at all") << "" << 0 << "" << "";
}

void TestShooterEngine::highScoreRecord() {
    QFETCH(QString, text);
    const HighScoreRecord record = parseHighScore(text);
    // target is cast to int to match the table's int column.
    QTEST(static_cast<int>(record.target), "target");
    QTEST(record.name, "name");
    QTEST(record.date, "date");
}

// The GUILESS main is used because no case creates a widget; the moc include builds the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(TestShooterEngine)
#include "tst_shooter_engine.moc"
