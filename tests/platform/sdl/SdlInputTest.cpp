#include "platform/sdl/SdlInput.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// The phone (or the browser tab) going away is the game's last chance to keep what it has.
TEST(SdlInput, GoingToTheBackgroundReachesTheGame) {
    std::vector<std::string> log;
    TestWorld t;
    t.world().CreateObject("Profile").AddComponent<Journal>(log, "profile");
    t.world().Tick(0.016f);
    log.clear();
    SdlInput input;
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(input.Handle(event, t.world()), WindowRequest::None);
    EXPECT_EQ(log, (std::vector<std::string>{"profile.OnApplicationPause"}));
}

} // namespace
} // namespace zt::test
