#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string>

namespace zt::test {

// A run as the game itself records it: the game's autoplay plays it headless (a seeded ranking run, or a
// day's challenge) and writes its journal; `floor` is the floor the game says the run reached. Such a run
// began without the server, so its journal is an offline one with the game's own seed.
struct RecordedRun {
    nlohmann::json journal;
    std::int64_t floor = 0;

    // The report body the game would send for it, claiming `claimed` (the run's own floor when negative).
    std::string Body(std::int64_t claimed = -1, const std::string& board = "") const {
        const std::string to = !board.empty() ? board : journal.contains("daily") ? "daily" : "ranking";
        return nlohmann::json{{"board", to}, {"floor", claimed < 0 ? floor : claimed}, {"journal", journal}}
            .dump();
    }
};

// Plays and records one run of autoplay with `options` in `folder`/`name` (made if missing). Throws when the
// game cannot.
inline RecordedRun RecordRun(const std::string& game, const std::string& folder, const std::string& name,
                             const std::string& options) {
    const std::filesystem::path dir = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(dir);
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + game + " autoplay " +
                                options + " --journal-dir " + dir.string() + " --data-dir " +
                                (dir / "data").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    const int status = pclose(pipe);
    // "run 1: failed wave 31  turns 145 ..."
    std::smatch wave;
    if (status != 0 || !std::regex_search(out, wave, std::regex("run 1: \\S+ wave +([0-9]+)"))) {
        throw std::runtime_error("the game did not play its run: " + out);
    }
    std::ifstream file(dir / "run-1.json");
    RecordedRun run;
    run.journal = nlohmann::json::parse(file, nullptr, false);
    if (run.journal.is_discarded()) {
        throw std::runtime_error("no journal in " + dir.string());
    }
    run.floor = std::stoll(wave[1].str());
    return run;
}

inline RecordedRun RecordRankingRun(const std::string& game, const std::string& folder, int seed) {
    return RecordRun(game, folder, "seed-" + std::to_string(seed),
                     "--dungeon ranking --seed " + std::to_string(seed));
}

// The day's challenge of `date` ("2027-01-04"), played from dungeon select as a player plays it.
inline RecordedRun RecordDailyRun(const std::string& game, const std::string& folder,
                                  const std::string& date) {
    return RecordRun(game, folder, "daily-" + date, "--daily --date " + date);
}

} // namespace zt::test
