#include "system/scene/SceneZone.h"

#include <algorithm>
#include <vector>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "system/core/MathFunctions.h"
#include "win32/carchive.h"

namespace
{
// The smallest zone record (version 0 with an empty list).
constexpr uint32_t kMinZoneRecordBytes = 60;

void CheckZoneCount(CBXArchive& ar, uint64_t count, uint32_t itemBytes)
{
    ArchiveCheckLeft(ar, count, itemBytes);
}
void CheckZoneCount(CArchive&, uint64_t, uint32_t)
{
    // Read one at a time: a count past the data ends at the archive's end-of-file exception.
}

template <class Ar>
void StoreZoneRecord(Ar& ar, const SSceneZoneEx& zone)
{
    ar << uint32_t{SSceneZoneEx::kVersion} << zone.m_dwID << zone.m_nLeft << zone.m_nTop << zone.m_nRight
       << zone.m_nBottom;
    ar << zone.m_dwAttrib << zone.m_dwValueA << zone.m_dwValueB << zone.m_dwValueC;
    ar << int32_t{3} << zone.m_nValues[0] << zone.m_nValues[1] << zone.m_nValues[2];
    for (int i = 3; i < scene::SSceneZone::kNumValues; ++i) ar << zone.m_nValues[i];
}

template <class Ar>
void LoadZoneRecord(Ar& ar, SSceneZoneEx& zone)
{
    uint32_t version = 0;
    ar >> version >> zone.m_dwID >> zone.m_nLeft >> zone.m_nTop >> zone.m_nRight >> zone.m_nBottom;
    ar >> zone.m_dwAttrib >> zone.m_dwValueA >> zone.m_dwValueB;
    if (version != 0)
        ar >> zone.m_dwValueC;
    else
        zone.m_dwValueC = 0xFFFFFFFFu;
    int32_t n = 0;
    ar >> n;
    if (n > 0) CheckZoneCount(ar, static_cast<uint64_t>(n), 4);
    for (int32_t i = 0; i < n; ++i)
    {
        int32_t value = 0;
        ar >> value;
        if (i < 3) zone.m_nValues[i] = value;
    }
    for (int i = 3; i < scene::SSceneZone::kNumValues; ++i) ar >> zone.m_nValues[i];
}
}  // namespace

void scene::SSceneZone::ResetZone()
{
    m_dwAttrib = 0;
    m_dwValueA = 0xFFFFFFFFu;
    m_dwValueB = 0;
    m_dwValueC = 0xFFFFFFFFu;
    for (int32_t& v : m_nValues) v = 0;
}

void SSceneZoneEx::Reset()
{
    scene::SSceneZone::Reset();
    m_dwID = 0xFFFFFFFFu;
    m_nLeft = m_nTop = m_nRight = m_nBottom = 0;
}

void SSceneZoneEx::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        StoreZoneRecord(ar, *this);
    else
        LoadZoneRecord(ar, *this);
}

void SSceneZoneEx::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreZoneRecord(ar, *this);
    else
        LoadZoneRecord(ar, *this);
}

SSceneZoneEx* CSceneZoneMng::CreateZone(int genID)
{
    auto zone = std::make_unique<SSceneZoneEx>();
    if (genID) zone->m_dwID = GenID();
    m_Zones.push_back(std::move(zone));
    return m_Zones.back().get();
}

HRESULT CSceneZoneMng::DestoryZone(SSceneZoneEx* zone)
{
    auto it = std::find_if(m_Zones.begin(), m_Zones.end(), [zone](const auto& p) { return p.get() == zone; });
    if (!zone || it == m_Zones.end()) return E_FAIL;
    for (ZoneList::iterator* cursor : {&m_NextZone, &m_NextByPos, &m_NextByAttrib})
        if (*cursor == it) ++*cursor;
    m_Zones.erase(it);
    return S_OK;
}

void CSceneZoneMng::DestoryAllZone()
{
    m_Zones.clear();
    m_NextZone = m_NextByPos = m_NextByAttrib = m_Zones.end();
}

DWORD CSceneZoneMng::GenID() const
{
    std::vector<DWORD> ids;
    ids.reserve(m_Zones.size());
    for (const auto& zone : m_Zones) ids.push_back(zone->m_dwID);
    std::sort(ids.begin(), ids.end());
    DWORD id = 0;
    for (DWORD used : ids)
    {
        if (used == id)
            ++id;
        else if (used > id)
            break;
    }
    return id;
}

int CSceneZoneMng::CheckZoneIDValid() const
{
    std::vector<DWORD> ids;
    ids.reserve(m_Zones.size());
    for (const auto& zone : m_Zones) ids.push_back(zone->m_dwID);
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end() ? 1 : 0;
}

SSceneZoneEx* CSceneZoneMng::FirstZone()
{
    m_NextZone = m_Zones.begin();
    return NextZone();
}

SSceneZoneEx* CSceneZoneMng::NextZone()
{
    if (m_NextZone == m_Zones.end()) return nullptr;
    return (m_NextZone++)->get();
}

SSceneZoneEx* CSceneZoneMng::FindZoneByID(DWORD id) const
{
    for (const auto& zone : m_Zones)
        if (zone->m_dwID == id) return zone.get();
    return nullptr;
}

SSceneZoneEx* CSceneZoneMng::FindFirstZoneByPos(int blockX, int blockZ)
{
    m_nPosX = blockX;
    m_nPosZ = blockZ;
    m_NextByPos = m_Zones.begin();
    return NextByPos();
}

SSceneZoneEx* CSceneZoneMng::FindFirstZoneByPos(float x, float z)
{
    return FindFirstZoneByPos(FloorToInt(0.25f * x), FloorToInt(0.25f * z));
}

SSceneZoneEx* CSceneZoneMng::FindNextZoneByPos()
{
    return NextByPos();
}

SSceneZoneEx* CSceneZoneMng::NextByPos()
{
    while (m_NextByPos != m_Zones.end())
    {
        SSceneZoneEx* zone = (m_NextByPos++)->get();
        if (zone->IsContain(m_nPosX, m_nPosZ)) return zone;
    }
    return nullptr;
}

SSceneZoneEx* CSceneZoneMng::FindFirstZoneByAttrib(DWORD attrib, int exact)
{
    m_dwAttribMask = attrib;
    m_bAttribExact = exact;
    m_NextByAttrib = m_Zones.begin();
    return NextByAttrib();
}

SSceneZoneEx* CSceneZoneMng::FindNextZoneByAttrib()
{
    return NextByAttrib();
}

SSceneZoneEx* CSceneZoneMng::NextByAttrib()
{
    while (m_NextByAttrib != m_Zones.end())
    {
        SSceneZoneEx* zone = (m_NextByAttrib++)->get();
        if (m_bAttribExact ? zone->m_dwAttrib == m_dwAttribMask : (zone->m_dwAttrib & m_dwAttribMask) != 0) return zone;
    }
    return nullptr;
}

template <class Ar>
void CSceneZoneMng::Load(Ar& ar)
{
    DestoryAllZone();
    try
    {
        uint32_t version = 0, count = 0;
        ar >> version >> count;
        CheckZoneCount(ar, count, kMinZoneRecordBytes);
        for (uint32_t i = 0; i < count; ++i) CreateZone(0)->Serialize(ar);
    }
    catch (...)
    {
        DestoryAllZone();
        throw;
    }
}

template <class Ar>
void CSceneZoneMng::Store(Ar& ar)
{
    ar << uint32_t{0} << static_cast<uint32_t>(m_Zones.size());
    for (const auto& zone : m_Zones) zone->Serialize(ar);
}

void CSceneZoneMng::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CSceneZoneMng::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}
