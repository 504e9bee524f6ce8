#include "system/scene/travel/TravelAreaCell.h"

#include <algorithm>
#include <cmath>

#include "brelix/PointerArray.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"
#include "vantor/Plane.h"
#include "win32/crt.h"

namespace
{
constexpr float kTravelCellSize = 4.0f;

int TravelCellOf(float v)
{
    return FloorToInt(0.25f * v);
}
}  // namespace

STravelAreaCell::STravelAreaCell(const VANTORPOINT2* point)
{
    if (point) Init(point->x, point->z);
}

void STravelAreaCell::Init(float x, float y)
{
    left = kTravelCellSize * static_cast<float>(TravelCellOf(x));
    bottom = kTravelCellSize * static_cast<float>(TravelCellOf(y));
    right = left + kTravelCellSize;
    top = bottom + kTravelCellSize;
}

void STravelAreaCell::GetRandBirthPoint(float& x, float& y) const
{
    x = left + static_cast<float>(msvc_rand()) * (right - left) / 32767.0f;
    y = bottom + static_cast<float>(msvc_rand()) * (top - bottom) / 32767.0f;
}

void CTravelAreaCellSelector::Release()
{
    m_Available.clear();
    m_Used.clear();
    m_bBuilt = 0;
}

HRESULT CTravelAreaCellSelector::Build(const CPointerArray* points)
{
    if (m_bBuilt) Release();
    if (!points) return E_INVALIDARG;
    for (DWORD i = 0; i < points->GetLength(); ++i)
        if (const auto* p = static_cast<const VANTORPOINT2*>(points->GetPointer(i)))
            m_Available.emplace_back(p->x, p->z);
    m_bBuilt = 1;
    return S_OK;
}

HRESULT CTravelAreaCellSelector::Build(float left, float top, float right, float bottom)
{
    if (m_bBuilt) Release();
    int c0 = TravelCellOf(left), c1 = TravelCellOf(right);
    int r0 = TravelCellOf(bottom), r1 = TravelCellOf(top);
    if (c0 > c1) std::swap(c0, c1);
    if (r0 > r1) std::swap(r0, r1);
    if ((int64_t{c1} - c0 + 1) * (int64_t{r1} - r0 + 1) > kMaxRectCells) return E_INVALIDARG;
    for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c)
            m_Available.emplace_back(kTravelCellSize * static_cast<float>(c) + 2.0f,
                                     kTravelCellSize * static_cast<float>(r) + 2.0f);
    m_bBuilt = 1;
    return S_OK;
}

float CTravelAreaCellSelector::GetBirthRangeAcreage() const
{
    return static_cast<float>(m_Available.size() + m_Used.size()) * kTravelCellSize * kTravelCellSize;
}

void CTravelAreaCellSelector::Reset()
{
    m_Available.insert(m_Available.end(), m_Used.begin(), m_Used.end());
    m_Used.clear();
}

HRESULT CTravelAreaCellSelector::GetRandBirthPoint(float& x, float& y)
{
    if (m_Available.empty())
    {
        if (m_Used.empty()) return E_FAIL;
        Reset();
    }
    const size_t k =
        m_Available.size() == 1 ? 0 : static_cast<size_t>(RandIntBetween(0, static_cast<int>(m_Available.size()) - 1));
    m_Available[k].GetRandBirthPoint(x, y);
    m_Used.push_back(m_Available[k]);
    m_Available.erase(m_Available.begin() + static_cast<std::ptrdiff_t>(k));
    return S_OK;
}
