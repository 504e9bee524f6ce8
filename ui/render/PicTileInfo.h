#pragma once
// The picture tile: a sub-rectangle of a texture of one of the texture managers, one slot of
// the UI driver's table. The layout file stores tiles as 196-byte records (ReadPicTileRecord);
// in memory the two texture slots are pointers.

#include <cstdint>

#include "win32/types.h"

class CTexture;
class CTextureMng;

// A screen vertex of a picture: FVF XYZRHW | DIFFUSE | TEX1.
struct SUIPicVertex
{
    float x, y, z, rhw;
    uint32_t dwColor;
    float tu, tv;
};
static_assert(sizeof(SUIPicVertex) == 28);
inline constexpr DWORD kUIPicVertexFvf = 0x144;

enum ENUM_UI_TEXTUREMNG_TYPE : uint32_t
{
    UI_TEXTUREMNG_EFFECT = 0,
    UI_TEXTUREMNG_UI = 1,
    UI_TEXTUREMNG_SHELL = 2,
    UI_TEXTUREMNG_PORTRAIT = 3,
};

// Vertex order: bottom-left, top-left, bottom-right, top-right.
enum : int
{
    PICTILE_BOTTOM_LEFT = 0,
    PICTILE_TOP_LEFT = 1,
    PICTILE_BOTTOM_RIGHT = 2,
    PICTILE_TOP_RIGHT = 3,
};

struct __PICTILE_INFO
{
    uint32_t bValid;
    uint32_t dwTexID;
    int32_t nLeft;
    int32_t nTop;
    uint32_t dwWidth;
    uint32_t dwHeight;
    uint32_t dwTexWidth;
    uint32_t dwTexHeight;
    CTexture* pTexture;
    CTextureMng* pTextureMng;
    uint32_t dwReserved;
    SUIPicVertex Vertex[4];
    int32_t nQueryCount;
    uint32_t eTexMngType;
    char szName[32];

    // Gives back a texture reference the slot holds and empties it (the name stays).
    void Clear();
};

// Bytes of one tile record in the layout file.
inline constexpr DWORD kPicTileRecordSize = 196;

// Decodes one 196-byte record into a tile; the texture and manager slots are left null.
void ReadPicTileRecord(const uint8_t* record, __PICTILE_INFO& tile);
