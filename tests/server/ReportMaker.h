#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {

// A report body made by hand, for the checks that need no replay: the journal's run, seed, content version
// and deck, an empty list of choices, and (for the scripted test server only) what its replay is to find.
struct ReportMaker {
    std::string run;
    std::string seed;
    std::string content;
    std::int64_t floor = 1;
    bool offline = false;
    std::vector<std::pair<std::int64_t, std::int64_t>> deck = {{0, 1}, {1, 1}, {2, 1}, {3, 1},
                                                               {4, 1}, {7, 1}, {8, 1}, {9, 1}};
    std::vector<std::int64_t> levels = std::vector<std::int64_t>(53, 1); // one per card of the table
    std::string dungeon = "ranking";
    // What the scripted replay finds: the floor it reaches (the reported one unless set), its guesses, and a
    // refusal; no script at all leaves the server unable to replay.
    bool scripted = true;
    std::int64_t replayFloor = -1;
    std::vector<std::pair<int, bool>> guesses;
    std::string refusal;
    int replayMs = 0; // how long the scripted replay takes

    nlohmann::json Journal() const {
        nlohmann::json cards = nlohmann::json::array();
        for (const auto& [card, level] : deck) {
            cards.push_back({{"id", card}, {"level", level}});
        }
        nlohmann::json journal = nlohmann::json::object();
        journal["format"] = 1;
        journal["run"] = run;
        journal["seed"] = seed;
        journal["offline"] = offline;
        journal["content"] = content;
        journal["dungeon"] = dungeon;
        journal["deck"] = cards;
        journal["levels"] = levels;
        journal["criRatio"] = 100.0;
        journal["choices"] = nlohmann::json::array();
        if (scripted) {
            nlohmann::json g = nlohmann::json::array();
            for (const auto& [shown, right] : guesses) {
                g.push_back({shown, right});
            }
            journal["script"] = {{"floor", replayFloor < 0 ? floor : replayFloor}, {"guesses", g}};
            if (!refusal.empty()) {
                journal["script"]["refusal"] = refusal;
            }
            if (replayMs > 0) {
                journal["script"]["sleepMs"] = replayMs;
            }
        }
        return journal;
    }

    std::string Body() const {
        return nlohmann::json{{"board", "ranking"}, {"floor", floor}, {"journal", Journal()}}.dump();
    }
};

} // namespace zt::test
