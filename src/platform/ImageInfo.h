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
// The same for a JPEG picture, from its frame header (the first start-of-frame segment before the scan), with
// the same limits on the sides.
std::optional<std::pair<int, int>> ReadJpegSizeFromBytes(std::string_view bytes);
// Whichever of the two the bytes are.
std::optional<std::pair<int, int>> ReadPictureSizeFromBytes(std::string_view bytes);

} // namespace zt
