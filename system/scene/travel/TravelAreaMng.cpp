#include "system/scene/travel/TravelAreaMng.h"

#include <algorithm>
#include <new>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/IVirtualFile.h"
#include "system/scene/travel/TravelArea.h"
#include "win32/carchive.h"

namespace
{
// The smallest area record (version 0: version, ID, point count).
constexpr uint32_t kMinTravelAreaRecord = 12;

void CheckTravelAreaCount(CBXArchive& ar, uint32_t count)
{
    ArchiveCheckLeft(ar, count, kMinTravelAreaRecord);
}
void CheckTravelAreaCount(CArchive&, uint32_t)
{
    // Read one area at a time: a count past the data ends at the archive's end-of-file exception.
}
}  // namespace

CTravelAreaMng::CTravelAreaMng()
{
    m_Areas.Build(1, 1, 36, 36, 0);
}

CTravelAreaMng::~CTravelAreaMng()
{
    RemoveAllTravelArea();
    m_Areas.Release();
}

DWORD CTravelAreaMng::AddArea(STravelArea* area, int id)
{
    const DWORD index = m_Areas.InsertPointerGrow(area, 1);
    if (index == CPointerArray::NONE)
    {
        delete area;
        return index;
    }
    m_IDs.push_back(id);
    return index;
}

DWORD CTravelAreaMng::CreateTravelArea(int id)
{
    if (id < 0)
    {
        if (m_IDs.empty())
        {
            id = 1;
        }
        else
        {
            const int largest = *std::max_element(m_IDs.begin(), m_IDs.end());
            if (largest < -1 || largest > kMaxTravelAreaID - 1) return CPointerArray::NONE;
            id = largest + 1;
        }
    }
    else if (id > kMaxTravelAreaID)
    {
        return CPointerArray::NONE;
    }
    auto* area = new (std::nothrow) STravelArea(id);
    if (!area) return CPointerArray::NONE;
    return AddArea(area, id);
}

DWORD CTravelAreaMng::GetIndexByID(int id) const
{
    const auto it = std::find(m_IDs.begin(), m_IDs.end(), id);
    return it == m_IDs.end() ? CPointerArray::NONE : static_cast<DWORD>(it - m_IDs.begin());
}

STravelArea* CTravelAreaMng::GetTravelArea(int id) const
{
    const DWORD index = GetIndexByID(id);
    return index == CPointerArray::NONE ? nullptr : GetTravelAreaByIndex(index);
}

STravelArea* CTravelAreaMng::GetTravelAreaByIndex(DWORD index) const
{
    return index < m_Areas.GetNumber() ? static_cast<STravelArea*>(m_Areas.GetPointer(index)) : nullptr;
}

HRESULT CTravelAreaMng::RemoveTravelAreaByIndex(DWORD index)
{
    if (index >= m_Areas.GetNumber()) return E_FAIL;
    delete static_cast<STravelArea*>(m_Areas.GetPointer(index));
    if (index < m_IDs.size()) m_IDs.erase(m_IDs.begin() + index);
    return m_Areas.RemovePointer(index) ? S_OK : E_FAIL;
}

HRESULT CTravelAreaMng::RemoveTravelArea(int id)
{
    const DWORD index = GetIndexByID(id);
    return index == CPointerArray::NONE ? E_FAIL : RemoveTravelAreaByIndex(index);
}

void CTravelAreaMng::RemoveAllTravelArea()
{
    for (DWORD i = 0; i < m_Areas.GetLength(); ++i) delete static_cast<STravelArea*>(m_Areas.GetPointer(i));
    m_Areas.RemoveAllPointer();
    m_IDs.clear();
    m_IDs.shrink_to_fit();
}

void CTravelAreaMng::DeleteAllPointerMaster()
{
    for (DWORD i = 0; i < m_Areas.GetNumber(); ++i)
        if (STravelArea* area = GetTravelAreaByIndex(i)) area->DeletePointerMaster();
}

template <class Ar>
void CTravelAreaMng::Load(Ar& ar)
{
    RemoveAllTravelArea();
    try
    {
        uint32_t version = 0, count = 0;
        ar >> version >> count;
        CheckTravelAreaCount(ar, count);
        for (uint32_t i = 0; i < count; ++i)
        {
            auto* area = new (std::nothrow) STravelArea(0);
            if (!area) throw std::bad_alloc();
            try
            {
                area->Serialize(ar);
            }
            catch (...)
            {
                delete area;
                throw;
            }
            AddArea(area, area->GetID());
        }
    }
    catch (...)
    {
        RemoveAllTravelArea();
        throw;
    }
}

template <class Ar>
void CTravelAreaMng::Store(Ar& ar) const
{
    ar << uint32_t{0} << m_Areas.GetNumber();
    for (DWORD i = 0; i < m_Areas.GetNumber(); ++i) GetTravelAreaByIndex(i)->Serialize(ar);
}

void CTravelAreaMng::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CTravelAreaMng::Serialize(CBXArchive& ar, IVirtualFile* file)
{
    ar.Flush();
    if (file) file->GetPosition();
    Serialize(ar);
}

void CTravelAreaMng::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}
