#pragma once
// A territory: a circle on a scene's map with an ID.

#include <cstdint>

class CArchive;
class CBXArchive;

struct STerritory
{
    static constexpr uint32_t CUR_VERSION = 1001;
    // The version of the last record read (not checked).
    static uint32_t dwVersion;

    void CopyData(const STerritory& from) { *this = from; }
    // Same centre and radii closer than 0.1; the IDs are not compared.
    int IsSame(const STerritory& other) const;

    // u32 version (1001 written), u32 ID, i32 x, i32 z, f32 radius; the squared radius is
    // computed on reading.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    int32_t x = 0;
    int32_t z = 0;
    float fRadius = 2.0f;
    float fRadiusSq = 4.0f;
    uint32_t dwTerritoryID = 0xFFFFFFFFu;

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Store(Ar& ar) const;
};
