/*
 * Pins the text that floats, ints and int lists take in a save, and which texts the parsers take
 * back. Formatting gives one fixed spelling, while parsing also accepts a decimal comma, outer
 * blanks and a plus sign. Single values report failure through a bool, lists through an empty
 * optional.
 */
#include "platform/SaveValueText.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zt {
namespace {

TEST(SaveValueTextFormat, FloatsLookLikeTheGameAlwaysWroteThem) {
    // At most seven significant digits are kept, so 12345678 becomes 1.234568E+07. Plain notation
    // still holds for 0.0001 and 9999999, while 1e-5 and 1e7 already take an exponent.
    const std::vector<std::pair<float, std::string>> cases = {
        {12.5f, "12.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {103.0f, "103"},
        {0.1f, "0.1"},
        {-2.75f, "-2.75"},
        {1.0f / 3.0f, "0.3333333"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {-3.4028235e38f, "-3.402823E+38"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {-1.5e-7f, "-1.5E-07"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatSaveFloat(value), text) << value;
    }
}

TEST(SaveValueTextFormat, IntListIsCompactJson) {
    EXPECT_EQ(FormatSaveIntList({3, 7, 12}), R"({"target":[3,7,12]})");
    EXPECT_EQ(FormatSaveIntList({-1, INT_MAX}), R"({"target":[-1,2147483647]})");
    EXPECT_EQ(FormatSaveIntList({}), R"({"target":[]})");
}

TEST(SaveValueTextParse, FloatsWithPointOrCommaAndExponents) {
    const std::vector<std::pair<std::string, float>> good = {
        {"12.5", 12.5f},
        {"12,5", 12.5f},
        {" 12.5\t", 12.5f},
        {"-3", -3.0f},
        {"+4", 4.0f},
        {".5", 0.5f},
        {"1E-05", 1e-5f},
        {"1.234568E+07", 12345680.0f},
        {"1,234568E+07", 12345680.0f},
    };
    for (const auto& [text, expected] : good) {
        // No case expects -1, so a parser that returned true without storing anything would fail
        // below.
        float value = -1.0f;
        EXPECT_TRUE(ParseSaveFloat(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    for (const std::string text :
         {"", "abc", "1.2.3", "1,2.5", "12.5x", "1e", "+-1", "inf", "nan", "1e99", "1 2"}) {
        float value = -1.0f;
        EXPECT_FALSE(ParseSaveFloat(text, value)) << text;
    }
}

TEST(SaveValueTextParse, IntsAreDecimalInt32) {
    const std::vector<std::pair<std::string, int>> good = {
        {"1500", 1500},           {"-7", -7}, {" 42 ", 42}, {"+3", 3}, {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const auto& [text, expected] : good) {
        int value = -1;
        EXPECT_TRUE(ParseSaveInt(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    // 2147483648 is one past INT_MAX and is refused here, whereas a list entry that large is
    // clamped.
    for (const std::string text : {"", "-", "12a", "1.5", "2147483648", "--1", "+-1", "1 2", "0x10"}) {
        int value = -1;
        EXPECT_FALSE(ParseSaveInt(text, value)) << text;
    }
}

TEST(SaveValueTextParse, IntListsClampHugeEntriesInPlace) {
    // An entry out of range becomes the nearest int limit, so those after it keep their positions.
    // Fractions are cut toward zero: -2.9 gives -2, not -3.
    const std::vector<std::pair<std::string, std::vector<int>>> good = {
        {R"({"target":[]})", {}},
        {R"({ "target": [1, -2] })", {1, -2}},
        {R"({"target":[1,99999999999,-99999999999,99999999999999999999999,3]})",
         {1, INT_MAX, INT_MIN, INT_MAX, 3}},
        {R"({"target":[2.9,-2.9]})", {2, -2}},
    };
    for (const auto& [text, expected] : good) {
        EXPECT_EQ(ParseSaveIntList(text), expected) << text;
    }
    // One bad entry rejects the whole list, and 1e400, too large for a double, is refused rather
    // than clamped.
    for (const std::string text : {"", "[1,2]", "{}", R"({"target":"1"})", R"({"target":[1,"2"]})",
                                   R"({"target":[1e400]})", R"({"target":[1]} x)"}) {
        EXPECT_EQ(ParseSaveIntList(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace zt
