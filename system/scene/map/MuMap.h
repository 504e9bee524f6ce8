#pragma once
// A stand-alone grid of map units with clamped lookups, stored row by row.
// Kept as part of the map library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "system/scene/map/MapUnit.h"

class CMuMap
{
public:
    CMuMap() = default;
    ~CMuMap() { Cleanup(); }
    CMuMap(const CMuMap&) = delete;
    CMuMap& operator=(const CMuMap&) = delete;

    // width x height default units: 0 (the old grid kept) for a zero side or no memory.
    int Build(uint32_t width, uint32_t height);
    int IsBuilt() const { return m_pUnits ? 1 : 0; }
    SMapUnitEx* GetMUFast(uint32_t x, uint32_t z) const { return &m_pUnits[static_cast<uint64_t>(z) * m_dwWidth + x]; }
    // Coordinates past the grid are clamped to its last column and row.
    SMapUnitEx* GetMU(uint32_t x, uint32_t z) const;
    SMapUnitEx* GetMuBuffer() const { return m_pUnits; }
    uint32_t GetWidth() const { return m_dwWidth; }
    uint32_t GetHeight() const { return m_dwHeight; }
    void Cleanup();

private:
    SMapUnitEx* m_pUnits = nullptr;
    uint32_t m_dwWidth = 0;
    uint32_t m_dwHeight = 0;
};
