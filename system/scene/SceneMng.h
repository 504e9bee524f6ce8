#pragma once
// The scene manager: the scene slots addressed by a one-byte index with the current one, the
// scenes by id, the ids of the scene being loaded (receivers read them when they register
// while a map loads on a server host), the dead objects waiting to be removed, the map pools
// every map is built on, the camera and the time of day.

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "system/scene/CycleTimer.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/scene/map/MapPools.h"
#include "win32/types.h"

class CGameEye;
class CScene;
class CSceneObj;

class CSceneMng
{
public:
    static constexpr uint8_t kNoScene = 0xFF;
    static constexpr DWORD kDayLength = 86400;

    CSceneMng();
    virtual ~CSceneMng();
    CSceneMng(const CSceneMng&) = delete;
    CSceneMng& operator=(const CSceneMng&) = delete;

    virtual void LogicFrame();
    virtual void Server_LogicFrame();
    // Removes the dead objects whose dead logic has run out: handed to a built loading
    // worker on the client, destroyed at once otherwise.
    virtual void DeadObjLogicFrame();
    virtual HRESULT UnloadScene(uint8_t index, DWORD copySceneID);
    virtual HRESULT UnloadAllScene();
    virtual HRESULT UnloadAllServerScene();
    virtual HRESULT UnloadAllCliendScene();
    // Releases a built manager, allocates slotCount empty slots (and takes the camera on the
    // client) and starts the day at the local time scaled by the time factor.
    virtual HRESULT Build(uint8_t slotCount);
    virtual void Release();
    virtual HRESULT Invalidate();
    virtual HRESULT Restore();

    static CSceneMng* GetSceneMng() { return m_pSceneMng; }

    // Slots: none past the slot count or without a table.
    CScene* GetScene(uint8_t index) const;
    // Puts a scene (not owned) into a slot; E_FAIL past the slot count.
    HRESULT SetScene(uint8_t index, CScene* scene);
    int IsHaveScene() const { return m_byNumSlots > 0 ? 1 : 0; }
    uint8_t GetNumSlots() const { return m_byNumSlots; }
    uint8_t GetCurrentSceneIndex() const { return m_byCurrentIndex; }
    void SetCurrentSceneIndex(uint8_t index) { m_byCurrentIndex = index; }
    int IsLoaded(uint8_t index) const { return GetScene(index) ? 1 : 0; }
    int IsCurrentLoaded() const { return IsLoaded(m_byCurrentIndex); }
    // The current slot's scene once it is built; GetCurrentSceneUnsafe also while it builds.
    CScene* GetCurrentScene() const;
    CScene* GetCurrentSceneUnsafe() const { return GetScene(m_byCurrentIndex); }
    int IsBuilt() const { return m_bBuilt; }

    // The scene map (scenes not owned unless the manager made them).
    CScene* FindSceneByID(DWORD sceneID) const;
    // Registers the scene under the id unless the id has an entry already.
    void SetShortcutToScene(DWORD sceneID, CScene* scene);
    // Registers the scene under the id, replacing any entry.
    void AddScene(DWORD sceneID, CScene* scene) { m_mapScenes[sceneID] = scene; }
    void RemoveScene(DWORD sceneID) { m_mapScenes.erase(sceneID); }
    // Removes the entry, destroying its scene when the manager made it.
    void DeleteScene(DWORD sceneID);
    const std::map<DWORD, CScene*>& GetSceneMap() const { return m_mapScenes; }

    CGameEye* GetEye() const { return m_pEye; }
    const SMapPoolPointer* GetMapPoolPointer() const { return &m_MapPools; }
    SCycleTimer& GetDayTimer() { return m_DayTimer; }
    const SCycleTimer& GetDayTimer() const { return m_DayTimer; }

    int IsHaveSceneIsLoading() const { return m_dwLoadingSceneID != 0xFFFFFFFFu ? 1 : 0; }
    DWORD GetLoadingSceneID() const { return m_dwLoadingSceneID; }
    DWORD GetLoadingCopySceneID() const { return m_dwLoadingCopySceneID; }
    void SetLoadingSceneID(DWORD sceneID, DWORD copySceneID)
    {
        m_dwLoadingSceneID = sceneID;
        m_dwLoadingCopySceneID = copySceneID;
    }

    // Brings a dead object back to life; E_FAIL for null.
    HRESULT ReliveObj(CSceneObj* obj);
    CSceneLoadingWorker* GetLoadingWorker() { return &m_Worker; }

    // Queues a dead object (once) and unregisters its CRID; trims the map pools.
    void AttachObjToDeadObjMng(CSceneObj* obj);
    const std::list<CSceneObj*>& GetDeadObjMng() const { return m_listDeadObjs; }

    // Units that entered view while no scene was current, by CRID: a scene that finishes
    // loading takes them; those still without a scene are destroyed when the manager releases.
    void KeepUnplacedObj(DWORD crid) { m_setUnplacedObjs.insert(crid); }
    const std::set<DWORD>& GetUnplacedObjs() const { return m_setUnplacedObjs; }
    // Destroys the kept units still in the CRID table without a scene; forgets the rest.
    void DestroyUnplacedObjs();

    // Server loads. ServerLoadScene(index, id): into that slot; ServerLoadScene(id, copy id,
    // out index): into the first free slot; NewServerLoadScene: a scene of its own under the
    // copy-scene id. E_FAIL off a server, before Build or out of range.
    HRESULT ServerLoadScene(uint8_t index, DWORD sceneID);
    HRESULT ServerLoadScene(DWORD sceneID, DWORD copySceneID, uint8_t* outIndex);
    HRESULT NewServerLoadScene(DWORD copySceneID, DWORD sceneID);
    HRESULT UnloadServerScene(DWORD sceneID, DWORD);

    // The first constructed manager; cleared when it is destroyed.
    static CSceneMng* m_pSceneMng;

protected:
    // The server scene the loads make and build: a CServerScene built from its map file on
    // the manager's pools.
    virtual CScene* NewServerScene();
    virtual HRESULT BuildServerScene(CScene* scene, DWORD sceneID, DWORD copySceneID, uint8_t index);
    // Trims the map pools past 1024 idle objects.
    void TrimMapPools();

private:
    HRESULT LoadServerSceneInSlot(uint8_t index, DWORD sceneID, DWORD copySceneID, DWORD registerID);
    CScene* MakeServerScene();
    void DestroyOwnedScene(CScene* scene);

    std::vector<CScene*> m_arrScenes;
    uint8_t m_byNumSlots = 0;
    uint8_t m_byCurrentIndex = kNoScene;
    // Set by the loading worker's thread as well.
    std::atomic<DWORD> m_dwLoadingSceneID{0xFFFFFFFFu};
    std::atomic<DWORD> m_dwLoadingCopySceneID{0xFFFFFFFFu};
    CGameEye* m_pEye = nullptr;
    CMBChainPool m_MBChainPool;
    CBoundTreeNodePool m_BTNodePool;
    CBoundTreeLeafPool m_BTLeafPool;
    SMapPoolPointer m_MapPools;
    int32_t m_bBuilt = 0;
    std::map<DWORD, CScene*> m_mapScenes;
    std::list<CSceneObj*> m_listDeadObjs;
    std::unordered_set<CSceneObj*> m_setDeadObjs;  // the list's members, to find one at once
    std::set<DWORD> m_setUnplacedObjs;
    SCycleTimer m_DayTimer;
    CSceneLoadingWorker m_Worker;
    std::vector<std::unique_ptr<CScene>> m_arrOwnedScenes;
};
