/*
 * Registers itself as the save store's after-save hook and parses the file after each save,
 * counting the failures.
 */
#include "autoplay/SaveReadBack.h"

#include "platform/Log.h"
#include "platform/SaveStore.h"

namespace zt {

SaveReadBack::SaveReadBack(SaveStore& store, Log& log) : store_(store), log_(log) {
    store_.SetAfterSave([this] { Check(); });
}

SaveReadBack::~SaveReadBack() {
    // The hook captures `this`, so it must not outlive the object.
    store_.SetAfterSave(nullptr);
}

void SaveReadBack::Check() {
    ++saves_;
    const std::optional<FileStamp> stamp = StampOf(store_.FilePath());
    if (stamp && stamp == readBack_) {
        return;
    }
    // Forgotten before parsing, so a failed reading never leaves an older stamp to match.
    readBack_.reset();
    if (!SaveStore::FileParses(store_.FilePath(), log_)) {
        ++unreadable_;
        log_.Warning("autoplay: broken: save " + std::to_string(saves_) + " does not read back");
        return;
    }
    // Kept only when nothing wrote the file while it was read.
    if (StampOf(store_.FilePath()) == stamp) {
        readBack_ = stamp;
    }
}

} // namespace zt
