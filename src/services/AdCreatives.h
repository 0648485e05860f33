#pragma once

#include "platform/Geometry.h"

#include <cstddef>

namespace zt {

// What the desktop advertisements show: the studio's other (imaginary) titles.
struct AdCreative {
    const char* title;
    const char* tagline;
    const char* pitch; // the longer text of the full-screen advertisements
    Color color;
};

std::size_t AdCreativeCount();
// Cycles through the titles, so every advertisement shown is a different one from the last.
const AdCreative& AdCreativeAt(std::size_t index);

} // namespace zt
