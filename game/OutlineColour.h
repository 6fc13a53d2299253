#pragma once

#include <cstdint>

namespace gloomveil {

/// One step of the selection outline's colour cycle (a 0x00BBGGRR colour):
/// past the top of the cycle it starts again from black, then it grows.
constexpr std::uint32_t nextOutlineColour(std::uint32_t colour) {
    constexpr std::uint32_t Top = 16830000;
    constexpr std::uint32_t Step = 4040;
    return (colour > Top ? 0 : colour) + Step;
}

} // namespace gloomveil
