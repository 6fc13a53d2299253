/*
 * Turns a portrait number into a PortraitTraits in three passes. First the number alone fixes
 * race, headwear, scene and the cloth palette slot. Next the ArtRandom supplies jittered colours,
 * head proportions and optional marks. Then a race switch overwrites what each race dictates, and
 * numbers 51 and 52 are reworked as the two merchants. The random draws before the switch are the
 * same calls for every number; only the race branches add more.
 */
#include "PortraitTraits.h"

#include "ArtRandom.h"

#include <array>

namespace gloomveil::assetgen {

namespace {
const std::array<QColor, 6> humanSkins{QColor(222, 178, 146), QColor(196, 146, 110),
                                       QColor(150, 100, 70),  QColor(110, 72, 50),
                                       QColor(232, 196, 170), QColor(176, 128, 96)};
const std::array<QColor, 7> hairColours{
    QColor(30, 22, 18),    QColor(90, 60, 30), QColor(150, 120, 70), QColor(120, 40, 20),
    QColor(200, 200, 205), QColor(20, 20, 26), QColor(180, 150, 100)};
const std::array<QColor, 8> clothColours{QColor(70, 20, 28), QColor(30, 40, 70), QColor(34, 60, 40),
                                         QColor(60, 40, 70), QColor(70, 55, 35), QColor(40, 40, 44),
                                         QColor(90, 30, 10), QColor(20, 50, 60)};
const std::array<QColor, 5> eyeColours{QColor(70, 110, 60), QColor(60, 90, 140), QColor(90, 60, 30),
                                       QColor(110, 110, 120), QColor(150, 120, 40)};
const std::array<QColor, 4> sceneColours{QColor(50, 70, 120), QColor(150, 80, 30),
                                         QColor(50, 100, 80), QColor(120, 30, 30)};

} // namespace

PortraitTraits PortraitTraits::forNumber(int number, ArtRandom& random) {
    PortraitTraits traits;
    // Expects number ≥ 1, which keeps index in 0..47; numbers past 48 wrap, so 49 and 50 reuse the
    // race and headwear of 1 and 2.
    const int index = (number - 1) % 48;
    // Race and headwear walk a grid so that no two of the first 48 portraits share both.
    traits.race = static_cast<Race>(index % 8);
    // Writing index = 8a + b gives race b and headwear (a + b) % 6, and for a fixed b the six
    // values of a give six different headwear. For example, number 14 gives index 13, race 5
    // (Demon) and headwear (1 + 5) % 6 = 0 (Bare).
    traits.headwear = static_cast<Headwear>((index / 8 + index % 8) % 6);
    // Stays within the four scene colours for positive numbers; number 10 gives index 9 and (70 +
    // 1) % 4 = 3.
    traits.scene = (number * 7 + index / 8) % 4;
    traits.backdrop = random.jitter(sceneColours[static_cast<std::size_t>(traits.scene)], 15);
    traits.cloth = random.jitter(clothColours[static_cast<std::size_t>(number % 8)], 12);
    traits.trim = random.chance(0.5) ? QColor(200, 160, 70) : QColor(170, 175, 185);
    // Each integer range stops one below the size of the array it indexes.
    traits.hair = hairColours[static_cast<std::size_t>(random.integer(0, 6))];
    traits.eyes = eyeColours[static_cast<std::size_t>(random.integer(0, 4))];
    traits.skin = random.jitter(humanSkins[static_cast<std::size_t>(random.integer(0, 5))], 8);
    traits.headWidth = random.real(35, 40);
    traits.headHeight = random.real(45, 50);
    traits.jaw = random.real(0.7, 0.85);
    traits.beard = random.chance(0.35);
    traits.longHair = random.chance(0.5);
    traits.scar = random.chance(0.25);
    traits.aged = random.chance(0.2);
    // Worked out once here; later headwear changes, such as the Wraith hood or the merchants, do
    // not revisit it.
    traits.armour = random.chance(0.45) || traits.headwear == Headwear::Helm;

    // All the base draws above are already made, so a race that overwrites them discards those
    // values without changing how many draws came before.
    switch (traits.race) {
    case Race::Human:
        break;
    case Race::Elf:
        traits.skin = random.chance(0.5) ? QColor(232, 214, 196) : QColor(140, 120, 160);
        traits.headWidth = 33;
        traits.headHeight = 50;
        traits.jaw = 0.62;
        traits.beard = false;
        traits.longHair = true;
        traits.eyes = QColor(90, 170, 150);
        break;
    case Race::Dwarf:
        traits.skin = random.jitter(QColor(196, 134, 100), 10);
        traits.headWidth = 43;
        traits.headHeight = 44;
        traits.jaw = 0.95;
        traits.beard = true;
        break;
    case Race::Orc:
        traits.skin = random.jitter(QColor(92, 122, 62), 12);
        traits.headWidth = 43;
        traits.headHeight = 48;
        traits.jaw = 1.0;
        traits.beard = false;
        traits.warPaint = random.chance(0.6);
        traits.eyes = QColor(200, 160, 40);
        break;
    case Race::Undead:
        traits.skin = random.jitter(QColor(150, 158, 138), 10);
        traits.eyes = QColor(110, 255, 200);
        traits.glowingEyes = true;
        traits.hair = QColor(80, 84, 80);
        traits.beard = false;
        traits.jaw = 0.66;
        break;
    case Race::Demon:
        traits.skin = random.jitter(QColor(150, 42, 36), 14);
        traits.eyes = QColor(255, 200, 60);
        traits.glowingEyes = true;
        traits.hair = QColor(20, 10, 10);
        break;
    case Race::Vampire:
        traits.skin = QColor(222, 216, 224);
        traits.eyes = QColor(230, 30, 40);
        traits.glowingEyes = true;
        traits.hair = QColor(16, 12, 16);
        traits.beard = false;
        traits.jaw = 0.68;
        traits.cloth = QColor(40, 6, 12);
        break;
    case Race::Wraith:
        traits.skin = QColor(40, 48, 60);
        traits.eyes = QColor(150, 210, 255);
        traits.glowingEyes = true;
        traits.beard = false;
        traits.longHair = false;
        // Wraiths are never left bareheaded; any other headwear is kept.
        if (traits.headwear == Headwear::Bare)
            traits.headwear = Headwear::Hood;
        break;
    }
    // Number 51 has index 2, so it arrives as a Dwarf with a Helm, with beard and armour true.
    // This block clears the beard but leaves armour and the dwarf's 43 × 44 head and 0.95 jaw in
    // place.
    if (number == 51) {
        traits.merchant = Merchant::Demon;
        traits.race = Race::Demon;
        traits.beard = false;
        traits.warPaint = false;
        traits.scar = false;
        traits.hair = QColor(30, 10, 20);
        traits.headwear = Headwear::Circlet;
        traits.skin = QColor(120, 30, 60);
        traits.eyes = QColor(255, 220, 90);
        traits.glowingEyes = true;
        traits.cloth = QColor(60, 20, 80);
        traits.trim = QColor(230, 190, 80);
        traits.scene = 3;
        traits.backdrop = QColor(110, 40, 20);
    } else if (number == 52) {
        // Number 52 has index 3 and has already passed through the Orc branch; headWidth 43,
        // headHeight 48 and jaw 1.0 are not reset here, so they carry over.
        traits.merchant = Merchant::Apothecary;
        traits.race = Race::Human;
        traits.headwear = Headwear::Hood;
        traits.skin = QColor(214, 170, 140);
        traits.hair = QColor(225, 225, 228);
        traits.beard = true;
        traits.aged = true;
        traits.glowingEyes = false;
        traits.warPaint = false;
        traits.scar = false;
        traits.eyes = QColor(90, 110, 140);
        traits.cloth = QColor(50, 60, 40);
        traits.scene = 1;
        traits.backdrop = QColor(120, 80, 40);
    }
    return traits;
}

} // namespace gloomveil::assetgen
