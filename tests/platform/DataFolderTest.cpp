#include "platform/DataFolder.h"

#include "ScratchFolder.h"
#include "platform/Log.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace zt {
namespace {

TEST(SanitizePathPart, LeavesExactlyOneHarmlessFolderName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"DefaultCompany", "DefaultCompany"},
        {"ザルトゥガ", "ザルトゥガ"},
        {"a/b\\c", "a_b_c"},
        {std::string("a\0b", 3), "a_b"},
        {"tab\there", "tab_here"},
        {"  padded  ", "padded"},
        {"\xE3\x80\x80全角\xE3\x80\x80", "全角"},
        {".", "_"},
        {"..", "_"},
        {"../..", "_.."},
        {"...hidden", "hidden"},
        {". .x", "x"},
        {"", "_"},
        {"   ", "_"},
        {"bad\xFFutf8\xC3", "bad_utf8_"},
        {"\xC0\xAF", "__"}, // overlong "/"
        {std::string(300, 'x'), std::string(100, 'x')},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(SanitizePathPart(name), expected) << name;
    }
    // Cutting never splits a character.
    EXPECT_EQ(SanitizePathPart(std::string(98, 'x') + "あ"), std::string(98, 'x'));
}

TEST(SaveFileName, JoinsSanitisedNames) {
    EXPECT_EQ(SaveFileName("DefaultCompany", "Zartuga"), "DefaultCompany.Zartuga.savedata.json");
    EXPECT_EQ(SaveFileName("../Evil", "a/b"), "_Evil.a_b.savedata.json");
}

EnvLookup FakeEnv(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

TEST(PreferencePath, FollowsXdgThenHomeAndCreatesTheFolders) {
    const ScratchFolder scratch;
    const std::string xdg = scratch / "xdg";
    const std::string home = scratch / "home";
    const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
        {{{"XDG_DATA_HOME", xdg}, {"HOME", home}}, xdg + "/Co/Game/"},
        {{{"XDG_DATA_HOME", "relative/ignored"}, {"HOME", home}}, home + "/.local/share/Co/Game/"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", home + "/"}}, home + "/.local/share/Co/Game/"},
    };
    for (const auto& [variables, expected] : cases) {
        const std::string path = PreferencePath("Co", "Game", FakeEnv(variables));
        EXPECT_EQ(path, expected);
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    }
    EXPECT_EQ(PreferencePath("../..", "a/b", FakeEnv({{"HOME", home}})), home + "/.local/share/_../a_b/");
}

// Returns to the previous working folder whatever the test does.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

TEST(PreferencePath, WithoutHomeUsesTheWorkingFolder) {
    const ScratchFolder scratch;
    const WorkingFolder inside(scratch.Path());
    EXPECT_EQ(PreferencePath("Co", "Game", FakeEnv({})), "./data/Co/Game/");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "data/Co/Game"));
}

TEST(FileHelpers, ReadRemoveAndExist) {
    const ScratchFolder scratch;
    const std::string path = scratch.Write("file", std::string("bytes\0kept", 10));
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(ReadFile(path), std::string("bytes\0kept", 10));
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(ReadFile(path), std::nullopt);
    EXPECT_TRUE(RemoveFile(path)); // already gone
    EXPECT_EQ(ReadFile(scratch.Path()), std::nullopt);
}

TEST(WriteFileAtomic, ReplacesTheFileAndKeepsABackupOnlyWhenAsked) {
    const ScratchFolder scratch;
    Log log;
    const std::string path = scratch / "new/folder/settings.json";
    ASSERT_TRUE(WriteFileAtomic(path, "first", log));
    ASSERT_TRUE(WriteFileAtomic(path, "second", log));
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_FALSE(FileExists(BackupPathFor(path)));

    ASSERT_TRUE(WriteFileAtomic(path, "third", log, KeepBackup::Yes));
    EXPECT_EQ(ReadFile(path), "third");
    EXPECT_EQ(ReadFile(BackupPathFor(path)), "second");
    EXPECT_FALSE(FileExists(TempPathFor(path)));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(WriteFileAtomic, FailureIsLoggedAndLeavesTheOldFile) {
    const ScratchFolder scratch;
    Log log;
    log.SetConsoleLevel(LogLevel::Error);
    const std::string path = scratch.Write("save.json", "old");
    std::filesystem::create_directory(TempPathFor(path)); // the staging name is taken by a folder

    EXPECT_FALSE(WriteFileAtomic(path, "new", log));
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_TRUE(log.Contains(TempPathFor(path)));
    const WriteResult blocked = TryWriteFileAtomic(path + "/below", "new", KeepBackup::No);
    EXPECT_FALSE(blocked.ok);
    EXPECT_FALSE(blocked.error.empty());
}

// The kernel's own full disk: /dev/full takes no byte. Staging through it must report a full disk, leave the
// old file and its backup as they were and remove the staging name.
TEST(WriteFileAtomic, AFullDiskIsToldApartAndLeavesNothingBehind) {
    if (!FileExists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const ScratchFolder scratch;
    const std::string path = scratch.Write("save.json", "old");
    scratch.Write("save.json.bak", "older");
    std::filesystem::create_symlink("/dev/full", TempPathFor(path));

    const WriteResult full = TryWriteFileAtomic(path, "new", KeepBackup::Yes);
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.code, ENOSPC);
    EXPECT_TRUE(full.DiskFull());
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(ReadFile(BackupPathFor(path)), "older");
    EXPECT_FALSE(std::filesystem::is_symlink(TempPathFor(path)));

    std::filesystem::create_directory(TempPathFor(path)); // any other failure is no full disk
    const WriteResult blocked = TryWriteFileAtomic(path, "new", KeepBackup::Yes);
    EXPECT_FALSE(blocked.ok);
    EXPECT_FALSE(blocked.DiskFull());
}

TEST(MoveAside, NeverReplacesAnEarlierFile) {
    const ScratchFolder scratch;
    const std::string path = scratch.Write("save.json", "first");
    EXPECT_EQ(MoveAside(path, "stamp"), path + ".broken-stamp");
    scratch.Write("save.json", "second");
    EXPECT_EQ(MoveAside(path, "stamp"), path + ".broken-stamp-1");
    EXPECT_EQ(ReadFile(path + ".broken-stamp"), "first");
    EXPECT_EQ(ReadFile(path + ".broken-stamp-1"), "second");
    EXPECT_EQ(MoveAside(path, "stamp"), std::nullopt); // nothing left to move
}

} // namespace
} // namespace zt
