// The diagnostic log written from several threads at once, as the server's threads write it.
#include "platform/Log.h"

#include "ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

namespace zt {

TEST(Log, LinesFromManyThreadsArriveWholeAndNoneIsLost) {
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    const ScratchFolder folder;
    Log log;
    log.SetConsoleLevel(LogLevel::Error);
    ASSERT_TRUE(log.OpenFile(folder / "game.log"));
    int heard = 0; // the listener is called for every line, from whichever thread wrote it
    std::mutex heardMutex;
    log.SetListener([&](LogLevel, std::string_view) {
        const std::lock_guard lock(heardMutex);
        ++heard;
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&log, t] {
            const std::string padding(200, char('a' + t));
            for (int i = 0; i < kLines; ++i) {
                log.Warning("t" + std::to_string(t) + " " + std::to_string(i) + " " + padding);
                log.WarningOnce("once", "said once");
            }
        });
    }
    for (std::thread& w : writers) {
        w.join();
    }
    std::ifstream file(folder / "game.log");
    std::map<int, int> next; // each thread's lines in its own order
    int once = 0;
    for (std::string line; std::getline(file, line);) {
        if (line == "[warning] said once") {
            ++once;
            continue;
        }
        // "[warning] t<thread> <number> <200 letters of that thread>", nothing more and nothing less.
        std::istringstream in(line);
        std::string level, thread, rest;
        int number = -1;
        in >> level >> thread >> number >> rest;
        ASSERT_EQ(level, "[warning]") << line.substr(0, 80);
        ASSERT_EQ(thread.size(), 2u) << line.substr(0, 80);
        const int t = thread[1] - '0';
        ASSERT_TRUE(thread[0] == 't' && t >= 0 && t < kThreads) << line.substr(0, 80);
        EXPECT_EQ(rest, std::string(200, char('a' + t))) << line.substr(0, 80);
        EXPECT_TRUE(in.eof() || (in >> std::ws).eof()) << line.substr(0, 80);
        EXPECT_EQ(number, next[t]++);
    }
    EXPECT_EQ(once, 1);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(next[t], kLines) << t;
    }
    EXPECT_EQ(log.Lines().size(), std::size_t(kThreads * kLines + 1));
    EXPECT_EQ(heard, kThreads * kLines + 1);
}

} // namespace zt
