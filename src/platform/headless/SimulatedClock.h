#pragma once

#include <cstdint>
#include <functional>

namespace zt {

class World;

// Runs frames on simulated time. Between events it takes large steps, landing exactly on the next timer,
// routine or animation event, but never longer than `maxStep`, so per-frame logic that integrates the frame
// time stays correct. Waiting for the next frame costs one ordinary frame.
class SimulatedClock {
public:
    explicit SimulatedClock(World& world) : world_(world) {}

    float maxStep = 0.1f;
    float frameStep = 1.0f / 60.0f;

    // Advances the world by `seconds` of simulated time.
    void Advance(double seconds);
    // One frame of `frameStep`.
    void Frame();
    // Steps until `done` holds or `limitSeconds` pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds);
    std::uint64_t frames() const { return frames_; }

private:
    float NextStep(double remaining) const;

    World& world_;
    std::uint64_t frames_ = 0;
};

} // namespace zt
