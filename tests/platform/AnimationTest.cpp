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

// Curves are eased between keys, hold their first key before it and their last key after the latest one,
// in whatever order the keys were given.
TEST(Animation, CurvesHoldTheirEndKeysAndEaseBetween) {
    const auto eased = [](float a, float b, float u) { return a + (b - a) * (u * u * (3.0f - 2.0f * u)); };
    AnimationClip clip;
    clip.Track(AnimTrack::Opacity, {{0.2f, 1}, {0.6f, 1}, {0.8f, 0}});
    clip.Track(AnimTrack::Scale, {{0, 0}, {0.5f, 10}, {0.3f, 5}}); // the last key is not the latest
    clip.Track(AnimTrack::Rotation, {{0, 0}, {1, 4}}, true);
    const AnimationCurve& fade = clip.curves[0];
    const AnimationCurve& unsorted = clip.curves[1];
    const AnimationCurve& linear = clip.curves[2];
    const AnimationCurve built{AnimTrack::Opacity, fade.keys, false}; // made without Track
    const struct {
        const AnimationCurve& curve;
        float t;
        float expected;
    } cases[] = {
        {fade, 0.0f, 1.0f},
        {fade, 0.4f, 1.0f},
        {fade, 0.7f, eased(1, 0, 0.5f)},
        {fade, 0.8f, 0.0f},
        {fade, 5.0f, 0.0f},
        {built, 0.7f, eased(1, 0, 0.5f)},
        {built, 5.0f, 0.0f},
        {unsorted, 0.4f, eased(0, 10, 0.8f)},
        {unsorted, 0.6f, 5.0f},
        {linear, 0.25f, 1.0f},
        {linear, 2.0f, 4.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.t), c.expected) << "at " << c.t;
    }
}

// A clip that holds still marks nothing for layout, but it still owns its fields: a value written over them
// between frames is put back.
TEST(Animation, HoldingStillMarksNoLayoutYetKeepsTheFields) {
    TestWorld t;
    World& w = t.world();
    GameObject& card = w.CreateObject("Card");
    AnimationClip clip;
    clip.length = 2.0f;
    clip.Track(AnimTrack::Scale, {{0, 1}, {0.1f, 1.5f}}).Track(AnimTrack::PositionX, {{0, 0}, {0.1f, 30}});
    card.AddComponent<Animator>(std::move(clip));
    w.Tick(0.2f);
    w.EnsureLayout();
    w.Tick(0.2f);
    EXPECT_FALSE(w.layoutDirty());
    EXPECT_FALSE(card.layoutStale());
    EXPECT_EQ(card.rect().scale.x, 1.5f);

    card.rect().scale = {3, 3};
    card.rect().anchoredPosition.x = 99;
    w.Tick(0.2f);
    EXPECT_EQ(card.rect().scale.x, 1.5f);
    EXPECT_EQ(card.rect().scale.y, 1.5f);
    EXPECT_EQ(card.rect().anchoredPosition.x, 30.0f);
}

} // namespace
} // namespace zt::test
