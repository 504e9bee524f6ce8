#include "cursor_file.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kCursorMaxSide = 256;

uint32_t CurU32(std::string_view b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

uint16_t CurU16(std::string_view b, size_t at)
{
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// One DIB image of an icon directory: BITMAPINFOHEADER, palette, XOR rows, AND rows, all
// bottom-up.
bool ReadCursorDib(std::string_view img, int width, int height, plat::CursorImage* out)
{
    if (img.size() < 40 || CurU32(img, 0) < 40 || CurU32(img, 0) > img.size()) return false;
    const int32_t w = int32_t(CurU32(img, 4)), h2 = int32_t(CurU32(img, 8));
    const uint16_t planes = CurU16(img, 12), bpp = CurU16(img, 14);
    if (CurU32(img, 16) != 0 || planes > 1) return false;  // compressed or PNG-like
    if (w <= 0 || w > kCursorMaxSide || h2 <= 0 || h2 % 2 != 0 || h2 / 2 > kCursorMaxSide) return false;
    const int h = h2 / 2;
    if ((width && width != w) || (height && height != h)) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    size_t colors = 0;
    if (bpp <= 8)
    {
        colors = CurU32(img, 32);
        if (colors == 0 || colors > (1u << bpp)) colors = size_t(1) << bpp;
    }
    const size_t palette = CurU32(img, 0);
    const size_t xorAt = palette + colors * 4;
    const size_t xorStride = ((size_t(w) * bpp + 31) / 32) * 4;
    const size_t andStride = ((size_t(w) + 31) / 32) * 4;
    const size_t andAt = xorAt + xorStride * size_t(h);
    if (xorAt > img.size() || andAt > img.size()) return false;
    // A 32-bit image may carry its own alpha; its AND plane may then be left out.
    const bool haveAnd = andStride * size_t(h) <= img.size() - andAt;
    if (!haveAnd && bpp != 32) return false;
    out->width = w;
    out->height = h;
    out->pixels.assign(size_t(w) * size_t(h), 0);
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y)
    {
        const size_t row = xorAt + size_t(h - 1 - y) * xorStride;
        for (int x = 0; x < w; ++x)
        {
            uint32_t argb = 0;
            if (bpp == 32)
            {
                argb = CurU32(img, row + size_t(x) * 4);
                anyAlpha |= (argb >> 24) != 0;
            }
            else if (bpp == 24)
            {
                const auto* p = reinterpret_cast<const uint8_t*>(img.data() + row + size_t(x) * 3);
                argb = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            }
            else
            {
                const size_t bit = size_t(x) * bpp;
                const uint8_t byte = uint8_t(img[row + bit / 8]);
                const size_t index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                if (index < colors) argb = 0xFF000000u | (CurU32(img, palette + index * 4) & 0xFFFFFF);
            }
            out->pixels[size_t(y) * size_t(w) + size_t(x)] = argb;
        }
    }
    if (bpp == 32 && anyAlpha) return true;
    if (!haveAnd) return false;
    for (int y = 0; y < h; ++y)
    {
        const size_t row = andAt + size_t(h - 1 - y) * andStride;
        for (int x = 0; x < w; ++x)
        {
            const bool transparent = (uint8_t(img[row + size_t(x) / 8]) >> (7 - x % 8)) & 1;
            uint32_t& p = out->pixels[size_t(y) * size_t(w) + size_t(x)];
            p = transparent ? 0 : (p | 0xFF000000u);
        }
    }
    return true;
}

bool ReadIconDirectory(std::string_view b, plat::CursorImage* out)
{
    if (b.size() < 6 || CurU16(b, 0) != 0) return false;
    const uint16_t type = CurU16(b, 2), count = CurU16(b, 4);
    if ((type != 1 && type != 2) || count == 0 || b.size() < 6 + size_t(count) * 16) return false;
    const size_t e = 6;  // the first entry
    const int width = uint8_t(b[e]) ? uint8_t(b[e]) : 256;
    const uint32_t size = CurU32(b, e + 8), offset = CurU32(b, e + 12);
    if (offset > b.size() || size > b.size() - offset) return false;
    // An entry's width 0 stands for 256.
    if (!ReadCursorDib(b.substr(offset, size), 0, 0, out)) return false;
    if (out->width != width && width != 256) return false;
    out->hotX = type == 2 ? CurU16(b, e + 4) : 0;
    out->hotY = type == 2 ? CurU16(b, e + 6) : 0;
    if (out->hotX >= out->width || out->hotY >= out->height) return false;
    out->frames = 1;
    return true;
}

// Up to `count` words of a "seq " or "rate" chunk; empty when the chunk is shorter.
std::vector<uint32_t> CurWords(std::string_view data, uint32_t count)
{
    std::vector<uint32_t> words;
    if (data.size() / 4 < count) return words;
    words.reserve(count);
    for (uint32_t i = 0; i < count; ++i) words.push_back(CurU32(data, size_t(i) * 4));
    return words;
}

constexpr uint32_t kAniSequenceFlag = 2;
constexpr size_t kAniMaxFrames = 256;

bool ReadAnimatedCursor(std::string_view b, win32ui::CursorAnimation* out)
{
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "ACON") return false;
    const uint32_t riffSize = CurU32(b, 4);
    if (riffSize < 4 || riffSize > b.size() - 8) return false;
    const std::string_view body = b.substr(12, riffSize - 4);
    uint32_t declaredFrames = 0, declaredSteps = 0, rate = 0, flags = 0;
    bool haveHeader = false;
    std::string_view seq, rates;
    for (size_t at = 0; at + 8 <= body.size();)
    {
        const std::string_view id = body.substr(at, 4);
        const uint32_t size = CurU32(body, at + 4);
        if (size > body.size() - at - 8) return false;
        const std::string_view data = body.substr(at + 8, size);
        if (id == "anih")
        {
            if (size < 36 || CurU32(data, 0) < 36) return false;
            declaredFrames = CurU32(data, 4);
            declaredSteps = CurU32(data, 8);
            rate = CurU32(data, 28);
            flags = CurU32(data, 32);
            haveHeader = true;
        }
        else if (id == "seq ")
            seq = data;
        else if (id == "rate")
            rates = data;
        else if (id == "LIST" && size >= 4 && data.substr(0, 4) == "fram")
        {
            for (size_t f = 4; f + 8 <= data.size();)
            {
                const uint32_t fsize = CurU32(data, f + 4);
                if (fsize > data.size() - f - 8) return false;
                if (data.substr(f, 4) == "icon")
                {
                    plat::CursorImage frame;
                    if (out->frames.size() >= kAniMaxFrames || !ReadIconDirectory(data.substr(f + 8, fsize), &frame))
                        return false;
                    out->frames.push_back(std::move(frame));
                }
                f += 8 + fsize + (fsize & 1);
            }
        }
        at += 8 + size + (size & 1);
    }
    const size_t frames = out->frames.size();
    if (!haveHeader || declaredFrames == 0 || frames == 0 || frames < declaredFrames) return false;
    // The steps: the sequence's frames when it is given, else every frame in order.
    if ((flags & kAniSequenceFlag) && declaredSteps > 0 && !seq.empty())
    {
        out->stepFrames = CurWords(seq, declaredSteps);
        if (out->stepFrames.empty()) return false;
        for (uint32_t f : out->stepFrames)
            if (f >= frames) return false;
    }
    else
        for (uint32_t f = 0; f < frames; ++f) out->stepFrames.push_back(f);
    const std::vector<uint32_t> stepRates = CurWords(rates, uint32_t(out->stepFrames.size()));
    for (size_t i = 0; i < out->stepFrames.size(); ++i)
        out->stepJiffies.push_back(std::max<uint32_t>(1, stepRates.empty() ? rate : stepRates[i]));
    return true;
}
}  // namespace

namespace win32ui
{
bool ReadCursorFile(std::string_view bytes, plat::CursorImage* image, CursorAnimation* animation)
{
    CursorAnimation read;
    if (bytes.substr(0, 4) == "RIFF")
    {
        if (!ReadAnimatedCursor(bytes, &read)) return false;
    }
    else
    {
        plat::CursorImage still;
        if (!ReadIconDirectory(bytes, &still)) return false;
        read.frames.push_back(std::move(still));
        read.stepFrames = {0};
        read.stepJiffies = {1};
    }
    *image = read.frames.front();
    image->frames = int(read.frames.size());
    if (animation) *animation = std::move(read);
    return true;
}
}  // namespace win32ui
