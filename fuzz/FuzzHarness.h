#pragma once

// What the fuzz targets that play a file through the game share: a way to fail that libFuzzer counts, a log
// quiet enough to read libFuzzer's own lines, a private folder per input, and the services of a world that
// opens the first screen over the shipped assets.

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneRegistry.h"
#include "platform/World.h"
#include "shell/ProcessServices.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zt::fuzz {

// One past the highest level: a damaged file is logged as an error on every run, which would bury libFuzzer's
// own output. The lines are still handed to the log's listener.
constexpr LogLevel kSilent = static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1);

inline void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A private folder for one input, so every run starts from the same files and leaves nothing behind (set
// TMPDIR to a memory file system to keep the synced writes cheap).
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zartuga-fuzz-XXXXXX").string();
        Check(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern + "/";
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A fixed date, one seed, the shipped assets, no sound, and the first screen ("Start") that makes the
// process-wide services; the target registers the screens it opens after it.
struct GameServices {
    explicit GameServices(Log& to) : log(to), resources(to) {
        resources.AddFolder(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
        scenes.Register("Start", [](World& w) { BuildProcessServices(w); });
    }

    WorldServices For(SaveStore& save, const std::string& folder, SaveStore* suspended = nullptr) {
        return WorldServices{log, random, clock, resources, audio, save, scenes, folder, nullptr, suspended};
    }

    Log& log;
    FakeClock clock{LocalDate{2026, 12, 22}};
    Random random{1};
    Resources resources;
    NullAudio audio;
    SceneRegistry scenes;
};

} // namespace zt::fuzz
