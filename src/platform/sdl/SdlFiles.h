#pragma once

#include <optional>
#include <string>

namespace zt {

// Reads a whole file through SDL_RWops, which also reaches into an Android package; nullopt when unreadable.
std::optional<std::string> ReadFileWithSdl(const std::string& path);

} // namespace zt
