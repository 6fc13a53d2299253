#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace gloomveil::shooter {

/// The game's random source: draws in [0, 1), and a fresh seed from the
/// clock where the game asks for one. Tests hand in a fixed seed so a run
/// is repeatable tick by tick.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    virtual void reseed(std::int64_t nowMs) = 0;
};

/// A Mersenne twister; reseeding mixes the clock into the seed it was made
/// with, so two sources with the same seed and the same clock agree.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    double next() override;
    void reseed(std::int64_t nowMs) override;

private:
    std::uint64_t m_seed;
    std::mt19937_64 m_engine;
};

/// A full-period linear congruential walk over Low..High: every value once
/// per cycle, so enemies' speeds vary without repeating too soon.
class CycleRandom {
public:
    int next(int low, int high, RandomSource& random, std::int64_t nowMs);

private:
    void setUp(int low, int high, RandomSource& random, std::int64_t nowMs);

    int m_low = 0;
    int m_high = -1;
    std::int64_t m_multiplier = 1;
    std::int64_t m_increment = 0;
    std::int64_t m_state = 0;
};

/// The distinct prime factors of n, smallest first.
std::vector<std::int64_t> primeFactors(std::int64_t n);

} // namespace gloomveil::shooter
