#include "app/Autoplay.h"

#include "app/RefusedTables.h"
#include "autoplay/BattleBot.h"
#include "autoplay/CareerBot.h"
#include "autoplay/LeaveBattle.h"
#include "autoplay/SaveReadBack.h"
#include "battle/BattleManager.h"
#include "battle/SuspendedRun.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "data/SkillDatabase.h"
#include "dungeon/DailyChallenge.h"
#include "dungeon/IssuedSeed.h"
#include "dungeon/ScoreRating.h"
#include "platform/headless/UiDriver.h"
#include "record/RunLog.h"
#include "services/DesktopServices.h"
#include "services/OnlineGameServices.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <thread>

namespace zt {

namespace {

// How long autoplay gives the leaderboard service to hand out a run's seed before the run begins offline.
constexpr int kSeedWaitSeconds = 10;

// The run's journal as the leaderboard takes it, one file per run; a folder that cannot be written is one
// line on the output, never a failed run.
void WriteJournal(const AutoplayOptions& options, int index, const BattleManager& bm, std::ostream& out) {
    if (options.journalDir.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.journalDir, ec);
    const std::string path = options.journalDir + "/run-" + std::to_string(index) + ".json";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bm.journal().ToJson().dump() << "\n";
    if (!file) {
        out << "journal: could not write " << path << "\n";
    }
}

BattleManager* BattleOn(UiDriver& driver) {
    GameObject* o = driver.Find("Canvas/BattleManager");
    return o != nullptr ? o->GetComponent<BattleManager>() : nullptr;
}

// Both callers list the broken rules themselves after this line, so the text form has no column
// for them. Gold and simulated seconds appear in the JSON form alone.
void PrintRun(std::ostream& out, int index, const RunReport& r, bool json) {
    if (json) {
        out << nlohmann::json{{"run", index},
                              {"outcome", r.outcome},
                              {"wave", r.wave},
                              {"turns", r.turns},
                              {"totalDamage", r.totalDamage},
                              {"bestTurnDamage", r.bestTurnDamage},
                              {"maxChain", r.maxChain},
                              {"maxCombo", r.maxCombo},
                              {"rewardCards", r.rewardCards},
                              {"gold", r.gold},
                              {"simulatedSeconds", r.simulatedSeconds},
                              {"broken", r.broken}}
                   .dump()
            << "\n";
        return;
    }
    // snprintf stops at the end of the buffer, so an outcome longer than its six-character column
    // widens the line but cannot overrun it.
    char line[256];
    std::snprintf(
        line, sizeof line,
        "run %d: %-6s wave %2d  turns %3d  damage %8d  best turn %7d  chain %2d  combo %2d  rewards %2d",
        index, r.outcome.c_str(), r.wave, r.turns, r.totalDamage, r.bestTurnDamage, r.maxChain, r.maxCombo,
        r.rewardCards);
    out << line << "\n";
}

// One entry per row of the skill table, unused skills included, so a skill no one picks stands out.
nlohmann::json SkillsJson(const std::map<int, SkillTally>& tallies, bool withDeck) {
    nlohmann::json skills = nlohmann::json::array();
    // Without a skill table the result is an empty array and not null, so readers of the summary
    // find a list under "skills" either way.
    if (!SkillDatabase::instanceSDB) {
        return skills;
    }
    for (const Skill& skill : SkillDatabase::instanceSDB->skills) {
        // The map is const and a skill that was not seen has no entry, so a miss is turned into a
        // default tally here instead of being inserted.
        const auto found = tallies.find(skill.skillID);
        const SkillTally t = found != tallies.end() ? found->second : SkillTally{};
        nlohmann::json entry{{"skill", skill.skillID},
                             {"code", skill.skillCode},
                             {"played", t.played},
                             {"rewards", t.rewards}};
        // Only the career fills in deck days. The series of runs passes false, since AddRunSkills
        // does not count them and the column would say nothing.
        if (withDeck) {
            entry["deckDays"] = t.deckDays;
        }
        skills.push_back(entry);
    }
    return skills;
}

// Adds one run to tallies that last over the whole series. The index operator creates a missing
// entry on first use, so a skill played 3 times in the first run and 2 in the second ends with 5
// played.
void AddRunSkills(std::map<int, SkillTally>& tallies, const RunReport& r) {
    for (const auto& [skillID, count] : r.skillPlays) {
        tallies[skillID].played += count;
    }
    // Plays are keyed by skill already, but rewards come as card ids and need the card table to
    // find their skill. Without the table the plays still count and the rewards are left out.
    if (!CardDatabase::instanceCDB) {
        return;
    }
    for (const int cardID : r.rewardCardIDs) {
        // The card id is used directly as the row number in the card table, so it must be a valid
        // row. Two different cards with the same skill both add to that one skill's rewards.
        tallies[CardDatabase::instanceCDB->cards[std::size_t(cardID)].skillID].rewards += 1;
    }
}

// Serves both the line of a single day and the "end" object of the career summary, so the two
// share their keys. A field added here shows up in both.
nlohmann::json DayJson(const CareerDay& d) {
    return {{"day", d.day},
            {"date", d.date},
            {"battles", d.battles},
            {"rankingRuns", d.rankingRuns},
            {"clears", d.clears},
            {"stuck", d.stuck},
            {"broken", d.broken},
            {"bestWave", d.bestWave},
            {"bestFloor", d.bestFloor},
            {"missions", d.missions},
            {"levelUps", d.levelUps},
            {"copiesBought", d.copiesBought},
            {"videos", d.videos},
            {"deckChanges", d.deckChanges},
            {"goldFromBattles", d.goldFromBattles},
            {"goldFromMissions", d.goldFromMissions},
            {"goldOnLevels", d.goldOnLevels},
            {"goldOnCopies", d.goldOnCopies},
            {"gold", d.gold},
            {"totalLevelUps", d.totalLevelUps},
            {"criRatio", d.criRatio},
            {"totalClears", d.totalClears},
            {"bestScore", d.bestScore},
            {"rankingFloor", d.rankingFloor},
            {"cardsOwned", d.cardsOwned},
            {"deck", d.deck},
            {"deckLevels", d.deckLevels}};
}

// The text form pairs running totals with the day's own gain: "levels 12 (+3)" means 12 level-ups
// so far, 3 of them made on this day. The crit bonus is cut to a whole number here, while the JSON
// form passes it on as it is.
void PrintDay(std::ostream& out, const CareerDay& d, bool json) {
    if (json) {
        out << DayJson(d).dump() << "\n";
        return;
    }
    char line[320];
    std::snprintf(
        line, sizeof line,
        "day %2d %s  gold %6d  levels %3d (+%d)  crit +%d%%  best wave %2d  clears %2d (+%d)  best score %s"
        "  floor %dF  runs %d  missions %d  bought %d  deck %d",
        d.day, d.date.c_str(), d.gold, d.totalLevelUps, d.levelUps, int(d.criRatio), d.bestWave,
        d.totalClears, d.clears, ScoreRating::ScoreText(d.bestScore).c_str(), d.rankingFloor, d.battles,
        d.missions, d.copiesBought, d.deckChanges);
    out << line << "\n";
}

// What became of the saves of every file the runs keep: the profile's (each read back), the run log's and the
// suspended run's. The run log grows with every run, so a disk can refuse it while the profile's writes,
// which reuse the room of an older generation, still fit.
class SaveTally {
public:
    // Waits for the writes still on their way, so they count too.
    SaveTally(World& world, const SaveReadBack& saves)
        : saves_(saves), profile_(world.saveStore()), runLog_(RunLog::instanceRL.Get()),
          suspended_(world.suspendStore()) {
        profile_.Flush();
        if (runLog_ != nullptr) {
            runLog_->Flush();
        }
        if (suspended_ != nullptr) {
            suspended_->Flush();
        }
    }

    int runLogFailed() const { return runLog_ != nullptr ? runLog_->savesFailed() : 0; }
    int suspendedFailed() const { return suspended_ != nullptr ? suspended_->savesFailed() : 0; }
    int failed() const { return profile_.savesFailed() + runLogFailed() + suspendedFailed(); }

    // Every save of one of the files failed (a read-only or full data folder, a file in its place): that
    // file kept nothing of the runs, which is a failure of the command however the runs went.
    bool SomeFileKeptNothing() const {
        const bool runLogKeptNothing = runLogFailed() > 0 && runLog_->savesWritten() == 0;
        const bool suspendedKeptNothing = suspendedFailed() > 0 && suspended_->savesWritten() == 0;
        return (profile_.savesFailed() > 0 && profile_.savesWritten() == 0) || runLogKeptNothing ||
               suspendedKeptNothing;
    }

    std::string Line() const {
        std::string line = "saves: " + std::to_string(saves_.saves()) + " written, " +
                           std::to_string(saves_.unreadable()) + " do not read back, " +
                           std::to_string(failed()) + " failed";
        if (runLogFailed() + suspendedFailed() > 0) {
            line += " (run log " + std::to_string(runLogFailed()) + ", suspended run " +
                    std::to_string(suspendedFailed()) + ")";
        }
        return line;
    }

    void AddTo(nlohmann::json& summary) const {
        summary["saves"] = saves_.saves();
        summary["unreadableSaves"] = saves_.unreadable();
        summary["failedSaves"] = failed();
        summary["failedRunLogSaves"] = runLogFailed();
        summary["failedSuspendedRunSaves"] = suspendedFailed();
    }

private:
    const SaveReadBack& saves_;
    SaveStore& profile_;
    RunLog* runLog_;
    SaveStore* suspended_;
};

void PrintCareer(std::ostream& out, const CareerReport& r, const SaveTally& saves, bool json) {
    const auto total = [&r](int CareerDay::*field) {
        return std::accumulate(r.days.begin(), r.days.end(), 0,
                               [field](int sum, const CareerDay& d) { return sum + d.*field; });
    };
    const CareerDay last = r.days.empty() ? CareerDay{} : r.days.back();
    const int income = total(&CareerDay::goldFromBattles) + total(&CareerDay::goldFromMissions);
    const int spent = total(&CareerDay::goldOnLevels) + total(&CareerDay::goldOnCopies);
    if (json) {
        nlohmann::json summary{{"days", r.days.size()},
                               {"battles", total(&CareerDay::battles)},
                               {"rankingRuns", total(&CareerDay::rankingRuns)},
                               {"stuck", total(&CareerDay::stuck)},
                               {"broken", total(&CareerDay::broken)},
                               {"clears", last.totalClears},
                               {"firstClearDay", r.firstClearDay},
                               {"goldFromBattles", total(&CareerDay::goldFromBattles)},
                               {"goldFromMissions", total(&CareerDay::goldFromMissions)},
                               {"goldOnLevels", total(&CareerDay::goldOnLevels)},
                               {"goldOnCopies", total(&CareerDay::goldOnCopies)},
                               {"videos", total(&CareerDay::videos)},
                               {"skills", SkillsJson(r.skills, true)},
                               {"end", DayJson(last)}};
        saves.AddTo(summary);
        out << nlohmann::json{{"summary", summary}}.dump() << "\n";
        return;
    }
    char line[400];
    const std::string first = r.firstClearDay > 0 ? "day " + std::to_string(r.firstClearDay) : "never";
    std::snprintf(
        line, sizeof line,
        "career: %zu days, %d battles (%d ranking, %d stuck, %d broken), %d clears, first clear: %s\n"
        "economy: earned %d G (battles %d, missions %d), spent %d G (level-ups %d, copies %d), "
        "%d videos\n"
        "profile: gold %d, %d level-ups (crit +%d%%), best score %s, ranking floor %dF, %d cards owned, "
        "%d deck changes",
        r.days.size(), total(&CareerDay::battles), total(&CareerDay::rankingRuns), total(&CareerDay::stuck),
        total(&CareerDay::broken), last.totalClears, first.c_str(), income,
        total(&CareerDay::goldFromBattles), total(&CareerDay::goldFromMissions), spent,
        total(&CareerDay::goldOnLevels), total(&CareerDay::goldOnCopies), total(&CareerDay::videos),
        last.gold, last.totalLevelUps, int(last.criRatio), ScoreRating::ScoreText(last.bestScore).c_str(),
        last.rankingFloor, last.cardsOwned, total(&CareerDay::deckChanges));
    out << line << "\n";
    std::string deck = "deck (card id, level):";
    for (std::size_t i = 0; i < last.deck.size() && i < last.deckLevels.size(); ++i) {
        deck += " " + std::to_string(last.deck[i]) + " Lv" + std::to_string(last.deckLevels[i]);
    }
    out << deck << "\n";
    out << saves.Line() << "\n";
}

OnlineGameServices* OnlineOf(GameHost& host) {
    DesktopServices* desktop = host.desktopServices();
    return desktop != nullptr ? desktop->onlineServices() : nullptr;
}

// Frames in real time until the leaderboard service has answered what is on its way (or the time is up), for
// the answers arrive from the frame loop. Nothing without a service.
void SettleLeaderboard(UiDriver& driver, OnlineGameServices* online, int seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (online != nullptr && online->Busy() && std::chrono::steady_clock::now() < limit) {
        driver.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// With a leaderboard service the runs' reports go out as in the game; the process stays until each was
// answered (or found no answer), so no floor is left on the way.
void WaitForLeaderboard(GameHost& host, UiDriver& driver, std::ostream& out, bool json) {
    OnlineGameServices* online = OnlineOf(host);
    if (online == nullptr) {
        return;
    }
    SettleLeaderboard(driver, online, 60);
    const std::size_t waiting = online->pending().size();
    if (json) {
        out << nlohmann::json{{"leaderboard",
                               {{"signedIn", online->signedIn()}, {"pendingReports", waiting}}}}
                   .dump()
            << "\n";
    } else {
        out << "leaderboard: " << (online->signedIn() ? "signed in" : "not signed in") << ", " << waiting
            << " reports kept for later\n";
    }
}

int RunCareer(GameHost& host, const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    World& world = host.Boot();
    const SaveReadBack saves(world.saveStore(), world.log());
    UiDriver driver(world);
    driver.LoadScene(host.FirstScene());
    if (ReportRefusedTables(err)) {
        return kTablesRefused;
    }
    FakeClock* clock = host.fakeClock();
    if (clock == nullptr || !GameData::instanceGD) {
        out << "career: the first screen brought no profile or the clock cannot move\n";
        return 1;
    }
    CareerOptions career;
    career.days = options.careerDays;
    const CareerReport report =
        CareerBot(driver, host.random(), *clock, career).Play([&](const CareerDay& day) {
            PrintDay(out, day, options.json);
            out.flush();
        });
    const SaveTally tally(world, saves); // the last save's outcome counts too
    WaitForLeaderboard(host, driver, out, options.json);
    PrintCareer(out, report, tally, options.json);
    const bool failed = saves.unreadable() > 0 || tally.SomeFileKeptNothing() ||
                        std::any_of(report.days.begin(), report.days.end(),
                                    [](const CareerDay& d) { return d.stuck > 0 || d.broken > 0; });
    return failed ? 1 : 0; // as for whole runs: a stuck battle or a broken rule fails the command
}

// The player's way back into a suspended run: the top screen's offer.
bool ContinueFromTop(UiDriver& driver, std::ostream& out) {
    if (driver.FindVisibleText("続きから") == nullptr) {
        out << "continue: the top screen offers no suspended run\n";
        return false;
    }
    driver.ClickText("続きから");
    driver.WaitUntil([&] { return driver.world().activeSceneName() == "Battle"; }, 5);
    // The wait can also end at its limit, so the scene is tested again. Only having really arrived
    // in the battle counts as continued.
    return driver.world().activeSceneName() == "Battle";
}

// The day's challenge as a player starts it: dungeon select's third choice, its deck shown, then the start.
// False (with the reason printed) when the screen refused the day's attempt.
bool StartDaily(UiDriver& driver, OnlineGameServices* online, bool json, std::ostream& out) {
    World& world = driver.world();
    driver.LoadScene("Dungeon");
    SettleLeaderboard(driver, online, kSeedWaitSeconds); // the day's seed, asked for as the screen opened
    driver.Click("Canvas/DungeonManager/DailyTab");
    driver.Click("Canvas/DungeonManager/DailyDungeon/StartButton");
    if (driver.IsVisible("Canvas/DailyRefusedPanel") || !driver.IsVisible("Canvas/DailyConfirmPanel")) {
        out << "daily: dungeon select refused the attempt of " << FormatDate(world.clock().JapanToday())
            << "\n";
        return false;
    }
    if (const auto day = DailyChallenge::Of(world.clock().JapanToday()); day && json) {
        nlohmann::json deck = nlohmann::json::array();
        for (const DeckSlot& slot : day->deck) {
            deck.push_back({slot.id, slot.level});
        }
        out << nlohmann::json{{"daily", FormatDate(day->date)},
                              {"seed", std::to_string(day->seed)},
                              {"deck", deck}}
                   .dump()
            << "\n";
    } else if (day) {
        std::string line =
            "daily " + FormatDate(day->date) + ": seed " + std::to_string(day->seed) + ", deck";
        for (const DeckSlot& slot : day->deck) {
            line += " " + std::to_string(slot.id) + " Lv" + std::to_string(slot.level);
        }
        out << line << "\n";
    }
    driver.Click("Canvas/DailyConfirmPanel/Box/GoButton");
    driver.WaitUntil([&] { return world.activeSceneName() == "Battle" && world.pendingSceneName().empty(); },
                     5);
    return world.activeSceneName() == "Battle";
}

// Opens the run the options ask for: the day's challenge through dungeon select, else the chosen dungeon's
// battle, a ranked one on the seed the leaderboard service handed out as the game would take it. Unlike a
// player, autoplay waits for the seed's answer first, so its runs are the service's whenever it answers.
// False when the day's attempt was refused.
bool StartRun(GameHost& host, UiDriver& driver, const AutoplayOptions& options, std::ostream& out) {
    if (options.daily) {
        return StartDaily(driver, OnlineOf(host), options.json, out);
    }
    if (GameData* profile = GameData::instanceGD.Get()) {
        profile->dungeonID = options.dungeon;
        if (RunSetup ranked; options.dungeon == 1 && OnlineOf(host) != nullptr) {
            SettleLeaderboard(driver, OnlineOf(host), kSeedWaitSeconds);
            if (TakeIssuedSeed(driver.world(), *profile, ranked)) {
                profile->nextRun = std::move(ranked);
            }
        }
    }
    driver.LoadScene("Battle");
    return true;
}

// Dies the way a phone ends a game: no teardown, no last save. The saves already made are on disk first, as
// they would be had each been written in place.
void KillAt(GameHost& host, int turn, int steps, const BattleManager& bm, int actionsThisTurn,
            std::ostream& out) {
    // Asked again and again during play, so the test must also catch a target that was skipped.
    // With turn 3 and 5 steps, a turn 3 that ends after 4 actions is killed at the first call in
    // turn 4. With 0 steps the first call in the turn is enough.
    if (bm.turnNum > turn || (bm.turnNum == turn && actionsThisTurn >= steps)) {
        // Both steps must come before the signal: SIGKILL cannot be caught, so no destructor runs
        // afterwards and buffered text would be lost.
        host.FinishWrites();
        out.flush();
        std::raise(SIGKILL);
    }
}

} // namespace

int RunAutoplay(GameHost& host, const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    if (options.careerDays > 0) {
        return RunCareer(host, options, out, err);
    }
    if (options.killTurn > 0 || options.resume) {
        World& world = host.Boot();
        const SaveReadBack saves(world.saveStore(), world.log());
        UiDriver driver(world);
        driver.LoadScene(host.FirstScene());
        if (ReportRefusedTables(err)) {
            return kTablesRefused;
        }
        if (options.resume) {
            if (!ContinueFromTop(driver, out)) {
                return 4;
            }
        } else {
            SuspendedRun::Discard(world); // a fresh run, whatever was left in the folder
            if (!StartRun(host, driver, options, out)) {
                return 5;
            }
        }
        BattleBot bot(driver);
        if (options.killTurn > 0) {
            bot.SetWatcher([&](const BattleManager& bm, int actions) {
                KillAt(host, options.killTurn, options.killSteps, bm, actions, out);
            });
        }
        const RunReport report = bot.Play();
        if (const BattleManager* bm = BattleOn(driver)) {
            WriteJournal(options, 1, *bm, out);
        }
        PrintRun(out, 1, report, options.json);
        for (const std::string& b : report.broken) {
            out << "  broken: " << b << "\n";
        }
        if (options.killTurn == 0) {
            WaitForLeaderboard(host, driver, out, options.json);
        }
        if (options.killTurn > 0) {
            out << "kill: the run ended before turn " << options.killTurn << "\n";
            return 3;
        }
        // A continued run keeps its turns in the suspended run as it goes: whether they were kept counts too.
        const SaveTally tally(world, saves);
        if (options.json) {
            nlohmann::json summary = nlohmann::json::object();
            tally.AddTo(summary);
            out << nlohmann::json{{"summary", summary}}.dump() << "\n";
        } else {
            out << tally.Line() << "\n";
        }
        return report.outcome == "stuck" || !report.broken.empty() || tally.SomeFileKeptNothing() ? 1 : 0;
    }
    if (options.daily && options.runs > 1 && host.fakeClock() == nullptr) {
        host.UseFakeClock(SystemClock().JapanToday()); // later days come by moving the clock on
    }
    World& world = host.Boot();
    const SaveReadBack saves(world.saveStore(), world.log());
    UiDriver driver(world);
    driver.LoadScene(host.FirstScene());
    if (ReportRefusedTables(err)) {
        return kTablesRefused;
    }
    int clears = 0;
    int stuck = 0;
    int broken = 0;
    long long waves = 0;
    int bestWave = 0;
    long long turns = 0;
    std::map<int, SkillTally> skills;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 1; i <= options.runs; ++i) {
        if (options.daily) {
            // One attempt a day: each run is the next day's.
            if (i > 1 && host.fakeClock() != nullptr) {
                host.fakeClock()->AdvanceDays(1);
            }
        }
        if (!StartRun(host, driver, options, out)) {
            return 5;
        }
        BattleBot bot(driver);
        const RunReport report = bot.Play();
        if (const BattleManager* bm = BattleOn(driver)) {
            WriteJournal(options, i, *bm, out);
        }
        PrintRun(out, i, report, options.json);
        for (const std::string& b : report.broken) {
            out << "  broken: " << b << "\n";
        }
        broken += int(report.broken.size());
        clears += report.outcome == "clear" ? 1 : 0;
        stuck += report.outcome == "stuck" ? 1 : 0;
        waves += report.wave;
        turns += report.turns;
        bestWave = std::max(bestWave, report.wave);
        AddRunSkills(skills, report);
        LeaveFinishedBattle(driver);
    }
    const SaveTally tally(world, saves); // the last save's outcome counts too, and so does the time it took
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    WaitForLeaderboard(host, driver, out, options.json);
    if (options.json) {
        nlohmann::json summary{{"runs", options.runs},
                               {"clears", clears},
                               {"stuck", stuck},
                               {"broken", broken},
                               {"meanWave", double(waves) / std::max(1, options.runs)},
                               {"bestWave", bestWave},
                               {"skills", SkillsJson(skills, false)}};
        tally.AddTo(summary);
        out << nlohmann::json{{"summary", summary}}.dump() << "\n";
    } else {
        char line[256];
        std::snprintf(line, sizeof line,
                      "summary: %d runs, %d clears, %d stuck, %d broken, mean wave %.1f, best wave %d, "
                      "mean turns %.1f, %.1f runs/s",
                      options.runs, clears, stuck, broken, double(waves) / std::max(1, options.runs),
                      bestWave, double(turns) / std::max(1, options.runs),
                      options.runs / std::max(seconds, 1e-9));
        out << line << "\n";
        out << tally.Line() << "\n";
    }
    return stuck > 0 || broken > 0 || saves.unreadable() > 0 || tally.SomeFileKeptNothing() ? 1 : 0;
}

} // namespace zt
