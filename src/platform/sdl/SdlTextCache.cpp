/*
 * Turns lines of text into textures and keeps them for reuse, most recently used first. Get looks
 * a line up by text, variant and colour; a miss goes through Render and joins the list and index,
 * then Evict drops lines from the back.
 */
#include "platform/sdl/SdlTextCache.h"

#include <functional>

namespace zt {

namespace {

Uint32 PackRgb(SDL_Color c) {
    return Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b);
}

} // namespace

std::size_t SdlTextCache::KeyHash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::size_t(k.variant.pixels));
    // Outline 2 gives 5 in bold and 4 otherwise.
    mix(std::size_t(k.variant.outline) << 1 | (k.variant.bold ? 1 : 0));
    mix(k.rgb);
    return h;
}

SdlTextCache::Line SdlTextCache::Get(std::string_view text, const SdlFonts::Variant& variant,
                                     SDL_Color color) {
    // Alpha stays out of key and pixels, so a fading line reuses one texture.
    color.a = 255;
    const KeyView key{text, variant, PackRgb(color)};
    if (const auto found = index_.find(key); found != index_.end()) {
        order_.splice(order_.begin(), order_, found->second);
        return found->second->line;
    }
    Entry entry{std::string(text), variant, key.rgb, nullptr, {}};
    // A failed render is stored too, as an empty line, and not retried until evicted.
    entry.line = Render(text, variant, color, entry.texture);
    order_.push_front(std::move(entry));
    // Keyed from the stored entry, because the caller's `text` may not outlive this call.
    index_.emplace(order_.front().key(), order_.begin());
    bytes_ += order_.front().bytes();
    Evict();
    return order_.front().line;
}

SdlTextCache::Line SdlTextCache::Render(std::string_view text, const SdlFonts::Variant& variant,
                                        SDL_Color color, TexturePtr& owner) {
    TTF_Font* font = fonts_.Get(variant);
    if (font == nullptr || text.empty()) {
        return {};
    }
    // SDL_ttf needs a terminating null, which a string_view does not promise.
    scratch_.assign(text);
    const SurfacePtr surface(TTF_RenderUTF8_Blended(font, scratch_.c_str(), color));
    if (!surface) {
        return {};
    }
    owner.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!owner) {
        return {};
    }
    SDL_SetTextureBlendMode(owner.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(owner.get(), SDL_ScaleModeLinear);
    return {owner.get(), surface->w, surface->h};
}

void SdlTextCache::Evict() {
    // The line just drawn (at the front) always stays.
    while (order_.size() > 1 && (order_.size() > kMaxLines || bytes_ > kMaxBytes)) {
        Entry& last = order_.back();
        bytes_ -= last.bytes();
        // Erased while the entry that supplies the key still exists.
        index_.erase(last.key());
        order_.pop_back();
    }
}

} // namespace zt
