#include "system/scene/SectionItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "system/scene/map/MapFile.h"
#include "system/scene/map/MapLink.h"
#include "win32/system.h"

namespace
{
constexpr uint32_t kSectionUnitBytes = 28;
constexpr uint32_t kSectionPointBytes = 16;
constexpr uint32_t kSectionLabelBytes = 24;

int32_t FloorToSectionInt(float v)
{
    return TruncToInt32(std::floor(1.0 * v));
}

std::string SectionText(const char* format, const std::string& path)
{
    char text[1024];
    std::snprintf(text, sizeof(text), format, path.c_str());
    return text;
}

// Reads a map file's header and its link part; `links` stays null without a link part.
enum class SectionMapRead
{
    ok,
    cannotOpen,
    tooOld,
    noLinks,
    linksBad,
};

SectionMapRead ReadSectionMap(const std::string& path, std::unique_ptr<CMapLinkMng>& links, DWORD* side = nullptr)
{
    CBXFile file;
    if (FAILED(file.Open(path.c_str(), 0))) return SectionMapRead::cannotOpen;
    SDynamicMapInit header;
    // A header that does not read (version 0 among them) is too old to hold links.
    if (FAILED(LoadMapFileHeader(&file, header)) || header.m_dwVersion < 1) return SectionMapRead::tooOld;
    if (side) *side = header.GetNumBlocksPerSide();
    if (!header.IsPartValid(MAP_FILE_PART_LINK)) return SectionMapRead::noLinks;
    links.reset(new (std::nothrow) CMapLinkMng());
    if (!links) return SectionMapRead::linksBad;
    if (ReadMapFilePart(&file, header, MAP_FILE_PART_LINK, [&](CBXArchive& ar) { links->Serialize(ar); }) != S_OK)
    {
        links.reset();
        return SectionMapRead::cannotOpen;
    }
    return SectionMapRead::ok;
}

}  // namespace

int SSectionItem::IsInSection(DWORD sceneID) const
{
    for (const SSectionUnit& unit : m_Units)
        if (unit.dwSceneID == sceneID) return 1;
    return 0;
}

SSectionUnit* SSectionItem::GetSectionUnitByIndex(DWORD index)
{
    return index < m_Units.size() ? &m_Units[index] : nullptr;
}

SSectionUnit* SSectionItem::GetSectionUnitByID(DWORD sceneID)
{
    for (SSectionUnit& unit : m_Units)
        if (unit.dwSceneID == sceneID) return &unit;
    return nullptr;
}

SSectionPointUnit* SSectionItem::GetChildPointUnit(DWORD index)
{
    return index < m_Points.size() ? &m_Points[index] : nullptr;
}

SSectionPointUnit* SSectionItem::GetChildPointUnitByID(DWORD sectionID)
{
    for (SSectionPointUnit& point : m_Points)
        if (point.dwSectionID == sectionID) return &point;
    return nullptr;
}

int SSectionItem::SetCenter(int index, float x, float z)
{
    m_nCenterIndex = index;
    m_nCenterLeftX = FloorToSectionInt(x);
    m_nCenterBottomY = FloorToSectionInt(z);
    return 1;
}

int SSectionItem::SetCenter(DWORD sceneID, float x, float z)
{
    for (size_t i = 0; i < m_Units.size(); ++i)
        if (m_Units[i].dwSceneID == sceneID) return SetCenter(static_cast<int>(i), x, z);
    return 0;
}

DWORD SSectionItem::GetCenterID() const
{
    if (m_nCenterIndex < 0 || static_cast<size_t>(m_nCenterIndex) >= m_Units.size()) return kNone;
    return m_Units[static_cast<size_t>(m_nCenterIndex)].dwSceneID;
}

HRESULT SSectionItem::AddScene(DWORD sceneID)
{
    if (m_Units.size() >= kMaxUnits || IsInSection(sceneID)) return E_FAIL;
    try
    {
        m_Units.reserve(m_Units.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        m_Units.clear();
        return E_FAIL;
    }
    for (SSectionUnit& unit : m_Units) unit.ResetPos();
    SSectionUnit unit;
    unit.dwSceneID = sceneID;
    m_Units.push_back(unit);
    return S_OK;
}

HRESULT SSectionItem::RemoveUnitByIndex(DWORD index)
{
    if (index >= m_Units.size()) return E_FAIL;
    m_Units.erase(m_Units.begin() + index);
    return S_OK;
}

HRESULT SSectionItem::RemoveUnitByID(DWORD sceneID)
{
    for (size_t i = 0; i < m_Units.size(); ++i)
        if (m_Units[i].dwSceneID == sceneID) return RemoveUnitByIndex(static_cast<DWORD>(i));
    return E_FAIL;
}

HRESULT SSectionItem::AddPointSection(DWORD sectionID, float x, float y)
{
    if (m_Points.size() >= kMaxPoints) return E_FAIL;
    if (GetChildPointUnitByID(sectionID)) return 1;
    try
    {
        m_Points.push_back(SSectionPointUnit{sectionID, x, y});
    }
    catch (const std::bad_alloc&)
    {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT SSectionItem::RemovePointUnitByIndex(DWORD index)
{
    if (index >= m_Points.size()) return E_FAIL;
    m_Points.erase(m_Points.begin() + index);
    return S_OK;
}

HRESULT SSectionItem::RemovePointUnitByID(DWORD sectionID)
{
    for (size_t i = 0; i < m_Points.size(); ++i)
        if (m_Points[i].dwSectionID == sectionID) return RemovePointUnitByIndex(static_cast<DWORD>(i));
    return E_FAIL;
}

HRESULT SSectionItem::UpdatePointUnitByIndex(DWORD index, float x, float y)
{
    SSectionPointUnit* point = GetChildPointUnit(index);
    if (!point) return E_FAIL;
    point->x = x;
    point->y = y;
    return S_OK;
}

HRESULT SSectionItem::UpdatePointUnitByID(DWORD sectionID, float x, float y)
{
    SSectionPointUnit* point = GetChildPointUnitByID(sectionID);
    if (!point) return E_FAIL;
    point->x = x;
    point->y = y;
    return S_OK;
}

int SSectionItem::GetSectionPosFromScene(DWORD sceneID, float x, float z, float& sx, float& sy, DWORD& index) const
{
    for (size_t i = 0; i < m_Units.size(); ++i)
    {
        const SSectionUnit& unit = m_Units[i];
        if (unit.dwSceneID != sceneID || !unit.bPlaced) continue;
        sx = x + unit.fLeft;
        sy = z + unit.fBottom;
        index = static_cast<DWORD>(i);
        return 1;
    }
    return 0;
}

int SSectionItem::GetSectionPosFromScene(DWORD index, float x, float z, float& sx, float& sy) const
{
    if (index >= m_Units.size() || !m_Units[index].bPlaced) return 0;
    sx = x + m_Units[index].fLeft;
    sy = z + m_Units[index].fBottom;
    return 1;
}

int SSectionItem::GetScenePosFromSection(float sx, float sy, float& x, float& z, DWORD& sceneID) const
{
    for (const SSectionUnit& unit : m_Units)
    {
        if (sx < unit.fLeft || sx > unit.fLeft + unit.fWidth || sy < unit.fBottom || sy > unit.fBottom + unit.fHeight)
            continue;
        x = sx - unit.fLeft;
        z = sy - unit.fBottom;
        sceneID = unit.dwSceneID;
        return 1;
    }
    return 0;
}

int SSectionItem::GetScenePosFromSection(float sx, float sy, DWORD index, float& x, float& z) const
{
    if (index >= m_Units.size()) return 0;
    x = sx - m_Units[index].fLeft;
    z = sy - m_Units[index].fBottom;
    return 1;
}

int SSectionItem::SetPosInSection(int index, float x, float y, CSceneLib* lib, const char* folder, int& count)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Units.size()) return LAYOUT_BAD_INDEX;
    const DWORD sceneID = m_Units[static_cast<size_t>(index)].dwSceneID;
    const SSceneAttrib* attrib = lib ? lib->GetSceneAttrib(sceneID) : nullptr;
    if (!attrib) return LAYOUT_NO_SCENE;
    const std::string base = folder ? folder : "";
    const std::string path = base + attrib->GetMapFileName();

    std::unique_ptr<CMapLinkMng> links;
    DWORD blocksPerSide = 0;
    switch (ReadSectionMap(path, links, &blocksPerSide))
    {
        case SectionMapRead::cannotOpen:
            return LAYOUT_BAD_MAP;
        case SectionMapRead::tooOld:
            MessageBoxA(
                nullptr,
                SectionText("您选的场景所用地图文件(%s)版本太旧，不支持maplink信息格式，无法使用", path).c_str(),
                nullptr, MB_OK | MB_ICONERROR);
            return LAYOUT_BAD_MAP;
        case SectionMapRead::noLinks:
            if (MessageBoxA(
                    nullptr,
                    SectionText("您选的场景所用地图文件(%s)不包含maplink信息格式，您确定要继续么？", path).c_str(),
                    nullptr, MB_YESNO | MB_ICONQUESTION) == IDNO)
                return LAYOUT_BAD_MAP;
            break;
        case SectionMapRead::linksBad:
            return LAYOUT_BAD_INDEX;
        case SectionMapRead::ok:
            break;
    }

    const float side = static_cast<float>(blocksPerSide) * 4.0f;
    SSectionUnit& unit = m_Units[static_cast<size_t>(index)];
    unit.fLeft = x;
    unit.fBottom = y;
    unit.fWidth = side;
    unit.fHeight = side;
    unit.bPlaced = 1;

    // Without a pin of the link on this map the previous link's pin position stands.
    float px = 0.0f, py = 0.0f;
    for (int i = 0; i < attrib->GetNumLinks(); ++i)
    {
        const SceneLink* link = attrib->GetConstLink(i);
        if (!link || link->m_dwRemotePinID == kNone || link->m_dwRemoteSceneID == kNone || link->m_nLinkType < 0 ||
            link->m_nLinkType > 3)
            continue;
        if (links)
            if (const SMapLinkInfoEx* pin = links->FindContextLinkByLocalPin(link->m_dwLocalPinID))
            {
                px = static_cast<float>(pin->m_nX) * 4.0f + 2.0f + x;
                py = static_cast<float>(pin->m_nZ) * 4.0f + 2.0f + y;
            }
        const SSceneAttrib* remote = lib->GetSceneAttrib(link->m_dwRemoteSceneID);
        if (!remote) return LAYOUT_NO_SCENE;
        std::unique_ptr<CMapLinkMng> remoteLinks;
        switch (ReadSectionMap(base + remote->GetMapFileName(), remoteLinks))
        {
            case SectionMapRead::cannotOpen:
                continue;
            case SectionMapRead::tooOld:
                MessageBoxA(nullptr, "您选的地图没有存储maplink信息", nullptr, MB_OK);
                return LAYOUT_BAD_MAP;
            case SectionMapRead::noLinks:
                return LAYOUT_BAD_MAP;
            case SectionMapRead::linksBad:
                return LAYOUT_BAD_INDEX;
            case SectionMapRead::ok:
                break;
        }
        const SMapLinkInfoEx* far = remoteLinks->FindContextLinkByLocalPin(link->m_dwRemotePinID);
        if (!far) continue;
        const float rx = static_cast<float>(far->m_nX) * 4.0f + 2.0f;
        const float ry = static_cast<float>(far->m_nZ) * 4.0f + 2.0f;
        float ox = 0.0f, oy = 0.0f;
        switch (link->m_nLinkType)
        {
            case 0:  // north
                ox = px - rx;
                oy = py + ry;
                break;
            case 1:  // east
                ox = px + rx;
                oy = py - ry;
                break;
            case 2:  // south
                ox = px - rx;
                oy = py - ry - 4.0f;
                break;
            default:  // west
                ox = px - rx - 4.0f;
                oy = py - ry;
                break;
        }
        for (size_t u = 0; u < m_Units.size(); ++u)
        {
            if (m_Units[u].dwSceneID != link->m_dwRemoteSceneID || m_Units[u].bPlaced) continue;
            const int result = SetPosInSection(static_cast<int>(u), ox, oy, lib, folder, count);
            if (result > 0) return result;
        }
    }
    ++count;
    return LAYOUT_OK;
}

int SSectionItem::LayoutUnits(CSceneLib* lib, const char* folder)
{
    if (!lib) return LAYOUT_NO_LIB;
    for (SSectionUnit& unit : m_Units) unit.ResetPos();
    if (m_Units.empty()) return LAYOUT_NO_UNIT;
    int count = 0;
    const int result = SetPosInSection(0, 0.0f, 0.0f, lib, folder, count);
    if (result != LAYOUT_OK) return result;
    if (static_cast<size_t>(count) != m_Units.size()) return LAYOUT_NOT_JOINED;
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    for (const SSectionUnit& unit : m_Units)
    {
        left = std::min(left, unit.fLeft);
        bottom = std::min(bottom, unit.fBottom);
        right = std::max(right, unit.fLeft + unit.fWidth);
        top = std::max(top, unit.fBottom + unit.fHeight);
    }
    m_fLeft = left;
    m_fBottom = bottom;
    m_fWidth = right - left;
    m_fHeight = top - bottom;
    return LAYOUT_OK;
}

int SSectionItem::Calculate(CSceneLib* lib, const char* folder)
{
    const int result = LayoutUnits(lib, folder);
    if (result != LAYOUT_OK) return result;
    if (m_nCenterIndex >= 0 && static_cast<size_t>(m_nCenterIndex) < m_Units.size())
    {
        const SSectionUnit& centre = m_Units[static_cast<size_t>(m_nCenterIndex)];
        const float dx = static_cast<float>(m_nCenterLeftX) - centre.fLeft;
        const float dy = static_cast<float>(m_nCenterBottomY) - centre.fBottom;
        for (SSectionUnit& unit : m_Units)
        {
            unit.fLeft += dx;
            unit.fBottom += dy;
        }
        m_fLeft += dx;
        m_fBottom += dy;
    }
    return LAYOUT_OK;
}

int SSectionItem::CalculateAutoMakeCenter(CSceneLib* lib, const char* folder)
{
    const int result = LayoutUnits(lib, folder);
    if (result != LAYOUT_OK) return result;
    for (SSectionUnit& unit : m_Units)
    {
        unit.fLeft -= m_fLeft;
        unit.fBottom -= m_fBottom;
    }
    if (m_nCenterIndex >= 0 && static_cast<size_t>(m_nCenterIndex) < m_Units.size())
    {
        const SSectionUnit& centre = m_Units[static_cast<size_t>(m_nCenterIndex)];
        m_nCenterLeftX = FloorToSectionInt(centre.fLeft);
        m_nCenterBottomY = FloorToSectionInt(centre.fBottom);
    }
    return LAYOUT_OK;
}

void SSectionItem::RemoveAll()
{
    m_Units.clear();
    m_Points.clear();
    m_Labels.clear();
    m_nCenterIndex = -1;
    m_nCenterLeftX = m_nCenterBottomY = 0;
    m_fLeft = m_fBottom = m_fWidth = m_fHeight = 0.0f;
    m_dwParentID = kNone;
}

void SSectionItem::Load(CBXArchive& ar)
{
    RemoveAll();
    m_dwNameID = kNone;
    m_dwExtraID = kNone;
    try
    {
        uint32_t version = 0, count = 0;
        ar >> version >> count >> m_fWidth >> m_fHeight >> m_nCenterIndex >> m_nCenterLeftX >> m_nCenterBottomY;
        count = std::min<uint32_t>(count, kMaxUnits);
        ArchiveCheckLeft(ar, count, kSectionUnitBytes);
        m_Units.resize(count);
        for (SSectionUnit& unit : m_Units)
        {
            uint32_t unitVersion = 0;
            ar >> unitVersion >> unit.dwSceneID >> unit.bPlaced >> unit.fLeft >> unit.fBottom >> unit.fWidth >>
                unit.fHeight;
        }
        if (version >= 1) ar >> m_dwNameID;
        if (version >= 2) ar >> m_fLeft >> m_fBottom;
        if (version >= 3)
        {
            uint32_t points = 0;
            ar >> m_dwParentID >> points;
            points = std::min<uint32_t>(points, kMaxPoints);
            ArchiveCheckLeft(ar, points, kSectionPointBytes);
            m_Points.resize(points);
            for (SSectionPointUnit& point : m_Points)
            {
                uint32_t pointVersion = 0;
                ar >> pointVersion >> point.dwSectionID >> point.x >> point.y;
            }
        }
        if (version >= 4) ar >> m_dwExtraID;
        if (version >= 5)
        {
            uint32_t labels = 0;
            ar >> labels;
            ArchiveCheckLeft(ar, labels, kSectionLabelBytes);
            m_Labels.resize(labels);
            for (SSectionLabelInfo& label : m_Labels)
            {
                uint32_t labelVersion = 0;
                ar >> labelVersion;
                for (uint32_t& v : label.dwValue) ar >> v;
            }
        }
    }
    catch (...)
    {
        RemoveAll();
        throw;
    }
}

void SSectionItem::Store(CBXArchive& ar) const
{
    ar << kVersion << GetUnitCount() << m_fWidth << m_fHeight << m_nCenterIndex << m_nCenterLeftX << m_nCenterBottomY;
    for (const SSectionUnit& unit : m_Units)
        ar << uint32_t{0} << unit.dwSceneID << unit.bPlaced << unit.fLeft << unit.fBottom << unit.fWidth
           << unit.fHeight;
    ar << m_dwNameID << m_fLeft << m_fBottom << m_dwParentID << GetPointChildCount();
    for (const SSectionPointUnit& point : m_Points) ar << uint32_t{0} << point.dwSectionID << point.x << point.y;
    ar << m_dwExtraID << static_cast<uint32_t>(m_Labels.size());
    for (const SSectionLabelInfo& label : m_Labels)
    {
        ar << SSectionLabelInfo::kVersion;
        for (uint32_t v : label.dwValue) ar << v;
    }
}

int SSectionItem::Save(const char* path) const
{
    if (!path) return 0;
    CBXMemoryFile mem;
    if (FAILED(mem.Create(4096, 4096))) return 0;
    try
    {
        CBXArchive ar(&mem, CBXArchive::store);
        Store(ar);
        ar.Close();
    }
    catch (...)
    {
        return 0;
    }
    CBXFile file;
    if (FAILED(file.Open(path, CBXFile::modeWrite))) return 0;
    const uint32_t length = static_cast<uint32_t>(mem.GetLength());
    if (length != 0 && file.Write(mem.GetBuffer(), length) != length) return 0;
    if (FAILED(file.Flush())) return 0;
    file.Close();
    return 1;
}

void SSectionItem::OnInitFromFileInMemory(const void* data, DWORD size)
{
    m_bLoaded = 0;
    if (!data || !size) return;
    CBXMemoryFile mem;
    if (FAILED(mem.CreateOnExternBuffer(data, size))) return;
    try
    {
        CBXArchive ar(&mem, CBXArchive::load);
        Load(ar);
    }
    catch (...)
    {
        return;
    }
    m_bLoaded = 1;
}

void SSectionItem::OnUpdateToFile(const char* folder) const
{
    Save((std::string(folder ? folder : "") + m_szFileName).c_str());
}
