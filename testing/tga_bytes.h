#pragma once
// The bytes of a small uncompressed TGA picture for tests and seeds: the 18-byte header
// (ID length, image type, width, height, bits per pixel), the ID field, then the pixel rows
// bottom row first. A pixel tells where it lies: its column and its row counted from the
// top, 16 bits each, little-endian (pixels of fewer than 4 bytes keep the first bytes).

#include <cstdint>
#include <string>
#include <string_view>

namespace kvtest
{
struct TgaSpec
{
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t bits = 32;
    uint8_t type = 2;
    std::string_view id = {};
};

inline std::string TgaBytes(const TgaSpec& spec)
{
    std::string out(18, '\0');
    out[0] = static_cast<char>(spec.id.size());
    out[2] = static_cast<char>(spec.type);
    out[12] = static_cast<char>(spec.width & 0xFF);
    out[13] = static_cast<char>(spec.width >> 8);
    out[14] = static_cast<char>(spec.height & 0xFF);
    out[15] = static_cast<char>(spec.height >> 8);
    out[16] = static_cast<char>(spec.bits);
    out.append(spec.id);
    const size_t pixelBytes = spec.bits / 8u;
    for (int stored = 0; stored < spec.height; ++stored)
    {
        const int fromTop = spec.height - 1 - stored;
        for (int x = 0; x < spec.width; ++x)
        {
            const char pixel[4] = {static_cast<char>(x & 0xFF), static_cast<char>(x >> 8),
                                   static_cast<char>(fromTop & 0xFF), static_cast<char>(fromTop >> 8)};
            for (size_t i = 0; i < pixelBytes; ++i) out.push_back(i < 4 ? pixel[i] : '\0');
        }
    }
    return out;
}

// The pixel TgaBytes writes at (x, y), y counted from the top.
inline uint32_t TgaPixel(int x, int y)
{
    return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y & 0xFFFF) << 16;
}
}  // namespace kvtest
