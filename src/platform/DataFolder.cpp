#include "platform/DataFolder.h"

#include "platform/Log.h"
#include "platform/TextTrim.h"
#include "platform/Utf8.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zt {

namespace {

// Company and product each stay well below NAME_MAX (255 bytes) together with ".savedata.json" and the
// ".broken-YYYYMMDD-HHMMSS-N" suffix a damaged save may get.
constexpr std::size_t kMaxPartBytes = 100;

// Closes the descriptor on every path out of a function.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Valid() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Close reports late write errors (network file systems), so a writer must look at its result.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string ReplaceUnsafe(std::string_view name) {
    std::string out;
    while (!name.empty()) {
        const Utf8Char c = ReadUtf8Char(name);
        const bool unsafe = !c.valid || IsControl(c.codePoint) || c.codePoint == '/' || c.codePoint == '\\';
        out.append(unsafe ? "_" : name.substr(0, c.length));
        name.remove_prefix(c.valid ? c.length : 1); // each broken byte becomes its own "_"
    }
    return out;
}

// Hidden names ("." and ".." included) would vanish from the player's file manager or leave the folder.
std::string_view StripLeadingDots(std::string_view text) {
    while (text.starts_with('.') || text.starts_with(' ') || text.starts_with(kIdeographicSpace)) {
        text.remove_prefix(text.starts_with(kIdeographicSpace) ? kIdeographicSpace.size() : 1);
    }
    return text;
}

// Cuts valid UTF-8 without splitting a character.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string DataBase(const EnvLookup& env) {
    // Relative or empty XDG_DATA_HOME is invalid and to be ignored.
    if (const auto xdg = env("XDG_DATA_HOME"); xdg && xdg->starts_with('/')) {
        return WithSlash(*xdg);
    }
    if (const auto home = env("HOME"); home && !home->empty()) {
        return WithSlash(*home) + ".local/share/";
    }
    return "./data/";
}

bool MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) {
        return true;
    }
    if (errno != EEXIST) {
        return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return true;
    }
    errno = ENOTDIR;
    return false;
}

std::string ParentFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads errno, so it must come right after the failing call.
WriteResult Failure(std::string_view what, const std::string& path) {
    const int code = errno;
    return {false, std::string(what) + ": " + path + " (" + std::generic_category().message(code) + ")",
            code};
}

ssize_t Write(const WriteCall& writeCall, int fd, std::string_view bytes) {
    return writeCall ? writeCall(fd, bytes.data(), bytes.size()) : ::write(fd, bytes.data(), bytes.size());
}

// Writes all of `bytes`, again after an interrupted or short write; false with errno set when that fails (a
// write that takes nothing is a full disk).
bool WriteAll(const WriteCall& writeCall, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = Write(writeCall, fd, bytes);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A fresh name beside `path` for staging its next bytes.
std::string StagingName(const std::string& path) {
    static thread_local std::mt19937_64 engine{std::random_device{}() ^ std::uint64_t(::getpid())};
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = path + ".tmp-";
    for (int i = 0; i < 12; ++i) {
        name += kDigits[engine() % kDigits.size()];
    }
    return name;
}

// Creates a staging file that did not exist before; O_EXCL with O_NOFOLLOW refuses a planted link.
int CreateStaging(const std::string& path, std::string& staged, mode_t mode = 0644) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        staged = StagingName(path);
        const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The end of every synced write: the bytes on disk, then the descriptor closed (whose result reports late
// write errors).
WriteResult SyncAndClose(FileHandle& file, const std::string& name) {
    if (::fsync(file.Get()) != 0) {
        return Failure("ディスクに同期できない", name);
    }
    if (file.Close() != 0) {
        return Failure("閉じられない", name);
    }
    return {};
}

// Writes a fresh staging file for `path` and syncs it. `staged` names the file once it was created, also on a
// later failure, so the caller can remove it; it stays empty when nothing was created.
WriteResult WriteStaged(const std::string& path, std::string_view bytes, std::string& staged,
                        const WriteCall& writeCall = {}, mode_t mode = 0644) {
    FileHandle file(CreateStaging(path, staged, mode));
    if (!file.Valid()) {
        WriteResult failed = Failure("書き込み用に開けない", staged);
        staged.clear();
        return failed;
    }
    if (!WriteAll(writeCall, file.Get(), bytes)) {
        return Failure("書き込めない", staged);
    }
    return SyncAndClose(file, staged);
}

// The browser's files live in memory and are copied whole to its storage after every change, so a spare
// would cost a third copy there and save nothing.
#ifdef __EMSCRIPTEN__
constexpr bool kSparesPay = false;
#else
constexpr bool kSparesPay = true;
#endif

// Writes `bytes` over the spare file and syncs it; `usable` says whether the spare was one to write (when
// it is false nothing was written).
WriteResult WriteSpare(const std::string& spare, std::string_view bytes, const WriteCall& writeCall,
                       bool& usable) {
    FileHandle file(::open(spare.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    usable = file.Valid() && ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
    if (!usable) {
        return Failure("再利用できない", spare);
    }
    if (!WriteAll(writeCall, file.Get(), bytes)) {
        return Failure("書き込めない", spare);
    }
    // Cut after writing: cut first, the file system would free the blocks only to take them again.
    if (::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0) {
        return Failure("長さを合わせられない", spare);
    }
    return SyncAndClose(file, spare);
}

// Without this the rename itself may be lost on power failure; there is nothing to do if it fails.
void SyncFolder(const std::string& folder) {
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.Valid()) {
        ::fsync(handle.Get());
    }
}

// Best effort: a missing backup must not stop the save itself. The generation that drops out is moved to
// `dropped` when it is given (a fresh staging name), else removed.
void KeepPreviousGeneration(const std::string& path, std::string* dropped = nullptr) {
    if (!FileExists(path)) {
        return;
    }
    const std::string backup = BackupPathFor(path);
    if (dropped != nullptr) {
        *dropped = StagingName(path);
        if (::rename(backup.c_str(), dropped->c_str()) != 0) {
            dropped->clear();
        }
    }
    ::unlink(backup.c_str());
    if (::link(path.c_str(), backup.c_str()) == 0) {
        return;
    }
    // File systems without hard links get a copy; the live file stays where it is either way.
    const auto previous = ReadFile(path);
    std::string staged;
    if (previous && WriteStaged(backup, *previous, staged).ok &&
        ::rename(staged.c_str(), backup.c_str()) == 0) {
        return;
    }
    if (!staged.empty()) {
        ::unlink(staged.c_str());
    }
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE // Linux; other C libraries (the browser's among them) have no renameat2
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
#endif
    // The file system cannot refuse to replace; checking first is the best left.
    if (FileExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::optional<std::string> ProcessEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::string SanitizePathPart(std::string_view name) {
    const std::string replaced = ReplaceUnsafe(TrimAsciiWhitespaceAndIdeographicSpace(name));
    const std::string_view kept =
        TrimAsciiWhitespaceAndIdeographicSpace(CutUtf8(StripLeadingDots(replaced), kMaxPartBytes));
    return kept.empty() ? "_" : std::string(kept);
}

std::string PreferencePath(std::string_view company, std::string_view product, const EnvLookup& env) {
    const std::string path =
        DataBase(env) + SanitizePathPart(company) + "/" + SanitizePathPart(product) + "/";
    MakeFolders(path);
    return path;
}

std::string SaveFileName(std::string_view company, std::string_view product) {
    return SanitizePathPart(company) + "." + SanitizePathPart(product) + ".savedata.json";
}

std::string SuspendFileName(std::string_view company, std::string_view product) {
    return SanitizePathPart(company) + "." + SanitizePathPart(product) + ".suspended.json";
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    const auto nanoseconds = [](const timespec& t) {
        return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return FileStamp{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size),
                     nanoseconds(info.st_ctim), nanoseconds(info.st_mtim)};
}

PathKind KindOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing
               : errno == ENAMETOOLONG             ? PathKind::TooLong
                                                   : PathKind::Other;
    }
    return S_ISREG(info.st_mode)   ? PathKind::File
           : S_ISDIR(info.st_mode) ? PathKind::Folder
                                   : PathKind::Other;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::optional<std::string> ReadFile(const std::string& path) {
    // Non-blocking so that opening a FIFO returns at once; the check below then refuses it.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer.data(), buffer.size());
        if (count > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(count));
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

bool MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && prefix.back() != '/' && !MakeFolder(prefix)) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

std::string BackupPathFor(const std::string& path) {
    return path + ".bak";
}

std::string SparePathFor(const std::string& path) {
    return path + ".spare";
}

WriteResult TryWriteFileAtomic(const std::string& path, std::string_view bytes, KeepBackup keep,
                               const WriteCall& writeCall, RecycleSpare recycle) {
    const std::string folder = ParentFolder(path);
    if (!MakeFolders(folder)) {
        return Failure("フォルダを作れない", folder);
    }
    const bool recycling = kSparesPay && recycle == RecycleSpare::Yes && keep == KeepBackup::Yes;
    const std::string spare = recycling ? SparePathFor(path) : std::string();
    std::string staged;
    if (recycling && KindOf(spare) != PathKind::Missing) {
        bool usable = false;
        const WriteResult written = WriteSpare(spare, bytes, writeCall, usable);
        if (written.ok) {
            staged = spare;
        } else if (usable) {
            return written; // scratch, as it was: the live file and its backup are untouched
        } else {
            ::unlink(spare.c_str()); // not ours to write into; unlinking one name never touches another
        }
    }
    if (staged.empty()) {
        if (WriteResult written = WriteStaged(path, bytes, staged, writeCall); !written.ok) {
            if (!staged.empty()) {
                ::unlink(staged.c_str());
            }
            return written;
        }
    }
    std::string dropped;
    if (keep == KeepBackup::Yes) {
        KeepPreviousGeneration(path, recycling ? &dropped : nullptr);
    }
    if (::rename(staged.c_str(), path.c_str()) != 0) {
        WriteResult failed = Failure("置き換えられない", path);
        if (staged != spare) {
            ::unlink(staged.c_str());
        }
        if (!dropped.empty()) {
            ::unlink(dropped.c_str());
        }
        return failed;
    }
    // The spare's name is free now (it became the live file) or held by a file that was no spare to use.
    if (!dropped.empty() && ::rename(dropped.c_str(), spare.c_str()) != 0) {
        ::unlink(dropped.c_str());
    }
    SyncFolder(folder);
    return {};
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, Log& log, KeepBackup keep) {
    const WriteResult result = TryWriteFileAtomic(path, bytes, keep);
    if (!result.ok) {
        log.Error("ファイル保存失敗: " + result.error);
    }
    return result.ok;
}

bool WritePrivateFileAtomic(const std::string& path, std::string_view bytes, Log& log) {
    const std::string folder = ParentFolder(path);
    std::string staged;
    WriteResult result = MakeFolders(folder) ? WriteStaged(path, bytes, staged, {}, 0600)
                                             : Failure("フォルダを作れない", folder);
    if (result.ok && ::rename(staged.c_str(), path.c_str()) != 0) {
        result = Failure("置き換えられない", path);
    }
    if (!result.ok) {
        if (!staged.empty()) {
            ::unlink(staged.c_str());
        }
        log.Error("ファイル保存失敗: " + result.error);
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> MoveAside(const std::string& path, std::string_view stamp) {
    const std::string base = path + ".broken-" + std::string(stamp);
    for (int counter = 0; counter < 1000; ++counter) {
        const std::string target = counter == 0 ? base : base + "-" + std::to_string(counter);
        if (RenameNoReplace(path, target)) {
            return target;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> MoveAsideIfNotFile(const std::string& path, std::string_view stamp) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return MoveAside(path, stamp);
}

bool IsStagingNameFor(std::string_view fileName, const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string own = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    return fileName.size() > own.size() && fileName.starts_with(own);
}

void RemoveLeftoverStaging(const std::string& path) {
    const std::string folder = ParentFolder(path);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        if (IsStagingNameFor(entry->d_name, path)) {
            leftovers.push_back(folder + "/" + entry->d_name);
        }
    }
    ::closedir(listing);
    for (const std::string& leftover : leftovers) {
        ::unlink(leftover.c_str());
    }
}

std::optional<std::string> CopyAside(const std::string& path, std::string_view stamp) {
    const std::string base = path + ".broken-" + std::string(stamp);
    std::optional<std::string> bytes;
    for (int counter = 0; counter < 1000; ++counter) {
        const std::string target = counter == 0 ? base : base + "-" + std::to_string(counter);
        // A second name for the same bytes; link never replaces an existing file.
        if (::link(path.c_str(), target.c_str()) == 0) {
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        // File systems without hard links get a copy, staged and renamed without replacing.
        if (!bytes && !(bytes = ReadFile(path))) {
            return std::nullopt;
        }
        std::string staged;
        if (!WriteStaged(target, *bytes, staged).ok) {
            if (!staged.empty()) {
                ::unlink(staged.c_str());
            }
            return std::nullopt;
        }
        if (RenameNoReplace(staged, target)) {
            return target;
        }
        const int failure = errno;
        ::unlink(staged.c_str());
        if (failure != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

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

FolderLock FolderLock::Take(const std::string& folder) {
    FolderLock lock;
    const std::string path = WithSlash(folder) + "zartuga.lock";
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
        lock.heldElsewhere_ = errno == EWOULDBLOCK;
        lock.error_ = lock.heldElsewhere_ ? "別のザルトゥーガがこのデータフォルダを使用中: " + folder
                                          : "データフォルダをロックできない: " + path + " (" +
                                                std::generic_category().message(errno) + ")";
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    return lock;
}

} // namespace zt
