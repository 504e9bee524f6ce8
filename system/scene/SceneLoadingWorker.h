#pragma once
// The scene-loading worker's task queue. For now tasks are queued only, and of the work done
// off the main thread only the unloading of a skin set (kind 7) is here; the worker thread
// that runs the queue joins with the worker's own code. Pointers travel in pointer-wide
// fields.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "win32/types.h"

enum ENUM_SCENE_WORKER_TASK : int32_t
{
    SCENE_WORKER_TASK_UNLOAD_OBJ = 3,
    SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER = 5,
    SCENE_WORKER_TASK_LOAD_SKIN_SET = 6,
    SCENE_WORKER_TASK_UNLOAD_SKIN_SET = 7,
    SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER = 9,
    SCENE_WORKER_TASK_LOAD_TEXTURE = 12,
    SCENE_WORKER_TASK_LOAD_TRESS = 13,
    SCENE_WORKER_TASK_LOAD_ACTION = 14,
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

struct SSceneWorkerTask
{
    virtual ~SSceneWorkerTask() = default;  // used by the scene manager: kind 3 is derived
    ENUM_SCENE_WORKER_TASK m_eKind{};
    uint32_t m_dwData0 = 0;     // 0xFFFFFFFF for the release kinds; kind 12, 13, 14: the resource id
    int32_t m_nMngID = 0;       // kind 12, 13: the manager id
    uint32_t m_dwRequests = 0;  // kind 12, 13: the request count
    void* m_pData1 = nullptr;   // kind 5 and 9: the attack player; kind 7: the skin set
    void* m_pData2 = nullptr;   // kind 9: the ride attack player; kind 6 result: the SSkinSetInfo
    std::string m_strPath;      // kind 14: the action's file
    // Kind 6 (a skin set for an attack player, m_pData1): the owner's CRID, the dress
    // position, the skin-set id and the device.
    uint32_t m_dwCRID = 0xFFFFFFFFu;
    uint32_t m_dwDressPos = 0;
    uint32_t m_dwSkinSetID = 0xFFFFFFFFu;
    void* m_pDevice = nullptr;
};

// ---- Used by the scene manager; least forms the worker's own code completes. ----
class CSceneObj;
// Kind 3: a dead scene object for the worker to release and destroy.
struct SUnloadObjTask : SSceneWorkerTask
{
    CSceneObj* m_pObj = nullptr;
    uint32_t m_dwSceneID = 0xFFFFFFFFu;
};
// ---- end of the scene manager's block ----

class CSceneLoadingWorker
{
public:
    // Used by the scene manager: whether the worker thread runs (not yet: 0).
    int IsBuilt() const { return 0; }
    // A task of the kind; never fails.
    SSceneWorkerTask* NewTask(ENUM_SCENE_WORKER_TASK kind);
    // Queues the task (the worker owns it from now on); wake non-zero hands it over at once.
    void PushTask(SSceneWorkerTask* task, int bWake);
    // Destroys a task (null is ignored), without releasing what it carries.
    static void DeleteTask(SSceneWorkerTask* task) { delete task; }
    // Releases what a task still carries without deleting it (work thrown away): kind 7 gives
    // its skin set back to the skin-set manager and deletes its record.
    static void ReleaseTask(SSceneWorkerTask* task);
    // The worker's unloading of a skin set (kind 7): the skin set's mesh data released from
    // the skeleton manager's mesh-data manager, the skin set given back, the record and the
    // task deleted.
    void UnloadSkinSet(SSceneWorkerTask* task);
    // A kind-12 (texture) or kind-13 (mesh) load of the id into the manager, one request;
    // E_FAIL (nothing queued) for a manager id outside 0-2 (textures) or 0-1 (meshes).
    HRESULT PushLoadTextureTask(DWORD textureID, ENUM_SCENE_WORKER_TEX_MNG_ID mng, int bSubmit);
    HRESULT PushLoadTressTask(DWORD resourceID, ENUM_SCENE_WORKER_TRESS_MNG_ID mng, int bSubmit);
    // Hands the queued tasks to the worker thread (counted until the thread joins).
    void SubmitTask() { ++m_dwSubmits; }
    DWORD GetNumSubmits() const { return m_dwSubmits; }

    size_t GetNumQueued() const { return m_Queue.size(); }
    // Takes the oldest queued task, or null.
    std::unique_ptr<SSceneWorkerTask> PopTask();

private:
    std::deque<std::unique_ptr<SSceneWorkerTask>> m_Queue;
    DWORD m_dwSubmits = 0;
};
