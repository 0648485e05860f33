/*
 * Checks UTF-8 decoding and encoding, line wrapping, shortening with an ellipsis and the width
 * estimate, without a window or real fonts. WrapText and EllipsizeText take their measuring as a
 * function, so the tables pass CountCodePoints and state widths in characters, while the measure
 * tests pass the estimate or a function that counts its own calls. The decoding tests come first
 * because the rest leans on them: Utf8Length does the measuring, and DecodeUtf8 takes wrapped
 * lines apart again. The tables feed parameterized tests, and the loops check rules that do not
 * depend on where exactly a line breaks.
 */
#include "platform/TextLayout.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace zt {
namespace {

// One unit per code point keeps every expected break exact.
float CountCodePoints(std::string_view text) {
    return float(Utf8Length(text));
}

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> texts;
    for (const TextLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

// Works on decoded characters rather than bytes because U+3000 takes three bytes in UTF-8. Only
// these two kinds of space are removed.
std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (const char32_t c : DecodeUtf8(text)) {
        if (c != U' ' && c != U'\u3000') {
            out += EncodeUtf8(c);
        }
    }
    return out;
}

// PrintToString escapes unprintable bytes, so a failing malformed input can still be read in the
// test output.
struct DecodeCase {
    std::string bytes;
    std::u32string expected;
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.bytes); }
};

class DecodeUtf8Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, ReplacesEachMalformedSequenceOnce) {
    const DecodeCase& c = GetParam();
    const std::vector<char32_t> decoded = DecodeUtf8(c.bytes);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected);
    // Utf8Length must count a replaced sequence as one, just as DecodeUtf8 yields one U+FFFD for
    // it, or measured widths would not match the decoded text.
    EXPECT_EQ(Utf8Length(c.bytes), c.expected.size());
}

// How many replacements come out depends on how far the bytes were a valid beginning. E3 81 could
// still have become a character, so both bytes give one U+FFFD. After E0 the next byte must be at
// least A0, so in E0 80 AF the lead fails alone and the two continuation bytes are strays: three
// replacements. ED A0 80 and F4 90 80 80 fall apart byte by byte in the same way.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeUtf8Test,
    ::testing::Values(DecodeCase{"", U""}, DecodeCase{"a\xE3\x81\x82z", U"aあz"},
                      DecodeCase{"\xF0\x9F\x82\xA1", U"\U0001F0A1"},     // four bytes
                      DecodeCase{"a\x80z", U"a\uFFFDz"},                 // stray continuation byte
                      DecodeCase{"\xE3\x81", U"\uFFFD"},                 // truncated at the end
                      DecodeCase{"\xE3\x81z", U"\uFFFDz"},               // truncated, next byte kept
                      DecodeCase{"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong "/"
                      DecodeCase{"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"}, // overlong in three bytes
                      DecodeCase{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
                      DecodeCase{"\xF4\x90\x80\x80", std::u32string(4, U'\uFFFD')}, // beyond U+10FFFF
                      DecodeCase{"\xFF\xFE", U"\uFFFD\uFFFD"}));

TEST(Utf8Test, NeverReadsPastTheEndOfTheView) {
    // The third byte is really there in the array, so a decoder that ran past the view would
    // return あ instead of a replacement.
    const char bytes[] = "\xE3\x81\x82"; // あ, but the view stops before its last byte
    const std::string_view view(bytes, 2);
    const std::vector<char32_t> decoded = DecodeUtf8(view);
    EXPECT_EQ(decoded, std::vector<char32_t>{U'\uFFFD'});
    EXPECT_EQ(Utf8Length(view), 1u);
}

TEST(Utf8Test, EncodesEveryLengthAndReplacesWhatCannotBeEncoded) {
    EXPECT_EQ(EncodeUtf8(U'A'), "A");
    EXPECT_EQ(EncodeUtf8(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(EncodeUtf8(U'あ'), "\xE3\x81\x82");
    EXPECT_EQ(EncodeUtf8(U'\U0001F0A1'), "\xF0\x9F\x82\xA1");
    // A surrogate and a value above U+10FFFF have no UTF-8 form; both come out as EF BF BD, the
    // bytes of U+FFFD.
    EXPECT_EQ(EncodeUtf8(char32_t(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(char32_t(0x110000)), "\xEF\xBF\xBD");
    // These are the values on both sides of each change in length: 7F/80 from one byte to two,
    // 7FF/800 to three, FFFF/10000 to four, and then the last code point.
    for (const char32_t c : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        EXPECT_EQ(DecodeUtf8(EncodeUtf8(c)), std::vector<char32_t>{c}) << std::hex << std::uint32_t(c);
    }
}

// The name is both what a failure prints and the suffix of the test's name, so it must be made of
// letters, digits or underscores and be unique within its suite instance.
struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> expected;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksWhereTheRulesAllow) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Texts(WrapText(c.text, c.width, CountCodePoints)), c.expected);
}

// In "あいう。えお" at width 3, あいう fills the line, but 。 may not begin the next one, so う goes down
// with it: あい, う。え, お. At width 1 there is nothing to pull down without leaving the line empty, so
// 。 hangs past the edge and あ。 is two wide. In あい…… one … would still fit, yet the pair moves down
// whole.
INSTANTIATE_TEST_SUITE_P(
    Kinsoku, WrapTextTest,
    ::testing::Values(
        WrapCase{"PeriodPullsPreviousCharDown", "あいう。えお", 3, {"あい", "う。え", "お"}},
        WrapCase{"ClosingBracketPullsPreviousCharDown", "あいう」えお", 3, {"あい", "う」え", "お"}},
        WrapCase{"OpeningBracketMovesDown", "あい「うえ」", 3, {"あい", "「う", "え」"}},
        WrapCase{"SmallKanaStayWithTheirSyllable", "ちょっとまって", 3, {"ちょっ", "とまっ", "て"}},
        WrapCase{"LongVowelAndExclamation", "ゲーム！", 2, {"ゲー", "ム！"}},
        WrapCase{"PeriodHangsWhenNothingElseFits", "あ。い", 1, {"あ。", "い"}},
        WrapCase{"ClosingAfterPeriodStillTerminates", "あ。」", 1, {"あ。", "」"}},
        WrapCase{"EllipsisPairStaysTogether", "あい……", 3, {"あい", "……"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A run of letters or digits counts as one piece: "HPが1" would fit in 4, but 10 is not split, so
// the line ends after が. At width 2 the word OK outranks the bracket rules, leaving 「 at a line's
// end and 」 at a line's start. OKAY is four wide and fits no line of 3, so it is cut where the
// line is full, and the brackets stay attached.
INSTANTIATE_TEST_SUITE_P(
    Mixed, WrapTextTest,
    ::testing::Values(WrapCase{"NumberStaysWhole", "HPが10回復", 4, {"HPが", "10回復"}},
                      WrapCase{"LatinWordsBreakAtSpaces", "Draw two cards", 9, {"Draw two", "cards"}},
                      WrapCase{"SpacesAtBreakAreDropped", "ab   cd", 3, {"ab", "cd"}},
                      WrapCase{"IdeographicSpaceIsDropped", "あい　うえ", 2, {"あい", "うえ"}},
                      WrapCase{"IndentationIsKept", "  ab", 10, {"  ab"}},
                      WrapCase{"TooLongWordIsSplit", "abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
                      WrapCase{"BracketedWordFits", "「OK」ボタン", 4, {"「OK」", "ボタン"}},
                      WrapCase{"WordKeptWholeOverKinsoku", "「OK」", 2, {"「", "OK", "」"}},
                      WrapCase{"WordTooLongForAnyLineIsSplit", "「OKAY」", 3, {"「OK", "AY」"}},
                      WrapCase{"InvalidBytesBecomeReplacement", "あ\xFFい", 1, {"あ", "\xEF\xBF\xBD", "い"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty text gives no line, but a newline at the end gives an empty last one. A width of zero or
// less turns off wrapping only: newlines still break, and the space inside the long line is kept.
INSTANTIATE_TEST_SUITE_P(
    Newlines, WrapTextTest,
    ::testing::Values(WrapCase{"Empty", "", 5, {}}, WrapCase{"AlwaysBreaks", "あい\nう", 10, {"あい", "う"}},
                      WrapCase{"EmptyLinesKept", "a\n\nb", 10, {"a", "", "b"}},
                      WrapCase{"TrailingNewline", "a\n", 10, {"a", ""}},
                      WrapCase{"CarriageReturnNewline", "a\r\nb", 10, {"a", "b"}},
                      WrapCase{"WrapsEachParagraph", "あいうえ\nお", 2, {"あい", "うえ", "お"}},
                      WrapCase{
                          "ZeroWidthMeansNoWrapping", "あいうえお かき\nく", 0, {"あいうえお かき", "く"}},
                      WrapCase{"NegativeWidthMeansNoWrapping", "あいうえお", -1, {"あいうえお"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Widths no line can honour: every case must end, keep every character and give single characters
// (or a hanging 。) per line.
TEST(WrapTextNarrowTest, OneCharacterPerLineLosesNothing) {
    const std::vector<std::string> texts = {"あいうえお",         "「「「」」」。。。",
                                            "ちょっと、まって！", "Supercalifragilistic",
                                            "HPが10回復 (最大)",  "……――ーー"};
    // At 0.5 not even one character fits, so wrapping must still take one per line to move forward
    // instead of looping or returning empty lines.
    for (const float width : {1.0f, 0.5f}) {
        for (const std::string& text : texts) {
            const std::vector<TextLine> lines = WrapText(text, width, CountCodePoints);
            std::string joined;
            for (const TextLine& line : lines) {
                const std::vector<char32_t> chars = DecodeUtf8(line.text);
                // The one line allowed two characters is a character with a hanging 。 or 、 after
                // it.
                const bool hangs = chars.size() == 2 && (chars[1] == U'。' || chars[1] == U'、');
                EXPECT_TRUE(chars.size() == 1 || hangs) << text << " gave line " << line.text;
                joined += line.text;
            }
            // With one character per line every space falls at a break and is dropped, so the text
            // is compared without its spaces. Any other character lost, doubled or moved would
            // show here.
            EXPECT_EQ(joined, WithoutSpaces(text)) << text;
        }
    }
}

TEST(WrapTextMeasureTest, ReportsTheWidthOfEachLine) {
    const auto measure = [](std::string_view s) { return ApproximateTextWidth(s, 20.0f); };
    const std::vector<TextLine> lines = WrapText("攻撃力が2倍になる。Draw two cards.", 100.0f, measure);
    // Without at least two lines the checks below would say nothing about wrapped text. At size 20
    // a full-width character is 20 wide, so five of them fill the 100.
    ASSERT_GT(lines.size(), 1u);
    for (const TextLine& line : lines) {
        EXPECT_FLOAT_EQ(line.width, measure(line.text)) << line.text;
        EXPECT_LE(line.width, 100.0f) << line.text;
    }
}

TEST(WrapTextMeasureTest, MeasuresLongTextsALinearNumberOfTimes) {
    std::string text;
    for (int i = 0; i < 400; ++i) {
        // 400 times 6 characters makes 2400. The 、 is there so that the rule about line starts
        // also comes into play.
        text += "あいう、えお";
    }
    const std::size_t length = Utf8Length(text);
    std::size_t calls = 0;
    std::size_t measuredChars = 0;
    const auto counting = [&](std::string_view s) {
        ++calls;
        measuredChars += Utf8Length(s);
        return float(Utf8Length(s));
    };
    const float width = 20.0f;
    const std::vector<TextLine> lines = WrapText(text, width, counting);
    // At 20 characters to a line this asks for at least 120 lines, so the limits below cannot be
    // met by leaving the text unwrapped.
    EXPECT_GE(lines.size(), length / 20);
    EXPECT_LE(calls, 2 * length);
    // The limit is 2400 × 22 = 52800 characters. Measuring all the remaining text just once per
    // line would already come to about 120 × 1200 = 144000, so the measured pieces have to stay
    // about as long as a line.
    EXPECT_LE(measuredChars, length * std::size_t(width + 2));
}

struct EllipsizeCase {
    const char* name;
    std::string text;
    float width;
    std::string expected;
    friend void PrintTo(const EllipsizeCase& c, std::ostream* os) { *os << c.name; }
};

class EllipsizeTextTest : public ::testing::TestWithParam<EllipsizeCase> {};

TEST_P(EllipsizeTextTest, CutsAtACharacterAndAppendsEllipsis) {
    const EllipsizeCase& c = GetParam();
    EXPECT_EQ(EllipsizeText(c.text, c.width, CountCodePoints), c.expected);
}

// The ellipsis counts towards the width: at 4, three characters and … remain. It is returned even
// when it does not fit itself. In "ab cd" the cut leaves "ab ", whose space is then dropped.
// U+3099 is a combining mark: at width 2 only か would fit beside …, and as it may not lose its
// mark, both go. Text hidden behind a newline also earns an ellipsis, though the first line fits.
INSTANTIATE_TEST_SUITE_P(Cases, EllipsizeTextTest,
                         ::testing::Values(EllipsizeCase{"FitsUnchanged", "あいうえお", 5, "あいうえお"},
                                           EllipsizeCase{"Cut", "あいうえお", 4, "あいう…"},
                                           EllipsizeCase{"OnlyEllipsisFits", "あいうえお", 1, "…"},
                                           EllipsizeCase{"NothingFits", "あいうえお", 0.5f, "…"},
                                           EllipsizeCase{"SpaceBeforeEllipsisDropped", "ab cd", 4, "ab…"},
                                           EllipsizeCase{"LaterLinesAreHidden", "あい\nうえ", 10, "あい…"},
                                           EllipsizeCase{"NoLimit", "あいうえお", 0, "あいうえお"},
                                           EllipsizeCase{"MarkStaysWithItsLetter", "か\u3099き", 2, "…"},
                                           EllipsizeCase{"MarkKeptWhole", "か\u3099きく", 3, "か\u3099…"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApproximateTextWidthTest, WeighsCharactersByKind) {
    EXPECT_FLOAT_EQ(ApproximateTextWidth("", 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(ApproximateTextWidth("a", 10.0f), 5.5f);
    EXPECT_FLOAT_EQ(ApproximateTextWidth(" ", 10.0f), 3.0f);
    EXPECT_FLOAT_EQ(ApproximateTextWidth("あ", 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(ApproximateTextWidth("\xEF\xBC\xA1", 10.0f), 10.0f); // fullwidth A
    EXPECT_FLOAT_EQ(ApproximateTextWidth("♠", 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(ApproximateTextWidth("é", 10.0f), 6.0f);
    // Four Latin letters and digits at 0.55, one space at 0.3 and three full-width characters at 1
    // add up to 5.5, which at size 20 is 110.
    EXPECT_FLOAT_EQ(ApproximateTextWidth("HPが10 回復", 20.0f), 20.0f * (4 * 0.55f + 0.3f + 3.0f));
    EXPECT_FLOAT_EQ(ApproximateLineHeight(32.0f), 40.0f);
}

} // namespace
} // namespace zt
