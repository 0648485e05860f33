#pragma once

#include "platform/Saturating.h"

namespace zt {

// The value of a critical hit: the critical ratio in percent is added on top of the base value, so a ratio of
// 100 doubles it. Single precision step by step, truncated (100 with a ratio of 110 gives 209).
class CriDamage {
public:
    int CriDamageCalc(int _baseDamage, float _criRatio) const {
        const float share = _criRatio / 100.0f;
        const float ratio = share + 1.0f;
        const float value = ratio * static_cast<float>(_baseDamage);
        return TruncateToInt(value); // a cast beyond int would be undefined
    }
};

} // namespace zt
