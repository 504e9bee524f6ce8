#include "ui/render/PicTileInfo.h"

#include <cstring>

#include "vantor/TextureMng.h"

namespace
{
uint32_t TileU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
float TileF32(const uint8_t* p)
{
    const uint32_t bits = TileU32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
}  // namespace

void __PICTILE_INFO::Clear()
{
    if (pTextureMng && nQueryCount >= 1) pTextureMng->ReleaseTexture(dwTexID, 1);
    char name[32];
    std::memcpy(name, szName, sizeof name);
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    pTexture = nullptr;
    pTextureMng = nullptr;
    for (SUIPicVertex& v : Vertex) v.dwColor = 0xFFFFFFFFu;
    std::memcpy(szName, name, sizeof name);
}

void ReadPicTileRecord(const uint8_t* r, __PICTILE_INFO& tile)
{
    tile.bValid = TileU32(r + 0);
    tile.dwTexID = TileU32(r + 4);
    tile.nLeft = static_cast<int32_t>(TileU32(r + 8));
    tile.nTop = static_cast<int32_t>(TileU32(r + 12));
    tile.dwWidth = TileU32(r + 16);
    tile.dwHeight = TileU32(r + 20);
    tile.dwTexWidth = TileU32(r + 24);
    tile.dwTexHeight = TileU32(r + 28);
    // Bytes 32 and 36 held run-time pointers when the file was written: never read.
    tile.pTexture = nullptr;
    tile.pTextureMng = nullptr;
    tile.dwReserved = TileU32(r + 40);
    for (int i = 0; i < 4; ++i)
    {
        const uint8_t* v = r + 44 + 28 * i;
        SUIPicVertex& out = tile.Vertex[i];
        out.x = TileF32(v);
        out.y = TileF32(v + 4);
        out.z = TileF32(v + 8);
        out.rhw = TileF32(v + 12);
        out.dwColor = TileU32(v + 16);
        out.tu = TileF32(v + 20);
        out.tv = TileF32(v + 24);
    }
    tile.nQueryCount = static_cast<int32_t>(TileU32(r + 156));
    tile.eTexMngType = TileU32(r + 160);
    std::memcpy(tile.szName, r + 164, sizeof tile.szName);
}
