#pragma once

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zt {

// Lines of text rendered once into textures and reused while they stay on screen: SDL_ttf's own glyph cache
// thrashes on Japanese, so rendering each line every frame would be slow. Least recently drawn lines go first
// once the cache holds too many lines or too many pixels.
class SdlTextCache {
public:
    SdlTextCache(SDL_Renderer* renderer, SdlFonts& fonts) : renderer_(renderer), fonts_(fonts) {}

    struct Line {
        SDL_Texture* texture = nullptr; // nullptr: the text could not be rendered
        int width = 0;
        int height = 0;
    };
    // The line in an opaque colour (opacity is applied when drawing, so fades reuse the texture).
    Line Get(std::string_view text, const SdlFonts::Variant& variant, SDL_Color color);

    static constexpr std::size_t kMaxLines = 2048;
    static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

private:
    struct KeyView {
        std::string_view text;
        SdlFonts::Variant variant;
        Uint32 rgb = 0;
        friend bool operator==(const KeyView&, const KeyView&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const KeyView& k) const;
    };
    struct Entry {
        std::string text;
        SdlFonts::Variant variant;
        Uint32 rgb = 0;
        TexturePtr texture;
        Line line;
        KeyView key() const { return {text, variant, rgb}; }
        std::size_t bytes() const { return std::size_t(line.width) * std::size_t(line.height) * 4; }
    };

    Line Render(std::string_view text, const SdlFonts::Variant& variant, SDL_Color color, TexturePtr& owner);
    void Evict();

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    std::list<Entry> order_; // most recently drawn first; nodes never move, so the index may view their text
    std::unordered_map<KeyView, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t bytes_ = 0;
    std::string scratch_;
};

} // namespace zt
