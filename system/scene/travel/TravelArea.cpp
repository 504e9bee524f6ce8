#include "system/scene/travel/TravelArea.h"

#include <algorithm>
#include <new>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/IVirtualFile.h"
#include "rules/records/KVMonsterMaster.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/env/RandIntBetween.h"
#include "win32/carchive.h"
#include "win32/crt.h"

namespace
{
void CheckTravelPointCount(CBXArchive& ar, uint32_t count)
{
    ArchiveCheckLeft(ar, count, 8);
}
void CheckTravelPointCount(CArchive&, uint32_t)
{
    // Read one point at a time: a count past the data ends at the archive's end-of-file exception.
}

float TravelJitter()
{
    return static_cast<float>(msvc_rand()) * (0.5f - (-0.5f)) / 32767.0f + (-0.5f);
}
}  // namespace

STravelArea::STravelArea(int id)
{
    SetID(id);
    m_Points.Build(128, 1, 1024, 1024, 0);
}

STravelArea::~STravelArea()
{
    m_pPointMaster.reset();
    RemoveAllTravelPoint();
    m_Points.Release();
    if (m_CellSelector.IsBuilt()) m_CellSelector.Release();
}

DWORD STravelArea::AppendTravelPoint(float x, float y)
{
    auto* point = new (std::nothrow) VANTORPOINT2(x, y);
    if (!point) return CPointerArray::NONE;
    const DWORD index = m_Points.InsertPointerGrow(point, 1);
    if (index == CPointerArray::NONE) delete point;
    return index;
}

HRESULT STravelArea::SetTravelPoint(const VANTORPOINT2& point, DWORD index)
{
    return SetTravelPoint(point.x, point.z, index);
}

HRESULT STravelArea::SetTravelPoint(float x, float y, DWORD index)
{
    auto* point = static_cast<VANTORPOINT2*>(m_Points.GetPointer(index));
    if (!point) return E_FAIL;
    *point = VANTORPOINT2(x, y);
    return S_OK;
}

HRESULT STravelArea::GetTravelPoint(float& x, float& y, DWORD index, int jitter) const
{
    const VANTORPOINT2* point = PointAt(index);
    if (!point) return E_FAIL;
    x = point->x;
    y = point->z;
    if (jitter)
    {
        x += TravelJitter();
        y += TravelJitter();
    }
    return S_OK;
}

HRESULT STravelArea::GetTravelPoint(VANTORPOINT2& point, DWORD index, int jitter) const
{
    return GetTravelPoint(point.x, point.z, index, jitter);
}

HRESULT STravelArea::GetRandTravelPoint(float& x, float& y, int jitter)
{
    const DWORD n = m_Points.GetNumber();
    if (n == 0) return E_FAIL;
    if (m_Type == TRAVELAREA_TYPE_BIRTH_RANGE) return m_CellSelector.GetRandBirthPoint(x, y);
    return GetTravelPoint(x, y, static_cast<DWORD>(RandIntBetween(0, static_cast<int>(n) - 1)), jitter);
}

HRESULT STravelArea::GetRandTravelPoint(VANTORPOINT2& point, int jitter)
{
    return GetRandTravelPoint(point.x, point.z, jitter);
}

HRESULT STravelArea::RemoveTravelPoint(DWORD index)
{
    delete static_cast<VANTORPOINT2*>(m_Points.GetPointer(index));
    return m_Points.RemovePointer(index) ? S_OK : E_FAIL;
}

HRESULT STravelArea::RemoveTravelPoint(float x, float y)
{
    if (m_Points.GetNumber() == 0) return E_FAIL;
    const VANTORPOINT2 target(x, y);
    for (DWORD i = 0; i < m_Points.GetLength(); ++i)
    {
        const VANTORPOINT2* point = PointAt(i);
        if (point && point->GetDistFast(target) < 0.001f) return RemoveTravelPoint(i);
    }
    return E_FAIL;
}

void STravelArea::RemoveAllTravelPoint()
{
    for (DWORD i = 0; i < m_Points.GetLength(); ++i) delete static_cast<VANTORPOINT2*>(m_Points.GetPointer(i));
    m_Points.RemoveAllPointer();
}

float STravelArea::GetBirthRangeAcreage() const
{
    if (m_CellSelector.IsBuilt()) return m_CellSelector.GetBirthRangeAcreage();
    return static_cast<float>(m_Points.GetNumber()) * 4.0f * 4.0f;
}

HRESULT STravelArea::MakeOneMonsterMaster(const char* name, float delay, int enable, int onRadar, float dir,
                                          float randRange, int autoDisable, CKVTAMonsterMaster* master, int pointIndex)
{
    if (!master) return E_FAIL;
    CKVPointMonsterMaster* spawner = nullptr;
    const HRESULT hr = master->CreatePointMaster(name, &spawner, delay, enable, onRadar, dir, randRange, autoDisable);
    if (FAILED(hr)) return hr;
    if (!spawner) return hr;
    spawner->SetTravelIndex(pointIndex);
    return master->AttachPointMaster(spawner);
}

HRESULT STravelArea::FillMonsterMaster(const char* name, float step, float delay, int enable, int onRadar, float dir,
                                       float randRange, int autoDisable, CKVTAMonsterMaster* master)
{
    if (step < 4.0f) step = 4.0f;
    if (m_Points.GetNumber() == 0) return S_FALSE;
    if (!m_pPointMaster) return E_FAIL;
    const VANTORPOINT2 gpMin = m_pPointMaster->GetGpMin(), gpMax = m_pPointMaster->GetGpMax();
    const float r = step - 0.001f;
    const float x0 = static_cast<float>(msvc_rand()) * r / 32767.0f + 0.001f + gpMin.x;
    const float xLimit = gpMax.x - 0.001f, yLimit = gpMax.z - 0.001f;
    const float y0 = static_cast<float>(msvc_rand()) * r / 32767.0f + 0.001f + gpMin.z;
    for (float y = y0; y < yLimit; y += step)
    {
        const int rowBegin = FloorToInt(0.25f * y), rowEnd = FloorToInt(0.25f * std::min(y + step, yLimit));
        for (float x = x0; x < xLimit; x += step)
        {
            const int colBegin = FloorToInt(0.25f * x), colEnd = FloorToInt(0.25f * std::min(x + step, xLimit));
            bool done = false;
            for (int j = rowBegin; j < rowEnd && !done; ++j)
                for (int i = colBegin; i < colEnd && !done; ++i)
                {
                    if (i < 0 || j < 0) continue;
                    const int index =
                        m_pPointMaster->GetIndex(static_cast<unsigned long>(i), static_cast<unsigned long>(j));
                    if (index < 0) continue;
                    MakeOneMonsterMaster(name, delay, enable, onRadar, dir, randRange, autoDisable, master, index);
                    done = true;
                }
        }
    }
    return S_OK;
}

void STravelArea::FinishLoad(uint32_t version, float width, float height)
{
    const DWORD n = m_Points.GetNumber();
    if (version < 4 && n > 0) m_Type = n == 1 ? TRAVELAREA_TYPE_BIRTH_RANGE : TRAVELAREA_TYPE_POINT;
    if (g_SysGobals.nRunMode == CODE_WORKMODE_EDITOR || n == 0) return;
    if (m_Type == TRAVELAREA_TYPE_BIRTH_RANGE)
    {
        if (version >= 4)
        {
            m_CellSelector.Build(&m_Points);
        }
        else if (version == 3)
        {
            const VANTORPOINT2* first = PointAt(0);
            const float hw = width / 2.0f, hh = height / 2.0f;
            m_CellSelector.Build(first->x - hw, first->z + hh, first->x + hw, first->z - hh);
        }
    }
    m_pPointMaster.reset(new (std::nothrow) CTravelPointMaster);
    if (m_pPointMaster) m_pPointMaster->Reset(&m_Points);
}

template <class Ar>
void STravelArea::Load(Ar& ar)
{
    RemoveAllTravelPoint();
    m_pPointMaster.reset();
    if (m_CellSelector.IsBuilt()) m_CellSelector.Release();

    uint32_t version = 0;
    int32_t id = 0;
    ar >> version >> id;
    SetID(id);
    if (version >= 4)
    {
        int32_t type = 0;
        ar >> type;
        m_Type = static_cast<ENUM_TRAVELAREA_TYPE>(type);
    }
    if (version >= 1) ar >> m_bCycleEnable;
    if (version >= 2) ar >> m_bFollowPos;
    float width = 0.0f, height = 0.0f;
    if (version == 2)
    {
        float dropped = 0.0f;
        ar >> dropped;
    }
    else if (version == 3)
    {
        ar >> width >> height;
        // Negative (and not-a-number) sizes read as 0.
        if (!(width > 0.0f)) width = 0.0f;
        if (!(height > 0.0f)) height = 0.0f;
    }
    uint32_t count = 0;
    ar >> count;
    CheckTravelPointCount(ar, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        float x = 0.0f, y = 0.0f;
        ar >> x >> y;
        AppendTravelPoint(x, y);
    }
    FinishLoad(version, width, height);
}

template <class Ar>
void STravelArea::Store(Ar& ar) const
{
    ar << kVersion << m_nID << static_cast<int32_t>(m_Type) << m_bCycleEnable << m_bFollowPos << m_Points.GetNumber();
    for (DWORD i = 0; i < m_Points.GetLength(); ++i)
        if (const VANTORPOINT2* point = PointAt(i)) ar << point->x << point->z;
}

void STravelArea::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void STravelArea::Serialize(CBXArchive& ar, IVirtualFile* file)
{
    ar.Flush();
    if (file) file->GetPosition();
    Serialize(ar);
}

void STravelArea::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}
