#pragma once

#include "services/WholeFileWrites.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace zt {

class FileWriter;
class Log;

// Score reports the service has not answered yet, oldest first, kept in the data folder
// ("<company>.<product>.pending-reports.json") from before they are first sent until the service accepts or
// refuses them, so a report that meets no network, a busy server or a closed game is sent again later instead
// of lost. Every change is written at once, atomically.
class PendingReports {
public:
    // Past this many the oldest goes: the file stays small on a device that never comes online.
    static constexpr std::size_t kMaxReports = 100;

    static std::string FileName(std::string_view company, std::string_view product);

    // Reads what an earlier run left; a file that does not read is moved aside (logged) and the queue begins
    // empty. With a writer the synced writes run on its thread, in order, so none holds up a frame.
    PendingReports(std::string path, Log& log, FileWriter* writer = nullptr);

    // `body` is the JSON text of one report.
    void Add(std::string body);
    void DropFront();
    bool empty() const { return reports_.empty(); }
    std::size_t size() const { return reports_.size(); }
    const std::string& front() const { return reports_.front(); }
    const std::string& path() const { return file_.path(); }

private:
    void Load();
    void Save();

    Log& log_;
    WholeFileWrites file_;
    std::deque<std::string> reports_;
};

} // namespace zt
