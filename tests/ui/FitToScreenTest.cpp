#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/SafeAreaAnchor.h"
#include "support/TestWorld.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>
#include <map>

namespace zt::test {
namespace {

// A screen laid out on the 9:16 canvas about its centre, as every screen is built.
class FitToScreenTest : public ::testing::Test {
protected:
    FitToScreenTest() : canvas(ui::ScreenCanvas(t.world())) {
        ui::Panel(canvas, "Header", {0, 885}, {1080, 150}, ui::kPanel, 0); // wholly above the middle
        ui::Panel(canvas, "Menu", {0, -885}, {1080, 150}, ui::kPanel, 0);  // wholly below
        ui::Panel(canvas, "List", {0, -60}, {1040, 1300}, ui::kPanel);     // the middle, most of the height
        GameObject& hung = ui::Panel(canvas, "Hung", {0, 600}, {1000, 1100}, ui::kPanel); // from its top edge
        hung.rect().pivot = {0.5f, 1.0f};
        ui::Panel(canvas, "Badge", {0, 20}, {200, 200}, ui::kPanel); // small, across the middle
        GameObject& layer = ui::ScreenLayer(canvas, "Layer");
        ui::Panel(layer, "Title", {0, 700}, {1040, 120}, ui::kPanel);
        ui::Popup(canvas, "Dialog", {900, 1200}); // its box stays in the middle
        GameObject& moving = ui::Panel(canvas, "Moving", {0, 250}, {1080, 200}, ui::kPanel, 0);
        AnimationClip clip;
        clip.name = "Slide";
        clip.length = 1.0f;
        clip.Track(AnimTrack::PositionY, {{0, 250}, {1, 300}});
        moving.AddComponent<Animator>(clip);
    }

    std::map<std::string, Rect> Bounds() {
        t.world().EnsureLayout();
        std::map<std::string, Rect> out;
        for (const char* path : {"Canvas/Header", "Canvas/Menu", "Canvas/List", "Canvas/Badge", "Canvas/Hung",
                                 "Canvas/Layer/Title", "Canvas/Dialog/Box", "Canvas/Moving"}) {
            out[path] = t.world().FindByPath(path)->CanvasBounds();
        }
        return out;
    }

    TestWorld t;
    GameObject& canvas;
};

TEST_F(FitToScreenTest, OnA9By16ScreenNothingMoves) {
    const auto before = Bounds();
    ui::FitToScreen(canvas);
    EXPECT_EQ(Bounds(), before);
}

TEST_F(FitToScreenTest, OnATallerScreenTheEdgesStayAtTheEdgesAndTheMiddleGrows) {
    const auto base = Bounds();
    ui::FitToScreen(canvas);
    t.world().SetScreen(ShapeForWindow(1080, 2520)); // 600 taller
    const auto tall = Bounds();
    const auto moved = [&](const char* path) { return tall.at(path).y - base.at(path).y; };
    EXPECT_EQ(moved("Canvas/Header"), 600.0f);
    EXPECT_EQ(moved("Canvas/Layer/Title"), 600.0f);
    EXPECT_EQ(moved("Canvas/Menu"), 0.0f);
    EXPECT_EQ(moved("Canvas/Badge"), 300.0f);      // still centred
    EXPECT_EQ(moved("Canvas/Dialog/Box"), 300.0f); // still centred
    EXPECT_EQ(moved("Canvas/Moving"), 300.0f);     // its clip places it about the centre
    EXPECT_EQ(tall.at("Canvas/List").y, base.at("Canvas/List").y);
    EXPECT_EQ(tall.at("Canvas/List").h, base.at("Canvas/List").h + 600.0f);
    EXPECT_EQ(tall.at("Canvas/Hung").y, base.at("Canvas/Hung").y);
    EXPECT_EQ(tall.at("Canvas/Hung").h, base.at("Canvas/Hung").h + 600.0f);
    EXPECT_EQ(tall.at("Canvas/Dialog/Box").h, base.at("Canvas/Dialog/Box").h);
}

TEST_F(FitToScreenTest, WhatIsPinnedToAnEdgeKeepsClearOfTheNotchAndTheHomeBar) {
    ui::FitToScreen(canvas);
    ScreenShape phone = ShapeForWindow(1080, 2340);
    phone.safeTop = 120;
    phone.safeBottom = 90;
    t.world().SetScreen(phone);
    auto b = Bounds();
    EXPECT_EQ(b.at("Canvas/Header").Top(), 2340.0f - 120.0f);
    EXPECT_EQ(b.at("Canvas/Menu").y, 90.0f);
    // The background still reaches every edge; the insets go when the screen has none.
    t.world().EnsureLayout();
    EXPECT_EQ(canvas.CanvasBounds(), (Rect{0, 0, 1080, 2340}));
    t.world().SetScreen(ShapeForWindow(1080, 2340));
    b = Bounds();
    EXPECT_EQ(b.at("Canvas/Header").Top(), 2340.0f);
    EXPECT_EQ(b.at("Canvas/Menu").y, 0.0f);
}

} // namespace
} // namespace zt::test
