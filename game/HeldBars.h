#pragma once

namespace gloomveil {

class frmGame;
struct HeldPowers;

/// The attack and defence bars and the hands' repair bars set from what the
/// player holds; a hand's bar is shown when the list named that hand.
void showHeldPowers(frmGame& screen, const HeldPowers& powers);
/// Both hands' repair bars hidden (nothing is held).
void hideHandBars(frmGame& screen);

} // namespace gloomveil
