#include "platform/SaveStore.h"

#include "SaveStoreFixture.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <clocale>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <locale>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zt {
namespace {

const std::string kStamp = "20240102-030405";

class SaveStoreTest : public SaveStoreFixture {};

TEST_F(SaveStoreTest, FirstSaveWritesBomAndPairsInTheOrderKeysArrived) {
    SaveStore store(path, log);
    store.SetInt("gold", 1);
    store.SetIntList("deckID", {3, 7, 12});
    store.SetFloat("bestScore", 12.5f);
    store.SetInt("gold", 1500); // a replaced value keeps its place

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(
        ReadFile(path),
        kBom + R"({"keys":["gold","deckID","bestScore"],"values":["1500","{\"target\":[3,7,12]}","12.5"]})");
}

// Restores the classic locale whatever the test does.
class LocaleGuard {
public:
    ~LocaleGuard() { std::locale::global(std::locale::classic()); }
};

TEST_F(SaveStoreTest, NumbersDoNotFollowACommaLocale) {
    const LocaleGuard guard;
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8", "de_DE.utf8"}) {
        try {
            std::locale::global(std::locale(name));
            switched = std::string(std::localeconv()->decimal_point) == ",";
        } catch (const std::runtime_error&) {
        }
        if (switched) {
            break;
        }
    }
    if (!switched) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    SaveStore store(WriteSave("comma.json", {"point", "comma"}, {"12.5", "12,5"}), log);
    EXPECT_EQ(store.GetFloat("point", 0.0f), 12.5f);
    EXPECT_EQ(store.GetFloat("comma", 0.0f), 12.5f);
    store.SetFloat("written", 1234.5f);
    EXPECT_EQ(store.Entries().back().second, "1234.5");
}

TEST_F(SaveStoreTest, UnreadableValuesGiveZeroWhileAbsentKeysGiveTheDefault) {
    SaveStore store(WriteSave("values.json", {"int", "float", "list", "gold", "score"},
                              {"abc", "1.2.3", "[1,2]", " 42 ", "12,5"}),
                    log);
    EXPECT_EQ(store.GetInt("int", 9), 0);
    EXPECT_EQ(store.GetFloat("float", 9.0f), 0.0f);
    EXPECT_EQ(store.GetIntList("list", {9}), std::vector<int>{});
    EXPECT_EQ(store.GetInt("gold", 9), 42);
    EXPECT_EQ(store.GetFloat("score", 9.0f), 12.5f);
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetFloat("missing", 9.5f), 9.5f);
    EXPECT_EQ(store.GetIntList("missing", {9, 8}), (std::vector<int>{9, 8}));
}

TEST_F(SaveStoreTest, PairsStopAtTheShorterArray) {
    std::vector<std::string> longer;
    std::vector<std::string> shorter;
    for (int i = 0; i < 26; ++i) {
        longer.push_back("k" + std::to_string(i));
        shorter.push_back("k" + std::to_string(i));
    }
    shorter.pop_back();
    for (const bool moreKeys : {true, false}) {
        SCOPED_TRACE(moreKeys ? "26 keys, 25 values" : "25 keys, 26 values");
        // Without a byte-order mark and with a member the store does not know.
        const nlohmann::json file = {
            {"keys", moreKeys ? longer : shorter}, {"values", moreKeys ? shorter : longer}, {"version", 3}};
        SaveStore store(folder.Write(moreKeys ? "more-keys.json" : "more-values.json", file.dump()), log);
        EXPECT_EQ(store.GetInt("gold", 0), 0); // opens the store
        const auto entries = store.Entries();
        ASSERT_EQ(entries.size(), 25u);
        EXPECT_EQ(entries.back(), SaveStore::Entry("k24", "k24"));
        EXPECT_FALSE(store.HasKey("k25"));
    }
}

TEST_F(SaveStoreTest, BadPairsAreSkippedAndTheFirstOfTwinKeysWins) {
    const nlohmann::json file = {{"keys", {"a", 5, "c", "a", "", "d", "e"}},
                                 {"values", {"1", "2", 3, "4", "5", "6", nullptr}}};
    SaveStore store(folder.Write("pairs.json", kBom + file.dump()), log);

    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.Entries(), (std::vector<SaveStore::Entry>{{"a", "1"}, {"c", "3"}, {"d", "6"}}));
    EXPECT_EQ(log.Lines().size(), 5u); // one line per skipped pair, one that the file is kept aside
}

TEST_F(SaveStoreTest, EmptyKeysAreRejected) {
    const std::vector<std::function<void(SaveStore&)>> uses = {
        [](SaveStore& s) { s.GetInt("", 0); },      [](SaveStore& s) { s.GetFloat("", 0.0f); },
        [](SaveStore& s) { s.GetIntList("", {}); }, [](SaveStore& s) { s.SetInt("", 1); },
        [](SaveStore& s) { s.SetFloat("", 1.0f); }, [](SaveStore& s) { s.SetIntList("", {1}); },
    };
    SaveStore store(path, log);
    for (const auto& use : uses) {
        EXPECT_THROW(use(store), std::invalid_argument);
    }
    EXPECT_FALSE(store.HasKey(""));
}

TEST_F(SaveStoreTest, OpensOnFirstUseOnceAndKeepsTheFileOrder) {
    SaveStore store(path, log);
    WriteSave("DefaultCompany.Zartuga.savedata.json", {"b", "a"}, {"2", "1"}); // after construction

    store.SetInt("c", 3);
    folder.Write("DefaultCompany.Zartuga.savedata.json", "changed behind the store's back");
    EXPECT_EQ(store.GetInt("b", 0), 2);
    ASSERT_TRUE(store.Save());

    const std::string expected = kBom + R"({"keys":["b","a","c"],"values":["2","1","3"]})";
    EXPECT_EQ(ReadFile(path), expected);

    SaveStore second(path, log);
    ASSERT_TRUE(second.Save()); // saving as the first use must not write an empty store over the file
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(SaveStoreTest, ValuesSurviveAReopenAndTheDestructorSaves) {
    { SaveStore unused(path, log); }
    EXPECT_FALSE(FileExists(path)); // never opened, nothing to write
    {
        SaveStore store(path, log);
        store.SetInt("gold", -1500);
        store.SetFloat("clearSeconds", 0.1f);
        store.SetIntList("cardStack", {0, 2, 5});
    }
    SaveStore reopened(path, log);
    EXPECT_EQ(reopened.GetInt("gold", 0), -1500);
    EXPECT_EQ(reopened.GetFloat("clearSeconds", 0.0f), 0.1f);
    EXPECT_EQ(reopened.GetIntList("cardStack", {}), (std::vector<int>{0, 2, 5}));
}

TEST_F(SaveStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
    SaveStore store(folder / "deep/er/save.json", log); // missing folders are created
    store.SetInt("gold", 1);
    ASSERT_TRUE(store.Save());
    const auto first = ReadFile(store.FilePath());
    store.SetInt("gold", 2);
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(ReadFile(BackupPathFor(store.FilePath())), first);
    EXPECT_EQ(ReadFile(store.FilePath()), kBom + R"({"keys":["gold"],"values":["2"]})");
}

// A save of values the file holds already writes nothing, but only while the file is the one the store left:
// a value set to what it was changes nothing, a new value or a file that someone replaced, rewrote or removed
// gets the whole store written again. Every save counts as written either way.
TEST_F(SaveStoreTest, AnUnchangedStoreLeavesItsOwnFileAlone) {
    SaveStore store(path, log);
    int writes = 0;
    store.SetWriteCall(CountingWrites(writes));
    store.SetInt("gold", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("gold", 2);
    ASSERT_TRUE(store.Save());
    const auto live = ReadFile(path);
    const auto backup = ReadFile(BackupPathFor(path));
    ASSERT_EQ(writes, 2);

    store.SetInt("gold", 2); // the value it has
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(ReadFile(BackupPathFor(path)), backup); // still the generation before

    const std::vector<std::pair<const char*, std::function<void()>>> outsideChanges = {
        {"removed", [&] { std::filesystem::remove(path); }},
        {"replaced", [&] { folder.Write(std::filesystem::path(path).filename().string(), *live); }},
        {"written in place", [&] { std::ofstream(path, std::ios::app) << " "; }},
    };
    for (const auto& [what, change] : outsideChanges) {
        change();
        const int before = writes;
        EXPECT_TRUE(store.Save()) << what;
        EXPECT_EQ(writes, before + 1) << what;
        EXPECT_EQ(ReadFile(path), live) << what;
    }
    store.SetInt("silver", 0);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(writes, 6);
    EXPECT_EQ(store.savesWritten(), 7);
}

// A save that failed leaves the change to be written by the next one, even when the value went back to what
// the file holds meanwhile.
TEST_F(SaveStoreTest, AChangeThatFailedToSaveIsWrittenByTheNextSave) {
    SaveStore store(path, log);
    bool full = false;
    store.SetWriteCall(DiskFullWhile(full));
    store.SetInt("gold", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("gold", 2);
    full = true;
    EXPECT_FALSE(store.Save());
    store.SetInt("gold", 1);
    EXPECT_FALSE(store.Save()); // still tried: the store does not know what the disk holds any more
    EXPECT_TRUE(store.failing());
    full = false;
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.failing());
    EXPECT_EQ(ReadFile(path), kBom + R"({"keys":["gold"],"values":["1"]})");
}

TEST_F(SaveStoreTest, BrokenFileIsMovedAsideAndTheBackupLoaded) {
    const std::vector<std::string> broken = {
        "",
        "not json",
        "[1,2]",
        R"({"keys":"gold","values":["1"]})",
        R"({"keys":["gold"]})",
        kBom + R"({"keys":["gold"],"values":["1)",
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(broken[i]);
        const std::string name = "save" + std::to_string(i) + ".json";
        const std::string live = folder.Write(name, broken[i]);
        WriteSave(name + ".bak", {"gold"}, {"7"});
        SaveStore store(live, log);
        store.SetNowText([] { return kStamp; });

        EXPECT_EQ(store.GetInt("gold", 0), 7);
        const std::string moved = live + ".broken-" + kStamp;
        EXPECT_EQ(ReadFile(moved), broken[i]);
        EXPECT_FALSE(FileExists(live));
        EXPECT_TRUE(log.Contains(moved));
    }
}

TEST_F(SaveStoreTest, BrokenFileNeverReplacesAnEarlierOneAndNoBackupMeansEmpty) {
    const std::string earlier = folder.Write("save.json.broken-" + kStamp, "earlier");
    SaveStore store(folder.Write("save.json", "junk"), log);
    store.SetNowText([] { return kStamp; });

    EXPECT_FALSE(store.HasKey("gold"));
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("gold", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(earlier), "earlier");
    EXPECT_EQ(ReadFile(earlier + "-1"), "junk");
}

// Something that is no file where the save goes (a FIFO would block a reader for ever, a folder cannot be
// replaced): the store opens at once on the backup, never moves or writes over what is there, and every save
// fails so the player can be told.
TEST_F(SaveStoreTest, AFifoOrAFolderAtTheSavePathIsNeverReadNorReplaced) {
    WriteSave("DefaultCompany.Zartuga.savedata.json.bak", {"gold"}, {"40"});
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "folder");
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700), 0);
        {
            SaveStore store(path, log);
            EXPECT_EQ(store.GetInt("gold", -1), 40);
            store.SetInt("gold", 41);
            EXPECT_FALSE(store.Save());
            EXPECT_TRUE(store.failing());
            EXPECT_EQ(store.savesFailed(), 1);
        }
        EXPECT_EQ(KindOf(path), fifo ? PathKind::Other : PathKind::Folder);
        EXPECT_TRUE(log.Contains("ファイルでないもの"));
        ASSERT_EQ(fifo ? ::unlink(path.c_str()) : ::rmdir(path.c_str()), 0);
    }
}

TEST_F(SaveStoreTest, FailedSaveReturnsFalseAndIsLoggedOnce) {
    SaveStore store(folder.Write("blocker", "a file, not a folder") + "/save.json", log);
    store.SetInt("gold", 1);
    const std::size_t linesBefore = log.Lines().size();

    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines().size(), linesBefore + 1);
}

// Makes writes beyond a size fail as on a full disk; root is bound by it too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*oldHandler_)(int);
    rlimit old_{};
};

TEST_F(SaveStoreTest, DiskFullDuringSaveLeavesTheOldFileAndBackup) {
    SaveStore store(path, log);
    store.SetInt("gold", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("gold", 2);
    ASSERT_TRUE(store.Save());
    const auto live = ReadFile(path);
    const auto backup = ReadFile(BackupPathFor(path));

    store.SetIntList("cardStack", std::vector<int>(1000, 123456));
    {
        const FileSizeLimit full(200);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(ReadFile(path), live);
    EXPECT_EQ(ReadFile(BackupPathFor(path)), backup);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        EXPECT_FALSE(IsStagingNameFor(entry.path().filename().string(), path)) << entry.path();
    }
}

constexpr std::size_t kKillListSize = 2000;

[[noreturn]] void SaveUntilKilled(const std::string& path, int progress, bool background) {
    Log log;
    log.SetConsoleLevel(LogLevel::Error);
    log.KeepLines(false);
    std::optional<FileWriter> writer;
    if (background) {
        writer.emplace();
    }
    SaveStore store(path, log);
    store.SetWriter(writer ? &*writer : nullptr);
    for (int i = 0; i < 100000; ++i) {
        store.SetInt("gold", i);
        store.SetIntList("cardStack", std::vector<int>(kKillListSize, i));
        const char saved = store.Save() ? 1 : 0;
        if (::write(progress, &saved, 1) != 1) {
            break;
        }
    }
    ::_exit(0);
}

// Waits for that many finished saves; a failed save or a dead child ends the wait early.
int WaitForSaves(int progress, int wanted) {
    int seen = 0;
    char saved = 0;
    while (seen < wanted && ::read(progress, &saved, 1) == 1 && saved == 1) {
        ++seen;
    }
    return seen;
}

// Also with the writes on a thread of their own, where the kill may come in the middle of any of them; there
// the saves still queued are lost, as a save cut short would be, but what is on disk is one whole state.
TEST_F(SaveStoreTest, KilledWhileSavingLeavesOneWholeState) {
    for (const auto& [saves, background] : std::vector<std::pair<int, bool>>{
             {1, false}, {2, false}, {3, false}, {5, false}, {8, false}, {3, true}, {8, true}, {40, true}}) {
        SCOPED_TRACE(testing::Message() << saves << (background ? " in the background" : ""));
        const std::string killed =
            folder / ("killed" + std::to_string(saves) + (background ? "b" : "") + ".json");
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            SaveUntilKilled(killed, ends[1], background);
        }
        ::close(ends[1]);
        const int seen = WaitForSaves(ends[0], saves);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ends[0]);
        ASSERT_EQ(seen, saves);

        const std::size_t linesBefore = log.Lines().size();
        SaveStore reopened(killed, log);
        const int gold = reopened.GetInt("gold", -1);
        if (!background) {
            EXPECT_GE(gold, saves - 1);
        }
        if (gold >= 0) {
            EXPECT_EQ(reopened.GetIntList("cardStack", {}), std::vector<int>(kKillListSize, gold));
        }
        EXPECT_EQ(log.Lines().size(), linesBefore); // read cleanly, nothing moved aside
    }
}

// A replay's world saves as the game does; its store keeps everything in memory and says nothing failed.
TEST_F(SaveStoreTest, AStoreKeptInMemoryWritesNothingAndReportsNoFailure) {
    {
        SaveStore store(path, log);
        store.KeepInMemory();
        store.SetInt("gold", 7);
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.failing());
        EXPECT_EQ(store.GetInt("gold", 0), 7);
    } // the teardown save too
    EXPECT_FALSE(FileExists(path));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

} // namespace
} // namespace zt
