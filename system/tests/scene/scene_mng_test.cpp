#include "system/scene/SceneMng.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "../sceneobj/test_scene_obj.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/scene/Scene.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"

namespace
{
using systest::SceneRunModeScope;

// A server manager whose scenes are plain scenes: the build gives them an identity and
// answers `buildResult`.
class ServerMng : public CSceneMng
{
public:
    struct Built
    {
        DWORD sceneID, copySceneID;
        uint8_t index;
    };
    CScene* NewServerScene() override { return makes ? new CScene : nullptr; }
    HRESULT BuildServerScene(CScene* scene, DWORD sceneID, DWORD copySceneID, uint8_t index) override
    {
        built.push_back({sceneID, copySceneID, index});
        loadingSeen = GetLoadingSceneID();
        if (SUCCEEDED(buildResult)) scene->SetIdentity(sceneID, nullptr);
        return buildResult;
    }
    bool makes = true;
    HRESULT buildResult = S_OK;
    DWORD loadingSeen = 0;
    std::vector<Built> built;
};

TEST(SceneMng, SlotsAndTheCurrentSceneOnlyWhenBuilt)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CSceneMng mng;
    EXPECT_EQ(mng.GetScene(0), nullptr);
    EXPECT_EQ(mng.IsHaveScene(), 0);
    EXPECT_EQ(mng.IsHaveSceneIsLoading(), 0);
    ASSERT_EQ(mng.Build(3), S_OK);
    EXPECT_EQ(mng.IsHaveScene(), 1);
    EXPECT_EQ(mng.GetCurrentSceneIndex(), CSceneMng::kNoScene);
    EXPECT_EQ(mng.SetScene(3, nullptr), E_FAIL);

    CScene building;  // not built yet
    ASSERT_EQ(mng.SetScene(2, &building), S_OK);
    mng.SetCurrentSceneIndex(2);
    EXPECT_EQ(mng.IsCurrentLoaded(), 1);
    EXPECT_EQ(mng.GetCurrentScene(), nullptr);
    EXPECT_EQ(mng.GetCurrentSceneUnsafe(), &building);
    building.SetIdentity(5, nullptr);
    EXPECT_EQ(mng.GetCurrentScene(), &building);
    mng.SetCurrentSceneIndex(7);
    EXPECT_EQ(mng.GetCurrentSceneUnsafe(), nullptr);

    // The first registration of an id stays.
    CScene other;
    mng.SetShortcutToScene(5, &building);
    mng.SetShortcutToScene(5, &other);
    EXPECT_EQ(mng.FindSceneByID(5), &building);
    mng.DeleteScene(5);  // not made by the manager: only the entry goes
    EXPECT_EQ(mng.FindSceneByID(5), nullptr);
    EXPECT_EQ(building.IsBuilt(), 1);

    // A logic frame empties the slots of scenes that are not built.
    CScene empty;
    ASSERT_EQ(mng.SetScene(0, &empty), S_OK);
    mng.LogicFrame();
    EXPECT_EQ(mng.GetScene(0), nullptr);
    EXPECT_EQ(mng.GetScene(2), &building);
}

TEST(SceneMng, PoolsHaveTheirWorkingLengthAndAreTrimmedPastTheLimit)
{
    CSceneMng mng;
    const SMapPoolPointer* pools = mng.GetMapPoolPointer();
    EXPECT_EQ(pools->pBTNodePool->GetLength(), 512u);
    EXPECT_EQ(pools->pBTLeafPool->GetLength(), 512u);
    EXPECT_EQ(pools->pMBChainPool->GetLength(), 1024u);
    EXPECT_EQ(GetGlb_BoundTreeNodePool(), pools->pBTNodePool);
    EXPECT_EQ(GetGlb_BoundTreeLeafPool(), pools->pBTLeafPool);

    pools->pMBChainPool->Increase(1);
    pools->pBTLeafPool->Increase(600);
    mng.AttachObjToDeadObjMng(nullptr);
    EXPECT_EQ(pools->pMBChainPool->GetLength(), 0u);
    EXPECT_EQ(pools->pBTNodePool->GetLength(), 512u);
    EXPECT_EQ(pools->pBTLeafPool->GetLength(), 0u);
}

TEST(SceneMng, DeadObjectsAreQueuedOnceAndGoWithTheManager)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    struct DyingObj : systest::TestSceneObj
    {
        explicit DyingObj(int* gone) : m_pGone(gone) {}
        ~DyingObj() override { ++*m_pGone; }
        int* m_pGone;
    };
    int gone = 0;
    {
        CSceneMng mng;
        auto* obj = new DyingObj(&gone);
        ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(obj), 0xFFFFFFFFu);
        const DWORD crid = obj->GetCRID();
        obj->DieAfter(2);
        mng.AttachObjToDeadObjMng(obj);
        mng.AttachObjToDeadObjMng(obj);  // once only
        EXPECT_EQ(mng.GetDeadObjMng().size(), 1u);
        EXPECT_EQ(g_CRTable.GetCmdReceiver(crid), nullptr);
        mng.DeadObjLogicFrame();
        EXPECT_EQ(gone, 0);
        auto* waiting = new DyingObj(&gone);
        waiting->DieAfter(50);
        mng.AttachObjToDeadObjMng(waiting);
        mng.DeadObjLogicFrame();
        EXPECT_EQ(gone, 1);
        EXPECT_EQ(mng.GetDeadObjMng().size(), 1u);
    }
    EXPECT_EQ(gone, 2);  // the one still waiting went with the manager
}

TEST(SceneMng, ServerLoadsCheckTheirRangeAndSlots)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::ErrorLogCapture capture;
    ServerMng mng;
    EXPECT_EQ(mng.ServerLoadScene(uint8_t{0}, 5), E_FAIL);  // not built
    ASSERT_EQ(mng.Build(2), S_OK);
    EXPECT_EQ(mng.ServerLoadScene(uint8_t{2}, 5), E_FAIL);
    EXPECT_EQ(mng.ServerLoadScene(uint8_t{0}, 1000000001u), E_FAIL);
    ASSERT_EQ(mng.ServerLoadScene(uint8_t{1}, 1000000000u), S_OK);
    EXPECT_EQ(mng.loadingSeen, 1000000000u);
    EXPECT_EQ(mng.IsHaveSceneIsLoading(), 0);
    EXPECT_EQ(mng.FindSceneByID(1000000000u), mng.GetScene(1));

    uint8_t index = 9;
    ASSERT_EQ(mng.ServerLoadScene(7, 2500, &index), S_OK);  // a copy scene: under its copy id
    EXPECT_EQ(index, 0);
    EXPECT_EQ(mng.FindSceneByID(2500), mng.GetScene(0));
    EXPECT_EQ(mng.ServerLoadScene(8, 0, &index), E_FAIL);
    ASSERT_EQ(capture.Lines().size() >= 1, true);
    bool reported = false;
    for (const std::string& line : capture.Lines())
        reported |= line.find("Error: CSceneMng::ServerLoadScene(), not enough index to assign for Scene(ID=8)!") !=
                    std::string::npos;
    EXPECT_TRUE(reported);

    // A scene whose build fails leaves no entry behind; one that builds is found by its copy id.
    mng.buildResult = E_OUTOFMEMORY;
    EXPECT_EQ(mng.NewServerLoadScene(3001, 30), E_OUTOFMEMORY);
    EXPECT_EQ(mng.FindSceneByID(3001), nullptr);
    EXPECT_TRUE(mng.GetSceneMap().find(3001) == mng.GetSceneMap().end());
    mng.buildResult = S_OK;
    ASSERT_EQ(mng.NewServerLoadScene(3001, 30), S_OK);
    ASSERT_NE(mng.FindSceneByID(3001), nullptr);
    EXPECT_EQ(mng.built.back().index, 3001 & 0xFF);
    EXPECT_EQ(mng.NewServerLoadScene(3002, 3001), E_FAIL);  // taken
    EXPECT_EQ(mng.UnloadServerScene(3001, 0), S_OK);
    EXPECT_EQ(mng.FindSceneByID(3001), nullptr);

    mng.makes = false;
    EXPECT_EQ(mng.UnloadScene(0, 0), S_OK);  // released, still in its slot
    EXPECT_EQ(mng.GetScene(0)->IsBuilt(), 0);
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    EXPECT_EQ(mng.ServerLoadScene(uint8_t{0}, 5), E_FAIL);  // off a server
}

TEST(SceneMng, TheDayStartsAtTheLocalTimeScaledByTheTimeFactor)
{
    plat::TestClock clock;
    std::tm tm{};
    plat::LocalTime(plat::Time(), &tm);
    const int seconds = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    const DWORD savedFactor = gFormulaParaSet.GameTimeSpeed;
    for (DWORD factor : {0u, 3u})
    {
        gFormulaParaSet.GameTimeSpeed = factor;
        CSceneMng mng;
        ASSERT_EQ(mng.Build(1), S_OK);
        const float scaled = factor ? static_cast<float>((seconds * static_cast<int>(factor)) % 86400) : seconds;
        EXPECT_EQ(mng.GetDayTimer().GetPeriod(), 86400.0f);
        EXPECT_EQ(mng.GetDayTimer().GetCurrent(), scaled) << factor;
        EXPECT_EQ(mng.GetDayTimer().GetSpeed(), factor ? static_cast<float>(factor) : 1.0f);
        EXPECT_EQ(mng.GetDayTimer().IsStopped(), 0);
    }
    gFormulaParaSet.GameTimeSpeed = savedFactor;
}

TEST(CycleTimer, SetAndAdvanceWrapOrStopAtTheEnd)
{
    plat::TestClock clock;
    struct Case
    {
        int loop;
        float set;
        float held;
        float advance;
        float after;
        int stopped;
    };
    const Case cases[] = {
        {1, 90000.0f, 3600.0f, 86000.0f, 3200.0f, 0},
        {1, 500.0f, 500.0f, 10.0f, 510.0f, 0},
        {0, 90000.0f, 86400.0f, 0.0f, 86400.0f, 0},
        {0, 86000.0f, 86000.0f, 401.0f, 86400.0f, 1},
        {1, -1.0f, 0.0f, 0.0f, 0.0f, 0},  // a negative value changes nothing
    };
    for (const Case& c : cases)
    {
        SCycleTimer timer;
        EXPECT_EQ(timer.IsStopped(), 1);
        timer.Advance(10.0f);  // stopped: nothing
        EXPECT_EQ(timer.GetCurrent(), 0.0f);
        timer.Start(86400.0f, c.loop);
        timer.SetCurrent(c.set);
        EXPECT_EQ(timer.GetCurrent(), c.held) << c.set;
        timer.Advance(c.advance);
        EXPECT_EQ(timer.GetCurrent(), c.after) << c.set;
        EXPECT_EQ(timer.IsStopped(), c.stopped) << c.set;
        EXPECT_FLOAT_EQ(timer.GetRatio(), c.after / 86400.0f);
    }
    SCycleTimer timer;
    timer.Start(-1.0f, 0);
    EXPECT_EQ(timer.IsStopped(), 1);
}

TEST(CycleTimer, UpdateAdvancesByTheTicksAndByTheNewCountAfterAWrap)
{
    plat::TestClock clock;
    plat::SetTickCount(0x100000000ull - 1000);
    SCycleTimer timer;
    timer.Start(86400.0f, 1);
    timer.SetSpeed(2.0f);
    plat::AdvanceClock(500);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetCurrent(), 1.0f);
    plat::AdvanceClock(1000);  // the 32-bit tick count wraps to 500
    ASSERT_EQ(GetTickCount(), 500u);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetCurrent(), 2.0f);
}
}  // namespace
