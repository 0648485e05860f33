#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace zt {

// Integer arithmetic that stops at a bound instead of overflowing (which is undefined for int).
inline int SaturatingAdd(int a, int b, int low = INT_MIN, int high = INT_MAX) {
    return int(std::clamp<std::int64_t>(std::int64_t(a) + b, low, high));
}

inline int SaturatingMultiply(int a, int b, int low = INT_MIN, int high = INT_MAX) {
    return int(std::clamp<std::int64_t>(std::int64_t(a) * b, low, high));
}

// Truncates toward zero as a cast does; beyond int's range a cast is undefined, this stops at the end of the
// range, and NaN gives 0.
inline int TruncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2147483648 is the first float above INT_MAX; INT_MIN itself is exact.
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= float(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace zt
