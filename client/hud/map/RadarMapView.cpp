#include "client/hud/map/RadarMapView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "client/common/TableLookups.h"
#include "client/hud/team/NUITeammate.h"
#include "d3d8/D3DXMath.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneRadarMng.h"
#include "system/scene/SectionItem.h"
#include "system/scene/SectionLib.h"
#include "system/scene/Stall.h"
#include "system/scene/StallMng.h"
#include "system/scene/Territory.h"
#include "system/scene/TerritoryMng.h"
#include "system/scene/map/MapFile.h"
#include "system/scene/map/MapLink.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kRadarTaskFlashMs = 2000;
constexpr DWORD kRadarMemberFlashMs = 3000;
constexpr DWORD kRadarBlinkMs = 120;

int32_t RadarTrunc(float v)
{
    return TruncToInt32(v);
}
}  // namespace

int RadarVipSlot(int32_t kind)
{
    if (kind == -1) return -1;
    if (kind >= 1 && kind <= 9) return kind;
    switch (kind)
    {
        case 10:
            return 13;
        case 11:
            return 10;
        case 12:
            return 11;
        case 14:
            return 14;
        default:
            return 12;
    }
}

int32_t RadarHpBarWidth(int32_t hp, int32_t maxHp, int32_t maxHp0)
{
    const int64_t max = int64_t{maxHp} + maxHp0;
    if (max == 0) return 0;  // no division by a zero maximum
    return static_cast<int32_t>(int64_t{28} * hp / max);
}

SRadarMapView::SRadarMapView()
{
    tiles.reserve(32);
    stalls.reserve(64);
    scenes.m_bSort = 1;
    scenes.m_pfnCmp = [](const SRadarSceneEntry* a, const SRadarSceneEntry* b)
    {
        const int32_t x = static_cast<int32_t>(a->sceneId), y = static_cast<int32_t>(b->sceneId);
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    scenes.m_pfnSwap = [](SRadarSceneEntry* a, SRadarSceneEntry* b, SRadarSceneEntry* temp)
    {
        *temp = *a;
        *a = *b;
        *b = *temp;
    };
    scenes.SetCapacity(16);
    territories.reserve(16);
    flashAnim.dwGfxID = kFlashGfx;
    flashAnim.bPlaying = 1;
    flashAnim.bLoop = 1;
}

void SRadarMapView::SetZoom(float z)
{
    zoom = z;
    const float scaled = z * worldWidth;
    if (scaled < static_cast<float>(viewWidth) && scaled > 1.0f) zoom = static_cast<float>(viewWidth) / worldWidth;
    invZoom = (std::isnan(zoom) || zoom <= 0.001f) ? 0.1f : 1.0f / zoom;
}

void SRadarMapView::WorldToMap(float x, float z, int& mx, int& my) const
{
    mx = RadarTrunc((x - originX) * zoom) + viewLeft;
    my = RadarTrunc(((worldHeight - z) - originY) * zoom) + viewTop;
}

void SRadarMapView::MapToWorld(float& x, float& z, int mx, int my) const
{
    x = static_cast<float>(mx - viewLeft) * invZoom + originX;
    z = worldHeight - (static_cast<float>(my - viewTop) * invZoom + originY);
}

void SRadarMapView::SetOrigin(float x, float y)
{
    const float w = static_cast<float>(viewWidth) * invZoom;
    const float h = static_cast<float>(viewHeight) * invZoom;
    if (x < 0.0f)
        x = 0.0f;
    else if (x + w > worldWidth)
        x = worldWidth - w;
    if (y < 0.0f)
        y = 0.0f;
    else if (y + h > worldHeight)
        y = worldHeight - h;
    originX = x;
    originY = y;
}

void SRadarMapView::GetCenteredOrigin(float& ox, float& oy, int mx, int my) const
{
    const int32_t extX = RadarTrunc(static_cast<float>(viewWidth) * invZoom);
    const int32_t extY = RadarTrunc(static_cast<float>(viewHeight) * invZoom);
    int32_t x = RadarTrunc(static_cast<float>(mx - viewLeft) * invZoom + originX) - extX / 2;
    int32_t y = RadarTrunc(static_cast<float>(my - viewTop) * invZoom + originY) - extY / 2;
    const int32_t ww = RadarTrunc(worldWidth);
    const int32_t wh = RadarTrunc(worldHeight);
    if (x < 0)
        x = 0;
    else if (x + extX > ww)
        x = ww - extX;
    if (y < 0)
        y = 0;
    else if (y + extY > wh)
        y = wh - extY;
    ox = static_cast<float>(x);
    oy = static_cast<float>(y);
}

void SRadarMapView::SetViewRect(int left, int top, int width, int height)
{
    viewLeft = left;
    viewTop = top;
    viewWidth = width;
    viewHeight = height;
}

void SRadarMapView::CenterOnPlayer()
{
    if (!hasPlayer) return;
    const int32_t w = RadarTrunc(static_cast<float>(viewWidth) * invZoom);
    const int32_t h = RadarTrunc(static_cast<float>(viewHeight) * invZoom);
    const int32_t ww = RadarTrunc(worldWidth);
    const int32_t wh = RadarTrunc(worldHeight);
    int32_t x = RadarTrunc(sceneOffsetX) + RadarTrunc(playerX) - w / 2;
    int32_t y = wh - RadarTrunc(sceneOffsetZ) - RadarTrunc(playerZ) - h / 2;
    x = std::max(0, std::min(x, ww - w));
    y = std::max(0, std::min(y, wh - h));
    originX = static_cast<float>(x);
    originY = static_cast<float>(y);
    SnapToCells();
}

int SRadarMapView::IsCellCovered(int row, int column) const
{
    if (row < 0 || row >= kCells || column < 0 || column >= kCells) return 0;
    return coverage[row][column];
}

void SRadarMapView::SnapToCells()
{
    const int32_t w = RadarTrunc(static_cast<float>(viewWidth) * invZoom);
    const int32_t h = RadarTrunc(static_cast<float>(viewHeight) * invZoom);
    const int32_t ox = RadarTrunc(originX);
    const int32_t oy = RadarTrunc(originY);
    const int32_t px = RadarTrunc(sceneOffsetX) + RadarTrunc(playerX);
    const int32_t py = RadarTrunc(worldHeight) - RadarTrunc(sceneOffsetZ) - RadarTrunc(playerZ);
    const int32_t pc = px / kCellSize;
    const int32_t pr = py / kCellSize;
    int32_t left = ox / kCellSize;
    int32_t top = oy / kCellSize;
    int32_t right = (ox + w) / kCellSize;
    int32_t bottom = (oy + w) / kCellSize;
    auto empty = [this](int32_t r, int32_t c) { return !IsCellCovered(r, c); };
    const bool playerEmpty = empty(pr, pc);
    if (bottom == pr && playerEmpty) ++bottom;
    if (right == pc && playerEmpty) ++right;
    if (top == pr && playerEmpty) --top;
    if (left == pc && playerEmpty) --left;
    const int32_t n = std::min<int32_t>(RadarTrunc(worldWidth) / kCellSize, kCells);
    if (left < 0)
        left = 0;
    else if (right >= n)
        right = n - 1;
    if (top < 0)
        top = 0;
    else if (bottom >= n)
        bottom = n - 1;

    auto anyColumn = [&](int32_t c) { return empty(pr, c) || empty(top, c) || empty(bottom, c); };
    auto anyRow = [&](int32_t r) { return empty(r, pc) || empty(r, left) || empty(r, right); };
    int32_t shiftRight = 0, shiftLeft = 0, shiftDown = 0, shiftUp = 0;
    if (anyColumn(left))
    {
        shiftRight = (pc - left) * kCellSize;
        if (anyColumn(pc + right - left)) shiftLeft = shiftRight;
    }
    if (anyColumn(right))
    {
        shiftLeft = (right - pc) * kCellSize;
        if (anyColumn(pc + left - right)) shiftRight = shiftLeft;
    }
    if (anyRow(top))
    {
        shiftDown = (pr - top) * kCellSize;
        if (anyRow(pr + bottom - top)) shiftUp = shiftDown;
    }
    if (anyRow(bottom))
    {
        shiftUp = (bottom - pr) * kCellSize;
        if (anyRow(pr + top - bottom)) shiftDown = shiftUp;
    }
    shiftRight = std::min(shiftRight, w);
    shiftLeft = std::min(shiftLeft, w);
    shiftDown = std::min(shiftDown, w);
    shiftUp = std::min(shiftUp, w);
    float x = originX + static_cast<float>(shiftRight - shiftLeft);
    float y = originY + static_cast<float>(shiftDown - shiftUp);

    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float fpx = sceneOffsetX + playerX;
    const float fpy = worldHeight - sceneOffsetZ - playerZ;
    if (fpx > x + fw) x = fpx - fw;
    if (fpx < x) x = fpx;
    if (fpy > y + fh) y = fpy - fh;
    if (fpy < y) y = fpy;
    if (x + fw > worldWidth) x = worldWidth - fw;
    if (x < 0.0f) x = 0.0f;
    if (y + fh > worldHeight) y = worldHeight - fh;
    if (y < 0.0f) y = 0.0f;
    originX = x;
    originY = y;
}

int SRadarMapView::AddSceneTiles(DWORD sceneId, int n, const uint32_t* ids, uint32_t idCount, uint32_t textureCount,
                                 float x, float y, float w, float h)
{
    if (!ids || textureCount == 0 || textureCount >= 256 || w < 1.0f || h < 1.0f) return 0;
    // A grid of 0, or fewer ids than cells, would divide by zero or read past the ids.
    if (n < 1 || static_cast<uint64_t>(idCount) < static_cast<uint64_t>(n) * static_cast<uint64_t>(n)) return 0;
    if (w > worldWidth || h > worldHeight)
    {
        w = worldWidth;
        h = worldHeight;
    }
    tileGrid = n;
    const int32_t tileW = RadarTrunc(w) / n;
    const int32_t tileH = RadarTrunc(h) / n;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
        {
            SRadarMapTile tile;
            const uint32_t id = ids[r * n + c];
            tile.textureId = id == 0xFFFFFFFFu ? -1 : static_cast<int32_t>(id);
            tile.x = x + static_cast<float>(c * tileW);
            tile.y = worldHeight - y - w + static_cast<float>(r * tileH);
            tile.width = static_cast<float>(tileW);
            tile.height = static_cast<float>(tileH);
            tile.sceneId = sceneId;
            // The whole texture as the picture; its use count goes up until the next load.
            if (tile.textureId >= 0 && CUIDriver::s_pDriver && g_SysGobals.pRadarTexMng)
                tile.picture = CUIDriver::s_pDriver->BuildPic(static_cast<DWORD>(tile.textureId),
                                                              g_SysGobals.pRadarTexMng, 0, 0, 1, 1, 1, 1);
            tiles.push_back(tile);
        }
    return 1;
}

int SRadarMapView::LoadSceneMap(DWORD sceneId, const char* path, float x, float y, float w, float h,
                                const SSectionItem* item)
{
    CBXFile file;
    if (!path || FAILED(file.Open(path, CBXFile::modeRead))) return 0;
    // A header or part that ends early is caught as the archive's short read: the scene is
    // skipped.
    SDynamicMapInit header;
    if (FAILED(LoadMapFileHeader(&file, header))) return 0;
    CSceneRadarMng radar;
    if (ReadMapFilePart(&file, header, MAP_FILE_PART_RADAR, [&radar](CBXArchive& ar) { radar.Serialize(ar); }) != S_OK)
        return 0;
    CTerritoryMng territoryMng;
    if (FAILED(ReadMapFilePart(&file, header, MAP_FILE_PART_TERRITORY,
                               [&territoryMng](CBXArchive& ar) { territoryMng.Serialize(ar); })))
        territoryMng.Release();
    AddSceneTiles(sceneId, static_cast<int>(radar.GetPitchX()), radar.GetIDs(), radar.GetNum(), radar.GetNum(), x, y, w,
                  h);
    for (DWORD i = 0; item && i < territoryMng.GetTerritoryListLenth(); ++i)
    {
        const STerritory* t = territoryMng.GetTerritory(i);
        float sx = 0.0f, sy = 0.0f;
        DWORD index = 0;
        if (t &&
            item->GetSectionPosFromScene(sceneId, static_cast<float>(t->x), static_cast<float>(t->z), sx, sy, index))
            territories.push_back(SRadarTerritoryMark{sceneId, t->dwTerritoryID, sx, sy});
    }
    return 1;
}

void SRadarMapView::FindTopSection(SSectionItem* item)
{
    bigMapPictureId = -1;
    topOffsetX = topOffsetY = topWidth = topHeight = 0;
    topItem = nullptr;
    if (!item) return;
    // Up the parent links, at most 16 steps: the top item's picture and size, and the offset
    // of the item right below it.
    SSectionItem* top = item;
    SSectionItem* below = nullptr;
    for (int step = 0; step < 16 && top->GetParentID() != SSectionItem::kNone && g_pSectionLib; ++step)
    {
        SSectionItem* parent = g_pSectionLib->GetSectionItem(top->GetParentID());
        if (!parent || parent == top) break;
        below = top;
        top = parent;
    }
    topItem = top;
    bigMapPictureId = static_cast<int32_t>(top->GetExtraID());
    topWidth = RadarTrunc(top->GetSectionWidth());
    topHeight = RadarTrunc(top->GetSectionHeight());
    if (below)
    {
        topOffsetX = RadarTrunc(below->GetSectionLeft());
        topOffsetY = RadarTrunc(below->GetSectionBottom());
    }
}

void SRadarMapView::BuildCoverage()
{
    for (auto& row : coverage) std::fill(std::begin(row), std::end(row), 0);
    for (const SRadarMapTile& tile : tiles)
    {
        const int32_t c0 = std::clamp(RadarTrunc(tile.x) / kCellSize, 0, kCells - 1);
        const int32_t r0 = std::clamp(RadarTrunc(tile.y) / kCellSize, 0, kCells - 1);
        int32_t n = std::max(0, RadarTrunc(tile.width) / kCellSize);
        n = std::min({n, kCells - c0, kCells - r0});
        for (int32_t r = r0; r < r0 + n; ++r)
            for (int32_t c = c0; c < c0 + n; ++c) coverage[r][c] = tile.textureId >= 0 ? 1 : 0;
    }
}

void SRadarMapView::LoadSection(int32_t id, SSectionItem* item, DWORD currentScene, const CSceneLib* lib,
                                const char* mapFolder)
{
    if (id == sectionId) return;
    sectionId = -1;
    FindTopSection(item);
    ReleaseTiles();
    territories.clear();
    vips.clear();
    scenes.m_nCount = 0;
    if (!item)
    {
        BuildCoverage();
        return;
    }
    DWORD index = 0;
    item->GetSectionPosFromScene(currentScene, 0.0f, 0.0f, sceneOffsetX, sceneOffsetZ, index);
    worldWidth = item->GetSectionWidth();
    worldHeight = item->GetSectionHeight();
    if (item->GetUnitCount() == 1 && (worldWidth > sceneWidth || worldHeight > sceneHeight))
    {
        worldWidth = sceneWidth;
        worldHeight = sceneHeight;
    }
    sectionId = id;
    const DWORD count = std::min<DWORD>(item->GetUnitCount(), 100);
    for (DWORD i = 0; i < count; ++i)
    {
        const SSectionUnit* unit = item->GetSectionUnitByIndex(i);
        if (!unit) continue;
        float ox = 0.0f, oy = 0.0f;
        item->GetSectionPosFromScene(i, 0.0f, 0.0f, ox, oy);
        if (AddSceneEntry(unit->dwSceneID, ox, oy))
            if (CPlayerData* data = CPlayerData::GetPlayerData())
                data->QueryVipListToServer(static_cast<int>(unit->dwSceneID));
        const SSceneAttrib* attrib = lib ? lib->GetSceneAttrib(unit->dwSceneID) : nullptr;
        if (!attrib) continue;
        const std::string path = std::string(mapFolder ? mapFolder : "") + attrib->GetMapFileName();
        LoadSceneMap(unit->dwSceneID, path.c_str(), unit->fLeft, unit->fBottom, unit->fWidth, unit->fHeight, item);
    }
    BuildCoverage();
}

void SRadarMapView::ChangeScene(int32_t sceneId, float width, float height, int32_t section, SSectionItem* item,
                                const CSceneLib* lib, const char* mapFolder)
{
    if (sceneId == sceneKey) return;
    sceneOffsetX = sceneOffsetZ = 0.0f;
    sceneKey = sceneId;
    sceneWidth = width;
    sceneHeight = height;
    LoadSection(section, item, static_cast<DWORD>(sceneId), lib, mapFolder);
    if (const SRadarSceneEntry* entry = FindSceneEntry(static_cast<DWORD>(sceneId)))
    {
        sceneOffsetX = entry->offsetX;
        sceneOffsetZ = entry->offsetY;
    }
    SetZoom(drawZoom);
    pushpins.clear();
    SYS_Message(4532, 3, static_cast<WORD>(sectionId), 0xFFFF, nullptr, 0);
}

int SRadarMapView::AddSceneEntry(DWORD sceneId, float offsetX, float offsetY)
{
    if (FindSceneEntry(sceneId)) return 0;
    const SRadarSceneEntry entry{sceneId, offsetX, offsetY, -1};
    return scenes.Insert(scenes.m_nCount, &entry) >= 0 ? 1 : 0;
}

const SRadarSceneEntry* SRadarMapView::FindSceneEntry(DWORD sceneId) const
{
    const int index = scenes.FindByKey(sceneId, 0, scenes.m_nCount);
    return index < 0 ? nullptr : scenes.GetAt(index);
}

void SRadarMapView::ClearScene()
{
    sceneOffsetX = sceneOffsetZ = 0.0f;
    sectionId = sceneKind = sceneKey = sceneNameId = -1;
    sceneWidth = sceneHeight = 128.0f;
    ReleaseTiles();
    territories.clear();
    vips.clear();
    scenes.m_nCount = 0;
    BuildCoverage();
}

void SRadarMapView::SetPlayer(float x, float z)
{
    playerX = static_cast<float>(RadarTrunc(x));
    playerZ = static_cast<float>(RadarTrunc(z));
    hasPlayer = 1;
}

void SRadarMapView::RebuildStalls(const CStallMng* mng)
{
    stalls.clear();
    if (!mng) return;
    for (DWORD i = 0; i < mng->GetNumStalls(); ++i)
        if (const SStallEx* stall = mng->GetStall(static_cast<int>(i)))
            AddStallMark(static_cast<DWORD>(stall->nIndex), stall->x + sceneOffsetX, stall->z + sceneOffsetZ);
}

void SRadarMapView::AddStallMark(DWORD key, float x, float y)
{
    auto it = std::upper_bound(stalls.begin(), stalls.end(), key,
                               [](DWORD k, const SRadarStallMark& s)
                               { return static_cast<int32_t>(k) < static_cast<int32_t>(s.key); });
    stalls.insert(it, SRadarStallMark{key, x, y, 0});
}

int SRadarMapView::SetStallMarkBlink(DWORD key, int flag)
{
    for (SRadarStallMark& s : stalls)
        if (s.key == key)
        {
            s.blink = flag;
            break;
        }
    return 1;
}

int SRadarMapView::ShouldDrawStall(const SRadarStallMark& stall, DWORD now)
{
    if (!stall.blink) return 1;
    if (now - lastBlinkDraw <= kRadarBlinkMs) return 0;
    lastBlinkDraw = now;
    return 1;
}

void SRadarMapView::SetFlashMark(int index, float x, float y, DWORD expiry, int kind)
{
    if (index < 0 || index >= kFlashMarks) return;
    flash[index] = SRadarFlashMark{x, y, -1, expiry, kind};
}

void SRadarMapView::ExpireFlashMarks(DWORD now)
{
    // Unsigned difference: a mark is live while now is before its expiry.
    for (SRadarFlashMark& m : flash)
        if (m.kind != 0 && static_cast<int32_t>(now - m.expiry) > 0) m.kind = 0;
}

int SRadarMapView::SetTaskMarks(int key, int count, const STaskMarkPositions& positions)
{
    if (count < 0 || count > STaskMarkPositions::kMax) return 0;
    RemoveTaskMarks(key);
    for (int i = 0; i < count; ++i)
        taskMarks.push_back(
            SRadarTaskMark{positions.textId, key, positions.sceneId[i], positions.x[i], positions.y[i]});
    return 1;
}

void SRadarMapView::RemoveTaskMarks(int key)
{
    std::erase_if(taskMarks, [key](const SRadarTaskMark& m) { return m.key == key; });
}

void SRadarMapView::ClearTaskMarks()
{
    taskMarks.clear();
    highlightTask = SRadarTaskMark{};
}

int SRadarMapView::HighlightTaskMark(const SRadarTaskMark& mark, DWORD now)
{
    for (const SRadarTaskMark& m : taskMarks)
        if (m.sceneId == mark.sceneId && RadarTrunc(m.x) == RadarTrunc(mark.x) && RadarTrunc(m.y) == RadarTrunc(mark.y))
        {
            highlightTask = mark;
            highlightTaskStamp = now;
            return 1;
        }
    return 0;
}

int SRadarMapView::IsTaskHighlightLive(DWORD now)
{
    if (highlightTask.sceneId == 0xFFFFFFFFu) return 0;
    if (now - highlightTaskStamp < kRadarTaskFlashMs) return 1;
    highlightTask = SRadarTaskMark{};
    return 0;
}

void SRadarMapView::HighlightTeammate(int32_t member, DWORD now)
{
    highlightMember = member;
    highlightMemberStamp = now;
}

int SRadarMapView::IsTeammateHighlightLive(DWORD now)
{
    if (highlightMember == -1) return 0;
    if (now - highlightMemberStamp < kRadarMemberFlashMs) return 1;
    highlightMember = -1;
    return 0;
}

int SRadarMapView::SceneToMap(DWORD sceneId, float x, float y, int& mx, int& my) const
{
    const SRadarSceneEntry* entry = FindSceneEntry(sceneId);
    if (!entry) return 0;
    WorldToMap(x + entry->offsetX, y + entry->offsetY, mx, my);
    return 1;
}

namespace
{
std::u16string RadarNumber(int v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

std::u16string RadarTextOf(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

// The icon slot of a battle unit's radar kind (NPCs): 1-9 the same, 10 14, 11 10, 12 11,
// others 12, or 16 for an NPC of a hostile camp.
int RadarNpcSlot(int kind, bool hostile)
{
    if (kind >= 1 && kind <= 9) return kind;
    switch (kind)
    {
        case 10:
            return 14;
        case 11:
            return 10;
        case 12:
            return 11;
        default:
            return hostile ? 16 : 12;
    }
}
}  // namespace

void SRadarMapView::IconSize(int slot, int fallback, int& w, int& h) const
{
    const CUIDriver* driver = CUIDriver::s_pDriver;
    const DWORD pic = slot > 0 && slot < kIcons ? icons[slot] : 0;
    w = driver && pic ? static_cast<int>(driver->GetPicWidth(pic)) : 0;
    h = driver && pic ? static_cast<int>(driver->GetPicHeight(pic)) : 0;
    if (w <= 0 || h <= 0) w = h = fallback;
}

void SRadarMapView::CollectUnits(std::vector<SRadarDrawnMark>& out, int iconSize)
{
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    const CScene* scene = player ? player->GetScene() : nullptr;
    if (!scene) return;
    const int right = viewLeft + viewWidth;
    const int bottom = viewTop + viewHeight;
    scene->ForEachObj(
        [&](CSceneObj* obj)
        {
            if (obj == player || obj->IsDead()) return;
            int slot = 0;
            const int mine = player->GetCountry();
            const int theirs = obj->GetCountry();
            const bool hostile = mine >= 0 && mine < 3 && theirs >= 0 && theirs < 3 &&
                                 scene->GetRoomCountryRelation().m_Relation[mine][theirs] == 2;
            if (obj->IsPlayerObj())
            {
                if (ui.ui_HidePlayerRadarMark) return;
                const CSoldier* other = dynamic_cast<const CSoldier*>(obj);
                if (!other || other->IsComradeInArms()) return;
                if (other->IsFriend())
                    slot = 19;
                else if (other->IsConsort())
                    slot = 23;
                else if (hostile)
                    slot = 15;
                else if (other->IsEnemy())
                    slot = 18;
                else
                    slot = 22;
            }
            else
            {
                const CBattleUnit* unit = dynamic_cast<const CBattleUnit*>(obj);
                if (!unit || unit->IsItemBox() || unit->GetRadarIconType() == -1 || obj->GetObjType() == 1153) return;
                if (unit->GetGameSide() == -1)
                {
                    if (ui.ui_HideMonsterRadarMark) return;
                    // A special monster: its NPC row has a boss frame.
                    slot = GetExcelTable10Column94(obj->GetActorID()) != -1 ? 14 : 13;
                }
                else
                {
                    if (ui.ui_HideNPCRadarMark) return;
                    slot = RadarNpcSlot(unit->GetRadarIconType(), hostile);
                }
            }
            int mx = 0, my = 0;
            WorldToMap(sceneOffsetX + obj->GetPos()->x, sceneOffsetZ + obj->GetPos()->z, mx, my);
            int w = 0, h = 0;
            IconSize(slot, iconSize, w, h);
            const int x = mx - w / 2;
            const int y = my - h / 2;
            if (x + w < viewLeft || x > right || y + h < viewTop || y > bottom) return;
            SRadarDrawnMark mark{slot, x, y, {}, 0};
            const char16_t* name = scene->IsForbidPlayerName() ? nullptr : obj->GetNameText();
            if (name) mark.tip = name;
            mark.crid = obj->GetCRID();
            out.push_back(std::move(mark));
        });
}

int SRadarMapView::CollectTeammates(std::vector<SRadarDrawnMark>& out, const SComradeInArmsInfoEx* const* members,
                                    int count, DWORD now, int iconSize)
{
    int inW = 0, inH = 0, edgeW = 0, edgeH = 0;
    IconSize(21, iconSize, inW, inH);
    IconSize(20, iconSize, edgeW, edgeH);
    const int right = viewLeft + viewWidth;
    const int bottom = viewTop + viewHeight;
    int px = viewLeft + viewWidth / 2, py = viewTop + viewHeight / 2;
    if (hasPlayer) WorldToMap(sceneOffsetX + playerX, sceneOffsetZ + playerZ, px, py);
    const int live = IsTeammateHighlightLive(now);
    int recorded = 0;
    for (int i = 0; i < count; ++i)
    {
        const SComradeInArmsInfoEx* m = members[i];
        if (!m) continue;
        const DWORD scene = m->GetSceneID();
        float x = m->GetPosX();
        float z = m->GetPosZ();
        const CSceneObj* obj = m->nCRID != -1 ? GetSceneObjByCRID(static_cast<DWORD>(m->nCRID)) : nullptr;
        if (obj && obj->GetSceneID() == scene && !obj->IsDead())
        {
            x = obj->GetPos()->x;
            z = obj->GetPos()->z;
        }
        else
            recorded = 1;
        int mx = 0, my = 0;
        if (!SceneToMap(scene, x, z, mx, my)) continue;
        if (mx >= viewLeft && mx <= right && my >= viewTop && my <= bottom)
            out.push_back(SRadarDrawnMark{21, mx - inW / 2, my - inH / 2, m->GetName(), 0});
        else
        {
            SRadarDrawnMark arrow{20, std::clamp(mx, viewLeft, right) - edgeW / 2,
                                  std::clamp(my, viewTop, bottom) - edgeH / 2, m->GetName(), 3};
            arrow.angle = std::atan2(static_cast<float>(my - py), static_cast<float>(mx - px));
            out.push_back(std::move(arrow));
        }
        if (live && static_cast<DWORD>(m->nGlobleID) == static_cast<DWORD>(highlightMember))
            out.push_back(SRadarDrawnMark{-1, std::clamp(mx, viewLeft, right), std::clamp(my, viewTop, bottom), {}, 0});
    }
    return recorded;
}

void SRadarMapView::CollectSceneLinks(std::vector<SRadarDrawnMark>& out, CMapLinkMng* links, int iconSize)
{
    if (!links) return;
    const int right = viewLeft + viewWidth;
    const int bottom = viewTop + viewHeight;
    const CSceneLib* lib = g_SysGobals.pSceneLib;
    int w = 0, h = 0;
    IconSize(27, iconSize, w, h);
    for (SMapLinkInfo* base = links->FirstLink(); base; base = links->NextLink())
    {
        const auto* link = dynamic_cast<const SMapLinkInfoEx*>(base);
        if (!link || !link->IsLinkEnable() || link->IsDirectlyLink()) continue;
        const SceneLink* target = link->GetRealSceneLink();
        if (!target || !target->IsValid() || target->m_nFlag != 0) continue;
        int mx = 0, my = 0;
        WorldToMap(sceneOffsetX + link->GetLocalX(), sceneOffsetZ + link->GetLocalZ(), mx, my);
        mx = std::min(mx, right - w);
        my = std::min(my, bottom - h);
        if (mx + w < viewLeft || my + h < viewTop) continue;
        const SSceneAttrib* attrib = lib ? lib->GetSceneAttrib(target->m_dwRemoteSceneID) : nullptr;
        std::u16string tip = RadarTextOf(18252) + u"->";
        if (attrib) tip += RadarTextOf(attrib->m_dwNameTextID);
        out.push_back(SRadarDrawnMark{27, mx, my, std::move(tip), 0});
    }
}

void SRadarMapView::CollectMarks(std::vector<SRadarDrawnMark>& out, DWORD now, int iconSize)
{
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    hideAll = ui.ui_HideRadarMark ? 1 : 0;
    captions.clear();
    const int right = viewLeft + viewWidth;
    const int bottom = viewTop + viewHeight;
    // A mark's icon lies at least partly in the view (its picture's size, else iconSize square).
    auto inView = [&](int slot, int x, int y)
    {
        int w = 0, h = 0;
        IconSize(slot, iconSize, w, h);
        return x + w >= viewLeft && x <= right && y + h >= viewTop && y <= bottom;
    };
    auto put = [&](int slot, int x, int y, std::u16string tip)
    {
        if (inView(slot, x, y)) out.push_back(SRadarDrawnMark{slot, x, y, std::move(tip), 0});
    };
    // Inside the view: the icon centred; outside: the edge arrow clamped into the view.
    auto putOrArrow = [&](int slot, int arrow, int x, int y, std::u16string tip)
    {
        int w = 0, h = 0;
        if (x >= viewLeft && x <= right && y >= viewTop && y <= bottom)
        {
            IconSize(slot, iconSize, w, h);
            out.push_back(SRadarDrawnMark{slot, x - w / 2, y - h / 2, std::move(tip), 0});
        }
        else
        {
            IconSize(arrow, iconSize, w, h);
            out.push_back(SRadarDrawnMark{arrow, std::clamp(x, viewLeft, right) - w / 2,
                                          std::clamp(y, viewTop, bottom) - h / 2, std::move(tip), 0});
        }
    };
    int mx = 0, my = 0;
    if (!hideAll)
    {
        if (hasPlayer)
        {
            WorldToMap(sceneOffsetX + playerX, sceneOffsetZ + playerZ, mx, my);
            out.push_back(SRadarDrawnMark{31, mx, my, {}, 2});
            out.push_back(SRadarDrawnMark{30, mx, my, {}, 1});
        }
        int index = 0;
        for (const SRadarStallMark& s : stalls)
        {
            ++index;
            if (!ShouldDrawStall(s, now)) continue;
            WorldToMap(s.x, s.y, mx, my);
            put(28, mx, my, RadarTextOf(18491) + RadarNumber(index));
        }
        CollectUnits(out, iconSize);
        CUIDriver* driver = CUIDriver::s_pDriver;
        for (SRadarVipMark& v : vips)
        {
            if (v.slot <= 0 || v.slot >= 45) continue;
            if (v.slot != 18 && ui.ui_HideNPCRadarMark) continue;
            if (v.slot == 18 && ui.ui_HideMonsterRadarMark) continue;
            float x = v.x, y = v.y;
            // The VIP's live position when its object is known.
            const CSceneObj* obj = GetSceneObjByCRID(v.crid);
            const SRadarSceneEntry* entry = obj ? FindSceneEntry(v.sceneId) : nullptr;
            if (entry)
            {
                x = entry->offsetX + obj->GetPos()->x;
                y = entry->offsetY + obj->GetPos()->z;
            }
            WorldToMap(x, y, mx, my);
            std::u16string text = RadarTextOf(v.textId);
            if (!inView(v.slot, mx, my)) continue;
            if (showFuncNpcs)
            {
                if (v.captionWidth <= 0 && driver && !text.empty())
                    v.captionWidth = driver->GetStringWidth(text.c_str(), CUIDriver::s_nDefCharGap, 1);
                const int w = std::max(v.captionWidth, 0) + 4;
                SRadarCaption caption;
                caption.width = w;
                caption.x = mx + 2 - w / 2;
                caption.y = my - 15;
                caption.height = (driver ? driver->GetFontHeight() : 0) + 2;
                caption.text = text;
                captions.push_back(std::move(caption));
            }
            out.push_back(SRadarDrawnMark{v.slot, mx, my, std::move(text), 0});
        }
        if (CNUITeammate* panel = CNUITeammate::GetInstance())
        {
            const SComradeInArmsInfoEx* members[CNUITeammate::kMaxListed] = {};
            int count = 0;
            for (int i = 0; i < panel->GetMemberCount() && count < CNUITeammate::kMaxListed; ++i)
                members[count++] = panel->GetMember(i);
            if (CollectTeammates(out, members, count, now, iconSize)) panel->QueryPositionsThrottled();
        }
        CChecker* checker = CChecker::GetChecker();
        CSceneObj* self = checker ? checker->GetCurrentPlayer() : nullptr;
        CScene* scene = self ? self->GetScene() : nullptr;
        if (scene) CollectSceneLinks(out, scene->GetMapLinkMng(), iconSize);
        for (const SRadarTerritoryMark& t : territories)
        {
            WorldToMap(t.x, t.y, mx, my);
            put(26, mx, my, RadarTextOf(18490));
        }
        if (showTaskNpcs)
        {
            const int live = IsTaskHighlightLive(now);
            for (const SRadarTaskMark& t : taskMarks)
            {
                if (!SceneToMap(t.sceneId, t.x, t.y, mx, my)) continue;
                putOrArrow(24, 25, mx, my, t.textId >= 0 ? RadarTextOf(static_cast<uint32_t>(t.textId)) : u"");
                if (live && t.sceneId == highlightTask.sceneId && RadarTrunc(t.x) == RadarTrunc(highlightTask.x) &&
                    RadarTrunc(t.y) == RadarTrunc(highlightTask.y))
                    out.push_back(
                        SRadarDrawnMark{-1, std::clamp(mx, viewLeft, right), std::clamp(my, viewTop, bottom), {}, 0});
            }
        }
    }
    ExpireFlashMarks(now);
    for (const SRadarFlashMark& f : flash)
    {
        if (f.kind == 0) continue;
        WorldToMap(f.x, f.y, mx, my);
        out.push_back(SRadarDrawnMark{-1, std::clamp(mx, viewLeft, right), std::clamp(my, viewTop, bottom), {}, 0});
    }
    if (hideAll || ui.ui_HidePushpinMark) return;
    for (const SPushpinRecord& p : pushpins)
    {
        WorldToMap(static_cast<float>(p.wX), static_cast<float>(p.wY), mx, my);
        put(34 + p.byIcon, mx, my, p.szName);
    }
}

void SRadarMapView::Draw()
{
    tooltipPending = 0;
    CUIDriver* driver = CUIDriver::s_pDriver;
    RECT savedClip{};
    if (driver)
    {
        savedClip = driver->m_rcClip;
        driver->m_rcClip = RECT{viewLeft, viewTop, viewLeft + viewWidth, viewTop + viewHeight};
        for (const SRadarMapTile& tile : tiles)
        {
            if (!tile.picture) continue;
            driver->ExtendPicClip(tile.picture, RadarTrunc((tile.x - originX) * zoom) + viewLeft,
                                  RadarTrunc((tile.y - originY) * zoom) + viewTop,
                                  static_cast<DWORD>(RadarTrunc(tile.width * zoom)),
                                  static_cast<DWORD>(RadarTrunc(tile.height * zoom)));
        }
        driver->EndBatch();
    }
    drawn.clear();
    const DWORD now = GetTickCount();
    CollectMarks(drawn, now, kIconSize);
    const int mouseX = CUICore::s_info.x;
    const int mouseY = CUICore::s_info.y;
    CChecker* checker = CChecker::GetChecker();
    for (const SRadarDrawnMark& m : drawn)
    {
        const DWORD pic = m.slot > 0 && m.slot < kIcons ? icons[m.slot] : 0;
        if (m.slot == -1)
        {
            if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
            {
                flashAnim.nOffsetX = -static_cast<int32_t>(gfx->GetGfxWidth(kFlashGfx) / 2);
                flashAnim.nOffsetY = -static_cast<int32_t>(gfx->GetGfxHeight(kFlashGfx) / 2);
                gfx->DrawGfx(flashAnim, m.x, m.y);
            }
            continue;
        }
        if (driver && pic)
        {
            if (m.rotate)
            {
                D3DXMATRIX matrix;
                D3DXMatrixRotationZ(&matrix, m.rotate == 1 ? arrowAngle : m.rotate == 2 ? coneAngle : m.angle);
                driver->RotatePic(pic, m.x, m.y, matrix, kIconSize / 2, kIconSize / 2);
            }
            else
                driver->DrawPic(pic, m.x, m.y);
        }
        if (!hoverTooltip || (m.tip.empty() && m.crid == 0xFFFFFFFFu)) continue;
        // The icon's rectangle: its picture's size in the driver's table, 16 x 16 without one.
        const int w = driver && pic ? static_cast<int>(driver->GetPicWidth(pic)) : kIconSize;
        const int h = driver && pic ? static_cast<int>(driver->GetPicHeight(pic)) : kIconSize;
        if (mouseX < m.x || mouseX > m.x + w || mouseY < m.y || mouseY > m.y + h) continue;
        if (!m.tip.empty())
        {
            tooltip.ClearString();
            tooltip.AddString(m.tip.c_str(), 0xFFFFFFFFu, 0xFF000000u, 1, 0, 0);
            tooltipX = mouseX;
            tooltipY = mouseY;
            tooltipW = w;
            tooltipH = h;
            tooltipPending = 1;
        }
        // A hovered unit becomes the checker's active unit, unless the large map draws.
        if (m.crid != 0xFFFFFFFFu && !folded && checker)
        {
            hoveredUnit = m.crid;
            checker->SetBeActiveUnitCRID(m.crid);
            if (mouse.bLButton)
            {
                checker->SetBeSelectUnitCRID(m.crid);
                mouse.bLButton = 0;
            }
        }
    }
    if (driver)
    {
        for (const SRadarCaption& c : captions)
        {
            driver->FillScreenClip(c.x, c.y, c.width, c.height, 0xC0000000u, 0.0f);
            CUICtrlFrame::DrawFrame(c.x, c.y, c.width, c.height);
            driver->ShowString(c.text.c_str(), static_cast<int>(c.text.size()), c.x + 2, c.y + 1, 0xFFFFFFFFu, 0,
                               CUIDriver::s_nDefCharGap, 0);
        }
        driver->EndBatch();
        driver->m_rcClip = savedClip;
    }
    Update();
}

void SRadarMapView::RefreshVipMarks()
{
    vips.clear();
    const CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    for (int i = 0; i < scenes.m_nCount; ++i)
    {
        const SRadarSceneEntry& scene = *scenes.GetAt(i);
        const SRadarVipListChain* chain = data->GetRadarVipListChainBySceneID(scene.sceneId);
        if (!chain) continue;
        for (const SRadarVipInfo& info : chain->VipList)
        {
            const int slot = RadarVipSlot(info.nValue16);
            if (slot < 0) continue;
            SRadarVipMark mark;
            mark.sceneId = scene.sceneId;
            mark.x = scene.offsetX + info.fX;
            mark.y = scene.offsetY + info.fY;
            mark.textId = info.dwValue12;
            mark.crid = static_cast<DWORD>(info.nID);
            mark.slot = slot;
            vips.push_back(mark);
        }
    }
}

void SRadarMapView::ReleaseTiles()
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    for (SRadarMapTile& tile : tiles)
        if (tile.picture && driver) driver->DelPic(tile.picture);
    tiles.clear();
}

void SRadarMapView::Update()
{
    hideAll = g_CfgMirvane.m_UI.ui_HideRadarMark ? 1 : 0;
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player) return;
    SetPlayer(player->GetPos()->x, player->GetPos()->z);
    CScene* scene = player->GetScene();
    if (scene && static_cast<int32_t>(scene->GetSceneID()) != sceneKey) SetSceneFrom(scene);
}

void SRadarMapView::SetSceneFrom(CScene* scene)
{
    if (!scene)
    {
        ClearScene();
        return;
    }
    const SSceneAttrib* attrib = scene->GetAttrib();
    const int32_t section = attrib ? static_cast<int32_t>(attrib->m_dwSectionID) : -1;
    if (static_cast<int32_t>(scene->GetSceneID()) != sceneKey)
        sceneNameId = attrib ? static_cast<int32_t>(attrib->m_dwNameTextID) : -1;
    SSectionItem* item =
        g_pSectionLib && section != -1 ? g_pSectionLib->GetSectionItem(static_cast<DWORD>(section)) : nullptr;
    ChangeScene(static_cast<int32_t>(scene->GetSceneID()), scene->GetMapInit().GetWidth(),
                scene->GetMapInit().GetHeight(), item ? section : -1, item, g_SysGobals.pSceneLib,
                g_PathMng.GetMapPath());
}
