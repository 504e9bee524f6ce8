#include "base/scene/SceneAttrib.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"

int gbKvBaseIsInServer = 0;

namespace
{
constexpr uint32_t kMinLinkBytes = 16;  // a version-0 link: four words

// Bytes between the archive's position and the end of its data.
int64_t BytesLeft(CBXArchive& ar)
{
    return static_cast<int64_t>(ArchiveBytesLeft(ar));
}

// A length-prefixed text; a length that is not positive gives an empty text. False when the
// length runs past the data. The text ends at a NUL byte inside it, as every reader of the
// record takes it as a C string (the room index lookups among them).
bool ReadText(CBXArchive& ar, std::string& out)
{
    int32_t length = 0;
    ar >> length;
    out.clear();
    if (length <= 0) return true;
    if (length > BytesLeft(ar)) return false;
    out.resize(static_cast<size_t>(length));
    ar.Read(out.data(), static_cast<uint32_t>(length));
    out.resize(std::strlen(out.c_str()));
    return true;
}

void SceneAttribWriteText(CBXArchive& ar, const std::string& text)
{
    ar << static_cast<int32_t>(text.size());
    ar.WriteString(text.data(), static_cast<uint32_t>(text.size()));
}

// Server map names: ASCII letters in lower case (both bytes of a GBK character kept as they
// are), then every ".map" becomes ".smp".
void ToServerMapName(std::string& name)
{
    for (size_t i = 0; i < name.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < name.size())
            ++i;
        else if (c >= 'A' && c <= 'Z')
            name[i] = static_cast<char>(c - 'A' + 'a');
    }
    for (size_t at = name.find(".map"); at != std::string::npos; at = name.find(".map", at + 4))
        name.replace(at, 4, ".smp");
}
}  // namespace

int SceneLink::Load(CBXArchive& ar)
{
    uint32_t version = 0;
    ar >> version;
    if (version > kVersion) return 0;
    ar >> m_dwRemoteSceneID >> m_dwRemotePinID >> m_dwLocalPinID;
    m_nLinkType = -1;
    if (version != 0)
    {
        int32_t type = 0;
        ar >> type;
        if (type >= 0 && type <= 3) m_nLinkType = type;
    }
    m_nFlag = 0;
    if (version >= 2) ar >> m_nFlag;
    if (version == 3)
    {
        uint32_t dropped = 0;
        ar >> dropped;
    }
    return 1;
}

void SceneLink::Save(CBXArchive& ar) const
{
    ar << kVersion << m_dwRemoteSceneID << m_dwRemotePinID << m_dwLocalPinID << static_cast<int32_t>(m_nLinkType)
       << static_cast<int32_t>(m_nFlag);
}

SSceneAttrib::~SSceneAttrib()
{
    DestoryAllLinks();
}

void SSceneAttrib::ResetFields()
{
    m_dwNameTextID = 0xFFFFFFFFu;
    m_strMapFileName.clear();
    m_strKvIndex.clear();
    m_dwFlags = 0;
    m_nDefaultCountry = -1;
    m_dwSectionID = 0xFFFFFFFFu;
}

void SSceneAttrib::OnInitFromFileInMemory(const void* data, DWORD size)
{
    if (!data || size == 0) return;
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(data, size))) return;
    CBXArchive ar(&file, CBXArchive::load, 4096);
    if (Load(ar))
    {
        SetLoaded(1);
        return;
    }
    SetLoaded(0);
    OutputError(0xE0010000u, "SceneAttrib", __LINE__, "场景记录数据错误;场景ID<%d>", static_cast<int>(m_dwID));
}

int SSceneAttrib::Load(CBXArchive& ar)
{
    if (!ar.IsLoading()) return 0;
    CleanUp();
    ResetFields();
    bool ok = false;
    try
    {
        ok = ReadRecord(ar);
    }
    catch (const CBXArchiveException&)
    {
    }
    if (!ok)
    {
        CleanUp();
        ResetFields();
        return 0;
    }
    if (gbKvBaseIsInServer) ToServerMapName(m_strMapFileName);
    return 1;
}

bool SSceneAttrib::ReadRecord(CBXArchive& ar)
{
    uint32_t version = 0;
    ar >> version;
    if (version > kVersion) return false;
    if (!ReadText(ar, m_strMapFileName)) return false;
    if (version >= 5) ar >> m_dwFlags;
    if (version >= 1 && !ReadText(ar, m_strKvIndex)) return false;
    if (version >= 2) ar >> m_dwNameTextID;
    if (version >= 4)
    {
        int32_t country = -1;
        ar >> country;
        m_nDefaultCountry = country >= -1 && country <= 2 ? country : -1;
    }
    int32_t count = 0;
    ar >> count;
    if (count > 0 && static_cast<int64_t>(count) * kMinLinkBytes > BytesLeft(ar)) return false;
    for (int32_t i = 0; i < count; ++i)
    {
        auto link = std::make_unique<SceneLink>();
        if (!link->Load(ar)) return false;
        m_Links.push_back(std::move(link));
    }
    if (version >= 3) ar >> m_dwSectionID;
    return true;
}

int SSceneAttrib::Save(const char* path) const
{
    if (!path) return 0;
    CBXFile file;
    if (FAILED(file.Open(path, CBXFile::modeWrite))) return 0;
    try
    {
        CBXArchive ar(&file, CBXArchive::store);
        ar << kVersion;
        SceneAttribWriteText(ar, m_strMapFileName);
        ar << m_dwFlags;
        SceneAttribWriteText(ar, m_strKvIndex);
        ar << m_dwNameTextID << static_cast<int32_t>(m_nDefaultCountry) << static_cast<int32_t>(m_Links.size());
        for (const auto& link : m_Links) link->Save(ar);
        ar << m_dwSectionID;
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        return 0;
    }
    return 1;
}

void SSceneAttrib::OnUpdateToFile(const char* folder) const
{
    if (!folder) return;
    Save((std::string(folder) + m_szFileName).c_str());
}

void SSceneAttrib::Release()
{
    DestoryAllLinks();
}

void SSceneAttrib::CleanUp()
{
    Release();
}

SceneLink* SSceneAttrib::CreateLink(int* pIndex)
{
    m_Links.push_back(std::make_unique<SceneLink>());
    if (pIndex) *pIndex = static_cast<int>(m_Links.size()) - 1;
    return m_Links.back().get();
}

SceneLink* SSceneAttrib::GetLink(int nIndex)
{
    return nIndex >= 0 && nIndex < GetNumLinks() ? m_Links[static_cast<size_t>(nIndex)].get() : nullptr;
}

const SceneLink* SSceneAttrib::GetConstLink(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetNumLinks() ? m_Links[static_cast<size_t>(nIndex)].get() : nullptr;
}

HRESULT SSceneAttrib::DestoryLinkByIndex(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetNumLinks()) return E_FAIL;
    m_Links.erase(m_Links.begin() + nIndex);
    return S_OK;
}

HRESULT SSceneAttrib::DestoryLink(SceneLink* pLink)
{
    if (!pLink) return E_FAIL;
    auto it = std::find_if(m_Links.begin(), m_Links.end(), [pLink](const auto& link) { return link.get() == pLink; });
    if (it == m_Links.end()) return E_FAIL;
    m_Links.erase(it);
    return S_OK;
}

SceneLink* SSceneAttrib::FindLinkByLocalPin(DWORD dwPin)
{
    for (const auto& link : m_Links)
        if (link->m_dwLocalPinID == dwPin) return link.get();
    return nullptr;
}

SceneLink* SSceneAttrib::FindLinkByRemoteSceneID(DWORD dwSceneID)
{
    for (const auto& link : m_Links)
        if (link->m_dwRemoteSceneID == dwSceneID) return link.get();
    return nullptr;
}
