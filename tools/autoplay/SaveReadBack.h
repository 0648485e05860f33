#pragma once

#include "platform/DataFolder.h"

#include <optional>

namespace zt {

class Log;
class SaveStore;

// Reads the save file back after every save while it lives, as a game started at that moment would: a save
// that does not read back is a lost profile, so the soak counts it as a broken rule.
class SaveReadBack {
public:
    SaveReadBack(SaveStore& store, Log& log);
    ~SaveReadBack();
    SaveReadBack(const SaveReadBack&) = delete;
    SaveReadBack& operator=(const SaveReadBack&) = delete;

    int saves() const { return saves_; }
    int unreadable() const { return unreadable_; }

private:
    void Check();

    SaveStore& store_;
    Log& log_;
    int saves_ = 0;
    int unreadable_ = 0;
    // The file as it was when it last read back: a save that left it alone needs no second reading.
    std::optional<FileStamp> readBack_;
};

} // namespace zt
