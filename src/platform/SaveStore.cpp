#include "platform/SaveStore.h"

#include "platform/DataFolder.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"
#include "platform/SaveFileEncoder.h"
#include "platform/SaveFileReader.h"
#include "platform/SaveValueText.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_set>

namespace zt {

namespace {

void CheckKey(const std::string& key) {
    if (key.empty()) {
        throw std::invalid_argument("save store keys must not be empty");
    }
}

} // namespace

SaveStore::SaveStore(std::string filePath, Log& log, KeepBackup keep)
    : filePath_(std::move(filePath)), log_(log), nowText_(LocalTimeStamp), keep_(keep) {}

SaveStore::~SaveStore() {
    try {
        if (opened_ && !discarded_) {
            Save();
        }
        Flush();
    } catch (...) {
        // Out of memory while tearing down: nothing sensible is left to do.
    }
}

int SaveStore::GetInt(const std::string& key, int def) {
    const std::string* text = Find(key);
    int value = 0;
    if (text == nullptr) {
        return def;
    }
    if (!ParseSaveInt(*text, value)) {
        NoteDamage(key);
    }
    return value;
}

float SaveStore::GetFloat(const std::string& key, float def) {
    const std::string* text = Find(key);
    float value = 0.0f;
    if (text == nullptr) {
        return def;
    }
    if (!ParseSaveFloat(*text, value)) {
        NoteDamage(key);
        return 0.0f;
    }
    return value;
}

std::vector<int> SaveStore::GetIntList(const std::string& key, const std::vector<int>& def) {
    const std::string* text = Find(key);
    if (text == nullptr) {
        return def;
    }
    auto list = ParseSaveIntList(*text);
    if (!list) {
        NoteDamage(key);
    }
    return list.value_or(std::vector<int>{});
}

void SaveStore::NoteDamage(const std::string& key) {
    if (!damaged_) {
        log_.Warning("セーブデータがそのまま読めない(" + key + ")、次の保存の前に元のファイルを残す");
    }
    damaged_ = true;
}

void SaveStore::KeepOnly(const std::vector<std::string>& keys) {
    Open();
    const std::unordered_set<std::string> known(keys.begin(), keys.end());
    const auto dropped =
        std::erase_if(entries_, [&](const Entry& e) { return known.find(e.first) == known.end(); });
    if (dropped > 0) {
        changed_ = true;
        log_.Warning("セーブデータの知らないキー " + std::to_string(dropped) + " 件を捨てる");
        NoteDamage("keys");
    }
}

void SaveStore::BlockSaving(const std::string& reason) {
    saveBlocked_ = true;
    blockReason_ = reason;
}

std::optional<std::string> SaveStore::GetText(const std::string& key) {
    const std::string* text = Find(key);
    return text == nullptr ? std::nullopt : std::optional<std::string>(*text);
}

void SaveStore::SetInt(const std::string& key, int value) {
    Put(key, std::to_string(value));
}

void SaveStore::SetFloat(const std::string& key, float value) {
    Put(key, FormatSaveFloat(value));
}

void SaveStore::SetIntList(const std::string& key, const std::vector<int>& value) {
    Put(key, FormatSaveIntList(value));
}

void SaveStore::SetText(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

void SaveStore::Discard() {
    Open();
    Flush(); // a write still on its way would bring the file back
    foundBroken_ = false;
    entries_.clear();
    discarded_ = true;
    failing_ = false; // nothing is left that a failed save kept from the file
    RemoveFile(filePath_);
    RemoveFile(BackupPathFor(filePath_));
    RemoveFile(SparePathFor(filePath_));
}

std::optional<std::string> SaveStore::SetAside() {
    Open();
    Flush();
    foundBroken_ = false;
    entries_.clear();
    discarded_ = true;
    if (!FileExists(filePath_)) {
        return std::nullopt;
    }
    if (auto moved = MoveAside(filePath_, nowText_())) {
        return moved;
    }
    RemoveFile(filePath_);
    return std::nullopt;
}

bool SaveStore::HasKey(const std::string& key) {
    return !key.empty() && Find(key) != nullptr;
}

namespace {

// A save refused before anything was written.
SaveOutcome Failed(std::string error) {
    SaveOutcome outcome;
    outcome.result = {false, std::move(error)};
    return outcome;
}

} // namespace

bool SaveStore::Save() {
    if (inMemory_) {
        return true;
    }
    Open();
    TakeFinished();
    if (discarded_) {
        return true; // nothing to keep: the file is gone on purpose
    }
    if (!queue_.empty() && !changed_) {
        queue_.FollowNewest(); // the write on its way holds every value
        return !failing_;
    }
    // The header saves whenever it shows gold, mostly values the file holds already; the synced write is
    // what a save costs, so an unchanged store leaves the file alone while nobody else touched it.
    if (queue_.empty() && !changed_ && !saveBlocked_ && written_ && StampOf(filePath_) == written_) {
        return Finish({});
    }
    if (saveBlocked_) {
        return Finish(Failed(blockReason_));
    }
    if (!KeepDamagedFile()) {
        return Finish(Failed("そのまま読めなかった元のファイルを残せない: " + filePath_));
    }
    // The values are copied, not encoded, here: escaping the run log's texts is most of a save's own work.
    SaveWriteQueue::Write write =
        queue_.LatestOnly([path = filePath_, entries = entries_, keep = keep_, writeCall = writeCall_] {
            SaveOutcome outcome;
            outcome.result =
                TryWriteFileAtomic(path, EncodeSaveFile(entries), keep, writeCall, RecycleSpare::Yes);
            outcome.wrote = true;
            if (outcome.result.ok) {
                outcome.stamp = StampOf(path);
            }
            return outcome;
        });
    changed_ = false; // on its way to the file; a failed write marks it changed again
    if (queue_.writer() == nullptr) {
        return Finish(write());
    }
    if (queue_.full()) {
        Finish(queue_.TakeOldest());
    }
    queue_.Hand(std::move(write));
    return !failing_;
}

void SaveStore::SetWriter(FileWriter* writer) {
    Flush();
    queue_.SetWriter(writer);
}

bool SaveStore::failing() const {
    return queue_.NewestDoneFailed().value_or(failing_);
}

void SaveStore::TakeFinished() {
    while (const auto outcome = queue_.TakeOldestIfDone()) {
        Finish(*outcome);
    }
}

void SaveStore::Flush() {
    while (!queue_.empty()) {
        Finish(queue_.TakeOldest());
    }
}

bool SaveStore::Finish(const SaveOutcome& outcome) {
    const WriteResult& result = outcome.result;
    if (outcome.wrote) {
        if (result.ok) {
            written_ = outcome.stamp;
        } else {
            changed_ = true;
        }
    }
    if (result.ok) {
        ++savesWritten_;
        failing_ = false;
        if (failureReported_) {
            log_.Info("セーブ再開: " + filePath_);
        }
        failureReported_ = false;
        if (afterSave_) {
            afterSave_();
        }
        return true;
    }
    ++savesFailed_;
    failing_ = true;
    // The header saves whenever it shows gold; one line per failure streak is enough.
    if (!failureReported_) {
        log_.Error((result.DiskFull() ? "セーブ失敗(空き容量不足): " : "セーブ失敗: ") + result.error);
        failureReported_ = true;
    }
    return false;
}

bool SaveStore::FileParses(const std::string& path, Log& log) {
    return ReadSaveFile(path, log).has_value();
}

std::optional<std::vector<SaveStore::Entry>> SaveStore::ReadPairs(const std::string& path, Log& log) {
    auto read = ReadSaveFile(path, log);
    return read ? std::optional<std::vector<Entry>>(std::move(read->entries)) : std::nullopt;
}

// A file that did not read as a whole gets a copy under a dated name before the first save replaces it, so
// the backup generation is not its only trace two saves later.
bool SaveStore::KeepDamagedFile() {
    if (!damaged_ || keptAside_) {
        return true;
    }
    Flush(); // the copy is of the file as the last write left it
    if (KindOf(filePath_) != PathKind::File) {
        keptAside_ = true;
        return true;
    }
    const auto copy = CopyAside(filePath_, nowText_());
    if (!copy) {
        return false;
    }
    log_.Warning("そのまま読めなかったセーブデータを保存: " + *copy);
    keptAside_ = true;
    return true;
}

void SaveStore::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    const PathKind kind = KindOf(filePath_);
    if (kind == PathKind::Missing) {
        return;
    }
    if (kind == PathKind::TooLong) {
        BlockSaving("セーブファイルのパスがシステムの上限より長い: " + filePath_);
        log_.Error("セーブファイルのパスがシステムの上限より長いので読めず、保存もできない: " + filePath_);
        return; // nothing can be there: no file to read, nor a backup
    }
    if (kind != PathKind::File) {
        // A folder, a FIFO or a device is nobody's save: never read it, move it or write over it.
        BlockSaving("セーブファイルの場所にファイルでないものがある: " + filePath_);
        log_.Error("セーブファイルの場所にファイルでないものがあるので読まず、保存もしない: " + filePath_);
        foundBroken_ = true;
        if (keep_ == KeepBackup::Yes) {
            LoadBackup();
        }
        return;
    }
    if (auto read = ReadSaveFile(filePath_, log_)) {
        entries_ = std::move(read->entries);
        if (!read->whole) {
            NoteDamage("keys");
        }
        return;
    }
    SetAsideBrokenFile();
}

void SaveStore::LoadBackup() {
    const std::string backup = BackupPathFor(filePath_);
    if (auto read = ReadSaveFile(backup, log_)) {
        entries_ = std::move(read->entries);
        log_.Info("バックアップから読み込み: " + backup);
    } else {
        log_.Warning("使えるバックアップがないので空のセーブデータで開始: " + backup);
    }
}

void SaveStore::SetAsideBrokenFile() {
    foundBroken_ = true;
    if (const auto moved = MoveAside(filePath_, nowText_())) {
        log_.Error("壊れたセーブデータを退避: " + *moved);
    } else {
        BlockSaving("壊れたファイルが退避できず残っている: " + filePath_);
        log_.Error("壊れたセーブデータを退避できないので保存しない: " + filePath_);
    }
    if (keep_ == KeepBackup::Yes) {
        LoadBackup();
    }
}

std::vector<SaveStore::Entry>::iterator SaveStore::Locate(const std::string& key) {
    CheckKey(key);
    Open();
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
}

const std::string* SaveStore::Find(const std::string& key) {
    const auto found = Locate(key);
    return found == entries_.end() ? nullptr : &found->second;
}

void SaveStore::Put(const std::string& key, std::string value) {
    if (discarded_) {
        discarded_ = false;
        changed_ = true; // the file is gone
    }
    if (const auto found = Locate(key); found == entries_.end()) {
        entries_.emplace_back(key, std::move(value));
        changed_ = true;
    } else if (found->second != value) {
        found->second = std::move(value);
        changed_ = true;
    }
}

} // namespace zt
