#include "platform/headless/SimulatedClock.h"

#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

TEST(SimulatedClock, JumpsToEventsButCapsStepsForFrameLogic) {
    TestWorld t;
    World& w = t.world();
    struct Integrator : Component {
        Integrator() { WantFrames(); }
        void Update(float dt) override {
            total += dt;
            maxDt = std::max(maxDt, dt);
        }
        double total = 0;
        float maxDt = 0;
    };
    auto& integ = w.CreateObject("I").AddComponent<Integrator>();
    double firedAt = -1;
    integ.Invoke([&] { firedAt = w.time(); }, 3.25f);
    SimulatedClock clock(w);
    clock.maxStep = 0.5f;
    clock.Advance(10.0);
    EXPECT_NEAR(firedAt, 3.25, 1e-4); // landed on the timer, not past it
    EXPECT_LE(integ.maxDt, 0.5f + 1e-6f);
    EXPECT_NEAR(integ.total, 10.0, 1e-3);
    EXPECT_LT(clock.frames(), 30u); // ten seconds in about twenty steps, not six hundred frames
}

} // namespace
} // namespace zt::test
