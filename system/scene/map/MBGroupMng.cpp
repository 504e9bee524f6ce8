#include "system/scene/map/MBGroupMng.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/log/ErrorReport.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"

int ScaledFloorToInt(float v)
{
    const double scaled = std::floor(static_cast<double>(v) * 0.0625);
    if (!(scaled >= -2147483648.0 && scaled <= 2147483647.0)) return INT32_MIN;
    return static_cast<int>(scaled);
}

CMBGroupMng::~CMBGroupMng()
{
    if (m_nPitch >= 1) CleanUp();
}

void CMBGroupMng::CleanUp()
{
    m_pGroups.reset();
    for (auto& lists : m_pObjLists) lists.reset();
    m_pLoaded.reset();
    m_nPitch = 0;
    m_dwBlockCols = 0;
    m_pMap = nullptr;
    m_pWorker = nullptr;
    m_dwSlot = 0;
    m_dwSceneID = 0xFFFFFFFFu;
    std::fill(std::begin(m_nRadius), std::end(m_nRadius), 0);
    m_nCentreX = -1;
    m_nCentreZ = -1;
}

void CMBGroupMng::Load(CGameMap* map, CBXArchive& ar)
{
    CScene* scene = map ? map->GetScene() : nullptr;
    const auto* client = dynamic_cast<CClientScene*>(scene);
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    auto keepContext = [&]
    {
        m_pMap = map;
        m_dwSceneID = scene ? scene->GetSceneID() : 0xFFFFFFFFu;
        m_dwSlot = client ? client->GetWorkerIndex() : 0;
        m_pWorker = scenes ? scenes->GetLoadingWorker() : nullptr;
        m_dwBlockCols = map ? map->GetDWBlockPitchX() : 0;
    };
    keepContext();
    if (!ar.IsLoading()) return;
    if (m_nPitch > 0)
    {
        CleanUp();
        keepContext();
    }
    try
    {
        uint32_t version = 0;
        ar >> version;
        if (version == 0)
        {
            OutputBadlyError(0xE0010001u, "MBGroupMng", 126,
                             "CMBGroupMng::Load() 读到版本低于1的MBGroup数据，请用新版地图编辑器，导出一次地图");
            return;
        }
        uint32_t pitch = 0;
        ar >> pitch;
        // The records must fit in the part and in 32 bits.
        const uint64_t count = static_cast<uint64_t>(pitch) * pitch;
        const uint64_t bytes = count * sizeof(SVisibleRangeLevelOffset) * kNumLevels;
        if (pitch == 0 || bytes > 0xFFFFFFFFu || pitch > 0x7FFFFFFFu || bytes > ArchiveBytesLeft(ar)) return;
        auto groups = std::unique_ptr<SVisibleRangeLevelOffset[]>(new (std::nothrow)
                                                                      SVisibleRangeLevelOffset[count * kNumLevels]);
        auto loaded = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[count]());
        if (!groups || !loaded) return;
        for (auto& lists : m_pObjLists)
        {
            lists.reset(new (std::nothrow) std::vector<uint32_t>[count]);
            if (!lists)
            {
                CleanUp();
                keepContext();
                return;
            }
        }
        ar.Read(groups.get(), static_cast<uint32_t>(bytes));
        m_pGroups = std::move(groups);
        m_pLoaded = std::move(loaded);
        m_nPitch = static_cast<int32_t>(pitch);
        m_nCentreX = m_nCentreZ = kNoCentre;
    }
    catch (const CBXArchiveException&)
    {
        CleanUp();
        keepContext();
    }
}

const std::vector<uint32_t>* CMBGroupMng::GetMBGObjList(int level) const
{
    return level >= 0 && level < kNumLevels ? m_pObjLists[level].get() : nullptr;
}

const SVisibleRangeLevelOffset* CMBGroupMng::GetGroupRecord(uint32_t group) const
{
    const auto count = static_cast<uint64_t>(m_nPitch) * static_cast<uint64_t>(m_nPitch);
    return m_pGroups && group < count ? &m_pGroups[static_cast<size_t>(group) * kNumLevels] : nullptr;
}

uint8_t CMBGroupMng::GetLoadedFlags(uint32_t group) const
{
    const auto count = static_cast<uint64_t>(m_nPitch) * static_cast<uint64_t>(m_nPitch);
    return m_pLoaded && group < count ? m_pLoaded[group] : 0;
}

void CMBGroupMng::RegisterLoadedObj(uint32_t group, int level, uint32_t crid)
{
    const auto count = static_cast<uint64_t>(m_nPitch) * static_cast<uint64_t>(m_nPitch);
    if (level < 0 || level >= kNumLevels || !m_pObjLists[level] || group >= count) return;
    m_pObjLists[level][group].push_back(crid);
}

bool CMBGroupMng::ClampRect(int& x0, int& z0, int& x1, int& z1) const
{
    if (x1 < 0 || x0 >= m_nPitch || z1 < 0 || z0 >= m_nPitch) return false;
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, m_nPitch - 1);
    z1 = std::min(z1, m_nPitch - 1);
    return z0 <= z1 && x0 <= x1;
}

uint32_t CMBGroupMng::LoadRect(int x0, int z0, int x1, int z1, int level)
{
    if (!m_pGroups || level < 0 || level >= kNumLevels || !ClampRect(x0, z0, x1, z1)) return 0;
    uint32_t made = 0;
    const uint8_t bit = static_cast<uint8_t>(1u << level);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            const auto g = static_cast<uint32_t>(z * m_nPitch + x);
            const SVisibleRangeLevelOffset& entry = m_pGroups[static_cast<size_t>(g) * kNumLevels + level];
            if (entry.m_wNumObjs == 0 || (m_pLoaded[g] & bit) || !m_pObjLists[level][g].empty()) continue;
            m_pLoaded[g] |= bit;
            if (MakeOneLoadTask(g, level, entry, level < 3 ? 1 : 0) >= 0) ++made;
        }
    return made;
}

HRESULT CMBGroupMng::UnloadRect(int x0, int z0, int x1, int z1, int level)
{
    if (!m_pGroups || level < 0 || level >= kNumLevels || !ClampRect(x0, z0, x1, z1)) return 0;
    const uint8_t bit = static_cast<uint8_t>(1u << level);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            const auto g = static_cast<uint32_t>(z * m_nPitch + x);
            std::vector<uint32_t>& list = m_pObjLists[level][g];
            if (!(m_pLoaded[g] & bit) || list.empty()) continue;
            m_pLoaded[g] = static_cast<uint8_t>(m_pLoaded[g] & ~bit);
            for (uint32_t crid : list)
            {
                auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
                if (!obj) continue;
                if (level == 3)
                    obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 1);
                else
                    obj->FadeOut();
            }
            list.clear();
        }
    return 0;
}

HRESULT CMBGroupMng::MakeOneLoadTask(uint32_t group, int level, const SVisibleRangeLevelOffset& entry, int fade)
{
    if (!m_pWorker) return E_FAIL;
    auto* task = CSceneLoadingWorker::NewTaskOf<SBatchLoadObjsTask>(SCENE_WORKER_TASK_BATCH_LOAD_OBJS);
    if (!task) return E_FAIL;
    task->m_dwSceneID = m_dwSceneID;
    task->m_dwSlot = m_dwSlot;
    task->m_dwNumObjs = entry.m_wNumObjs;
    task->m_dwOffset = entry.m_dwOffset;
    task->m_dwGroupKey0 = static_cast<DWORD>(level);
    task->m_dwGroupKey1 = group;
    task->m_bFadeIn = fade;
    m_pWorker->PushTask(task, 0);
    return 0;
}

int CMBGroupMng::CheckCloseLoadingUI()
{
    CChecker* checker = CChecker::GetChecker();
    if (!checker || !checker->IsChangeRoomLoading() || !m_pWorker) return 0;
    auto* msg = CSceneLoadingWorker::NewTaskOf<SSceneWorkerMsg>(SCENE_WORKER_TASK_MSG);
    if (!msg) return 0;
    msg->m_dwCode = SCENE_WORKER_MSG_END_LOADING;
    m_pWorker->PushTask(msg, 1);
    return 1;
}

uint32_t CMBGroupMng::SquareDifference(int ox, int oz, int nx, int nz, int r, int level, bool load)
{
    // From the view of the square being left (unload) or entered (load).
    const int ax = load ? nx : ox, az = load ? nz : oz;  // square whose cells are handled
    const int bx = load ? ox : nx, bz = load ? oz : nz;  // square they must lie outside of
    auto rect = [&](int x0, int z0, int x1, int z1) -> uint32_t
    {
        if (x0 > x1 || z0 > z1) return 0;
        if (load) return LoadRect(x0, z0, x1, z1, level);
        UnloadRect(x0, z0, x1, z1, level);
        return 0;
    };
    const int64_t dx = static_cast<int64_t>(ax) - bx, dz = static_cast<int64_t>(az) - bz;
    if (dx == 0 && dz == 0) return 0;
    if (dx > 2 * static_cast<int64_t>(r) || -dx > 2 * static_cast<int64_t>(r) || dz > 2 * static_cast<int64_t>(r) ||
        -dz > 2 * static_cast<int64_t>(r))
        return rect(ax - r, az - r, ax + r, az + r);
    uint32_t made = 0;
    // Columns of the handled square beyond the other's side, over all its rows.
    if (dx > 0)
        made += rect(bx + r + 1, az - r, ax + r, az + r);
    else if (dx < 0)
        made += rect(ax - r, az - r, bx - r - 1, az + r);
    // Rows beyond the other's side, over the columns both squares share.
    const int c0 = std::max(ax, bx) - r, c1 = std::min(ax, bx) + r;
    if (dz > 0)
        made += rect(c0, bz + r + 1, c1, az + r);
    else if (dz < 0)
        made += rect(c0, az - r, c1, bz - r - 1);
    return made;
}

HRESULT CMBGroupMng::MakeTask(int gx, int gz, int force)
{
    const int32_t* radii = g_CfgMirvane.m_Graphic.GetVDLRangeArray();
    for (int l = 0; l < kNumLevels; ++l) m_nRadius[l] = radii[l];
    if (m_nCentreX == kNoCentre || m_nCentreZ == kNoCentre) force = 1;
    uint32_t made = 0;
    if (force)
    {
        for (int l = 0; l < kNumLevels; ++l)
        {
            const int r = m_nRadius[l];
            made += LoadRect(gx - r, gz - r, gx + r, gz + r, l);
        }
    }
    else
    {
        for (int l = 0; l < kNumLevels; ++l)
        {
            SquareDifference(m_nCentreX, m_nCentreZ, gx, gz, m_nRadius[l], l, false);
            made += SquareDifference(m_nCentreX, m_nCentreZ, gx, gz, m_nRadius[l], l, true);
        }
    }
    m_nCentreX = gx;
    m_nCentreZ = gz;
    if (force) CheckCloseLoadingUI();
    if (made > 0 && m_pWorker)
    {
        m_pWorker->SubmitTask();
        return 0;
    }
    return 1;
}

HRESULT CMBGroupMng::OnCurrentPlayerChangeMB(int gx, int gz)
{
    if (gx == m_nCentreX && gz == m_nCentreZ) return 1;
    return MakeTask(gx, gz, 0);
}

HRESULT CMBGroupMng::OnVisibleRangeChanged()
{
    const int32_t* radii = g_CfgMirvane.m_Graphic.GetVDLRangeArray();
    const bool centred = m_nCentreX != kNoCentre && m_nCentreZ != kNoCentre;
    const int X = m_nCentreX, Z = m_nCentreZ;
    uint32_t made = 0;
    for (int l = 0; l < kNumLevels; ++l)
    {
        const int n = radii[l], c = m_nRadius[l];
        if (centred && n > c)
        {
            made += LoadRect(X - n, Z - n, X + n, Z - c, l);
            made += LoadRect(X - n, Z + c, X + n, Z + n, l);
            made += LoadRect(X - n, Z - c, X - c, Z + c, l);
            made += LoadRect(X + c, Z - c, X + n, Z + c, l);
        }
        else if (centred && n < c)
        {
            UnloadRect(X - c, Z - c, X + c, Z - n - 1, l);
            UnloadRect(X - c, Z + n + 1, X + c, Z + c, l);
            UnloadRect(X - c, Z - n, X - n - 1, Z + n, l);
            UnloadRect(X + n + 1, Z - n, X + c, Z + n, l);
        }
        m_nRadius[l] = n;
    }
    if (made > 0 && m_pWorker)
    {
        m_pWorker->SubmitTask();
        return 0;
    }
    return 1;
}
