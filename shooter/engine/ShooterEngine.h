#pragma once

#include "LevelFile.h"
#include "ShooterRandom.h"
#include "ShooterTables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace gloomveil::shooter {

struct PlayerShip {
    std::int32_t x = 0;
    std::int32_t y = 0;
    double hull = 0;
    double shields = 0;
    double maxShields = 0;
    double maxHull = 0;
    int frame = 1;
};

struct EnemyShip {
    std::int32_t x = 0;
    std::int32_t y = 0;
    double hull = 0;
    double shields = 0;
    double maxShields = 0;
    double maxHull = 0;
    int speed = 0;
    bool active = false;
    int frame = 1;
};

struct Shot {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool active = false;
};

struct Explosion {
    std::int32_t x = 0;
    std::int32_t y = 0;
    int frame = 0;
    bool active = false;
};

struct PowerUp {
    std::int32_t x = 0;
    std::int32_t y = 0;
    int kind = 0;
    bool active = false;
};

/// Everything one game holds between ticks. Plain data: the window draws
/// it, tests set up the field through it.
struct ShooterState {
    ShipType shipType = ShipType::Speeder;
    PlayerShip ship;
    std::array<EnemyShip, EnemySlots> enemies{};
    /// Slots 1..40 as the shots' numbers; slot 0 is never used.
    std::array<Shot, ShotSlots + 1> shots{};
    int shotCount = 0;
    std::array<Explosion, ExplosionSlots> explosions{};
    int nextExplosion = 0;
    PowerUp powerUp;
    std::int32_t score = 0;
    int currentLevel = 1;
    LevelData level;
    bool paused = false;
    std::array<int, 2> backgroundOffsets{0, -FieldHeight};
    // Time stamps (milliseconds of the clock).
    std::int64_t lastShipStep = 0;
    std::int64_t lastShot = 0;
    std::int64_t lastEnemyStep = 0;
    std::int64_t lastExplosionDone = 0;
    std::int64_t lastFrameReport = 0;
    int framesCounted = 0;
};

/// The keys held during a tick.
struct HeldKeys {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool fire = false;
};

/// What a tick (or a start) asks of the window around the engine.
struct TickOutcome {
    bool fired = false;       // "fire.wav"
    bool exploded = false;    // "explode.wav"
    bool poweredUp = false;   // "intro.wav"
    /// A level was loaded: its start message is typed with the game stopped.
    bool levelStarted = false;
    /// The next level's file is missing: the game is won and stops.
    bool won = false;
    /// The ship's hull is gone: the game stops.
    bool destroyed = false;
    /// Once a second: the frames counted in it.
    std::optional<int> framesPerSecond;
};

/// The shooter's rules, one 20 ms tick at a time, without a window: time
/// from the clock, chance from the random source, levels from the source
/// of level files (nothing when a level has no file).
class ShooterEngine {
public:
    using Clock = std::function<std::int64_t()>;
    using LevelSource = std::function<std::optional<LevelData>(int number)>;

    ShooterEngine(Clock clock, RandomSource& random, LevelSource levels);

    /// A new game with the ship type: level 1, the ship at the bottom
    /// centre, full hull and shields, an empty field.
    TickOutcome start(ShipType type);
    TickOutcome tick(const HeldKeys& keys);

    /// Whether ticks advance the game (a finished or won game does not).
    bool isRunning() const { return m_running; }
    void setPaused(bool paused) { m_state.paused = paused; }

    const ShooterState& state() const { return m_state; }
    /// For setting up a field directly (tests, benchmarks).
    ShooterState& state() { return m_state; }
    const ShipData& ship() const { return shipData(m_state.shipType); }
    int shotsLeft() const { return ship().shotsPerMagazine - m_state.shotCount; }
    ShieldLook shieldLook() const;

private:
    /// Loads the current level; false (and the game won) without its file.
    bool loadLevel(TickOutcome& outcome);
    void moveShip(const HeldKeys& keys, std::int64_t now, TickOutcome& outcome);
    void maybePlacePowerUp(std::int64_t now);
    void movePowerUp();
    void moveEnemies(std::int64_t now);
    void spawnEnemy(std::int64_t now);
    void moveShots();
    /// False when the ship was destroyed.
    bool checkCollisions(TickOutcome& outcome);
    void animateExplosions(std::int64_t now);
    void explodeEnemy(int slot, TickOutcome& outcome);
    void startExplosion(std::int32_t x, std::int32_t y);
    void applyPowerUp(TickOutcome& outcome);
    void shieldCheck(TickOutcome& outcome);
    int draw(int bound);

    Clock m_clock;
    RandomSource& m_random;
    LevelSource m_levels;
    CycleRandom m_speeds;
    ShooterState m_state;
    bool m_running = false;
};

/// A finished game's score sets a new record only when it is above the
/// target: equal is not enough.
inline bool beatsTarget(std::int32_t score, std::int32_t target) {
    return score > target;
}

} // namespace gloomveil::shooter
