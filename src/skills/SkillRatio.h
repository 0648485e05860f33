#pragma once

#include "platform/Saturating.h"

namespace zt {

// A skill's value at a card's level: ten levels add the base value once more, level 0 gives 90 percent.
// Each step is its own float so the result matches single-precision arithmetic exactly (90 at level 4 is 116,
// because 1.3 in single precision lies just below 1.3).
class SkillRatio {
public:
    int SkillRatioCalc(int _skillValue, int _cardLevel) const {
        const float level = static_cast<float>(_cardLevel);
        const float steps = level - 1.0f;
        const float share = steps / 10.0f;
        const float ratio = share + 1.0f;
        const float value = ratio * static_cast<float>(_skillValue);
        return TruncateToInt(value); // a cast beyond int would be undefined
    }
};

} // namespace zt
