#pragma once
// Builds "UIGfx.dat" bytes for tests and fuzz seeds: frames of one texture, gfx records and
// an optional path part. Header-only: the fuzz seed generator uses it too.

#include <cstdint>
#include <cstring>
#include <vector>

namespace kvtest
{
struct GfxFrameDesc
{
    uint32_t texID = 19;
    int32_t left = 0, top = 0, width = 16, height = 16;
    uint32_t mngType = 1;
    int32_t offsetX = 0, offsetY = 0;
    uint32_t duration = 100;
};

struct GfxEntry
{
    uint32_t valid = 1;
    uint32_t first = 0;
    uint32_t count = 1;
};

struct GfxPathEntry
{
    uint32_t valid = 1;
    uint32_t first = 0;
    uint32_t count = 0;
};

struct GfxFileDesc
{
    std::vector<GfxFrameDesc> frames;
    std::vector<GfxEntry> gfx;
    bool withPaths = false;
    std::vector<int32_t> pointXY;  // x, y pairs
    std::vector<GfxPathEntry> paths;
};

namespace gfxfile
{
inline void PutGfxU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    if (b.size() < at + 4) b.resize(at + 4);
    std::memcpy(b.data() + at, &v, 4);
}

inline void AddGfxU32(std::vector<uint8_t>& b, uint32_t v)
{
    PutGfxU32(b, b.size(), v);
}
}  // namespace gfxfile

// The file's bytes with its length field set to their count.
inline std::vector<uint8_t> GfxFileBytes(const GfxFileDesc& desc)
{
    std::vector<uint8_t> b;
    gfxfile::AddGfxU32(b, 0);
    gfxfile::AddGfxU32(b, 0);  // length, below
    gfxfile::AddGfxU32(b, static_cast<uint32_t>(desc.frames.size()));
    gfxfile::AddGfxU32(b, static_cast<uint32_t>(desc.gfx.size()));
    for (const GfxFrameDesc& f : desc.frames)
    {
        const size_t at = b.size();
        b.resize(at + 196, 0);
        gfxfile::PutGfxU32(b, at + 0, 1);
        gfxfile::PutGfxU32(b, at + 4, f.texID);
        gfxfile::PutGfxU32(b, at + 8, static_cast<uint32_t>(f.left));
        gfxfile::PutGfxU32(b, at + 12, static_cast<uint32_t>(f.top));
        gfxfile::PutGfxU32(b, at + 16, static_cast<uint32_t>(f.width));
        gfxfile::PutGfxU32(b, at + 20, static_cast<uint32_t>(f.height));
        gfxfile::PutGfxU32(b, at + 24, 256);
        gfxfile::PutGfxU32(b, at + 28, 256);
        gfxfile::PutGfxU32(b, at + 32, 0xDEADBEEFu);  // run-time fields the loader resets
        gfxfile::PutGfxU32(b, at + 36, 0xDEADBEEFu);
        const float uv[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
        for (int v = 0; v < 4; ++v)
        {
            const float u = (static_cast<float>(f.left) + uv[v][0] * static_cast<float>(f.width)) / 255.0f;
            const float vv = (static_cast<float>(f.top) + uv[v][1] * static_cast<float>(f.height)) / 255.0f;
            std::memcpy(b.data() + at + 44 + v * 28 + 16, "\xFF\xFF\xFF\xFF", 4);
            std::memcpy(b.data() + at + 44 + v * 28 + 20, &u, 4);
            std::memcpy(b.data() + at + 44 + v * 28 + 24, &vv, 4);
        }
        gfxfile::PutGfxU32(b, at + 156, 7);
        gfxfile::PutGfxU32(b, at + 160, f.mngType);
        gfxfile::PutGfxU32(b, at + 164, static_cast<uint32_t>(f.offsetX));
        gfxfile::PutGfxU32(b, at + 168, static_cast<uint32_t>(f.offsetY));
        gfxfile::PutGfxU32(b, at + 172, f.duration);
    }
    for (const GfxEntry& g : desc.gfx)
    {
        const size_t at = b.size();
        b.resize(at + 44, 0);
        gfxfile::PutGfxU32(b, at, g.valid);
        gfxfile::PutGfxU32(b, at + 4, g.first);
        gfxfile::PutGfxU32(b, at + 8, g.count);
    }
    if (desc.withPaths)
    {
        gfxfile::AddGfxU32(b, 0);
        gfxfile::AddGfxU32(b, 0);
        gfxfile::AddGfxU32(b, static_cast<uint32_t>(desc.pointXY.size() / 2));
        gfxfile::AddGfxU32(b, static_cast<uint32_t>(desc.paths.size()));
        for (int32_t v : desc.pointXY) gfxfile::AddGfxU32(b, static_cast<uint32_t>(v));
        for (const GfxPathEntry& p : desc.paths)
        {
            const size_t at = b.size();
            b.resize(at + 60, 0);
            gfxfile::PutGfxU32(b, at, p.valid);
            gfxfile::PutGfxU32(b, at + 4, p.first);
            gfxfile::PutGfxU32(b, at + 8, p.count);
        }
    }
    gfxfile::PutGfxU32(b, 4, static_cast<uint32_t>(b.size()));
    return b;
}
}  // namespace kvtest
