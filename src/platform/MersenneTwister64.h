#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// The 64-bit Mersenne Twister, the same sequence as std::mt19937_64 for the same seed, with its state
// written and read by our own code. The standard fixes the outputs but not how the two C++ libraries the
// game is built with keep and print the state (libstdc++ prints its words and a position, libc++ only the
// words, rotated), so a state kept by the library could not be read back by the browser build. The text is
// the one libstdc++ prints, which suspended runs on the desktop already hold.
class MersenneTwister64 {
public:
    static constexpr std::size_t kWords = 312;

    explicit MersenneTwister64(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t operator()();

    // The words of the state and the position within them, as decimals with single spaces.
    std::string Text() const;
    // Takes text written by Text(); anything else (a wrong count, a word past 64 bits, a position past the
    // words, a state the recurrence can never reach such as all zeros) is refused and the state stays.
    bool SetText(std::string_view text);

private:
    void Twist();

    std::array<std::uint64_t, kWords> words_{};
    std::size_t position_ = kWords;
};

} // namespace zt
