#pragma once

#include "generate/Tables.h"

#include <functional>
#include <string>
#include <vector>

namespace zt::art {

// One resource to make: its path without extension under the output folder, a rough cost for scheduling, and
// the work, which writes the file and says whether it could.
struct Job {
    std::string path;
    int cost = 1;
    std::function<bool()> run;
};

std::vector<Job> Catalogue(const Tables& tables, const std::string& outDir);

// The review sheets: every monster with its id, and every effect sprite.
bool WriteContactSheets(const Tables& tables, const std::string& outDir, const std::string& contactDir);

} // namespace zt::art
