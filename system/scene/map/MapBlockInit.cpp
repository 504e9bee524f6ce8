#include "system/scene/map/MapBlockInit.h"

#include <cstring>

#include "base/math/TruncToInt.h"
#include "win32/carchive.h"

namespace
{
constexpr uint8_t kMUGreyLevels[16] = {0x00, 0x17, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F,
                                       0x8F, 0x9F, 0xAF, 0xBF, 0xCF, 0xDF, 0xEF, 0xFF};

uint16_t AltitudeWord(float a)
{
    const int32_t v = TruncToInt32(static_cast<double>(a) * 200.0 + 0.5);
    return v < 0 || v > 0xFFFF ? 0 : static_cast<uint16_t>(v);
}

// Grey level 0-15 of an ARGB colour.
uint8_t GreyOf888(DWORD c)
{
    return static_cast<uint8_t>((((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 48);
}

uint8_t GreyOf555(uint16_t c)
{
    return static_cast<uint8_t>((((c >> 10) & 0x1F) + ((c >> 5) & 0x1F) + (c & 0x1F)) / 6);
}

// Copies what the three terrain-block forms share into the no-diffuse form.
void CopyTerrainBlock(const SDynamicTerrainBlockInit& from, SDynamicTerrainBlockInit_NoDiffuse& to)
{
    to.wTextureID = from.wTextureID;
    for (int i = 0; i < 25; ++i)
    {
        to.fHeights[i] = from.fHeights[i];
        to.aTexCoords[i].u = from.aVertices[i].u;
        to.aTexCoords[i].v = from.aVertices[i].v;
    }
    to.fMinAltitude = from.fMinAltitude;
}

void CopyTerrainBlockBack(const SDynamicTerrainBlockInit_NoDiffuse& from, SDynamicTerrainBlockInit& to)
{
    to.wTextureID = from.wTextureID;
    for (int i = 0; i < 25; ++i)
    {
        to.fHeights[i] = from.fHeights[i];
        to.aVertices[i].dwDiffuse = 0xFFFFFFFFu;
        to.aVertices[i].u = from.aTexCoords[i].u;
        to.aVertices[i].v = from.aTexCoords[i].v;
    }
    to.fMinAltitude = from.fMinAltitude;
}
}  // namespace

DWORD GetMUGreyColor(int level)
{
    const DWORD g = kMUGreyLevels[level & 15];
    return 0xFF000000u | (g << 16) | (g << 8) | g;
}

void SMiniMBInit::SetMinAltitude(float a)
{
    m_wMinAltitude = AltitudeWord(a);
}

void SMiniMBInit::SetMUColor(int i, DWORD day, DWORD night)
{
    if (i < 0 || i >= 16) return;
    m_byShading[i] = static_cast<uint8_t>((GreyOf888(night) << 4) | GreyOf888(day));
}

DWORD SMiniMBInit::GetMUColor(int i, int day) const
{
    if (i < 0 || i >= 16) return GetMUGreyColor(0);
    return GetMUGreyColor(day ? (m_byShading[i] & 0x0F) : (m_byShading[i] >> 4));
}

void SMiniMBInit::FillTBInit(SDynamicTerrainBlockInit_NoDiffuse& tb, int bx, int bz, const uint16_t* altitudes,
                             DWORD pitch) const
{
    tb.wFlags = static_cast<uint16_t>((m_byFlags & 0xF7) | DTB_FLAG_NO_DIFFUSE);
    tb.wTextureID = m_wTextureID;
    for (int r = 0; r < 5; ++r)
    {
        for (int c = 0; c < 5; ++c)
        {
            const int i = r * 5 + c;
            if (altitudes)
            {
                const size_t at = (static_cast<size_t>(4 * bz + r)) * pitch + static_cast<size_t>(4 * bx + c);
                tb.fHeights[i] = altitudes[at] * 0.005f;
            }
            tb.aTexCoords[i].u = m_fTexMap[0] + c * m_fTexMap[2] + r * m_fTexMap[4];
            tb.aTexCoords[i].v = m_fTexMap[1] + c * m_fTexMap[3] + r * m_fTexMap[5];
        }
    }
    tb.fMinAltitude = m_wMinAltitude * 0.005f;
}

void SMiniMBInit_v6::FillMiniMBInitV7(SMiniMBInit& target) const
{
    std::memcpy(static_cast<void*>(&target), static_cast<const void*>(this), 28);
    target.m_wMinAltitude = AltitudeWord(m_fMinAltitude);
    for (int i = 0; i < 16; ++i)
        target.m_byShading[i] = static_cast<uint8_t>((GreyOf555(m_wNightColors[i]) << 4) | GreyOf555(m_wDayColors[i]));
}

SMapBlockInit::SMapBlockInit() : m_byBlockByte(0xFF), m_dwMBGroupIndex(0xFFFFFFFFu)
{
    std::memset(m_byData, 0xFF, sizeof(m_byData));
}

void SMapBlockInit::Serialize(CArchive& ar, DWORD version)
{
    if (ar.IsStoring())
    {
        if (version >= 2)
        {
            ar.Write(&m_TBInit, sizeof(m_TBInit));
        }
        else if (version == 1)
        {
            SDynamicTerrainBlockInitEx ex;
            ex.Block.wFlags = static_cast<uint16_t>((m_TBInit.wFlags & 0xFFEF) | DTB_FLAG_NORMALS);
            CopyTerrainBlockBack(m_TBInit, ex.Block);
            ar.Write(&ex, sizeof(ex));
        }
        else
        {
            SDynamicTerrainBlockInit old;
            old.wFlags = static_cast<uint16_t>(m_TBInit.wFlags & 0xFFEF);
            CopyTerrainBlockBack(m_TBInit, old);
            ar.Write(&old, sizeof(old));
        }
        if (version >= 2) ar.Write(m_byData, sizeof(m_byData));
        ar << m_byBlockByte;
        if (version >= 5)
            ar << m_dwMBGroupIndex;
        else
            ar << uint32_t{0};
        return;
    }
    if (version >= 2)
    {
        SDynamicTerrainBlockInit_NoDiffuse tb;
        if (ar.Read(&tb, sizeof(tb)) != sizeof(tb)) throw CArchiveException(CArchiveException::endOfFile);
        m_TBInit = tb;
    }
    else if (version == 1)
    {
        SDynamicTerrainBlockInitEx ex;
        if (ar.Read(&ex, sizeof(ex)) != sizeof(ex)) throw CArchiveException(CArchiveException::endOfFile);
        m_TBInit.wFlags = static_cast<uint16_t>((ex.Block.wFlags & 0xFFF7) | DTB_FLAG_NO_DIFFUSE);
        CopyTerrainBlock(ex.Block, m_TBInit);
    }
    else
    {
        SDynamicTerrainBlockInit old;
        if (ar.Read(&old, sizeof(old)) != sizeof(old)) throw CArchiveException(CArchiveException::endOfFile);
        m_TBInit.wFlags = static_cast<uint16_t>(old.wFlags | DTB_FLAG_NO_DIFFUSE);
        CopyTerrainBlock(old, m_TBInit);
    }
    if (version >= 2)
    {
        if (ar.Read(m_byData, sizeof(m_byData)) != sizeof(m_byData))
            throw CArchiveException(CArchiveException::endOfFile);
    }
    ar >> m_byBlockByte;
    if (version >= 5)
    {
        ar >> m_dwMBGroupIndex;
        return;
    }
    // Older records list groups instead: read and dropped, one entry at a time.
    uint32_t count = 0;
    ar >> count;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t a = 0, b = 0;
        ar >> a >> b;
        if (version >= 3)
        {
            uint8_t c = 0;
            ar >> c;
        }
    }
}

void SSceneObjectBatchIndices::Serialize(CArchive& ar, DWORD)
{
    if (ar.IsStoring())
    {
        const auto count = static_cast<uint32_t>(m_listIDs.size());
        ar << count;
        if (count == 0) return;
        ar << m_dwFirst;
        for (uint32_t id : m_listIDs) ar << id;
        return;
    }
    m_listIDs.clear();
    uint32_t count = 0;
    ar >> count;
    if (count == 0)
    {
        m_dwFirst = 0;
        return;
    }
    ar >> m_dwFirst;
    try
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            uint32_t id = 0;
            ar >> id;
            m_listIDs.push_back(id);
        }
    }
    catch (const CArchiveException&)
    {
        m_listIDs.clear();
        throw;
    }
}
