#include "platform/DataFolder.h"
#include "platform/ScratchFolder.h"
#include "support/RunGame.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zt {
namespace {

namespace fs = std::filesystem;

// A second copy of the game on a data folder another copy holds is refused with one clear line before it
// reads or writes anything there.
TEST(HostileStart, ASecondCopyOnOneDataFolderIsRefused) {
    const ScratchFolder folder;
    const std::string data = folder / "data";
    fs::create_directories(data);
    const FolderLock first = FolderLock::Take(data);
    ASSERT_TRUE(first.held());
    for (const char* command : {"autoplay", "check-content"}) {
        SCOPED_TRACE(command);
        const ExitOf run = RunGame(folder, {command, "--data-dir", data});
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.errors.find("zartuga: another copy of the game is using the data folder"),
                  std::string::npos)
            << run.errors;
        EXPECT_FALSE(fs::exists(fs::path(data) / "settings.json"));
        EXPECT_FALSE(fs::exists(fs::path(data) / "DefaultCompany.Zartuga.savedata.json"));
    }
}

// Saves that all fail (the data folder is a file) fail the command; the summary counts them.
TEST(HostileStart, AutoplayWhoseSavesAllFailedExitsNonZero) {
    const ScratchFolder folder;
    const ExitOf run = RunGame(folder, {"autoplay", "--runs", "1", "--data-dir", folder.Write("data", "x")});
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, 1) << run.output << run.errors;
    EXPECT_NE(run.output.find("saves: 0 written, 0 do not read back, "), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(folder / "data"), "x");
}

} // namespace
} // namespace zt
