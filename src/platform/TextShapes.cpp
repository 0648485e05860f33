#include "platform/TextShapes.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace zt {

std::size_t TextShapes::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string_view>{}(key.text);
    const auto mix = [&h](std::uint32_t bits) { h ^= bits + 0x9e3779b9u + (h << 6) + (h >> 2); };
    for (const float f : {key.fontSize, key.width, key.height, key.bestFitMin, key.lineSpacing}) {
        // memcpy rather than std::bit_cast: the browser build's C++ library predates it.
        std::uint32_t bits = 0;
        if (f != 0.0f) { // -0 equals 0, so it hashes alike
            std::memcpy(&bits, &f, sizeof bits);
        }
        mix(bits);
    }
    mix(key.wrap ? 1u : 0u);
    return h;
}

const Text::Shaped* TextShapes::Find(const Key& key) const {
    const auto it = shapes_.find(key);
    return it != shapes_.end() ? &it->second : nullptr;
}

void TextShapes::Keep(Key key, const Text::Shaped& shaped) {
    if (shapes_.size() >= kMaxTexts) {
        shapes_.clear();
    }
    shapes_.insert_or_assign(std::move(key), shaped);
}

} // namespace zt
