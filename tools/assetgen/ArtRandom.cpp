/*
 * Gives each asset a repeatable stream of random values seeded from its name. The same name always
 * hashes to the same seed, so every run draws the same sequence and produces the same picture.
 * real, integer and chance draw from that one generator, and jitter uses integer three times.
 * Every call advances the shared stream, so the order of calls decides each later value.
 */
#include "ArtRandom.h"

#include <algorithm>

namespace gloomveil::assetgen {

// The seed depends only on the name's characters, not on time or machine.
ArtRandom::ArtRandom(QStringView name)
    : m_generator(stableHash(name)) {}

quint32 ArtRandom::stableHash(QStringView text) {
    // Each UTF-16 code unit is XORed into the hash, which is then multiplied; quint32 arithmetic
    // wraps at 32 bits, so the result is the same on every platform.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

double ArtRandom::real(double low, double high) {
    // generateDouble gives a value in [0, 1), so the result lies in [low, high).
    return low + m_generator.generateDouble() * (high - low);
}

int ArtRandom::integer(int low, int highInclusive) {
    // bounded excludes its upper limit, so one is added to make highInclusive reachable;
    // integer(1, 6) draws 1 to 6.
    return static_cast<int>(m_generator.bounded(low, highInclusive + 1));
}

bool ArtRandom::chance(double probability) {
    // A probability of 0 is never met, and 1 or more is always met.
    return m_generator.generateDouble() < probability;
}

QColor ArtRandom::jitter(const QColor& colour, int amount) {
    // Each colour channel moves by a separate draw from -amount to amount and is clamped to
    // 0..255; alpha is kept.
    const auto move = [&](int channel) {
        return std::clamp(channel + integer(-amount, amount), 0, 255);
    };
    return QColor(move(colour.red()), move(colour.green()), move(colour.blue()), colour.alpha());
}

} // namespace gloomveil::assetgen
