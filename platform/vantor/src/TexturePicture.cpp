#include "TexturePicture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantor_detail
{
namespace
{
constexpr UINT kMaxTextureSide = 4096;
// Deflate packs at most about 1032 bytes into one, and a pixel takes at least one bit.
constexpr uint64_t kPixelsPerFileByte = 8 * 1032;

// One channel of four pixels' sum.
uint32_t AverageOf(const uint64_t sum[4], uint64_t count)
{
    return static_cast<uint32_t>((sum[0] / count) << 24 | (sum[1] / count) << 16 | (sum[2] / count) << 8 |
                                 (sum[3] / count));
}

// Scales a picture: nearest pixel for filter 1 or 2, else the average of the source pixels
// each target pixel covers.
std::vector<uint32_t> Resample(const std::vector<uint32_t>& src, UINT sw, UINT sh, UINT dw, UINT dh, DWORD filter)
{
    if (sw == dw && sh == dh) return src;
    std::vector<uint32_t> out(size_t(dw) * dh);
    for (UINT y = 0; y < dh; ++y)
    {
        const UINT y0 = static_cast<UINT>(uint64_t(y) * sh / dh);
        const UINT y1 = std::max(y0 + 1, static_cast<UINT>(uint64_t(y + 1) * sh / dh));
        for (UINT x = 0; x < dw; ++x)
        {
            const UINT x0 = static_cast<UINT>(uint64_t(x) * sw / dw);
            if (filter <= 2)
            {
                out[size_t(y) * dw + x] = src[size_t(y0) * sw + x0];
                continue;
            }
            const UINT x1 = std::max(x0 + 1, static_cast<UINT>(uint64_t(x + 1) * sw / dw));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (UINT sy = y0; sy < y1; ++sy)
                for (UINT sx = x0; sx < x1; ++sx)
                {
                    const uint32_t p = src[size_t(sy) * sw + sx];
                    sum[0] += p >> 24, sum[1] += (p >> 16) & 0xFF, sum[2] += (p >> 8) & 0xFF, sum[3] += p & 0xFF;
                }
            out[size_t(y) * dw + x] = AverageOf(sum, uint64_t(x1 - x0) * (y1 - y0));
        }
    }
    return out;
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The file is whole: the signature, then chunks that each fit, the last one IEND ending
// exactly at the end of the bytes (libpng alone accepts a picture cut after its data).
bool WholePngFile(const uint8_t* p, size_t size)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8 || std::memcmp(p, kSignature, 8) != 0) return false;
    size_t at = 8;
    while (size - at >= 12)
    {
        const uint32_t length = BigEndian32(p + at);
        if (length > size - at - 12) return false;
        const bool end = std::memcmp(p + at + 4, "IEND", 4) == 0;
        at += 12 + size_t(length);
        if (end) return at == size;
    }
    return false;
}

UINT Halved(UINT v)
{
    return v > 1 ? v / 2 : 1;
}

// 8-bit channel to n bits.
uint32_t Bits(uint32_t c, int n)
{
    return c >> (8 - n);
}
}  // namespace

bool DecodePng(const void* data, size_t size, UINT* width, UINT* height, std::vector<uint32_t>* pixels)
{
    if (!data || !WholePngFile(static_cast<const uint8_t*>(data), size)) return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) return false;
    const uint64_t count = uint64_t(png.width) * png.height;
    if (png.width == 0 || png.height == 0 || png.width > kMaxTextureSide || png.height > kMaxTextureSide ||
        count > std::max<uint64_t>(65536, uint64_t(size) * kPixelsPerFileByte))
    {
        png_image_free(&png);
        return false;
    }
    // BGRA bytes are the memory image of A8R8G8B8 values.
    png.format = PNG_FORMAT_BGRA;
    pixels->assign(count, 0);
    if (!png_image_finish_read(&png, nullptr, pixels->data(), 0, nullptr))
    {
        png_image_free(&png);
        pixels->clear();
        return false;
    }
    *width = png.width;
    *height = png.height;
    return true;
}

bool IsStoredTextureFormat(D3DFORMAT format)
{
    static const D3DFORMAT kStored[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,  D3DFMT_X1R5G5B5,
                                        D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_X4R4G4B4};
    return std::find(std::begin(kStored), std::end(kStored), format) != std::end(kStored);
}

uint32_t ConvertTexel(uint32_t p, D3DFORMAT format)
{
    const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    switch (format)
    {
        case D3DFMT_X8R8G8B8:
            return p | 0xFF000000u;
        case D3DFMT_R5G6B5:
            return Bits(r, 5) << 11 | Bits(g, 6) << 5 | Bits(b, 5);
        case D3DFMT_X1R5G5B5:
            return 0x8000u | Bits(r, 5) << 10 | Bits(g, 5) << 5 | Bits(b, 5);
        case D3DFMT_A1R5G5B5:
            return Bits(a, 1) << 15 | Bits(r, 5) << 10 | Bits(g, 5) << 5 | Bits(b, 5);
        case D3DFMT_A4R4G4B4:
            return Bits(a, 4) << 12 | Bits(r, 4) << 8 | Bits(g, 4) << 4 | Bits(b, 4);
        case D3DFMT_X4R4G4B4:
            return 0xF000u | Bits(r, 4) << 8 | Bits(g, 4) << 4 | Bits(b, 4);
        default:
            return p;
    }
}

bool MakeTexturePicture(const void* data, size_t size, const TEXTURE_CONFIG* cfg, D3DFORMAT format, int width,
                        int height, UINT mipLevels, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                        TexturePicture* out)
{
    const TEXTURE_CONFIG none;
    const TEXTURE_CONFIG& c = cfg ? *cfg : none;
    if (format == D3DFMT_UNKNOWN) format = static_cast<D3DFORMAT>(c.dwFormat);
    if (format == D3DFMT_UNKNOWN) format = D3DFMT_A8R8G8B8;
    if (!IsStoredTextureFormat(format)) return false;

    UINT pw = 0, ph = 0;
    std::vector<uint32_t> pixels;
    if (!DecodePng(data, size, &pw, &ph, &pixels)) return false;
    if (colorKey != 0) std::replace(pixels.begin(), pixels.end(), uint32_t(colorKey), uint32_t(0));

    UINT w = pw, h = ph;
    if (width > 0 && height > 0)
    {
        w = static_cast<UINT>(std::min<int>(width, kMaxTextureSide));
        h = static_cast<UINT>(std::min<int>(height, kMaxTextureSide));
    }
    else
    {
        const float scale = c.fScale > 0.0f && std::isfinite(c.fScale) ? c.fScale : 1.0f;
        if (scale != 1.0f)
        {
            w = static_cast<UINT>(std::clamp(std::lround(double(w) * scale), 1L, long(kMaxTextureSide)));
            h = static_cast<UINT>(std::clamp(std::lround(double(h) * scale), 1L, long(kMaxTextureSide)));
        }
        for (DWORD i = 0; i < c.dwReduce && (w > 1 || h > 1); ++i) w = Halved(w), h = Halved(h);
        const UINT limit = c.dwMaxSize ? std::min<UINT>(c.dwMaxSize, kMaxTextureSide) : kMaxTextureSide;
        while (w > limit || h > limit) w = Halved(w), h = Halved(h);
    }

    UINT levels = mipLevels ? mipLevels : c.dwMipLevels;
    UINT full = 1;
    for (UINT s = std::max(w, h); s > 1; s /= 2) ++full;
    if (levels == 0 || levels > full) levels = full;

    out->format = format;
    out->width = w;
    out->height = h;
    out->levels.clear();
    out->levels.push_back(Resample(pixels, pw, ph, w, h, filter));
    for (UINT i = 1; i < levels; ++i)
    {
        const std::vector<uint32_t>& last = out->levels.back();
        const UINT lw = std::max<UINT>(1, w >> (i - 1)), lh = std::max<UINT>(1, h >> (i - 1));
        out->levels.push_back(Resample(last, lw, lh, Halved(lw), Halved(lh), mipFilter));
    }
    return true;
}
}  // namespace vantor_detail
