#pragma once
// The scene manager: the ids of the scene being loaded and of its instance copy (receivers
// read them when they register while a map loads on a server host), its scenes by id, the
// revival of dead objects and the scene-loading worker.

#include <list>
#include <map>

#include "system/scene/SceneLoadingWorker.h"
#include "win32/types.h"

class CScene;
class CSceneObj;

class CSceneMng
{
public:
    CSceneMng();
    virtual ~CSceneMng();
    CSceneMng(const CSceneMng&) = delete;
    CSceneMng& operator=(const CSceneMng&) = delete;

    DWORD GetLoadingSceneID() const { return m_dwLoadingSceneID; }
    DWORD GetLoadingCopySceneID() const { return m_dwLoadingCopySceneID; }
    void SetLoadingSceneID(DWORD sceneID, DWORD copySceneID)
    {
        m_dwLoadingSceneID = sceneID;
        m_dwLoadingCopySceneID = copySceneID;
    }

    // The scene of that id, or null. Scenes are not owned.
    CScene* FindSceneByID(DWORD sceneID) const;
    void AddScene(DWORD sceneID, CScene* scene) { m_mapScenes[sceneID] = scene; }
    void RemoveScene(DWORD sceneID) { m_mapScenes.erase(sceneID); }
    // Brings a dead object back to life; E_FAIL for null.
    HRESULT ReliveObj(CSceneObj* obj);
    CSceneLoadingWorker* GetLoadingWorker() { return &m_Worker; }
    // The scene the player is in (not owned), or null.
    CScene* GetCurrentScene() const { return m_pCurrentScene; }
    void SetCurrentScene(CScene* scene) { m_pCurrentScene = scene; }

    // Queues a dead object (once) and unregisters its CRID; DeadObjLogicFrame destroys the
    // objects whose dead-logic frames have run out. Objects still queued are destroyed with
    // the manager.
    void AttachObjToDeadObjMng(CSceneObj* obj);
    void DeadObjLogicFrame();
    const std::list<CSceneObj*>& GetDeadObjMng() const { return m_listDeadObjs; }

    // The first constructed manager; cleared when it is destroyed.
    static CSceneMng* m_pSceneMng;

private:
    DWORD m_dwLoadingSceneID = 0;
    DWORD m_dwLoadingCopySceneID = 0;
    std::map<DWORD, CScene*> m_mapScenes;
    CSceneLoadingWorker m_Worker;
    CScene* m_pCurrentScene = nullptr;
    std::list<CSceneObj*> m_listDeadObjs;
};
