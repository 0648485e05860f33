#pragma once

#include "battle/RunSnapshot.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zt {

class SaveStore;
class World;

// What a suspended run is checked against: it must fit the content tables of this build.
struct RunTables {
    std::size_t cardCount = 0;
    std::vector<int> monsterIDs; // by row
};

// The suspended run's file: a store of its own in the data folder, beside the profile, holding one snapshot
// of the run at the start of its latest player turn. Its "version" names the build and the layout of the
// keys; a file of another build, or one that is damaged or does not fit the tables, is never continued.
class SuspendedRun {
public:
    enum class Status { None, Ready, Unusable };
    struct Found {
        Status status = Status::None;
        RunSnapshot run;
        std::string why; // for the log, when unusable
    };

    // The build and key layout this game writes.
    static std::string Version();

    // Puts the snapshot into the store and saves it.
    static bool Write(SaveStore& store, const RunSnapshot& run);
    // Reads and checks the store's snapshot; the store is left as it is.
    static Found Read(SaveStore& store, const RunTables& tables);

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

    static constexpr const char* kUnusableNotice = "中断していたランは続けられませんでした";
};

} // namespace zt
