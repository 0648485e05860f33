#include "platform/Random.h"

#include <charconv>
#include <locale>
#include <sstream>
#include <vector>

namespace zt {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    // Draws below 2^64 mod span would make the low results more likely than the rest; they are redrawn.
    const std::uint64_t rejectBelow = (0 - span) % span;
    std::uint64_t draw = Next();
    while (draw < rejectBelow) {
        draw = Next();
    }
    return int(std::int64_t(minInclusive) + std::int64_t(draw % span));
}

float Random::Value() {
    return float(Next() >> 40) * (1.0f / 16777216.0f);
}

std::string Random::State() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << engine_;
    return out.str();
}

bool Random::SetState(std::string_view text) {
    // The words of the state, then the position within it; each a decimal that fits 64 bits.
    constexpr std::size_t kWords = std::mt19937_64::state_size;
    std::vector<std::uint64_t> words;
    words.reserve(kWords + 1);
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    while (p != end) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        std::uint64_t word = 0;
        const auto parsed = std::from_chars(p, end, word);
        if (parsed.ec != std::errc() || words.size() > kWords) {
            return false;
        }
        words.push_back(word);
        p = parsed.ptr;
        if (p != end && *p != ' ') {
            return false;
        }
    }
    if (words.size() != kWords + 1 || words.back() > kWords) {
        return false;
    }
    // All zeros (but for the low bits of the first word, which the recurrence never reads) would make every
    // draw zero, and a bounded draw would then wait for ever.
    const std::uint64_t upperMask = ~std::uint64_t{0} << std::mt19937_64::mask_bits;
    bool degenerate = (words[0] & upperMask) == 0;
    for (std::size_t i = 1; i < kWords && degenerate; ++i) {
        degenerate = words[i] == 0;
    }
    if (degenerate) {
        return false;
    }
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    std::mt19937_64 engine;
    in >> engine;
    if (in.fail()) {
        return false;
    }
    engine_ = engine;
    return true;
}

std::uint64_t Random::SeedFromEntropy() {
    std::random_device device;
    const auto high = std::uint64_t(device());
    const auto low = std::uint64_t(device());
    return (high << 32) ^ low;
}

} // namespace zt
