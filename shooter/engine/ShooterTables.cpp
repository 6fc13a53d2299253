/*
 * Holds the fixed ship table and its descriptions, maps a ship choice to its data, and turns the
 * ship's shields into the panel's percentage and colours. shipData and shipSheet index the tables
 * by the ShipType value, so the enum's order must match the rows.
 */
#include "ShooterTables.h"

#include <cmath>

namespace gloomveil::shooter {

namespace {

// Rows are in ShipType order: name, width, height, speed, hull, shields, shots per magazine, shot
// x offsets, shots per press.
const std::array<ShipData, 3> Ships{{
    {"Executioner", 54, 59, 10, 2500, 500, 20, {24, 0}, 1},
    {"Dreadnaut", 102, 64, 3, 5000, 1000, 40, {24, 68}, 2},
    {"Speeder", 37, 30, 12, 1500, 250, 10, {25, 3}, 2},
}};

const char* const Details[3] = {
    "This is a good ship. It is basicly in the middle of two extremes. It has a descent ammount "
    "of shielding and speed.",
    "This is a dreadnaught class ship. It is extremly slow but heavily armed and it can take a "
    "beating.",
    "This is a small extremly fast ship. It's lightly armed and armored though so it's pilot must "
    "be quick and rely on the ships small size to avoid enemies",
};

constexpr std::uint32_t Green = 65280;
constexpr std::uint32_t Yellow = 65535;
constexpr std::uint32_t Orange = 33023;
constexpr std::uint32_t Red = 255;
constexpr std::uint32_t DarkRed = 128;
constexpr std::uint32_t Grey = 8421504;
constexpr std::uint32_t Black = 0;

} // namespace

const ShipData& shipData(ShipType type) {
    return Ships[static_cast<std::size_t>(type)];
}

ShipType shipTypeOf(int index) {
    return index == 0 ? ShipType::Executioner
                      : index == 1 ? ShipType::Dreadnaut : ShipType::Speeder;
}

ShieldLook shieldLook(double shields, double maxShields) {
    ShieldLook look;
    // With no maximum the share reads 0, and the clamp keeps the value within int range before the
    // cast.
    const double share = maxShields > 0 ? shields / maxShields * 100.0 : 0.0;
    // Halves to even, as the rest of the game rounds; below zero reads 0.
    look.percent = std::max(0, static_cast<int>(std::nearbyint(std::clamp(share, -1e6, 1e6))));
    // The bands on the rounded percent are 96 and up, 76 to 95, 46 to 75, 26 to 45, 16 to 25, 2 to
    // 15, and below 2. For example, 119 of the Speeder's 250 shields is 47.6, which rounds to 48
    // and shows orange. A ram that leaves negative shields reads 0, shown as black with red text.
    const int p = look.percent;
    // Every band is a share of the maximum, so each colour is reached by
    // every ship, large shields or small.
    if (p >= 96) {
        look.ring = Green;
    } else if (p > 75) {
        look.ring = Yellow;
        look.text = Green;
    } else if (p >= 46) {
        // emplace sets the text colour and returns it, so the ring and the text share one colour.
        look.ring = look.text.emplace(Orange);
    } else if (p >= 26) {
        look.ring = look.text.emplace(Red);
    } else if (p > 15) {
        look.ring = look.text.emplace(DarkRed);
    } else if (p >= 2) {
        look.ring = look.text.emplace(Grey);
    } else {
        look.ring = Black;
        look.text = Red;
    }
    return look;
}

QStringList shipSheet(ShipType type) {
    const ShipData& kind = shipData(type);
    return {QStringLiteral("Ship Name: ") + QLatin1String(kind.name),
            QStringLiteral("Speed: ") + QString::number(kind.speed),
            QStringLiteral("Hull: ") + QString::number(kind.hull),
            QStringLiteral("Shields: ") + QString::number(kind.shields),
            QStringLiteral("Shots: ") + QString::number(kind.shotsPerMagazine),
            QString(),
            QStringLiteral("Details: ") + QLatin1String(Details[static_cast<int>(type)])};
}

} // namespace gloomveil::shooter
