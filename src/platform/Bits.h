#pragma once

#include <cstdint>
#include <cstring>

namespace zt {

// A float's bits. memcpy rather than std::bit_cast: the browser build's C++ library predates it.
inline std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Equal to the bit, so -0 differs from 0 and a NaN equals itself: what a value that was never touched keeps.
inline bool SameBits(float a, float b) {
    return BitsOf(a) == BitsOf(b);
}

} // namespace zt
