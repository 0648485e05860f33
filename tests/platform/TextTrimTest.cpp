#include "platform/TextTrim.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt {
namespace {

struct TrimCase {
    std::string text;
    std::string asciiWhitespace;
    std::string withIdeographicSpace;
    std::string butLineBreaks;
};

// Each trim on the same texts, so the one blank each leaves and the others take shows side by side.
TEST(TextTrim, EachTrimTakesItsOwnBlanksFromBothEndsOnly) {
    const std::string ideographic(kIdeographicSpace);
    const std::vector<TrimCase> cases = {
        {"", "", "", ""},
        {"plain", "plain", "plain", "plain"},
        {" \t\v\fa b\f\v\t ", "a b", "a b", "a b"},
        {"\r\n12\n", "12", "12", "\r\n12\n"},
        {"\n 5 \r", "5", "5", "\n 5 \r"},
        {ideographic + "名前" + ideographic, ideographic + "名前" + ideographic, "名前",
         ideographic + "名前" + ideographic},
        {" " + ideographic + " x\t" + ideographic + "\n", ideographic + " x\t" + ideographic, "x",
         ideographic + " x\t" + ideographic + "\n"},
        {" \t" + ideographic + "\r\n", ideographic, "", ideographic + "\r\n"},
        {"\xE3\x80", "\xE3\x80", "\xE3\x80", "\xE3\x80"}, // half an ideographic space is no blank
    };
    for (const TrimCase& c : cases) {
        EXPECT_EQ(TrimAsciiWhitespace(c.text), c.asciiWhitespace) << c.text;
        EXPECT_EQ(TrimAsciiWhitespaceAndIdeographicSpace(c.text), c.withIdeographicSpace) << c.text;
        EXPECT_EQ(TrimAsciiWhitespaceButLineBreaks(c.text), c.butLineBreaks) << c.text;
    }
}

} // namespace
} // namespace zt
