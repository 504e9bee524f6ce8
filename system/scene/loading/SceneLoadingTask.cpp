#include "system/scene/loading/SceneLoadingTask.h"

#include <algorithm>

#include "vantor/MeshAniData.h"
#include "vantor/Texture.h"

void SBuildMapTask::Reset()
{
    m_pScene = nullptr;
    m_dwSceneID = 0xFFFFFFFFu;
    m_bEnter = 0;
    m_fRemoteOffsetX = m_fRemoteOffsetZ = 0.0f;
    m_bHasEntryPos = 0;
    m_fEntryX = m_fEntryZ = 10.0f;
    m_dwReplacedSceneID = 0xFFFFFFFFu;
    m_eFromMode = ENUM_ENTERROOM_FROM_MODE{};
    m_listBlocks.clear();
}

void SNoNeedMapTask::Reset()
{
    m_dwSlot = 0;
    m_pScene = nullptr;
}

void SBatchLoadObjsTask::Reset()
{
    m_dwSceneID = 0xFFFFFFFFu;
    m_dwSlot = m_dwNumObjs = m_dwOffset = m_dwGroupKey0 = m_dwGroupKey1 = 0;
    m_bFadeIn = 0;
    m_listObjs.clear();
}

void SUnloadObjTask::Reset()
{
    m_pObj = nullptr;
    m_dwSceneID = 0xFFFFFFFFu;
}

void SLoadAttackPlayerDataTask::ResetPlayer()
{
    m_Key = kSceneTaskNoKey;
    m_dwActorID = 0xFFFFFFFFu;
    m_dwValue = 0xFFFFFFFFu;
    m_pDevice = nullptr;
    m_dwReserved = 0;
    std::fill(std::begin(m_dwSkinSetID), std::end(m_dwSkinSetID), 0xFFFFFFFFu);
    m_pAttackPlayer = nullptr;
    std::fill(std::begin(m_pSkinSetInfo), std::end(m_pSkinSetInfo), nullptr);
}

void SUnloadAttackPlayerDataTask::Reset()
{
    m_Key = kSceneTaskNoKey;
    m_pAttackPlayer = nullptr;
}

void SLoadSkinSetTask::Reset()
{
    m_Key = kSceneTaskNoKey;
    m_dwRequesterID = m_dwValue = m_dwSkinSetID = 0xFFFFFFFFu;
    m_pDevice = nullptr;
    m_pSkinSetInfo = nullptr;
}

void SLoadRideAttackPlayerTask::ResetRide()
{
    m_dwRideReserved = 0;
    m_dwRideFigureID = 0xFFFFFFFFu;
    std::fill(std::begin(m_dwRideSkinSetID), std::end(m_dwRideSkinSetID), 0xFFFFFFFFu);
    m_pRideAttackPlayer = nullptr;
    std::fill(std::begin(m_pRideSkinSetInfo), std::end(m_pRideSkinSetInfo), nullptr);
}

void SUnloadRideAttackPlayerTask::Reset()
{
    m_Key = kSceneTaskNoKey;
    m_pAttackPlayer = nullptr;
    m_pRideAttackPlayer = nullptr;
}

void CSetUseWeaponStateTask::Reset()
{
    m_pObj = nullptr;
    m_dwCRID = 0xFFFFFFFFu;
    m_nWeaponState = 0;
}

SLoadTextureTask::SLoadTextureTask() : SSceneLoadingTask(SCENE_WORKER_TASK_LOAD_TEXTURE) {}
SLoadTextureTask::~SLoadTextureTask() = default;

void SLoadTextureTask::Reset()
{
    m_eMngID = SCENE_WORKER_TEX_MNG_ID_0;
    m_pTexture.reset();
    m_pTextureMng = nullptr;
    m_dwTextureID = 0xFFFFFFFFu;
    m_dwRequests = 1;
}

SLoadTressTask::SLoadTressTask() : SSceneLoadingTask(SCENE_WORKER_TASK_LOAD_TRESS) {}
SLoadTressTask::~SLoadTressTask() = default;

void SLoadTressTask::Reset()
{
    if (m_pMeshData) m_pMeshData->Release();
    m_pMeshData.reset();
    m_eMngID = SCENE_WORKER_TRESS_MNG_ID_0;
    m_pMeshMng = nullptr;
    m_dwResourceID = 0xFFFFFFFFu;
    m_dwRequests = 1;
}

void SLoadActionTask::Reset()
{
    m_dwActionID = 0xFFFFFFFFu;
    m_strFileName.clear();
    m_pData.reset();
    m_dwDataSize = 0;
}
