/*
 * Recognises the drinkable potions by their exact description and works out the bar value a drink
 * asks for. The table is scanned in order, and the first exact match gives the effect.
 */
#include "Potions.h"

#include <cmath>

namespace gloomveil {

std::optional<PotionEffect> potionByDescription(const QString& description) {
    struct Known {
        const char* description;
        PotionEffect effect;
    };
    // Built once on first use. Master Grade Mana is the only entry that fills, and its percent of
    // 0 is never read.
    static const Known known[] = {
        {"Small Health", {PotionBar::Health, 30, false}},
        {"Medium Health", {PotionBar::Health, 60, false}},
        {"Max Health", {PotionBar::Health, 100, false}},
        {"Basic Grade Mana", {PotionBar::Mana, 30, false}},
        {"Intermediate Mana", {PotionBar::Mana, 60, false}},
        {"Master Grade Mana", {PotionBar::Mana, 0, true}},
    };
    for (const Known& k : known)
        if (description == QLatin1String(k.description))
            return k.effect;
    return std::nullopt;
}

int potionTarget(const PotionEffect& effect, int value, int maximum) {
    if (effect.fills)
        return maximum;
    // nearbyint rounds halves to even in the default rounding mode.
    const double target = static_cast<double>(maximum) / 100.0 * effect.percent + value;
    // Example: maximum 75, percent 30, value 10 gives 75 / 100 x 30 + 10 = 32.5, which rounds to
    // 32 because the tie goes to the even number.
    return static_cast<int>(std::nearbyint(target));
}

} // namespace gloomveil
