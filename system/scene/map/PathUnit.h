#pragma once
// The eight grid directions and the path unit: one map cell of a running path search, with
// its route data, the mark of the table that holds it and links to its eight neighbours.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "system/scene/map/MapUnit.h"

// Numbered clockwise from +y.
enum DIRECTION : uint32_t
{
    DIR_UP = 0,
    DIR_UP_RIGHT = 1,
    DIR_RIGHT = 2,
    DIR_DOWN_RIGHT = 3,
    DIR_DOWN = 4,
    DIR_DOWN_LEFT = 5,
    DIR_LEFT = 6,
    DIR_UP_LEFT = 7,
};

constexpr int kDirOffsetX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDirOffsetY[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// (d + 4) mod 8; a value above 7 is its own opposite.
constexpr DIRECTION GetOppositeDir(DIRECTION d)
{
    return d > 7 ? d : static_cast<DIRECTION>((d + 4) & 7);
}

// The direction of an offset by its signs; (0, 0) gives DIR_UP.
constexpr DIRECTION GetDirByOffset(int64_t dx, int64_t dy)
{
    if (dx > 0) return dy < 0 ? DIR_DOWN_RIGHT : (dy == 0 ? DIR_RIGHT : DIR_UP_RIGHT);
    if (dx == 0) return dy < 0 ? DIR_DOWN : DIR_UP;
    return dy < 0 ? DIR_DOWN_LEFT : (dy == 0 ? DIR_LEFT : DIR_UP_LEFT);
}

// A plain record handed out by the unit pool.
struct SPathUnit
{
    const SMapUnitEx* m_pMU = nullptr;  // null outside the searcher's square
    int m_nX = 0;
    int m_nY = 0;
    SPathUnit* m_pParent = nullptr;
    int m_nG = 0;  // steps from the start
    int m_nF = 0;  // g plus the estimate to the goal
    uint8_t m_byTableMark = 0;
    int32_t m_nTableSlot = -1;  // its place in the table that holds it
    SPathUnit* m_pNeighbors[8] = {};

    void Reset(int x, int y, const SMapUnitEx* mu);
    int GetSavedH() const { return m_nF - m_nG; }
    // 4 on a unit of both layers 1 and 2, else 0. Needs the map unit.
    int GetAdditiveH() const { return (m_pMU->GetFlag() & 6) == 6 ? 4 : 0; }
    // Mode 0: adx + ady; other modes: 10 * max + 6 * min; plus GetAdditiveH. Distances too far
    // for an int give 0x3FFFFFFF.
    int CalcH(int goalX, int goalY, int mode) const
    {
        const int64_t adx = std::llabs(static_cast<int64_t>(m_nX) - goalX);
        const int64_t ady = std::llabs(static_cast<int64_t>(m_nY) - goalY);
        const int64_t add = GetAdditiveH();
        const int64_t h = mode == 0 ? adx + ady + add : 10 * std::max(adx, ady) + 6 * std::min(adx, ady) + add;
        return static_cast<int>(std::min<int64_t>(h, 0x3FFFFFFF));
    }
    uint8_t GetFlagEx() const { return m_pMU->GetFlagEx(); }
    void OnInTable(uint8_t mark) { m_byTableMark = mark; }
    void OnOutTable() { m_byTableMark = 0; }

    // Links both ways: neighbour d is `other`, and other's opposite neighbour is this unit.
    void AttachNeighbor(DIRECTION d, SPathUnit* other);
    // AttachNeighbor, then links `other` with this unit's neighbours that are adjacent to it
    // and have no link towards its cell yet.
    void AttachNeighborEx(DIRECTION d, SPathUnit* other);
    // Neighbour d, or a unit of that cell found one link away through this unit's other
    // neighbours (then linked); null when none is known. Null for d above 7.
    SPathUnit* VisitNeighbor(DIRECTION d);
};
