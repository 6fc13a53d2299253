/*
 * Checks settings against the 16-bit range: counts and steps must be 1 to 32767, and the sums and
 * products the layout derives must fit too. These are computed in 64 bits, so the check cannot
 * itself overflow.
 */
#include "TellarineSettings.h"

#include <cstdint>

namespace gloomveil::pellorin {

namespace {

bool fitsSixteenBits(std::int64_t value) {
    return value >= -32768 && value <= 32767;
}

bool isPositiveSixteenBit(int value) {
    return value >= 1 && fitsSixteenBits(value);
}

} // namespace

bool TellarineSettings::isUsable() const {
    const std::int64_t lines = NumberofLines;
    const std::int64_t height = MessageHeight;
    // With the defaults the largest derived length is the strip height, 3 × 30 × 230 + 230 =
    // 20930, inside 32767.
    return isPositiveSixteenBit(NumberofLines) && isPositiveSixteenBit(LinesOnScreen) &&
           isPositiveSixteenBit(MessageHeight) && isPositiveSixteenBit(MessageWidth) &&
           isPositiveSixteenBit(VerticalScrollSpeed) &&
           isPositiveSixteenBit(HorizontalScrollSpeed) && fitsSixteenBits(MessageLeft) &&
           fitsSixteenBits(std::int64_t{MessageLeft} + MessageWidth) &&
           fitsSixteenBits(std::int64_t{MessageLeft} + HorizontalScrollSpeed) &&
           fitsSixteenBits(3 * lines * height + height) &&
           fitsSixteenBits((lines + LinesOnScreen) * height) &&
           fitsSixteenBits((height + 25) * lines);
}

} // namespace gloomveil::pellorin
