#pragma once
// The per-block records of a map: the client's 46-byte block record (SMiniMBInit) with its
// 96-byte version-6 form, the editor's full block record (SMapBlockInit), scene-object
// index records and the map's sizes (SMapData).

#include <cstdint>
#include <list>

#include "vantor/DynamicTerrainInit.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CArchive;
class CScene;

#pragma pack(push, 1)

// The client's record of one block (block-record version 7).
struct SMiniMBInit
{
    uint8_t m_byWaterID = 0;  // 255: no water
    uint8_t m_byFlags = 0;    // 0x02: the block has water
    uint16_t m_wTextureID = 0;
    // u origin, v origin, u and v step per column, u and v step per row.
    float m_fTexMap[6] = {};
    uint16_t m_wMinAltitude = 0;  // altitude x 200
    // The 4 x 4 vertices row by row: low nibble the day grey level, high nibble the night's.
    uint8_t m_byShading[16] = {};

    int IsHaveFlag(uint8_t mask) const { return (m_byFlags & mask) != 0 ? 1 : 0; }
    void ModifyFlag(uint8_t add, uint8_t remove) { m_byFlags = static_cast<uint8_t>((m_byFlags | add) & ~remove); }
    float GetMinAltitude() const { return m_wMinAltitude * 0.005f; }
    // Stores trunc(a x 200 + 0.5) (0 for what has no 16-bit form).
    void SetMinAltitude(float a);
    // Vertex i's shading from two colours: grey (R + G + B) / 48 of each. i below 16.
    void SetMUColor(int i, DWORD day, DWORD night);
    // The palette colour of vertex i's day (day != 0) or night level.
    DWORD GetMUColor(int i, int day) const;
    // Fills the terrain library's block record: flags (block flags & 0xF7) | 0x10, the
    // texture, the 5 x 5 heights from vertex (4 bx, 4 bz) of `altitudes` (row pitch `pitch`,
    // each x 0.005) when given, the lowest altitude and the texture coordinates.
    void FillTBInit(SDynamicTerrainBlockInit_NoDiffuse& tb, int bx, int bz, const uint16_t* altitudes,
                    DWORD pitch) const;
};

// The block record of version 6 and below.
struct SMiniMBInit_v6
{
    uint8_t m_byWaterID = 0;
    uint8_t m_byFlags = 0;
    uint16_t m_wTextureID = 0;
    float m_fTexMap[6] = {};
    float m_fMinAltitude = 0.0f;
    uint16_t m_wDayColors[16] = {};  // 5:5:5 RGB
    uint16_t m_wNightColors[16] = {};

    // The version-7 record: the first 28 bytes, the altitude as trunc(a x 200 + 0.5) and the
    // shading from grey (r + g + b) / 6 of the 5-bit channels.
    void FillMiniMBInitV7(SMiniMBInit& target) const;
};

#pragma pack(pop)

static_assert(sizeof(SMiniMBInit) == 46 && offsetof(SMiniMBInit, m_wMinAltitude) == 28);
static_assert(offsetof(SMiniMBInit, m_byShading) == 30 && offsetof(SMiniMBInit, m_fTexMap) == 4);
static_assert(sizeof(SMiniMBInit_v6) == 96 && offsetof(SMiniMBInit_v6, m_fMinAltitude) == 28);
static_assert(offsetof(SMiniMBInit_v6, m_wDayColors) == 32 && offsetof(SMiniMBInit_v6, m_wNightColors) == 64);

// The grey palette of the shading nibbles.
DWORD GetMUGreyColor(int level);

// The editor's full record of a block (441 bytes stored).
struct SMapBlockInit
{
    static constexpr DWORD kSerializeSize = 441;

    SMapBlockInit();
    virtual ~SMapBlockInit() = default;
    SMapBlockInit(const SMapBlockInit&) = default;
    SMapBlockInit& operator=(const SMapBlockInit&) = default;

    static DWORD GetSerializeSize() { return kSerializeSize; }
    int IsHaveWater() const { return (m_TBInit.wFlags & DTB_FLAG_WATER) != 0 ? 1 : 0; }
    DWORD GetMBGroupIndex() const { return m_dwMBGroupIndex; }
    // Versions 0-7 (0: a 408-byte terrain record, 1: 708 bytes, 2 on: 308 bytes; the group
    // index from 5, before it a list that is read and dropped). A short read throws the
    // archive's exception.
    void Serialize(CArchive& ar, DWORD version);

    SDynamicTerrainBlockInit_NoDiffuse m_TBInit;
    uint8_t m_byData[128];
    uint8_t m_byBlockByte;
    uint32_t m_dwMBGroupIndex;
};

// Three words naming a scene object.
struct SSceneObjectIndex
{
    uint32_t a = 0;
    uint32_t b = 0;
    uint8_t c = 0;

    void Reset(uint32_t x, uint32_t y, uint8_t z)
    {
        a = x;
        b = y;
        c = z;
    }
};

// A first value and a list of ids.
struct SSceneObjectBatchIndices
{
    uint32_t m_dwFirst;
    std::list<uint32_t> m_listIDs;

    // The list's size, then (when not empty) the first value and every id. The version is
    // not used. A short read throws the archive's exception.
    void Serialize(CArchive& ar, DWORD version);
};

// The map's sizes.
struct SMapData
{
    VANTORRECT2 m_Rect;
    CScene* m_pScene = nullptr;
    uint32_t m_dwUnitCols = 0;
    uint32_t m_dwUnitRows = 0;
    uint32_t m_dwBlockCols = 0;
    uint32_t m_dwBlockRows = 0;
    uint32_t m_dwVertexCols = 1;
    uint32_t m_dwVertexRows = 1;

    SMapData() = default;
    SMapData(CScene* scene, DWORD unitCols, DWORD unitRows) { Init(scene, unitCols, unitRows); }
    void Init(CScene* scene, DWORD unitCols, DWORD unitRows)
    {
        m_pScene = scene;
        m_dwUnitCols = unitCols;
        m_dwUnitRows = unitRows;
        m_dwBlockCols = unitCols >> 2;
        m_dwBlockRows = unitRows >> 2;
        m_dwVertexCols = unitCols + 1;
        m_dwVertexRows = unitRows + 1;
    }
    DWORD GetNumUnits() const { return m_dwUnitCols * m_dwUnitRows; }
    DWORD GetNumBlocks() const { return m_dwBlockCols * m_dwBlockRows; }
    DWORD GetNumVertices() const { return m_dwVertexCols * m_dwVertexRows; }
};
