#include "system/scene/map/MapLink.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/scene/SceneLib.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/MapFile.h"
#include "win32/carchive.h"
#include "win32/system.h"

namespace
{
constexpr DWORD kMapLinkWarning = 0x50010000u;

void CheckLinkCount(CBXArchive& ar, uint32_t count, uint32_t itemBytes)
{
    ArchiveCheckLeft(ar, count, itemBytes);
}
void CheckLinkCount(CArchive&, uint32_t, uint32_t)
{
    // Read one at a time: a count past the data ends at the archive's end-of-file exception.
}

template <class Ar>
void StoreLinkRecord(Ar& ar, const SMapLinkInfo& link)
{
    ar << uint32_t{SMapLinkInfo::kVersion} << link.m_dwLocalPinID << link.m_nX << link.m_nZ;
    for (int32_t flag : link.m_bDirEnable) ar << flag;
    ar << static_cast<uint32_t>(link.m_arrMutiPos.size());
    for (const auto& pos : link.m_arrMutiPos) ar << pos->x << pos->y;
}

template <class Ar>
void LoadLinkRecord(Ar& ar, SMapLinkInfo& link)
{
    link.ClearMutiLinkInfo();
    uint32_t version = 0;
    ar >> version;
    if (version == 0)
    {
        uint32_t skipped[2];
        ar >> skipped[0] >> skipped[1];
    }
    ar >> link.m_dwLocalPinID >> link.m_nX >> link.m_nZ;
    if (version != 0)
    {
        for (int32_t& flag : link.m_bDirEnable) ar >> flag;
    }
    else
    {
        int32_t skipped = 0;
        ar >> skipped;
        for (int32_t& flag : link.m_bDirEnable) flag = 1;
    }
    if (version < 2) return;
    uint32_t count = 0;
    ar >> count;
    CheckLinkCount(ar, count, 8);
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t x = 0, y = 0;
        ar >> x >> y;
        link.AddMutiLinkPos(x, y);
    }
}
}  // namespace

__MUTI_MAP_POS* SMapLinkInfo::GetMutiLinkPos(int i) const
{
    return i >= 0 && static_cast<size_t>(i) < m_arrMutiPos.size() ? m_arrMutiPos[static_cast<size_t>(i)].get()
                                                                  : nullptr;
}

int SMapLinkInfo::GetMutiLinkPosX(int i) const
{
    const __MUTI_MAP_POS* pos = GetMutiLinkPos(i);
    return pos ? pos->x : -1;
}

int SMapLinkInfo::GetMutiLinkPosY(int i) const
{
    const __MUTI_MAP_POS* pos = GetMutiLinkPos(i);
    return pos ? pos->y : -1;
}

__MUTI_MAP_POS* SMapLinkInfo::AddMutiLinkPos(int x, int y)
{
    auto pos = std::make_unique<__MUTI_MAP_POS>();
    pos->x = x;
    pos->y = y;
    m_arrMutiPos.push_back(std::move(pos));
    return m_arrMutiPos.back().get();
}

void SMapLinkInfo::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        StoreLinkRecord(ar, *this);
    else
        LoadLinkRecord(ar, *this);
}

void SMapLinkInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreLinkRecord(ar, *this);
    else
        LoadLinkRecord(ar, *this);
}

int SMapLinkInfoEx::SetRemoteSceneLinkEnable(int enable)
{
    if (!m_pCurSceneLink || !IsValid()) return 0;
    if (m_pCurSceneLink != &m_LocalSceneLink &&
        m_LocalSceneLink.m_dwRemoteSceneID != m_pCurSceneLink->m_dwRemoteSceneID)
        m_LocalSceneLink = *m_pCurSceneLink;
    m_pCurSceneLink = &m_LocalSceneLink;
    m_LocalSceneLink.m_nFlag = enable ? 0 : 1;
    return 1;
}

void SMapLinkInfoEx::CalcRelativePos(float sizeX, float sizeZ)
{
    constexpr float kBlock = 4.0f, kHalf = 2.0f;
    if (IsDirectlyLink())
    {
        float dx = static_cast<float>(m_nX - m_nRemoteX);
        float dz = static_cast<float>(m_nZ - m_nRemoteZ);
        switch (m_pCurSceneLink->m_nLinkType)
        {
            case 0:
                dz += 1.0f;
                break;
            case 1:
                dx += 1.0f;
                break;
            case 2:
                dz -= 1.0f;
                break;
            default:
                dx -= 1.0f;
                break;
        }
        m_rcContext.left = dx * kBlock;
        m_rcContext.bottom = dz * kBlock;
        m_rcContext.right = m_rcContext.left + sizeX;
        m_rcContext.top = m_rcContext.bottom + sizeZ;
        return;
    }
    m_rcContext.left = m_nX * kBlock + kHalf - kBlock;
    m_rcContext.bottom = m_nZ * kBlock + kHalf - kBlock;
    if (!m_arrMutiPos.empty())
    {
        const __MUTI_MAP_POS& last = *m_arrMutiPos.back();
        m_rcContext.right = last.x * kBlock + kHalf + kBlock;
        m_rcContext.top = last.y * kBlock + kHalf + kBlock;
    }
    else
    {
        m_rcContext.right = m_nX * kBlock + kHalf + kBlock;
        m_rcContext.top = m_nZ * kBlock + kHalf + kBlock;
    }
    m_fArriveX = m_nRemoteX * kBlock + kHalf;
    m_fArriveZ = m_nRemoteZ * kBlock + kHalf;
}

SMapLinkInfo* CMapLinkMng::CreateLinkInfo()
{
    // The smallest pin no link uses.
    std::vector<DWORD> pins;
    pins.reserve(m_Links.size());
    for (const auto& link : m_Links) pins.push_back(link->m_dwLocalPinID);
    std::sort(pins.begin(), pins.end());
    DWORD pin = 0;
    for (DWORD used : pins)
    {
        if (used == pin)
            ++pin;
        else if (used > pin)
            break;
    }
    SMapLinkInfoEx* link = AppendLink();
    link->m_dwLocalPinID = pin;
    return link;
}

SMapLinkInfoEx* CMapLinkMng::AppendLink()
{
    m_Links.push_back(std::make_unique<SMapLinkInfoEx>());
    return m_Links.back().get();
}

void CMapLinkMng::DestoryLinkInfo(const SMapLinkInfo* link)
{
    if (!link) return;
    auto it = std::find_if(m_Links.begin(), m_Links.end(), [link](const auto& p) { return p.get() == link; });
    if (it == m_Links.end()) return;
    m_ValidDirectLinks.remove(it->get());
    if (m_Next == it) ++m_Next;
    m_Links.erase(it);
}

void CMapLinkMng::DestoryAllLinkInfo()
{
    m_ValidDirectLinks.clear();
    m_Links.clear();
    m_Next = m_Links.end();
    m_bCursorStarted = false;
}

SMapLinkInfo* CMapLinkMng::FirstLink()
{
    m_bCursorStarted = false;
    return NextLink();
}

SMapLinkInfo* CMapLinkMng::NextLink()
{
    if (!m_bCursorStarted)
    {
        m_Next = m_Links.begin();
        m_bCursorStarted = true;
    }
    if (m_Next == m_Links.end()) return nullptr;
    return (m_Next++)->get();
}

SMapLinkInfoEx* CMapLinkMng::FindContextLinkByCheckPos(float x, float z) const
{
    for (const auto& link : m_Links)
        if (link->IsValid() && link->m_rcContext.IsInside(x, z)) return link.get();
    return nullptr;
}

SMapLinkInfoEx* CMapLinkMng::FindContextLinkByRemotoLink(DWORD sceneID) const
{
    for (const auto& link : m_Links)
        if (link->IsValid() && link->m_pCurSceneLink->m_dwRemoteSceneID == sceneID) return link.get();
    return nullptr;
}

SMapLinkInfoEx* CMapLinkMng::FindContextLinkByLocalPin(DWORD pin) const
{
    for (const auto& link : m_Links)
        if (link->m_dwLocalPinID == pin) return link.get();
    return nullptr;
}

SMapLinkInfoEx* CMapLinkMng::FindContextLinkByLocalPos(int x, int z) const
{
    for (const auto& link : m_Links)
    {
        if (link->m_arrMutiPos.empty())
        {
            if (link->m_nX == x && link->m_nZ == z) return link.get();
            continue;
        }
        const int firstX = link->GetMutiLinkPosX(0), firstY = link->GetMutiLinkPosY(0);
        const int last = static_cast<int>(link->m_arrMutiPos.size()) - 1;
        if (firstX <= x && x <= link->GetMutiLinkPosX(last) && firstY <= z && z <= link->GetMutiLinkPosY(last))
            return link.get();
    }
    return nullptr;
}

void CMapLinkMng::UpdateValidDirectLinkInfoList()
{
    m_ValidDirectLinks.clear();
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT) return;
    for (const auto& link : m_Links)
    {
        if (!link->IsValid()) continue;
        const SceneLink* scene = link->m_pCurSceneLink;
        if (scene->m_nLinkType < 0 || scene->m_nLinkType > 3 || scene->m_nFlag) continue;
        m_ValidDirectLinks.push_back(link.get());
    }
}

bool CMapLinkMng::ResolveLink(SMapLinkInfoEx& link, SSceneAttrib* attrib)
{
    link.m_bValid = 0;
    link.m_pCurSceneLink = link.m_pBaseSceneLink = attrib ? attrib->FindLinkByLocalPin(link.m_dwLocalPinID) : nullptr;
    SceneLink* scene = link.m_pCurSceneLink;
    if (!scene) return false;
    if (scene->m_dwRemoteSceneID == 0xFFFFFFFFu) return true;
    const SSceneAttrib* remote =
        g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(scene->m_dwRemoteSceneID) : nullptr;
    if (!remote)
    {
        link.m_pCurSceneLink = link.m_pBaseSceneLink = nullptr;
        return false;
    }
    const std::string path = std::string(g_PathMng.GetMapPath()) + remote->GetMapFileName();
    CBXFile file;
    if (FAILED(file.Open(path.c_str(), 0)))
    {
        if (scene->m_nFlag) return true;
        OutputWarning(kMapLinkWarning, "MapLink", __LINE__,
                      "Warning: Cannot find %s by Linked from map file:'%s'(in SceneID=%u, LocalPinID=%u) !\r\n",
                      path.c_str(), attrib->GetMapFileName(), attrib->GetID(), link.m_dwLocalPinID);
        return false;
    }
    SDynamicMapInit header;
    bool found = false;
    if (SUCCEEDED(LoadMapFileHeader(&file, header)) && header.IsPartValid(MAP_FILE_PART_LINK))
    {
        CMapLinkMng farLinks;
        if (ReadMapFilePart(&file, header, MAP_FILE_PART_LINK,
                            [&farLinks](CBXArchive& ar) { farLinks.Serialize(ar); }) == S_OK)
        {
            if (const SMapLinkInfoEx* end = farLinks.FindContextLinkByLocalPin(scene->m_dwRemotePinID))
            {
                link.m_nRemoteX = end->m_nX;
                link.m_nRemoteZ = end->m_nZ;
                const float side = static_cast<float>(header.GetNumBlocksPerSide()) * 4.0f;
                link.CalcRelativePos(side, side);
                link.m_bValid = 1;
                found = true;
            }
        }
    }
    file.Close();
    return found;
}

void CMapLinkMng::UpdateAllLinkInfoExs(SSceneAttrib* attrib)
{
    const char* mapName = attrib ? attrib->GetMapFileName() : "";
    const DWORD sceneID = attrib ? attrib->GetID() : 0xFFFFFFFFu;
    for (const auto& link : m_Links)
    {
        if (ResolveLink(*link, attrib)) continue;
        if (g_SysGobals.nRunMode == CODE_WORKMODE_EDITOR)
        {
            char text[1024];
            std::snprintf(text, sizeof(text),
                          "Warning: Cannot find Linked Info from map file:'%s, or LinkInfo Is Invalid !(in "
                          "SceneID=%u, LocalPinID=%u)\r\n",
                          mapName, sceneID, link->m_dwLocalPinID);
            OutputDebugStringA(text);
        }
        else
        {
            OutputWarning(kMapLinkWarning, "MapLink", __LINE__,
                          "Warning: Invalid LinkInfo in map file:'%s' (in SceneID=%u, LocalPinID=%u)\r\n", mapName,
                          sceneID, link->m_dwLocalPinID);
        }
    }
    UpdateValidDirectLinkInfoList();
}

template <class Ar>
void CMapLinkMng::Load(Ar& ar)
{
    DestoryAllLinkInfo();
    try
    {
        uint32_t version = 0, count = 0;
        ar >> version >> count;
        // A record takes at least 24 bytes (version 1 without positions).
        CheckLinkCount(ar, count, 24);
        for (uint32_t i = 0; i < count; ++i) AppendLink()->Serialize(ar);  // the pin comes from the file
    }
    catch (...)
    {
        DestoryAllLinkInfo();
        throw;
    }
}

template <class Ar>
void CMapLinkMng::Store(Ar& ar)
{
    ar << uint32_t{0} << static_cast<uint32_t>(m_Links.size());
    for (const auto& link : m_Links) link->Serialize(ar);
}

void CMapLinkMng::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CMapLinkMng::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}
