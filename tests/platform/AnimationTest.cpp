#include "platform/Animator.h"
#include "platform/headless/SimulatedClock.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace zt::test {
namespace {

// A banner relay: records when each named operation arrives.
struct Relay : Component {
    std::vector<std::pair<std::string, double>> calls;
    void Awake() override {
        for (const char* op : {"MonsterAppear", "TurnStart", "Hide"}) {
            Expose(op, [this, op] {
                calls.emplace_back(op, world().time());
                if (std::string(op) == "Hide") {
                    gameObject().SetActive(false);
                }
            });
        }
    }
};

AnimationClip BannerClip() {
    AnimationClip clip;
    clip.name = "Banner";
    clip.length = 1.0f;
    clip.Track(AnimTrack::Opacity, {{0, 0}, {0.2f, 1}}, true)
        .Event(0.4f, "MonsterAppear")
        .Event(0.8f, "TurnStart")
        .Event(1.0f, "Hide");
    return clip;
}

// Objects made from one template share its clip; each still plays it on its own time.
TEST(Animation, ObjectsSharingAClipPlayItEachFromTheirOwnStart) {
    TestWorld t;
    World& w = t.world();
    const auto clip = std::make_shared<const AnimationClip>(BannerClip());
    SimulatedClock clock(w);
    GameObject& first = w.CreateObject("First");
    auto& firstRelay = first.AddComponent<Relay>();
    first.AddComponent<Animator>(clip);
    const double firstAt = w.time();
    clock.Advance(0.3);
    GameObject& second = w.CreateObject("Second");
    auto& secondRelay = second.AddComponent<Relay>();
    second.AddComponent<Animator>(clip);
    const double secondAt = w.time();
    clock.Advance(2.0);
    for (const auto& [relay, at] : {std::pair{&firstRelay, firstAt}, std::pair{&secondRelay, secondAt}}) {
        ASSERT_EQ(relay->calls.size(), 3u);
        EXPECT_NEAR(relay->calls[0].second - at, 0.4, 1e-4);
        EXPECT_NEAR(relay->calls[2].second - at, 1.0, 1e-4);
    }
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(first.GetComponent<Animator>()->clip().events.size(), 3u);
}

TEST(Animation, EventsCallOperationsInOrderAtTheirTimes) {
    TestWorld t;
    World& w = t.world();
    GameObject& banner = w.CreateObject("Banner");
    banner.SetActive(false);
    auto& relay = banner.AddComponent<Relay>();
    banner.AddComponent<Animator>(BannerClip());
    SimulatedClock clock(w);
    clock.Advance(0.5);
    EXPECT_TRUE(relay.calls.empty()); // a clip plays when its object is shown

    const double shownAt = w.time();
    banner.SetActive(true);
    clock.Advance(0.1);
    EXPECT_NEAR(banner.opacity(), 0.5f, 0.01f);
    clock.Advance(2.0);
    ASSERT_EQ(relay.calls.size(), 3u);
    EXPECT_EQ(relay.calls[0].first, "MonsterAppear");
    EXPECT_NEAR(relay.calls[0].second - shownAt, 0.4, 1e-4);
    EXPECT_EQ(relay.calls[1].first, "TurnStart");
    EXPECT_NEAR(relay.calls[1].second - shownAt, 0.8, 1e-4);
    EXPECT_FALSE(banner.activeSelf());

    // Shown again, the clip starts over.
    banner.SetActive(true);
    clock.Advance(1.5);
    EXPECT_EQ(relay.calls.size(), 6u);
}

TEST(Animation, LongFrameStillFiresEveryEventOnce) {
    TestWorld t;
    World& w = t.world();
    GameObject& banner = w.CreateObject("Banner");
    auto& relay = banner.AddComponent<Relay>();
    banner.AddComponent<Animator>(BannerClip());
    w.Tick(5.0f);
    ASSERT_EQ(relay.calls.size(), 3u);
    EXPECT_EQ(relay.calls[2].first, "Hide");
}

// An event that starts other animators: those that come after its own in the order they were made move on in
// the same frame, those before it and those made by the event itself from the next frame, as though every
// animator of the world were visited in that order whether it played or not.
TEST(Animation, AnimatorsStartedByAnEventMoveOnInTheOrderTheyWereMade) {
    TestWorld t;
    World& w = t.world();
    AnimationClip still;
    still.length = 1.0f;
    GameObject& earlier = w.CreateObject("Earlier");
    auto& earlierAnimator = earlier.AddComponent<Animator>(still, false);
    GameObject& starter = w.CreateObject("Starter");
    struct Starter : Component {
        Animator* earlier = nullptr;
        Animator* later = nullptr;
        Animator* made = nullptr;
        void Awake() override {
            Expose("StartOthers", [this] {
                earlier->Play();
                later->Play();
                AnimationClip clip;
                clip.length = 1.0f;
                made = &world().CreateObject("Made").AddComponent<Animator>(std::move(clip));
            });
        }
    };
    auto& relay = starter.AddComponent<Starter>();
    AnimationClip starting;
    starting.length = 1.0f;
    starting.Event(0.05f, "StartOthers");
    starter.AddComponent<Animator>(std::move(starting));
    GameObject& later = w.CreateObject("Later");
    auto& laterAnimator = later.AddComponent<Animator>(still, false);
    relay.earlier = &earlierAnimator;
    relay.later = &laterAnimator;

    w.Tick(0.1f);
    ASSERT_NE(relay.made, nullptr);
    EXPECT_EQ(earlierAnimator.time(), 0.0f);
    EXPECT_EQ(laterAnimator.time(), 0.1f);
    EXPECT_EQ(relay.made->time(), 0.0f);
    w.Tick(0.1f);
    EXPECT_EQ(earlierAnimator.time(), 0.1f);
    EXPECT_EQ(laterAnimator.time(), 0.2f);
    EXPECT_EQ(relay.made->time(), 0.1f);

    laterAnimator.Stop();
    w.Tick(0.1f);
    EXPECT_EQ(laterAnimator.time(), 0.2f);
    laterAnimator.Play(); // off the list after it stopped, back on it
    w.Tick(0.1f);
    EXPECT_EQ(laterAnimator.time(), 0.1f);
    EXPECT_TRUE(laterAnimator.playing());
}

} // namespace
} // namespace zt::test
