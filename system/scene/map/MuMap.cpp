#include "system/scene/map/MuMap.h"

#include <new>

int CMuMap::Build(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0) return 0;
    auto* units = new (std::nothrow) SMapUnitEx[static_cast<uint64_t>(width) * height];
    if (!units) return 0;
    delete[] m_pUnits;
    m_pUnits = units;
    m_dwWidth = width;
    m_dwHeight = height;
    return 1;
}

SMapUnitEx* CMuMap::GetMU(uint32_t x, uint32_t z) const
{
    if (!m_pUnits) return nullptr;
    if (x > m_dwWidth - 1) x = m_dwWidth - 1;
    if (z > m_dwHeight - 1) z = m_dwHeight - 1;
    return GetMUFast(x, z);
}

void CMuMap::Cleanup()
{
    delete[] m_pUnits;
    m_pUnits = nullptr;
    m_dwWidth = 0;
    m_dwHeight = 0;
}
