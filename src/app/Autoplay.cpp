#include "app/Autoplay.h"

#include "data/GameData.h"
#include "platform/headless/UiDriver.h"
#include "tools/autoplay/BattleBot.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace zt {

namespace {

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
                              {"simulatedSeconds", r.simulatedSeconds}}
                   .dump()
            << "\n";
        return;
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "run %d: %-6s wave %2d  turns %3d  damage %8d  best turn %7d  chain %2d  combo %2d  rewards %2d",
                  index, r.outcome.c_str(), r.wave, r.turns, r.totalDamage, r.bestTurnDamage, r.maxChain,
                  r.maxCombo, r.rewardCards);
    out << line << "\n";
}

// Leaves the finished battle the way a player would, so the profile is saved.
void LeaveBattle(UiDriver& driver) {
    for (const char* button : {"Canvas/ResultPanel/Box/BackButton", "Canvas/ScorePanel/Box/TopButton"}) {
        if (driver.IsVisible(button)) {
            driver.Click(button);
            driver.Frame();
            return;
        }
    }
}

} // namespace

int RunAutoplay(GameHost& host, const AutoplayOptions& options, std::ostream& out) {
    World& world = host.Boot();
    UiDriver driver(world);
    driver.LoadScene(host.FirstScene());
    int clears = 0;
    int stuck = 0;
    long long waves = 0;
    int bestWave = 0;
    long long turns = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 1; i <= options.runs; ++i) {
        if (GameData::instanceGD) {
            GameData::instanceGD->dungeonID = options.dungeon;
        }
        driver.LoadScene("Battle");
        BattleBot bot(driver, host.random());
        const RunReport report = bot.Play();
        PrintRun(out, i, report, options.json);
        clears += report.outcome == "clear" ? 1 : 0;
        stuck += report.outcome == "stuck" ? 1 : 0;
        waves += report.wave;
        turns += report.turns;
        bestWave = std::max(bestWave, report.wave);
        LeaveBattle(driver);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!options.json) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "summary: %d runs, %d clears, %d stuck, mean wave %.1f, best wave %d, mean turns %.1f, "
                      "%.1f runs/s",
                      options.runs, clears, stuck, double(waves) / std::max(1, options.runs), bestWave,
                      double(turns) / std::max(1, options.runs), options.runs / std::max(seconds, 1e-9));
        out << line << "\n";
    }
    return stuck > 0 ? 1 : 0;
}

} // namespace zt
