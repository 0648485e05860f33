#pragma once

#include "app/GameHost.h"

#include <optional>
#include <string>
#include <vector>

namespace zt {

// The parsed command line: a subcommand, its arguments, and the options every subcommand shares.
struct CommandLine {
    std::string command = "play";
    std::vector<std::string> arguments;
    std::vector<std::string> scenes; // shots --scene NAME
    int screenWidth = 0;             // --size WxH: the screen pictured or checked; 0 for 9:16
    int screenHeight = 0;
    HostOptions host;
    int runs = 1;
    int careerDays = 0; // autoplay --career DAYS
    std::string dungeon = "normal";
    std::string journalDir; // autoplay --journal-dir DIR: each finished run's journal as a JSON file
    bool json = false;
    int killTurn = 0;    // autoplay --kill-at TURN[:STEPS]: the process kills itself in that turn
    int killSteps = 0;   // ... after this many of the player's actions in it
    bool resume = false; // autoplay --continue: the suspended run, through the top screen's offer
    bool daily = false;  // autoplay --daily: the day's challenge, through dungeon select
    bool help = false;
    bool verbose = false;
};

// Parses argv; on a bad option or value fills `error` with one line and returns nullopt.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

} // namespace zt
