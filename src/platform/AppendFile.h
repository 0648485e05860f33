#pragma once

#include "platform/DataFolder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class FileWriter;

// A file that only ever grows by whole lines: for a record that must reach the file before the game goes on
// (a choice the player made, before its outcome shows). Each line goes to the file with one write call
// before Append returns, so a process killed at any moment leaves it whole or not at all; the sync to
// storage follows at once, on the writer's thread when there is one (a power cut may then lose the last
// lines, a kill never does).
class AppendFile {
public:
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Replaces whatever file is at `path` (atomically: staged, synced, renamed) with one holding `firstLine`,
    // then opens it. nullptr when that fails (the old file stays as it was).
    static std::unique_ptr<AppendFile> Create(const std::string& path, std::string_view firstLine,
                                              FileWriter* writer = nullptr);
    // Opens the regular file at `path` to go on appending; a last line a kill cut short is cut off first.
    static std::unique_ptr<AppendFile> Open(const std::string& path, FileWriter* writer = nullptr);
    // The complete lines of the regular file at `path`, without their newlines (a last line without one was
    // cut short: it never counted); nullopt when nothing readable is there.
    static std::optional<std::vector<std::string>> ReadLines(const std::string& path);

    // `line` must hold no newline. False when the bytes did not reach the file (a full disk).
    bool Append(std::string_view line);
    // Waits until every line appended so far is synced.
    void Sync();
    const std::string& path() const { return path_; }

private:
    struct Handle;
    AppendFile(std::string path, std::shared_ptr<Handle> handle, FileWriter* writer);

    std::string path_;
    std::shared_ptr<Handle> handle_;
    FileWriter* writer_ = nullptr;
};

} // namespace zt
