#include "record/RunLog.h"

#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/RegisteredInstance.h"
#include "platform/SaveStore.h"
#include "platform/SaveValueText.h"
#include "record/HistoryCodec.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>

namespace zt {

namespace {

using Json = nlohmann::json;

struct Loaded {
    RunTotals totals;
    std::deque<RunRecord> runs;
    int lastNumber = 0;
    int version = 0;
};

const std::string* Value(const std::vector<SaveStore::Entry>& entries, const std::string& key) {
    for (const auto& [k, v] : entries) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

// nullopt when the file is damaged: the runs or the totals are there but are not what this log writes.
std::optional<Loaded> Decode(const std::vector<SaveStore::Entry>& entries) {
    Loaded out;
    const std::string* version = Value(entries, "version");
    if (version != nullptr && !ParseSaveInt(*version, out.version)) {
        return std::nullopt;
    }
    const std::string* runs = Value(entries, "runs");
    if (runs != nullptr) {
        // Each run is decoded as soon as it is parsed and dropped from the document, and only the newest ones
        // the log keeps stay: a list of any length costs the memory of those.
        const auto eachRun = [&out](int depth, Json::parse_event_t event, Json& parsed) {
            if (depth != 1 ||
                (event != Json::parse_event_t::object_end && event != Json::parse_event_t::value &&
                 event != Json::parse_event_t::array_end)) {
                return true;
            }
            if (auto run = DecodeRun(parsed)) {
                out.runs.push_back(std::move(*run));
                if (out.runs.size() > RunHistory::kMaxRuns) {
                    out.runs.pop_front();
                }
            }
            return false;
        };
        const Json list = Json::parse(*runs, eachRun, false);
        if (list.is_discarded() || !list.is_array()) {
            return std::nullopt;
        }
    }
    const std::string* totals = Value(entries, "totals");
    if (totals != nullptr) {
        const Json object = Json::parse(*totals, nullptr, false);
        if (object.is_discarded() || !object.is_object()) {
            return std::nullopt;
        }
        out.totals = DecodeTotals(object);
    } else {
        // Older than its runs, or cut short: what the kept runs add up to is the best left.
        for (const RunRecord& run : out.runs) {
            out.totals.Add(run);
        }
    }
    if (const std::string* last = Value(entries, "lastNumber"); last != nullptr) {
        ParseSaveInt(*last, out.lastNumber);
    }
    return out;
}

// Compact output on one line. The replace handler swaps invalid UTF-8 for a replacement character,
// where the default one would throw.
std::string Text(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int TwoDigits(const std::string& text, std::size_t at) {
    if (at + 1 >= text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' ||
        text[at + 1] > '9') {
        return 0;
    }
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

} // namespace

// Defined here, where SaveStore is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
RunLog::RunLog() = default;
RunLog::~RunLog() = default;

std::string RunLog::PathFor(const std::string& savePath) {
    // The longer suffix is tried first: "a.savedata.json" must give "a.history.json", and matching
    // ".json" would give "a.savedata.history.json".
    for (const std::string_view suffix : {std::string_view(".savedata.json"), std::string_view(".json")}) {
        if (savePath.size() > suffix.size() && savePath.ends_with(suffix)) {
            return savePath.substr(0, savePath.size() - suffix.size()) + ".history.json";
        }
    }
    return savePath + ".history.json";
}

void RunLog::Awake() {
    if (RegisterOrDiscard(instanceRL, *this)) {
        Load();
    }
}

void RunLog::Load() {
    path_ = PathFor(world().saveStore().FilePath());
    // Where the profile may not be written (another copy of the game holds the folder), neither may the log,
    // nor may a damaged one be moved: it is read if it can be and left as it is.
    blocked_ = world().saveStore().savingBlocked();
    if (const auto stamp = StampOf(path_); stamp && stamp->size > kLargestFile) {
        // Not a log this game wrote, however it reads: reading it would stall every start.
        SetAside("大きすぎる記録");
    } else if (FileExists(path_)) {
        const auto entries = SaveStore::ReadPairs(path_, world().log());
        std::optional<Loaded> loaded = entries ? Decode(*entries) : std::nullopt;
        if (loaded) {
            if (loaded->version > kVersion) {
                world().log().Info("新しい版の記録を読める範囲で読み込み: " + path_);
            }
            history_.Restore(
                std::move(loaded->totals),
                {std::make_move_iterator(loaded->runs.begin()), std::make_move_iterator(loaded->runs.end())},
                loaded->lastNumber);
            Encode(0);
        } else {
            SetAside("壊れた記録");
        }
    }
    store_ = std::make_unique<SaveStore>(path_, world().log());
    // Written the way the profile is.
    store_->SetWriter(world().saveStore().writer());
    store_->SetWriteCall(world().saveStore().writeCall());
}

void RunLog::SetAside(const std::string& what) {
    if (blocked_) {
        world().log().Error(what + "は読めないが、保存できない間は動かさない: " + path_);
        return;
    }
    if (const auto moved = MoveAside(path_, world().clock().TimestampText())) {
        world().log().Error(what + "を退避して新しく開始: " + *moved);
    } else {
        blocked_ = true;
        world().log().Error(what + "を退避できないので記録しない: " + path_);
    }
}

int RunLog::RunIdOf(const RunRecord& run) {
    if (!run.extra.is_object()) {
        return 0;
    }
    const auto it = run.extra.find("runID");
    return it != run.extra.end() && it->is_number_integer() ? it->get<int>() : 0;
}

int RunLog::Record(RunRecord run) {
    // A run's end is logged once: a start finishing an end that a kill cut short finds it here already.
    if (const int id = RunIdOf(run); id != 0) {
        for (const RunRecord& kept : history_.runs()) {
            if (RunIdOf(kept) == id) {
                return kept.number;
            }
        }
    }
    const Clock& clock = world().clock();
    run.date = clock.Today();
    const std::string stamp = clock.TimestampText(); // YYYYMMDD-HHMMSS
    run.hour = TwoDigits(stamp, 9);
    run.minute = TwoDigits(stamp, 11);
    const int number = history_.Append(std::move(run)).number;
    while (encoded_.size() >= history_.runs().size() && !encoded_.empty()) {
        encoded_.pop_front(); // the oldest run went with the cap
    }
    Encode(encoded_.size());
    Save();
    return number;
}

void RunLog::AddGold(int number, int gold) {
    if (!history_.AddGold(number, gold)) {
        return;
    }
    const auto& runs = history_.runs();
    for (std::size_t i = 0; i < runs.size() && i < encoded_.size(); ++i) {
        if (runs[i].number == number) {
            encoded_[i] = Text(EncodeRun(runs[i]));
        }
    }
    Save();
}

// Keeps the first `from` texts and encodes the runs after them; 0 rebuilds them all, as Load does
// after a restore.
void RunLog::Encode(std::size_t from) {
    const auto& runs = history_.runs();
    encoded_.resize(std::min(encoded_.size(), from));
    for (std::size_t i = encoded_.size(); i < runs.size(); ++i) {
        encoded_.push_back(Text(EncodeRun(runs[i])));
    }
}

bool RunLog::failing() const {
    return failing_ || (store_ && store_->failing());
}

void RunLog::Flush() {
    if (store_) {
        store_->Flush();
    }
}

int RunLog::savesWritten() const {
    return store_ ? store_->savesWritten() : 0;
}

int RunLog::savesFailed() const {
    return blockedSaves_ + (store_ ? store_->savesFailed() : 0);
}

void RunLog::Save() {
    if (blocked_ || !store_) {
        failing_ = true;
        ++blockedSaves_;
        return;
    }
    std::size_t size = 2;
    for (const std::string& run : encoded_) {
        size += run.size() + 1;
    }
    std::string runs;
    runs.reserve(size);
    runs += '[';
    for (std::size_t i = 0; i < encoded_.size(); ++i) {
        runs += i == 0 ? "" : ",";
        runs += encoded_[i];
    }
    runs += ']';
    store_->SetInt("version", kVersion);
    store_->SetInt("lastNumber", history_.lastNumber());
    store_->SetText("totals", Text(EncodeTotals(history_.totals())));
    store_->SetText("runs", std::move(runs));
    failing_ = !store_->Save();
}

} // namespace zt
