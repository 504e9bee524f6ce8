#pragma once
// A scene object whose overridable parts the tests set (notify list, character id, init
// data, update-command data) and which records its level-ups and server positions; a
// builder that creates such objects and counts its calls; a guard of the run mode and the
// CRID table.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"

namespace systest
{
class TestSceneObj : public CSceneObj
{
public:
    explicit TestSceneObj(int16_t type = 1100) { m_nObjType = type; }

    CNotifyPlayerList* GetNotifyPlayerList() override { return hasNotifyList ? &notify : nullptr; }
    int GetCharacterID() const override { return characterID; }
    int GetInitData(void* data, DWORD* size) override
    {
        if (initResult < 0) return initResult;
        if (data && size && initData.size() <= *size) std::memcpy(data, initData.data(), initData.size());
        if (size) *size = static_cast<DWORD>(initData.size());
        return initResult;
    }
    HRESULT ServerFillUpdateCmd(WORD cmdID, void* data, WORD* size) override
    {
        if (cmdData.empty()) return CSceneObj::ServerFillUpdateCmd(cmdID, data, size);
        std::memcpy(data, cmdData.data(), cmdData.size());
        *size = static_cast<WORD>(cmdData.size());
        return S_OK;
    }
    void OnLevelUp() override { ++levelUps; }
    DWORD GetRelativeClientSceneID() const override { return relativeSceneID; }
    void SetLastServerPos(float x, float y, float z) override { lastServerPos = {x, y, z}; }
    // Objects put on a map also join its bound tree, so that searches find them.
    HRESULT PutToMap(CGameMap* map, ECurrentState state) override
    {
        const HRESULT hr = CSceneObj::PutToMap(map, state);
        treeMap = map;
        if (SUCCEEDED(hr)) AttachToBoundTree();
        return hr;
    }
    HRESULT OutFromMap(CGameMap* map) override
    {
        DetachFromBoundTree();
        return CSceneObj::OutFromMap(map);
    }
    void* GetBTLeaf() const override { return btLeaf; }
    void SetBTLeaf(void* leaf) override { btLeaf = static_cast<CBoundTreeLeaf*>(leaf); }
    int AttachToBoundTree() override
    {
        if (!treeMap || !treeMap->GetBoundTree()) return E_FAIL;
        if (btLeaf) return S_OK;  // a scene attaching the object again finds it in the tree
        return treeMap->GetBoundTree()->AttachUnit(this, treeMap) ? S_OK : E_FAIL;
    }

    void MarkPlayer() { SetPlayerObj(1); }
    void SetBoundBoxForTest(const SBoundBox& box) { m_BoundBox = box; }
    using CSceneObj::AddNetCmd;
    using CSceneObj::AddProp;

    bool hasNotifyList = false;
    CNotifyPlayerList notify;
    int characterID = -1;
    int initResult = 0;
    std::string initData;
    std::string cmdData;
    int levelUps = 0;
    DWORD relativeSceneID = 0xFFFFFFFFu;
    std::vector<float> lastServerPos;
    CBoundTreeLeaf* btLeaf = nullptr;
    CGameMap* treeMap = nullptr;  // the map whose tree AttachToBoundTree joins
};

class TestObjBuilder : public CObjBuilder
{
public:
    void DeleteObj(CSceneObj* obj) override
    {
        ++deleted;
        delete obj;
    }
    HRESULT NewObj(CSceneObj*& obj, int type) override
    {
        ++newObjCalls;
        if (FAILED(newObjResult) || makesNothing) return newObjResult;
        obj = new TestSceneObj(static_cast<int16_t>(type));
        return S_OK;
    }
    HRESULT NewHero(CSceneObj*& obj, SHeroAttrib*, int) override
    {
        ++newHeroCalls;
        obj = new TestSceneObj(1151);
        return S_OK;
    }

    int newObjCalls = 0;
    int newHeroCalls = 0;
    int deleted = 0;
    HRESULT newObjResult = S_OK;
    bool makesNothing = false;  // NewObj answers its result without an object
};

// Sets the run mode and builds the CRID table for it; restores both at the end.
class SceneRunModeScope
{
public:
    explicit SceneRunModeScope(ENUM_CODE_WORKMODE mode) : m_saved(g_SysGobals.nRunMode)
    {
        g_SysGobals.nRunMode = mode;
        g_CRTable.Release();
        if (mode == CODE_WORKMODE_SERVER)
            g_CRTable.BuildInServer();
        else if (mode == CODE_WORKMODE_CLIENT)
            g_CRTable.BuildInClient(4);
        else
            g_CRTable.BuildInEditor();
    }
    ~SceneRunModeScope()
    {
        g_CRTable.Release();
        g_SysGobals.nRunMode = m_saved;
    }
    SceneRunModeScope(const SceneRunModeScope&) = delete;
    SceneRunModeScope& operator=(const SceneRunModeScope&) = delete;

private:
    int32_t m_saved;
};
}  // namespace systest
