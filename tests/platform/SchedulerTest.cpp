/*
 * Checks when routines and delayed calls run as a world's time is stepped by hand, and what
 * becomes of them once their owner is destroyed or hidden. The routine appends a line to a log at
 * each stage, so the log shows how far it got and when.
 */
#include "platform/headless/SimulatedClock.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

struct Owner : Component {};

// The coroutine keeps references, so the log and the world must outlive it.
Routine Steps(std::vector<std::string>& log, World& w) {
    log.push_back("begin@" + std::to_string(w.frameCount()));
    co_await Seconds(0.1f);
    log.push_back("after-0.1@" + std::to_string(int(w.time() * 1000 + 0.5)));
    co_await NextFrame();
    log.push_back("next-frame@" + std::to_string(w.frameCount()));
}

TEST(Scheduler, RoutineRunsToFirstWaitAtOnceThenOnTime) {
    TestWorld t;
    World& w = t.world();
    auto& owner = w.CreateObject("O").AddComponent<Owner>();
    std::vector<std::string> log;
    owner.StartRoutine(Steps(log, w));
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
    // The second tick reaches 100 ms and ends the timed wait; the third brings the next frame. The
    // last two must add nothing.
    for (int i = 0; i < 5; ++i) {
        w.Tick(0.05f); // 50, 100, 150 ms ...
    }
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "after-0.1@100", "next-frame@3"}));
}

TEST(Scheduler, DestroyedOrHiddenOwnerCancelsWhatItScheduled) {
    TestWorld t;
    World& w = t.world();
    GameObject& o = w.CreateObject("O");
    auto& owner = o.AddComponent<Owner>();
    int calls = 0;
    std::vector<std::string> log;
    owner.Invoke([&calls] { ++calls; }, 0.5f);
    owner.StartRoutine(Steps(log, w));
    w.Destroy(o);
    SimulatedClock clock(w);
    clock.Advance(2.0);
    EXPECT_EQ(calls, 0);
    // The one line is the begin entry, written by StartRoutine before the owner was destroyed.
    EXPECT_EQ(log.size(), 1u);

    // Hiding ends routines but keeps delayed calls, as a hidden screen still counts down.
    GameObject& p = w.CreateObject("P");
    auto& owner2 = p.AddComponent<Owner>();
    log.clear();
    owner2.Invoke([&calls] { ++calls; }, 0.5f);
    owner2.StartRoutine(Steps(log, w));
    p.SetActive(false);
    clock.Advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.size(), 1u);
    // A hidden object starts no routine.
    EXPECT_EQ(owner2.StartRoutine(Steps(log, w)), 0u);
}

} // namespace
} // namespace zt::test
