#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// A PNG file of 8-bit RGBA pixels (row by row, top first), stored without compression: small pictures only.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// What a headless screen capture writes instead of the screen: a small dark picture with a gold band.
std::string PlaceholderScreenshotPng();

} // namespace zt
