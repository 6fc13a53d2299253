/*
 * Runs the shooter's rules without a window. start resets the state and loads level 1. Each tick
 * then animates and moves the ship, background, power-up, enemies and shots, resolves collisions,
 * steps explosions and checks for the next level, in that order. Every step reads and changes the
 * shared m_state, and start and tick each return an outcome that collects sounds, level changes
 * and the game's end for the window. Chance comes from the injected random source, reseeded from
 * the clock each tick, and enemy speeds come from a CycleRandom.
 */
#include "ShooterEngine.h"

#include <algorithm>
#include <cmath>

namespace gloomveil::shooter {

namespace {

constexpr int EnemyMinSpeed = 7;
constexpr int EnemyMaxSpeed = 10;
/// Destroyed enemies are parked far below the field, out of every test.
constexpr std::int32_t ParkedY = FieldWidth + 5000;

// Touching edges do not overlap: a box at x 0 with width 10 and one at x 10 never collide.
bool overlaps(std::int32_t ax, std::int32_t ay, int aw, int ah, std::int32_t bx, std::int32_t by,
              int bw, int bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

} // namespace

ShooterEngine::ShooterEngine(Clock clock, RandomSource& random, LevelSource levels)
    : m_clock(std::move(clock))
    , m_random(random)
    , m_levels(std::move(levels)) {}

// Truncates a draw in [0, 1) to 0..bound-1, so 0.73 with bound 100 gives 73.
int ShooterEngine::draw(int bound) {
    return static_cast<int>(m_random.next() * bound);
}

TickOutcome ShooterEngine::start(ShipType type) {
    TickOutcome outcome;
    const std::int64_t now = m_clock();
    m_state = ShooterState{};
    m_state.shipType = type;
    const ShipData& kind = ship();
    m_state.ship.y = ShipStartY;
    // Centred by width: the Speeder, 37 wide, starts at x (411 - 37) / 2 = 187.
    m_state.ship.x = (FieldWidth - kind.width) / 2;
    m_state.ship.frame = 1;
    m_state.ship.hull = m_state.ship.maxHull = kind.hull;
    m_state.ship.shields = m_state.ship.maxShields = kind.shields;
    m_state.lastShipStep = m_state.lastShot = m_state.lastEnemyStep = now;
    m_state.lastExplosionDone = m_state.lastFrameReport = now;
    for (EnemyShip& enemy : m_state.enemies)
        enemy.y = ParkedY;
    m_state.currentLevel = 1;
    // Without a level 1 file, or with no level source at all, the outcome reports a win and later
    // ticks do nothing.
    m_running = loadLevel(outcome);
    return outcome;
}

bool ShooterEngine::loadLevel(TickOutcome& outcome) {
    std::optional<LevelData> level = m_levels ? m_levels(m_state.currentLevel) : std::nullopt;
    if (!level) {
        outcome.won = true;
        return false;
    }
    m_state.level = std::move(*level);
    outcome.levelStarted = true;
    return true;
}

ShieldLook ShooterEngine::shieldLook() const {
    return shooter::shieldLook(m_state.ship.shields, m_state.ship.maxShields);
}

TickOutcome ShooterEngine::tick(const HeldKeys& keys) {
    TickOutcome outcome;
    if (!m_running)
        return outcome;
    const std::int64_t now = m_clock();
    // Paused ticks count no frame and leave the time stamps alone, so timed steps fire on the
    // first tick after the pause ends.
    if (m_state.paused)
        return outcome;

    ++m_state.framesCounted;
    if (now - m_state.lastFrameReport > FrameReportMs) {
        outcome.framesPerSecond = m_state.framesCounted;
        m_state.framesCounted = 0;
        m_state.lastFrameReport = now;
    }
    if (now - m_state.lastShipStep > ShipAnimationMs) {
        m_state.ship.frame = m_state.ship.frame % 3 + 1;
        m_state.lastShipStep = now;
    }
    moveShip(keys, now, outcome);
    for (int& offset : m_state.backgroundOffsets)
        offset += BackgroundStep;
    // The two tiles scroll a field's height apart, and a tile that leaves the bottom is put above
    // the other. For example, offsets 490 and -2 step to 495 and 3, then 495 becomes 3 - 492 =
    // -489.
    for (int k = 0; k < 2; ++k)
        if (m_state.backgroundOffsets[k] >= FieldHeight)
            m_state.backgroundOffsets[k] = m_state.backgroundOffsets[1 - k] - FieldHeight;

    // With a SeededRandom, a tick's draws depend only on its seed and the clock, so a fixed clock
    // repeats a run exactly.
    m_random.reseed(now);
    maybePlacePowerUp(now);
    movePowerUp();
    moveEnemies(now);
    spawnEnemy(now);
    moveShots();
    if (!checkCollisions(outcome)) {
        m_running = false;
        outcome.destroyed = true;
        return outcome;
    }
    animateExplosions(now);
    shieldCheck(outcome);
    return outcome;
}

void ShooterEngine::moveShip(const HeldKeys& keys, std::int64_t now, TickOutcome& outcome) {
    const ShipData& kind = ship();
    PlayerShip& s = m_state.ship;
    if (keys.left && s.x - kind.speed >= 0)
        s.x -= kind.speed;
    if (keys.right && s.x + kind.width + kind.speed <= FieldWidth)
        s.x += kind.speed;
    // The ship keeps to the bottom strip, three of its heights tall.
    if (keys.up && s.y > FieldHeight - 3 * kind.height)
        s.y -= kind.speed;
    if (keys.down && s.y + kind.height + kind.speed < FieldHeight)
        s.y += kind.speed;
    // A volley needs more than 100 ms since the last one and room in the magazine. Each shot
    // leaves at its own offset from the ship's left, so the Dreadnaut fires at x + 24 and x + 68.
    if (keys.fire && now - m_state.lastShot > ShotIntervalMs &&
        m_state.shotCount < kind.shotsPerMagazine) {
        m_state.lastShot = now;
        for (int k = 0; k < kind.shotsPerPress && m_state.shotCount < ShotSlots; ++k) {
            // Slots fill from 1, so shotCount is both the number of shots fired from this magazine
            // and the highest slot that moveShots and checkCollisions walk.
            Shot& shot = m_state.shots[static_cast<std::size_t>(++m_state.shotCount)];
            shot = Shot{s.x + kind.shotOffsets[static_cast<std::size_t>(k)], s.y, true};
        }
        outcome.fired = true;
    }
}

void ShooterEngine::maybePlacePowerUp(std::int64_t now) {
    const int r = draw(100);
    // r is 0..99, so at level 1 the chain goes on for 95 values in 100, and from level 25 on for
    // none. With the 1-in-100 draw below, a level 1 item appears on about 0.95 % of ticks while
    // none is out.
    if (r <= 4 * m_state.currentLevel || m_state.powerUp.active)
        return;
    if (draw(100) != 99)
        return;
    PowerUp& p = m_state.powerUp;
    p.x = draw(FieldWidth - PowerUpSize);
    p.y = -25;
    m_random.reseed(now);
    p.kind = std::clamp(draw(PowerUpKinds), 0, PowerUpKinds - 1);
    p.active = true;
}

void ShooterEngine::movePowerUp() {
    PowerUp& p = m_state.powerUp;
    if (!p.active)
        return;
    p.y += PowerUpStep;
    if (p.y > FieldHeight)
        p.active = false;
}

void ShooterEngine::moveEnemies(std::int64_t now) {
    for (EnemyShip& enemy : m_state.enemies) {
        if (!enemy.active)
            continue;
        enemy.y += enemy.speed;
        // The animation stamp is shared: the first active enemy to find it stale steps its frame
        // and resets it, and the rest wait for a later tick.
        if (now - m_state.lastEnemyStep > EnemyAnimationMs) {
            enemy.frame = enemy.frame % 3 + 1;
            m_state.lastEnemyStep = now;
        }
        if (enemy.y >= FieldHeight) {
            enemy.active = false;
            m_state.score -= EnemyEscapedPoints;
        }
    }
}

void ShooterEngine::spawnEnemy(std::int64_t now) {
    // One enemy enters per tick, in the first free slot, with the level's values and an x from 0
    // to FieldWidth - enemyWidth - 1.
    for (EnemyShip& enemy : m_state.enemies) {
        if (enemy.active)
            continue;
        const LevelData& level = m_state.level;
        enemy.x = draw(FieldWidth - level.enemyWidth);
        enemy.y = EnemyStartY;
        enemy.hull = level.enemyHull;
        enemy.shields = level.enemyShields;
        enemy.maxShields = level.enemyMaxShields;
        enemy.maxHull = level.enemyMaxHull;
        enemy.speed = m_speeds.next(EnemyMinSpeed, EnemyMaxSpeed, m_random, now);
        enemy.frame = 1;
        enemy.active = true;
        return;
    }
}

void ShooterEngine::moveShots() {
    // The Speeder holds 10 shots per magazine and fires 2 per press, so it gets five volleys.
    // shotsLeft then stays 0 until the last of those shots leaves the top.
    bool anyActive = false;
    for (int k = 1; k <= m_state.shotCount; ++k) {
        Shot& shot = m_state.shots[static_cast<std::size_t>(k)];
        shot.y -= ShotStep;
        if (shot.y < 0)
            shot.active = false;
        anyActive = anyActive || shot.active;
    }
    // The magazine reloads only once every shot of it has gone.
    if (!anyActive && m_state.shotCount >= ship().shotsPerMagazine)
        m_state.shotCount = 0;
}

bool ShooterEngine::checkCollisions(TickOutcome& outcome) {
    PlayerShip& s = m_state.ship;
    const ShipData& kind = ship();
    const LevelData& level = m_state.level;
    const int ew = level.enemyWidth;
    const int eh = level.enemyHeight;
    // A ram destroys the enemy and takes 265 from positive shields, otherwise 600 from the hull.
    // Any positive shields absorb the whole ram, so shields at 10 fall to -255 and the hull is
    // untouched.
    for (int e = 0; e < EnemySlots; ++e) {
        EnemyShip& enemy = m_state.enemies[static_cast<std::size_t>(e)];
        if (!enemy.active ||
            !overlaps(s.x, s.y, kind.width, ShipCollisionHeight, enemy.x, enemy.y, ew, eh))
            continue;
        explodeEnemy(e, outcome);
        if (s.shields > 0)
            s.shields -= RamShieldDamage;
        else
            s.hull -= RamHullDamage;
        if (s.hull <= 0) {
            // The panel's last word on the ship: nothing left, not less.
            s.hull = 0;
            startExplosion(s.x, s.y);
            outcome.exploded = true;
            return false;
        }
    }
    // A shot hits when its point lies strictly inside an enemy, and it is spent on the first enemy
    // it hits. An enemy with 200 shields and 150 hull falls to the fourth shot: shields go to 80,
    // then -40, then the hull goes to 75, then 0.
    for (int k = 1; k <= m_state.shotCount; ++k) {
        Shot& shot = m_state.shots[static_cast<std::size_t>(k)];
        for (int e = 0; e < EnemySlots && shot.active; ++e) {
            EnemyShip& enemy = m_state.enemies[static_cast<std::size_t>(e)];
            if (!enemy.active || !(shot.x > enemy.x && shot.x < enemy.x + ew &&
                                   shot.y > enemy.y && shot.y < enemy.y + eh))
                continue;
            shot.active = false;
            if (enemy.shields > 0)
                enemy.shields -= ShotShieldDamage;
            else
                enemy.hull -= ShotHullDamage;
            if (enemy.hull <= 0)
                explodeEnemy(e, outcome);
        }
    }
    PowerUp& p = m_state.powerUp;
    if (p.active &&
        overlaps(s.x, s.y, kind.width, ShipCollisionHeight, p.x, p.y, PowerUpSize, PowerUpSize)) {
        p.active = false;
        outcome.poweredUp = true;
        applyPowerUp(outcome);
    }
    // Once a pair has exploded, both enemies are inactive, so the reverse pair is skipped.
    for (int a = 0; a < EnemySlots; ++a) {
        for (int b = 0; b < EnemySlots; ++b) {
            EnemyShip& first = m_state.enemies[static_cast<std::size_t>(a)];
            EnemyShip& second = m_state.enemies[static_cast<std::size_t>(b)];
            if (a == b || !first.active || !second.active ||
                !overlaps(first.x, first.y, ew, eh, second.x, second.y, ew, eh))
                continue;
            explodeEnemy(a, outcome);
            explodeEnemy(b, outcome);
        }
    }
    // A trap may take the hull to nothing; only a ram ends the game.
    return true;
}

// Boost can lift hull and shields past their maximums. Trap can take the hull below zero, which
// shieldCheck then shows as 0.
void ShooterEngine::applyPowerUp(TickOutcome& outcome) {
    PlayerShip& s = m_state.ship;
    switch (static_cast<PowerUpKind>(m_state.powerUp.kind)) {
    case PowerUpKind::ClearField:
        for (int e = 0; e < EnemySlots; ++e)
            explodeEnemy(e, outcome);
        break;
    case PowerUpKind::Shields:
        s.shields = s.maxShields;
        break;
    case PowerUpKind::Hull:
        s.hull = s.maxHull;
        break;
    case PowerUpKind::Trap:
        s.hull -= TrapHullDamage;
        s.shields = 0;
        break;
    case PowerUpKind::Boost:
        s.hull += BoostAmount;
        s.shields += BoostAmount;
        break;
    }
}

void ShooterEngine::explodeEnemy(int slot, TickOutcome& outcome) {
    EnemyShip& enemy = m_state.enemies[static_cast<std::size_t>(slot)];
    outcome.exploded = true;
    startExplosion(enemy.x, enemy.y);
    enemy.active = false;
    enemy.y = ParkedY;
    m_state.score += EnemyDestroyedPoints;
}

void ShooterEngine::startExplosion(std::int32_t x, std::int32_t y) {
    // The eleven slots form a ring, so a twelfth explosion overwrites the oldest.
    Explosion& explosion = m_state.explosions[static_cast<std::size_t>(m_state.nextExplosion)];
    explosion = Explosion{x, y, 0, true};
    m_state.nextExplosion = (m_state.nextExplosion + 1) % ExplosionSlots;
}

void ShooterEngine::animateExplosions(std::int64_t now) {
    for (Explosion& explosion : m_state.explosions) {
        // Against 20 ms ticks the 2 ms wait is nearly always over, so an explosion advances about
        // one frame per tick. Frames 1 to 6 show, and the seventh step ends it.
        if (!explosion.active || now - m_state.lastExplosionDone <= ExplosionStepMs)
            continue;
        if (++explosion.frame > ExplosionLastFrame) {
            explosion.active = false;
            explosion.frame = 0;
            m_state.lastExplosionDone = now;
        }
    }
}

void ShooterEngine::shieldCheck(TickOutcome& outcome) {
    if (m_state.ship.hull < 0)
        m_state.ship.hull = 0;
    // Reaching the target, equal included, loads the next level with the score carried over. A
    // missing file means the game is won.
    if (m_state.score < m_state.level.nextLevelScore)
        return;
    ++m_state.currentLevel;
    m_running = loadLevel(outcome);
}

} // namespace gloomveil::shooter
