#pragma once

#include <string>
#include <string_view>

namespace zt {

// The game's own files in its data folder, by name.

// "<company>.<product>.savedata.json" with both names sanitised.
std::string SaveFileName(std::string_view company, std::string_view product);
// "<company>.<product>.suspended.json": the session in progress, beside the save file.
std::string SuspendFileName(std::string_view company, std::string_view product);

// Held for as long as a copy of the game runs on the folder.
inline constexpr std::string_view kLockFileName = "zartuga.lock";
// The game's log of the session.
inline constexpr std::string_view kLogFileName = "zartuga.log";

// What the game says when another copy holds the folder's lock.
std::string SecondCopyError(const std::string& folder);

} // namespace zt
