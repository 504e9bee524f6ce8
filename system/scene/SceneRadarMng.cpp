#include "system/scene/SceneRadarMng.h"

#include <algorithm>
#include <new>
#include <vector>

#include "brelix/BXArchive.h"
#include "win32/carchive.h"

int CSceneRadarMng::Build(const uint32_t* ids, uint32_t count, uint32_t pitch, float unitWidth, float unitHeight)
{
    Release();
    if (!ids || pitch == 0 || count % pitch != 0 || count == 0) return 0;
    m_pIDs.reset(new (std::nothrow) uint32_t[count]);
    if (!m_pIDs) return 0;
    std::copy(ids, ids + count, m_pIDs.get());
    m_dwCount = count;
    m_dwPitch = pitch;
    m_fUnitWidth = unitWidth;
    m_fUnitHeight = unitHeight;
    return 1;
}

int CSceneRadarMng::Build(uint32_t count, uint32_t pitch, float unitWidth, float unitHeight)
{
    Release();
    if (pitch == 0 || count % pitch != 0 || count == 0) return 0;
    m_pIDs.reset(new (std::nothrow) uint32_t[count]);
    if (!m_pIDs) return 0;
    std::fill(m_pIDs.get(), m_pIDs.get() + count, kNoPicture);
    m_dwCount = count;
    m_dwPitch = pitch;
    m_fUnitWidth = unitWidth;
    m_fUnitHeight = unitHeight;
    return 1;
}

int CSceneRadarMng::Release()
{
    m_pIDs.reset();
    m_dwCount = 0;
    m_dwPitch = 0;
    m_fUnitWidth = 0.0f;
    m_fUnitHeight = 0.0f;
    return 1;
}

bool CSceneRadarMng::IsCell(uint32_t row, uint32_t column) const
{
    if (!m_pIDs || column >= m_dwPitch) return false;
    const uint64_t index = static_cast<uint64_t>(m_dwPitch) * row + column;
    return index < m_dwCount;
}

uint32_t CSceneRadarMng::GetRadarMapID(uint32_t row, uint32_t column) const
{
    return IsCell(row, column) ? m_pIDs[static_cast<uint64_t>(m_dwPitch) * row + column] : kNoPicture;
}

int CSceneRadarMng::SetRadarMapID(uint32_t id, uint32_t row, uint32_t column)
{
    if (!IsCell(row, column)) return 0;
    m_pIDs[static_cast<uint64_t>(m_dwPitch) * row + column] = id;
    return 1;
}

int CSceneRadarMng::SetRadarMapUnitLen(float unitWidth, float unitHeight)
{
    if (!IsBuild()) return 0;
    m_fUnitWidth = unitWidth;
    m_fUnitHeight = unitHeight;
    return 1;
}

template <class Ar>
void CSceneRadarMng::SerializeRecord(Ar& ar, bool storing)
{
    if (storing)
    {
        const uint32_t count = m_pIDs ? m_dwCount : 0;
        ar << m_dwVersion << count << m_dwPitch << m_fUnitWidth << m_fUnitHeight;
        for (uint32_t i = 0; i < count; ++i) ar << m_pIDs[i];
        return;
    }
    Release();
    uint32_t version = 0, count = 0, pitch = 0;
    float width = 0.0f, height = 0.0f;
    ar >> version >> count >> pitch >> width >> height;
    m_dwVersion = version;
    if (count == 0) return;
    // Ids are read as they come, so a count the record cannot hold fails on its bytes.
    std::vector<uint32_t> ids;
    ids.reserve(std::min<uint32_t>(count, 4096));
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        ar >> id;
        ids.push_back(id);
    }
    m_pIDs.reset(new uint32_t[count]);
    std::copy(ids.begin(), ids.end(), m_pIDs.get());
    m_dwCount = count;
    m_dwPitch = pitch;
    m_fUnitWidth = width;
    m_fUnitHeight = height;
}

void CSceneRadarMng::Serialize(CBXArchive& ar)
{
    SerializeRecord(ar, ar.IsStoring() != 0);
}

void CSceneRadarMng::Serialize(CArchive& ar)
{
    SerializeRecord(ar, ar.IsStoring() != FALSE);
}
