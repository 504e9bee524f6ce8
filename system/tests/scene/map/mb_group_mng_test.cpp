#include "system/scene/map/MBGroupMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/tests/input/test_checker.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
// A part of N x N groups; every group has `count` objects at offset 1000 + group on the levels
// given.
std::vector<uint8_t> GroupPart(uint32_t version, uint32_t n, std::vector<int> levels = {0, 1, 2, 3}, uint16_t count = 2)
{
    kvtest::Bytes b;
    b.u32(version).u32(n);
    for (uint32_t g = 0; g < n * n; ++g)
        for (int l = 0; l < 4; ++l)
        {
            const bool on = std::find(levels.begin(), levels.end(), l) != levels.end();
            b.u16(on ? count : 0).u32(1000 + g);
        }
    return b.vec();
}

// Remembers how it was made to leave.
class GroupObj : public systest::TestSceneObj
{
public:
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        died = static_cast<int>(mode) * 10 + frames;
        return S_OK;
    }
    HRESULT FadeOut() override
    {
        ++fadedOut;
        return S_OK;
    }
    int died = 0;
    int fadedOut = 0;
};

class LoadingChecker : public systest::TestChecker
{
public:
    int IsChangeRoomLoading() override { return loading; }
    int loading = 1;
};

class MBGroups : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_CfgMirvane.m_Graphic;
        SetRadii({1, 1, 0, 0});
    }
    void TearDown() override
    {
        while (mng.GetLoadingWorker()->PopTask())
        {
        }
        g_CfgMirvane.m_Graphic = saved;
    }
    static void SetRadii(std::vector<int> r)
    {
        for (int l = 0; l < 4; ++l) g_CfgMirvane.m_Graphic.m_nVisibleDistSq[l] = r[l];
    }
    void Load(const std::vector<uint8_t>& bytes)
    {
        kvtest::Load(bytes,
                     [&](CBXArchive& ar)
                     {
                         groups.Load(nullptr, ar);
                         return 0;
                     });
    }
    // The (level, group) of the batch-load tasks queued since the last call.
    std::set<std::pair<int, int>> Tasks()
    {
        std::set<std::pair<int, int>> out;
        while (CSceneLoadingWorker::TaskPtr task = mng.GetLoadingWorker()->PopTask())
        {
            if (task->GetTaskType() != SCENE_WORKER_TASK_BATCH_LOAD_OBJS)
            {
                kinds.push_back(task->GetTaskType());
                continue;
            }
            const auto* t = static_cast<SBatchLoadObjsTask*>(task.get());
            EXPECT_EQ(t->m_dwOffset, 1000 + t->m_dwGroupKey1);
            EXPECT_EQ(t->m_dwNumObjs, 2u);
            EXPECT_EQ(t->m_bFadeIn, t->m_dwGroupKey0 < 3 ? 1 : 0);
            EXPECT_EQ(t->m_dwSceneID, 0xFFFFFFFFu);
            out.emplace(static_cast<int>(t->m_dwGroupKey0), static_cast<int>(t->m_dwGroupKey1));
        }
        return out;
    }
    static std::set<std::pair<int, int>> Square(int level, int n, int x0, int z0, int x1, int z1)
    {
        std::set<std::pair<int, int>> out;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) out.emplace(level, z * n + x);
        return out;
    }

    systest::SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    SConfigGraphic saved;
    CClientSceneMng mng;  // its worker takes the tasks
    CMBGroupMng groups;
    std::vector<DWORD> kinds;
};

TEST_F(MBGroups, PartsAreReadOrRefused)
{
    kvtest::ErrorLogCapture capture;
    Load(GroupPart(0, 2));
    EXPECT_EQ(groups.IsLoaded(), 0);
    EXPECT_THAT(
        capture.Lines(),
        testing::Contains(testing::AllOf(
            testing::HasSubstr("CMBGroupMng::Load() 读到版本低于1的MBGroup数据，请用新版地图编辑器，导出一次地图"),
            testing::HasSubstr("MBGroupMng\t126"))));
    // More groups than the part holds, and a count whose records pass 32 bits.
    Load(kvtest::Bytes().u32(1).u32(100).fill(0, 24 * 4).vec());
    EXPECT_EQ(groups.IsLoaded(), 0);
    Load(kvtest::Bytes().u32(1).u32(0x10000).vec());
    EXPECT_EQ(groups.IsLoaded(), 0);
    Load(GroupPart(7, 3));  // any version but 0 reads as 1
    ASSERT_EQ(groups.IsLoaded(), 1);
    EXPECT_EQ(groups.GetMBGPitch(), 3);
    EXPECT_EQ(groups.GetGroupRecord(8)[3].m_dwOffset, 1008u);
    EXPECT_EQ(groups.GetGroupRecord(9), nullptr);
    EXPECT_EQ(groups.MakeTask(0, 0, 0), 0);  // no centre yet: forced
}

TEST_F(MBGroups, SquaresFollowTheCentreInStrips)
{
    Load(GroupPart(1, 6, {0, 1}));
    EXPECT_EQ(groups.MakeTask(2, 2, 1), 0);
    auto expected = Square(0, 6, 1, 1, 3, 3);
    auto level1 = Square(1, 6, 1, 1, 3, 3);
    expected.insert(level1.begin(), level1.end());
    EXPECT_EQ(Tasks(), expected);
    EXPECT_EQ(groups.OnCurrentPlayerChangeMB(2, 2), 1);  // same centre
    EXPECT_EQ(groups.MakeTask(2, 2, 0), 1);
    EXPECT_TRUE(Tasks().empty());

    // Objects arrived for the trailing column; one column in each direction moves.
    std::vector<std::unique_ptr<GroupObj>> objs;
    for (int z = 1; z <= 3; ++z)
    {
        objs.push_back(std::make_unique<GroupObj>());
        const DWORD crid = CRTable_RegisterClientType(objs.back().get());
        groups.RegisterLoadedObj(static_cast<uint32_t>(z * 6 + 1), 0, crid);
    }
    EXPECT_EQ(groups.MakeTask(3, 2, 0), 0);
    EXPECT_EQ(Tasks(), (std::set<std::pair<int, int>>{{0, 10}, {0, 16}, {0, 22}, {1, 10}, {1, 16}, {1, 22}}));
    for (const auto& obj : objs) EXPECT_EQ(obj->fadedOut, 1);
    for (int z = 1; z <= 3; ++z) EXPECT_EQ(groups.GetLoadedFlags(z * 6 + 1) & 1, 0);
    // Level 1's trailing column had no objects yet: it stays marked.
    EXPECT_EQ(groups.GetLoadedFlags(1 * 6 + 1) & 2, 2);

    // Far away: the whole new square; the edge clamps it.
    EXPECT_EQ(groups.MakeTask(0, 5, 0), 0);
    expected = Square(0, 6, 0, 4, 1, 5);
    level1 = Square(1, 6, 0, 4, 1, 5);
    expected.insert(level1.begin(), level1.end());
    EXPECT_EQ(Tasks(), expected);
    EXPECT_EQ(groups.MakeTask(40, 40, 0), 1);  // all outside the map
    EXPECT_TRUE(Tasks().empty());
    for (const auto& obj : objs) CRTable_Unregister(obj.get());
}

TEST_F(MBGroups, TheNearestLevelDiesAndRangeChangesGrowAndShrink)
{
    SetRadii({0, 0, 0, 1});
    Load(GroupPart(1, 5, {3}));
    EXPECT_EQ(groups.MakeTask(2, 2, 1), 0);
    EXPECT_EQ(Tasks(), Square(3, 5, 1, 1, 3, 3));
    GroupObj corner, centre;
    groups.RegisterLoadedObj(1 * 5 + 1, 3, CRTable_RegisterClientType(&corner));
    groups.RegisterLoadedObj(2 * 5 + 2, 3, CRTable_RegisterClientType(&centre));

    SetRadii({0, 0, 0, 0});
    EXPECT_EQ(groups.OnVisibleRangeChanged(), 1);
    EXPECT_EQ(corner.died, 31);  // Die (3, 1)
    EXPECT_EQ(centre.died, 0);   // within the new radius
    EXPECT_EQ(groups.GetCurrentRadius(3), 0);

    SetRadii({0, 0, 0, 2});
    EXPECT_EQ(groups.OnVisibleRangeChanged(), 0);
    const auto grown = Tasks();
    // The outer ring and the corner that was let go; the rest of the old square is still
    // marked (its objects had not come yet).
    EXPECT_EQ(grown.size(), 16u + 1u);
    EXPECT_EQ(grown.count({3, 6}), 1u);
    EXPECT_EQ(grown.count({3, 12}), 0u);
    CRTable_Unregister(&corner);
    CRTable_Unregister(&centre);
}

TEST_F(MBGroups, AForcedMoveEndsTheLoadingStageAfterItsTasks)
{
    LoadingChecker checker;
    Load(GroupPart(1, 3, {0}));
    SetRadii({0, 0, 0, 0});
    EXPECT_EQ(groups.MakeTask(1, 1, 1), 0);
    std::vector<DWORD> order;
    while (CSceneLoadingWorker::TaskPtr task = mng.GetLoadingWorker()->PopTask())
    {
        order.push_back(task->GetTaskType());
        if (task->GetTaskType() == SCENE_WORKER_TASK_MSG)
        {
            EXPECT_EQ(static_cast<SSceneWorkerMsg*>(task.get())->m_dwCode, SCENE_WORKER_MSG_END_LOADING);
        }
    }
    EXPECT_EQ(order, (std::vector<DWORD>{SCENE_WORKER_TASK_BATCH_LOAD_OBJS, SCENE_WORKER_TASK_MSG}));
    // With nothing to load the message still goes, and the result is 1.
    EXPECT_EQ(groups.MakeTask(1, 1, 1), 1);
    ASSERT_TRUE(mng.GetLoadingWorker()->PopTask());
    EXPECT_FALSE(mng.GetLoadingWorker()->PopTask());
}

TEST(ScaledFloorToInt, GroupsOfSixteenUnits)
{
    EXPECT_EQ(ScaledFloorToInt(15.99f), 0);
    EXPECT_EQ(ScaledFloorToInt(16.0f), 1);
    EXPECT_EQ(ScaledFloorToInt(-0.5f), -1);
}
}  // namespace
