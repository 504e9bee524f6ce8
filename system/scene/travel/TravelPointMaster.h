#pragma once
// The travel points of an area indexed by 4 x 4 map-unit cell, for spreading spawners.

#include <cstdint>
#include <unordered_map>

#include "vantor/Plane.h"

class CPointerArray;

class CTravelPointMaster
{
public:
    CTravelPointMaster() = default;

    // Indexes the points (VANTORPOINT2 pointers) of the cells 0-255 on both axes, a later
    // point of a cell replacing an earlier one; null empties the index.
    void Reset(const CPointerArray* points);
    // The point index stored for the cell; -1 outside the cells or for a cell without one.
    int GetIndex(unsigned long i, unsigned long j) const;
    const VANTORPOINT2& GetGpMax() const { return m_GpMax; }
    const VANTORPOINT2& GetGpMin() const { return m_GpMin; }

    static uint32_t CellKey(uint32_t i, uint32_t j) { return (i << 16) | (j & 0xFFFFu); }

private:
    std::unordered_map<uint32_t, int> m_Index;
    VANTORPOINT2 m_GpMax{-1.0f, -1.0f};
    VANTORPOINT2 m_GpMin{1025.0f, 1025.0f};
};
