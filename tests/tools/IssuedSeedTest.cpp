// A ranked run begins on the seed the real leaderboard server handed out, taken the moment the player starts
// it; with none at hand it begins at once on its own and says so. Played by the bot through the real screens.
#include "app/GameHost.h"
#include "autoplay/BattleBot.h"
#include "battle/BattleManager.h"
#include "data/GameData.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "services/DesktopServices.h"
#include "services/IssuedRuns.h"
#include "services/OnlineGameServices.h"
#include "support/BoardServer.h"
#include "support/TestHost.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace zt::test {
namespace {

using Json = nlohmann::json;

// The whole game on a data folder of its own (kept from one start to the next), pointed at the server.
struct Game {
    Game(const std::string& folder, const std::string& url, std::uint64_t seed = 4)
        : host(Options(folder, url, seed)), world(host.Boot()), driver(world) {
        driver.LoadScene(host.FirstScene());
        GameData::instanceGD->clearFlag = 1; // the ranking dungeon is open
    }
    static HostOptions Options(const std::string& folder, const std::string& url, std::uint64_t seed) {
        HostOptions options = TestHostOptions(folder, seed, {2027, 1, 4});
        options.leaderboardUrl = url;
        return options;
    }

    OnlineGameServices& online() { return *host.desktopServices()->onlineServices(); }
    BattleManager& battle() { return *driver.Require("Canvas/BattleManager").GetComponent<BattleManager>(); }
    // Frames in real time until the service has answered everything on its way.
    bool Settled() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (online().Busy()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            driver.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Dungeon select's ranking dungeon, started as a player starts it: true once the battle screen is open.
    bool StartRanking() {
        driver.LoadScene("Dungeon");
        driver.Click("Canvas/DungeonManager/RankingDungeonButton");
        driver.Click("Canvas/DungeonManager/RankingDungeon/StartButton");
        const bool opened = driver.WaitUntil(
            [&] { return world.activeSceneName() == "Battle" && world.pendingSceneName().empty(); }, 5);
        driver.Frame(); // the battle screen opens
        return opened;
    }
    // Played to its end; the floor it reached.
    int Play() {
        const RunReport report = BattleBot(driver).Play();
        EXPECT_TRUE(Settled());
        return report.wave;
    }

    GameHost host;
    World& world;
    UiDriver driver;
};

Json Records(BoardServer& server, const std::string& board = "ranking/all") {
    return Json::parse(server.Call("GET", "/v1/boards/" + board).body)["records"];
}

// The board holds one record: the run's floor, marked as begun offline or not.
void ExpectTheOnlyRecord(const Json& records, int floor, bool offline) {
    ASSERT_EQ(records.size(), 1u) << records.dump();
    EXPECT_EQ(records[0]["floor"], floor);
    EXPECT_EQ(records[0]["offline"], offline);
}

std::optional<IssuedRun> KeptInFile(const std::string& folder, const std::string& url, Log& log) {
    IssuedRuns file(folder + IssuedRuns::FileName("DefaultCompany", "Zartuga"), url, log);
    return file.ranking();
}

class IssuedSeeds : public ::testing::Test {
protected:
    ScratchFolder serverFolder;
    ScratchFolder folder;
    BoardServer server{serverFolder.Path() + "/"};
    std::string data() const { return folder.Path() + "/"; }
};

TEST_F(IssuedSeeds, ARankedRunBeginsOnTheIssuedSeedAndReachesTheBoardUnmarked) {
    ASSERT_TRUE(server.running());
    Game game(data(), server.url());
    ASSERT_TRUE(game.Settled()); // signed in, and the first seed fetched
    const std::optional<IssuedRun> issued = game.online().issued().ranking();
    ASSERT_TRUE(issued);
    ASSERT_TRUE(game.StartRanking());
    const RunJournal& journal = game.battle().journal();
    EXPECT_EQ(journal.run, issued->run);
    EXPECT_EQ(journal.seed, issued->seed);
    EXPECT_FALSE(journal.offline);
    const int floor = game.Play();
    // The next one is at hand already, another run's.
    const std::optional<IssuedRun> next = game.online().issued().ranking();
    ASSERT_TRUE(next);
    EXPECT_NE(next->run, issued->run);
    EXPECT_TRUE(game.online().pending().empty());
    ExpectTheOnlyRecord(Records(server), floor, false);
}

// The server away: the run begins the moment it is started, on its own seed, and its report waits; once the
// server answers again it reaches the board, marked as begun offline.
TEST_F(IssuedSeeds, WithTheServerDownARankedRunBeginsAtOnceAndReportsAsOfflineLater) {
    server.Stop();
    int floor = 0;
    {
        Game game(data(), server.url());
        ASSERT_TRUE(game.Settled());
        EXPECT_FALSE(game.online().signedIn());
        game.driver.LoadScene("Dungeon");
        game.driver.Click("Canvas/DungeonManager/RankingDungeonButton");
        game.driver.Click("Canvas/DungeonManager/RankingDungeon/StartButton");
        game.driver.Frame(); // the scene changes between two frames, as without any server
        ASSERT_EQ(game.world.activeSceneName(), "Battle");
        EXPECT_TRUE(game.battle().journal().offline);
        EXPECT_EQ(game.battle().journal().run, "1"); // the local run number
        floor = game.Play();
        EXPECT_EQ(game.online().pending().size(), 1u);
    }
    ASSERT_TRUE(server.Start());
    Game next(data(), server.url());
    ASSERT_TRUE(next.Settled());
    EXPECT_TRUE(next.online().pending().empty());
    ExpectTheOnlyRecord(Records(server), floor, true);
}

// A seed is taken once: the file no longer offers it to the next start, a second run finds none while the
// server is away, and a data folder copied back to offer it again gets the second run refused by the server.
TEST_F(IssuedSeeds, ASeedIsNeverTakenTwice) {
    std::optional<IssuedRun> issued;
    {
        Game game(data(), server.url());
        ASSERT_TRUE(game.Settled());
        issued = game.online().issued().ranking();
        ASSERT_TRUE(issued);
        server.Stop();
        ASSERT_TRUE(game.StartRanking());
        EXPECT_EQ(game.battle().journal().run, issued->run);
        game.host.FinishWrites();
        EXPECT_FALSE(KeptInFile(data(), server.url(), game.world.log()));
        // No refill while the server is away, and the taken one is gone: the next run is on its own.
        ASSERT_TRUE(game.Settled());
        ASSERT_TRUE(game.StartRanking());
        EXPECT_TRUE(game.battle().journal().offline);
    }
    ASSERT_TRUE(server.Start());
    // A seed fetched before the game closed is still there at the next start, and only once.
    const std::string copy = serverFolder.Path() + "/copy";
    std::optional<IssuedRun> kept;
    {
        Game game(data(), server.url());
        ASSERT_TRUE(game.Settled());
        kept = game.online().issued().ranking();
        ASSERT_TRUE(kept);
        game.host.FinishWrites();
        std::filesystem::copy(data(), copy, std::filesystem::copy_options::recursive);
    }
    int floors[2] = {};
    for (int& floor : floors) {
        {
            Game game(data(), server.url());
            ASSERT_TRUE(game.Settled());
            if (&floor != floors) {
                // Another run on the same seed: the copy's deck plays a card a level up.
                GameData& profile = *GameData::instanceGD;
                profile.cardLevel[std::size_t(profile.deckID[0])] += 1;
            }
            ASSERT_TRUE(game.StartRanking());
            EXPECT_EQ(game.battle().journal().run, kept->run);
            floor = game.Play();
            game.host.FinishWrites();
            EXPECT_EQ(game.world.log().Contains("seed-reused"), &floor != floors);
        }
        // The player puts the folder back as it was before that run, seed and all.
        std::filesystem::remove_all(data());
        std::filesystem::copy(copy, data(), std::filesystem::copy_options::recursive);
    }
    const Json records = Records(server);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0]["floor"], floors[0]); // the first run on the seed counts, the copy's does not
}

// The day's challenge: dungeon select asks for the day's run as it opens, and the attempt begins on it (the
// day's seed, the same for everyone, under a run id of this player's); its board lists it unmarked.
TEST(IssuedDailySeed, TheDaysChallengeBeginsOnTheRunTheServerIssuedForTheDay) {
    ScratchFolder serverFolder;
    ScratchFolder folder;
    BoardServer server(serverFolder.Path() + "/", {"--now", "2027-01-04T03:00:00Z"}); // noon in Japan
    ASSERT_TRUE(server.running());
    Game game(folder.Path() + "/", server.url());
    game.driver.LoadScene("Dungeon");
    ASSERT_TRUE(game.Settled());
    game.driver.Click("Canvas/DungeonManager/DailyTab");
    game.driver.Click("Canvas/DungeonManager/DailyDungeon/StartButton");
    game.driver.Click("Canvas/DailyConfirmPanel/Box/GoButton");
    ASSERT_TRUE(game.driver.WaitUntil(
        [&] { return game.world.activeSceneName() == "Battle" && game.world.pendingSceneName().empty(); },
        5));
    game.driver.Frame();
    const RunJournal& journal = game.battle().journal();
    ASSERT_TRUE(journal.daily);
    EXPECT_FALSE(journal.offline);
    EXPECT_EQ(journal.run.size(), 32u); // the server's id, not the local run number
    const int floor = game.Play();
    ExpectTheOnlyRecord(Records(server, "daily/2027-01-04"), floor, false);
}

} // namespace
} // namespace zt::test
