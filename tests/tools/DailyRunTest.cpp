// The day's challenge played as a player plays it: chosen on dungeon select, its deck confirmed, played to
// its end by the bot through the real battle screen, and refused the second time that day.
#include "app/GameHost.h"
#include "autoplay/BattleBot.h"
#include "autoplay/LeaveBattle.h"
#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "data/DailyRewards.h"
#include "data/GameData.h"
#include "data/MonsterCard.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/DailyChallenge.h"
#include "platform/ScratchFolder.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "record/RunLog.h"
#include "shell/GoogleServiceManager.h"
#include "shell/ShareController.h"
#include "support/BoardServer.h"
#include "support/TestHost.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace zt::test {
namespace {

const std::string kPanel = "Canvas/DungeonManager/DailyDungeon/";
const std::string kConfirm = "Canvas/DailyConfirmPanel/Box/";

struct Game {
    explicit Game(std::uint64_t seed, bool suspendRuns = false, LocalDate date = {2027, 1, 4},
                  std::optional<std::string> leaderboard = std::nullopt)
        : host(Options(folder.Path(), seed, suspendRuns, date, std::move(leaderboard))), world(host.Boot()),
          driver(world) {
        driver.LoadScene(host.FirstScene());
    }

    static HostOptions Options(const std::string& folder, std::uint64_t seed, bool suspendRuns,
                               LocalDate date, std::optional<std::string> leaderboard) {
        HostOptions options = TestHostOptions(folder, seed, date);
        options.suspendRuns = suspendRuns;
        options.leaderboardUrl = std::move(leaderboard);
        return options;
    }

    GameData& profile() { return *GameData::instanceGD; }
    BattleManager& battle() { return *driver.Require("Canvas/BattleManager").GetComponent<BattleManager>(); }

    // Dungeon select's third choice, its deck shown: true when the confirmation opened.
    bool OpenDaily() {
        driver.LoadScene("Dungeon");
        driver.Click("Canvas/DungeonManager/DailyTab");
        driver.Click(kPanel + "StartButton");
        return driver.IsVisible("Canvas/DailyConfirmPanel");
    }
    void Go() {
        driver.Click(kConfirm + "GoButton");
        ASSERT_TRUE(driver.WaitUntil(
            [&] { return world.activeSceneName() == "Battle" && world.pendingSceneName().empty(); }, 5));
        driver.Frame(); // the battle screen opens
    }
    void UntilDraw() {
        BattleManager& bm = battle();
        ASSERT_TRUE(driver.WaitUntil(
            [&] { return bm.drawPanel->activeSelf() && bm.buttons[0]->interactable(); }, 10));
    }

    ScratchFolder folder;
    GameHost host;
    World& world;
    UiDriver driver;
};

// The attempt's result goes to the real server's board of the day, which replays it, and the rank it answers
// reaches the result screen.
TEST(DailyRun, TheResultScreenShowsTheRankTheServersDailyBoardGave) {
    ScratchFolder serverFolder;
    BoardServer server(serverFolder.Path() + "/", {"--now", "2027-01-04T03:00:00Z"}); // noon in Japan
    ASSERT_TRUE(server.running());
    const LocalDate day{2027, 1, 4};
    Game g(9, false, day, server.url());
    ASSERT_TRUE(g.OpenDaily());
    g.Go();
    BattleBot bot(g.driver);
    const RunReport report = bot.Play();
    ASSERT_EQ(report.outcome, "failed");
    const std::string result = "Canvas/ResultPanel/Box/BattleResultText";
    const std::string ranked = DailyChallenge::ResultText(day, report.wave, 1);
    // The answer comes over real HTTP, delivered between frames.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g.driver.TextOf(result) != ranked && std::chrono::steady_clock::now() < limit) {
        g.driver.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(g.driver.TextOf(result), ranked);
    const auto board = nlohmann::json::parse(server.Call("GET", "/v1/boards/daily/2027-01-04").body);
    EXPECT_EQ(board["players"], 1);
    EXPECT_EQ(board["records"][0]["floor"], report.wave);
    EXPECT_EQ(nlohmann::json::parse(server.Call("GET", "/v1/boards/ranking/all").body)["players"], 0);

    // The board screen's 今日の挑戦 tab is that day's board, the player's row in it.
    GoogleServiceManager::AndroidShowLeaderboardUI(g.world);
    g.driver.Frame();
    const std::string box = "PlatformOverlay/Leaderboard/Box/";
    EXPECT_EQ(g.driver.TextOf(box + "Tabdaily/Text"), "今日の挑戦");
    g.driver.Click(box + "Tabdaily");
    const auto shown = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g.driver.TextOf(box + "RankLine").empty() && std::chrono::steady_clock::now() < shown) {
        g.driver.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(g.driver.TextOf(box + "RankLine"), "1人中 1位");
    EXPECT_EQ(g.driver.TextOf(box + "List/Content/Row0/Floor"), std::to_string(report.wave) + "F");
    // The ranking dungeon's boards hold nothing of it.
    g.driver.Click(box + "Taball");
    const auto empty = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g.driver.TextOf(box + "RankLine").empty() && std::chrono::steady_clock::now() < empty) {
        g.driver.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(g.driver.TextOf(box + "RankLine"), "0人が参加中・あなたの記録はまだありません");
}

TEST(DailyRun, PlayedFromDungeonSelectToItsEndOnceADay) {
    Game g(3);
    const LocalDate day{2027, 1, 4};
    const DailyChallenge challenge = *DailyChallenge::Of(day);
    const std::vector<int> stack = g.profile().cardStack;
    const int gold = g.profile().gold;
    g.driver.LoadScene("Dungeon");
    EXPECT_EQ(g.driver.TextOf(kPanel + "DateText"), "1月4日");
    EXPECT_EQ(g.driver.TextOf(kPanel + "ResultText"), "未挑戦");

    ASSERT_TRUE(g.OpenDaily());
    EXPECT_EQ(g.driver.TextOf(kConfirm + "Title"), "今日の挑戦　1月4日");
    for (const DeckSlot& slot : challenge.deck) {
        EXPECT_EQ(g.driver.TextOf(kConfirm + "DeckArea/Card" + std::to_string(slot.id) + "/Face/Image/Text"),
                  "Lv " + std::to_string(slot.level));
    }
    g.Go();
    BattleManager& bm = g.battle();
    ASSERT_EQ(bm.dailyDate(), day);
    EXPECT_EQ(bm.dungeonID, 1);
    EXPECT_EQ(bm.runCriRatio, DailyChallenge::kCriRatio);
    ASSERT_EQ(bm.battleDeck.size(), challenge.deck.size());
    for (std::size_t i = 0; i < challenge.deck.size(); ++i) {
        EXPECT_EQ(bm.battleDeck[i].get().id, challenge.deck[i].id);
        EXPECT_EQ(bm.battleDeck[i].get().level, challenge.deck[i].level);
    }
    EXPECT_EQ(DailyAttempt::On(g.profile(), day), DailyAttempt::State::Started);

    BattleBot bot(g.driver);
    const RunReport report = bot.Play();
    ASSERT_EQ(report.outcome, "failed");
    EXPECT_TRUE(report.broken.empty());
    EXPECT_GE(report.rewardCards, 1);
    EXPECT_EQ(g.driver.TextOf("Canvas/ResultPanel/Box/BattleResultText"),
              DailyChallenge::ResultText(day, report.wave));
    EXPECT_FALSE(g.driver.IsVisible("Canvas/ResultPanel/Box/RewardButton"));
    EXPECT_EQ(
        g.driver.Require("Canvas/ResultPanel/Box/ShareButton").GetComponent<ShareController>()->shareText,
        DailyChallenge::ShareText(day, report.wave));
    EXPECT_EQ(g.profile().gold, gold + DailyRewards::Gold(report.wave));
    EXPECT_EQ(g.profile().cardStack, stack) << "the run's reward cards stay in the run";
    // They join at the day's level for their rarity, not the player's (a card the deck holds keeps its own).
    for (std::size_t i = challenge.deck.size(); i < bm.battleDeck.size(); ++i) {
        const MonsterCard& card = bm.battleDeck[i];
        const auto inDeck = std::find_if(challenge.deck.begin(), challenge.deck.end(),
                                         [&](const DeckSlot& slot) { return slot.id == card.id; });
        EXPECT_EQ(card.level,
                  inDeck != challenge.deck.end() ? inDeck->level : DailyChallenge::RewardLevel(card.rarity))
            << card.id;
    }
    EXPECT_EQ(g.profile().rankingFloor, 0) << "the day's floor is no ranking record";
    EXPECT_EQ(DailyAttempt::Floor(g.profile(), day), report.wave);
    EXPECT_EQ(g.world.saveStore().GetText("dailyChallengeState"), "2") << "written at once";
    bm.DailyRank(12);
    EXPECT_EQ(g.driver.TextOf("Canvas/ResultPanel/Box/BattleResultText"),
              DailyChallenge::ResultText(day, report.wave, 12));
    const RunRecord& logged = RunLog::instanceRL->history().runs().back();
    EXPECT_EQ(logged.daily, day);
    EXPECT_EQ(logged.reach, report.wave);
    EXPECT_EQ(RunLog::instanceRL->history().totals().deepestFloor, 0);

    ASSERT_TRUE(LeaveFinishedBattle(g.driver));
    ASSERT_TRUE(g.driver.WaitUntil([&] { return g.world.activeSceneName() == "Dungeon"; }, 5));
    EXPECT_EQ(g.driver.TextOf(kPanel + "ResultText"), "記録 " + std::to_string(report.wave) + "F");
    EXPECT_EQ(g.driver.TextOf(kPanel + "StartButton/Text"), "挑戦済み");
    // The second start of the day is refused, and nothing of the first attempt changes.
    EXPECT_FALSE(g.OpenDaily());
    EXPECT_TRUE(g.driver.IsVisible("Canvas/DailyRefusedPanel"));
    EXPECT_EQ(g.driver.TextOf("Canvas/DailyRefusedPanel/Box/Text"), DailyAttempt::kRefusedNotice);
    EXPECT_EQ(g.world.pendingSceneName(), "");
    EXPECT_EQ(DailyAttempt::Floor(g.profile(), day), report.wave);

    // The next day brings the next challenge.
    g.host.fakeClock()->AdvanceDays(1);
    g.driver.LoadScene("Dungeon");
    EXPECT_EQ(g.driver.TextOf(kPanel + "ResultText"), "未挑戦");
    EXPECT_EQ(g.driver.TextOf(kPanel + "StartButton/Text"), "挑戦する");
    EXPECT_TRUE(g.OpenDaily());
}

// Two players on the same day, each with his own collection, levels, critical ratio and random history:
// the same deck, the same first enemy, the same first card's number.
TEST(DailyRun, EveryPlayerOfTheDayMeetsTheSameRun) {
    const auto first = [](Game& g) {
        EXPECT_TRUE(g.OpenDaily());
        g.Go();
        g.UntilDraw();
        BattleManager& bm = g.battle();
        std::vector<int> deck;
        for (const MonsterCard& card : bm.battleDeck) {
            deck.push_back(card.id * 100 + card.level);
        }
        return std::make_tuple(deck, bm.monsterRow, bm.battleMonster->HP(), bm.beforeNumber, bm.runCriRatio);
    };
    // One game at a time: the registered services are the process's.
    const auto played = [&](std::uint64_t seed, bool ownProfile) {
        Game g(seed);
        if (ownProfile) {
            g.profile().deckID = {40, 41, 42, 43, 44, 45, 46, 47};
            g.profile().cardLevel[40] = 30;
            g.profile().updateCount = 400;
            g.profile().CriCalc();
            g.world.random().Next(); // another history of draws before the run
        }
        return first(g);
    };
    EXPECT_EQ(played(1, false), played(99, true));
}

// The first enemy and the first card's number of the browser test's day, which the browser build checks from
// its page (tools/web/test/browser-test.js): the same seed and the same arithmetic on both builds.
TEST(DailyRun, TheBrowserTestsDayOpensOnTheSameFirstDraw) {
    Game g(1, false, {2026, 12, 22});
    ASSERT_TRUE(g.OpenDaily());
    g.Go();
    g.UntilDraw();
    BattleManager& bm = g.battle();
    EXPECT_EQ(bm.battleMonster->monsterName, "コボルト");
    EXPECT_EQ(bm.beforeNumber, 3);
}

// The game closed in the middle of the day's run: the same day it goes on as the day's run; once the day is
// over it is ended (its result shown, its floor the day's record), never continued.
TEST(DailyRun, ASuspendedDailyRunGoesOnThatDayAndEndsTheNext) {
    struct Closed {};
    Game g(5, true);
    const LocalDate day{2027, 1, 4};
    ASSERT_TRUE(g.OpenDaily());
    g.Go();
    BattleBot bot(g.driver);
    bot.SetWatcher([](const BattleManager& bm, int) {
        if (bm.turnNum >= 3) {
            throw Closed{};
        }
    });
    EXPECT_THROW(bot.Play(), Closed);
    const int wave = g.battle().waveCount;

    g.driver.LoadScene("Top");
    g.driver.Wait(0.5);
    EXPECT_TRUE(g.driver.IsVisible("Canvas/ResumeOffer/OfferPanel"));
    EXPECT_EQ(g.driver.TextOf("Canvas/ResumeOffer/OfferPanel/Box/Detail").rfind("今日の挑戦（1月4日）", 0),
              0u);
    EXPECT_NE(g.driver.TextOf("Canvas/ResumeOffer/OfferPanel/Box/Note"), DailyAttempt::kStaleNote);
    // Dungeon select does not start the day again while its run waits: the offer comes instead.
    g.driver.LoadScene("Dungeon");
    g.driver.Click("Canvas/ResumeOffer/OfferPanel/Box/CloseButton");
    g.driver.Click("Canvas/DungeonManager/DailyTab");
    g.driver.Click(kPanel + "StartButton");
    EXPECT_FALSE(g.driver.IsVisible("Canvas/DailyConfirmPanel"));
    EXPECT_TRUE(g.driver.IsVisible("Canvas/ResumeOffer/OfferPanel"));
    EXPECT_FALSE(g.driver.IsVisible("Canvas/DailyRefusedPanel"));

    g.host.fakeClock()->AdvanceDays(1);
    g.driver.LoadScene("Top");
    g.driver.Wait(0.5);
    EXPECT_EQ(g.driver.TextOf("Canvas/ResumeOffer/OfferPanel/Box/Note"), DailyAttempt::kStaleNote);
    g.driver.Click("Canvas/ResumeOffer/OfferPanel/Box/ContinueButton");
    ASSERT_TRUE(
        g.driver.WaitUntil([&] { return g.driver.IsVisible("Canvas/ResultPanel/Box/BackButton"); }, 10));
    EXPECT_EQ(g.driver.TextOf("Canvas/ResultPanel/Box/BattleResultText"),
              DailyChallenge::ResultText(day, wave));
    const RunRecord& logged = RunLog::instanceRL->history().runs().back();
    EXPECT_EQ(logged.ending, RunEnding::GivenUp);
    EXPECT_EQ(logged.daily, day);
    EXPECT_EQ(DailyAttempt::Floor(g.profile(), day), wave);
    EXPECT_EQ(DailyAttempt::On(g.profile(), AddDays(day, 1)), DailyAttempt::State::None);
}

} // namespace
} // namespace zt::test
