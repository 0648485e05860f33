#include "SaveStoreFixture.h"
#include "platform/DataFolder.h"
#include "platform/FileWriter.h"
#include "platform/SaveStore.h"

#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zt {
namespace {

// The queue is the store's way to its writer's thread: these drive it through the store, as the game does.
class SaveWriteQueueTest : public SaveStoreFixture {};

// Holds a writer's thread until opened, so a test knows which writes cannot have run yet.
class WriterGate {
public:
    explicit WriterGate(FileWriter& writer) {
        writer.Submit(std::function<int()>([opened = opened_.get_future().share()] {
            opened.wait();
            return 0;
        }));
    }
    ~WriterGate() { Open(); }
    WriterGate(const WriterGate&) = delete;
    WriterGate& operator=(const WriterGate&) = delete;

    void Open() {
        if (!open_) {
            opened_.set_value();
            open_ = true;
        }
    }

private:
    std::promise<void> opened_;
    bool open_ = false;
};

// The same saves through a writer thread leave byte for byte the files, counts and read-back calls that
// saving in place leaves: new values, values set to what they were, a file someone removed.
TEST_F(SaveWriteQueueTest, SavesOnAWriterThreadLeaveWhatSavesInPlaceLeave) {
    FileWriter writer;
    const std::string inPlace = folder / "in-place.json";
    const std::string threaded = folder / "threaded.json";
    std::thread::id writingThread;
    std::vector<std::string> afterA;
    std::vector<std::string> afterB;
    SaveStore a(inPlace, log);
    SaveStore b(threaded, log);
    b.SetWriter(&writer);
    b.SetWriteCall([&writingThread](int fd, const void* data, std::size_t size) {
        writingThread = std::this_thread::get_id();
        return ::write(fd, data, size);
    });
    a.SetAfterSave([&] { afterA.push_back(*ReadFile(inPlace)); });
    b.SetAfterSave([&] { afterB.push_back(*ReadFile(threaded)); });
    const std::vector<std::function<void(SaveStore&)>> steps = {
        [](SaveStore& s) { s.SetInt("gold", 1); },
        [](SaveStore& s) {
            s.SetIntList("deckID", {3, 7});
        },
        [](SaveStore& s) { s.SetInt("gold", 1); }, // unchanged: nothing to write
        [](SaveStore&) {},
        [](SaveStore& s) { s.SetText("name", "ザルトゥーガ"); },
        [](SaveStore& s) { std::filesystem::remove(s.FilePath()); }, // gone: written again
        [](SaveStore& s) { s.SetInt("gold", 2); },
    };
    for (const auto& step : steps) {
        step(a);
        ASSERT_TRUE(a.Save());
        b.Flush(); // a removal from outside must come after b's own writes, as it does for a
        step(b);
        ASSERT_TRUE(b.Save());
    }
    b.Flush();
    EXPECT_NE(writingThread, std::this_thread::get_id());
    EXPECT_EQ(ReadFile(threaded), ReadFile(inPlace));
    EXPECT_EQ(ReadFile(BackupPathFor(threaded)), ReadFile(BackupPathFor(inPlace)));
    EXPECT_EQ(b.savesWritten(), a.savesWritten());
    EXPECT_EQ(afterB, afterA);
}

// A write that fails on the writer's thread is not known when Save returns; failing() tells as soon as it
// is done, the counts once it is taken in, and the change is written by the next save that works.
TEST_F(SaveWriteQueueTest, ABackgroundWriteThatFailsShowsOnceDone) {
    FileWriter writer;
    bool full = false;
    SaveStore store(path, log);
    store.SetWriter(&writer);
    store.SetWriteCall(DiskFullWhile(full));
    store.SetInt("gold", 1);
    store.Save();
    store.Flush();
    const auto before = ReadFile(path);

    full = true;
    {
        WriterGate gate(writer);
        store.SetInt("gold", 2);
        EXPECT_TRUE(store.Save()); // behind the gate: nothing is known yet
        EXPECT_TRUE(store.Save()); // the same values: fares as the write before it
        EXPECT_FALSE(store.failing());
        gate.Open();
        writer.Drain();
    }
    EXPECT_TRUE(store.failing());
    EXPECT_EQ(store.savesFailed(), 0);
    store.Flush();
    EXPECT_EQ(store.savesFailed(), 2);
    EXPECT_EQ(ReadFile(path), before);

    full = false;
    store.Save();
    store.Flush();
    EXPECT_FALSE(store.failing());
    EXPECT_EQ(ReadFile(path), kBom + R"({"keys":["gold"],"values":["2"]})");
}

// Writes still queued behind a later one of the same store are left out, and count as the later one fares:
// a slow disk gets one write for many saves, and the file and its backup are as if each had been written.
TEST_F(SaveWriteQueueTest, QueuedWritesGiveWayToALaterOne) {
    FileWriter writer;
    int writes = 0;
    int readBacks = 0;
    SaveStore store(path, log);
    store.SetWriter(&writer);
    store.SetWriteCall(CountingWrites(writes));
    store.SetAfterSave([&readBacks] { ++readBacks; });
    store.SetInt("gold", 1);
    store.Save();
    store.Flush();
    const auto before = ReadFile(path);
    {
        WriterGate gate(writer);
        for (int gold = 2; gold <= 5; ++gold) {
            store.SetInt("gold", gold);
            store.Save();
        }
        store.Save(); // nothing new: fares as the last write
    }
    store.Flush();
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(store.savesWritten(), 6);
    EXPECT_EQ(readBacks, 6);
    EXPECT_EQ(ReadFile(path), kBom + R"({"keys":["gold"],"values":["5"]})");
    EXPECT_EQ(ReadFile(BackupPathFor(path)), before);
}

// What touches the file itself waits for the writes on their way, and so does a store that goes away.
TEST_F(SaveWriteQueueTest, WritesOnTheirWayComeBeforeDiscardAndTeardown) {
    FileWriter writer;
    {
        SaveStore store(path, log);
        store.SetWriter(&writer);
        for (int gold = 1; gold <= 3; ++gold) {
            store.SetInt("gold", gold);
            store.Save();
        }
        store.Discard();
        EXPECT_FALSE(FileExists(path));
        EXPECT_FALSE(FileExists(BackupPathFor(path)));
        EXPECT_FALSE(FileExists(SparePathFor(path)));
        store.SetInt("gold", 4);
    } // the teardown save, waited for
    EXPECT_EQ(ReadFile(path), kBom + R"({"keys":["gold"],"values":["4"]})");
}

} // namespace
} // namespace zt
