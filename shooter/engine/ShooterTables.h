#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace gloomveil::shooter {

/// The play field (the back buffer is the background picture's size).
inline constexpr int FieldWidth = 411;
inline constexpr int FieldHeight = 492;
/// The ship's start row: the field's top offset in the window (105) plus
/// the field's height, minus 180.
inline constexpr int ShipStartY = 417;
/// Collisions take every ship as this tall, whatever its picture.
inline constexpr int ShipCollisionHeight = 59;
inline constexpr int ShotSize = 14;
inline constexpr int ShotStep = 20;
inline constexpr int ShotSlots = 40;
inline constexpr int EnemySlots = 5;
inline constexpr int EnemyFramePitch = 39;
inline constexpr int EnemyStartY = -25;
inline constexpr int ExplosionSlots = 11;
inline constexpr int ExplosionWidth = 66;
inline constexpr int ExplosionHeight = 53;
inline constexpr int ExplosionLastFrame = 6;
inline constexpr int PowerUpSize = 30;
inline constexpr int PowerUpKinds = 5;
inline constexpr int BackgroundStep = 5;
inline constexpr int PowerUpStep = 2;

/// Milliseconds between steps (a step happens when MORE than this passed).
inline constexpr int TickMs = 20;
inline constexpr int ShipAnimationMs = 200;
inline constexpr int EnemyAnimationMs = 150;
inline constexpr int ShotIntervalMs = 100;
inline constexpr int ExplosionStepMs = 2;
inline constexpr int FrameReportMs = 1000;

/// Points and damage.
inline constexpr int EnemyDestroyedPoints = 350;
inline constexpr int EnemyEscapedPoints = 25;
inline constexpr double RamShieldDamage = 265;
inline constexpr double RamHullDamage = 600;
inline constexpr double ShotShieldDamage = 120;
inline constexpr double ShotHullDamage = 75;
inline constexpr double TrapHullDamage = 1000;
inline constexpr double BoostAmount = 200;
inline constexpr int RecordPrize = 1000;

enum class ShipType { Executioner = 0, Dreadnaut = 1, Speeder = 2 };

struct ShipData {
    const char* name;
    int width;
    int height;
    int speed;
    double hull;
    double shields;
    int shotsPerMagazine;
    /// X offsets of the shots one press fires (one or two).
    std::array<int, 2> shotOffsets;
    int shotsPerPress;
};

const ShipData& shipData(ShipType type);
/// A type number as the ship choice reports it; anything else is the Speeder
/// (the choice falls back to it when no button is selected).
ShipType shipTypeOf(int index);

/// What the bonus item does, by its kind (its column in the bonus sheet).
enum class PowerUpKind { ClearField = 0, Shields = 1, Hull = 2, Trap = 3, Boost = 4 };

/// The panel's shield ring and percentage after a tick. Colours are
/// 0x00BBGGRR; the text colour stays as it was when absent.
struct ShieldLook {
    int percent = 0;
    std::uint32_t ring = 0;
    std::optional<std::uint32_t> text;
};
ShieldLook shieldLook(double shields, double maxShields);

/// The ship choice's sheet of one ship: its lines as the info box shows
/// them (an empty line before the details).
QStringList shipSheet(ShipType type);

} // namespace gloomveil::shooter
