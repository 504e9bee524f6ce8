#include "system/scene/ClientSceneMng.h"

#include <cstdint>

#include "system/actor/ActorSkeleton.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"
#include "system/sceneobj/SceneObj.h"

void CClientSceneMng::DealWithLoadResult(SSceneLoadingTask* result)
{
    if (!result || result->GetTaskType() != SCENE_WORKER_TASK_LOAD_SKIN_SET) return;
    auto* task = static_cast<SLoadSkinSetTask*>(result);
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
    auto* unload = CSceneLoadingWorker::NewTaskOf<SUnloadSkinSetTask>(SCENE_WORKER_TASK_UNLOAD_SKIN_SET);
    unload->m_pSkinSetInfo = info;
    GetLoadingWorker()->PushTask(unload, 1);
}

int CClientSceneMng::IsCanUpdateDiffuseInfo(DWORD cost)
{
    const DWORD limit = g_CfgMirvane.m_Graphic.dwMaxDiffuseUpdateCost;
    if (m_dwDiffuseUpdateCost > limit) return 0;
    if (m_dwDiffuseUpdateCost == 0)
    {
        m_dwDiffuseUpdateCost = cost;
        return 1;
    }
    m_dwDiffuseUpdateCost += cost;
    return m_dwDiffuseUpdateCost <= limit ? 1 : 0;
}
