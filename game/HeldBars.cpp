/*
 * Copies the held-item powers into the vitals' attack and defence bars and into the carried pages'
 * left and right weapon bars.
 */
#include "HeldBars.h"

#include "CarriedPages.h"
#include "HeldItems.h"
#include "VitalsPanel.h"
#include "frmGame.h"

#include <QProgressBar>

namespace gloomveil {

void showHeldPowers(frmGame& screen, const HeldPowers& powers) {
    screen.vitals().prgAttackPower()->setValue(powers.attackPower);
    screen.vitals().prgDefencePower()->setValue(powers.defencePower);
    CarriedPages& carried = *screen.carriedPages();
    carried.prgLeftWeapon()->setValue(powers.leftWeaponBar);
    carried.prgRightWeapon()->setValue(powers.rightWeaponBar);
    // This function only ever shows a hand's bar and never hides one. A bar that should go away
    // needs hideHandBars, or it stays visible with its new value.
    if (powers.leftWeaponBarShown)
        carried.prgLeftWeapon()->show();
    if (powers.rightWeaponBarShown)
        carried.prgRightWeapon()->show();
}

void hideHandBars(frmGame& screen) {
    screen.carriedPages()->prgLeftWeapon()->hide();
    screen.carriedPages()->prgRightWeapon()->hide();
}

} // namespace gloomveil
