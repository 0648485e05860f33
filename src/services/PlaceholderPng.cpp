/*
 * Builds a PNG in memory without a compression library. EncodePng lays the pixels out as
 * scanlines, StoredZlib wraps them in a zlib stream, and PutChunk frames each part with its length
 * and checksum. PlaceholderScreenshotPng draws a fixed picture and passes it through the same
 * path.
 */
#include "services/PlaceholderPng.h"

#include <array>

namespace zt {

namespace {

// Bitwise CRC-32 in the reflected form PNG uses, over the bytes from `from` to the end.
std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= std::uint8_t(bytes[i]);
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
        }
    }
    return crc ^ 0xffffffffu;
}

void PutU32(std::string& out, std::uint32_t v) {
    out.push_back(char((v >> 24) & 0xff));
    out.push_back(char((v >> 16) & 0xff));
    out.push_back(char((v >> 8) & 0xff));
    out.push_back(char(v & 0xff));
}

// The length counts the data alone, while the CRC covers the four type characters and the data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, std::uint32_t(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    PutU32(out, Crc32(body, 0));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each) with its Adler-32.
std::string StoredZlib(const std::string& raw) {
    std::string z{char(0x78), char(0x01)};
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets its final block. The placeholder's
    // 192 rows of 433 bytes make 83136, split into blocks of 65535 and 17601.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(char(last ? 1 : 0));
        z.push_back(char(n & 0xff));
        z.push_back(char((n >> 8) & 0xff));
        // Deflate requires the one's complement of the length after it, low byte first like the
        // length itself.
        z.push_back(char(~n & 0xff));
        z.push_back(char((~n >> 8) & 0xff));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : raw) {
        a = (a + std::uint8_t(c)) % 65521u;
        b = (b + a) % 65521u;
    }
    PutU32(z, (b << 16) | a);
    return z;
}

} // namespace

// `rgba` must hold width * height * 4 bytes, with no padding between rows.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string raw;
    const auto rowBytes = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0'); // no filter
        raw.append(reinterpret_cast<const char*>(rgba.data()) + std::size_t(y) * rowBytes, rowBytes);
    }
    std::string ihdr;
    PutU32(ihdr, std::uint32_t(width));
    PutU32(ihdr, std::uint32_t(height));
    ihdr += std::string{char(8), char(6), char(0), char(0),
                        char(0)}; // 8 bits, RGBA, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", ihdr);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", "");
    return png;
}

std::string PlaceholderScreenshotPng() {
    constexpr int kWidth = 108;
    constexpr int kHeight = 192;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        const bool band = y >= 88 && y < 104;
        for (int x = 0; x < kWidth; ++x) {
            // Integer division makes a slow gradient: row 0 is (16, 12, 24) and row 191 is (39,
            // 27, 62).
            const std::array<int, 4> c = band ? std::array<int, 4>{226, 184, 96, 255}
                                              : std::array<int, 4>{16 + y / 8, 12 + y / 12, 24 + y / 5, 255};
            for (const int v : c) {
                pixels.push_back(std::uint8_t(v));
            }
        }
    }
    return EncodePng(kWidth, kHeight, pixels);
}

} // namespace zt
