#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zt {

class Log;

// Looks an environment variable up; absent variables are nullopt. Injected so tests never see the real home.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> ProcessEnv(const std::string& name);

// Makes a company or product name usable as exactly one folder name. Separators and control characters
// become "_", broken UTF-8 bytes too; blanks around the name and leading dots go; the result is never
// empty, "." or "..", and is cut to a length that keeps the save file's name within the file system's limit.
std::string SanitizePathPart(std::string_view name);

// The player's data folder: $XDG_DATA_HOME/<company>/<product>/, else
// $HOME/.local/share/<company>/<product>/, else ./data/<company>/<product>/. The folders are created (private
// to the user); the path is returned with a trailing "/" even when creating them failed, so the failure
// surfaces, logged, at the first write.
std::string PreferencePath(std::string_view company, std::string_view product,
                           const EnvLookup& env = ProcessEnv);

// "<company>.<product>.savedata.json" with both names sanitised.
std::string SaveFileName(std::string_view company, std::string_view product);
// "<company>.<product>.suspended.json": the session in progress, beside the save file.
std::string SuspendFileName(std::string_view company, std::string_view product);

// True when anything is at the path.
bool FileExists(const std::string& path);
// What tells one version of a file from another without reading it: which file it is, its size and its last
// change. Two equal stamps mean nobody wrote, replaced or removed the file in between.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNanoseconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// nullopt when nothing is at the path or it is not a regular file.
std::optional<FileStamp> StampOf(const std::string& path);
// What is at the path, following symbolic links: a file is the only kind the game reads or replaces.
// TooLong: the path (or one of its names) is longer than the system allows, so nothing can ever be there.
enum class PathKind { Missing, File, Folder, Other, TooLong };
PathKind KindOf(const std::string& path);
// True when nothing is left at the path afterwards (a file that was never there counts as removed).
bool RemoveFile(const std::string& path);
// The whole file, or nullopt when it is missing or cannot be read. Only regular files are read: a FIFO or a
// device would block or never end.
std::optional<std::string> ReadFile(const std::string& path);
// Creates the folder and its missing parents.
bool MakeFolders(const std::string& path);

// Where an atomic write keeps the previous generation.
std::string BackupPathFor(const std::string& path);
// Whether a file name is one an atomic write of `path` stages its bytes under ("<name>.tmp-<random>"); each
// write takes a fresh name, so two writers never share one.
bool IsStagingNameFor(std::string_view fileName, const std::string& path);
// Removes staging files that a killed writer of `path` left behind; only safe while no other process writes
// it (the data folder's lock).
void RemoveLeftoverStaging(const std::string& path);

enum class KeepBackup { No, Yes };

struct WriteResult {
    bool ok = true;
    std::string error; // what went wrong, for the caller's log
    int code = 0;      // the errno of the failing call, so a full disk can be told from other failures

    bool DiskFull() const { return code == ENOSPC || code == EDQUOT; }
};

// How bytes reach an open file descriptor, with ::write's contract (short writes, -1 and errno). Empty means
// ::write itself; tests put a full disk behind it, which root cannot get from permission bits.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// Where a writer that saves the same file again and again keeps the file it reuses (see TryWriteFileAtomic).
std::string SparePathFor(const std::string& path);

// Replaces the file so that a crash at any moment leaves either the old or the new bytes: the bytes go to a
// staging file of a fresh name, created so that it never follows a symbolic link or opens an existing file,
// are synced to disk, then renamed over the file. With KeepBackup::Yes the old file is
// first hard-linked as BackupPathFor(path), so the live name is never missing. The parent folder is created
// if needed. On failure the old file is untouched and the temporary file removed.
//
// With `recycle` (and KeepBackup::Yes) the generation that drops out is not deleted but kept as
// SparePathFor(path), and the next write stages its bytes in that file instead of a new one: making and
// freeing a file costs the file system about as much as the synced write itself. The spare is written only
// while it is a regular file of one name (never a link, never a file with a second name such as a copy
// kept aside); otherwise a fresh staging file is made as above. A failed write leaves the spare behind as
// scratch, never the live file or its backup changed.
enum class RecycleSpare { No, Yes };
WriteResult TryWriteFileAtomic(const std::string& path, std::string_view bytes, KeepBackup keep,
                               const WriteCall& writeCall = {}, RecycleSpare recycle = RecycleSpare::No);
// The same, logging every failure; for files written rarely.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, Log& log,
                     KeepBackup keep = KeepBackup::No);

// The same for a file only the player's user may read (mode 0600 from the moment it exists, so no other
// user ever sees its bytes): an account's secret. No backup generation is kept.
bool WritePrivateFileAtomic(const std::string& path, std::string_view bytes, Log& log);

// Renames a file that could not be read to "<path>.broken-<stamp>" (then "-1", "-2"... if taken) without
// ever replacing an existing file. Returns the new name.
std::optional<std::string> MoveAside(const std::string& path, std::string_view stamp);
// Moves whatever is at the path and is no regular file (a folder, a FIFO, a device, a link of any kind, a
// link loop too) aside as MoveAside does; nullopt when nothing had to move or it could not be moved.
std::optional<std::string> MoveAsideIfNotFile(const std::string& path, std::string_view stamp);
// Keeps a copy of a file that did not read as a whole under "<path>.broken-<stamp>" (then "-1"...) before
// anything overwrites it, never replacing an existing file; the file itself stays. Returns the copy's name.
std::optional<std::string> CopyAside(const std::string& path, std::string_view stamp);

// An advisory lock on a data folder for as long as the object lives, so a second copy of the game on the same
// folder can be refused before it reads or writes anything there.
class FolderLock {
public:
    // Takes the lock on "<folder>/zartuga.lock". A folder where no lock file can be made (read-only, or no
    // folder at all) gives no lock but is not held elsewhere either: its writes fail on their own.
    static FolderLock Take(const std::string& folder);

    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another process holds the lock: a second copy of the game.
    bool heldElsewhere() const { return heldElsewhere_; }
    // Why the lock is not held, for the log.
    const std::string& error() const { return error_; }

private:
    FolderLock() = default;

    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string error_;
};

} // namespace zt
