#pragma once
// The terrain records of the 3D library that map files carry as raw bytes: the terrain's
// initialisation record and the three forms of one terrain block's record. Packed,
// little-endian; docs/terrain-records.md gives the layouts.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The terrain's initialisation record (272 bytes).
struct SDynamicTerrainInit
{
    uint32_t dwFlags = 0;
    uint32_t dwNumBlocksPerSide = 0;  // N: the terrain is N x N blocks
    float fBlockWidth = 4.0f;         // world units of a block along x
    float fBlockHeight = 4.0f;        // along z
    float fAltitudeScale = 0.005f;    // world units of one stored altitude step
    uint32_t dwNumLODLevels = 3;
    uint8_t byReserved[248] = {};
};

// A vertex's texture coordinates.
struct SDTBTexCoord
{
    float u = 0.0f, v = 0.0f;
};

// A vertex's diffuse colour and texture coordinates.
struct SDTBDiffuseTexCoord
{
    uint32_t dwDiffuse = 0xFFFFFFFFu;
    float u = 0.0f, v = 0.0f;
};

struct SDTBNormal
{
    float nx = 0.0f, ny = 1.0f, nz = 0.0f;
};

// Flag bits of the block records.
constexpr uint16_t DTB_FLAG_WATER = 0x02;
constexpr uint16_t DTB_FLAG_NORMALS = 0x08;
constexpr uint16_t DTB_FLAG_NO_DIFFUSE = 0x10;

// One block of 5 x 5 vertices without diffuse colours (308 bytes).
struct SDynamicTerrainBlockInit_NoDiffuse
{
    uint16_t wFlags = DTB_FLAG_NO_DIFFUSE;
    uint16_t wTextureID = 0xFFFF;
    float fHeights[25] = {};
    SDTBTexCoord aTexCoords[25];
    float fMinAltitude = 0.0f;
};

// One block with diffuse colours (408 bytes).
struct SDynamicTerrainBlockInit
{
    uint16_t wFlags = 0;
    uint16_t wTextureID = 0xFFFF;
    float fHeights[25] = {};
    SDTBDiffuseTexCoord aVertices[25];
    float fMinAltitude = 0.0f;
};

// One block with diffuse colours and normals (708 bytes).
struct SDynamicTerrainBlockInitEx
{
    SDynamicTerrainBlockInit Block;
    SDTBNormal aNormals[25];
};

#pragma pack(pop)

static_assert(sizeof(SDynamicTerrainInit) == 272 && offsetof(SDynamicTerrainInit, dwNumBlocksPerSide) == 4);
static_assert(offsetof(SDynamicTerrainInit, fBlockWidth) == 8 && offsetof(SDynamicTerrainInit, fBlockHeight) == 12);
static_assert(sizeof(SDynamicTerrainBlockInit_NoDiffuse) == 308);
static_assert(offsetof(SDynamicTerrainBlockInit_NoDiffuse, wTextureID) == 2);
static_assert(offsetof(SDynamicTerrainBlockInit_NoDiffuse, fHeights) == 4);
static_assert(offsetof(SDynamicTerrainBlockInit_NoDiffuse, aTexCoords) == 104);
static_assert(offsetof(SDynamicTerrainBlockInit_NoDiffuse, fMinAltitude) == 304);
static_assert(sizeof(SDynamicTerrainBlockInit) == 408 && offsetof(SDynamicTerrainBlockInit, aVertices) == 104);
static_assert(offsetof(SDynamicTerrainBlockInit, fMinAltitude) == 404);
static_assert(sizeof(SDynamicTerrainBlockInitEx) == 708 && offsetof(SDynamicTerrainBlockInitEx, aNormals) == 408);
