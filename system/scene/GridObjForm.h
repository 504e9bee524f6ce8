#pragma once
// Grid-object forms: the map-unit tags a grid object imposes on the ground, its picking
// planes and bound boxes, and the turning between tag space and map cells.

#include <cstdint>
#include <string>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "vantor/Bounds.h"
#include "win32/types.h"

class CBXArchive;
struct SMapUnitEx;

// The four directions of a grid object (multiples of a quarter turn).
enum ENUM_GRIDOBJ_DIR : int32_t
{
    GRIDOBJ_DIR_0 = 0,
    GRIDOBJ_DIR_1 = 1,
    GRIDOBJ_DIR_2 = 2,
    GRIDOBJ_DIR_3 = 3,
};

// The map cell of the tag's centre cell for a form turned to `dir` with its origin at (ox, oy).
void MUTAG_TagPosToMapPos(int& mapX, int& mapY, short x, short y, short w, short h, int dir, int ox, int oy);
// The tag-space cell of a map cell (the inverse for one cell).
void MUTAG_MapPosToTagPos(short& x, short& y, int mapX, int mapY, int dir, int ox, int oy);

// A picking area of one tag: its ground rectangle (x and z extents) and its surface plane.
struct SBoundTAG
{
    float left = 0.0f;
    float top = 1.0f;
    float right = 1.0f;
    float bottom = 0.0f;
    D3DXPLANE plane{0.0f, 0.0f, 0.0f, 0.0f};

    // 1 when the line through p1 and p2 meets the plane inside the rectangle strictly between
    // the two points (the point written to `hit` when given); else 0.
    int GetPickedPoint(const D3DXVECTOR3* p1, const D3DXVECTOR3* p2, D3DXVECTOR3* hit) const;
};

// Custom-flag roles of a tag.
enum : uint16_t
{
    MUTAG_CF_LADDERSITEABLE = 1u << 0,
    MUTAG_CF_BUMPERTARGET = 1u << 1,
    MUTAG_CF_LADDERENTRY = 1u << 2,
    MUTAG_CF_LADDEREXPORT = 1u << 3,
    MUTAG_CF_FIREPOINT = 1u << 4,
    MUTAG_CF_BRIDGESITEABLE = 1u << 6,
    MUTAG_CF_DOOR = 1u << 7,
    MUTAG_CF_RAMPARTWALL = 1u << 8,
    MUTAG_CF_BANNER = 1u << 9,
    MUTAG_CF_HANGINGBRIDGE = 1u << 10,
    MUTAG_CF_DUSTPOINT = 1u << 11,
    MUTAG_CF_AUTOALTITUDE = 1u << 12,
    MUTAG_CF_ONRELIVERANGE = 1u << 13,
    MUTAG_CF_OUTPUTCHA = 1u << 14,
};

// One rectangle of map units and the ground values a grid object imposes there.
struct SMapUnitTAG
{
    // Flag bit 15: the tag leaves the units' layer and pass bits as they are.
    static constexpr uint16_t kKeepLayers = 0x8000;
    static constexpr uint16_t kRecordVersion = 10;
    // Bytes of one tag record of version 10 and of the older versions.
    static constexpr uint32_t kRecordBytes = 24;
    static constexpr uint32_t kOldRecordBytes = 32;

    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 1;
    int16_t h = 1;
    uint16_t flag = 0;
    uint8_t pass = 7;
    uint8_t groundType = 5;
    float baseAltitude = 0.0f;
    float topAltitude = 0.0f;
    int8_t slopeDir = -1;
    int8_t fallValue = -1;
    uint16_t customFlags = 0;

    void ModifyFlag(uint16_t add, uint16_t remove) { flag = static_cast<uint16_t>((flag | add) & ~remove); }
    void ModifyCustomFlag(unsigned long add, unsigned long remove)
    {
        customFlags = static_cast<uint16_t>((customFlags | add) & ~remove);
    }
    int IsCustomFlag(unsigned long mask) const { return (customFlags & mask) != 0 ? 1 : 0; }
    int IsLadderSiteable() const { return IsCustomFlag(MUTAG_CF_LADDERSITEABLE); }
    int IsBumperTarget() const { return IsCustomFlag(MUTAG_CF_BUMPERTARGET); }
    int IsLadderEntry() const { return IsCustomFlag(MUTAG_CF_LADDERENTRY); }
    int IsLadderExport() const { return IsCustomFlag(MUTAG_CF_LADDEREXPORT); }
    int IsFirePoint() const { return IsCustomFlag(MUTAG_CF_FIREPOINT); }
    int IsBridgeSiteable() const { return IsCustomFlag(MUTAG_CF_BRIDGESITEABLE); }
    int IsDoor() const { return IsCustomFlag(MUTAG_CF_DOOR); }
    int IsRampartWall() const { return IsCustomFlag(MUTAG_CF_RAMPARTWALL); }
    int IsBanner() const { return IsCustomFlag(MUTAG_CF_BANNER); }
    int IsHangingBridge() const { return IsCustomFlag(MUTAG_CF_HANGINGBRIDGE); }
    int IsDustPoint() const { return IsCustomFlag(MUTAG_CF_DUSTPOINT); }
    int IsAutoAltitude() const { return IsCustomFlag(MUTAG_CF_AUTOALTITUDE); }
    int IsOnReliverange() const { return IsCustomFlag(MUTAG_CF_ONRELIVERANGE); }
    int IsOutputCha() const { return IsCustomFlag(MUTAG_CF_OUTPUTCHA); }

    int GetNumUsedMus() const { return int{w} * int{h}; }
    int IsCanFall() const { return fallValue >= 0 ? 1 : 0; }
    int IsOpaqueTag() const;

    int IsContain(short cx, short cy) const;
    int IsContain(short rx, short ry, short rw, short rh) const;
    int IsBeContainBy(short rx, short ry, short rw, short rh) const;
    int IsIntersect(short rx, short ry, short rw, short rh) const;
    int IsSameRect(short rx, short ry, short rw, short rh) const
    {
        return x == rx && y == ry && w == rw && h == rh ? 1 : 0;
    }

    // Height at (u, v) cells from the tag's first cell, by the slope.
    float GetAltitude(float u, float v) const;
    void GetMapPos(int& mapX, int& mapY, int dir, int ox, int oy) const
    {
        MUTAG_TagPosToMapPos(mapX, mapY, x, y, w, h, dir, ox, oy);
    }
    void ApplyToMU(SMapUnitEx* unit) const;
    void FillBoundTAG(SBoundTAG* bound, const D3DXVECTOR3* origin, ENUM_GRIDOBJ_DIR dir) const;
    int IsCanCombineWith(const SMapUnitTAG* other) const;
    HRESULT CombineWith(const SMapUnitTAG* other);

    // The tag record of `version` (stores always write version 10).
    void Serialize(CBXArchive& ar, uint16_t version);
};

// A grid object's form: ID, name, mesh resource IDs, tags and bound boxes.
struct SGridObjForm
{
    static constexpr uint32_t kNoResource = 0xFFFFFFFFu;
    // Readers' limits: longer names, more tags or more boxes end the record.
    static constexpr uint32_t kMaxNameLength = 512;
    static constexpr uint32_t kMaxTags = 4096;
    static constexpr uint32_t kMaxBoxes = 256;

    uint32_t m_dwID = 0;
    std::string m_strName;
    uint32_t m_dwTRESSID[2] = {kNoResource, kNoResource};
    std::vector<SMapUnitTAG> m_Tags;
    std::vector<SBoundBox> m_Boxes;

    void CleanUp();

    DWORD GetNumTags() const { return static_cast<DWORD>(m_Tags.size()); }
    SMapUnitTAG* GetTag(unsigned long index) { return &m_Tags[index]; }
    const SMapUnitTAG* GetTag(unsigned long index) const { return &m_Tags[index]; }
    SMapUnitTAG* GetTag(short cx, short cy, int* index);
    SMapUnitTAG* GetTag(short rx, short ry, short rw, short rh, int* index);
    SMapUnitTAG* GetTagByMapPos(int mapX, int mapY, int dir, int ox, int oy);

    int AddTag(short tx, short ty, uint16_t flag, uint16_t customFlags, uint8_t pass, int slopeDir, float base,
               float top, short tw, short th, int fallValue);
    int AddTag(const SMapUnitTAG* tag);
    void RemoveTag(int index);
    int RemoveTag(short cx, short cy);
    void RemoveAllTag() { m_Tags.clear(); }
    int ChangeTagPos(int index, int tx, int ty, int tw, int th);

    int GetNumUsedMus() const;
    int IsHaveCustomTag(unsigned long mask) const;
    int GetNumCustomPoses(unsigned long mask) const;
    // One iteration over the tags with a role runs at a time, shared by every form.
    int GetFirstCustomPos(short& cx, short& cy, unsigned long mask);
    int GetNextCustomPos(short& cx, short& cy, unsigned long mask);
    SMapUnitTAG* GetFirstCustomTAG(unsigned long mask);
    SMapUnitTAG* GetNextCustomTAG(unsigned long mask);
    int GetTagPosWithPassFiat(int xPositive, int yPositive, uint8_t passFiat, int& outX, int& outY) const;

    unsigned long AddBoundBox(const D3DXVECTOR3& vMin, const D3DXVECTOR3& vMax);
    int RemoveBoundBox(const D3DXVECTOR3& vMin, const D3DXVECTOR3& vMax);
    void RemoveBoundBox(unsigned long index);
    void RemoveAllBoundBox() { m_Boxes.clear(); }

    HRESULT Render(unsigned long flags) const;
    HRESULT RenderEffect(unsigned long flags) const;
    DWORD GetTRESSID(int k) const { return m_dwTRESSID[k == 1 ? 1 : 0]; }

    // The form record of `version`; loading replaces the tags and boxes.
    void Serialize(CBXArchive& ar, uint16_t version);

    // Bytes of the shortest form record of a file version (one that ends early).
    static uint32_t MinRecordBytes(uint16_t version);

private:
    SMapUnitTAG* FindCustomTAGFrom(size_t start, unsigned long mask);
};
