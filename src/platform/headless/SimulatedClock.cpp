/*
 * Moves a world forward by ticks whose length is chosen in simulated time and then divided by the
 * world's time scale.
 */
#include "platform/headless/SimulatedClock.h"

#include "platform/World.h"

#include <algorithm>

namespace zt {

float SimulatedClock::NextStep(double remaining) const {
    const double now = world_.time();
    const double next = world_.NextEventTime();
    double step = next - now;
    if (step <= 1e-9) {
        step = frameStep; // someone waits for the next frame
    }
    // With an event 0.5 away, the default 0.1 cap and 0.03 remaining, the step is 0.03, so the end
    // is not overshot.
    step = std::min({step, double(maxStep), remaining});
    return float(std::max(step, 1e-6));
}

void SimulatedClock::Advance(double seconds) {
    const double end = world_.time() + seconds;
    while (world_.time() < end - 1e-9) {
        world_.Tick(NextStep(end - world_.time()) / world_.timeScale());
        ++frames_;
    }
}

void SimulatedClock::Frame() {
    world_.Tick(frameStep / world_.timeScale());
    ++frames_;
}

bool SimulatedClock::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    const double end = world_.time() + limitSeconds;
    // The condition is tested before the limit, so one that already holds succeeds without a tick.
    while (!done()) {
        if (world_.time() >= end - 1e-9) {
            return false;
        }
        world_.Tick(NextStep(end - world_.time()) / world_.timeScale());
        ++frames_;
    }
    return true;
}

} // namespace zt
