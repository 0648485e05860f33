#pragma once

#include <ostream>
#include <string>

namespace zt {

// `zartuga replay FILE|DIR`: plays each journal (a file, or every *.json in a folder, in name order) again by
// the rules on the shipped tables (`resourcesDir` first when given) and prints one JSON line per journal:
// its file, whether it was accepted or why not, and what the run came to. 0 when every journal was read.
int ReplayJournals(const std::string& target, const std::string& resourcesDir, std::ostream& out);

} // namespace zt
