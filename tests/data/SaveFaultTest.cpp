#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "collection/HeaderView.h"
#include "collection/MenuFixture.h"
#include "platform/ScratchFolder.h"
#include "platform/headless/UiDriver.h"
#include "record/RunLog.h"
#include "shell/SaveNotice.h"
#include "support/ServicesFixture.h"
#include "support/TestHost.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace zt::test {
namespace {

int LinesWith(const Log& log, std::string_view text) {
    return int(std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// The data folder cannot be written (here: the save file's folder is a plain file, which stops root too).
TEST(SaveFaults, AnUnwritableDataFolderKeepsTheGameRunningAndLogsOnce) {
    ServicesFixture f({2026, 12, 23});
    f.WriteSmallTables();
    const std::string blocker = f.t.folder + "blocked";
    std::ofstream(blocker) << "not a folder";
    f.t.store = std::make_unique<SaveStore>(blocker + "/save.json", f.t.log);
    f.t.scenes.Register("Menu", [](World& w) { BuildHeader(w.CreateObject("Canvas")); });
    World& w = f.Open(); // the day check resets and saves: the first failure
    for (int i = 0; i < 3; ++i) {
        w.LoadScene("Menu"); // every header saves as it opens
        w.Tick(0.016f);
        w.Tick(0.016f);
    }
    EXPECT_EQ(f.t.driver().TextOf("Canvas/Header/GoldBox/GoldText"), "0");
    EXPECT_EQ(LinesWith(f.t.log, "blocked"), 1);
    EXPECT_EQ(LinesWith(f.t.log, "空き容量不足"), 0); // a folder in the way is no full disk
    std::ifstream kept(blocker);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a folder");
}

// A disk with `room` bytes left per file while full: the first bytes land, then ENOSPC, as the kernel does.
class FillingDisk {
public:
    bool full = false;
    std::size_t room = 64;

    WriteCall Call() {
        return [this](int fd, const void* data, std::size_t size) -> ssize_t {
            ++writes;
            const off_t at = ::lseek(fd, 0, SEEK_CUR);
            if (!full) {
                return ::write(fd, data, size);
            }
            if (at < 0 || std::size_t(at) >= room) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, std::min(size, room - std::size_t(at)));
        };
    }
    int writes = 0;
};

const std::string kShopArea = "Canvas/ShopManager/ShopView/ShopCardArea/";
const std::string kShopDetail = "Canvas/Panels/ShopDetailPanel/Box/";
const std::string kGoldText = "Canvas/Header/GoldBox/GoldText";

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Buying while the disk is full: the shop goes on with what the player bought, the file keeps the last state
// that was written whole, and nothing half-written stays behind.
TEST(SaveFaults, AFullDiskWhileBuyingKeepsTheShopGoingAndTheOldFileWhole) {
    MenuFixture m;
    FillingDisk disk;
    m.f.t.store->SetWriteCall(disk.Call());
    GameData& p = m.profile();
    p.gold = 1000;
    m.Open("Pack");
    m.driver().Wait(0.2);
    ASSERT_EQ(m.Saved("gold"), "1000");
    const std::string before = m.f.ReadSave();
    const std::vector<std::string> files = FolderNames(m.f.t.folder);

    disk.full = true;
    m.driver().Click(kShopArea + "0");
    EXPECT_EQ(m.Text(kShopDetail + "GoldValue"), "100");
    m.driver().Click(kShopDetail + "BuyButton");
    m.driver().Click(kShopDetail + "BuyButton");
    EXPECT_EQ(p.gold, 1000 - 100 - 200);
    EXPECT_EQ(p.buyCount[0], 2);
    EXPECT_EQ(m.Text(kGoldText), std::to_string(p.gold));
    EXPECT_EQ(m.Text(kShopDetail + "GoldValue"), m.Text(kShopArea + "0/Price/Text"));
    m.Open("Deck"); // another header save that fails
    m.Open("Pack");
    m.driver().Wait(0.2);
    EXPECT_EQ(m.Text(kGoldText), std::to_string(p.gold));

    EXPECT_GT(disk.writes, 4);
    EXPECT_EQ(m.f.ReadSave(), before);
    EXPECT_EQ(FolderNames(m.f.t.folder), files); // no temporary file left
    EXPECT_EQ(LinesWith(m.f.t.log, "セーブ失敗(空き容量不足)"), 1);

    disk.full = false;
    m.Open("Deck");
    EXPECT_EQ(m.Saved("gold"), std::to_string(p.gold));
    EXPECT_EQ(m.Saved("buyCount").rfind(R"({"target":[2,)", 0), 0u);
    EXPECT_EQ(LinesWith(m.f.t.log, "セーブ再開"), 1);
    EXPECT_EQ(LinesWith(m.f.t.log, "セーブ失敗"), 1);
}

// While saves fail the player sees the notice on every screen; the first save that works takes it away.
TEST(SaveFaults, AFailedSaveShowsANoticeUntilASaveWorks) {
    MenuFixture m;
    FillingDisk disk;
    m.f.t.store->SetWriteCall(disk.Call());
    m.Open("Pack");
    EXPECT_FALSE(m.Visible("SaveNotice/Banner"));

    disk.full = true;
    m.profile().gold += 10; // a change for the file, which the header saves as it opens
    m.Open("Deck");
    m.driver().Frame();
    EXPECT_TRUE(m.Visible("SaveNotice/Banner"));
    EXPECT_EQ(m.Text("SaveNotice/Banner/Text"), SaveNotice::kText);
    m.Open("Dungeon");
    m.driver().Frame();
    EXPECT_TRUE(m.Visible("SaveNotice/Banner"));

    disk.full = false;
    m.Open("Pack");
    m.driver().Frame();
    EXPECT_FALSE(m.Visible("SaveNotice/Banner"));
}

// The suspended run and the run log are the player's progress too. A folder put in the way of either file
// while the game runs makes its writes fail, and the notice shows: during the run for the suspended run (it
// goes once the run has ended, since nothing of it is left to keep), from the run's end on for the log (whose
// store writes nothing more this session). The profile saves all along.
struct InTheWay {
    const char* what;
    bool suspendedRun; // else the run log
};

class FailedRunFile : public testing::TestWithParam<InTheWay> {};

TEST_P(FailedRunFile, ShowsTheNotice) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    options.suspendRuns = true;
    GameHost host(options);
    UiDriver driver(host.Boot());
    driver.LoadScene(host.FirstScene());
    const bool suspendedRun = GetParam().suspendedRun;
    const std::string blocked = suspendedRun ? host.SuspendFilePath() : RunLog::instanceRL->filePath();
    std::filesystem::create_directories(blocked + "/inside");

    driver.LoadScene("Battle");
    driver.Wait(3); // the first turn has started: the run was written
    driver.Frame();
    EXPECT_EQ(driver.IsVisible("SaveNotice/Banner"), suspendedRun);
    driver.Click("Canvas/TopBar/RetireButton");
    driver.Click("Canvas/RetirePanel/Box/YesButton");
    driver.Frame();
    EXPECT_EQ(driver.IsVisible("SaveNotice/Banner"), !suspendedRun);
    EXPECT_EQ(RunLog::instanceRL->history().runs().size(), 1u); // shown this session all the same
    EXPECT_FALSE(host.world().saveStore().failing());
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside")); // never written over
}

// A disk full for one file's writes while the others' still fit: the run log grows with every run, while the
// profile's writes reuse the room of an older generation. The file is told by the name of what is written.
WriteCall RefusingFilesNamed(const std::string& name) {
    return [name](int fd, const void* data, std::size_t size) -> ssize_t {
        std::error_code ec;
        const auto written = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        if (written.filename().string().starts_with(name)) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    };
}

// Autoplay's summary counts every file the runs could not keep, and fails the command when one of them kept
// nothing, as it does for the profile.
struct Refused {
    const char* what;
    bool suspendedRun; // else the run log
    const char* told;
};

class AutoplayOnAFullDisk : public testing::TestWithParam<Refused> {};

TEST_P(AutoplayOnAFullDisk, CountsTheFailuresAndFails) {
    ScratchFolder folder;
    HostOptions options = TestHostOptions(folder.Path());
    options.suspendRuns = true; // every turn of the runs is kept, as the window keeps it
    GameHost host(options);
    World& world = host.Boot();
    const std::string refused =
        GetParam().suspendedRun ? host.SuspendFilePath() : RunLog::PathFor(host.SaveFilePath());
    const WriteCall refusing = RefusingFilesNamed(std::filesystem::path(refused).filename().string());
    world.saveStore().SetWriteCall(refusing);
    world.suspendStore()->SetWriteCall(refusing);
    std::ostringstream out;
    AutoplayOptions autoplay;
    autoplay.runs = 2;
    EXPECT_EQ(RunAutoplay(host, autoplay, out, out), 1) << out.str();
    EXPECT_NE(out.str().find(GetParam().told), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find(" 0 failed"), std::string::npos) << out.str();
    EXPECT_FALSE(world.saveStore().failing()); // the profile was kept all along
}

INSTANTIATE_TEST_SUITE_P(Files, AutoplayOnAFullDisk,
                         testing::Values(Refused{"RunLog", false, "failed (run log 2, suspended run 0)"},
                                         Refused{"SuspendedRun", true, "(run log 0, suspended run "}),
                         [](const testing::TestParamInfo<Refused>& info) { return info.param.what; });

INSTANTIATE_TEST_SUITE_P(Files, FailedRunFile,
                         testing::Values(InTheWay{"SuspendedRun", true}, InTheWay{"RunLog", false}),
                         [](const testing::TestParamInfo<InTheWay>& info) { return info.param.what; });

} // namespace
} // namespace zt::test
