/*
 * Serves sign-in, score reports, renames and the leaderboard screen from local state. Authenticate
 * copies the network's reachable flag into signedIn_, and ReportScore needs that flag set, so a
 * report fails until a sign-in has succeeded. Callers get their results through the overlay
 * layer's Later, not from inside the request. Names pass through CleanName before they are used as
 * the player's key on a board.
 */
#include "services/LocalGameServices.h"

#include "platform/DataFolder.h"
#include "platform/TextLayout.h"
#include "platform/World.h"
#include "services/LeaderboardScreen.h"
#include "services/LeaderboardStore.h"
#include "services/SimulatedNetwork.h"
#include "shell/OverlayLayer.h"

#include <unistd.h>

namespace zt {

namespace {

constexpr std::size_t kMaxNameChars = 16;
constexpr const char* kPanelName = "Leaderboard";

// U+3000 is the full-width space that Japanese input methods type.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

// Empty when nothing usable is left.
std::string CleanName(std::string_view name) {
    std::vector<char32_t> kept;
    for (const char32_t c : DecodeUtf8(name)) {
        // Drops both control ranges, DEL and U+FFFD, the Unicode replacement character. This runs
        // before the trimming, so a blank behind a trailing control character still counts as
        // trailing.
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0xfffd) {
            continue;
        }
        kept.push_back(c);
    }
    while (!kept.empty() && IsBlank(kept.back())) {
        kept.pop_back();
    }
    std::size_t first = 0;
    while (first < kept.size() && IsBlank(kept[first])) {
        ++first;
    }
    std::string out;
    // The limit counts code points from the first kept one, not bytes: a name of 20 kana keeps 16,
    // which is 48 bytes of UTF-8, and no character is cut in half.
    for (std::size_t i = first; i < kept.size() && i - first < kMaxNameChars; ++i) {
        out += EncodeUtf8(kept[i]);
    }
    return out;
}

} // namespace

std::string SanitizePlayerName(std::string_view name) {
    std::string clean = CleanName(name);
    return clean.empty() ? "プレイヤー" : clean;
}

// Tries the setting, the login name, then USER, and moves on whenever cleaning leaves nothing; the
// fixed default name comes last.
std::string LocalPlayerName(std::string_view configured) {
    if (std::string name = CleanName(configured); !name.empty()) {
        return name;
    }
    // getlogin can return null, for example in a process without a controlling terminal.
    if (const char* login = ::getlogin(); login != nullptr) {
        if (std::string name = CleanName(login); !name.empty()) {
            return name;
        }
    }
    return SanitizePlayerName(ProcessEnv("USER").value_or(""));
}

LocalGameServices::LocalGameServices(OverlayLayer& overlays, SimulatedNetwork& network, Log& log,
                                     std::string dataFolder, std::string playerName)
    : overlays_(overlays), network_(network), log_(log), folder_(std::move(dataFolder)),
      player_(SanitizePlayerName(playerName)) {}

void LocalGameServices::Authenticate(std::function<void(bool success)> done) {
    overlays_.Later(
        [this, done = std::move(done)] {
            // The network is read when the answer is due, not when it was asked for. A failed
            // attempt also clears an earlier sign-in.
            signedIn_ = network_.reachable;
            if (done) {
                done(signedIn_);
            }
        },
        kAnswerSeconds);
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool success)> done) {
    overlays_.Later(
        [this, score, leaderboardId, done = std::move(done)] {
            // The checks come first, so a report made offline or signed out never touches the
            // file. player_ is read here too: a rename during the wait files the score under the
            // new name.
            const bool ok = signedIn_ && network_.reachable &&
                            LeaderboardStore(folder_, leaderboardId, log_).Submit(player_, score);
            if (done) {
                done(ok);
            }
        },
        kAnswerSeconds);
}

void LocalGameServices::SetPlayerName(const std::string& name, std::function<void(bool success)> done) {
    // The new name counts at once; only the callback waits.
    player_ = SanitizePlayerName(name);
    overlays_.Later([done = std::move(done)] {
        if (done) {
            done(true);
        }
    });
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    GameObject& root = overlays_.Root();
    if (GameObject* open = root.Find(kPanelName)) {
        open->world().Destroy(*open);
        open->SetName("LeaderboardClosing"); // the new screen takes the name at once
    }
    // The board can be read without signing in or a network; an empty player name then stands for
    // nobody.
    const LeaderboardView view{LeaderboardStore(folder_, leaderboardId, log_).Ranked(),
                               signedIn_ ? player_ : std::string()};
    BuildLeaderboardScreen(overlays_.OpenPanel(kPanelName), view);
}

} // namespace zt
