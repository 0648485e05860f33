/*
 * Puts a game together in two stages. The constructor picks seed, clock and folder, takes the
 * folder's lock and loads the settings; Boot then creates the resources, stores, world and
 * services, in an order where each exists before something borrows it. Between the two, folder and
 * audio may still be swapped; after Boot those calls change nothing, since the world has been
 * handed what they would replace. What became of the lock decides in Boot whether the stores may
 * save.
 */
#include "app/GameHost.h"

#include "app/GameFiles.h"
#include "app/GameScenes.h"
#include "battle/SuspendedRun.h"
#include "platform/DataFolder.h"
#include "platform/LocalTime.h"
#include "record/RunLog.h"
#include "services/DesktopServices.h"
#include "services/IssuedRuns.h"
#include "services/PendingReports.h"
#include "services/PlayerAccount.h"

#include <filesystem>

namespace zt {

namespace {

DesktopServiceSettings DesktopSettingsFrom(const Settings& s, std::uint64_t seed, const std::string& folder,
                                           const HostOptions& options) {
    DesktopServiceSettings d;
    // Filled by position, so the order here has to follow the order of the struct's fields.
    d.addresses = {s.android_banner,      s.android_interstitial, s.android_reward,
                   s.ios_banner,          s.ios_interstitial,     s.ios_reward,
                   s.leaderboard_android, s.leaderboard_apple,    s.privacy_policy_url};
    d.networkReachable = s.network_reachable;
    d.adFillRate = s.ad_fill_rate;
    d.adFillSeed = seed ^ 0x9E3779B97F4A7C15u; // a stream apart from the game's, replayed with the same seed
    d.playerName = s.player_name;
    // An option that is set wins even when it is an empty string; only an absent one falls back to
    // the setting.
    d.leaderboardUrl = options.leaderboardUrl.value_or(s.leaderboard_url);
    d.accountPath = folder + PlayerAccount::FileName(s.company_name, s.product_name);
    d.pendingPath = folder + PendingReports::FileName(s.company_name, s.product_name);
    d.issuedPath = folder + IssuedRuns::FileName(s.company_name, s.product_name);
    d.reportDir = options.reportDir;
    return d;
}

} // namespace

// The seed is read from options_ because the parameter has already been moved from. A seed from
// the options beats entropy; without one, LoadSettings may still replace the entropy with the
// settings' seed.
GameHost::GameHost(HostOptions options)
    : options_(std::move(options)), seed_(options_.seed ? *options_.seed : Random::SeedFromEntropy()),
      random_(seed_) {
    log_.SetConsoleLevel(options_.consoleLevel);
    if (options_.date) {
        UseFakeClock(*options_.date);
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    audio_ = std::make_unique<NullAudio>(NullAudio::History::kForget);
    dataFolder_ = options_.dataDir;
    LoadSettings();
    RegisterGameScenes(scenes_);
}

// The order matters: the world uses the stores, and the stores hold a plain pointer to the writer,
// so the writer goes last of the four. The desktop services follow with the remaining members,
// after the world whose objects use them.
GameHost::~GameHost() {
    world_.reset(); // the objects may save through the store on the way out
    suspendStore_.reset();
    saveStore_.reset();
    writer_.reset();
}

void GameHost::FinishWrites() {
    if (writer_) {
        writer_->Drain();
    }
}

bool GameHost::UseFakeClock(LocalDate date) {
    if (fakeClock_ != nullptr) {
        fakeClock_->SetDate(date);
        return true;
    }
    if (booted()) {
        return false; // the world holds the clock it was built with
    }
    auto fake = std::make_unique<FakeClock>(date);
    // The plain pointer is taken before ownership moves to clock_; later date changes go through
    // it.
    fakeClock_ = fake.get();
    clock_ = std::move(fake);
    return true;
}

bool GameHost::SetDataFolder(const std::string& folder) {
    if (booted()) {
        return false;
    }
    dataFolder_ = folder;
    LoadSettings();
    return true;
}

void GameHost::SetAudio(std::unique_ptr<AudioOutput> audio) {
    // After Boot the preferences and the world refer to the current output, so replacing it would
    // leave them with a destroyed one. A null output is ignored too.
    if (!booted() && audio) {
        audio_ = std::move(audio);
    }
}

void GameHost::LoadSettings() {
    if (dataFolder_.empty()) {
        dataFolder_ = PreferencePath(Settings::Defaults().company_name, Settings::Defaults().product_name);
    }
    // Paths are made by plain joining: without the slash, "data/zt" and "settings.json" would give
    // "data/ztsettings.json".
    if (dataFolder_.back() != '/') {
        dataFolder_.push_back('/');
    }
    // With an error code passed in, a folder that cannot be created does not throw here.
    std::error_code ec;
    std::filesystem::create_directories(dataFolder_, ec);
    settingsPath_ = options_.settingsFile.empty() ? dataFolder_ + "settings.json" : options_.settingsFile;
    // Held for the process's life: two copies on one folder would write over each other's saves.
    lock_.reset();
    lockError_.clear();
    lock_ = FolderLock::Take(dataFolder_ + std::string(kLockFileName));
    if (lock_->heldElsewhere()) {
        lockError_ = SecondCopyError(dataFolder_);
        log_.Error(lockError_);
        settings_ = Settings::Defaults();
        // Boot then gives the preferences an empty path, so the panel cannot write into the other
        // copy's folder.
        settingsWritable_ = false;
        return;
    }
    // A lock that failed for a reason other than a second copy is only a warning: lockError_ stays
    // empty and the settings are loaded as usual.
    if (!lock_->held()) {
        log_.Warning(lock_->error());
    }
    settings_ = Settings::LoadOrCreate(settingsPath_, log_, &settingsWritable_);
    // The command line's seed has priority over the one in the settings file.
    if (!options_.seed && settings_.seed) {
        SetSeed(*settings_.seed);
    }
}

std::string GameHost::SaveFilePath() const {
    return dataFolder_ + SaveFileName(settings_.company_name, settings_.product_name);
}

std::string GameHost::SuspendFilePath() const {
    return dataFolder_ + SuspendFileName(settings_.company_name, settings_.product_name);
}

World& GameHost::Boot() {
    if (world_) {
        return *world_;
    }
    log_.OpenFile(dataFolder_ + std::string(kLogFileName));
    resources_ = std::make_unique<Resources>(log_);
    if (!options_.resourcesDir.empty()) {
        resources_->AddFolder(options_.resourcesDir);
    }
    if (!settings_.resource_dir.empty()) {
        resources_->AddFolder(settings_.resource_dir);
    }
    if (options_.builtInResources) {
        resources_->AddFolder(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
        resources_->AddFolder(std::string(ZARTUGA_BUILD_DIR) + "/resources");
    }
    audio_->SetMasterVolumes(settings_.music_volume, settings_.effects_volume);
    // A settings file that is not the game's own is never written; the panel's changes last the session.
    preferences_ = std::make_unique<HostPreferences>(
        settings_, settingsWritable_ ? settingsPath_ : std::string(), *audio_, log_);
    platform_.preferences = preferences_.get();
    // The writer is made before the stores that are given its pointer. Without it they get null.
    if (options_.backgroundSaves && platform_.files.writerThread) {
        writer_ = std::make_unique<FileWriter>();
    }
    saveStore_ = std::make_unique<SaveStore>(SaveFilePath(), log_);
    saveStore_->SetWriter(writer_.get());
    saveStore_->SetRecycleSpares(platform_.files.recycleSpares);
    // There are three cases. Another copy holds the folder: saving is blocked. The lock is ours:
    // leftovers of a killed copy are removed. The lock could not be taken at all: saving goes on,
    // but staging files stay, as another process might be writing them.
    if (!lockError_.empty()) {
        saveStore_->BlockSaving(lockError_);
    } else if (lock_ && lock_->held()) {
        RemoveLeftoverStaging(SaveFilePath()); // a killed copy's; no other process writes here
        RemoveLeftoverStaging(RunLog::PathFor(SaveFilePath()));
    }
    if (options_.suspendRuns) {
        // Never a backup generation: an older turn coming back would replay what was already played.
        suspendStore_ = std::make_unique<SaveStore>(SuspendFilePath(), log_, KeepBackup::No);
        suspendStore_->SetWriter(writer_.get());
        if (!lockError_.empty()) {
            suspendStore_->BlockSaving(lockError_);
        } else if (lock_ && lock_->held()) {
            RemoveLeftoverStaging(SuspendFilePath());
            // Anything but a file where the run is kept (a folder, a FIFO, a link loop) would keep every run
            // from being kept; it is nobody's run, so it goes aside.
            for (const std::string& path :
                 {SuspendFilePath(), SuspendedRun::ChoicesPath(SuspendFilePath())}) {
                if (const auto moved = MoveAsideIfNotFile(path, LocalTimeStamp())) {
                    log_.Warning("中断ファイルの場所にファイルでないものがあるので退避: " + *moved);
                }
            }
        }
    }
    // The world borrows everything passed here, so the stores and resources above must exist by
    // now. Without suspendRuns the last pointer is null. platform_ goes in by address, so the
    // services filled in below still reach the world.
    world_ = std::make_unique<World>(WorldServices{log_, random_, *clock_, *resources_, *audio_, *saveStore_,
                                                   scenes_, dataFolder_, &platform_, suspendStore_.get()});
    world_->SetCosmeticEffects(options_.cosmeticEffects);
    world_->SetLandscapeHint("縦向きでどうぞ");
    DesktopServiceSettings desktop = DesktopSettingsFrom(settings_, seed_, dataFolder_, options_);
    desktop.writer =
        writer_.get(); // outlives the services' writes: the world, which asks for them, goes first
    desktop_ = std::make_unique<DesktopServices>(*world_, desktop);
    desktop_->Fill(platform_);
    RegisterGameTemplates(*resources_);
    return *world_;
}

std::string GameHost::FirstScene() const {
    return FirstSceneName(scenes_);
}

} // namespace zt
