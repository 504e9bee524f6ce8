#pragma once
// Small records of movement: the wall-sliding oscillation record and the falling record of
// humans.

#include <cstdint>

class CBXArchive;

// Counts consecutive slides at one refused unit whose direction flips on one axis.
struct SBoundMUInfo
{
    static constexpr uint32_t kVersion = 1;

    int32_t m_nX = -1;
    int32_t m_nZ = -1;
    int32_t m_nCount = 0;
    int32_t m_nSignX = 1;
    int32_t m_nSignZ = 1;

    void Reset() { *this = SBoundMUInfo(); }
    // False at the fourth consecutive flip of exactly one sign at the same unit.
    bool TestBound(int ux, int uz, int sx, int sz);
    // u32 version 1, unit x, unit z, count (i32 each); the signs are not stored.
    void Serialize(CBXArchive& ar);
};

struct SFallingPara
{
    static constexpr uint32_t kVersion = 1;

    float m_fValue[3] = {0.0f, 0.0f, 0.0f};
    int8_t m_cState = 2;

    bool IsHaveLanded() const { return m_cState <= 0; }
    // u32 version 1, three floats, one signed byte.
    void Serialize(CBXArchive& ar);
};
