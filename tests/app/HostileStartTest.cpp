#include "app/GameFiles.h"
#include "platform/DataFolder.h"
#include "platform/ScratchFolder.h"
#include "support/RunGame.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace zt {
namespace {

namespace fs = std::filesystem;

// A second copy of the game on a data folder another copy holds is refused with one clear line before it
// reads or writes anything there.
TEST(HostileStart, ASecondCopyOnOneDataFolderIsRefused) {
    const ScratchFolder folder;
    const std::string data = folder / "data";
    fs::create_directories(data);
    const FolderLock first = FolderLock::Take(data + "/" + std::string(kLockFileName));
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

// A settings path that is not the game's own file is used as defaults and left as it was, and start-up never
// waits on a FIFO, whether it stands for the settings, the save file or the log.
TEST(HostileStart, SettingsAndSavePathsThatAreNotTheGamesAreLeftAlone) {
    const ScratchFolder folder;
    const std::string notJson = folder.Write("notes.txt", "my own notes, not JSON");
    const std::string others = folder.Write("other.json", R"({"theme":"dark"})");
    const std::string dir = folder / "dir";
    fs::create_directories(dir);
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& settings : {notJson, others, dir, fifo}) {
        SCOPED_TRACE(settings);
        const std::string data = folder / ("data-" + fs::path(settings).filename().string());
        const ExitOf run = RunGame(folder, {"check-content", "--settings", settings, "--data-dir", data});
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.code, 0) << run.output << run.errors;
        EXPECT_NE(run.errors.find(settings), std::string::npos) << run.errors;
    }
    EXPECT_EQ(ReadFile(notJson), "my own notes, not JSON");
    EXPECT_EQ(ReadFile(others), R"({"theme":"dark"})");
    EXPECT_EQ(KindOf(dir), PathKind::Folder);
    EXPECT_EQ(KindOf(fifo), PathKind::Other);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 0);

    const std::string data = folder / "data";
    fs::create_directories(data);
    const std::string save = data + "/DefaultCompany.Zartuga.savedata.json";
    ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((data + "/zartuga.log").c_str(), 0600), 0); // the log is no FIFO's reader either
    const ExitOf run = RunGame(folder, {"autoplay", "--runs", "1", "--data-dir", data});
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, 1) << run.output << run.errors; // no save could be kept
    EXPECT_EQ(KindOf(save), PathKind::Other);
}

// A data folder whose path is longer than the system allows holds no file at all: that is what the player is
// told, not that something else stands where the save should be.
TEST(HostileStart, ADataFolderPathTooLongForTheSystemIsToldAsSuch) {
    const ScratchFolder folder;
    std::string data = folder.Path();
    while (data.size() <= PATH_MAX) {
        data += "/" + std::string(200, 'd');
    }
    const ExitOf run = RunGame(folder, {"autoplay", "--runs", "1", "--data-dir", data});
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, 1) << run.output << run.errors; // no save could be kept
    EXPECT_NE(run.errors.find("セーブファイルのパスがシステムの上限より長い"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("設定ファイルのパスがシステムの上限より長い"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("ファイルでないもの"), std::string::npos) << run.errors;
}

} // namespace
} // namespace zt
