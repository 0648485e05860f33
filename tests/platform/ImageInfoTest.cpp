/*
 * Checks that picture sizes are read from PNG and JPEG headers and that damaged or unsuitable
 * headers give no size. Most cases are rows of a table: a byte string put together by small
 * helpers, and the expected size or nullopt, run through a parameterised test for each format. The
 * remaining tests write such bytes to temporary folders and read them back by file path or through
 * Resources.
 */
#include "platform/ImageInfo.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace zt {
namespace {

using namespace std::string_literals;
using Size = std::optional<std::pair<int, int>>;

// Headers written by an independent PNG encoder: signature, IHDR length and type, then width and height
// (`size`) and bit depth, colour type, compression, filter, interlace and the chunk checksum (`rest`).
std::string PngHeader(const std::string& size, const std::string& rest) {
    // The s suffix keeps the whole literal: as a plain C string it would end at the first zero
    // byte, inside the chunk length. The parts passed in need it for the same reason.
    return "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR"s + size + rest;
}

// The valid header that the damaged cases start from. It is 33 bytes long: 8 of signature, 4 of
// length, 4 of type, 8 of size and 9 of the rest, so the checksum takes up bytes 29 to 32.
const std::string kOneByOne =
    PngHeader("\x00\x00\x00\x01\x00\x00\x00\x01"s, "\x08\x06\x00\x00\x00\x1f\x15\xc4\x89"s);

// A complete 3 x 2 RGB picture.
const std::string kThreeByTwoFile =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x02"
    "\x00\x00\x00\x12\x16\xf1\x4d\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x41\x0c\x70\x16"
    "\x00\x41\xd2\x05\xfb\x87\xf0\xb9\x48\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"s;

// One table row. The name becomes part of the test's name, so within a table it must be unique and
// made of letters, digits or underscores.
struct HeaderCase {
    const char* name;
    std::string bytes;
    Size expected;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

class ReadPngSizeFromBytesTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ReadPngSizeFromBytesTest, ReadsOnlyValidHeaders) {
    EXPECT_EQ(ReadPngSizeFromBytes(GetParam().bytes), GetParam().expected);
}

// Takes a copy, so the shared header stays intact for the other rows. The index must lie within
// the string.
std::string WithByte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// The WithByte rows each spoil one byte of the valid header: 32 is the end of the checksum, 19 the
// lowest byte of the width, 1 is in the signature and 12 starts the chunk type. Changing the width
// from 1 to 2 still leaves a plausible size, so only the checksum can reject it. The largest side
// accepted is 32768; 32769 is refused.
INSTANTIATE_TEST_SUITE_P(
    Headers, ReadPngSizeFromBytesTest,
    ::testing::Values(
        HeaderCase{"OneByOne", kOneByOne, std::pair{1, 1}},
        HeaderCase{"WholeFile", kThreeByTwoFile, std::pair{3, 2}},
        HeaderCase{"Rgb300x200",
                   PngHeader("\x00\x00\x01\x2c\x00\x00\x00\xc8"s, "\x08\x02\x00\x00\x00\xdd\xbd\x4b\x02"s),
                   std::pair{300, 200}},
        HeaderCase{"LargestSide",
                   PngHeader("\x00\x00\x80\x00\x00\x00\x00\x10"s, "\x10\x00\x00\x00\x00\x3a\x47\xc8\x89"s),
                   std::pair{32768, 16}},
        HeaderCase{"SideTooLarge",
                   PngHeader("\x00\x00\x80\x01\x00\x00\x00\x10"s, "\x08\x06\x00\x00\x00\xa0\x7e\x20\x28"s),
                   std::nullopt},
        HeaderCase{"ZeroWidth",
                   PngHeader("\x00\x00\x00\x00\x00\x00\x00\x05"s, "\x08\x06\x00\x00\x00\x6b\x46\xed\xa1"s),
                   std::nullopt},
        HeaderCase{"BitDepthNotAllowedForRgb",
                   PngHeader("\x00\x00\x02\x80\x00\x00\x01\xe0"s, "\x04\x02\x00\x00\x00\x7f\x43\xa6\xb2"s),
                   std::nullopt},
        HeaderCase{"UnknownInterlace",
                   PngHeader("\x00\x00\x00\x02\x00\x00\x00\x02"s, "\x08\x06\x00\x00\x02\x9c\xb8\x6c\x08"s),
                   std::nullopt},
        HeaderCase{"BadChecksum", WithByte(kOneByOne, 32, '\x8a'), std::nullopt},
        HeaderCase{"WidthChangedAfterChecksum", WithByte(kOneByOne, 19, '\x02'), std::nullopt},
        HeaderCase{"WrongSignature", WithByte(kOneByOne, 1, 'p'), std::nullopt},
        HeaderCase{"FirstChunkNotIhdr", WithByte(kOneByOne, 12, 'i'), std::nullopt},
        HeaderCase{"TruncatedChecksum", kOneByOne.substr(0, 32), std::nullopt},
        HeaderCase{"SignatureOnly", kOneByOne.substr(0, 8), std::nullopt},
        HeaderCase{"Empty", "", std::nullopt},
        HeaderCase{"Jpeg", "\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"s,
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// JPEG headers built segment by segment: start of image, then marker segments (FF, marker, big-endian length
// counting itself, body).
std::string Segment(unsigned char marker, const std::string& body) {
    // The two length bytes count themselves but not the marker: a 14 byte body gives 16. The field
    // has 16 bits, so a body may have at most 65533 bytes.
    const std::size_t length = body.size() + 2;
    return "\xff"s + char(marker) + char(length >> 8) + char(length & 0xFF) + body;
}
// Precision 8, height, width, three components (their sampling tables are left out: only the sizes are read).
std::string Frame(unsigned char marker, int width, int height) {
    // The format stores height before width, the reverse of the parameters. Frame(0xC0, 1080,
    // 1920) writes 07 80 for the height and then 04 38 for the width; a reader that mixed them up
    // would return 1920 x 1080.
    return Segment(marker, "\x08"s + char(height >> 8) + char(height & 0xFF) + char(width >> 8) +
                               char(width & 0xFF) + "\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"s);
}
const std::string kSoi = "\xff\xd8"s;
const std::string kJfif = Segment(0xE0, "JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"s);
const std::string kTables = Segment(0xDB, std::string(65, '\x01')) + Segment(0xC4, std::string(20, '\x02'));
const std::string kScan = Segment(0xDA, "\x01\x01\x00\x00\x3f\x00"s) + "\x12\x34\xff\xd9"s;

class ReadJpegSizeFromBytesTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ReadJpegSizeFromBytesTest, ReadsTheFrameHeaderOnly) {
    EXPECT_EQ(ReadJpegSizeFromBytes(GetParam().bytes), GetParam().expected);
    // Pictures are looked up by name without their kind: both kinds read through one call.
    EXPECT_EQ(ReadPictureSizeFromBytes(GetParam().bytes), GetParam().expected);
}

// C4 lies in the same marker range as the frames but holds Huffman tables, so it must be stepped
// over. A scan ends the search even if a frame follows. The cut at 26 falls inside the height: 2
// bytes of start marker and 18 of JFIF come first, and the height begins at byte 25. A side of
// 40000 still fits the 16-bit field, so it is refused for its size and not because it wrapped.
INSTANTIATE_TEST_SUITE_P(
    Headers, ReadJpegSizeFromBytesTest,
    ::testing::Values(
        HeaderCase{"Baseline", kSoi + kJfif + kTables + Frame(0xC0, 1080, 1920) + kScan,
                   std::pair{1080, 1920}},
        HeaderCase{"Progressive", kSoi + kJfif + Frame(0xC2, 3, 2) + kScan, std::pair{3, 2}},
        HeaderCase{"FillBytesBeforeAMarker", kSoi + "\xff\xff"s + kJfif + Frame(0xC1, 5, 7), std::pair{5, 7}},
        HeaderCase{"LargestSide", kSoi + Frame(0xC0, 32768, 16), std::pair{32768, 16}},
        HeaderCase{"HuffmanTablesAreNoFrame", kSoi + Segment(0xC4, "\x00\x00\x00\x00\x00\x00\x00"s) + kScan,
                   std::nullopt},
        HeaderCase{"ScanBeforeAnyFrame", kSoi + kJfif + kScan + Frame(0xC0, 3, 2), std::nullopt},
        HeaderCase{"ZeroWidth", kSoi + Frame(0xC0, 0, 2), std::nullopt},
        HeaderCase{"SideTooLarge", kSoi + Frame(0xC0, 40000, 2), std::nullopt},
        HeaderCase{"CutInsideTheFrame", (kSoi + kJfif + Frame(0xC0, 3, 2)).substr(0, 26), std::nullopt},
        HeaderCase{"SegmentLongerThanTheFile", kSoi + "\xff\xe0\x7f\xff"s + "JFIF"s, std::nullopt},
        HeaderCase{"GarbageBetweenSegments", kSoi + kJfif + "\x00"s + Frame(0xC0, 3, 2), std::nullopt},
        HeaderCase{"NotAJpeg", "GIF89a\x03\x00\x02\x00"s, std::nullopt},
        HeaderCase{"Empty", ""s, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The browser build ships the opaque map backgrounds as JPEG: they are found with their size, not drawn as
// the missing-picture placeholder.
TEST(ResourcesPicture, FindsAJpegWhereNoPngIs) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("zt_jpeg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Map");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Resources looks for it.
    std::ofstream(folder / "Map" / "0.jpg", std::ios::binary)
        << kSoi + kJfif + Frame(0xC0, 1080, 1920) + kScan;
    Log log;
    Resources resources(log);
    resources.AddFolder(folder.string());
    const Resources::PictureInfo& map = resources.Picture("Map/0");
    // These checks do not stop the test when they fail, so the folder below is still removed.
    EXPECT_TRUE(map.found);
    EXPECT_EQ(std::pair(map.width, map.height), std::pair(1080, 1920));
    std::filesystem::remove_all(folder);
}

// Gives each test an empty folder of its own and removes it afterwards, even when an assertion has
// failed.
class ReadPngSizeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zt_image_info_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the full path, so a call can be passed straight to ReadPngSize; the file is already
    // closed by then.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(ReadPngSizeFileTest, ReadsTheSizeOfAPngFile) {
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(ReadPngSize(Write("picture.png", kThreeByTwoFile)), (Size{std::pair{3, 2}}));
}

TEST_F(ReadPngSizeFileTest, RejectsTruncatedForeignAndMissingFiles) {
    // 24 bytes end right after the height, so both sides can be read, yet the file is refused
    // because the rest of the header and its checksum are gone.
    EXPECT_EQ(ReadPngSize(Write("truncated.png", kThreeByTwoFile.substr(0, 24))), std::nullopt);
    EXPECT_EQ(ReadPngSize(Write("text.png", "not a picture at all, just some text")), std::nullopt);
    EXPECT_EQ(ReadPngSize(Write("empty.png", "")), std::nullopt);
    EXPECT_EQ(ReadPngSize((dir_ / "missing.png").string()), std::nullopt);
    // A path that exists but is a folder must also give no size.
    EXPECT_EQ(ReadPngSize(dir_.string()), std::nullopt);
}

} // namespace
} // namespace zt
