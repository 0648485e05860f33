/*
 * Keeps a log of whole lines by giving each line, newline included, to a single write call on a
 * descriptor opened for appending. Create stages the first line as a complete file and then goes
 * through Open, which cuts off an unfinished tail before anything is appended. The descriptor sits
 * in a shared handle, so sync jobs queued on the writer can outlive the object that queued them.
 * Sync and the destructor wait by draining that writer, which must therefore outlive this object.
 */
#include "platform/AppendFile.h"

#include "platform/FileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

struct AppendFile::Handle {
    explicit Handle(int descriptor) : fd(descriptor) {}
    ~Handle() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // A copy would close the same descriptor a second time, by when the number may belong to
    // another file.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    int fd = -1;
};

AppendFile::AppendFile(std::string path, std::shared_ptr<Handle> handle, FileWriter* writer)
    : path_(std::move(path)), handle_(std::move(handle)), writer_(writer) {}

AppendFile::~AppendFile() {
    Sync();
}

std::unique_ptr<AppendFile> AppendFile::Create(const std::string& path, std::string_view firstLine,
                                               FileWriter* writer) {
    std::string bytes(firstLine);
    bytes += '\n';
    if (!TryWriteFileAtomic(path, bytes, KeepBackup::No).ok) {
        return nullptr;
    }
    return Open(path, writer);
}

std::unique_ptr<AppendFile> AppendFile::Open(const std::string& path, FileWriter* writer) {
    if (KindOf(path) != PathKind::File) {
        return nullptr;
    }
    // Never through a link, never blocking on something that is no file.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return nullptr;
    }
    // From here on the handle owns the descriptor, so the early returns below close it.
    auto handle = std::make_shared<Handle>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return nullptr;
    }
    // A line without its newline was being written when the process died: it never counted, and a line
    // appended behind it would be read as part of it.
    off_t end = info.st_size;
    char last = '\n';
    // Steps back to just behind the last newline: for "a\nbc" end goes from 4 to 2, and a file
    // without any newline is cut to nothing.
    while (end > 0 && ::pread(fd, &last, 1, end - 1) == 1 && last != '\n') {
        --end;
    }
    if (end != info.st_size && ::ftruncate(fd, end) != 0) {
        return nullptr;
    }
    return std::unique_ptr<AppendFile>(new AppendFile(path, std::move(handle), writer));
}

std::optional<std::vector<std::string>> AppendFile::ReadLines(const std::string& path) {
    const auto text = ReadFile(path);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Only text before a newline counts: "a\nbc" gives just "a", and an empty file gives an empty
    // list, not nullopt.
    for (std::size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', from)) {
        lines.emplace_back(text->substr(from, at - from));
        from = at + 1;
    }
    return lines;
}

bool AppendFile::Append(std::string_view line) {
    std::string bytes(line);
    bytes += '\n';
    const ssize_t written = ::write(handle_->fd, bytes.data(), bytes.size());
    if (written != ssize_t(bytes.size())) {
        if (written > 0) {
            // Half a line would be read as a damaged one: take it back.
            struct stat info {};
            if (::fstat(handle_->fd, &info) == 0) {
                // The size read here already includes the partial write: 6 bytes added to 100 read
                // as 106, and cutting 6 restores 100.
                const int ignored = ::ftruncate(handle_->fd, info.st_size - written);
                (void)ignored;
            }
        }
        return false;
    }
    if (writer_ == nullptr) {
        ::fdatasync(handle_->fd);
        return true;
    }
    // The job's own share of the handle keeps the descriptor open until the sync has run.
    writer_->Submit(std::function<bool()>([handle = handle_] { return ::fdatasync(handle->fd) == 0; }));
    return true;
}

void AppendFile::Sync() {
    if (writer_ != nullptr) {
        writer_->Drain();
    }
}

} // namespace zt
