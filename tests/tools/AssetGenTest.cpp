/*
 * Checks the generators behind the game's assets: drawn monsters, synthesised sounds, the WAV
 * writer and the table reader. Pictures and sounds are compared byte for byte, so an unseeded
 * random choice in them would show up. The small readers at the top pull little-endian numbers out
 * of a WAV header.
 */
#include "art/Bestiary.h"
#include "audio/Synth.h"
#include "generate/Tables.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace zt::art {
namespace {

std::string Bytes(Canvas& canvas) {
    const std::uint32_t* px = canvas.Pixels();
    // Stride is counted in pixels of four bytes, so the copy includes whatever padding a row has.
    return std::string(reinterpret_cast<const char*>(px), std::size_t(canvas.Stride()) * canvas.height() * 4);
}

std::uint32_t U32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    // The highest byte is read first and shifted up: bytes 10 00 00 00 in hex give 16. The cast
    // keeps bytes above 127 from turning negative.
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | std::uint8_t(s[at + std::size_t(i)]);
    }
    return v;
}

std::uint16_t U16(const std::string& s, std::size_t at) {
    return std::uint16_t(std::uint8_t(s[at]) | (std::uint8_t(s[at + 1]) << 8));
}

TEST(AssetGenTest, MonsterIsTheSameEveryTimeAndNotEmpty) {
    const CreatureInfo slime{0, "スライム", 1, Element::None};
    Canvas a = DrawMonster(slime, 200);
    Canvas b = DrawMonster(slime, 200);
    ASSERT_EQ(a.width(), 200);
    EXPECT_EQ(Bytes(a), Bytes(b));
    // The corners stay transparent and the middle is painted.
    const std::uint32_t* px = a.Pixels();
    // Alpha sits in the top eight bits of a pixel.
    EXPECT_EQ(px[0] >> 24, 0u);
    EXPECT_EQ(px[100 * a.Stride() + 100] >> 24, 255u);
}

TEST(AssetGenTest, DifferentCreaturesLookDifferent) {
    Canvas slime = DrawMonster({0, "スライム", 1, Element::None}, 120);
    Canvas dragon = DrawMonster({39, "レッドドラゴン", 4, Element::Fire}, 120);
    EXPECT_NE(Bytes(slime), Bytes(dragon));
}

TEST(AssetGenTest, WavHeaderIsPlainPcm) {
    const audio::Samples s = audio::MakeSound("Select");
    ASSERT_FALSE(s.empty());
    const std::string wav = audio::WavBytes(s);
    // The fixed offsets read below end at byte 44.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own field and the tag before it, eight bytes together.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1); // PCM
    EXPECT_EQ(U16(wav, 22), 1); // mono
    EXPECT_EQ(U32(wav, 24), std::uint32_t(audio::kRate));
    // Bytes per second: one channel of two-byte samples.
    EXPECT_EQ(U32(wav, 28), std::uint32_t(audio::kRate * 2));
    EXPECT_EQ(U16(wav, 34), 16); // bits per sample
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(U32(wav, 40), s.size() * 2);
    // Short, and never clipping.
    EXPECT_LT(double(s.size()) / audio::kRate, 2.01);
    for (float v : s) {
        // An assertion stops at the first bad sample instead of reporting thousands.
        ASSERT_LE(std::abs(v), 1.0f);
    }
}

TEST(AssetGenTest, SoundsAreDeterministic) {
    EXPECT_EQ(audio::WavBytes(audio::MakeSound("Cash")), audio::WavBytes(audio::MakeSound("Cash")));
    EXPECT_TRUE(audio::MakeSound("NoSuchSound").empty());
}

TEST(AssetGenTest, TablesNameEveryCreature) {
    std::string error;
    const auto tables = LoadTables(ZARTUGA_TABLES_DIR, error);
    ASSERT_TRUE(tables) << error;
    EXPECT_EQ(tables->cards.size(), 53u);
    EXPECT_EQ(tables->monsters.size(), 53u);
    EXPECT_EQ(tables->cards[0].name, "スライム");
    EXPECT_EQ(ElementFromName(tables->monsters[3].element), Element::Fire);
}

TEST(AssetGenTest, CsvSplitsCellsAndSkipsBlankLines) {
    // The input has a byte order mark, both kinds of line ending, a blank line and a last line
    // without an end. Reading "id" in the first cell proves the mark was removed.
    const auto rows = SplitCsv("\xEF\xBB\xBFid,name\r\n0,a\n\n1,b");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "id");
    EXPECT_EQ(rows[2][1], "b");
}

} // namespace
} // namespace zt::art
