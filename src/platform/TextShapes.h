#pragma once

#include "platform/Text.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace zt {

// Lines of texts as their boxes shaped them, by everything the shaping reads. Card faces are built for every
// drawn card and fit the same few skill names into the same boxes again and again; wrapping and shrinking a
// name to fit measures it many times over, so a world shapes each such text once and copies the lines after.
class TextShapes {
public:
    struct Key {
        std::string text;
        float fontSize = 0;
        float width = 0;
        float height = 0;
        float bestFitMin = 0;
        float lineSpacing = 0;
        bool wrap = false;

        bool operator==(const Key&) const = default;
    };

    // The lines kept for `text` in a box of `width` by `height`, or null. Labels take them shared rather than
    // copied, and the key is put together in one kept for the purpose, so a lookup allocates nothing.
    std::shared_ptr<const Text::Shaped> Find(const Text& text, float width, float height) const;
    void Keep(const Text& text, float width, float height, std::shared_ptr<const Text::Shaped> shaped);
    // Forgets every text: the widths they were measured with no longer hold.
    void Clear() { shapes_.clear(); }
    std::size_t size() const { return shapes_.size(); }

    // Numbers and names that change all the time would grow the table without end; past this many it starts
    // over, which costs one shaping per text.
    static constexpr std::size_t kMaxTexts = 4096;

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // Fills probe_ with what `text` is shaped by.
    const Key& Probe(const Text& text, float width, float height) const;
    std::unordered_map<Key, std::shared_ptr<const Text::Shaped>, KeyHash> shapes_;
    mutable Key probe_;
};

} // namespace zt
