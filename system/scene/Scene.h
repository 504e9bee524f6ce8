#pragma once
// One loaded scene: its game map and its scene objects by kind. For now the identity, the
// map and the object operations in their least form; loading joins with the scene's own
// code.

#include <cstdint>
#include <memory>
#include <utility>

#include "system/command/SceneObjPtrMng.h"
#include "system/scene/GameMap.h"
#include "system/scene/MapLink.h"
#include "win32/types.h"

class CSceneObj;

class CScene
{
public:
    CScene() = default;
    virtual ~CScene() = default;
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    // Identity and map of a scene made without a map file (the map is not owned).
    void SetIdentity(DWORD sceneID, CGameMap* map)
    {
        m_dwSceneID = sceneID;
        m_pMap = map;
    }
    DWORD GetSceneID() const { return m_dwSceneID; }
    // The instance scene's id; for now the scene id.
    DWORD GetFuBenSceneID() const { return m_dwSceneID; }
    CGameMap* GetMap() const { return m_pMap; }
    // The map file's name; empty without scene attributes (none are kept yet).
    const char* GetMapName() const { return ""; }
    // The scene's map links (owned), or null when the map has none.
    CMapLinkMng* GetMapLinkMng() const { return m_pMapLinkMng.get(); }
    void SetMapLinkMng(std::unique_ptr<CMapLinkMng> links) { m_pMapLinkMng = std::move(links); }

    // The object of the CRID enters the scene (leaving the one it was in): linked, put on
    // the map and sorted into the active or inactive manager. E_FAIL for no object, no map or
    // a dead object; a negative PutToMap is returned.
    virtual HRESULT AttachObj(DWORD crid, ECurrentState state);
    // Takes the object out of its manager and the map and unlinks it; the result of
    // OutFromMap. E_FAIL for no object or no map.
    HRESULT DetachObj(DWORD crid);
    // Moves an attached object between the active and the inactive manager.
    virtual HRESULT ActiveObj(DWORD crid, int bActive);

    CSceneObjPtrMng& GetDynamicObjMng() { return m_mngDynamic; }
    CSceneObjPtrMng& GetInactivedObjMng() { return m_mngInactive; }
    int IsActive() const { return m_nActivePlayers > 0 ? 1 : 0; }
    void SetActive(int b) { m_nActivePlayers = b ? 1 : 0; }

    // Calls fn(CSceneObj*) for every object of the scene.
    template <class Fn>
    void ForEachObj(Fn&& fn) const
    {
        for (const CSceneObjPtrMng* mng : {&m_mngDynamic, &m_mngInactive})
            for (const auto& entry : mng->GetMap())
                if (entry.second) fn(entry.second);
    }

private:
    DWORD m_dwSceneID = 0xFFFFFFFFu;
    CGameMap* m_pMap = nullptr;
    int32_t m_nActivePlayers = 0;
    std::unique_ptr<CMapLinkMng> m_pMapLinkMng;
    CSceneObjPtrMng m_mngDynamic;
    CSceneObjPtrMng m_mngInactive;
};
