#pragma once

#include "battle/RunEnd.h"
#include "battle/RunJournal.h"
#include "battle/RunSnapshot.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class AppendFile;
class GameData;
class SaveStore;
class World;

// What a suspended run is checked against: it must fit the content tables of this build.
struct RunTables {
    std::size_t cardCount = 0;
    std::vector<int> monsterIDs; // by row
};

// What the profile says of the run in progress, which a suspended run must agree with.
struct RunLedger {
    int runID = 0;
    int runMark = 0;
    int lastRunID = 0;
    int endedRunID = 0;

    static RunLedger Of(const GameData& profile);
};

// The suspended run: two files in the data folder, beside the profile. The store (".suspended.json") holds
// one snapshot of the run at the start of its latest player turn, with how many choices the run had made by
// then; the journal (".suspended.choices") holds the run's start on its first line and then every choice of
// the player, one line each, appended before the rules answer it. Going on means the snapshot, then the
// choices made after it, taken again. The store's "version" names the build and the layout of the keys; a
// file of another build, or one that is damaged or does not fit the tables, is never continued, and neither
// is one that is not the run the profile names at the point it names or later (a copy brought back, a file
// of another folder, a run that already ended).
class SuspendedRun {
public:
    enum class Status { None, Ready, Unusable, Stale, Ended };
    struct Found {
        Status status = Status::None;
        RunSnapshot run;
        std::string why; // for the log, when unusable
        // The whole journal (its start and every choice) and where the snapshot stands in it.
        RunJournal journal;
        int runID = 0;
        std::size_t mark = 0;
        bool fromStart = false;    // no snapshot reached the file: the run goes on from its start
        std::optional<RunEnd> end; // the run ended; what is left is applying that end
    };

    // The build and key layout this game writes.
    static std::string Version();

    // Puts the snapshot into the store and saves it.
    static bool Write(SaveStore& store, const RunSnapshot& run);
    // Reads and checks the store's snapshot; the store is left as it is.
    static Found Read(SaveStore& store, const RunTables& tables);
    // Reads the snapshot and the journal of `choicesPath` together and checks them against each other, the
    // tables, the data folder (FolderName) and, when given, the profile's ledger.
    static Found ReadRun(SaveStore& store, const std::string& choicesPath, const RunTables& tables,
                         const std::string& folder, const std::optional<RunLedger>& ledger);

    // The journal file beside the suspended run's store file.
    static std::string ChoicesPath(const std::string& storePath);
    // A stable name for a data folder: a run goes on only in the folder it was played in.
    static std::string FolderName(const std::string& dataFolder);
    // The journal file's first line, and the lines that end it.
    static std::string HeaderLine(const RunJournal& journal, int runID, const std::string& folder);
    static std::string EndLine(const RunEnd& end);
    static constexpr const char* kGivenUpLine = "G";

    // The tables of the running game (from the registered table holders).
    static RunTables TablesOf();
    // The run the world's suspend store holds, if it can go on. A file that cannot is moved aside (its name
    // and the reason go to the log) and `notice` gets the one line that tells the player.
    static Found Check(World& world, std::string& notice);
    // True when the world keeps suspended runs and one is waiting; an unusable file is set aside as in Check.
    static bool Waiting(World& world, std::string& notice);
    // The player gave the waiting run up: from now on it is only ever ended, never continued (closing the
    // game before its result was shown changes nothing of that).
    static bool MarkGivenUp(World& world);
    // Removes the suspended run (it ended).
    static void Discard(World& world);
    // Finishes a run whose end reached the journal: applies it to the profile and the run log unless they
    // have it, then removes the suspended run. True when it could (the profile is there).
    static bool FinishEnd(World& world, int runID, const RunEnd& end);

    static constexpr const char* kUnusableNotice = "中断していたランは続けられませんでした";
};

} // namespace zt
