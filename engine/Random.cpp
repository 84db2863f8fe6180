/*
 * Draws numbers from one process-wide 64-bit Mersenne Twister, seeded from the system's random
 * device on first use; seeding it with a fixed value makes the later draws repeatable.
 */
#include "Random.h"

#include <random>

namespace cw::Random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

void seed(std::uint64_t s) { engine().seed(s); }

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The standard distribution includes both ends, so range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
}

float range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float v = std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine());
    return v > maxInclusive ? maxInclusive : v;
}

float value() { return range(0.0f, 1.0f); }

}  // namespace cw::Random
