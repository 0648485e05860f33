#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

enum class LogLevel { Debug, Info, Warning, Error };

// The diagnostic log: lines go to stderr (from a threshold) and to an optional file. Any thread may write:
// each line goes out whole, never interleaved with another's (the listener is called outside the lock, so
// it may log in turn). Lines() is for a test that reads once the writers are done.
class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void SetConsoleLevel(LogLevel level) {
        const std::lock_guard lock(mutex_);
        consoleLevel_ = level;
    }
    bool OpenFile(const std::string& path);
    void Write(LogLevel level, std::string_view message);
    void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    void Info(std::string_view m) { Write(LogLevel::Info, m); }
    void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    void Error(std::string_view m) { Write(LogLevel::Error, m); }
    // Writes a message once per key for the life of the log (a missing picture asked for every frame).
    void WarningOnce(const std::string& key, std::string_view message);

    // Tests watch the log through this; every line is handed over whatever its level.
    void SetListener(std::function<void(LogLevel, std::string_view)> listener) {
        const std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void KeepLines(bool keep) {
        const std::lock_guard lock(mutex_);
        keepLines_ = keep;
    }

private:
    mutable std::mutex mutex_;
    LogLevel consoleLevel_ = LogLevel::Warning;
    std::FILE* file_ = nullptr;
    std::set<std::string> once_;
    std::function<void(LogLevel, std::string_view)> listener_;
    std::vector<std::string> lines_;
    bool keepLines_ = true;
};

const char* LogLevelName(LogLevel level);

} // namespace zt
