#pragma once

#include "platform/Component.h"
#include "record/RunHistory.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace zt {

class SaveStore;

// The run log: every run that ends is added here and written at once to a file of its own beside the save
// file (through a save store of its own, so its writes are atomic too). The profile's file never holds it.
// One instance for the process, made with the other process-wide services.
//
// A log that cannot be read, or whose runs or totals are not what they should be, is moved aside and a fresh
// one begun, with one log line; a log written by a newer build is read as far as it is understood.
class RunLog : public Component {
public:
    static inline Ref<RunLog> instanceRL;
    static constexpr int kVersion = 1;
    // A file beyond this size is set aside unread, as a broken one is. 500 runs of the longest ranking runs
    // come to well under a megabyte.
    static constexpr std::int64_t kLargestFile = 8 << 20;

    RunLog();
    ~RunLog() override;

    void Awake() override;

    const RunHistory& history() const { return history_; }
    // Stamps the run with the clock's date and time, adds it and writes the file. The run's number. A run
    // that carries the battle's run number ("runID" among its extra members) is added once: recording it
    // again answers the number it was logged under.
    int Record(RunRecord run);
    static int RunIdOf(const RunRecord& run);
    // Gold paid for a logged run after it ended (the doubled reward); written at once.
    void AddGold(int number, int gold);
    const std::string& filePath() const { return path_; }
    // Whether the last run or gold logged did not reach the file (it is kept in memory for this session).
    bool failing() const;
    // Waits for the write on its way, so the counts below include it.
    void Flush();
    // Saves of the log that reached the file, and those that did not (a log that may not be written counts
    // each run it could not keep).
    int savesWritten() const;
    int savesFailed() const;

    // "<name>.history.json" beside a save file "<name>.savedata.json" (or any "<name>.json").
    static std::string PathFor(const std::string& savePath);

private:
    void Load();
    // `what` names the file in the log line: a broken log, one far too large.
    void SetAside(const std::string& what);
    void Save();
    // Keeps `encoded_` beside the history's runs, encoding only what changed.
    void Encode(std::size_t from);

    RunHistory history_;
    // Each kept run's JSON text: a run never changes once logged (but for late gold), so a save only joins
    // them instead of encoding the whole log again.
    std::deque<std::string> encoded_;
    std::string path_;
    std::unique_ptr<SaveStore> store_;
    // Set when a damaged log could not be moved aside: writing would destroy it.
    bool blocked_ = false;
    bool failing_ = false;
    int blockedSaves_ = 0;
};

} // namespace zt
