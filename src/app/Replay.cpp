/*
 * Replays recorded runs and prints one line of JSON for each. ReplayJournals loads the tables
 * first, since every run is judged by them, then takes the journals one by one: read, parse, turn
 * into a RunJournal, replay, print. A journal that fails on the way still gets its line, and the
 * rest go on.
 */
#include "app/Replay.h"

#include "battle/RunReplay.h"
#include "platform/DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace zt {

namespace {

// A target that is no folder comes back as it stands, even when nothing is there, so the caller
// reports it as unreadable. An empty folder gives no names.
std::vector<std::string> JournalFiles(const std::string& target) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(target, ec)) {
        return {target};
    }
    for (const auto& entry : std::filesystem::directory_iterator(target, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
            files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no set order; sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

nlohmann::json ResultJson(const ReplayResult& r) {
    nlohmann::json guesses = nlohmann::json::array();
    int right = 0;
    for (const ReplayResult::Guess& g : r.guesses) {
        guesses.push_back({g.shown, g.right});
        right += g.right ? 1 : 0;
    }
    return {{"accepted", r.accepted()},
            {"refusal", r.refusal},
            {"outcome", r.outcome},
            {"wave", r.wave},
            {"turns", r.turns},
            {"totalDamage", r.totalDamage},
            {"maxChain", r.maxChain},
            {"maxCombo", r.maxCombo},
            {"rewardCards", r.rewardCards.size()},
            {"guesses", r.guesses.size()},
            {"rightGuesses", right}};
}

} // namespace

int ReplayJournals(const std::string& target, const std::string& resourcesDir, std::ostream& out) {
    std::vector<std::string> folders;
    if (!resourcesDir.empty()) {
        folders.push_back(resourcesDir);
    }
    folders.push_back(std::string(ZARTUGA_SOURCE_DIR) + "/assets");
    ReplayTables tables(folders);
    if (!tables.loaded()) {
        out << "replay: the tables did not load: " << tables.error() << "\n";
        return 1;
    }
    // Counts the journals that could not be read as such. A journal that was replayed and refused
    // is an answer, so it leaves the exit code at 0.
    int unread = 0;
    for (const std::string& file : JournalFiles(target)) {
        nlohmann::json line{{"file", file}};
        const auto text = ReadFile(file);
        // With exceptions off, bad JSON gives a discarded value; a file that could not be read
        // gets the same, so FromJson turns both away.
        const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false)
                                         : nlohmann::json(nlohmann::json::value_t::discarded);
        std::string why;
        const auto journal = RunJournal::FromJson(json, why);
        if (!journal) {
            line["accepted"] = false;
            line["refusal"] = "malformed";
            line["why"] = text ? why : "unreadable";
            unread += 1;
        } else {
            line.update(ResultJson(ReplayRun(*journal, tables)));
        }
        out << line.dump() << "\n";
    }
    return unread == 0 ? 0 : 1;
}

} // namespace zt
