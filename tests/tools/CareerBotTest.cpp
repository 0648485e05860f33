/*
 * Runs the autoplay career for three days in a whole game host and checks its JSON output, one
 * object per line. The day lines are gathered in order and the summary kept apart, so that running
 * totals can be followed from day to day and compared with the end.
 */
#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "platform/ScratchFolder.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zt::test {
namespace {

TEST(Career, ThreeDaysThroughEveryScreen) {
    ScratchFolder folder;
    // Starting on 30 December makes the three days cross into a new year.
    HostOptions options = TestHostOptions(folder.Path(), 7, LocalDate{2026, 12, 30});
    std::ostringstream out;
    {
        GameHost host(options);
        AutoplayOptions autoplay;
        autoplay.careerDays = 3;
        autoplay.json = true;
        ASSERT_EQ(RunAutoplay(host, autoplay, out, out), 0) << out.str();
    }
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> days;
    nlohmann::json summary;
    for (std::string line; std::getline(lines, line);) {
        // A line that is not JSON throws here and fails the test.
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j.contains("summary")) {
            summary = j["summary"];
        } else {
            days.push_back(j);
        }
    }
    // Must hold before the loop, which indexes the three dates by day.
    ASSERT_EQ(days.size(), 3u);
    const char* dates[] = {"2026-12-30", "2026-12-31", "2027-01-01"};
    int levelUps = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const nlohmann::json& d = days[i];
        EXPECT_EQ(d["date"], dates[i]);
        EXPECT_EQ(d["battles"], 3);
        EXPECT_GE(d["missions"].get<int>(), 1) << "the play mission pays every day";
        EXPECT_GE(d["bestWave"].get<int>(), 1);
        EXPECT_EQ(d["deck"].size(), 8u);
        levelUps += d["levelUps"].get<int>();
        EXPECT_EQ(d["totalLevelUps"], levelUps);
        // Each level-up adds one to a base of 100: two on the first day and one on the second
        // would give 102, then 103.
        EXPECT_EQ(d["criRatio"].get<float>(), float(100 + levelUps));
    }
    // Without a single level-up the totals above would match trivially at zero.
    EXPECT_GT(levelUps, 0);
    EXPECT_EQ(summary["days"], 3);
    EXPECT_EQ(summary["battles"], 9);
    EXPECT_EQ(summary["end"]["gold"], days.back()["gold"]);
}

} // namespace
} // namespace zt::test
