#pragma once

#include <QColor>

namespace gloomveil::assetgen {

class ArtRandom;

// Who a portrait shows: race, headwear, colours and marks, chosen from its number so
// that no two portraits are alike, with the two shopkeepers dressed for their trade.
struct PortraitTraits {
    enum class Race { Human, Elf, Dwarf, Orc, Undead, Demon, Vampire, Wraith };
    enum class Headwear { Bare, Hood, Helm, Circlet, Horns, WizardHat };
    enum class Merchant { None, Demon, Apothecary };

    Race race = Race::Human;
    Headwear headwear = Headwear::Bare;
    Merchant merchant = Merchant::None;
    QColor skin, eyes, hair, cloth, trim, backdrop;
    qreal headWidth = 38, headHeight = 48, jaw = 0.8;
    bool beard = false, longHair = false, scar = false, warPaint = false, aged = false,
         armour = false, glowingEyes = false;
    int scene = 0;

    static PortraitTraits forNumber(int number, ArtRandom& random);
};

} // namespace gloomveil::assetgen
