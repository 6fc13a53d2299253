/*
 * Gives the game two kinds of chance. The first is a Mersenne twister drawing doubles in [0, 1),
 * reseeded by mixing the clock into its own seed. The second is a linear congruential walk whose
 * constants setUp picks so that it visits each value of a range once per cycle.
 */
#include "ShooterRandom.h"

#include <cmath>

namespace gloomveil::shooter {

SeededRandom::SeededRandom(std::uint64_t seed)
    : m_seed(seed)
    , m_engine(seed) {}

double SeededRandom::next() {
    return std::generate_canonical<double, 53>(m_engine);
}

void SeededRandom::reseed(std::int64_t nowMs) {
    m_engine.seed(m_seed ^ (static_cast<std::uint64_t>(nowMs) * 0x9E3779B97F4A7C15ULL));
}

std::vector<std::int64_t> primeFactors(std::int64_t n) {
    std::vector<std::int64_t> factors;
    // Uses trial division, dividing each prime found out fully so that only distinct primes are
    // kept: 12 gives {2, 3}, and 1 gives nothing.
    for (std::int64_t p = 2; p * p <= n; ++p) {
        if (n % p != 0)
            continue;
        factors.push_back(p);
        while (n % p == 0)
            n /= p;
    }
    if (n > 1)
        factors.push_back(n);
    return factors;
}

void CycleRandom::setUp(int low, int high, RandomSource& random, std::int64_t nowMs) {
    m_low = low;
    m_high = high;
    // The multiplier minus one takes every prime factor of n, and 4 as well when n is divisible by
    // 4, while the increment shares no factor with n. For 7..10, n is 4, the multiplier is 5, and
    // the increment is 0.66 × 4 cut to 2, then lowered to 1. Starting from 0, the walk gives 8, 9,
    // 10, 7.
    const std::int64_t n = static_cast<std::int64_t>(high) - low + 1;
    const std::vector<std::int64_t> factors = primeFactors(n);
    std::int64_t product = 1;
    for (std::int64_t f : factors)
        product *= f;
    if (n % 4 == 0)
        product *= 2;
    m_multiplier = product + 1;
    m_increment = static_cast<std::int64_t>(0.66 * static_cast<double>(n));
    const auto sharesAFactor = [&](std::int64_t c) {
        if (c % m_multiplier == 0)
            return true;
        for (std::int64_t f : factors)
            if (c % f == 0)
                return true;
        return false;
    };
    while (m_increment > 1 && sharesAFactor(m_increment))
        --m_increment;
    if (m_increment < 1)
        m_increment = 1;
    random.reseed(nowMs);
    m_state = std::llround(random.next());
}

int CycleRandom::next(int low, int high, RandomSource& random, std::int64_t nowMs) {
    if (high < low)
        return low;
    if (low != m_low || high != m_high)
        setUp(low, high, random, nowMs);
    const std::int64_t n = static_cast<std::int64_t>(high) - low + 1;
    m_state = (m_multiplier * m_state + m_increment) % n;
    return static_cast<int>(low + m_state);
}

} // namespace gloomveil::shooter
