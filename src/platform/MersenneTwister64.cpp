/*
 * Draws 64-bit pseudo-random numbers from an array of words and turns that state into text and
 * back. Seed fills the words and puts the position at the end, so the first draw calls Twist,
 * which renews all the words; each draw then takes the next one. Text and SetText carry the
 * position along with the words, so a restored generator goes on with the very next draw.
 */
#include "platform/MersenneTwister64.h"

#include <charconv>

namespace zt {

namespace {

constexpr std::size_t kShift = 156;
constexpr unsigned kMaskBits = 31;
constexpr std::uint64_t kMatrix = 0xb5026f5aa96619e9ULL;
constexpr std::uint64_t kUpper = ~std::uint64_t{0} << kMaskBits;
constexpr std::uint64_t kLower = ~kUpper;

std::uint64_t Mixed(std::uint64_t high, std::uint64_t low, std::uint64_t far) {
    // Joins the top 33 bits of one word to the low 31 of the next.
    const std::uint64_t y = (high & kUpper) | (low & kLower);
    return far ^ (y >> 1) ^ ((y & 1U) != 0 ? kMatrix : 0);
}

} // namespace

void MersenneTwister64::Seed(std::uint64_t seed) {
    words_[0] = seed;
    for (std::size_t i = 1; i < kWords; ++i) {
        const std::uint64_t before = words_[i - 1];
        words_[i] = 6364136223846793005ULL * (before ^ (before >> 62)) + i;
    }
    position_ = kWords;
}

void MersenneTwister64::Twist() {
    constexpr std::size_t n = kWords;
    for (std::size_t k = 0; k < n - kShift; ++k) {
        words_[k] = Mixed(words_[k], words_[k + 1], words_[k + kShift]);
    }
    // Split from the loop above so that the far index wraps without a modulo. The words are
    // renewed in place and in rising order: from k = 156 the far word is words_[0] onwards,
    // already new.
    for (std::size_t k = n - kShift; k < n - 1; ++k) {
        words_[k] = Mixed(words_[k], words_[k + 1], words_[k + kShift - n]);
    }
    words_[n - 1] = Mixed(words_[n - 1], words_[0], words_[kShift - 1]);
    position_ = 0;
}

std::uint64_t MersenneTwister64::operator()() {
    if (position_ >= kWords) {
        Twist();
    }
    // Scrambles a copy; the stored word must stay as it is for the next Twist.
    std::uint64_t z = words_[position_++];
    z ^= (z >> 29) & 0x5555555555555555ULL;
    z ^= (z << 17) & 0x71d67fffeda60000ULL;
    z ^= (z << 37) & 0xfff7eee000000000ULL;
    z ^= z >> 43;
    return z;
}

std::string MersenneTwister64::Text() const {
    std::string text;
    // A 64-bit number has at most 20 digits, plus one for the space.
    text.reserve((kWords + 1) * 21);
    std::array<char, 24> digits{};
    const auto put = [&](std::uint64_t value) {
        if (!text.empty()) {
            text += ' ';
        }
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        text.append(digits.data(), written.ptr);
    };
    for (const std::uint64_t word : words_) {
        put(word);
    }
    put(position_);
    return text;
}

bool MersenneTwister64::SetText(std::string_view text) {
    // Parsed into a local array, so a refusal at any point leaves the generator untouched.
    std::array<std::uint64_t, kWords + 1> read{};
    std::size_t count = 0;
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    while (p != end) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        if (count == read.size()) {
            return false;
        }
        // from_chars reports a number past 64 bits as an error and takes no minus sign for an
        // unsigned type.
        const auto parsed = std::from_chars(p, end, read[count]);
        if (parsed.ec != std::errc() || (parsed.ptr != end && *parsed.ptr != ' ')) {
            return false;
        }
        ++count;
        p = parsed.ptr;
    }
    // A position equal to kWords is valid: it is the state straight after Seed, with a Twist due.
    if (count != read.size() || read[kWords] > kWords) {
        return false;
    }
    // All zeros (but for the low bits of the first word, which the recurrence never reads) would make every
    // draw zero, and a bounded draw would then wait for ever.
    bool degenerate = (read[0] & kUpper) == 0;
    for (std::size_t i = 1; i < kWords && degenerate; ++i) {
        degenerate = read[i] == 0;
    }
    if (degenerate) {
        return false;
    }
    for (std::size_t i = 0; i < kWords; ++i) {
        words_[i] = read[i];
    }
    position_ = static_cast<std::size_t>(read[kWords]);
    return true;
}

} // namespace zt
