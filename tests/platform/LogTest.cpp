// The diagnostic log written from several threads at once, as the server's threads write it.
#include "platform/Log.h"

#include "ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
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
    const std::regex whole(R"(\[warning\] t([0-9]) ([0-9]+) ([a-h])\3{199})");
    std::map<int, int> next; // each thread's lines in its own order
    int once = 0;
    for (std::string line; std::getline(file, line);) {
        if (line == "[warning] said once") {
            ++once;
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, whole)) << line.substr(0, 80);
        const int t = std::stoi(m[1]);
        EXPECT_EQ(m[3].str()[0], char('a' + t));
        EXPECT_EQ(std::stoi(m[2]), next[t]++);
    }
    EXPECT_EQ(once, 1);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(next[t], kLines) << t;
    }
    EXPECT_EQ(log.Lines().size(), std::size_t(kThreads * kLines + 1));
    EXPECT_EQ(heard, kThreads * kLines + 1);
}

} // namespace zt
