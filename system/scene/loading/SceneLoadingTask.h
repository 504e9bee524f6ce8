#pragma once
// The records of work between the main thread and the scene-loading worker: one kind per
// record, the inputs the main thread fills in and the outputs the worker fills in. A record
// is created by CSceneLoadingWorker::NewTask, travels through the worker's lists and is
// deleted with CSceneLoadingWorker::DeleteTask. Pointers and requester keys travel in
// pointer-wide fields; ids and counts are 32-bit.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "system/core/SysMessage.h"
#include "win32/types.h"

class CAttackPlayer;
class CClientScene;
class CMeshAniData;
class CMeshAniMng;
class CRideAttackPlayer;
class CSceneObj;
class CTexture;
class CTextureMng;
class IDirect3DDevice8;
struct SSkinSetInfo;

enum ENUM_SCENE_WORKER_TASK : int32_t
{
    SCENE_WORKER_TASK_BUILD_MAP = 0,
    SCENE_WORKER_TASK_NO_NEED_MAP = 1,
    SCENE_WORKER_TASK_BATCH_LOAD_OBJS = 2,
    SCENE_WORKER_TASK_UNLOAD_OBJ = 3,
    SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER = 4,
    SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER = 5,
    SCENE_WORKER_TASK_LOAD_SKIN_SET = 6,
    SCENE_WORKER_TASK_UNLOAD_SKIN_SET = 7,
    SCENE_WORKER_TASK_LOAD_RIDE_PLAYER = 8,
    SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER = 9,
    SCENE_WORKER_TASK_SET_USE_WEAPON_STATE = 10,
    SCENE_WORKER_TASK_MSG = 11,
    SCENE_WORKER_TASK_LOAD_TEXTURE = 12,
    SCENE_WORKER_TASK_LOAD_TRESS = 13,
    SCENE_WORKER_TASK_LOAD_ACTION = 14,
    SCENE_WORKER_TASK_NO_NEED_ALL_MAP = 15,
    SCENE_WORKER_TASK_NUM = 16,
};

// The managers a background texture or mesh load goes into.
enum ENUM_SCENE_WORKER_TEX_MNG_ID : int32_t
{
    SCENE_WORKER_TEX_MNG_ID_0 = 0,
    SCENE_WORKER_TEX_MNG_ID_1 = 1,
    SCENE_WORKER_TEX_MNG_ID_2 = 2,
};
enum ENUM_SCENE_WORKER_TRESS_MNG_ID : int32_t
{
    SCENE_WORKER_TRESS_MNG_ID_0 = 0,
    SCENE_WORKER_TRESS_MNG_ID_1 = 1,
};

// Codes of a worker message (kind 11).
enum : DWORD
{
    SCENE_WORKER_MSG_END_LOADING = 1,
    SCENE_WORKER_MSG_LEAVE_GAME = 2,
};

inline constexpr uintptr_t kSceneTaskNoKey = ~uintptr_t(0);

struct SSceneLoadingTask
{
    virtual ~SSceneLoadingTask() = default;
    SSceneLoadingTask(const SSceneLoadingTask&) = delete;
    SSceneLoadingTask& operator=(const SSceneLoadingTask&) = delete;

    // Back to the defaults of the kind (a pooled record taken again).
    virtual void Reset() {}
    ENUM_SCENE_WORKER_TASK GetTaskType() const { return m_eType; }

protected:
    explicit SSceneLoadingTask(ENUM_SCENE_WORKER_TASK type) : m_eType(type) {}

private:
    ENUM_SCENE_WORKER_TASK m_eType;
};

struct SBuildMapTask : SSceneLoadingTask
{
    SBuildMapTask() : SSceneLoadingTask(SCENE_WORKER_TASK_BUILD_MAP) {}
    void Reset() override;

    CClientScene* m_pScene = nullptr;
    DWORD m_dwSceneID = 0xFFFFFFFFu;
    int32_t m_bEnter = 0;
    float m_fRemoteOffsetX = 0.0f;
    float m_fRemoteOffsetZ = 0.0f;
    int32_t m_bHasEntryPos = 0;
    float m_fEntryX = 10.0f;
    float m_fEntryZ = 10.0f;
    DWORD m_dwReplacedSceneID = 0xFFFFFFFFu;
    ENUM_ENTERROOM_FROM_MODE m_eFromMode{};
    std::vector<std::pair<int32_t, int32_t>> m_listBlocks;  // block x, z attached afterwards
};

struct SNoNeedMapTask : SSceneLoadingTask
{
    SNoNeedMapTask() : SSceneLoadingTask(SCENE_WORKER_TASK_NO_NEED_MAP) {}
    void Reset() override;

    DWORD m_dwSlot = 0;
    CClientScene* m_pScene = nullptr;
};

struct SBatchLoadObjsTask : SSceneLoadingTask
{
    SBatchLoadObjsTask() : SSceneLoadingTask(SCENE_WORKER_TASK_BATCH_LOAD_OBJS) {}
    void Reset() override;

    DWORD m_dwSceneID = 0xFFFFFFFFu;
    DWORD m_dwSlot = 0;
    DWORD m_dwNumObjs = 0;
    DWORD m_dwOffset = 0;     // within the scene-object part
    DWORD m_dwGroupKey0 = 0;  // the visible-distance level
    DWORD m_dwGroupKey1 = 0;  // the group index
    int32_t m_bFadeIn = 0;
    std::vector<CSceneObj*> m_listObjs;
};

struct SUnloadObjTask : SSceneLoadingTask
{
    SUnloadObjTask() : SSceneLoadingTask(SCENE_WORKER_TASK_UNLOAD_OBJ) {}
    void Reset() override;

    CSceneObj* m_pObj = nullptr;
    DWORD m_dwSceneID = 0xFFFFFFFFu;
};

struct SLoadAttackPlayerDataTask : SSceneLoadingTask
{
    static constexpr DWORD kNumSkinSets = 17;
    SLoadAttackPlayerDataTask() : SSceneLoadingTask(SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER) { ResetPlayer(); }
    void Reset() override { ResetPlayer(); }

    uintptr_t m_Key;
    DWORD m_dwActorID;
    DWORD m_dwValue;
    IDirect3DDevice8* m_pDevice;
    DWORD m_dwReserved;
    DWORD m_dwSkinSetID[kNumSkinSets];
    CAttackPlayer* m_pAttackPlayer;
    SSkinSetInfo* m_pSkinSetInfo[kNumSkinSets];

protected:
    explicit SLoadAttackPlayerDataTask(ENUM_SCENE_WORKER_TASK type) : SSceneLoadingTask(type) { ResetPlayer(); }
    void ResetPlayer();
};

struct SUnloadAttackPlayerDataTask : SSceneLoadingTask
{
    SUnloadAttackPlayerDataTask() : SSceneLoadingTask(SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER) {}
    void Reset() override;

    uintptr_t m_Key = kSceneTaskNoKey;
    CAttackPlayer* m_pAttackPlayer = nullptr;
};

struct SLoadSkinSetTask : SSceneLoadingTask
{
    SLoadSkinSetTask() : SSceneLoadingTask(SCENE_WORKER_TASK_LOAD_SKIN_SET) {}
    void Reset() override;

    uintptr_t m_Key = kSceneTaskNoKey;    // the attack player that asked
    DWORD m_dwRequesterID = 0xFFFFFFFFu;  // its owner's CRID
    DWORD m_dwValue = 0xFFFFFFFFu;        // the dress position
    DWORD m_dwSkinSetID = 0xFFFFFFFFu;
    IDirect3DDevice8* m_pDevice = nullptr;
    SSkinSetInfo* m_pSkinSetInfo = nullptr;
};

struct SUnloadSkinSetTask : SSceneLoadingTask
{
    SUnloadSkinSetTask() : SSceneLoadingTask(SCENE_WORKER_TASK_UNLOAD_SKIN_SET) {}
    void Reset() override { m_pSkinSetInfo = nullptr; }

    SSkinSetInfo* m_pSkinSetInfo = nullptr;
};

struct SLoadRideAttackPlayerTask : SLoadAttackPlayerDataTask
{
    static constexpr DWORD kNumRideSkinSets = 9;
    SLoadRideAttackPlayerTask() : SLoadAttackPlayerDataTask(SCENE_WORKER_TASK_LOAD_RIDE_PLAYER) { ResetRide(); }
    void Reset() override
    {
        ResetPlayer();
        ResetRide();
    }

    DWORD m_dwRideReserved;
    DWORD m_dwRideFigureID;
    DWORD m_dwRideSkinSetID[kNumRideSkinSets];
    CRideAttackPlayer* m_pRideAttackPlayer;
    SSkinSetInfo* m_pRideSkinSetInfo[kNumRideSkinSets];

private:
    void ResetRide();
};

struct SUnloadRideAttackPlayerTask : SSceneLoadingTask
{
    SUnloadRideAttackPlayerTask() : SSceneLoadingTask(SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER) {}
    void Reset() override;

    uintptr_t m_Key = kSceneTaskNoKey;
    CAttackPlayer* m_pAttackPlayer = nullptr;
    CRideAttackPlayer* m_pRideAttackPlayer = nullptr;
};

struct CSetUseWeaponStateTask : SSceneLoadingTask
{
    CSetUseWeaponStateTask() : SSceneLoadingTask(SCENE_WORKER_TASK_SET_USE_WEAPON_STATE) {}
    void Reset() override;

    CSceneObj* m_pObj = nullptr;
    DWORD m_dwCRID = 0xFFFFFFFFu;
    int32_t m_nWeaponState = 0;
};

struct SSceneWorkerMsg : SSceneLoadingTask
{
    SSceneWorkerMsg() : SSceneLoadingTask(SCENE_WORKER_TASK_MSG) {}
    void Reset() override { m_dwCode = 0; }

    DWORD m_dwCode = 0;
};

struct SLoadTextureTask : SSceneLoadingTask
{
    SLoadTextureTask();
    ~SLoadTextureTask() override;
    void Reset() override;

    ENUM_SCENE_WORKER_TEX_MNG_ID m_eMngID = SCENE_WORKER_TEX_MNG_ID_0;
    std::unique_ptr<CTexture> m_pTexture;  // the built texture, none until built
    CTextureMng* m_pTextureMng = nullptr;
    DWORD m_dwTextureID = 0xFFFFFFFFu;
    DWORD m_dwRequests = 1;
};

struct SLoadTressTask : SSceneLoadingTask
{
    SLoadTressTask();
    ~SLoadTressTask() override;
    // Releases the built mesh first.
    void Reset() override;

    ENUM_SCENE_WORKER_TRESS_MNG_ID m_eMngID = SCENE_WORKER_TRESS_MNG_ID_0;
    std::unique_ptr<CMeshAniData> m_pMeshData;  // the built mesh, none until built
    CMeshAniMng* m_pMeshMng = nullptr;
    DWORD m_dwResourceID = 0xFFFFFFFFu;
    DWORD m_dwRequests = 1;
};

struct SLoadActionTask : SSceneLoadingTask
{
    SLoadActionTask() : SSceneLoadingTask(SCENE_WORKER_TASK_LOAD_ACTION) {}
    void Reset() override;

    DWORD m_dwActionID = 0xFFFFFFFFu;
    std::string m_strFileName;
    // The bytes read, m_dwDataSize of them, with two zero bytes after them.
    std::unique_ptr<unsigned char[]> m_pData;
    DWORD m_dwDataSize = 0;
};

struct SNoNeedAllMapTask : SSceneLoadingTask
{
    SNoNeedAllMapTask() : SSceneLoadingTask(SCENE_WORKER_TASK_NO_NEED_ALL_MAP) {}
    void Reset() override { m_dwWord0 = m_dwWord1 = 0; }

    DWORD m_dwWord0 = 0;
    DWORD m_dwWord1 = 0;
};
