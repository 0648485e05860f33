/*
 * Builds two ready-wired buttons, one calling the leaderboard through the world and one calling a
 * ShareController that sits on the button itself.
 */
#include "shell/ServiceButtons.h"

#include "platform/Button.h"
#include "platform/World.h"
#include "shell/GoogleServiceManager.h"
#include "shell/ShareController.h"
#include "shell/ShellWidgets.h"

namespace zt {

namespace {

constexpr Vec2 kSize{300, 110};

} // namespace

Button& BuildLeaderboardButton(GameObject& parent) {
    World& world = parent.world();
    return AddButton(parent, "LeaderboardButton", "ランキング", {0, 0}, kSize, palette::kButton,
                     [&world] { GoogleServiceManager::AndroidShowLeaderboardUI(world); });
}

Button& BuildShareButton(GameObject& parent) {
    Button& button = AddButton(parent, "ShareButton", "シェア", {0, 0}, kSize, palette::kButton, [] {});
    auto& share = button.gameObject().AddComponent<ShareController>();
    // The controller can only be added once the button exists, so the button starts with an empty
    // handler, which is swapped here for the real one.
    button.ClearListeners();
    button.AddListener([&share] { share.Share(); });
    return button;
}

} // namespace zt
