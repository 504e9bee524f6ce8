#include "system/scene/TerritoryMng.h"

#include <algorithm>
#include <new>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "win32/carchive.h"

namespace
{
constexpr uint32_t kTerritoryRecordBytes = 20;

void CheckTerritoryCount(CBXArchive& ar, uint32_t count)
{
    ArchiveCheckLeft(ar, count, kTerritoryRecordBytes);
}
void CheckTerritoryCount(CArchive&, uint32_t)
{
    // Read one record at a time: a count past the data ends at the archive's end-of-file exception.
}
}  // namespace

int CTerritoryMng::InsertTerritory(const STerritory& territory)
{
    auto* copy = new (std::nothrow) STerritory(territory);
    if (!copy) return 0;
    m_Territories.emplace_back(copy);
    return 1;
}

STerritory* CTerritoryMng::GetTerritory(DWORD index) const
{
    return index < m_Territories.size() ? m_Territories[index].get() : nullptr;
}

DWORD CTerritoryMng::GetTerritoryIndexByID(DWORD id) const
{
    if (id == kNone) return kNone;
    for (size_t i = 0; i < m_Territories.size(); ++i)
        if (m_Territories[i]->dwTerritoryID == id) return static_cast<DWORD>(i);
    return kNone;
}

STerritory* CTerritoryMng::GetTerritoryByID(DWORD id) const
{
    return GetTerritory(GetTerritoryIndexByID(id));
}

DWORD CTerritoryMng::GetValidID() const
{
    DWORD id = 0;
    while (GetTerritoryIndexByID(id) != kNone) ++id;
    return id;
}

void CTerritoryMng::RemoveTerritory(DWORD index)
{
    if (index < m_Territories.size()) m_Territories.erase(m_Territories.begin() + index);
}

int CTerritoryMng::Build()
{
    Release();
    m_Territories.reserve(100);
    return 1;
}

void CTerritoryMng::Release()
{
    m_Territories.clear();
    m_Territories.shrink_to_fit();
}

template <class Ar>
void CTerritoryMng::Load(Ar& ar)
{
    Build();
    try
    {
        uint32_t count = 0;
        ar >> count;
        CheckTerritoryCount(ar, count);
        for (uint32_t i = 0; i < count; ++i)
        {
            STerritory territory;
            territory.Serialize(ar);
            if (!InsertTerritory(territory)) throw std::bad_alloc();
        }
    }
    catch (...)
    {
        Release();
        throw;
    }
}

template <class Ar>
void CTerritoryMng::Store(Ar& ar) const
{
    ar << GetTerritoryListLenth();
    for (const auto& territory : m_Territories) territory->Serialize(ar);
}

void CTerritoryMng::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CTerritoryMng::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}
