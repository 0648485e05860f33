#pragma once

#include "platform/DataFolder.h"
#include "platform/FileWriter.h"
#include "platform/SaveFileEncoder.h"
#include "platform/SaveWriteQueue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class Log;

// The player's key/value store: strings in memory, written whole to one JSON file on Save.
//
// File: UTF-8 with a byte-order mark, then {"keys":[...],"values":[...]} without whitespace, pairs in the
// order in which the keys first entered the store (SaveFileEncoder.h). Every value is a string; numbers and
// lists are written as SaveValueText.h writes them, always with a point as decimal separator whatever the
// process locale.
//
// The file is read on first use (any Get, Set, HasKey or Save), once per store. A file that exists but
// cannot be read is moved aside under a dated name and the backup generation is loaded instead. A file that
// reads but not as a whole (a value that does not parse, a pair that is no pair of texts, a value its owner
// had to bring into range) is copied aside before the first save replaces it. Numbers written where their
// text belongs are read as that text. Anything but a regular file at the path is never read nor replaced.
class SaveStore {
public:
    using Entry = SaveEntry;

    // KeepBackup::No is for state that must never come back from an older generation (a backup file is
    // neither written nor read then).
    SaveStore(std::string filePath, Log& log, KeepBackup keep = KeepBackup::Yes);
    // Saves once if the store was opened, so the last changes of the session reach the file.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The stamp in the name of a broken file moved aside; the local time unless replaced.
    void SetNowText(std::function<std::string()> nowText) { nowText_ = std::move(nowText); }
    // How the file's bytes are written; ::write unless a test stands in a full disk.
    void SetWriteCall(WriteCall writeCall) { writeCall_ = std::move(writeCall); }
    const WriteCall& writeCall() const { return writeCall_; }
    // Hands the file writes to the writer's thread; nullptr (the default) writes in the calling thread. The
    // writer must outlive the store, which waits for its last write when destroyed.
    void SetWriter(FileWriter* writer);
    FileWriter* writer() const { return queue_.writer(); }
    // Called after every save that reached the file (the soak checks each one reads back); with a writer,
    // once that write is done and the store next looks (the next Save, Flush, Discard or SetAside).
    void SetAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }
    // Whether the file at `path` reads as a save file, as at start-up.
    static bool FileParses(const std::string& path, Log& log);
    // The pairs of the file at `path`, or nullopt when it is missing or does not read as a save file; for
    // callers that judge the values before they trust the file.
    static std::optional<std::vector<Entry>> ReadPairs(const std::string& path, Log& log);

    // Absent key: the default. Present but not a number (or out of range): 0, not the default, and the file
    // counts as damaged.
    // An empty key throws std::invalid_argument, here and in every Set.
    int GetInt(const std::string& key, int def);
    float GetFloat(const std::string& key, float def);
    // Absent key: the default. Present but not the list encoding: an empty list, so a damaged value never
    // hands the caller something that looks like real data of the wrong length.
    std::vector<int> GetIntList(const std::string& key, const std::vector<int>& def);

    // The value as it is stored, for values of the caller's own encoding; nullopt when absent.
    std::optional<std::string> GetText(const std::string& key);

    // Add or replace in memory only; the file changes on Save.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetIntList(const std::string& key, const std::vector<int>& value);
    void SetText(const std::string& key, std::string value);

    bool HasKey(const std::string& key);
    // The owner found a value it could not take as it stood (`key` is for the log): the file is copied aside
    // before the next save.
    void NoteDamage(const std::string& key);
    // Drops every key not listed, so keys nobody reads are not carried from save to save.
    void KeepOnly(const std::vector<std::string>& keys);
    // No save reaches the file any more; every Save fails with `reason`.
    void BlockSaving(const std::string& reason);
    // The store lives in memory only (a replay's world, which leaves no trace): every Save succeeds and
    // touches no file, so no failure is logged for a save that was never meant to be.
    void KeepInMemory() { inMemory_ = true; }
    // Whether saving was blocked (another copy of the game holds the folder, a broken file stays in place),
    // so files kept beside this one can hold back the same way.
    bool savingBlocked() const { return saveBlocked_; }
    // What the store holds now, in file order; does not open the store.
    std::vector<Entry> Entries() const { return entries_; }
    const std::string& FilePath() const { return filePath_; }

    // Replaces the file atomically, keeping the previous file as one backup generation. A failure is
    // logged once until a save succeeds again (a full disk says so), and the success after it once too; the
    // old file stays as it was and what the store holds reaches the file with the next save that works.
    // When nothing changed since the last save that worked and the file is still the one it wrote, the file
    // already holds every value: the save succeeds without writing (and the backup stays a generation that
    // differs). The generation before the backup is kept as the file's spare, whose space the next save
    // writes into (see TryWriteFileAtomic).
    //
    // With a writer the bytes are taken at once and written on its thread, one write after the other: Save
    // returns false only for a failure known by then (an earlier write, a blocked store), and a write's own
    // failure shows in failing() as soon as it is done. A save of values already on their way writes
    // nothing and fares as that write does.
    bool Save();
    // Waits for the write on its way, if any, and takes in its outcome (counts, log, SetAfterSave).
    void Flush();
    // Whether the last save failed: progress is then only in memory until a save works again.
    bool failing() const;
    // Saves whose outcome was taken in: Flush first for a count that includes the write on its way.
    int savesWritten() const { return savesWritten_; }
    int savesFailed() const { return savesFailed_; }

    // Forgets every entry and removes the file (and its backup and spare): nothing is written, at teardown
    // either, until a value is set again, and no earlier failed save is failing any more.
    void Discard();
    // Moves the file aside as a broken one (under a dated name) and forgets every entry; the new name, or
    // nullopt when there was no file or it could not be moved (it is removed then, so it is never read
    // again).
    std::optional<std::string> SetAside();
    // True when opening found a file it could not read and moved it aside.
    bool foundBroken() {
        Open();
        return foundBroken_;
    }

private:
    void Open();
    void SetAsideBrokenFile();
    void LoadBackup();
    bool KeepDamagedFile();
    // Every access goes through here: rejects empty keys and opens the store.
    std::vector<Entry>::iterator Locate(const std::string& key);
    const std::string* Find(const std::string& key);
    void Put(const std::string& key, std::string value);

    // Takes in the outcomes of the writes done (without waiting); Flush takes them all.
    void TakeFinished();
    bool Finish(const SaveOutcome& outcome);

    std::string filePath_;
    Log& log_;
    std::function<std::string()> nowText_;
    WriteCall writeCall_;
    std::function<void()> afterSave_;
    std::vector<Entry> entries_;
    bool opened_ = false;
    // Set when a broken file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
    bool inMemory_ = false;
    std::string blockReason_;
    bool failureReported_ = false;
    bool damaged_ = false;
    bool keptAside_ = false;
    bool failing_ = false;
    int savesWritten_ = 0;
    int savesFailed_ = 0;
    KeepBackup keep_ = KeepBackup::Yes;
    bool foundBroken_ = false;
    // Set by Discard: the teardown save would only write an empty file back.
    bool discarded_ = false;
    // Whether a value changed since the last save that reached the file, and that file as it was left.
    bool changed_ = true;
    std::optional<FileStamp> written_;
    SaveWriteQueue queue_;
};

} // namespace zt
