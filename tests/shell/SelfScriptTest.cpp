/*
 * Drives a text label through its fade frame by frame and checks its colour and active state along
 * the way. FadeFixture loads a scene whose builder hands the script pointer back to the fixture,
 * then ticks once before looking up the label. A test starts the fade by message or direct call,
 * which takes the first step at once; the later steps come from Tick().
 */
#include "shell/SelfScript.h"

#include "platform/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

struct FadeFixture {
    FadeFixture() {
        t.scenes.Register("Fade", [this](World& w) {
            GameObject& o = w.CreateObject("Label");
            o.AddComponent<Text>("-120", 48).SetColor(Color{0, 0, 1, 1});
            script = &o.AddComponent<SelfScript>();
        });
        t.world().LoadSceneNow("Fade");
        t.world().Tick(0.016f);
        label = t.world().Find("Label");
    }
    Color color() const { return label->GetComponent<Text>()->color(); }
    TestWorld t;
    SelfScript* script = nullptr;
    GameObject* label = nullptr;
};

TEST(SelfScript, FadesTheLabelWhiteOverTenFramesAndHidesItOnTheNext) {
    FadeFixture f;
    f.label->SendMessage("TextFadeOut");
    EXPECT_EQ(f.color(), (Color{1, 1, 1, 0.9f})); // the blue label turned white at once
    // Lowered by repeated float subtraction so that it gathers the same rounding error as the
    // label's alpha; 1 - frame * 0.1f could differ in the last bits.
    float expected = 0.9f;
    for (int frame = 2; frame <= 10; ++frame) {
        f.t.world().Tick(0.016f);
        expected -= 0.1f;
        EXPECT_EQ(f.color(), (Color{1, 1, 1, expected})) << frame;
        EXPECT_TRUE(f.label->activeSelf()) << frame;
    }
    EXPECT_LT(f.color().a, 0.0f); // the tenth subtraction lands just below 0
    f.t.world().Tick(0.016f);
    EXPECT_FALSE(f.label->activeSelf());
    EXPECT_EQ(f.color(), Color::White());
}

TEST(SelfScript, HidingTheObjectEndsTheFade) {
    FadeFixture f;
    f.script->TextFadeOut();
    f.t.world().Tick(0.016f);
    f.label->SendMessage("ThisNonActive");
    f.label->SetActive(true);
    const Color stopped = f.color();
    // Twelve ticks outlast what was left of the fade, so one that had merely paused while the
    // object was inactive would show up here.
    for (int i = 0; i < 12; ++i) {
        f.t.world().Tick(0.016f);
    }
    EXPECT_EQ(f.color(), stopped);
    EXPECT_TRUE(f.label->activeSelf());
    f.label->SendMessage("ThisDestroy");
    f.t.world().Tick(0.016f);
    EXPECT_EQ(f.t.world().Find("Label"), nullptr);
}

} // namespace
} // namespace zt::test
