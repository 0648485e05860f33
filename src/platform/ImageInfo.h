#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zt {

// Width and height of a PNG picture from its signature and IHDR chunk alone, without decoding pixels: lets
// layout know a picture's native size before (or without) loading it. Anything that a decoder would refuse
// at the header (wrong signature, truncated, bad IHDR checksum or fields, a side of 0 or over 32768) is
// nullopt.
std::optional<std::pair<int, int>> ReadPngSize(const std::string& path);
std::optional<std::pair<int, int>> ReadPngSizeFromBytes(std::string_view bytes);

} // namespace zt
