/*
 * Sends each message to the kept lines, stderr and the open file under one mutex, then to a copy
 * of the listener. The console threshold limits stderr alone. Opening a file replaces the previous
 * one, and if that fails, logging goes on without a file.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

Log::~Log() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool Log::OpenFile(const std::string& path) {
    const std::lock_guard lock(mutex_);
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = nullptr;
    // Appends to a regular file only: a FIFO would block the start-up until someone reads it, and a planted
    // link would have the game write into a file that is not its log.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd < 0) {
        return false;
    }
    // A FIFO that already has a reader opens without blocking, so the type is checked too;
    // O_NONBLOCK is cleared once the open is past.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    file_ = ::fdopen(fd, "a");
    // On success the stream owns the descriptor and fclose closes both; on failure it is still
    // ours to close.
    if (file_ == nullptr) {
        ::close(fd);
    }
    return file_ != nullptr;
}

void Log::Write(LogLevel level, std::string_view message) {
    std::function<void(LogLevel, std::string_view)> listener;
    {
        const std::lock_guard lock(mutex_);
        // Lines past 10000 still go out, but Contains cannot find them.
        if (keepLines_ && lines_.size() < 10000) {
            lines_.emplace_back(message);
        }
        if (level >= consoleLevel_) {
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(message.size()), message.data());
        }
        if (file_ != nullptr) {
            std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level), int(message.size()), message.data());
            // Flushed per line, so a later crash does not lose it in the stream's buffer.
            std::fflush(file_);
        }
        // Copied under the lock, so SetListener may replace it during the call.
        listener = listener_;
    }
    if (listener) {
        listener(level, message);
    }
}

void Log::WarningOnce(const std::string& key, std::string_view message) {
    bool first = false;
    {
        // Released before Warning, because Write locks the same non-recursive mutex.
        const std::lock_guard lock(mutex_);
        first = once_.insert(key).second;
    }
    if (first) {
        Warning(message);
    }
}

bool Log::Contains(std::string_view text) const {
    const std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace zt
