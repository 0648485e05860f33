#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// What an advertisement request carries: the devices that get test advertisements.
struct AdRequest {
    std::vector<std::string> testDevices;
};

// A banner along the bottom of the screen, full width; once loaded it shows itself and stays.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
};

// A full-screen advertisement shown between screens.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdFailedToLoad;
};

// The rewarded video, one per process; pays out (with an amount) only when watched to the end.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    std::function<void()> OnAdLoaded;
    std::function<void()> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdStarted;
    std::function<void(double)> OnAdRewarded;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;
};

// The advertisement SDK. Every event handler is called on the main thread, from the frame loop.
class AdService {
public:
    virtual ~AdService() = default;
    virtual std::unique_ptr<BannerView> MakeBanner(const std::string& unitId) = 0;
    virtual std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& unitId) = 0;
    virtual RewardBasedVideoAd& RewardedVideo() = 0;
    virtual bool NetworkReachable() const = 0;
};

// A seed a leaderboard service handed out for one run, under the run id it knows the run by.
struct IssuedRun {
    std::string run;
    std::uint64_t seed = 0;
};

// Sign-in, leaderboards and the leaderboard screen. Answers arrive on the main thread, from the frame loop.
class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    // A ranking floor together with the run that reached it: the run's journal as JSON text, handed on as it
    // is (empty when the run kept none). A service that cannot check runs reports the floor alone.
    virtual void ReportRun(std::int64_t floor, const std::string& leaderboardId,
                           const std::string& /*journalJson*/, std::function<void(bool success)> done) {
        ReportScore(floor, leaderboardId, std::move(done));
    }
    // The day's challenge's floor with its run, for the daily board of the run's date; `done` hears the rank
    // that board gave it, or nothing (refused, kept to send later, or a service without a daily board).
    virtual void ReportDailyRun(std::int64_t /*floor*/, const std::string& /*journalJson*/,
                                std::function<void(std::optional<int> rank)> done) {
        if (done) {
            done(std::nullopt);
        }
    }
    // The seed the next ranked run begins on (with `daily`, the day's challenge of that day), when the
    // service handed one out before: taken at once from what is at hand, never waited for, and never given
    // twice. None (offline, no answer yet, a service that hands out none): the run draws its own and says so.
    virtual std::optional<IssuedRun> TakeIssuedRun(const std::optional<LocalDate>& /*daily*/) {
        return std::nullopt;
    }
    // Dungeon select is open: a service that hands out seeds asks for what the next run would take, if it
    // holds none yet.
    virtual void PrepareRuns() {}
    // The name the player is listed under now; empty for a service without names.
    virtual std::string PlayerName() const { return {}; }
    // Changes it; a service without names answers false.
    virtual void SetPlayerName(const std::string& /*name*/, std::function<void(bool success)> done) {
        if (done) {
            done(false);
        }
    }
};

// The share sheet: a text, a link and a picture.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& text, const std::string& link, const std::string& imagePath) = 0;
};

// Writes the current frame into a PNG file a few frames later.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual void CaptureScreenshot(const std::string& path) = 0;
};

// Opens a web address in the browser; only http and https, never through a shell.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    virtual bool Open(const std::string& url) = 0;
};

// Where the data folder's files are kept for good when that is not where they are written: the browser
// writes them to a folder in memory and copies it to IndexedDB afterwards. Absent where a write that
// returned is on the disk (the desktop).
class PersistentStorage {
public:
    virtual ~PersistentStorage() = default;
    // Whether the last copy of the files to where they are kept failed (refused, over the quota), so what
    // was saved since is only in memory; it is tried again until it works.
    virtual bool CopyFailing() const = 0;
};

// The system clipboard (the share sheet's copy button); text only.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
};

// Where the outside services are addressed: advertisement units, leaderboards and the privacy page. They come
// from the settings; a world without them (tests) has empty ids.
struct ServiceAddresses {
    std::string androidBanner;
    std::string androidInterstitial;
    std::string androidReward;
    std::string iosBanner;
    std::string iosInterstitial;
    std::string iosReward;
    std::string leaderboardAndroid;
    std::string leaderboardApple;
    std::string privacyPolicyUrl;
};

// The platform services a world may use; any of them may be absent (then the game does without).
// The player's comfort settings, kept in settings.json: volumes, battle speed and fullscreen. Setting one
// applies it at once and saves it.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual float MusicVolume() const = 0;
    virtual float EffectsVolume() const = 0;
    virtual int BattleSpeed() const = 0; // 1, 2 or 4
    virtual bool Fullscreen() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetBattleSpeed(int speed) = 0;
    virtual void SetFullscreen(bool on) = 0;
    // The name the player goes by on the leaderboard, as the settings keep it (empty: the login name).
    virtual std::string PlayerName() const { return {}; }
    virtual void SetPlayerName(const std::string& /*name*/) {}
};

// How the data folder's files are best written where the game runs: each backend's own choice, read once as
// the world is built.
struct FileWriting {
    // Synced writes on a thread of their own, so that a frame never waits for the disk (a build without
    // threads writes in place).
    bool writerThread = true;
    // Whether a save that keeps a backup reuses the generation it drops as its next staging file (see
    // RecycleSpare): on a disk that saves making and freeing a file per write; where files live in memory and
    // are copied whole to their storage after every change (the browser), a spare would cost a third copy.
    bool recycleSpares = true;
};

struct PlatformServices {
    AdService* ads = nullptr;
    GameServicesClient* gameServices = nullptr;
    ShareSheet* share = nullptr;
    ScreenCapture* capture = nullptr;
    WebBrowser* browser = nullptr;
    Clipboard* clipboard = nullptr;
    Preferences* preferences = nullptr;
    PersistentStorage* storage = nullptr;
    FileWriting files;
    ServiceAddresses addresses;
};

} // namespace zt
