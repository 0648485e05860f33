#include "app/GameHost.h"
#include "app/ShotPlans.h"
#include "platform/Image.h"
#include "platform/ScratchFolder.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/headless/LayoutAudit.h"
#include "platform/headless/UiDriver.h"
#include "shell/MenuBar.h"
#include "support/OffscreenGame.h"
#include "support/TestHost.h"
#include "ui/Palette.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

namespace zt {
namespace {

// The real screens with the real font, on the shape of a phone.
class PhoneLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void Start() {
        HostOptions options = test::TestHostOptions(folder_ / "data");
        options.suspendRuns = true;
        ASSERT_EQ(game_.Open(options), "");
        driver_ = std::make_unique<UiDriver>(world());
        driver_->LoadScene(game_.host->FirstScene());
    }
    World& world() { return game_.host->world(); }
    UiDriver& driver() { return *driver_; }
    Rect Bounds(std::string_view path) {
        world().EnsureLayout();
        return driver().Require(path).CanvasBounds();
    }

    ScratchFolder folder_;
    test::OffscreenGame game_;
    std::unique_ptr<UiDriver> driver_;
};

// A 390 x 844 phone with a notch of 47 and a home bar of 34 CSS px: 130 and 94 layout units.
const ScreenShape kNotchedPhone = ShapeForWindow(390, 844, 47, 34);

// Every screen fills the phone: its background to every edge, the header under the notch, the menu and the
// banner over the home bar, and the growth in the middle.
TEST_F(PhoneLayout, EveryScreenReachesTheEdgesAndKeepsClearOfTheNotchAndTheHomeBar) {
    Start();
    world().SetScreen(kNotchedPhone);
    const float height = kNotchedPhone.size.y;
    ASSERT_EQ(height, 2337.0f);
    struct Case {
        const char* scene;
        const char* top; // what sits under the notch
        bool menu;
    };
    const Case cases[] = {{"Top", "Canvas/Header", true},     {"Deck", "Canvas/Header", true},
                          {"Dungeon", "Canvas/Header", true}, {"Mission", "Canvas/Header", true},
                          {"Pack", "Canvas/Header", true},    {"Record", "Canvas/Header", true},
                          {"Battle", "Canvas/TopBar", false}};
    for (const Case& c : cases) {
        driver().LoadScene(c.scene);
        driver().Wait(2.5);
        const Rect canvas = Bounds("Canvas");
        EXPECT_EQ(canvas.y, 0.0f) << c.scene;
        EXPECT_EQ(canvas.h, height) << c.scene;
        EXPECT_EQ(canvas.w, 1080.0f) << c.scene;
        EXPECT_FLOAT_EQ(Bounds(c.top).Top(), height - kNotchedPhone.safeTop) << c.scene;
        if (c.menu) {
            EXPECT_FLOAT_EQ(Bounds("Canvas/MenuBar").y, kNotchedPhone.safeBottom + kBannerHeight) << c.scene;
        }
        if (GameObject* banner = world().FindByPath("AdBanner");
            banner != nullptr && banner->activeInHierarchy()) {
            EXPECT_FLOAT_EQ(banner->CanvasBounds().y, kNotchedPhone.safeBottom) << c.scene;
        }
    }
}

// The desktop window made taller, then turned on its side: the open screen follows at once.
TEST_F(PhoneLayout, AScreenFollowsTheWindowWhenItChangesShape) {
    Start();
    driver().LoadScene("Deck");
    driver().Wait(2.5);
    const Rect listAt916 = Bounds("Canvas/DeckManager/Collection");
    const Rect rowAt916 = Bounds("Canvas/DeckManager/DeckPanel");
    world().SetScreen(ShapeForWindow(1080, 2520));
    const Rect listTall = Bounds("Canvas/DeckManager/Collection");
    const Rect rowTall = Bounds("Canvas/DeckManager/DeckPanel");
    // The deck row keeps its distance from the top, the list grows by all the height there is more of.
    EXPECT_FLOAT_EQ(2520.0f - rowTall.Top(), 1920.0f - rowAt916.Top());
    EXPECT_FLOAT_EQ(listTall.h - listAt916.h, 600.0f);
    EXPECT_FLOAT_EQ(listTall.y, listAt916.y);

    const ScreenShape side = ShapeForWindow(1920, 1080);
    world().SetScreen(side);
    const Rect canvas = Bounds("Canvas");
    EXPECT_EQ(canvas.x, side.column.x);
    EXPECT_EQ(canvas.w, 1080.0f);
    EXPECT_EQ(canvas.h, 1920.0f);
    // A tap still lands where the screen is drawn.
    driver().Click("Canvas/MenuBar/TopButton");
    driver().Wait(1);
    EXPECT_EQ(world().activeSceneName(), "Top");
}

// The credits are longer than their window: a finger moves them until the last line stands clear of 閉じる.
TEST_F(PhoneLayout, TheCreditsScrollByTouchUntilTheLastLineShowsAboveTheCloseButton) {
    Start();
    driver().Wait(2.5);
    driver().Click("Canvas/Header/CreditButton");
    driver().Wait(0.5);
    GameObject& lines = driver().Require("Canvas/CreditPanel/Box/View/Lines");
    GameObject& last = *lines.child(lines.childCount() - 1);
    const Rect view = Bounds("Canvas/CreditPanel/Box/View");
    const Rect close = Bounds("Canvas/CreditPanel/Box/CloseButton");
    EXPECT_GT(view.y, close.Top()) << "the window ends above the button";
    EXPECT_LT(last.CanvasBounds().y, view.y) << "at first the last line is out of view";
    GameObject& window = driver().Require("Canvas/CreditPanel/Box/View");
    for (int i = 0; i < 3; ++i) {
        driver().Drag(window, UiDriver::CenterOf(window) + Vec2{0, 400});
    }
    world().EnsureLayout();
    EXPECT_GE(last.CanvasBounds().y, view.y - 0.5f);
    EXPECT_GT(last.CanvasBounds().y, close.Top());
    // And back down: the first line comes back.
    driver().Drag(window, UiDriver::CenterOf(window) - Vec2{0, 2000});
    world().EnsureLayout();
    EXPECT_LE(lines.child(0)->CanvasBounds().Top(), view.Top() + 0.5f);
    EXPECT_GE(lines.child(0)->CanvasBounds().Top(), view.Top() - 0.5f);
}

// A guard of three and four figures stays inside its shield, at a size a phone reads.
TEST_F(PhoneLayout, AGuardOfAnySizeFitsItsShield) {
    Start();
    driver().LoadScene("Battle");
    driver().Wait(2.5);
    GameObject& guard = driver().Require("Canvas/HPView/Guard");
    GameObject& figure = driver().Require("Canvas/HPView/Guard/Text");
    world().EnsureLayout();
    const Vec2 box = guard.layout().size;
    const float shield = std::min(box.x, box.y); // a square picture: the shield and its rim
    for (const char* value : {"0", "104", "999", "9999"}) {
        figure.GetComponent<Text>()->SetText(value);
        world().EnsureLayout();
        const Text& text = *figure.GetComponent<Text>();
        const Text::Shaped& shaped = text.Shape(figure.layout().size.x, figure.layout().size.y);
        ASSERT_EQ(shaped.lines.size(), 1u) << value;
        EXPECT_EQ(shaped.lines[0], value) << value;
        // Across its middle the shield is about two thirds of its picture.
        EXPECT_LE(shaped.widths[0], shield * 0.68f) << value << ": wider than the shield";
        EXPECT_GE(DrawnTextSize(figure), ui::kMinTextSize) << value;
    }
}

// Dialogs are opaque: nothing of the screen behind reads through their text.
TEST_F(PhoneLayout, DialogsHideWhatIsBehindThem) {
    Start();
    struct Case {
        const char* plan;
        const char* box;
    };
    const Case cases[] = {
        {"Top-settings", "Canvas/SettingsPanel/Box"},
        {"Top-credit", "Canvas/CreditPanel/Box"},
        {"Top-resume", "Canvas/ResumeOffer/OfferPanel/Box"},
        {"Battle-rewarddetail", "Canvas/TmpRewardPanel/RewardDetail/Box"},
        {"Battle-result", "Canvas/ResultPanel/Box"},
        {"Battle-score", "Canvas/ScorePanel/Box"},
        {"Battle-retire", "Canvas/RetirePanel/Box"},
        {"Deck-detail", "Canvas/Panels/CardDetailPanel/Box"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(PrepareShot(world(), driver(), ShotPlanFor(c.plan))) << c.plan;
        EXPECT_TRUE(driver().IsVisible(c.box)) << c.plan;
        EXPECT_EQ(driver().ColorOf(c.box).a, 1.0f) << c.plan;
    }
}

} // namespace
} // namespace zt
