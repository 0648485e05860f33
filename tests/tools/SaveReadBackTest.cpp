#include "autoplay/SaveReadBack.h"

#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/ScratchFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace zt::test {
namespace {

// Every save is read back while the check lives; a write that reports success but leaves bytes no game can
// read is counted, and once the check is gone saves are not watched any more.
TEST(SaveReadBack, CountsEverySaveAndTheOnesThatDoNotReadBack) {
    ScratchFolder folder;
    Log log;
    log.SetConsoleLevel(LogLevel::Error);
    SaveStore store(folder.Path() + "/save.json", log);
    bool garble = false;
    store.SetWriteCall([&garble](int fd, const void* data, std::size_t size) -> ssize_t {
        if (!garble) {
            return ::write(fd, data, size);
        }
        const std::string junk(size, '}');
        return ::write(fd, junk.data(), size);
    });
    {
        const SaveReadBack check(store, log);
        store.SetInt("gold", 1);
        ASSERT_TRUE(store.Save());
        garble = true;
        store.SetInt("gold", 2);
        ASSERT_TRUE(store.Save()); // the write itself reports success
        EXPECT_EQ(check.saves(), 2);
        EXPECT_EQ(check.unreadable(), 1);
        garble = false;
        ASSERT_TRUE(store.Save()); // nothing changed: the store leaves the garbled file, still unreadable
        EXPECT_EQ(check.unreadable(), 2);
        store.SetInt("gold", 3);
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Save()); // the same file again
        EXPECT_EQ(check.saves(), 5);
        EXPECT_EQ(check.unreadable(), 2);
    }
    garble = false;
    EXPECT_TRUE(store.Save()); // no check left to call
}

} // namespace
} // namespace zt::test
