#pragma once

#include "platform/DataFolder.h"

#include <future>
#include <string>

namespace zt {

class FileWriter;
class Log;

// One file of the data folder, written whole and atomically each time it changes: on the host's writer
// thread when there is one (in order, so no synced write holds up a frame), else at once.
class WholeFileWrites {
public:
    WholeFileWrites(std::string path, Log& log, FileWriter* writer);

    void Write(std::string bytes);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    Log& log_;
    FileWriter* writer_;
    std::shared_future<WriteResult> lastWrite_; // the writer's latest, looked at before the next
};

} // namespace zt
