/*
 * Keeps a font file in memory and hands out opened faces from a small cache. Loading proves the
 * file usable by opening one face and looking up one glyph. Measuring uses the same cache, at
 * whole pixel sizes, and scales the result back to the requested size.
 */
#include "platform/sdl/SdlFonts.h"

#include "platform/TextLayout.h"
#include "platform/sdl/SdlFiles.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

constexpr Uint32 kHiraganaA = 0x3042; // any Japanese font has it; Latin-only fallbacks do not

} // namespace

std::unique_ptr<SdlFonts> SdlFonts::Load(const std::string& path, std::string& error) {
    auto bytes = ReadFileWithSdl(path);
    if (!bytes || bytes->empty()) {
        error = "cannot read font " + path;
        return nullptr;
    }
    auto fonts = std::make_unique<SdlFonts>(std::move(*bytes));
    // This probe also stays behind as the first cached face.
    TTF_Font* probe = fonts->Get({24, false, 0});
    if (probe == nullptr) {
        error = "not a usable font: " + path + " (" + TTF_GetError() + ")";
        return nullptr;
    }
    if (TTF_GlyphIsProvided32(probe, kHiraganaA) == 0) {
        error = "font has no Japanese glyphs: " + path;
        return nullptr;
    }
    return fonts;
}

int SdlFonts::PixelSize(float fontSize) {
    // A size of 17.6 becomes 18, and anything that rounds below 1 becomes 1.
    return std::max(1, int(std::lround(fontSize)));
}

FontPtr SdlFonts::Open(int pixels) const {
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), int(bytes_.size()));
    // Index 0 of a collection (.ttc) holds the Japanese shapes; for a single font it is the font itself.
    return FontPtr(TTF_OpenFontIndexRW(source, 1, pixels, 0));
}

TTF_Font* SdlFonts::Get(const Variant& variant) {
    // A running count serves as the time of use, so the face with the smallest value is the one
    // unused for longest.
    ++uses_;
    const auto found =
        std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.variant == variant; });
    if (found != faces_.end()) {
        found->lastUse = uses_;
        return found->font.get();
    }
    FontPtr font = Open(variant.pixels);
    if (!font) {
        return nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    if (variant.bold) {
        TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    }
    if (variant.outline > 0) {
        TTF_SetFontOutline(font.get(), variant.outline);
    }
    // Room is made only after the new face has opened, so a failure evicts nothing. Erasing closes
    // the old font, which invalidates pointers handed out for it.
    if (faces_.size() >= kMaxFaces) {
        const auto oldest = std::min_element(
            faces_.begin(), faces_.end(), [](const Face& a, const Face& b) { return a.lastUse < b.lastUse; });
        faces_.erase(oldest);
    }
    faces_.push_back({variant, std::move(font), uses_});
    return faces_.back().font.get();
}

float SdlFonts::Measure(std::string_view text, float fontSize) {
    if (text.empty()) {
        return 0.0f;
    }
    const int pixels = PixelSize(fontSize);
    TTF_Font* font = Get({pixels, false, 0});
    scratch_.assign(text);
    int width = 0;
    if (font == nullptr || TTF_SizeUTF8(font, scratch_.c_str(), &width, nullptr) != 0) {
        return ApproximateTextWidth(text, fontSize);
    }
    // Drawing scales the texture rendered at the whole pixel size the same way.
    return float(width) * fontSize / float(pixels);
}

} // namespace zt
