#include "platform/DataFolder.h"

#include "ScratchFolder.h"
#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

int StagingLeftIn(const std::string& folder, const std::string& path) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += IsStagingNameFor(entry.path().filename().string(), path) ? 1 : 0;
    }
    return count;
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
    EXPECT_EQ(StagingLeftIn(scratch / "new/folder", path), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(WriteFileAtomic, FailureIsLoggedAndLeavesTheOldFile) {
    const ScratchFolder scratch;
    Log log;
    log.SetConsoleLevel(LogLevel::Error);
    const std::string path = scratch.Write("save.json", "old");
    const std::string blocker = scratch.Write("save.json.new", "a file where a folder must be");
    EXPECT_FALSE(WriteFileAtomic(blocker + "/settings.json", "new", log));
    EXPECT_TRUE(log.Contains(blocker));
    const WriteResult blocked = TryWriteFileAtomic(path + "/below", "new", KeepBackup::No);
    EXPECT_FALSE(blocked.ok);
    EXPECT_FALSE(blocked.error.empty());
    EXPECT_EQ(ReadFile(path), "old");
}

// A full disk (the bytes stop at ENOSPC) is told apart from other failures, and leaves the old file and its
// backup as they were, with no staging file behind.
TEST(WriteFileAtomic, AFullDiskIsToldApartAndLeavesNothingBehind) {
    const ScratchFolder scratch;
    const std::string path = scratch.Write("save.json", "old");
    scratch.Write("save.json.bak", "older");
    const WriteCall full = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    const WriteResult result = TryWriteFileAtomic(path, "new", KeepBackup::Yes, full);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, ENOSPC);
    EXPECT_TRUE(result.DiskFull());
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(ReadFile(BackupPathFor(path)), "older");
    EXPECT_EQ(StagingLeftIn(scratch.Path(), path), 0);

    const WriteResult blocked = TryWriteFileAtomic(path + "/below", "new", KeepBackup::Yes);
    EXPECT_FALSE(blocked.ok);
    EXPECT_FALSE(blocked.DiskFull());
}

// Files planted where a staging file used to go (a link to another file, a FIFO) are never opened: every
// write stages under a fresh name created without following links, and two writes never share one.
TEST(WriteFileAtomic, NeverWritesThroughAPlantedStagingName) {
    const ScratchFolder scratch;
    const std::string victim = scratch.Write("victim.txt", "someone else's");
    const std::string path = scratch.Write("save.json", "old");
    std::filesystem::create_symlink(victim, path + ".tmp");
    ASSERT_EQ(::mkfifo((path + ".tmp-fifo").c_str(), 0600), 0);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(TryWriteFileAtomic(path, "new " + std::to_string(i), KeepBackup::Yes).ok);
    }
    EXPECT_EQ(ReadFile(path), "new 19");
    EXPECT_EQ(ReadFile(victim), "someone else's");
    EXPECT_EQ(StagingLeftIn(scratch.Path(), path), 1); // the FIFO: taken names are skipped, not opened
    RemoveLeftoverStaging(path);                       // what a locked data folder does at start-up
    EXPECT_EQ(StagingLeftIn(scratch.Path(), path), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".tmp"));
}

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A writer that recycles keeps the generation that drops out as its spare and stages the next bytes in it,
// so three files take turns being the live file, its backup and the spare; each write still leaves the new
// bytes live and the previous ones as the backup, and nothing under a staging name.
TEST(WriteFileAtomic, ARecyclingWriterTakesTurnsWithThreeFiles) {
    const ScratchFolder scratch;
    const std::string path = scratch / "save.json";
    std::vector<ino_t> live;
    for (int i = 0; i < 6; ++i) {
        const std::string bytes = std::string(std::size_t(6 - i) * 100, 'a' + char(i)); // shorter each time
        ASSERT_TRUE(TryWriteFileAtomic(path, bytes, KeepBackup::Yes, {}, RecycleSpare::Yes).ok);
        EXPECT_EQ(ReadFile(path), bytes);
        if (i > 0) {
            EXPECT_EQ(ReadFile(BackupPathFor(path)),
                      std::string(std::size_t(7 - i) * 100, 'a' + char(i - 1)));
        }
        EXPECT_EQ(StagingLeftIn(scratch.Path(), path), 0);
        live.push_back(InodeOf(path));
    }
    EXPECT_TRUE(FileExists(SparePathFor(path)));
    EXPECT_EQ(live[3], live[0]);
    EXPECT_EQ(live[4], live[1]);
    EXPECT_EQ(live[5], live[2]);
    // Without a backup there is no generation to recycle.
    const std::string plain = scratch / "settings.json";
    ASSERT_TRUE(TryWriteFileAtomic(plain, "one", KeepBackup::No, {}, RecycleSpare::Yes).ok);
    ASSERT_TRUE(TryWriteFileAtomic(plain, "two", KeepBackup::No, {}, RecycleSpare::Yes).ok);
    EXPECT_FALSE(FileExists(SparePathFor(plain)));
}

// What stands at the spare's name but is no spare of one name (a link to someone's file, a second name of a
// copy kept aside, a folder) is never written into; the save goes on through a fresh staging file. A write
// that fails in the spare leaves the live file and the backup as they were.
TEST(WriteFileAtomic, ARecyclingWriterWritesOnlyIntoASpareOfItsOwn) {
    const ScratchFolder scratch;
    const std::string path = scratch.Write("save.json", "old");
    scratch.Write("save.json.bak", "older");
    const std::string spare = SparePathFor(path);
    const std::string victim = scratch.Write("victim.txt", "someone else's");
    const std::string copy = scratch.Write("save.json.broken-stamp", "kept aside");
    const std::vector<std::pair<const char*, std::function<void()>>> planted = {
        {"symbolic link", [&] { std::filesystem::create_symlink(victim, spare); }},
        {"second name", [&] { std::filesystem::create_hard_link(copy, spare); }},
        {"folder", [&] { std::filesystem::create_directory(spare); }},
    };
    int round = 0;
    for (const auto& [what, plant] : planted) {
        std::filesystem::remove(spare);
        plant();
        const std::string bytes = "new " + std::to_string(++round);
        ASSERT_TRUE(TryWriteFileAtomic(path, bytes, KeepBackup::Yes, {}, RecycleSpare::Yes).ok) << what;
        EXPECT_EQ(ReadFile(path), bytes) << what;
        EXPECT_EQ(ReadFile(victim), "someone else's") << what;
        EXPECT_EQ(ReadFile(copy), "kept aside") << what;
        EXPECT_EQ(StagingLeftIn(scratch.Path(), path), 0) << what;
    }
    std::filesystem::remove(spare);
    ASSERT_TRUE(TryWriteFileAtomic(path, "new 4", KeepBackup::Yes, {}, RecycleSpare::Yes).ok);
    ASSERT_EQ(KindOf(spare), PathKind::File); // a spare of its own now

    bool first = true; // two bytes reach the spare, then the disk is full
    const WriteCall full = [&first](int fd, const void* data, std::size_t size) -> ssize_t {
        if (std::exchange(first, false)) {
            return ::write(fd, data, std::min<std::size_t>(size, 2));
        }
        errno = ENOSPC;
        return -1;
    };
    const WriteResult result = TryWriteFileAtomic(path, "newer", KeepBackup::Yes, full, RecycleSpare::Yes);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.DiskFull());
    EXPECT_EQ(ReadFile(path), "new 4");
    EXPECT_EQ(ReadFile(BackupPathFor(path)), "new 3");
    EXPECT_EQ(StagingLeftIn(scratch.Path(), path), 0);
}

// A FIFO, a folder or a missing path reads as nothing, at once.
TEST(FileHelpers, OnlyRegularFilesAreRead) {
    const ScratchFolder scratch;
    const std::string fifo = scratch / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(fifo), std::nullopt);
    EXPECT_EQ(KindOf(fifo), PathKind::Other);
    EXPECT_EQ(KindOf(scratch.Path()), PathKind::Folder);
    EXPECT_EQ(KindOf(scratch / "none"), PathKind::Missing);
    EXPECT_EQ(KindOf(scratch.Write("file", "x")), PathKind::File);
    EXPECT_EQ(KindOf(scratch / std::string(300, 'n')), PathKind::TooLong); // a name beyond the system's limit
}

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    const ScratchFolder scratch;
    const std::string path = scratch / "folder.lock";
    auto first = std::make_unique<FolderLock>(FolderLock::Take(path));
    ASSERT_TRUE(first->held()) << first->error();
    const FolderLock second = FolderLock::Take(path);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_NE(second.error().find("使用中"), std::string::npos) << second.error();
    first.reset();
    EXPECT_TRUE(FolderLock::Take(path).held());
    // No folder to put a lock file in is nobody else's lock.
    const FolderLock none = FolderLock::Take(scratch.Write("file", "x") + "/folder.lock");
    EXPECT_FALSE(none.held());
    EXPECT_FALSE(none.heldElsewhere());
}

TEST(CopyAside, KeepsTheFileAndNeverReplacesAnEarlierCopy) {
    const ScratchFolder scratch;
    const std::string path = scratch.Write("save.json", "first");
    EXPECT_EQ(CopyAside(path, "stamp"), path + ".broken-stamp");
    ASSERT_TRUE(TryWriteFileAtomic(path, "second", KeepBackup::No).ok);
    EXPECT_EQ(CopyAside(path, "stamp"), path + ".broken-stamp-1");
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_EQ(ReadFile(path + ".broken-stamp"), "first");
    EXPECT_EQ(ReadFile(path + ".broken-stamp-1"), "second");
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
