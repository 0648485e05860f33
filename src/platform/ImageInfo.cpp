#include "platform/ImageInfo.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace zt {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kIhdrDataSize = 13;
// Signature, chunk length, chunk type, IHDR data, checksum.
constexpr std::size_t kHeaderSize = kSignature.size() + 4 + 4 + kIhdrDataSize + 4;
// Larger sides are corrupt files or memory bombs for a phone-sized game.
constexpr std::uint32_t kMaxSide = 32768;

std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The checksum PNG chunks carry (CRC-32, polynomial 0xEDB88320), computed bit by bit: 17 bytes per call.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

bool IsValidDepthForColorType(int bitDepth, int colorType) {
    switch (colorType) {
    case 0: // grey
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3: // palette
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2: // RGB
    case 4: // grey with alpha
    case 6: // RGBA
        return bitDepth == 8 || bitDepth == 16;
    default:
        return false;
    }
}

bool IsValidSide(std::uint32_t side) {
    return side >= 1 && side <= kMaxSide;
}

unsigned Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// Start-of-frame markers of every coding (baseline, progressive, lossless, arithmetic); C4, C8 and CC, which
// sit in the same range, are tables and an extension.
bool IsStartOfFrame(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool IsStandalone(unsigned marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

std::optional<std::pair<int, int>> ReadPngSizeFromBytes(std::string_view bytes) {
    if (bytes.size() < kHeaderSize || bytes.substr(0, kSignature.size()) != kSignature) {
        return std::nullopt;
    }
    const std::string_view chunk = bytes.substr(kSignature.size());
    const std::string_view typeAndData = chunk.substr(4, 4 + kIhdrDataSize);
    if (ReadBigEndian32(chunk, 0) != kIhdrDataSize || typeAndData.substr(0, 4) != "IHDR" ||
        ReadBigEndian32(chunk, 8 + kIhdrDataSize) != Crc32(typeAndData)) {
        return std::nullopt;
    }
    const std::uint32_t width = ReadBigEndian32(typeAndData, 4);
    const std::uint32_t height = ReadBigEndian32(typeAndData, 8);
    const auto field = [&](std::size_t at) { return int(static_cast<unsigned char>(typeAndData[at])); };
    const int bitDepth = field(12);
    const int colorType = field(13);
    const int compression = field(14);
    const int filter = field(15);
    const int interlace = field(16);
    if (!IsValidSide(width) || !IsValidSide(height) || !IsValidDepthForColorType(bitDepth, colorType) ||
        compression != 0 || filter != 0 || interlace > 1) {
        return std::nullopt;
    }
    return std::pair<int, int>{int(width), int(height)};
}

std::optional<std::pair<int, int>> ReadPngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::array<char, kHeaderSize> header{};
    file.read(header.data(), std::streamsize(header.size()));
    return ReadPngSizeFromBytes(std::string_view(header.data(), std::size_t(file.gcount())));
}

std::optional<std::pair<int, int>> ReadJpegSizeFromBytes(std::string_view bytes) {
    if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (Byte(bytes, at) != 0xFF) {
            return std::nullopt;
        }
        while (at + 1 < bytes.size() && Byte(bytes, at + 1) == 0xFF) {
            ++at; // fill bytes before a marker
        }
        if (at + 1 >= bytes.size()) {
            break;
        }
        const unsigned marker = Byte(bytes, at + 1);
        at += 2;
        if (IsStandalone(marker)) {
            continue;
        }
        // The scan, the end or a second start of image before any frame header: no size to be had.
        if (marker == 0xDA || marker == 0xD9 || marker == 0xD8 || marker == 0x00 || at + 2 > bytes.size()) {
            return std::nullopt;
        }
        const std::size_t length = (Byte(bytes, at) << 8) | Byte(bytes, at + 1);
        if (length < 2 || at + length > bytes.size()) {
            return std::nullopt;
        }
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width, component count.
            if (length < 8) {
                return std::nullopt;
            }
            const std::uint32_t height = (Byte(bytes, at + 3) << 8) | Byte(bytes, at + 4);
            const std::uint32_t width = (Byte(bytes, at + 5) << 8) | Byte(bytes, at + 6);
            if (!IsValidSide(width) || !IsValidSide(height) || Byte(bytes, at + 7) == 0) {
                return std::nullopt;
            }
            return std::pair<int, int>{int(width), int(height)};
        }
        at += length;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> ReadPictureSizeFromBytes(std::string_view bytes) {
    if (auto png = ReadPngSizeFromBytes(bytes)) {
        return png;
    }
    return ReadJpegSizeFromBytes(bytes);
}

} // namespace zt
