/*
 * Keeps an exclusive flock on a file for as long as a FolderLock holds its descriptor, with Take
 * reporting failure in the returned object and moves handing the descriptor on so that one owner
 * closes it.
 */
#include "platform/DataFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace zt {

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing the descriptor releases the lock
    }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_), heldElsewhere_(other.heldElsewhere_), error_(std::move(other.error_)) {
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released first, or its descriptor would leak.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        heldElsewhere_ = other.heldElsewhere_;
        error_ = std::move(other.error_);
        other.fd_ = -1;
    }
    return *this;
}

FolderLock FolderLock::Take(const std::string& path) {
    FolderLock lock;
    // O_NOFOLLOW refuses a symbolic link at the path, O_CLOEXEC keeps the lock from living on in a
    // program started by exec, and O_NONBLOCK keeps the open from waiting on a FIFO.
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | kFlags, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        fd = ::open(path.c_str(), O_RDONLY | kFlags, 0600); // a read-only folder may still hold one
    }
    if (fd < 0) {
        lock.error_ =
            "ロックファイルを開けない: " + path + " (" + std::generic_category().message(errno) + ")";
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
        lock.heldElsewhere_ = errno == EWOULDBLOCK;
        lock.error_ = lock.heldElsewhere_ ? "ロックファイルは別のプロセスが使用中: " + path
                                          : "データフォルダをロックできない: " + path + " (" +
                                                std::generic_category().message(errno) + ")";
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    return lock;
}

} // namespace zt
