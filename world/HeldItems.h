#pragma once

#include <QString>

namespace gloomveil {

/// The attack and defence bars and the two hands' repair bars, recomputed
/// from the items the player holds.
struct HeldPowers {
    static constexpr int powerMaximum = 500;

    int attackPower = 0;
    int defencePower = 0;
    int leftWeaponBar = 0;
    int rightWeaponBar = 0;
    bool leftWeaponBarShown = false;  ///< a held entry named the left hand
    bool rightWeaponBarShown = false; ///< a held entry named the right hand

    bool operator==(const HeldPowers&) const = default;
};

/// Adds one held item's share (repair / 100 x |power|, halves to even) to the
/// attack bar when offensive, else to the defence bar, and sets its hand's
/// repair bar. Bars stay within their range. A power or repair that is not a
/// number raises RaisedError.
void processItemWorn(HeldPowers& powers, bool sOffensive, const QString& sWearing,
                     const QString& sPower, const QString& sStateOfRepair);

/// The bars from a held-item list: one leading character, then entries
/// sWearing~sPower|sStateOfRepair joined by "@". A list that cannot be read
/// raises RaisedError.
HeldPowers processAllItemsHeld(const QString& sData);

} // namespace gloomveil
