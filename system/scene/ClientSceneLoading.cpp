// Block streaming of the client scene: which map blocks are handed to a terrain and which are
// let go, across the scenes joined by direct links.

#include <cmath>
#include <list>
#include <vector>

#include "base/log/ErrorReport.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/GameWater.h"
#include "system/env/TerrShadowReceiver.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Frustum.h"
#include "vantor/TextureMng.h"

namespace
{
constexpr DWORD kClipError = 0xE0010000u;
constexpr const char* kClipSource = "ClientScene_Loading";

struct SClipBlockPos
{
    int x;
    int z;
};

// Inside a rectangle: left <= x < right and bottom <= z < top.
bool IsInClipRect(const VANTORRECT2& rc, float x, float z)
{
    return rc.left <= x && x < rc.right && rc.bottom <= z && z < rc.top;
}

int FloorBlock(double v)
{
    const double f = std::floor(v);
    return f >= -2147483648.0 && f <= 2147483647.0 ? static_cast<int>(f) : INT32_MIN;
}

CClientScene* LoadedClientScene(DWORD sceneID)
{
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    return scenes ? dynamic_cast<CClientScene*>(scenes->FindSceneByID(sceneID)) : nullptr;
}

DWORD LinkRemoteSceneID(const SMapLinkInfoEx* link)
{
    const SceneLink* real = link->GetRealSceneLink();
    return real ? real->m_dwRemoteSceneID : 0xFFFFFFFFu;
}

int LinkDirection(const SMapLinkInfoEx* link)
{
    const SceneLink* real = link->GetRealSceneLink();
    return real ? real->m_nLinkType : -1;
}

float DynamicVisibleRange()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng ? mng->GetDynamicVisibleRange() : g_CfgMirvane.m_UI.ui_VisibleRange;
}
}  // namespace

void CClientScene::ForceClipScene(float x, float z, float range)
{
    ClipScene(FloorBlock(0.25 * x), FloorBlock(0.25 * z), range, 1);
}

void CClientScene::ClipSceneLogic()
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!m_pTerrain || !player) return;
    const float x = player->GetPos()->x, z = player->GetPos()->z;
    if (!(left < x && x < right && bottom < z && z < top && x > 0.1f && z > 0.1f)) return;
    const int bx = player->GetMapPosX() / 4, bz = player->GetMapPosZ() / 4;
    const int dx = std::abs(bx - m_nLastClipX), dz = std::abs(bz - m_nLastClipZ);
    int step = g_CfgMirvane.m_Game.g_ClipDistInBlocks;
    if (step == 0) step = 1;
    if (dx < step && dz < step) return;
    const int rate = g_CfgMirvane.m_Graphic.r_OutlyingBlockSizeRate;
    ClipScene(bx, bz, -1.0f, dx >= rate || dz >= rate ? 1 : 0);
    m_nLastClipX = bx;
    m_nLastClipZ = bz;

    CMapLinkMng* links = GetMapLinkMng();
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    if (!links || links->GetValidDirectLinkInfoList().empty() || !scenes) return;
    const float half = g_CfgMirvane.m_UI.ui_VisibleRange;
    VANTORRECT2 view;
    view.left = x - half;
    view.right = x + half;
    view.bottom = z - half;
    view.top = z + half;
    for (SMapLinkInfoEx* link : links->GetValidDirectLinkInfoList())
    {
        auto* remote = dynamic_cast<CClientScene*>(scenes->FindSceneByID(LinkRemoteSceneID(link)));
        if (!remote || !remote->GetMap() || remote->GetMap()->IsHaveVisibleMB() ||
            link->GetContextRect().IsIntersect(view))
            continue;
        auto* task = CSceneLoadingWorker::NewTaskOf<SNoNeedMapTask>(SCENE_WORKER_TASK_NO_NEED_MAP);
        if (!task) continue;
        scenes->SetShortcutToScene(remote->GetSceneID(), nullptr);
        task->m_dwSlot = remote->GetWorkerIndex();
        task->m_pScene = remote;
        scenes->GetLoadingWorker()->PushTask(task, 1);
    }
}

void CClientScene::ClipScene(int blockX, int blockZ, float range, int useOutlying)
{
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    CSceneLoadingWorker* worker = scenes ? scenes->GetLoadingWorker() : nullptr;
    if (!worker || !worker->IsBuilt() || !m_pTerrain || !m_pTerrain->IsBuilt()) return;
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    CMapLinkMng* links = GetMapLinkMng();
    const bool anyLink = links && !links->GetValidDirectLinkInfoList().empty();
    const bool hasLinks = anyLink && GetActivePlayers() > 0;

    const float cx = 4.0f * static_cast<float>(blockX) + 2.0f, cz = 4.0f * static_cast<float>(blockZ) + 2.0f;
    float r = range;
    if (!(range >= 0.0f)) r = g.r_SceneClipRange > 0.001f ? g.r_SceneClipRange : DynamicVisibleRange() + 4.0f;
    SBoundCircle circle;
    circle.x = cx;
    circle.z = cz;
    circle.fRadius = r;
    circle.fRadiusSq = r > 0.0f ? r * r : 0.0f;

    float outlyingRange = -1.0f;
    VANTORRECT2 rect;
    if (g.r_OutlyingEnable && GetMapInit().m_nStallC == 0 && useOutlying)
    {
        outlyingRange = g.r_OutlyingMaxRange - g_CfgMirvane.m_UI.ui_VisibleRange;
        const float reach = g.r_OutlyingLinkRangeRate * outlyingRange;
        rect = *static_cast<const VANTORRECT2*>(this);
        if (anyLink)
        {
            const VANTORRECT2 map = rect;
            for (const SMapLinkInfoEx* link : links->GetValidDirectLinkInfoList())
            {
                const int dir = LinkDirection(link);
                if (dir == 3 && cx - reach < map.left) rect.left -= reach;
                if (dir == 1 && cx + reach > map.right) rect.right += reach;
                if (dir == 0 && cz + reach > map.top) rect.top += reach;
                if (dir == 2 && cz - reach < map.bottom) rect.bottom -= reach;
            }
        }
    }
    m_pTerrain->Clip(&circle, 32, outlyingRange, &rect);
    if (outlyingRange > 0.001f && m_pTerrain->IsNeedExternOutlyingBlocks() && anyLink)
        AttachExternOutlying(outlyingRange);

    CTextureMng* textures = g_SysGobals.pTerrainTexMng;
    const DWORD numUnloaded = m_pTerrain->GetNumUnloadedBlocks();
    for (DWORD i = 0; i < numUnloaded; ++i)
    {
        const SDTBlockInfo* info = m_pTerrain->GetUnloadedBlockPos(i);
        if (info && textures && info->dwTextureID != 0xFFFFFFFFu) textures->ReleaseTexture(info->dwTextureID, 1);
    }
    m_pTerrain->ClearUnloadedBlocks();

    const CGameMap* map = GetMap();
    const int cols = map ? static_cast<int>(map->GetData().m_dwBlockCols) : 0;
    const int rows = map ? static_cast<int>(map->GetData().m_dwBlockRows) : 0;
    std::list<SClipBlockPos> outside;
    const DWORD numLoad = m_pTerrain->GetNumLoadBlocks();
    std::vector<SClipBlockPos> load;
    load.reserve(numLoad);
    for (DWORD i = 0; i < numLoad; ++i)
        if (const SDTBlockInfo* info = m_pTerrain->GetLoadBlockPos(i)) load.push_back({info->x, info->z});
    for (const SClipBlockPos& p : load)
    {
        if (p.x >= 0 && p.x < cols && p.z >= 0 && p.z < rows)
            AttachBlock(p.x, p.z);
        else if (hasLinks)
            outside.push_back(p);
    }

    if (hasLinks && !outside.empty())
    {
        std::list<SMapLinkInfoEx*> free(links->GetValidDirectLinkInfoList().begin(),
                                        links->GetValidDirectLinkInfoList().end());
        while (!outside.empty())
        {
            const SClipBlockPos p = outside.front();
            const float px = 4.0f * static_cast<float>(p.x) + 2.0f, pz = 4.0f * static_cast<float>(p.z) + 2.0f;
            auto it = free.begin();
            while (it != free.end() && !IsInClipRect((*it)->GetContextRect(), px, pz)) ++it;
            if (it == free.end())
            {
                outside.pop_front();
                continue;
            }
            const SMapLinkInfoEx* link = *it;
            free.erase(it);
            const VANTORRECT2& rc = link->GetContextRect();
            CClientScene* remote = LoadedClientScene(LinkRemoteSceneID(link));
            const int ox = remote ? remote->GetMBRemoteOffsetX() : FloorBlock(0.25 * rc.left);
            const int oz = remote ? remote->GetMBRemoteOffsetZ() : FloorBlock(0.25 * rc.bottom);
            SBuildMapTask* build = nullptr;
            for (auto q = outside.begin(); q != outside.end();)
            {
                const float qx = 4.0f * static_cast<float>(q->x) + 2.0f, qz = 4.0f * static_cast<float>(q->z) + 2.0f;
                if (!IsInClipRect(rc, qx, qz))
                {
                    ++q;
                    continue;
                }
                const int lx = q->x - ox, lz = q->z - oz;
                if (remote)
                    remote->AttachBlock(lx, lz);
                else
                {
                    if (!build)
                    {
                        build = CSceneLoadingWorker::NewTaskOf<SBuildMapTask>(SCENE_WORKER_TASK_BUILD_MAP);
                        if (build)
                        {
                            build->m_dwSceneID = LinkRemoteSceneID(link);
                            build->m_bEnter = 0;
                            build->m_bHasEntryPos = 0;
                            build->m_fRemoteOffsetX = rc.left;
                            build->m_fRemoteOffsetZ = rc.bottom;
                        }
                    }
                    if (build) build->m_listBlocks.emplace_back(lx, lz);
                }
                q = outside.erase(q);
            }
            if (build) worker->PushTask(build, 1);
        }
    }

    if (numUnloaded > 0 && GetActivePlayers() < 1 && map && !map->IsHaveLoadedBlockCount())
    {
        const DWORD id = GetSceneID();
        if (scenes->FindSceneByID(id))
        {
            if (auto* task = CSceneLoadingWorker::NewTaskOf<SNoNeedMapTask>(SCENE_WORKER_TASK_NO_NEED_MAP))
            {
                task->m_dwSlot = m_dwWorkerIndex;
                task->m_pScene = this;
                worker->PushTask(task, 0);
            }
        }
        else
            OutputBadlyError(kClipError, kClipSource, __LINE__,
                             "CClientScene.ClipScene():　释放场景（SceneID = %d）时，在SceneMng中点找不到相应场景指针，"
                             "此场景可能已经被释放过了",
                             static_cast<int>(id));
    }
    if (numUnloaded > 0 || numLoad > 0) worker->SubmitTask();
}

void CClientScene::AttachExternOutlying(float)
{
    const int rate = g_CfgMirvane.m_Graphic.r_OutlyingBlockSizeRate;
    const float span = static_cast<float>(rate) * 4.0f - 4.0f;
    constexpr float kDrop = 12.0f;
    std::list<SDTBlockPos> requests;
    for (DWORD i = 0; i < m_pTerrain->GetNumExternOutlyingRequests(); ++i)
        if (const SDTBlockPos* p = m_pTerrain->GetExternOutlyingRequest(i)) requests.push_back(*p);
    CMapLinkMng* links = GetMapLinkMng();
    std::list<SMapLinkInfoEx*> free(links->GetValidDirectLinkInfoList().begin(),
                                    links->GetValidDirectLinkInfoList().end());
    auto corners = [&](const VANTORRECT2& rc, const SDTBlockPos& p)
    {
        const float x = 4.0f * static_cast<float>(p.x * rate) + 2.0f;
        const float z = 4.0f * static_cast<float>(p.z * rate) + 2.0f;
        return IsInClipRect(rc, x, z) && IsInClipRect(rc, x + span, z) && IsInClipRect(rc, x, z + span) &&
               IsInClipRect(rc, x + span, z + span);
    };
    while (!requests.empty())
    {
        const SDTBlockPos p = requests.front();
        auto it = free.begin();
        while (it != free.end() && !corners((*it)->GetContextRect(), p)) ++it;
        if (it == free.end())
        {
            requests.pop_front();
            continue;
        }
        const SMapLinkInfoEx* link = *it;
        free.erase(it);
        CClientScene* remote = LoadedClientScene(LinkRemoteSceneID(link));
        const CGameMap* map = remote ? remote->GetMap() : nullptr;
        const uint16_t* heights = map ? map->GetVertexAltitudeList() : nullptr;
        if (!heights) continue;
        const VANTORRECT2& rc = link->GetContextRect();
        const int ox = remote->GetMBRemoteOffsetX(), oz = remote->GetMBRemoteOffsetZ();
        const int n = rate * 4;
        const int64_t vcols = map->GetData().m_dwVertexCols, vrows = map->GetData().m_dwVertexRows;
        for (auto q = requests.begin(); q != requests.end();)
        {
            if (!corners(rc, *q))
            {
                ++q;
                continue;
            }
            const int64_t vx = (static_cast<int64_t>(q->x) * rate - ox) * 4;
            const int64_t vz = (static_cast<int64_t>(q->z) * rate - oz) * 4;
            // The neighbour's corners must lie on its vertex grid.
            if (vx >= 0 && vz >= 0 && vx + n < vcols && vz + n < vrows)
            {
                auto at = [&](int64_t x, int64_t z) { return heights[z * vcols + x] * 0.005f - kDrop; };
                SDTOutlyingBlockInit init;
                init.fHeights[0] = at(vx, vz);
                init.fHeights[1] = at(vx, vz + n);
                init.fHeights[2] = at(vx + n, vz + n);
                init.fHeights[3] = at(vx + n, vz);
                m_pTerrain->AttachExternOutlyingBlock(q->x, q->z, &init, 32, nullptr);
            }
            q = requests.erase(q);
        }
    }
}

CDynamicTerrain* CClientScene::TargetTerrain(CClientScene** target) const
{
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    auto* current = scenes ? dynamic_cast<CClientScene*>(scenes->GetCurrentSceneUnsafe()) : nullptr;
    if (target) *target = current;
    return current ? current->m_pTerrain : nullptr;
}

void CClientScene::AttachBlock(int blockX, int blockZ)
{
    CGameMap* map = GetMap();
    if (!map || !map->GetMiniMBInitArray() || blockX < 0 || blockZ < 0) return;
    const int64_t cols = map->GetData().m_dwBlockCols;
    if (blockX >= cols) return;
    const int64_t i = static_cast<int64_t>(blockZ) * cols + blockX;
    if (i >= static_cast<int64_t>(map->GetNumBlocks())) return;
    const SMiniMBInit& record = *map->GetMiniMBInit(static_cast<DWORD>(i));
    CClientSceneMng::PushQueryTerrainTextureOf(record.m_wTextureID);

    CClientScene* current = nullptr;
    CDynamicTerrain* terrain = TargetTerrain(&current);
    int tx = blockX, tz = blockZ;
    if (current != this)
    {
        tx += m_nMBRemoteOffsetX;
        tz += m_nMBRemoteOffsetZ;
    }
    CFrustum frustum;
    STestBlockVisibleContext context;
    if (m_pEye)
    {
        // In out-of-frustum mode the eye's fixed camera decides what is seen.
        const CEye* camera = m_pEye->GetFixedFrustumEye() ? m_pEye->GetFixedFrustumEye() : m_pEye;
        frustum.Build(&camera->GetViewMatrix(), &camera->GetProjMatrix());
        context.pCamera = &frustum;
    }
    context.bVisible = 0;
    if (terrain)
    {
        SDynamicTerrainBlockInit_NoDiffuse init;
        record.FillTBInit(init, blockX, blockZ, map->GetVertexAltitudeList(), map->GetData().m_dwVertexCols);
        SDTBWaterInit water;
        const SDTBWaterInit* pWater = nullptr;
        const uint8_t waterID = record.m_byWaterID;
        if (waterID != 0xFF)
        {
            CGameWater* found = m_ppWaters ? GetWater(waterID) : nullptr;
            if (found && found->GetWaterAttrib())
            {
                water.fVisibleAltitude = found->GetWaterAttrib()->GetWaterVisibleAltitude();
                water.fAltitude = found->GetAltitude();
                water.dwColor = found->GetWaterAttrib()->GetWaterColor();
                water.nMode = found->GetMode();
                water.bWave = found->GetWaterAttrib()->IsWaterWave();
                water.byWaterID = waterID;
                pWater = &water;
            }
            else if (found)
                OutputError(kClipError, kClipSource, __LINE__,
                            "Error: Water(ID=%u),no WaterAttrib, GetWaterLibID() = %u", static_cast<unsigned>(waterID),
                            found->GetWaterLibID());
            else if (m_ppWaters)
                OutputError(kClipError, kClipSource, __LINE__,
                            "Error: Not find Water(ID=%u),but water id saved in MapBlockInit(%d,%d)",
                            static_cast<unsigned>(waterID), blockX, blockZ);
            else
                OutputError(kClipError, kClipSource, __LINE__,
                            "Error: Not find any Water,but water id(%u) saved in MapBlockInit(%d,%d)",
                            static_cast<unsigned>(waterID), blockX, blockZ);
        }
        const auto* header = reinterpret_cast<const SDynamicTerrainBlockInitHeader*>(&init);
        const HRESULT hr = terrain->AttachBlock(
            tx, tz, header, pWater, 32, &context, nullptr, 0, GetTerrainLightTex(),
            m_pTerrShadowReceiver ? &m_pTerrShadowReceiver->GetTexMatrix() : nullptr, GetSceneID());
        if (FAILED(hr))
            OutputError(kClipError, kClipSource, __LINE__, "Error: Failed to attack TerrainBlcok(%d,%d)", blockX,
                        blockZ);
    }
    const auto id = static_cast<DWORD>(i);
    if (!map->IsMBVisible(id) && context.bVisible)
    {
        map->SetMBVisible(id, 1);
        map->GetVisibleMBList().InsertPointerGrow(map->GetBlock(id), 1);
    }
}
