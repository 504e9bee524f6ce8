#pragma once
// The camera tests' world: the configuration kept and restored, a stepped game clock, a
// blank map of 8 x 8 blocks (32 units a side) whose ground the test shapes, a scene on it,
// box-shaped scene objects registered in the CRID table and the local player.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/time/GameClock.h"
#include "system/actor/ActorAttrib.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/tests/input/test_checker.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "vantor/Bounds.h"
#include "win32/clock.h"

namespace camtest
{
// The user interface's configuration, restored at the end.
class UIConfigScope
{
public:
    UIConfigScope() : m_saved(g_CfgMirvane.m_UI), m_renderMU(g_CfgMirvane.m_Graphic.r_RenderMU) {}
    ~UIConfigScope()
    {
        g_CfgMirvane.m_UI = m_saved;
        g_CfgMirvane.m_Graphic.r_RenderMU = m_renderMU;
    }
    UIConfigScope(const UIConfigScope&) = delete;
    UIConfigScope& operator=(const UIConfigScope&) = delete;

private:
    SConfigUI m_saved;
    BOOL m_renderMU;
};

// A game clock on the frozen system clock: Step takes one display frame of that length.
struct CameraClock
{
    CameraClock()
    {
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.Run();
        clock.PassDisplay();
    }
    ~CameraClock() { plat::ResetClock(); }
    CameraClock(const CameraClock&) = delete;
    CameraClock& operator=(const CameraClock&) = delete;
    void Step(float seconds)
    {
        plat::AdvanceClock(static_cast<uint64_t>(seconds * 1000.0f + 0.5f));
        clock.PassDisplay();
    }
    float Now() const { return clock.GetAppTime(); }
    CGameClock clock;
};

// Ground from a function of (x, z).
class ShapedGround : public CGameMap
{
public:
    ShapedGround() { EXPECT_EQ(BuildBlank(8, nullptr), S_OK); }
    float GetAltitude(float x, float z, DWORD) override { return ground(x, z); }
    std::function<float(float, float)> ground = [](float, float) { return 0.0f; };
};

// A box of the world: hit by points inside it and by segments crossing it.
class BoxObj : public systest::TestSceneObj
{
public:
    BoxObj(int16_t type, const SBoundBox& box, int seeThrough) : TestSceneObj(type), m_box(box)
    {
        m_Attrib.m_bAlphaBuilding = seeThrough;
        m_pAttrib = &m_Attrib;
        const D3DXVECTOR3 base((box.vMin.x + box.vMax.x) / 2, box.vMin.y, (box.vMin.z + box.vMax.z) / 2);
        SetPos(base.x, base.y, base.z, 0);
        m_fBoxHeight = box.vMax.y - box.vMin.y;
    }
    ~BoxObj() override { m_pAttrib = nullptr; }
    BoxObj(const BoxObj&) = delete;
    BoxObj& operator=(const BoxObj&) = delete;
    int IsHitMe(const D3DXVECTOR3& p) const override { return m_box.IsContain(p); }
    int IsHitMe(const VANTORSEGMENT& seg) const override { return m_box.IsBound(seg); }
    using TestSceneObj::IsHitMe;
    float GetHeight() const override { return m_fBoxHeight; }

private:
    SBoundBox m_box;
    SActorAttrib m_Attrib;
    float m_fBoxHeight = 0.0f;
};

class World
{
public:
    World() : mode(CODE_WORKMODE_CLIENT) { scene.SetIdentity(7, &map); }
    ~World()
    {
        for (DWORD i = 0; i < map.GetNumBlocks(); ++i) map.GetBlock(i)->GetObjChain().clear();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A box registered under a CRID and listed in the blocks of the given points.
    BoxObj& Box(int16_t type, D3DXVECTOR3 lo, D3DXVECTOR3 hi, int seeThrough, std::vector<D3DXVECTOR3> in)
    {
        SBoundBox box;
        box.AddPoint(lo);
        box.AddPoint(hi);
        auto obj = std::make_unique<BoxObj>(type, box, seeThrough);
        // Each kind registers in its own id range.
        const DWORD base[] = {0u, CCRIDTable::kSceneBase, CCRIDTable::kClientBase};
        const DWORD crid = base[GetCRTypeByObjType(type)] + 500 + static_cast<DWORD>(objects.size());
        EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(obj.get(), crid), S_OK);
        for (const D3DXVECTOR3& p : in) map.GetSafeBlock(p.x, p.z)->GetObjChain().push_back(obj.get());
        objects.push_back(std::move(obj));
        return *objects.back();
    }
    // The local player: a small box standing at p.
    BoxObj& Player(D3DXVECTOR3 p)
    {
        BoxObj& player = Box(1100, p - D3DXVECTOR3(0.3f, 0, 0.3f), p + D3DXVECTOR3(0.3f, 1.8f, 0.3f), 0, {});
        checker.SetCurrentPlayerCRID(player.GetCRID());
        return player;
    }

    systest::SceneRunModeScope mode;
    ShapedGround map;
    CScene scene;
    systest::TestChecker checker;
    std::vector<std::unique_ptr<BoxObj>> objects;
};

inline float Dist(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace camtest
