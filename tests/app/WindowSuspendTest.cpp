// The game in a real window (an X server of its own: the test runs under xvfb-run): closing the window in
// the middle of a turn keeps the run, and the next start of the game continues it to the same end as the run
// that was never closed.
#include "app/GameHost.h"
#include "autoplay/BattleBot.h"
#include "battle/BattleManager.h"
#include "battle/SuspendedRun.h"
#include "data/GameData.h"
#include "platform/DataFolder.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/TestHost.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>

namespace zt::test {
namespace {

constexpr std::uint64_t kSeed = 21;

struct Closed {};

struct Ending {
    std::string outcome;
    int wave = 0;
    int turns = 0;
    int totalDamage = 0;
    int maxChain = 0;
    int maxCombo = 0;
    int rewards = 0;
    bool operator==(const Ending&) const = default;
};

Ending EndingOf(const RunReport& r) {
    return {r.outcome, r.wave, r.turns, r.totalDamage, r.maxChain, r.maxCombo, r.rewardCards};
}

HostOptions Options(const std::string& folder) {
    HostOptions options = TestHostOptions(folder, kSeed);
    options.suspendRuns = true;
    return options;
}

// The run from its start to its end, in one go, headless.
Ending Unbroken(const std::string& folder) {
    GameHost host(Options(folder));
    UiDriver driver(host.Boot());
    driver.LoadScene(host.FirstScene());
    driver.LoadScene("Battle");
    return EndingOf(BattleBot(driver).Play());
}

TEST(WindowSuspend, ClosingTheWindowMidTurnContinuesToTheSameEnd) {
    ScratchFolder whole;
    const Ending expected = Unbroken(whole.Path());

    ScratchFolder folder;
    {
        GameHost host(Options(folder.Path()));
        SdlOptions sdl;
        sdl.title = "test";
        sdl.fontPath = host.settings().font_path;
        std::string error;
        auto window = SdlPlatform::Open(sdl, host.log(), error);
        ASSERT_NE(window, nullptr) << error;
        World& world = host.Boot();
        window->Attach(world, host.resources());
        UiDriver driver(world);
        driver.LoadScene(host.FirstScene());
        driver.LoadScene("Battle");
        BattleBot bot(driver);
        bot.SetWatcher([](const BattleManager& bm, int actions) {
            if (bm.turnNum == 9 && actions >= 4) {
                throw Closed{};
            }
        });
        ASSERT_THROW(bot.Play(), Closed);
        // The window's close button: the frame loop hears it first thing and ends. The file of the turn's
        // start is taken away first, so only the closing can have written what the next start finds.
        ASSERT_TRUE(RemoveFile(host.SuspendFilePath()));
        SDL_Event close{};
        close.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&close), 1);
        EXPECT_EQ(window->RunWindow(world), 0);
        EXPECT_TRUE(FileExists(host.SuspendFilePath()));
    }

    GameHost host(Options(folder.Path()));
    UiDriver driver(host.Boot());
    driver.LoadScene(host.FirstScene());
    driver.ClickText("続きから");
    driver.Frame();
    ASSERT_EQ(host.world().activeSceneName(), "Battle");
    EXPECT_EQ(EndingOf(BattleBot(driver).Play()), expected);
}

// The desktop window made the shape of a phone, then turned on its side: the layout follows the window, 1080
// wide and as tall as the window asks, or the 9:16 column on a backdrop beside it.
TEST(WindowShape, ResizingTheWindowGivesTheLayoutItsShape) {
    ScratchFolder folder;
    GameHost host(Options(folder.Path()));
    SdlOptions sdl;
    sdl.title = "test";
    sdl.fontPath = host.settings().font_path;
    sdl.width = 540;
    sdl.height = 960;
    std::string error;
    auto window = SdlPlatform::Open(sdl, host.log(), error);
    ASSERT_NE(window, nullptr) << error;
    World& world = host.Boot();
    window->Attach(world, host.resources());
    EXPECT_EQ(world.screen().size, (Vec2{1080, 1920}));
    world.LoadSceneNow(host.FirstScene());
    SDL_Window* const sdlWindow = SDL_GetWindowFromID(1);
    ASSERT_NE(sdlWindow, nullptr);
    const auto resizeTo = [&](int w, int h) {
        SDL_SetWindowSize(sdlWindow, w, h);
        for (int i = 0; i < 200; ++i) { // the X server answers in its own time
            SDL_PumpEvents();
            int nowW = 0;
            int nowH = 0;
            SDL_GetWindowSize(sdlWindow, &nowW, &nowH);
            if (nowW == w && nowH == h) {
                break;
            }
            SDL_Delay(10);
        }
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        window->RunWindow(world); // hears the new size, then the close
    };
    resizeTo(390, 844);
    EXPECT_EQ(world.screen().size, (Vec2{1080, 2337}));
    EXPECT_FALSE(world.screen().landscape);
    resizeTo(844, 390);
    EXPECT_EQ(world.screen().size, (Vec2{4155, 1920}));
    EXPECT_TRUE(world.screen().landscape);
}

} // namespace
} // namespace zt::test
