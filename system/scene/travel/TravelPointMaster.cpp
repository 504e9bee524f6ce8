#include "system/scene/travel/TravelPointMaster.h"

#include <algorithm>

#include "brelix/PointerArray.h"
#include "system/core/MathFunctions.h"

namespace
{
constexpr int kTravelPointCells = 256;
}  // namespace

void CTravelPointMaster::Reset(const CPointerArray* points)
{
    m_GpMax = VANTORPOINT2(-1.0f, -1.0f);
    m_GpMin = VANTORPOINT2(1025.0f, 1025.0f);
    m_Index.clear();
    if (!points) return;
    int minI = kTravelPointCells, minJ = kTravelPointCells, maxI = -1, maxJ = -1;
    for (DWORD p = 0; p < points->GetLength(); ++p)
    {
        const auto* point = static_cast<const VANTORPOINT2*>(points->GetPointer(p));
        if (!point) continue;
        const int i = FloorToInt(0.25f * point->x), j = FloorToInt(0.25f * point->z);
        if (i < 0 || i >= kTravelPointCells || j < 0 || j >= kTravelPointCells) continue;
        m_Index[CellKey(static_cast<uint32_t>(i), static_cast<uint32_t>(j))] = static_cast<int>(p);
        minI = std::min(minI, i);
        minJ = std::min(minJ, j);
        maxI = std::max(maxI, i);
        maxJ = std::max(maxJ, j);
    }
    m_GpMax = VANTORPOINT2(4.0f * static_cast<float>(maxI + 1), 4.0f * static_cast<float>(maxJ + 1));
    m_GpMin = VANTORPOINT2(4.0f * static_cast<float>(minI), 4.0f * static_cast<float>(minJ));
}

int CTravelPointMaster::GetIndex(unsigned long i, unsigned long j) const
{
    if (i >= kTravelPointCells || j >= kTravelPointCells) return -1;
    const auto it = m_Index.find(CellKey(static_cast<uint32_t>(i), static_cast<uint32_t>(j)));
    return it == m_Index.end() ? -1 : it->second;
}
