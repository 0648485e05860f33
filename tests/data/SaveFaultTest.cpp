#include "collection/HeaderView.h"
#include "support/ServicesFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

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
    int failures = 0;
    for (const auto& line : f.t.log.Lines()) {
        failures += line.find("blocked") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 1);
    std::ifstream kept(blocker);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a folder");
}

} // namespace
} // namespace zt::test
