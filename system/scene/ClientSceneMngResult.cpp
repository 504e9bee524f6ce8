// The main thread's side of the scene-loading worker: the finished tasks applied to the world
// by their kind, within a budget that depends on the frame rate.

#include <cstdint>

#include "system/actor/ActorSkeleton.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/camera/GameEye.h"
#include "system/command/ActorMessageBuffer.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/map/MBGroupMng.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/MeshAniMng.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "win32/clock.h"
#include "win32/sync.h"

namespace
{
bool IsResultLoadingMode()
{
    CChecker* checker = CChecker::GetChecker();
    return checker && checker->IsChangeRoomLoading();
}

void EndResultLoading()
{
    if (CChecker* checker = CChecker::GetChecker()) checker->StopChangeRoomLoading();
}

float ResultFrameRate()
{
    CModuleMng* module = CModuleMng::GetModuleMng();
    return module ? module->GetDisplayFPS() : 0.0f;
}

void PushUnloadSkinSet(CSceneLoadingWorker* worker, SSkinSetInfo*& info)
{
    if (!info) return;
    auto* unload = CSceneLoadingWorker::NewTaskOf<SUnloadSkinSetTask>(SCENE_WORKER_TASK_UNLOAD_SKIN_SET);
    unload->m_pSkinSetInfo = info;
    info = nullptr;
    worker->PushTask(unload, 0);
}

// A background ride load of a character not made yet: the record keeps what was built and the
// server is asked for the character, whose arrival adopts it. A failed load drops the record.
bool KeepRideLoadForCharacter(CRideLoadMng& rides, CRideLoadInfo* record, SLoadRideAttackPlayerTask* task)
{
    const auto crid = static_cast<DWORD>(task->m_Key);
    if (!task->m_pAttackPlayer)
    {
        rides.RemoveLoadInfo(crid);
        return false;
    }
    record->m_nLoadState = 1;
    record->m_dwLoadID0 = task->m_dwActorID;
    record->m_dwLoadID1 = task->m_dwValue;
    record->m_pAttackPlayer = task->m_pAttackPlayer;
    record->m_pRideAttackPlayer = task->m_pRideAttackPlayer;
    task->m_pAttackPlayer = nullptr;
    task->m_pRideAttackPlayer = nullptr;
    for (int i = 0; i < CRideLoadInfo::kNumRideSkinSlots; ++i)
        record->m_dwRideSkinSetID[i] = task->m_dwRideSkinSetID[i];
    for (int i = 0; i < CActorLoadInfo::kNumSkinSlots; ++i) record->m_dwSkinSetID[i] = task->m_dwSkinSetID[i];
    if (g_CfgMirvane.m_Game.g_LoadCharacterFromServer) SYS_Message(18106, 0xFFFF, 0xFFFF, 0xFFFF, &crid, sizeof(crid));
    return true;
}

// A ride load its character still waits for: the players go into the character's ride
// record and the character applies them. False when nobody waits (the caller frees them).
bool HandOverRideLoad(SLoadRideAttackPlayerTask* task)
{
    const auto crid = static_cast<DWORD>(task->m_Key);
    CRideLoadMng& rides = GetClientRideLoadMng();
    CRideLoadInfo* record = rides.FindLoadInfo(crid);
    auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
    if (!record || record->m_nLoadState != 0) return false;
    if (!obj) return KeepRideLoadForCharacter(rides, record, task);
    record->m_pAttackPlayer = task->m_pAttackPlayer;
    record->m_pRideAttackPlayer = task->m_pRideAttackPlayer;
    task->m_pAttackPlayer = nullptr;
    task->m_pRideAttackPlayer = nullptr;
    for (int i = 0; i < CRideLoadInfo::kNumRideSkinSlots; ++i)
        record->m_dwRideSkinSetID[i] = task->m_dwRideSkinSetID[i];
    for (int i = 0; i < CActorLoadInfo::kNumSkinSlots; ++i) record->m_dwSkinSetID[i] = task->m_dwSkinSetID[i];
    record->m_nLoadState = 1;
    rides.m_dwLastCRID = crid;
    obj->SetRideState(record->m_pRideAttackPlayer ? 1 : 0, static_cast<int>(task->m_dwValue));
    return true;
}

// An actor load its record still waits for: the player and skin sets go into the record, the
// messages kept meanwhile run for the actor (or the server is asked for the character), and
// the record's earlier load is unloaded. False when nobody waits or the load failed (the
// record is dropped then; the caller frees what came back).
bool HandOverActorLoad(SLoadAttackPlayerDataTask* task)
{
    const auto crid = static_cast<DWORD>(task->m_Key);
    CActorLoadMng& actors = GetClientActorLoadMng();
    CActorLoadInfo* record = actors.FindLoadInfo(crid);
    if (!record) return false;
    CActorMessageBuffer* buffer = record->GetActorMsgBuffer();
    record->SetActorMsgBuffer(nullptr);
    if (record->m_nLoadState == 1) record->Unload();
    if (!task->m_pAttackPlayer)
    {
        actors.RemoveLoadInfo(crid);
        ReleaseActorMessageBuffer(buffer);
        return false;
    }
    GetClientRideLoadMng().m_dwLastCRID = 0xFFFFFFFFu;
    record->m_nLoadState = 1;
    record->m_dwLoadID0 = task->m_dwActorID;
    record->m_dwLoadID1 = task->m_dwValue;
    record->m_pAttackPlayer = task->m_pAttackPlayer;
    task->m_pAttackPlayer = nullptr;
    for (int i = 0; i < CActorLoadInfo::kNumSkinSlots; ++i)
    {
        record->m_dwSkinSetID[i] = task->m_dwSkinSetID[i];
        SSkinSetInfo*& info = task->m_pSkinSetInfo[i];
        record->m_pSkinSet[i] = info ? info->m_pSkinSet : nullptr;
        delete info;
        info = nullptr;
    }
    // The record may be adopted (and gone) once the messages have run.
    const int ran = buffer ? buffer->ExecuteMessage(crid) : 0;
    if (!ran && g_CfgMirvane.m_Game.g_LoadCharacterFromServer)
        SYS_Message(18106, 0xFFFF, 0xFFFF, 0xFFFF, &crid, sizeof(crid));
    ReleaseActorMessageBuffer(buffer);
    return true;
}
}  // namespace

void CClientSceneMng::DealWithLoadResult()
{
    CSceneLoadingWorker* worker = GetLoadingWorker();
    if (!worker->IsBuilt()) return;
    const SConfigGame& game = g_CfgMirvane.m_Game;
    const bool loading = IsResultLoadingMode();
    DWORD budget = 0;
    if (!loading)
        budget = ResultFrameRate() < game.g_HiLowFps ? game.g_MaxDealWithTime_LowFps : game.g_MaxDealWithTime_HiFps;
    m_bLoadingEndedNow = false;
    m_bAttachedNow = false;

    if (!m_QueryTerrainTextures.empty())
    {
        CTextureMng* textures = g_SysGobals.pTerrainTexMng;
        if (loading)
        {
            for (uint16_t id : m_QueryTerrainTextures)
                if (textures)
                    textures->QueryTexture(id, 1, textures->GetCfgTexture(), D3DFMT_UNKNOWN, -1, -1, 1, 2, 3, 0);
            m_QueryTerrainTextures.clear();
        }
        else
        {
            const DWORD start = GetTickCount();
            for (uint16_t id : m_QueryTerrainTextures)
            {
                if (!textures || textures->TryQueryTexture(id)) continue;
                if (FAILED(worker->PushLoadTextureTask(id, SCENE_WORKER_TEX_MNG_ID_0, 0)))
                    textures->QueryTexture(id, 1, textures->GetCfgTexture(), D3DFMT_UNKNOWN, -1, -1, 1, 2, 3, 0);
            }
            m_QueryTerrainTextures.clear();
            worker->SubmitTask();
            const DWORD spent = GetTickCount() - start;
            if (spent >= budget) return;
            budget -= spent;
        }
    }

    if (m_bResultRemain)
        m_bResultRemain = 0;
    else
    {
        DWORD wait = game.g_WaitforTimeLoading;
        if (!loading)
        {
            if (s_dwResultWait == 0xFFFFFFFFu) s_dwResultWait = game.g_WaitforTimeDefault;
            const float fps = ResultFrameRate();
            if (fps > game.g_WaitforTimeHifps)
            {
                if (++s_dwWaitFrames > game.g_WaitforTimeAdjustDelayFrames)
                {
                    s_dwWaitFrames = 0;
                    if (s_dwResultWait < game.g_WaitforTimeMax) ++s_dwResultWait;
                }
            }
            else if (fps < game.g_WaitforTimeLowfps)
            {
                if (++s_dwWaitFrames > game.g_WaitforTimeAdjustDelayFrames)
                {
                    s_dwWaitFrames = 0;
                    if (s_dwResultWait > game.g_WaitforTimeMin) --s_dwResultWait;
                }
            }
            wait = s_dwResultWait;
        }
        // A worker with nothing handed over unfinished sends nothing more: the event is only
        // looked at, for the results it has handed back.
        if (worker->GetNumUnfinished() == 0) wait = 0;
        if (WaitForSingleObject(worker->GetResultEvent(), wait) != WAIT_OBJECT_0) return;
    }

    const DWORD start = GetTickCount();
    DWORD sinceCheck = 0;
    for (;;)
    {
        SSceneLoadingTask* task = worker->PopResult();
        if (!task) break;
        DealWithLoadResult(task);
        CSceneLoadingWorker::DeleteTask(task);
        if (loading || s_dwOverBudgetRun >= kOverBudgetRun || ++sinceCheck < kResultsPerTimeCheck) continue;
        sinceCheck = 0;
        if (GetTickCount() - start > budget)
        {
            ++s_dwOverBudgetRun;
            m_bResultRemain = 1;
            return;
        }
    }
    if (!m_bResultRemain)
    {
        s_dwOverBudgetRun = 0;
        if (m_bAttachedNow && IsResultLoadingMode()) EndResultLoading();
    }
}

void CClientSceneMng::DetachFromCurrentTerrain(CClientScene* scene)
{
    CClientScene* current = GetCurrentClientScene();
    CDynamicTerrain* terrain = current && current != scene ? current->GetTerrain() : nullptr;
    if (!scene || !terrain || !terrain->IsBuilt()) return;
    // The blocks it lent the current terrain go with it, and their textures.
    if (terrain->DetachSceneBlocks(scene->GetSceneID()) == 0) return;
    CTextureMng* textures = g_SysGobals.pTerrainTexMng;
    for (DWORD i = 0; i < terrain->GetNumUnloadedBlocks(); ++i)
    {
        const SDTBlockInfo* block = terrain->GetUnloadedBlockPos(i);
        if (block && textures && block->dwTextureID != 0xFFFFFFFFu) textures->ReleaseTexture(block->dwTextureID, 1);
    }
    terrain->ClearUnloadedBlocks();
}

void CClientSceneMng::DealWithUnloadedScene(CClientScene* scene)
{
    if (!scene) return;
    DetachFromCurrentTerrain(scene);
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
        if (GetScene(i) == scene)
        {
            SetScene(i, nullptr);
            if (FindSceneByID(scene->GetSceneID()) == scene) RemoveScene(scene->GetSceneID());
        }
    if (scene->IsBuilt())
    {
        if (FindSceneByID(scene->GetSceneID()) == scene) RemoveScene(scene->GetSceneID());
        scene->Invalidate();
        scene->Release();
    }
    if (CGameEye* eye = GetEye(); eye && eye->GetScene() == scene) eye->SetScene(nullptr);
    ShrinkPool(0);
    delete scene;
}

void CClientSceneMng::AttachLoadedObjs(SBatchLoadObjsTask* task)
{
    if (task->m_listObjs.empty()) return;
    auto* scene = dynamic_cast<CClientScene*>(FindSceneByID(task->m_dwSceneID));
    CMBGroupMng* groups = scene && scene->IsBuilt() ? scene->GetMBGroupMng() : nullptr;
    const bool loading = IsResultLoadingMode() && !m_bLoadingEndedNow;
    for (CSceneObj* obj : task->m_listObjs)
    {
        if (!obj) continue;
        if (!groups)
        {
            CRTable_Register(obj, task->m_dwSceneID);
            obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 1);
            continue;
        }
        DWORD crid = 0xFFFFFFFFu;
        if (obj->GetCRType() == 2)
            crid = CRTable_RegisterClientType(obj);
        else
        {
            crid = CRTable_CalcRunTimeCRID(g_SysGobals.nRunMode, obj->GetCRID(), scene->GetPhySceneID());
            auto* old = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
            if (old && old->IsFadeOut())
            {
                obj->SetCRID(0xFFFFFFFFu);
                obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 1);
                old->FadeIn();
                continue;
            }
            crid = CRTable_RegisterByRunTimeCRID(obj, crid, scene->GetPhySceneID());
        }
        if (FAILED(scene->AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2))))
        {
            obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 1);
            continue;
        }
        m_bAttachedNow = true;
        if (task->m_bFadeIn && !loading && obj->IsVisibled()) obj->FadeIn();
        groups->RegisterLoadedObj(task->m_dwGroupKey1, static_cast<int>(task->m_dwGroupKey0), obj->GetCRID());
    }
    task->m_listObjs.clear();
}

void CClientSceneMng::DealWithLoadResult(SSceneLoadingTask* result)
{
    if (!result) return;
    CSceneLoadingWorker* worker = GetLoadingWorker();
    switch (result->GetTaskType())
    {
        case SCENE_WORKER_TASK_BUILD_MAP:
        {
            auto* task = static_cast<SBuildMapTask*>(result);
            CClientScene* scene = task->m_pScene;
            task->m_pScene = nullptr;
            if (!scene || !scene->IsBuilt())
            {
                delete scene;
                if (IsResultLoadingMode()) EndResultLoading();
                return;
            }
            float x = task->m_fEntryX, z = task->m_fEntryZ;
            const bool pos = task->m_bHasEntryPos != 0;
            if (SUCCEEDED(AttachLoadedScene(scene, task->m_bEnter, pos ? &x : nullptr, pos ? &z : nullptr,
                                            task->m_dwReplacedSceneID, task->m_eFromMode)))
            {
                for (const auto& [bx, bz] : task->m_listBlocks) scene->AttachBlock(bx, bz);
                m_bAttachedNow = true;
            }
            task->m_listBlocks.clear();
            return;
        }
        case SCENE_WORKER_TASK_NO_NEED_MAP:
        {
            auto* task = static_cast<SNoNeedMapTask*>(result);
            CClientScene* scene = task->m_pScene;
            task->m_pScene = nullptr;
            DealWithUnloadedScene(scene);
            return;
        }
        case SCENE_WORKER_TASK_BATCH_LOAD_OBJS:
            AttachLoadedObjs(static_cast<SBatchLoadObjsTask*>(result));
            return;
        case SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER:
        case SCENE_WORKER_TASK_LOAD_RIDE_PLAYER:
        {
            // An actor load goes to its record and a ride load joins the character waiting
            // for it; what else came back goes to the worker to be freed.
            auto* task = static_cast<SLoadAttackPlayerDataTask*>(result);
            if (result->GetTaskType() == SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER && HandOverActorLoad(task)) return;
            for (SSkinSetInfo*& info : task->m_pSkinSetInfo) PushUnloadSkinSet(worker, info);
            if (result->GetTaskType() == SCENE_WORKER_TASK_LOAD_RIDE_PLAYER)
            {
                auto* ride = static_cast<SLoadRideAttackPlayerTask*>(result);
                for (SSkinSetInfo*& info : ride->m_pRideSkinSetInfo) PushUnloadSkinSet(worker, info);
                if (!HandOverRideLoad(ride))
                {
                    auto* unload = CSceneLoadingWorker::NewTaskOf<SUnloadRideAttackPlayerTask>(
                        SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER);
                    unload->m_pAttackPlayer = ride->m_pAttackPlayer;
                    unload->m_pRideAttackPlayer = ride->m_pRideAttackPlayer;
                    ride->m_pAttackPlayer = nullptr;
                    ride->m_pRideAttackPlayer = nullptr;
                    worker->PushTask(unload, 0);
                }
            }
            else if (task->m_pAttackPlayer)
            {
                auto* unload = CSceneLoadingWorker::NewTaskOf<SUnloadAttackPlayerDataTask>(
                    SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER);
                unload->m_pAttackPlayer = task->m_pAttackPlayer;
                task->m_pAttackPlayer = nullptr;
                worker->PushTask(unload, 0);
            }
            worker->SubmitTask();
            return;
        }
        case SCENE_WORKER_TASK_LOAD_SKIN_SET:
            DealWithSkinSetResult(static_cast<SLoadSkinSetTask*>(result));
            return;
        case SCENE_WORKER_TASK_SET_USE_WEAPON_STATE:
        {
            auto* task = static_cast<CSetUseWeaponStateTask*>(result);
            if (task->m_pObj && g_CRTable.GetCmdReceiver(task->m_dwCRID) == task->m_pObj)
                task->m_pObj->SetUseWeaponState(task->m_nWeaponState);
            return;
        }
        case SCENE_WORKER_TASK_MSG:
        {
            const DWORD code = static_cast<SSceneWorkerMsg*>(result)->m_dwCode;
            if (code == SCENE_WORKER_MSG_END_LOADING)
            {
                if (IsResultLoadingMode())
                {
                    EndResultLoading();
                    m_bLoadingEndedNow = true;
                }
            }
            else if (code == SCENE_WORKER_MSG_LEAVE_GAME)
            {
                if (CModuleMng* module = CModuleMng::GetModuleMng())
                    module->SetModuleState(static_cast<ENUM_MODULE_STATE>(2));
                if (IsResultLoadingMode()) EndResultLoading();
            }
            return;
        }
        case SCENE_WORKER_TASK_LOAD_TEXTURE:
        {
            auto* task = static_cast<SLoadTextureTask*>(result);
            if (task->m_pTextureMng && task->m_pTexture)
                task->m_pTextureMng->AttachLoadedTexture(task->m_pTexture.get(), task->m_dwRequests);
            return;
        }
        case SCENE_WORKER_TASK_LOAD_TRESS:
        {
            auto* task = static_cast<SLoadTressTask*>(result);
            if (task->m_pMeshMng && task->m_pMeshData)
                task->m_pMeshMng->AttachLoadedTressMesh(task->m_pMeshData.get(), task->m_dwRequests);
            return;
        }
        case SCENE_WORKER_TASK_LOAD_ACTION:
        {
            auto* task = static_cast<SLoadActionTask*>(result);
            CActionDataLib* lib = CActionDataLib::GetActionDataLib();
            // The library frees the bytes it is given.
            if (lib && task->m_pData)
                lib->AttachAction(task->m_dwActionID, task->m_pData.release(), task->m_dwDataSize);
            return;
        }
        default:
            return;
    }
}

void CClientSceneMng::DealWithSkinSetResult(SLoadSkinSetTask* task)
{
    auto* player = task->m_Key == kSceneTaskNoKey ? nullptr : reinterpret_cast<CAttackPlayer*>(task->m_Key);
    SSkinSetInfo* info = task->m_pSkinSetInfo;
    task->m_pSkinSetInfo = nullptr;
    CSkinSetLoadMng& loads = GetClientSkinSetLoadMng();
    const auto key = reinterpret_cast<uintptr_t>(player);
    CSkinSetLoadInfo* record = loads.FindLoadInfo(key);
    const auto* owner = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(task->m_dwRequesterID));
    const bool belongs =
        player && owner && (owner->GetAttackPlayer() == player || owner->GetRideAttackPlayer() == player);
    const bool wanted =
        belongs && record && record->GetSkinSet(static_cast<int>(task->m_dwValue)) == task->m_dwSkinSetID;
    // Every answer counts its request down; the record goes when the count falls below zero.
    if (record)
    {
        if (record->m_dwWord1 == 0)
            loads.RemoveLoadInfo(key);
        else
            --record->m_dwWord1;
    }
    if (wanted && info && player->GetActorSkeleton())
    {
        player->SetSkinSetID(task->m_dwValue, task->m_dwSkinSetID, info);
        return;
    }
    // A player without a skeleton records the id; the skin set goes back either way.
    if (wanted) player->SetSkinSetID(task->m_dwValue, task->m_dwSkinSetID, static_cast<SSkinSetInfo*>(nullptr));
    if (!info) return;
    PushUnloadSkinSet(GetLoadingWorker(), info);
    GetLoadingWorker()->SubmitTask();
}
