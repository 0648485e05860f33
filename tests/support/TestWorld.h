/*
 * Provides a complete World for tests without a display, real time or sound, plus a component that
 * records lifecycle calls. The services are plain members, and the world and its driver are built
 * from them on first use. A test can therefore add folders, scenes or a seed before the first call
 * to world() or driver().
 */
#pragma once

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SceneRegistry.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace zt::test {

// A world on the simulated clock with silent audio, a fixed date, a seeded random source and a private data
// folder.
class TestWorld {
public:
    // Members are initialised in declaration order: log comes before resources and store, which
    // take it, and folder comes before store, whose path is built from it.
    explicit TestWorld(LocalDate date = {2026, 12, 22})
        : clock(date), random(1), resources(log), folder(MakeFolder()),
          store(std::make_unique<SaveStore>(folder + "save.json", log)) {
        log.SetConsoleLevel(LogLevel::Error);
    }
    ~TestWorld() {
        // The driver was built on the world and the world on the store, so they go in the reverse
        // order of their making.
        driverPtr.reset();
        worldPtr.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    World& world() {
        if (!worldPtr) {
            worldPtr = std::make_unique<World>(
                WorldServices{log, random, clock, resources, audio, *store, scenes, folder});
        }
        return *worldPtr;
    }
    UiDriver& driver() {
        if (!driverPtr) {
            // Asking for the driver also builds the world if no one has yet.
            driverPtr = std::make_unique<UiDriver>(world());
        }
        return *driverPtr;
    }

    Log log;
    FakeClock clock;
    Random random;
    Resources resources;
    NullAudio audio;
    SceneRegistry scenes;
    std::string folder;
    std::unique_ptr<SaveStore> store;
    std::unique_ptr<World> worldPtr;
    std::unique_ptr<UiDriver> driverPtr;

private:
    static std::string MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zartuga-world-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and creates
        // the directory under the resulting name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            return "/tmp/";
        }
        return pattern + "/";
    }
};

// Records lifecycle calls into a shared journal.
class Journal : public Component {
public:
    Journal(std::vector<std::string>& out, std::string name) : out_(out), name_(std::move(name)) {
        WantFrames();
    }
    void Awake() override { out_.push_back(name_ + ".Awake"); }
    void Start() override { out_.push_back(name_ + ".Start"); }
    void OnEnable() override { out_.push_back(name_ + ".OnEnable"); }
    void OnDisable() override { out_.push_back(name_ + ".OnDisable"); }
    void OnDestroy() override { out_.push_back(name_ + ".OnDestroy"); }
    void OnApplicationPause() override { out_.push_back(name_ + ".OnApplicationPause"); }
    // Frames are counted instead of journaled, which keeps the journal to lifecycle order.
    void Update(float) override { ++updates; }
    int updates = 0;

private:
    // The caller owns this list, and it must outlive the component because OnDestroy still writes
    // to it.
    std::vector<std::string>& out_;
    std::string name_;
};

} // namespace zt::test
