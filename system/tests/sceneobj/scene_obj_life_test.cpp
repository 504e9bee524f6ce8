#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "system/config/SystemConfig.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/tests/input/test_checker.h"
#include "test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

// Records the bodies it is asked to make.
class LifeObj : public TestSceneObj
{
public:
    explicit LifeObj(int16_t type = 1100) : TestSceneObj(type) {}
    HRESULT CreateBody(ENUM_UNITDEATHMODE mode) override
    {
        bodies.push_back(static_cast<int>(mode));
        return S_OK;
    }
    std::vector<int> bodies;
};

struct SteppedClock
{
    SteppedClock()
    {
        plat::FreezeClock();
        CGameClock::RestartTimeBaseForTest();  // times from 0 whatever ran before
        clock.StartAppClock(1);
        clock.Run();
        clock.PassLogicFrame();
        clock.PassDisplay();
    }
    ~SteppedClock() { plat::ResetClock(); }
    // Advances the time and takes one logic and one display frame of that length.
    void Step(float seconds)
    {
        plat::AdvanceClock(static_cast<uint64_t>(seconds * 1000.0f + 0.5f));
        clock.PassLogicFrame();
        clock.PassDisplay();
    }
    CGameClock clock;
};

struct FadeTimes
{
    FadeTimes(float in, float out)
        : m_in(g_CfgMirvane.m_Graphic.r_LoadedObjFadeInTime), m_out(g_CfgMirvane.m_Graphic.r_LoadedObjFadeOutTime)
    {
        g_CfgMirvane.m_Graphic.r_LoadedObjFadeInTime = in;
        g_CfgMirvane.m_Graphic.r_LoadedObjFadeOutTime = out;
    }
    ~FadeTimes()
    {
        g_CfgMirvane.m_Graphic.r_LoadedObjFadeInTime = m_in;
        g_CfgMirvane.m_Graphic.r_LoadedObjFadeOutTime = m_out;
    }
    float m_in, m_out;
};

TEST(SceneObjLife, BuildReleasesFirstAndASecondReleaseIsReported)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::ErrorLogCapture log;
    TestSceneObj obj(1150);
    ASSERT_EQ(obj.Build(), S_OK);
    EXPECT_TRUE(obj.IsBuilt());
    EXPECT_TRUE(obj.IsPlayerObj());
    ASSERT_NE(obj.GetObjAttrib(), nullptr);
    obj.GetObjAttrib()->m_dwLevel = 9;
    ASSERT_EQ(obj.Build(), S_OK);  // released first: a fresh attribute record
    EXPECT_EQ(obj.GetObjAttrib()->m_dwLevel, 0u);

    obj.SetExcelID(77, 0);
    obj.Release();
    EXPECT_FALSE(obj.IsBuilt());
    EXPECT_EQ(obj.GetCmdCache(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    obj.Release();
    const auto texts = log.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(
        texts[0].find("CSceneObj::Release(): 在删除一个没有被创建过的对象，或者这个对象已经被删除过了(ExcelID = 77)"),
        std::string::npos);
    EXPECT_FALSE(obj.IsBuilt());
}

TEST(SceneObjLife, DyingLastsTwoSecondsThenTheObjectDiesAndWaitsThreeFrames)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    SteppedClock time;
    CSceneMng mng;
    systest::TestChecker checker;
    auto* obj = new LifeObj;
    g_CRTable.AddCmdReceiver_TypeClient_GenID(obj);
    const DWORD crid = obj->GetCRID();
    checker.SetBeSelectUnitCRID(crid);
    checker.SetBeActiveUnitCRID(crid);
    obj->SetDyingState(1);
    for (int frame = 0; frame < 3; ++frame)
    {
        time.Step(0.5f);
        obj->ClientLogic();
        obj->SetDyingState(1);  // already dying: the countdown goes on
        ASSERT_FALSE(obj->IsDead()) << frame;
    }
    time.Step(0.5f);
    obj->ClientLogic();
    EXPECT_TRUE(obj->IsDead());
    EXPECT_EQ(obj->bodies, std::vector<int>{0});
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), 0xFFFFFFFFu);
    // Hovering none leaves the hover to the checker's time-out.
    EXPECT_EQ(checker.GetBeActiveUnitCRID(), crid);
    ASSERT_EQ(mng.GetDeadObjMng().size(), 1u);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(obj->GetCRID()), nullptr);

    const int before = CSceneObj::GetAllNumSceneObjs();
    mng.DeadObjLogicFrame();
    mng.DeadObjLogicFrame();
    EXPECT_EQ(mng.GetDeadObjMng().size(), 1u);
    mng.DeadObjLogicFrame();  // the third frame lets it go
    EXPECT_TRUE(mng.GetDeadObjMng().empty());
    EXPECT_EQ(CSceneObj::GetAllNumSceneObjs(), before - 1);

    LifeObj plain;
    plain.DieAfter(3);
    EXPECT_FALSE(plain.DeadLogicTest());
    EXPECT_FALSE(plain.DeadLogicTest());
    EXPECT_TRUE(plain.DeadLogicTest());
    EXPECT_TRUE(plain.DeadLogicTest());
}

TEST(SceneObjLife, FadesFollowTheConfiguredTimes)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    struct Case
    {
        float outTime;
        float rate;
    } cases[] = {{0.5f, -2.0f}, {0.0f, -0.2f}, {20000.0f, -0.2f}, {4.0f, -0.25f}};
    for (const Case& c : cases)
    {
        FadeTimes times(1.0f, c.outTime);
        LifeObj obj(1000);
        obj.FadeOut();
        EXPECT_TRUE(obj.IsFadeOut());
        EXPECT_EQ(obj.GetFadeAlpha(), 1.0f);
        SteppedClock time;
        time.Step(0.25f);
        obj.FadeFrameMove();
        EXPECT_FLOAT_EQ(obj.GetFadeAlpha(), 1.0f + c.rate * 0.25f) << c.outTime;
    }

    FadeTimes times(2.0f, 0.5f);
    SteppedClock time;
    LifeObj out(1000);
    out.FadeOut();
    time.Step(0.25f);
    out.FadeFrameMove();
    EXPECT_FALSE(out.IsDead());
    out.FadeIn();  // continues from the current alpha
    EXPECT_FLOAT_EQ(out.GetFadeAlpha(), 0.5f);
    EXPECT_TRUE(out.IsFadeIn());
    time.Step(0.5f);
    out.FadeFrameMove();
    EXPECT_FLOAT_EQ(out.GetFadeAlpha(), 0.75f);

    LifeObj in(2000);
    in.FadeIn();
    EXPECT_FLOAT_EQ(in.GetFadeAlpha(), 0.1f);

    LifeObj gone(1000);
    gone.FadeOut();
    time.Step(0.3f);
    gone.FadeFrameMove();
    time.Step(0.3f);
    gone.FadeFrameMove();
    EXPECT_TRUE(gone.IsDead());
    EXPECT_FALSE(gone.IsFadeOut());

    LifeObj item(2012);  // receiver type 0: never fades
    item.FadeOut();
    item.FadeIn();
    EXPECT_FALSE(item.IsFadeOut());
    EXPECT_FALSE(item.IsFadeIn());

    LifeObj hidden(1000);
    hidden.SetVisibled(0);
    hidden.FadeOut();
    EXPECT_TRUE(hidden.IsDead());
    EXPECT_EQ(hidden.bodies, std::vector<int>{3});
}

// A scene over a blank map of n x n blocks.
struct MapScene
{
    explicit MapScene(DWORD n)
    {
        EXPECT_EQ(map.BuildBlank(n, &scene), S_OK);
        scene.SetIdentity(5, &map);
    }
    CGameMap map;
    CScene scene;
};

TEST(SceneObjLife, ActivationMovesTheObjectBetweenItsBlockLists)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    MapScene world(2);
    LifeObj obj;
    obj.SetPos(5.0f, 0.0f, 1.0f, 0);
    obj.SetScene(&world.scene);
    ASSERT_EQ(obj.PutToMap(&world.map, ECurrentState{}), S_OK);
    CMapBlock* block = world.map.GetBlock(1);
    ASSERT_EQ(block->GetObjChain().size(), 1u);
    EXPECT_EQ(obj.GetMBID(), 1u);
    EXPECT_EQ(obj.GetCurrentMU(), world.map.GetMU(5, 1));

    obj.SetActived(1);  // no change
    EXPECT_EQ(block->GetObjChain().size(), 1u);
    obj.SetActived(0);
    EXPECT_FALSE(obj.IsActived());
    EXPECT_TRUE(block->GetObjChain().empty());
    EXPECT_EQ(block->GetInactiveNPCChain().size(), 1u);
    obj.SetActived(1);
    EXPECT_TRUE(obj.IsActived());
    EXPECT_EQ(block->GetObjChain().size(), 1u);
    EXPECT_TRUE(block->GetInactiveNPCChain().empty());

    // A recorded block the map does not have and a position off the map: nothing changes.
    obj.GetMBInfo().ResetCount(1);
    obj.GetMBInfo().SetMBID(0, 99);
    obj.SetPos(50.0f, 0.0f, 50.0f, 0);
    obj.SetActived(0);
    EXPECT_TRUE(obj.IsActived());

    EXPECT_EQ(obj.OutFromMap(&world.map), S_OK);
    EXPECT_EQ(obj.GetMBInfo().GetCount(), 0);
    EXPECT_EQ(obj.GetCurrentMU(), nullptr);
    EXPECT_EQ(obj.PutToMap(nullptr, ECurrentState{}), E_FAIL);
    EXPECT_EQ(obj.OutFromMap(nullptr), E_FAIL);
}

TEST(SceneObjLife, KillsInASceneDropAndDeleteItsArea)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    LifeObj a(1000), b(1000), c(1000);
    g_CRTable.AddCmdReceiver_TypeGS_GenID(&a, 3);
    g_CRTable.AddCmdReceiver_TypeGS_GenID(&b, 3);
    g_CRTable.AddCmdReceiver_TypeGS_GenID(&c, 4);
    ASSERT_NE(g_CRTable.GetSceneArea(3), nullptr);

    CSceneObj::KillObj(0x7FFFFFFFu, 1);  // unknown: nothing
    CSceneObj::KillObjInScene(3, 2);
    EXPECT_TRUE(a.IsDead());
    EXPECT_TRUE(b.IsDead());
    EXPECT_FALSE(c.IsDead());
    EXPECT_TRUE(a.bodies.empty());  // servers make no bodies
    EXPECT_EQ(g_CRTable.GetSceneArea(3), nullptr);
    EXPECT_FALSE(a.DeadLogicTest());

    CSceneObj::KillObj(c.GetCRID(), 1);
    EXPECT_TRUE(c.IsDead());
    CSceneObj::KillAllObj(1);
    EXPECT_TRUE(g_CRTable.GetApSceneAreas().empty());
}

TEST(SceneObjLife, InvisibleObjectsFrameMoveAtTheConfiguredInterval)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    SteppedClock time;
    time.Step(5.0f);
    LifeObj obj;
    EXPECT_TRUE(obj.CheckPassInvisibleFrameMove());
    obj.SetVisibled(0);
    EXPECT_TRUE(obj.CheckPassInvisibleFrameMove());
    time.Step(0.5f);
    EXPECT_FALSE(obj.CheckPassInvisibleFrameMove());
    time.Step(0.5f);
    EXPECT_TRUE(obj.CheckPassInvisibleFrameMove());
    EXPECT_FALSE(obj.CheckPassInvisibleFrameMove());
}
}  // namespace
