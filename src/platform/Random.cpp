#include "platform/Random.h"

#include <random>

namespace zt {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    // Draws below 2^64 mod span would make the low results more likely than the rest; they are redrawn.
    const std::uint64_t rejectBelow = (0 - span) % span;
    std::uint64_t draw = Next();
    while (draw < rejectBelow) {
        draw = Next();
    }
    return int(std::int64_t(minInclusive) + std::int64_t(draw % span));
}

float Random::Value() {
    return float(Next() >> 40) * (1.0f / 16777216.0f);
}

std::uint64_t Random::SeedFromEntropy() {
    std::random_device device;
    const auto high = std::uint64_t(device());
    const auto low = std::uint64_t(device());
    return (high << 32) ^ low;
}

} // namespace zt
