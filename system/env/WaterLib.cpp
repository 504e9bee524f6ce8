#include "system/env/WaterLib.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "brelix/BXArchive.h"
#include "brelix/BXSafeStr.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/actor/libs/IdxLibRecordFile.h"
#include "system/core/RunLog.h"
#include "win32/carchive.h"
#include "win32/cfile.h"
#include "win32/file.h"

CWaterLib* CWaterLib::m_pWaterLib = nullptr;

namespace
{
// "未知水类型": unknown kind of water.
constexpr char kUnknownWaterIntro[] = "未知水类型";
// Entries reserved ahead of a texture count; more grow with the bytes actually read.
constexpr uint32_t kWaterTexReserve = 256;
}  // namespace

SWaterLibItem::SWaterLibItem()
    : m_dwWaterColor(0xFFFFFFFFu),
      m_szWaterIntro{},
      m_fWaterVisibleAltitude(1.0f),
      m_fAniFps(16.0f),
      m_bWaterWave(0),
      m_bWaterTransparent(0),
      m_bWaterReflection(0)
{
    BX_SafeStrCpy(m_szWaterIntro, sizeof(m_szWaterIntro), kUnknownWaterIntro);
}

void SWaterLibItem::Clear()
{
    m_dwWaterColor = 0xFFFFFFFFu;
    m_fWaterVisibleAltitude = 1.0f;
    m_fAniFps = 16.0f;
    m_bWaterWave = m_bWaterTransparent = m_bWaterReflection = 0;
    BX_SafeStrCpy(m_szWaterIntro, sizeof(m_szWaterIntro), kUnknownWaterIntro);
    std::vector<SGameWaterTexID>().swap(m_vWaterTexs);
}

void SWaterLibItem::SetWaterIntor(const char* text)
{
    BX_SafeStrCpy(m_szWaterIntro, sizeof(m_szWaterIntro), text ? text : "");
}

void SWaterLibItem::SetWaterTexture(DWORD i, DWORD id)
{
    if (i >= GetNumWaterTexs()) m_vWaterTexs.resize(static_cast<size_t>(i) + 1);
    m_vWaterTexs[i].m_dwTexID = id;
}

void SWaterLibItem::SetWaterReflectionTex(DWORD i, DWORD id)
{
    if (i >= GetNumWaterTexs()) m_vWaterTexs.resize(static_cast<size_t>(i) + 1);
    m_vWaterTexs[i].m_dwReflectionTexID = id;
}

void SWaterLibItem::OnInitFromFileInMemory(const void* data, DWORD size)
{
    ReadIdxLibRecord(
        *this, data, size,
        [this](CBXArchive& ar)
        {
            Load(ar);
            return S_OK;
        },
        [this] { Clear(); });
}

void SWaterLibItem::Load(CBXArchive& ar)
{
    if (!ar.IsLoading()) return;
    uint32_t version = 0;
    ar >> version;
    if (version < 1003)
    {
        uint8_t retired = 0;
        ar >> retired;
    }
    if (version >= 1005)
        for (float& f : m_WavePara.m_fPara) ar >> f;
    if (version >= 1006)
        ar >> m_fAniFps;
    else
        m_fAniFps = kOldAniFps;
    uint32_t color = 0;
    ar >> color >> m_fWaterVisibleAltitude;
    m_dwWaterColor = color;
    if (version >= 1002)
    {
        int32_t wave = 0, transparent = 0;
        ar >> wave >> transparent;
        m_bWaterWave = wave;
        m_bWaterTransparent = transparent;
    }
    ar.Read(m_szWaterIntro, kIntroSize);
    m_szWaterIntro[kIntroSize - 1] = '\0';  // a description without a terminator is cut

    if (version >= 1006)
    {
        int32_t reflection = 0;
        uint32_t count = 0;
        ar >> reflection >> count;
        m_bWaterReflection = reflection;
        // The entries are read before they are kept, so a count past the data costs no
        // more than the data.
        std::vector<SGameWaterTexID> texs;
        texs.reserve(std::min(count, kWaterTexReserve));
        for (uint32_t i = 0; i < count; ++i)
        {
            SGameWaterTexID t;
            ar >> t.m_dwTexID >> t.m_dwReflectionTexID;
            texs.push_back(t);
        }
        m_vWaterTexs = std::move(texs);
        return;
    }
    if (m_vWaterTexs.size() != kOldTexCount) m_vWaterTexs.resize(kOldTexCount);
    for (SGameWaterTexID& t : m_vWaterTexs) ar >> t.m_dwTexID;
    if (version >= 1004)
    {
        int32_t reflection = 0;
        ar >> reflection;
        m_bWaterReflection = reflection;
        for (SGameWaterTexID& t : m_vWaterTexs) ar >> t.m_dwReflectionTexID;
    }
    else
    {
        m_bWaterReflection = 0;
    }
}

int SWaterLibItem::Save(const char* path) const
{
    CFile file;
    if (!path || !file.Open(path, CFile::modeWrite | CFile::typeBinary))
    {
        MirvaneSaveLog("Error: Cannot find water file '%s'!", path ? path : "");
        return E_FAIL;
    }
    bool written = true;
    try
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar << uint32_t{kVersion};
        for (const float f : m_WavePara.m_fPara) ar << f;
        ar << m_fAniFps << uint32_t{m_dwWaterColor} << m_fWaterVisibleAltitude << int32_t{m_bWaterWave}
           << int32_t{m_bWaterTransparent};
        ar.Write(m_szWaterIntro, kIntroSize);
        ar << int32_t{m_bWaterReflection} << static_cast<uint32_t>(m_vWaterTexs.size());
        for (const SGameWaterTexID& t : m_vWaterTexs) ar << uint32_t{t.m_dwTexID} << uint32_t{t.m_dwReflectionTexID};
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        written = false;
    }
    // A longer record written before must not leave its tail behind the new one.
    if (written && !SetEndOfFile(file.m_hFile)) written = false;
    file.Close();
    if (!written)
    {
        MirvaneSaveLog("Error: Cannot write water file '%s'!", path);
        return E_FAIL;
    }
    return 1;
}

void SWaterLibItem::OnUpdateToFile(const char* folder) const
{
    const std::string path = std::string(folder ? folder : "") + m_szFileName;
    Save(path.c_str());
}

CWaterLib::CWaterLib()
{
    if (!m_pWaterLib) m_pWaterLib = this;
}

CWaterLib::~CWaterLib()
{
    if (m_pWaterLib == this) m_pWaterLib = nullptr;
    CleanUp();
}

HRESULT CWaterLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SWaterLibItem;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CWaterLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

SWaterLibItem* CWaterLib::GetWaterItemByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<SWaterLibItem>(*this, index, nullptr);
}

SWaterLibItem* CWaterLib::GetWaterItem(DWORD id) const
{
    return IdxLibGetItem<SWaterLibItem>(*this, id, nullptr);
}
