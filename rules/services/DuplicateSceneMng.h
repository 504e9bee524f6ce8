#pragma once
// The pools of duplicate scenes: for every duplicate-room index the scenes of the copies
// that exist, each free or in use. Rooms add their scenes when they are created; the
// competition manager takes a scene from the front of a pool and gives it back.

#include <cstdint>
#include <list>
#include <map>
#include <memory>

#include "win32/types.h"

struct SDuplicateScene
{
    uint32_t dwSceneID;
    uint32_t dwInUse;
};

// One pool: free entries at the front, taken ones moved to the back.
class CDuplicateSceneMng
{
public:
    static constexpr DWORD NO_SCENE = 0xFFFFFFFFu;

    // The front entry's scene when it is free, else NO_SCENE; no other entry is looked at.
    DWORD GetFreeSceneId() const;
    // Marks the first free entry of the scene in use and moves the front entry to the back:
    // 1, or 0 when the scene has no free entry.
    int TakeFreeScene(DWORD sceneID);
    // The scene's entry (a new one when it has none) becomes free and goes to the front; 1.
    int PutFreeScene(DWORD sceneID);
    // Whether the pool holds an entry of the scene.
    bool HasScene(DWORD sceneID) const;

    const std::list<SDuplicateScene>& GetScenes() const { return m_Scenes; }

private:
    std::list<SDuplicateScene> m_Scenes;
};

class CKVAllDuplicateSceneMng
{
public:
    CKVAllDuplicateSceneMng() = default;
    ~CKVAllDuplicateSceneMng() = default;
    CKVAllDuplicateSceneMng(const CKVAllDuplicateSceneMng&) = delete;
    CKVAllDuplicateSceneMng& operator=(const CKVAllDuplicateSceneMng&) = delete;

    static CKVAllDuplicateSceneMng& GetKVAllDuplicateSceneMng() { return m_instance; }

    // Puts a created duplicate room's scene into the pool of its index as free, the pool
    // made when missing; a scene the pool holds already is reported and left as it is. 1.
    int AddDuplicateScene(unsigned int index, DWORD sceneID);
    // The pool of the index, or null.
    CDuplicateSceneMng* GetDuplicateSceneMng(unsigned int index) const;
    // Frees every pool.
    void Clear() { m_Pools.clear(); }

private:
    static CKVAllDuplicateSceneMng m_instance;
    std::map<unsigned int, std::unique_ptr<CDuplicateSceneMng>> m_Pools;
};
