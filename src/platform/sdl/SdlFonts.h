#pragma once

#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// One font file in memory, opened on demand at each integer pixel size, plain or bold, with or without an
// outline (SDL_ttf flushes its glyph cache whenever a face's style changes, so every variant is its own
// face).
class SdlFonts {
public:
    // nullptr with the reason when the file cannot be read, is no font, or has no Japanese glyphs.
    static std::unique_ptr<SdlFonts> Load(const std::string& path, std::string& error);

    struct Variant {
        int pixels = 0;
        bool bold = false;
        int outline = 0;
        friend bool operator==(const Variant&, const Variant&) = default;
    };
    // The face for a variant; nullptr only when SDL_ttf fails. Valid until the next call.
    TTF_Font* Get(const Variant& variant);

    // Width of one line of UTF-8 text at a font size, in the same units as the size.
    float Measure(std::string_view text, float fontSize);

    static int PixelSize(float fontSize);

    // Unchecked; Load is the way in.
    explicit SdlFonts(std::string bytes) : bytes_(std::move(bytes)) {}

private:
    FontPtr Open(int pixels) const;

    struct Face {
        Variant variant;
        FontPtr font;
        std::uint64_t lastUse = 0;
    };
    // Enough for every size a screen uses at once; a zoom animation through many sizes evicts the oldest.
    static constexpr std::size_t kMaxFaces = 32;

    std::string bytes_; // the faces read from this buffer for as long as they live
    std::vector<Face> faces_;
    std::uint64_t uses_ = 0;
    std::string scratch_; // SDL_ttf wants NUL-terminated text
};

} // namespace zt
