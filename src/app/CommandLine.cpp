/*
 * Turns the words after the program's name into a CommandLine, or into one error text. Parsing
 * goes in two passes: a loop reads the words from left to right and checks each value by itself,
 * then a row of checks after the loop compares options with the command and with each other.
 * Because of that split, options may stand before or after the command. The first error ends the
 * parse, and the caller gets an empty optional with the reason in the error string.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace zt {

namespace {

// The words accepted as a command. A new one also needs its place in the usage text and, if it
// takes no argument, in the list at the end of ParseCommandLine.
const char* const kCommands[] = {"play",   "autoplay", "check-content", "check-layout",
                                 "replay", "script",   "shots"};

bool IsCommand(const std::string& word) {
    for (const char* c : kCommands) {
        if (word == c) {
            return true;
        }
    }
    return false;
}

// Accepts plain decimal digits only: a sign, a blank, an empty text or a number beyond 64 bits is
// refused. The end pointer must reach the end of the text, so "12x" fails although 12 was read
// from it. In that case `out` has already been written, so callers must not use it after a false.
bool ParseU64(const std::string& text, std::uint64_t& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

} // namespace

// Kept by hand beside the parser: an option added to ParseCommandLine does not show up here by
// itself.
std::string UsageText() {
    return "usage: zartuga [COMMAND] [OPTIONS]\n"
           "\n"
           "commands:\n"
           "  play                    open the game window (the default)\n"
           "  autoplay [--runs N] [--dungeon normal|ranking] [--json] [--report-dir DIR]\n"
           "                          play whole runs headless and print what happened; with the "
           "setting\n"
           "                          leaderboard_url it signs in, reports its floors and waits for the "
           "answers,\n"
           "                          and --report-dir writes each report it sent into DIR\n"
           "  autoplay [--dungeon normal|ranking] --kill-at TURN[:STEPS]\n"
           "                          play one run and kill the process (SIGKILL) in turn TURN, after STEPS "
           "of\n"
           "                          the player's actions in it: the suspended run stays in the data "
           "folder\n"
           "  autoplay --continue [--json] [--kill-at TURN[:STEPS]]\n"
           "                          continue the suspended run from the top screen and play it to its end\n"
           "                          (or kill it again in turn TURN, STEPS actions after it went on)\n"
           "  autoplay --daily [--runs DAYS] [--kill-at TURN[:STEPS]] [--json]\n"
           "                          play the day's challenge from dungeon select (--date: its day), one a "
           "day\n"
           "                          for DAYS days; with --kill-at, one day's run killed as above\n"
           "  autoplay --career DAYS [--json]\n"
           "                          live a player's days headless through every screen, one line a day\n"
           "  autoplay ... --journal-dir DIR\n"
           "                          also write each finished run's journal to DIR/run-N.json\n"
           "  check-content           check the content tables and the resources they name\n"
           "  replay FILE|DIR         play journals again by the rules and print what each comes to\n"
           "  script FILE             run a UI script headless (see README: the script language)\n"
           "  shots DIR [--scene NAME]... [--size WxH]\n"
           "                          render screens offscreen into DIR, one PNG per screen; --size "
           "pictures\n"
           "                          them as a screen of that shape shows them (e.g. 390x844, 844x390)\n"
           "  check-layout [--size WxH]\n"
           "                          walk every screen and panel and list each text and button under the\n"
           "                          phone floors (text 31 layout px, buttons 122 x 122, 22 apart)\n"
           "\n"
           "options for every command:\n"
           "  --data-dir DIR          the player's data folder (default: the system's preference folder)\n"
           "  --settings FILE         the settings file (default: settings.json in the data folder)\n"
           "  --seed N                one seed for every random draw of the process\n"
           "  --resources DIR         look for resources in DIR first\n"
           "  --date YYYY-MM-DD       run on a fixed local date\n"
           "  --leaderboard-url URL   the leaderboard service instead of the setting leaderboard_url\n"
           "  --verbose               print the whole log to stderr\n"
           "  -h, --help              show this text\n";
}

// The error is written only on failure and is not cleared first, so it means something only when
// the result is empty.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    bool commandSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves `i` onto it, so the loop does not read it
        // again as a word of its own. The next word is taken even when it begins with a dash; only
        // a missing or empty one is refused. `a` stays bound to the option, which is why the
        // messages can still name it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help does not stop the loop: a bad option or value after it still ends in an error.
        if (a == "-h" || a == "--help") {
            cl.help = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
            cl.host.consoleLevel = LogLevel::Debug;
        } else if (a == "--data-dir") {
            if (!value(cl.host.dataDir)) {
                return std::nullopt;
            }
        } else if (a == "--settings") {
            if (!value(cl.host.settingsFile)) {
                return std::nullopt;
            }
        } else if (a == "--resources") {
            if (!value(cl.host.resourcesDir)) {
                return std::nullopt;
            }
        } else if (a == "--seed") {
            // Any 64-bit value will do, 0 included.
            std::uint64_t seed = 0;
            if (!value(v)) {
                return std::nullopt;
            }
            if (!ParseU64(v, seed)) {
                error = "bad value for --seed: " + v;
                return std::nullopt;
            }
            cl.host.seed = seed;
        } else if (a == "--date") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.host.date = ParseDate(v);
            if (!cl.host.date) {
                error = "bad value for --date: " + v + " (YYYY-MM-DD)";
                return std::nullopt;
            }
        } else if (a == "--runs") {
            std::uint64_t runs = 0;
            if (!value(v)) {
                return std::nullopt;
            }
            // The upper bound is tested while the number is still 64 bits wide, so the cast to int
            // below can't overflow. 0 is refused, as is anything above 1000000.
            if (!ParseU64(v, runs) || runs == 0 || runs > 1000000) {
                error = "bad value for --runs: " + v;
                return std::nullopt;
            }
            cl.runs = int(runs);
        } else if (a == "--career") {
            std::uint64_t days = 0;
            if (!value(v)) {
                return std::nullopt;
            }
            // 0 must not get through, because further down a careerDays of 0 means that no career
            // was asked for.
            if (!ParseU64(v, days) || days == 0 || days > 100000) {
                error = "bad value for --career: " + v;
                return std::nullopt;
            }
            cl.careerDays = int(days);
        } else if (a == "--dungeon") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (v != "normal" && v != "ranking") {
                error = "bad value for --dungeon: " + v + " (normal or ranking)";
                return std::nullopt;
            }
            cl.dungeon = v;
        } else if (a == "--json") {
            cl.json = true;
        } else if (a == "--continue") {
            cl.resume = true;
        } else if (a == "--daily") {
            cl.daily = true;
        } else if (a == "--kill-at") {
            if (!value(v)) {
                return std::nullopt;
            }
            // "7:3" gives turn 7 and 3 steps. Without a colon, substr(0, npos) is the whole text,
            // so "7" gives turn 7 and the steps stay 0. "7:" is refused because the part after the
            // colon is empty, and "0:3" because a turn of 0 stands for no kill at all.
            const std::size_t colon = v.find(':');
            std::uint64_t turn = 0;
            std::uint64_t steps = 0;
            if (!ParseU64(v.substr(0, colon), turn) || turn == 0 || turn > 100000 ||
                (colon != std::string::npos && (!ParseU64(v.substr(colon + 1), steps) || steps > 100000))) {
                error = "bad value for --kill-at: " + v + " (TURN or TURN:STEPS)";
                return std::nullopt;
            }
            cl.killTurn = int(turn);
            cl.killSteps = int(steps);
        } else if (a == "--size") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Splits at the first x: "390x844" gives 390 and 844. In "390x844x2" the second part
            // is "844x2", which is not a number, so it is refused. Both sides must lie between 100
            // and 8000.
            const std::size_t x = v.find('x');
            std::uint64_t w = 0;
            std::uint64_t h = 0;
            if (x == std::string::npos || !ParseU64(v.substr(0, x), w) || !ParseU64(v.substr(x + 1), h) ||
                w < 100 || h < 100 || w > 8000 || h > 8000) {
                error = "bad value for --size: " + v + " (WIDTHxHEIGHT, e.g. 390x844)";
                return std::nullopt;
            }
            cl.screenWidth = int(w);
            cl.screenHeight = int(h);
        } else if (a == "--journal-dir") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.journalDir = v;
        } else if (a == "--leaderboard-url") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!IsLeaderboardAddress(v)) {
                error = "bad value for --leaderboard-url: " + v + " (https, or http on this machine)";
                return std::nullopt;
            }
            cl.host.leaderboardUrl = v;
        } else if (a == "--report-dir") {
            if (!value(cl.host.reportDir)) {
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(v)) {
                return std::nullopt;
            }
            // May be given several times; the names are kept in the order they were given.
            cl.scenes.push_back(v);
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else if (!commandSeen && IsCommand(a)) {
            cl.command = a;
            commandSeen = true;
        } else if (!commandSeen) {
            error = "unknown command " + a;
            return std::nullopt;
        } else {
            cl.arguments.push_back(a);
        }
    }
    // Returned ahead of the checks below, so that asking for help with a half-finished command,
    // such as "replay --help", gives help and not a complaint about the missing argument.
    if (cl.help) {
        return cl;
    }
    // From here on the whole line has been read, and a width above 0 shows that --size was given.
    // An option that would have no effect on the chosen command is refused rather than passed
    // over.
    if (cl.screenWidth > 0 && cl.command != "shots" && cl.command != "check-layout" &&
        cl.command != "script") {
        error = "--size belongs to shots, check-layout and script";
        return std::nullopt;
    }
    if (!cl.scenes.empty() && cl.command != "shots") {
        error = "--scene belongs to shots";
        return std::nullopt;
    }
    // A career is turned away too, because journals are written per finished run.
    if (!cl.journalDir.empty() && (cl.command != "autoplay" || cl.careerDays > 0)) {
        error = "--journal-dir belongs to autoplay of runs";
        return std::nullopt;
    }
    if (!cl.host.reportDir.empty() && cl.command != "autoplay") {
        error = "--report-dir belongs to autoplay";
        return std::nullopt;
    }
    if (cl.careerDays > 0 && cl.command != "autoplay") {
        error = "--career belongs to autoplay";
        return std::nullopt;
    }
    // A kill or a continue concerns a single run, so any run count but 1 is refused. This holds
    // for --daily as well: "--daily --runs 3 --kill-at 5" stops here. The two may be given
    // together, to continue a run and kill it again.
    if ((cl.killTurn > 0 || cl.resume) && (cl.command != "autoplay" || cl.careerDays > 0 || cl.runs != 1)) {
        error = "--kill-at and --continue belong to autoplay of one run";
        return std::nullopt;
    }
    // The test is on the dungeon's value and not on whether the option was given, so "--daily
    // --dungeon normal" passes while "ranking" does not.
    if (cl.daily && (cl.command != "autoplay" || cl.careerDays > 0 || cl.resume || cl.dungeon != "normal")) {
        error = "--daily belongs to autoplay of runs (not with --career, --continue or --dungeon)";
        return std::nullopt;
    }
    // The commands listed here take no argument; replay, script and shots take exactly one, their
    // file or folder. The count must match exactly, so "shots" alone and "shots a b" both fail.
    const bool bare = cl.command == "play" || cl.command == "autoplay" || cl.command == "check-content" ||
                      cl.command == "check-layout";
    const std::size_t wanted = bare ? 0 : 1;
    if (cl.arguments.size() != wanted) {
        error = cl.command + (wanted == 0 ? " takes no arguments" : " takes one argument");
        return std::nullopt;
    }
    return cl;
}

} // namespace zt
