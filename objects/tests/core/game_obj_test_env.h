#pragma once
// The test ground of the game objects: a run mode with its CRID table, a blank map of
// N x N blocks in a scene, objects placed on it and registered, and a frozen game clock
// whose frames the test steps.

#include <memory>
#include <vector>

#include "base/time/GameClock.h"
#include "objects/core/DynamicObj.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "win32/clock.h"

namespace objtest
{
class RunModeScope
{
public:
    explicit RunModeScope(ENUM_CODE_WORKMODE mode) : m_saved(g_SysGobals.nRunMode)
    {
        g_SysGobals.nRunMode = mode;
        g_CRTable.Release();
        if (mode == CODE_WORKMODE_SERVER)
            g_CRTable.BuildInServer();
        else
            g_CRTable.BuildInClient(4);
    }
    ~RunModeScope()
    {
        g_CRTable.Release();
        g_SysGobals.nRunMode = m_saved;
    }
    RunModeScope(const RunModeScope&) = delete;
    RunModeScope& operator=(const RunModeScope&) = delete;

private:
    int32_t m_saved;
};

// A dynamic object of a given type with its own radii.
class TestDynamicObj : public CDynamicObj
{
public:
    explicit TestDynamicObj(int16_t type = 1100, float hard = 0.25f, float soft = 0.4f) : m_fHard(hard), m_fSoft(soft)
    {
        m_nObjType = type;
        UpdateColumnRadius();
    }
    void UpdateColumnRadius() override
    {
        SetCircleRadius(m_HardCircle, m_fHard * GetRealScaling());
        SetCircleRadius(m_SoftCircle, m_fSoft * GetRealScaling());
    }
    void MarkPlayer() { SetPlayerObj(1); }
    void Kill() { SetLiving(0); }
    // Pushable by moving objects (the actor flag of real objects).
    int IsCanBePushed_Move(const CSceneObj* pusher) const override
    {
        return pushable ? 1 : CDynamicObj::IsCanBePushed_Move(pusher);
    }
    // Moves as battle units do.
    HRESULT StartMove(float x, float z, float dir, CGameWay* way, CGamePath* path, int flag) override
    {
        return MoveTo(x, z, dir, way, path, flag);
    }
    void StopMove(int) override { ++stops; }
    bool pushable = false;
    int aborts = 0;
    int stops = 0;
    void OnAbortMove() override
    {
        ++aborts;
        CDynamicObj::OnAbortMove();
    }

    float m_fHard, m_fSoft;
};

// A plain column (a tree-like obstacle) of a given type and hard radius.
class TestColumnObj : public CColumnObj
{
public:
    explicit TestColumnObj(int16_t type = 1000, float hard = 0.5f) : m_fHard(hard)
    {
        m_nObjType = type;
        UpdateColumnRadius();
    }
    void UpdateColumnRadius() override { SetCircleRadius(m_HardCircle, m_fHard * GetRealScaling()); }
    void Kill() { SetLiving(0); }
    using CColumnObj::IsNoBoundTestPair;

    float m_fHard;
};

// A client-mode world: a map of `blocks` x `blocks` blocks (4 units each), its scene and a
// frozen clock.
class World
{
public:
    explicit World(DWORD blocks = 4, ENUM_CODE_WORKMODE mode = CODE_WORKMODE_CLIENT) : m_mode(mode)
    {
        InitGlb_BoundTreePool(&m_nodes, &m_leaves);
        m_map.BuildBlank(blocks, &m_scene);
        m_scene.SetIdentity(1, &m_map);
        m_map.InitPathSearcher();
        // Every world's time starts at 0, whatever ran before it in the process: float steps
        // stay exact and timed checks do not depend on the order of the tests.
        CGameClock::RestartTimeBaseForTest();
        m_clock.StartAppClock(1);
        m_clock.PassLogicFrame();
        m_clock.PassDisplay();
    }
    ~World()
    {
        m_map.Release();
        InitGlb_BoundTreePool(nullptr, nullptr);
    }

    // Registers the object, puts it on the map at (x, z) and in the bound tree.
    template <class T>
    T* Place(T* obj, float x, float z)
    {
        PlaceSceneObj(obj, x, z);
        return obj;
    }
    // Place through the scene object alone: one function for every type, which the optimiser
    // cannot fold across types of different sizes (GCC's array-bounds warning at -O2).
    void PlaceSceneObj(CSceneObj* obj, float x, float z)
    {
        if (CSceneObj::IsServer())
            g_CRTable.AddCmdReceiver_TypeGS_GenID(obj, 0);
        else
            g_CRTable.AddCmdReceiver_TypeClient_GenID(obj);
        obj->SetScene(&m_scene);
        obj->SetPos(x, z, 1);
        obj->PutToMap(&m_map, static_cast<ECurrentState>(2));
        obj->AttachToBoundTree();
        if (auto* dyn = dynamic_cast<CDynamicObj*>(obj)) dyn->OnArrived();
    }
    // Advances the clock by `ms` and takes one logic frame of that length.
    void Step(uint64_t ms)
    {
        m_frozen.Advance(ms);
        m_clock.PassLogicFrame();
    }

    // Advances the clock by `ms` and takes one display frame of that length.
    void StepDisplay(uint64_t ms)
    {
        m_frozen.Advance(ms);
        m_clock.PassDisplay();
    }

    CGameMap& Map() { return m_map; }
    CScene& Scene() { return m_scene; }

    // Takes the objects the builder made out of the scene and frees them.
    void DeleteBuiltObjs(CObjBuilder& builder)
    {
        m_scene.ApplyInsertAndRemoveInMng();
        std::vector<CSceneObj*> built;
        m_scene.ForEachObj(
            [&](CSceneObj* obj)
            {
                if (obj->IsDynamicCreated()) built.push_back(obj);
            });
        for (CSceneObj* obj : built)
        {
            m_scene.DetachObj(obj->GetCRID());
            m_scene.ApplyInsertAndRemoveInMng();
            builder.DeleteObj(obj);
        }
    }

private:
    RunModeScope m_mode;
    plat::TestClock m_frozen;
    CBoundTreeNodePool m_nodes;
    CBoundTreeLeafPool m_leaves;
    CScene m_scene;
    CGameMap m_map;
    CGameClock m_clock;
};
}  // namespace objtest
