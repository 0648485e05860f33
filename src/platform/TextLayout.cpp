#include "platform/TextLayout.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace zt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kEllipsis = "…";

// Sums of float advances drift by a few ulps; a line measured at exactly the box width must still fit.
constexpr float kWidthTolerance = 1e-5f;

bool WithinWidth(float width, float maxWidth) {
    return width <= maxWidth + maxWidth * kWidthTolerance;
}

// ---------------------------------------------------------------------------------------------------------
// UTF-8

// Decodes the code point at `pos` and moves past it. A malformed sequence consumes its longest valid-looking
// start and yields one replacement character, the way browsers do, so one bad byte never eats good text.
char32_t DecodeAt(std::string_view bytes, std::size_t& pos) {
    const Utf8Char read = ReadUtf8Char(bytes.substr(pos));
    pos += read.length;
    return read.valid ? read.codePoint : kReplacement;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacement;
    }
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The text as code points plus a clean UTF-8 copy, so a line is a slice of the copy with no re-encoding.
struct DecodedText {
    std::string utf8;
    std::vector<char32_t> codePoints;
    std::vector<std::size_t> offsets; // byte offset of each code point in utf8, plus utf8.size() at the end

    std::size_t Size() const { return codePoints.size(); }
    std::string_view Slice(std::size_t from, std::size_t to) const {
        return std::string_view(utf8).substr(offsets[from], offsets[to] - offsets[from]);
    }
};

DecodedText Decode(std::string_view text) {
    DecodedText decoded;
    decoded.utf8.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = DecodeAt(text, pos);
        decoded.offsets.push_back(decoded.utf8.size());
        decoded.codePoints.push_back(cp);
        AppendUtf8(decoded.utf8, cp);
    }
    decoded.offsets.push_back(decoded.utf8.size());
    return decoded;
}

// ---------------------------------------------------------------------------------------------------------
// Character classes for line breaking

bool InRange(char32_t c, char32_t low, char32_t high) {
    return c >= low && c <= high;
}

bool OneOf(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

// Never at the start of a line: closing brackets, small kana, iteration and length marks, punctuation.
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！‼⁇⁈⁉゛゜ゝゞーヽヾ々〻"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"）〕］｝〉》」』】〙〗〟’”｠»"
    U"‐–゠〜～％‰℃°′″￠"
    U"｡､･｣ｧｨｩｪｫｬｭｮｯｰﾞﾟ"
    U")]},.!?:;%";

// Never at the end of a line: opening brackets and the currency signs that lead a number.
constexpr std::u32string_view kNoLineEnd = U"（〔［｛〈《「『【〘〖〝‘“｟«｢([{＄￥￡＃";

// Allowed to hang past the right edge when nothing else works.
constexpr std::u32string_view kHanging = U"。、，．｡､,.";

// Runs of these read as one mark (…… or ――) and are not split.
constexpr std::u32string_view kInseparable = U"…‥—―";

// Stick to both neighbours: ASCII quotes cannot tell opening from closing, joiners and no-break spaces
// exist precisely to hold characters together.
constexpr std::u32string_view kGlue = U"'\"\u00A0\u2060\u202F\uFEFF\u200D";

bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B;
}

// Marks drawn onto the character before them.
bool IsCombining(char32_t c) {
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x20D0, 0x20FF) || InRange(c, 0x3099, 0x309A) ||
           InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0xE0100, 0xE01EF);
}

bool IsZeroWidth(char32_t c) {
    return IsCombining(c) || InRange(c, 0x200B, 0x200F) || c == 0x2060 || c == 0xFEFF;
}

// Drawn a full em wide by a Japanese font: East Asian wide and fullwidth forms, plus the symbols
// (arrows, shapes, card suits, ※, …) that such fonts draw full width too.
constexpr std::array<std::pair<char32_t, char32_t>, 21> kWideRanges = {{
    {0x1100, 0x115F},   {0x2025, 0x2026}, {0x203B, 0x203B},   {0x2190, 0x21FF},   {0x2460, 0x24FF},
    {0x25A0, 0x25FF},   {0x2600, 0x26FF}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
    {0xFF01, 0xFF60},   {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
}};

bool IsWide(char32_t c) {
    return std::any_of(kWideRanges.begin(), kWideRanges.end(),
                       [c](const auto& range) { return InRange(c, range.first, range.second); });
}

// Characters a line may break before or after (kinsoku aside), unlike letters of a Latin word.
bool IsIdeographic(char32_t c) {
    return IsWide(c) || InRange(c, 0xFF61, 0xFF9F);
}

bool MayStartLine(char32_t c) {
    return !OneOf(kNoLineStart, c) && !IsCombining(c);
}

bool MayEndLine(char32_t c) {
    return !OneOf(kNoLineEnd, c);
}

// ---------------------------------------------------------------------------------------------------------
// Line breaking

struct Cut {
    std::size_t end; // code point index the line stops before
    float width;
};

// Greedy breaking of one paragraph (a run of text without "\n") into lines.
class ParagraphBreaker {
public:
    ParagraphBreaker(const DecodedText& text, std::size_t begin, std::size_t end, float maxWidth,
                     const TextMeasure& measure)
        : text_(text), cp_(text.codePoints), begin_(begin), end_(end), maxWidth_(maxWidth),
          measure_(measure) {}

    void AppendLinesTo(std::vector<TextLine>& lines) const {
        // Most texts fit their box; one measurement settles those.
        const float whole = Width(begin_, end_);
        if (maxWidth_ <= 0.0f || WithinWidth(whole, maxWidth_)) {
            Emit(lines, begin_, {end_, whole});
            return;
        }
        std::size_t start = begin_;
        while (start < end_) {
            const Cut cut = NextCut(start);
            Emit(lines, start, cut);
            start = cut.end;
        }
    }

private:
    // Every cut moves past at least one code point, so the loop above always ends.
    Cut NextCut(std::size_t start) const {
        std::optional<Cut> fitting;
        std::optional<Cut> overflowing;
        for (std::size_t i = start + 1; i <= end_ && !overflowing; ++i) {
            if (i != end_ && !IsBreakOpportunity(i)) {
                continue;
            }
            const float width = Width(start, i);
            (WithinWidth(width, maxWidth_) ? fitting : overflowing) = Cut{i, width};
        }
        if (fitting) {
            return *fitting;
        }
        // Even the first unbreakable piece is too wide.
        if (const std::optional<Cut> hanging = HangingCut(start, *overflowing)) {
            return *hanging;
        }
        return ForcedCut(start, overflowing->end);
    }

    // The piece fits once its final 。 or 、 hangs past the edge.
    std::optional<Cut> HangingCut(std::size_t start, Cut piece) const {
        const std::size_t last = TrimmedEnd(start, piece.end);
        if (last == start || !OneOf(kHanging, cp_[last - 1]) || !Fits(start, last - 1)) {
            return std::nullopt;
        }
        return piece;
    }

    // Cuts inside an unbreakable piece (a long word, or kinsoku leaving nothing that fits) as far as fits,
    // letting a 。 hang; when not even one character fits, the line gets one character anyway.
    Cut ForcedCut(std::size_t start, std::size_t pieceEnd) const {
        std::optional<Cut> wordsWhole;
        std::optional<Cut> any;
        std::optional<Cut> first;
        for (std::size_t k = start + 1; k < pieceEnd; ++k) {
            if (IsBreakSpace(cp_[k]) || IsCombining(cp_[k])) {
                continue;
            }
            const float width = Width(start, k);
            const bool fits = WithinWidth(width, maxWidth_);
            // Every place before k fitted, so a 。 just before k may hang.
            const bool hangs = !fits && OneOf(kHanging, cp_[k - 1]);
            if (!first) {
                first = Cut{k, width};
            }
            if (!fits && !hangs) {
                break;
            }
            any = Cut{k, width};
            if (!SplitsWord(k)) {
                wordsWhole = any;
            }
            if (hangs) {
                break;
            }
        }
        // A word that would fit on a line of its own goes down whole rather than being split.
        if (any && wordsWhole && SplitsWord(any->end) && WordFitsOnALine(any->end)) {
            return *wordsWhole;
        }
        if (any) {
            return *any;
        }
        return first ? *first : Cut{pieceEnd, Width(start, pieceEnd)};
    }

    static bool IsWordCharacter(char32_t c) { return !IsIdeographic(c) && !IsBreakSpace(c); }

    bool SplitsWord(std::size_t k) const { return IsWordCharacter(cp_[k - 1]) && IsWordCharacter(cp_[k]); }

    bool WordFitsOnALine(std::size_t k) const {
        std::size_t from = k;
        std::size_t to = k;
        while (from > begin_ && IsWordCharacter(cp_[from - 1])) {
            --from;
        }
        while (to < end_ && IsWordCharacter(cp_[to])) {
            ++to;
        }
        return Fits(from, to);
    }

    bool IsBreakOpportunity(std::size_t i) const {
        const char32_t next = cp_[i];
        if (IsBreakSpace(next) || !MayStartLine(next) || OneOf(kGlue, next)) {
            return false;
        }
        std::size_t visibleEnd = i;
        while (visibleEnd > begin_ && IsBreakSpace(cp_[visibleEnd - 1])) {
            --visibleEnd;
        }
        if (visibleEnd == begin_) {
            return false; // only indentation before: breaking would leave an empty line
        }
        const char32_t previous = cp_[visibleEnd - 1];
        if (!MayEndLine(previous)) {
            return false;
        }
        if (visibleEnd < i) {
            return true; // between words
        }
        if (OneOf(kGlue, previous) || (previous == next && OneOf(kInseparable, next))) {
            return false;
        }
        return IsIdeographic(previous) || IsIdeographic(next);
    }

    std::size_t TrimmedEnd(std::size_t from, std::size_t to) const {
        while (to > from && IsBreakSpace(cp_[to - 1])) {
            --to;
        }
        return to;
    }

    // Width of a line candidate; spaces where it would end do not count, they are dropped.
    float Width(std::size_t from, std::size_t to) const {
        const std::size_t end = TrimmedEnd(from, to);
        return end == from ? 0.0f : measure_(text_.Slice(from, end));
    }

    bool Fits(std::size_t from, std::size_t to) const { return WithinWidth(Width(from, to), maxWidth_); }

    void Emit(std::vector<TextLine>& lines, std::size_t start, Cut cut) const {
        lines.push_back({std::string(text_.Slice(start, TrimmedEnd(start, cut.end))), cut.width});
    }

    const DecodedText& text_;
    const std::vector<char32_t>& cp_;
    std::size_t begin_;
    std::size_t end_;
    float maxWidth_;
    const TextMeasure& measure_;
};

// One paragraph of the text: where it stops (before the "\r" of a "\r\n") and whether a "\n" follows.
struct ParagraphSpan {
    std::size_t end;
    bool newlineFollows;
    std::size_t next;
};

ParagraphSpan FindParagraph(const DecodedText& text, std::size_t from) {
    std::size_t newline = from;
    while (newline < text.Size() && text.codePoints[newline] != U'\n') {
        ++newline;
    }
    if (newline == text.Size()) {
        return {newline, false, newline};
    }
    const bool crlf = newline > from && text.codePoints[newline - 1] == U'\r';
    return {crlf ? newline - 1 : newline, true, newline + 1};
}

float AdvanceInEms(char32_t c) {
    if (c == U' ') {
        return 0.3f;
    }
    if (c < 0x20 || c == 0x7F || IsZeroWidth(c)) {
        return 0.0f;
    }
    if (c < 0x80) {
        return 0.55f;
    }
    return IsWide(c) ? 1.0f : 0.6f;
}

} // namespace

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> codePoints;
    codePoints.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        codePoints.push_back(DecodeAt(utf8, pos));
    }
    return codePoints;
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::size_t Utf8Length(std::string_view utf8) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        DecodeAt(utf8, pos);
        ++count;
    }
    return count;
}

std::vector<TextLine> WrapText(std::string_view text, float maxWidth, const TextMeasure& measure) {
    std::vector<TextLine> lines;
    if (text.empty()) {
        return lines;
    }
    const DecodedText decoded = Decode(text);
    ParagraphSpan span{0, true, 0};
    while (span.newlineFollows) {
        const std::size_t from = span.next;
        span = FindParagraph(decoded, from);
        ParagraphBreaker(decoded, from, span.end, maxWidth, measure).AppendLinesTo(lines);
    }
    return lines;
}

std::string EllipsizeText(std::string_view text, float maxWidth, const TextMeasure& measure) {
    const DecodedText decoded = Decode(text);
    const ParagraphSpan span = FindParagraph(decoded, 0);
    const bool hidesLines = span.newlineFollows;
    const std::string_view firstLine = decoded.Slice(0, span.end);
    if (!hidesLines && (maxWidth <= 0.0f || WithinWidth(measure(firstLine), maxWidth))) {
        return std::string(firstLine);
    }

    auto withEllipsis = [&](std::size_t end) {
        while (end > 0 && IsBreakSpace(decoded.codePoints[end - 1])) {
            --end;
        }
        return std::string(decoded.Slice(0, end)).append(kEllipsis);
    };
    if (maxWidth <= 0.0f) {
        return withEllipsis(span.end);
    }

    // Places to cut, never between a character and its marks; the whole line is one only when lines follow.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < span.end; ++i) {
        if (i == 0 || !IsCombining(decoded.codePoints[i])) {
            cuts.push_back(i);
        }
    }
    if (hidesLines || cuts.empty()) {
        cuts.push_back(span.end);
    }
    // A longer prefix is never narrower, so a binary search needs only a logarithmic number of measurements.
    std::size_t fits = 0;
    std::size_t tooWide = cuts.size();
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (WithinWidth(measure(withEllipsis(cuts[middle])), maxWidth)) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return withEllipsis(cuts[fits]);
}

float ApproximateTextWidth(std::string_view utf8, float fontSize) {
    float ems = 0.0f;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        ems += AdvanceInEms(DecodeAt(utf8, pos));
    }
    return ems * fontSize;
}

float ApproximateLineHeight(float fontSize) {
    return 1.25f * fontSize;
}

} // namespace zt
