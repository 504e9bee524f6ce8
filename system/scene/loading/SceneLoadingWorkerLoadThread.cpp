// The worker thread's side of the scene-loading worker: the work cycle and the loaders of
// each kind of task.

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "base/scene/SceneLib.h"
#include "brelix/BXFile.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/RideAttackPlayer.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/scene/map/MapFile.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/MeshDataMng.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "win32/thread.h"

namespace
{
constexpr const char* kLoadThreadSource = "SceneLoadingWorker_LoadThread";
constexpr DWORD kLoadThreadBadly = 0xe0010000u;
constexpr DWORD kLoadThreadWarning = 0x50010000u;

// Kinds that a leave-game message drops when they follow it.
bool DroppedAfterLeaving(DWORD kind)
{
    switch (kind)
    {
        case SCENE_WORKER_TASK_BUILD_MAP:
        case SCENE_WORKER_TASK_NO_NEED_MAP:
        case SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER:
        case SCENE_WORKER_TASK_LOAD_SKIN_SET:
        case SCENE_WORKER_TASK_LOAD_RIDE_PLAYER:
        case SCENE_WORKER_TASK_SET_USE_WEAPON_STATE:
            return true;
        default:
            return false;
    }
}

// Sorts a list of loads by id (stable) and merges neighbours of one id into the first: its
// request count grows by one for each, and the others move to `merged`.
template <class T, class IdOf>
void SortAndMergeLoads(std::vector<T*>& list, std::vector<SSceneLoadingTask*>& merged, IdOf idOf)
{
    if (list.size() < 2) return;
    std::stable_sort(list.begin(), list.end(), [&](const T* a, const T* b) { return idOf(a) < idOf(b); });
    std::vector<T*> kept;
    kept.reserve(list.size());
    for (T* task : list)
    {
        if (!kept.empty() && idOf(kept.back()) == idOf(task))
        {
            ++kept.back()->m_dwRequests;
            merged.push_back(task);
            continue;
        }
        kept.push_back(task);
    }
    list.swap(kept);
}

// The map file name of a scene, or an empty text.
const char* SceneMapFileName(DWORD sceneID)
{
    const char* name = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetMapFileName(sceneID) : nullptr;
    return name ? name : "";
}

void DropTask(SSceneLoadingTask* task)
{
    CSceneLoadingWorker::ReleaseTask(task);
    CSceneLoadingWorker::DeleteTask(task);
}
}  // namespace

void CSceneLoadingWorker::Work(int hot)
{
    if (m_nSharedTasks.load() == 0) return;
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (!device) return;
    const bool deviceLost = FAILED(device->TestCooperativeLevel());

    // Batch loads left queued by an earlier cycle are not run.
    for (DWORD i = 0; i < m_dwNumSlots; ++i)
    {
        for (SBatchLoadObjsTask* task : m_pObjQueues[i]) DeleteTask(task);
        m_pObjQueues[i].clear();
    }

    TaskList tasks;
    {
        plat::CriticalSectionGuard hold(m_csTask);
        tasks.swap(m_listTasks);
        m_nSharedTasks.store(0);
    }
    const size_t taken = tasks.size();

    // First pass: the last leave-game message is held back; loads after it are dropped.
    SSceneWorkerMsg* final = nullptr;
    for (auto it = tasks.begin(); it != tasks.end();)
    {
        SSceneLoadingTask* task = *it;
        if (!task)
        {
            it = tasks.erase(it);
            continue;
        }
        const DWORD kind = task->GetTaskType();
        if (kind == SCENE_WORKER_TASK_MSG &&
            static_cast<SSceneWorkerMsg*>(task)->m_dwCode == SCENE_WORKER_MSG_LEAVE_GAME)
        {
            DeleteTask(final);
            final = static_cast<SSceneWorkerMsg*>(task);
            it = tasks.erase(it);
            continue;
        }
        if (final && DroppedAfterLeaving(kind))
        {
            DropTask(task);
            it = tasks.erase(it);
            continue;
        }
        ++it;
    }

    // Second pass, by kind.
    SSceneWorkerMsg* leave = nullptr;
    std::vector<SSceneLoadingTask*> actorTasks, unloadObjs, merged;
    std::vector<SLoadTextureTask*> textures[3];
    std::vector<SLoadTressTask*> tresses[2];
    for (SSceneLoadingTask* task : tasks)
    {
        switch (task->GetTaskType())
        {
            case SCENE_WORKER_TASK_BUILD_MAP:
                if (final)
                    DropTask(task);
                else
                    LoadMap(static_cast<SBuildMapTask*>(task), deviceLost);
                break;
            case SCENE_WORKER_TASK_NO_NEED_MAP:
                MarkNoNeedMap(static_cast<SNoNeedMapTask*>(task));
                break;
            case SCENE_WORKER_TASK_BATCH_LOAD_OBJS:
            {
                auto* batch = static_cast<SBatchLoadObjsTask*>(task);
                if (final || batch->m_dwSlot >= m_dwNumSlots || batch->m_dwNumObjs == 0)
                {
                    DeleteTask(batch);
                    break;
                }
                if (deviceLost && !m_bExit.load()) Run(1);
                m_pObjQueues[batch->m_dwSlot].push_back(batch);
                break;
            }
            case SCENE_WORKER_TASK_UNLOAD_OBJ:
                unloadObjs.push_back(task);
                break;
            case SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER:
            case SCENE_WORKER_TASK_LOAD_SKIN_SET:
            case SCENE_WORKER_TASK_LOAD_RIDE_PLAYER:
            case SCENE_WORKER_TASK_SET_USE_WEAPON_STATE:
                if (final)
                    DropTask(task);
                else
                    actorTasks.push_back(task);
                break;
            case SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER:
            case SCENE_WORKER_TASK_UNLOAD_SKIN_SET:
            case SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER:
                actorTasks.push_back(task);
                break;
            case SCENE_WORKER_TASK_MSG:
            {
                auto* msg = static_cast<SSceneWorkerMsg*>(task);
                if (!final && msg->m_dwCode == SCENE_WORKER_MSG_END_LOADING)
                {
                    DeleteTask(leave);
                    leave = msg;
                }
                else
                    DeleteTask(msg);
                break;
            }
            case SCENE_WORKER_TASK_LOAD_TEXTURE:
            {
                auto* t = static_cast<SLoadTextureTask*>(task);
                if (t->m_eMngID >= 0 && t->m_eMngID <= 2)
                    textures[t->m_eMngID].push_back(t);
                else
                    DropTask(t);
                break;
            }
            case SCENE_WORKER_TASK_LOAD_TRESS:
            {
                auto* t = static_cast<SLoadTressTask*>(task);
                if (t->m_eMngID >= 0 && t->m_eMngID <= 1)
                    tresses[t->m_eMngID].push_back(t);
                else
                    DropTask(t);
                break;
            }
            case SCENE_WORKER_TASK_LOAD_ACTION:
                LoadAction(static_cast<SLoadActionTask*>(task));
                break;
            case SCENE_WORKER_TASK_NO_NEED_ALL_MAP:
                MarkNoNeedAllMap(static_cast<SNoNeedAllMapTask*>(task));
                break;
            default:
                DropTask(task);
                break;
        }
    }
    tasks.clear();

    AdaptPriority(hot, leave != nullptr);
    const DWORD current = m_dwCurrentSlot.load();

    for (auto& list : tresses) RunTressTasks(list, textures, merged);
    for (auto& list : textures) RunTextureTasks(list, merged);
    SubmitResult();
    for (SSceneLoadingTask* task : merged) DeleteTask(task);

    for (SSceneLoadingTask* task : actorTasks)
    {
        switch (task->GetTaskType())
        {
            case SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER:
                LoadAttackPlayer(static_cast<SLoadAttackPlayerDataTask*>(task));
                break;
            case SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER:
                UnloadAttackPlayer(static_cast<SUnloadAttackPlayerDataTask*>(task));
                break;
            case SCENE_WORKER_TASK_LOAD_SKIN_SET:
                LoadSkinSet(static_cast<SLoadSkinSetTask*>(task));
                break;
            case SCENE_WORKER_TASK_UNLOAD_SKIN_SET:
                UnloadSkinSet(static_cast<SUnloadSkinSetTask*>(task));
                break;
            case SCENE_WORKER_TASK_LOAD_RIDE_PLAYER:
                LoadRideAttackPlayer(static_cast<SLoadRideAttackPlayerTask*>(task));
                break;
            case SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER:
                UnloadRideAttackPlayer(static_cast<SUnloadRideAttackPlayerTask*>(task));
                break;
            default:
                PushResult(task, 1);
                break;  // the weapon state, in queue order
        }
    }

    for (SSceneLoadingTask* task : unloadObjs)
    {
        auto* t = static_cast<SUnloadObjTask*>(task);
        if (t->m_pObj)
        {
            t->m_pObj->Release();
            delete t->m_pObj;
            t->m_pObj = nullptr;
        }
        DeleteTask(t);
    }

    if (current < m_dwNumSlots && !m_pObjQueues[current].empty())
        LoadObjsOneMap(m_pObjQueues[current], current, deviceLost);
    for (DWORD i = 0; i < m_dwNumSlots; ++i)
        if (i != current && !m_pObjQueues[i].empty()) LoadObjsOneMap(m_pObjQueues[i], i, deviceLost);

    PushResult(leave, 1);
    PushResult(final, 1);
    SubmitResult();
    m_nUnfinished.fetch_sub(taken);
}

void CSceneLoadingWorker::AdaptPriority(int hot, bool leaving)
{
    const int maxPriority = g_CfgMirvane.m_Game.g_MaxLoadPriority;
    const int minPriority = g_CfgMirvane.m_Game.g_MinLoadPriority;
    int priority = m_nPriority.load();
    if (leaving)
        priority = maxPriority;
    else if (hot)
    {
        m_dwColdCount = 0;
        if (++m_dwHotCount >= 64)
        {
            m_dwHotCount = 0;
            if (priority < maxPriority) ++priority;
        }
    }
    else
    {
        m_dwHotCount = 0;
        if (++m_dwColdCount >= 8)
        {
            m_dwColdCount = 0;
            if (priority > minPriority) --priority;
        }
    }
    if (priority != m_nPriority.load())
    {
        m_nPriority.store(priority);
        SetThreadPriority(GetCurrentThread(), priority);
    }
}

// ---------------------------------------------------------------- textures and meshes

void CSceneLoadingWorker::RunTressTasks(std::vector<SLoadTressTask*>& list,
                                        std::vector<SLoadTextureTask*> (&textures)[3],
                                        std::vector<SSceneLoadingTask*>& merged)
{
    SortAndMergeLoads(list, merged, [](const SLoadTressTask* t) { return t->m_dwResourceID; });
    for (SLoadTressTask* task : list)
    {
        if (LoadTress(task, textures))
            PushResult(task, 0);
        else
            DropTask(task);
    }
    list.clear();
}

void CSceneLoadingWorker::RunTextureTasks(std::vector<SLoadTextureTask*>& list, std::vector<SSceneLoadingTask*>& merged)
{
    SortAndMergeLoads(list, merged, [](const SLoadTextureTask* t) { return t->m_dwTextureID; });
    for (SLoadTextureTask* task : list)
    {
        if (LoadTexture(task))
            PushResult(task, 0);
        else
            DropTask(task);
    }
    list.clear();
}

bool CSceneLoadingWorker::LoadTress(SLoadTressTask* task, std::vector<SLoadTextureTask*> (&textures)[3])
{
    CMeshAniMng* mng = task->m_pMeshMng;
    if (!mng || !mng->GetMeshData(task->m_dwResourceID)) return false;
    DWORD size = 0;
    void* buffer = mng->GetItemDataBuffer(task->m_dwResourceID, &size);
    if (!buffer) return false;
    bool built = false;
    if (size > 0)
    {
        task->m_pMeshData.reset(new (std::nothrow) CMeshAniData);
        if (task->m_pMeshData &&
            SUCCEEDED(task->m_pMeshData->Build(buffer, size, Vantor_GetDevice(), mng->GetTextureConfig())))
        {
            const ENUM_SCENE_WORKER_TEX_MNG_ID texMngID =
                mng == g_SysGobals.pEffectMeshMng ? SCENE_WORKER_TEX_MNG_ID_1 : SCENE_WORKER_TEX_MNG_ID_2;
            for (DWORD id : task->m_pMeshData->GetTextureIDs())
            {
                if (id == 0xFFFFFFFFu) continue;
                auto* load = NewTaskOf<SLoadTextureTask>(SCENE_WORKER_TASK_LOAD_TEXTURE);
                if (!load) continue;
                load->m_eMngID = texMngID;
                load->m_pTextureMng = mng->GetTextureMng();
                load->m_dwTextureID = id;
                load->m_dwRequests = 1;
                textures[texMngID].push_back(load);
            }
            task->m_pMeshData->m_dwID = task->m_dwResourceID;
            built = true;
        }
        else
            task->m_pMeshData.reset();
    }
    mng->ReturnItemDataBuffer(buffer);
    return built;
}

bool CSceneLoadingWorker::LoadTexture(SLoadTextureTask* task)
{
    CTextureMng* mng = task->m_pTextureMng;
    if (!mng || !mng->GetTexture(task->m_dwTextureID)) return false;
    DWORD size = 0;
    void* buffer = mng->GetItemDataBuffer(task->m_dwTextureID, &size);
    if (!buffer) return false;
    bool built = false;
    if (size > 0)
    {
        task->m_pTexture.reset(new (std::nothrow) CTexture);
        if (task->m_pTexture &&
            SUCCEEDED(task->m_pTexture->Build(buffer, Vantor_GetDevice(), size, task->m_dwTextureID)))
            built = true;
        else
            task->m_pTexture.reset();
    }
    mng->ReturnItemDataBuffer(buffer);
    return built;
}

// ---------------------------------------------------------------- attack players and skin sets

void CSceneLoadingWorker::QuerySkinSets(IDirect3DDevice8* device, DWORD* ids, SSkinSetInfo** infos, DWORD count,
                                        const CActorFigure* figure)
{
    CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
    for (DWORD i = 0; i < count; ++i)
    {
        if (ids[i] == 0xFFFFFFFFu && figure) ids[i] = figure->GetDefaultSkinSetID(i);
        if (ids[i] == 0xFFFFFFFFu || !mng) continue;
        CSkinSet* set = nullptr;
        if (mng->QuerySkinSet(device, ids[i], set) != 0 || !set) continue;
        SSkinSetInfo* info = m_SkinSetInfoPool.QueryObject();
        if (!info)
        {
            GiveBackSkinSet(set);
            continue;
        }
        info->m_pSkinSet = set;
        info->m_dwSkinSetID = ids[i];
        info->m_dwUseCount = 1;
        infos[i] = info;
    }
}

void CSceneLoadingWorker::ReleaseSkinSetInfos(SSkinSetInfo** infos, DWORD count)
{
    for (DWORD i = 0; i < count; ++i)
    {
        SSkinSetInfo* info = infos[i];
        if (!info || !info->m_pSkinSet) continue;
        GiveBackSkinSet(info->m_pSkinSet);
        *info = SSkinSetInfo();
        m_SkinSetInfoPool.ReturnObject(info);
        infos[i] = nullptr;
    }
}

void CSceneLoadingWorker::ReturnAttackPlayer(CAttackPlayer* player)
{
    if (player) m_AttackPlayerPool.ReturnObject(player);
}

namespace
{
const CActorFigure* FigureOfActor(DWORD actorID, bool* hasAttrib)
{
    *hasAttrib = false;
    CActorLib* actors = CActorLib::GetActorLib();
    SActorAttrib* attrib = actors && actorID != 0xFFFFFFFFu ? actors->GetSafeActorAttrib(actorID) : nullptr;
    if (!attrib) return nullptr;
    *hasAttrib = true;
    CActorFigureLib* figures = CActorFigureLib::GetActorFigureLib();
    return figures ? figures->GetSafeActorFigure(attrib->m_dwActorFigureID) : nullptr;
}
}  // namespace

void CSceneLoadingWorker::LoadAttackPlayer(SLoadAttackPlayerDataTask* task)
{
    task->m_pAttackPlayer = nullptr;
    bool hasAttrib = false;
    const CActorFigure* figure = FigureOfActor(task->m_dwActorID, &hasAttrib);
    if (figure)
    {
        CAttackPlayer* player = m_AttackPlayerPool.QueryObject();
        if (player)
        {
            player->Reset();
            if (FAILED(player->Build(figure, task->m_pDevice, nullptr)))
            {
                player->Release();
                ReturnAttackPlayer(player);
            }
            else
            {
                task->m_pAttackPlayer = player;
                QuerySkinSets(task->m_pDevice, task->m_dwSkinSetID, task->m_pSkinSetInfo,
                              SLoadAttackPlayerDataTask::kNumSkinSets, figure);
            }
        }
    }
    PushResult(task, 1);
}

void CSceneLoadingWorker::UnloadAttackPlayer(SUnloadAttackPlayerDataTask* task)
{
    if (task->m_pAttackPlayer)
    {
        task->m_pAttackPlayer->Release();
        ReturnAttackPlayer(task->m_pAttackPlayer);
        task->m_pAttackPlayer = nullptr;
    }
    DeleteTask(task);
}

void CSceneLoadingWorker::LoadSkinSet(SLoadSkinSetTask* task)
{
    task->m_pSkinSetInfo = nullptr;
    CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
    CSkinSet* set = nullptr;
    if (task->m_dwSkinSetID != 0xFFFFFFFFu && mng &&
        mng->QuerySkinSet(task->m_pDevice, task->m_dwSkinSetID, set) == 0 && set)
    {
        SSkinSetInfo* info = m_SkinSetInfoPool.QueryObject();
        if (info)
        {
            info->m_pSkinSet = set;
            info->m_dwSkinSetID = task->m_dwSkinSetID;
            info->m_dwUseCount = 1;
            task->m_pSkinSetInfo = info;
        }
        else
            GiveBackSkinSet(set);
    }
    PushResult(task, 1);
}

void CSceneLoadingWorker::UnloadSkinSet(SUnloadSkinSetTask* task)
{
    SSkinSetInfo* info = task->m_pSkinSetInfo;
    if (info && info->m_pSkinSet)
    {
        if (CSkeletonMng* skeletons = CSkeletonMng::GetSkeletonMng())
        {
            const CSkinSet& set = *info->m_pSkinSet;
            for (DWORD i = 0; i < set.GetNumSkin(); ++i)
                if (const CActorSkin* skin = set.GetSkin(i))
                    skeletons->GetMeshDataMng()->ReleaseMeshData(skin->GetID());
        }
        GiveBackSkinSet(info->m_pSkinSet);
        *info = SSkinSetInfo();
        m_SkinSetInfoPool.ReturnObject(info);
        task->m_pSkinSetInfo = nullptr;
    }
    else if (info)
    {
        delete info;
        task->m_pSkinSetInfo = nullptr;
    }
    DeleteTask(task);
}

void CSceneLoadingWorker::LoadRideAttackPlayer(SLoadRideAttackPlayerTask* task)
{
    task->m_pAttackPlayer = nullptr;
    task->m_pRideAttackPlayer = nullptr;
    CActorFigureLib* figures = CActorFigureLib::GetActorFigureLib();
    const CActorFigure* rideFigure = task->m_dwRideFigureID != 0xFFFFFFFFu && figures
                                         ? figures->GetSafeActorFigure(task->m_dwRideFigureID)
                                         : nullptr;
    if (rideFigure)
    {
        auto* ride = new (std::nothrow) CRideAttackPlayer;
        if (ride && FAILED(ride->Build(rideFigure, task->m_pDevice, nullptr)))
        {
            DisposeRidePlayer(ride);
            PushResult(task, 1);
            return;
        }
        task->m_pRideAttackPlayer = ride;
        if (ride)
            QuerySkinSets(task->m_pDevice, task->m_dwRideSkinSetID, task->m_pRideSkinSetInfo,
                          SLoadRideAttackPlayerTask::kNumRideSkinSets, nullptr);
    }
    bool hasAttrib = false;
    const CActorFigure* figure = FigureOfActor(task->m_dwActorID, &hasAttrib);
    if (hasAttrib)
    {
        CAttackPlayer* player = figure ? m_AttackPlayerPool.QueryObject() : nullptr;
        if (player)
        {
            player->Reset();
            if (SUCCEEDED(player->Build(figure, task->m_pDevice, nullptr)))
            {
                task->m_pAttackPlayer = player;
                QuerySkinSets(task->m_pDevice, task->m_dwSkinSetID, task->m_pSkinSetInfo,
                              SLoadAttackPlayerDataTask::kNumSkinSets, figure);
                PushResult(task, 1);
                return;
            }
            player->Release();
            ReturnAttackPlayer(player);
        }
        // No rider: the ride goes too.
        ReleaseSkinSetInfos(task->m_pRideSkinSetInfo, SLoadRideAttackPlayerTask::kNumRideSkinSets);
        DisposeRidePlayer(task->m_pRideAttackPlayer);
    }
    PushResult(task, 1);
}

void CSceneLoadingWorker::UnloadRideAttackPlayer(SUnloadRideAttackPlayerTask* task)
{
    if (task->m_pAttackPlayer)
    {
        task->m_pAttackPlayer->Release();
        ReturnAttackPlayer(task->m_pAttackPlayer);
        task->m_pAttackPlayer = nullptr;
    }
    DisposeRidePlayer(task->m_pRideAttackPlayer);
    DeleteTask(task);
}

// ---------------------------------------------------------------- actions

void CSceneLoadingWorker::LoadAction(SLoadActionTask* task)
{
    const std::string& name = task->m_strFileName;
    if (name.empty())
    {
        DeleteTask(task);
        return;
    }
    CActionDataLib* lib = CActionDataLib::GetActionDataLib();
    if (!lib)
    {
        OutputBadlyError(kLoadThreadBadly, kLoadThreadSource, 1158, "GetActionDataLib()返回NULL");
        DeleteTask(task);
        return;
    }
    std::unique_ptr<unsigned char[]> data;
    DWORD size = 0;
    try
    {
        if (!lib->IsStreamLib())
        {
            // A loose file, read whole.
            size = BX_GetFileLength(name.c_str());
            if (size == 0)
            {
                OutputBadlyError(kLoadThreadBadly, kLoadThreadSource, 1221, "动作文件(%s)的大小为0，无法读取",
                                 name.c_str());
                DeleteTask(task);
                return;
            }
            data.reset(new (std::nothrow) unsigned char[size_t(size) + 2]);
            if (!data)
            {
                DeleteTask(task);
                return;
            }
            CBXFile file;
            bool read = SUCCEEDED(file.Open(name.c_str(), CBXFile::modeRead)) &&
                        file.GetLength() == static_cast<int64_t>(size) && file.Read(data.get(), size) == size;
            if (!read)
            {
                // A file that cannot be read, or that changed its length since, is not taken.
                OutputBadlyError(kLoadThreadBadly, kLoadThreadSource, 1236, "动作文件(%s)的读取失败", name.c_str());
                DeleteTask(task);
                return;
            }
        }
        else
        {
            // Packed into the library's own file: the item's stored bytes.
            const CActionDataItem* item = lib->GetActionItem(task->m_dwActionID);
            if (!item) throw std::runtime_error("no such action");
            if (item->GetDataSize() == 0)
            {
                DeleteTask(task);
                return;
            }
            DWORD stored = 0;
            void* bytes = lib->GetItemDataBuffer(task->m_dwActionID, &stored);
            if (!bytes)
            {
                OutputBadlyError(kLoadThreadBadly, kLoadThreadSource, 1182, "打开文件库(%s)失败", lib->GetLibFile());
                DeleteTask(task);
                return;
            }
            size = stored;
            data.reset(new (std::nothrow) unsigned char[size_t(size) + 2]);
            if (data) std::memcpy(data.get(), bytes, size);
            lib->ReturnItemDataBuffer(bytes);
            if (!data)
            {
                DeleteTask(task);
                return;
            }
        }
    }
    catch (const std::exception&)
    {
        OutputBadlyError(kLoadThreadBadly, kLoadThreadSource, 1246, "动作文件(%s)的读取失败", name.c_str());
        DeleteTask(task);
        return;
    }
    data[size] = 0;
    data[size + 1] = 0;
    task->m_pData = std::move(data);
    task->m_dwDataSize = size;
    PushResult(task, 1);
}

// ---------------------------------------------------------------- map slots

namespace
{
// A new client scene for a slot: the device, the manager's terrain pools, the camera, the slot.
CClientScene* NewSlotScene(DWORD slot)
{
    auto* scene = new (std::nothrow) CClientScene();
    if (!scene) return nullptr;
    CSceneLoadingWorker::InitSlotScene(scene, slot);
    return scene;
}
}  // namespace

void CSceneLoadingWorker::InitSlotScene(CClientScene* scene, DWORD slot)
{
    auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::m_pSceneMng);
    scene->Init(Vantor_GetDevice(), scenes ? scenes->GetTerrainPoolSet() : nullptr);
    scene->SetEye(CGameEye::s_pGameEye);
    scene->SetWorkerIndex(slot);
}

bool CSceneLoadingWorker::ReadSceneObjPart(SLoadingMapInfo& info, CClientScene* scene)
{
    const SDynamicMapInit& header = scene->GetMapInit();
    if (!header.IsPartValid(MAP_FILE_PART_SCENE_OBJ) || info.m_SceneObjFile.IsCreated()) return true;
    const std::string path = std::string(g_PathMng.GetMapPath()) + scene->GetMapName();
    CBXFile file;
    if (FAILED(file.Open(path.c_str(), CBXFile::modeRead))) return false;
    const int64_t length = file.GetLengthAtOpen();
    const SMapFilePartIndex& part = header.GetPart(MAP_FILE_PART_SCENE_OBJ);
    if (length <= 0 || part.m_dwOffset >= static_cast<uint64_t>(length)) return false;
    uint64_t size = part.m_dwSize;
    if (size == 0 || part.m_dwOffset + size > static_cast<uint64_t>(length)) size = length - part.m_dwOffset;
    auto buffer = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
    if (!buffer) return false;
    file.Seek(static_cast<int64_t>(part.m_dwOffset), 0);
    if (file.Read(buffer.get(), static_cast<uint32_t>(size)) != size) return false;
    if (FAILED(info.m_SceneObjFile.CreateOnExternBuffer(buffer.get(), static_cast<uint32_t>(size)))) return false;
    info.m_pSceneObjBuffer = std::move(buffer);
    return true;
}

void CSceneLoadingWorker::LoadMap(SBuildMapTask* task, bool deviceLost)
{
    if (deviceLost && !m_bExit.load()) Run(1);
    task->m_dwReplacedSceneID = 0xFFFFFFFFu;
    DWORD slot = m_dwNumSlots;
    // A slot given up for this scene is taken back: a scene still built as it is.
    for (DWORD i = 0; i < m_dwNumSlots && slot == m_dwNumSlots; ++i)
    {
        if (m_pSlotStates[i] != kSlotNoNeed || m_pSlots[i].m_dwSceneID != task->m_dwSceneID) continue;
        m_pSlotStates[i] = kSlotInUse;
        CClientScene* held = m_pSlots[i].m_pClientScene;
        if (held && held->IsBuilt())
        {
            task->m_pScene = held;
            PushResult(task, 1);
            return;
        }
        if (held) InitSlotScene(held, i);
        slot = i;
    }
    for (DWORD i = 0; i < m_dwNumSlots && slot == m_dwNumSlots; ++i)
    {
        if (m_pSlotStates[i] != kSlotFree) continue;
        m_pSlots[i].Reset();
        m_pSlots[i].m_pClientScene = NewSlotScene(i);
        m_pSlotStates[i] = kSlotInUse;
        slot = i;
    }
    for (DWORD i = 0; i < m_dwNumSlots && slot == m_dwNumSlots; ++i)
    {
        if (m_pSlotStates[i] != kSlotNoNeed) continue;
        m_pSlotStates[i] = kSlotInUse;
        if (m_pSlots[i].m_pClientScene) m_pSlots[i].m_pClientScene->SetWorkerIndex(i);
        slot = i;
    }
    for (DWORD i = 0; i < m_dwNumSlots && slot == m_dwNumSlots; ++i)
    {
        CClientScene* held = m_pSlots[i].m_pClientScene;
        if (m_pSlotStates[i] != kSlotInUse || (held && held->GetActivePlayers() > 0)) continue;
        // The main thread releases the scene it holds when it sees the replaced id.
        task->m_dwReplacedSceneID = held ? held->GetSceneID() : 0xFFFFFFFFu;
        m_pSlots[i].m_pClientScene = NewSlotScene(i);
        slot = i;
    }
    if (slot == m_dwNumSlots)
    {
        DeleteTask(task);
        return;
    }
    SLoadingMapInfo& info = m_pSlots[slot];
    info.m_SceneObjFile.Destory();
    info.m_pSceneObjBuffer.reset();
    info.m_dwSceneID = task->m_dwSceneID;
    CClientScene* scene = info.m_pClientScene;
    task->m_pScene = scene;
    if (!scene)
    {
        task->m_pScene = nullptr;
        m_pSlotStates[slot] = kSlotFree;
        info.Reset();
        DeleteTask(task);
        return;
    }
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    const HRESULT hr = scene->Build(scenes ? scenes->GetMapPoolPointer() : nullptr, task->m_dwSceneID, 0xFF, &info);
    if (SUCCEEDED(hr) && ReadSceneObjPart(info, scene))
    {
        scene->SetRemoteOffset(task->m_fRemoteOffsetX, task->m_fRemoteOffsetZ);
        PushResult(task, 1);
        return;
    }
    OutputBadlyError(kLoadThreadBadly, kLoadThreadSource, 1117,
                     "Warning: Failed to load scene '%s'(SceneID=%u), ServerSceneIndex=%u !\n",
                     SceneMapFileName(task->m_dwSceneID), task->m_dwSceneID, task->m_dwSceneID);
    m_pSlotStates[slot] = kSlotFree;
    delete scene;
    info.Reset();
    task->m_pScene = nullptr;
    DeleteTask(task);
}

void CSceneLoadingWorker::MarkNoNeedMap(SNoNeedMapTask* task)
{
    if (task->m_dwSlot < m_dwNumSlots)
    {
        m_pSlotStates[task->m_dwSlot] = kSlotFree;
        m_pSlots[task->m_dwSlot].Reset();
        PushResult(task, 1);
        return;
    }
    // The scene it carries has no slot here and nobody else to free it.
    DropTask(task);
}

void CSceneLoadingWorker::MarkNoNeedAllMap(SNoNeedAllMapTask* task)
{
    for (DWORD i = 0; i < m_dwNumSlots; ++i)
    {
        m_pSlotStates[i] = kSlotFree;
        m_pSlots[i].Reset();
    }
    DeleteTask(task);
}

void CSceneLoadingWorker::LoadObjsOneMap(std::vector<SBatchLoadObjsTask*>& queue, DWORD slot, bool deviceLost)
{
    SLoadingMapInfo& info = m_pSlots[slot];
    if (!info.m_pClientScene)
    {
        for (SBatchLoadObjsTask* task : queue) DeleteTask(task);
        queue.clear();
        return;
    }
    if (!info.m_SceneObjFile.IsCreated())
    {
        OutputError(kLoadThreadBadly, kLoadThreadSource, 814, "Failed to open '%s' SceneID=%u!\n",
                    SceneMapFileName(info.m_dwSceneID), info.m_dwSceneID);
        return;
    }
    // Objects that register while they load read the scene being loaded.
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    if (scenes) scenes->SetLoadingSceneID(info.m_dwSceneID, info.m_dwSceneID);
    for (SBatchLoadObjsTask* task : queue)
        BatchLoadObjs(task, &info.m_SceneObjFile, info.m_dwHeaderVersion, SceneMapFileName(info.m_dwSceneID),
                      deviceLost);
    queue.clear();
    if (scenes) scenes->SetLoadingSceneID(0xFFFFFFFFu, 0xFFFFFFFFu);
}

void CSceneLoadingWorker::BatchLoadObjs(SBatchLoadObjsTask* task, IVirtualFile* file, DWORD headerVersion,
                                        const char* mapName, bool deviceLost)
{
    if (deviceLost && !m_bExit.load()) Run(1);
    task->m_listObjs.clear();
    file->Seek(task->m_dwOffset, 0);
    for (DWORD i = 0; i < task->m_dwNumObjs; ++i)
    {
        CSceneObj* obj = nullptr;
        if (FAILED(CSceneObj::LoadSceneObject(obj, file, headerVersion)))
            OutputWarning(
                kLoadThreadWarning, kLoadThreadSource, 874,
                "Error: BatchLoadObjs() Failed to read obj from map file,\r\n Map Name ='%s'\nFileVersion=%u\n",
                mapName, headerVersion);
        if (!obj || obj->GetObjType() < 0 || obj->GetObjType() > 5999 || !obj->GetAttrib())
        {
            if (!obj)
                OutputWarning(kLoadThreadWarning, kLoadThreadSource, 885,
                              "Error: BatchLoadObjs() Failed to read obj from map file,\r\n Map Name ='%s', failed "
                              "to new obj\n",
                              mapName);
            else
                OutputWarning(kLoadThreadWarning, kLoadThreadSource, 885,
                              "Error: BatchLoadObjs() Failed to read obj from map file,\r\n Map Name ='%s'\n", mapName);
            delete obj;
            break;
        }
        obj->SetDynamicCreated(0);
        task->m_listObjs.push_back(obj);
    }
    if (task->m_listObjs.empty())
        DeleteTask(task);
    else
        PushResult(task, 0);
}

void CSceneLoadingWorker::CleanUpLoadTask()
{
    TaskList dropped;
    {
        plat::CriticalSectionGuard hold(m_csTask);
        for (auto it = m_listTasks.begin(); it != m_listTasks.end();)
        {
            const DWORD kind = *it ? (*it)->GetTaskType() : SCENE_WORKER_TASK_NUM;
            if (kind == SCENE_WORKER_TASK_BUILD_MAP || kind == SCENE_WORKER_TASK_BATCH_LOAD_OBJS)
            {
                dropped.push_back(*it);
                it = m_listTasks.erase(it);
                m_nSharedTasks.fetch_sub(1);
                m_nUnfinished.fetch_sub(1);
            }
            else
                ++it;
        }
    }
    for (SSceneLoadingTask* task : dropped) DropTask(task);
}

void CSceneLoadingWorker::CleanUpResult()
{
    TaskList results;
    {
        plat::CriticalSectionGuard hold(m_csResult);
        results.swap(m_listResults);
        m_nSharedResults.store(0);
    }
    for (SSceneLoadingTask* task : results)
    {
        if (task && task->GetTaskType() == SCENE_WORKER_TASK_BUILD_MAP)
        {
            // The slot of a scene that will not be attached is freed.
            auto* build = static_cast<SBuildMapTask*>(task);
            // The slot of a scene that will not be attached is freed; the scene goes with the
            // task.
            for (DWORD i = 0; i < m_dwNumSlots; ++i)
                if (build->m_pScene && m_pSlots[i].m_pClientScene == build->m_pScene)
                {
                    m_pSlots[i].Reset();
                    m_pSlotStates[i] = kSlotFree;
                }
        }
        DropTask(task);
    }
}
