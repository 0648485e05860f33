#pragma once

#include "app/HostPreferences.h"
#include "app/Settings.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SceneRegistry.h"
#include "platform/World.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zt {

class DesktopServices;

// Options every command shares, from the command line.
struct HostOptions {
    std::string dataDir;      // empty: the player's preference folder
    std::string settingsFile; // empty: settings.json in the data folder
    std::string resourcesDir; // empty: the settings' folder, else the built-in one
    std::optional<std::uint64_t> seed;
    std::optional<LocalDate> date; // set: a fake clock standing on that date
    LogLevel consoleLevel = LogLevel::Warning;
    // False: only the folders named above and in the settings, so a test can run the game on a resource
    // folder with files taken out.
    bool builtInResources = true;
    // A suspend store for a battle in progress, so that closing the game keeps the run (the window, and the
    // headless commands that are asked to); without it the battle never writes one.
    bool suspendRuns = false;
    // False: battle effects leave out what only shows, and the save notice is not kept up
    // (World::SetCosmeticEffects), for runs no one watches.
    bool cosmeticEffects = true;
    // True: the profile, the run log and the suspended run are written on a thread of their own, so a synced
    // save never stalls a frame (the window and autoplay), where the platform has threads (FileWriting).
    // Tests keep the default and see each save on disk when Save returns.
    bool backgroundSaves = false;
    // Set: the leaderboard service for this process instead of the setting's (not saved).
    std::optional<std::string> leaderboardUrl;
    // Not empty: every score report sent to the leaderboard service is also written there (autoplay).
    std::string reportDir;
};

// Owns everything a running game borrows: log, settings, random source, clock, resources, audio, save store,
// scenes and the world. Boot() builds the world; until then options like the data folder may still change.
class GameHost {
public:
    explicit GameHost(HostOptions options);
    ~GameHost();

    Log& log() { return log_; }
    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }
    Random& random() { return random_; }
    Resources& resources() { return *resources_; }
    SceneRegistry& scenes() { return scenes_; }
    const std::string& dataFolder() const { return dataFolder_; }
    const std::string& settingsPath() const { return settingsPath_; }
    // The fake clock, when the host runs on one (tests, scripts, autoplay).
    FakeClock* fakeClock() { return fakeClock_; }
    // Before Boot any clock may become a fake one; after it, only a fake clock can change its date.
    bool UseFakeClock(LocalDate date);
    void SetSeed(std::uint64_t seed) {
        seed_ = seed;
        random_.Seed(seed);
    }
    // Only before Boot: the save store and settings follow the folder.
    bool SetDataFolder(const std::string& folder);
    void SetAudio(std::unique_ptr<AudioOutput> audio);
    AudioOutput& audio() { return *audio_; }

    bool booted() const { return world_ != nullptr; }
    // Returns once every save handed to the background writer is on disk (a no-op without one).
    void FinishWrites();
    World& Boot();
    World& world() { return *world_; }
    // The services the world reaches through World::platform(). After Boot a window backend may point
    // `capture` and `clipboard` at its own (they must then outlive the world or be reset before it goes);
    // before Boot it sets how the data folder's files are written (`files`).
    PlatformServices& platform() { return platform_; }
    // The comfort settings the settings panel changes; after Boot.
    HostPreferences* preferences() { return preferences_.get(); }
    // Our desktop implementations behind them; null before Boot.
    DesktopServices* desktopServices() { return desktop_.get(); }
    // The screen the game opens on.
    std::string FirstScene() const;
    std::string SaveFilePath() const;
    std::string SuspendFilePath() const;
    // Only before Boot.
    void SetSuspendRuns(bool on) {
        if (!booted()) {
            options_.suspendRuns = on;
        }
    }
    // Why the data folder could not be locked for this process (another copy of the game holds it), or empty.
    // Without the lock nothing in the folder is read or written: settings stay at their defaults and no save
    // reaches the file; the commands refuse to run.
    const std::string& lockError() const { return lockError_; }

private:
    void LoadSettings();

    HostOptions options_;
    Log log_;
    Settings settings_;
    std::string dataFolder_;
    std::string settingsPath_;
    bool settingsWritable_ = false;
    std::uint64_t seed_ = 0; // the one the random source was last seeded with
    std::optional<FolderLock> lock_;
    std::string lockError_; // set only when another process holds the folder
    Random random_;
    std::unique_ptr<Clock> clock_;
    FakeClock* fakeClock_ = nullptr;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<FileWriter> writer_; // outlives every store that hands it writes
    std::unique_ptr<SaveStore> saveStore_;
    std::unique_ptr<SaveStore> suspendStore_;
    SceneRegistry scenes_;
    PlatformServices platform_;
    std::unique_ptr<HostPreferences> preferences_;
    std::unique_ptr<DesktopServices> desktop_; // outlives the world, whose objects hold its advertisements
    std::unique_ptr<World> world_;
};

} // namespace zt
