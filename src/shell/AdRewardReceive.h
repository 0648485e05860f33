#pragma once

namespace zt {

// What a screen does when a rewarded video it asked for pays out.
class AdRewardReceive {
public:
    virtual ~AdRewardReceive() = default;
    virtual void RewardReceive(double amount) = 0;
};

} // namespace zt
