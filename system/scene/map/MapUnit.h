#pragma once
// One map unit's 32-bit word (layer bits, extra flags, pass bits per mover kind, ground
// type), its pre-15 stored form, the ground types' drag factors and the slope rule.

#include <cstdint>

#include "win32/types.h"

// Bits 0-15 flag word (bits 0-9 the layers, bit 15 a transient mark), 16-23 extra flags
// (0x20: altitude queries ignore grid objects here), 24-27 pass bits (one per mover kind
// 1, 2, 4, 8), 28-31 ground type.
struct SMapUnitEx
{
    static constexpr uint32_t kDefault = 0x0700000Cu;
    static constexpr uint16_t kLayerMask = 0x03FF;

    uint32_t m_dwData = kDefault;

    void Reset() { m_dwData = kDefault; }

    uint16_t GetFlag() const { return static_cast<uint16_t>(m_dwData & 0xFFFFu); }
    void SetFlag(uint16_t flag) { m_dwData = (m_dwData & 0xFFFF0000u) | flag; }
    int IsHaveFlag(uint16_t mask) const { return (GetFlag() & mask) != 0 ? 1 : 0; }
    void ModifyFlag(uint16_t add, uint16_t remove) { SetFlag(static_cast<uint16_t>((GetFlag() | add) & ~remove)); }

    uint8_t GetFlagEx() const { return static_cast<uint8_t>((m_dwData >> 16) & 0xFFu); }
    void SetFlagEx(uint8_t flag) { m_dwData = (m_dwData & 0xFF00FFFFu) | (uint32_t{flag} << 16); }
    int IsHaveFlagEx(uint8_t mask) const { return (GetFlagEx() & mask) != 0 ? 1 : 0; }
    void ModifyFlagEx(uint8_t add, uint8_t remove) { SetFlagEx(static_cast<uint8_t>((GetFlagEx() | add) & ~remove)); }

    uint8_t GetPassFiat() const { return static_cast<uint8_t>((m_dwData >> 24) & 0xFu); }
    void SetPassFiat(uint8_t fiat) { m_dwData = (m_dwData & 0xF0FFFFFFu) | (uint32_t{fiat & 15u} << 24); }
    int IsHaveFiat(uint32_t mask) const { return (GetPassFiat() & mask & 15u) != 0 ? 1 : 0; }
    void ModifyPassFiat(uint8_t add, uint8_t remove)
    {
        SetPassFiat(static_cast<uint8_t>((GetPassFiat() | (add & 15u)) & ~(remove & 15u) & 15u));
    }

    uint8_t GetGroundTypeID() const { return static_cast<uint8_t>(m_dwData >> 28); }
    void SetGroundTypeID(uint8_t id) { m_dwData = (m_dwData & 0x0FFFFFFFu) | (uint32_t{id & 15u} << 28); }
    // Ground types 5, 6 and 8: units covered by grid objects.
    int IsGridObjGT() const
    {
        const uint8_t gt = GetGroundTypeID();
        return gt == 5 || gt == 6 || gt == 8 ? 1 : 0;
    }

    // A mover of the kinds in `kindMask` may pass: shared pass bits and some layer bit set.
    int IsPassFiatToMe(uint32_t kindMask) const
    {
        return (GetPassFiat() & kindMask & 15u) != 0 && (GetFlag() & kLayerMask) != 0 ? 1 : 0;
    }
    int IsLayerFiatToMe(uint32_t layerMask) const { return (GetFlag() & kLayerMask & layerMask) != 0 ? 1 : 0; }
    int IsPassbleToMe(uint32_t layerMask, uint32_t kindMask) const
    {
        return IsLayerFiatToMe(layerMask) && (GetPassFiat() & kindMask & 15u) != 0 ? 1 : 0;
    }
    int IsCanAdjustDestToMe(uint32_t kindMask, uint32_t layerMask) const { return IsPassbleToMe(layerMask, kindMask); }
};
static_assert(sizeof(SMapUnitEx) == 4);

#pragma pack(push, 1)
// A unit as stored before map version 15 (10 bytes): byte 0 extra flags, byte 1 pass bits
// (low nibble) and ground type (high nibble), bytes 8-9 the flag word.
struct SMapUnitEx_v14
{
    uint8_t m_byFlagEx = 0;
    uint8_t m_byFiatGT = 0x07;
    uint8_t m_byUnused[6] = {};
    uint16_t m_wFlag = 12;

    uint8_t GetPassFiat() const { return m_byFiatGT & 0x0F; }
    uint8_t GetFlagEx() const { return m_byFlagEx; }
    void FillV15(SMapUnitEx& unit) const
    {
        unit.SetFlagEx(m_byFlagEx);
        unit.SetPassFiat(GetPassFiat());
        unit.SetGroundTypeID(static_cast<uint8_t>(m_byFiatGT >> 4));
        unit.SetFlag(m_wFlag);
    }
};
#pragma pack(pop)
static_assert(sizeof(SMapUnitEx_v14) == 10);

// A unit with its grid position: the element of unit-search results.
struct SMapUnitPos
{
    int32_t x = 0;
    int32_t z = 0;
    SMapUnitEx* pUnit = nullptr;

    SMapUnitPos() = default;
    SMapUnitPos(int32_t px, int32_t pz, SMapUnitEx* unit) : x(px), z(pz), pUnit(unit) {}
    void Init(int32_t px, int32_t pz, SMapUnitEx* unit)
    {
        x = px;
        z = pz;
        pUnit = unit;
    }
};

// Drag factors of one ground type for the mover kinds 1, 2 and 4.
struct SGroundType
{
    float m_fDrag[3] = {1.0f, 1.0f, 1.0f};

    SGroundType() = default;
    SGroundType(float k1, float k2, float k4) : m_fDrag{k1, k2, k4} {}
    // The factor of kind 1, 2 or 4; 1.0 for any other kind.
    float GetDragRef(DWORD kind) const
    {
        switch (kind)
        {
            case 1:
                return m_fDrag[0];
            case 2:
                return m_fDrag[1];
            case 4:
                return m_fDrag[2];
            default:
                return 1.0f;
        }
    }
};

constexpr int NUM_GROUND_TYPES = 10;
extern const SGroundType g_aGroundType[NUM_GROUND_TYPES];

// The pass bits a slope of `angle` radians allows: the angle folded into [0, pi/2]; 7 up to
// 35 degrees, 3 up to 45 degrees, else 0.
uint8_t CalcPassFiatByGradient(float angle);
