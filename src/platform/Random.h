#pragma once

#include "platform/MersenneTwister64.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// The one source of randomness for the whole game. Every draw goes through it so that a seed replays a
// run exactly, on any machine: the engine is the standard's 64-bit Mersenne Twister, whose outputs are fixed,
// and the bounded draws below are our own arithmetic rather than the standard distributions, whose results
// differ by library.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.Seed(seed); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1), in steps of 2^-24 so every value is exact in a float.
    float Value();
    std::uint64_t Next() { return engine_(); }

    // The engine's whole state as text (decimal words, locale-free), so a suspended game can continue the
    // very same sequence in another process.
    std::string State() const { return engine_.Text(); }
    // Takes a state written by State(). Text that is not one (wrong count, a word out of range, a state the
    // engine could never reach, such as all zeros) is refused and the engine stays as it was.
    bool SetState(std::string_view text) { return engine_.SetText(text); }

    // A seed for runs that need not be replayed.
    static std::uint64_t SeedFromEntropy();

private:
    MersenneTwister64 engine_;
};

} // namespace zt
