#pragma once

#include "platform/Clock.h"
#include "platform/PlatformServices.h"
#include "services/WholeFileWrites.h"

#include <optional>
#include <string>
#include <string_view>

namespace zt {

class FileWriter;
class Log;

// Seeds the leaderboard service handed out for runs not begun yet (POST /v1/runs): at most one for the next
// ranked run and one for a day's challenge, so a run begins on one at once instead of waiting for the
// network. Kept in the data folder ("<company>.<product>.issued-runs.json") with the server and player they
// were issued to, so one fetched before the game closed is still there at the next start and never goes to
// another account. A seed leaves the file as a run takes it, written in the same order as every other write
// of the host's writer, long before the run's journal is begun (its first turn), so a run that can be
// continued never leaves its seed behind for a second one; the service refuses a seed used twice anyway.
class IssuedRuns {
public:
    static std::string FileName(std::string_view company, std::string_view product);
    // "{"run": "<id>", "seed": "<decimal>"}" as the service answers it (a daily answer's date aside);
    // nullopt for anything else.
    static std::optional<IssuedRun> FromAnswer(std::string_view body);

    // Reads what an earlier start left for this server; a file that does not read, or another server's, is
    // moved aside (logged). An empty path keeps the seeds in memory only.
    IssuedRuns(std::string path, const std::string& server, Log& log, FileWriter* writer = nullptr);

    // The account the seeds are for: whatever is held for another player is dropped.
    void BelongTo(const std::string& player);

    bool HasRanking() const { return ranking_.has_value(); }
    const std::optional<IssuedRun>& ranking() const { return ranking_; }
    // None held for `today` and today's not taken yet.
    bool WantsDaily(const LocalDate& today) const;
    void KeepRanking(IssuedRun run);
    void KeepDaily(IssuedRun run, const LocalDate& date);
    std::optional<IssuedRun> TakeRanking();
    // Only the one issued for `date`; one of another day is dropped.
    std::optional<IssuedRun> TakeDaily(const LocalDate& date);

private:
    void Load(const std::string& server);
    void Save();

    Log& log_;
    WholeFileWrites file_;
    std::string server_;
    std::string player_;
    std::optional<IssuedRun> ranking_;
    std::optional<IssuedRun> daily_;
    std::optional<LocalDate> dailyDate_;
    std::optional<LocalDate> dailyTaken_; // the last day whose challenge took its seed
};

} // namespace zt
