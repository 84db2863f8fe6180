#pragma once
#include <cstdint>

namespace cw::Random {

void seed(std::uint64_t seed);
/// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
int range(int minInclusive, int maxExclusive);
/// Uniform float in [minInclusive, maxInclusive].
float range(float minInclusive, float maxInclusive);
/// Uniform float in [0, 1].
float value();

}  // namespace cw::Random
