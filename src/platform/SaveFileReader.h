#pragma once

#include "platform/SaveFileEncoder.h"

#include <optional>
#include <string>
#include <vector>

namespace zt {

class Log;

// What a save file held, and whether every pair of it was taken as it stood.
struct SaveFileEntries {
    std::vector<SaveEntry> entries;
    bool whole = true;
};

// The pairs of the save file at `path`, or nullopt when it is missing or is no save file at all (no JSON
// object with a "keys" and a "values" array). Pairs beyond the shorter array are dropped; a pair that is no
// pair of texts and the later of two equal keys are skipped, logged and leave the file not whole. A number
// (or an object) written where a value's text belongs is read as the text it stands for.
std::optional<SaveFileEntries> ReadSaveFile(const std::string& path, Log& log);

} // namespace zt
