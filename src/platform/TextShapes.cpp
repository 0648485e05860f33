/*
 * Stores shaped lines in a hash table keyed by the text and the numbers it is shaped by. Find and
 * Keep both build their key through Probe, which overwrites one shared member even in const calls,
 * so the returned reference holds its values just until the next Probe and calls must not overlap
 * across threads.
 */
#include "platform/TextShapes.h"

#include "platform/Bits.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace zt {

std::size_t TextShapes::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string_view>{}(key.text);
    const auto mix = [&h](std::uint32_t bits) { h ^= bits + 0x9e3779b9u + (h << 6) + (h >> 2); };
    for (const float f : {key.fontSize, key.width, key.height, key.bestFitMin, key.lineSpacing}) {
        mix(f != 0.0f ? BitsOf(f) : 0u); // -0 equals 0, so it hashes alike
    }
    mix(key.wrap ? 1u : 0u);
    return h;
}

const TextShapes::Key& TextShapes::Probe(const Text& text, float width, float height) const {
    probe_.text.assign(text.text()); // into the room the last texts left
    probe_.fontSize = text.fontSize();
    probe_.width = width;
    probe_.height = height;
    probe_.bestFitMin = text.bestFitMin();
    probe_.lineSpacing = text.lineSpacing();
    probe_.wrap = text.wrap();
    return probe_;
}

std::shared_ptr<const Text::Shaped> TextShapes::Find(const Text& text, float width, float height) const {
    const auto it = shapes_.find(Probe(text, width, height));
    return it != shapes_.end() ? it->second : nullptr;
}

void TextShapes::Keep(const Text& text, float width, float height,
                      std::shared_ptr<const Text::Shaped> shaped) {
    // The size is checked before the key is looked up, so a full table is emptied even when this
    // call would replace an entry.
    if (shapes_.size() >= kMaxTexts) {
        shapes_.clear();
    }
    shapes_.insert_or_assign(Probe(text, width, height), std::move(shaped));
}

} // namespace zt
