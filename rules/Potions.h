#pragma once

#include <QString>

#include <optional>

namespace gloomveil {

/// The vital bar a potion changes.
enum class PotionBar { Health, Mana };

/// What drinking a potion does: a share of the bar's maximum added to it,
/// or the bar filled.
struct PotionEffect {
    PotionBar bar = PotionBar::Health;
    int percent = 0;    ///< of the bar's maximum, added to its value
    bool fills = false; ///< the bar is set to its maximum
};

/// The potion a backpack item is, by its trimmed description (exact, case
/// included); nothing for anything else, which cannot be drunk.
std::optional<PotionEffect> potionByDescription(const QString& description);

/// The value the bar is asked for: maximum / 100 x percent plus the value,
/// rounded to a whole number with halves to even; the maximum when the
/// potion fills. Not kept within the bar: the bar does that.
int potionTarget(const PotionEffect& effect, int value, int maximum);

} // namespace gloomveil
