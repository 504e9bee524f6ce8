// Room logic frames: registration, the birth budget shared in rotation, idle rooms deleted
// and copy scenes ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/PrototypeTree.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/rooms/KvRoomLogicFrameMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
class FrameProbe : public CKVPerson
{
public:
    void Create(const StructCreatePara*) override
    {
        SetInt(31, 5);
        SetActorCRID(800 + ID());
    }
};

CKVObject* MakeFrameProbe()
{
    return new FrameProbe;
}

constexpr time_t kFrameT0 = 1'700'000'000;

class RoomFramesTest : public testing::Test
{
protected:
    RoomFramesTest()
    {
        m_clock.SetTime(kFrameT0);
        PT_Begin();
        KV_createPrepareObject(MakeFrameProbe, nullptr, "kv/bat", 0, 0);
        CORE_Init();
        gFormulaParaSet.BirthNPCSpeed = 100;
    }
    ~RoomFramesTest() override { PT_End(); }
    // A registered room whose master keeps `count` bats in area 1.
    CKVRoom* AddRoom(int scene, int count)
    {
        CKVRoom* room = m_world.Room(scene);
        EXPECT_EQ(m_mng.AddRoom(room), S_OK);
        if (count > 0)
            room->GetRoomMonsterMaster()->AddMonsterMasterSettings(CKVString("kv/bat"), 1, count, 0.0f, 1, 0, -1, -1, 0,
                                                                   0);
        return room;
    }
    // The scenes of the monsters born since the last call.
    std::vector<int> BornScenes()
    {
        std::vector<int> scenes;
        const auto sent = m_host.SentWords(1005);
        for (size_t i = m_seen; i < sent.size(); ++i) scenes.push_back(sent[i][1]);
        m_seen = sent.size();
        return scenes;
    }

    plat::TestClock m_clock;
    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKvRoomLogicFrameMng m_mng;  // ends before the world
    size_t m_seen = 0;
};
}  // namespace

TEST_F(RoomFramesTest, AddRoomGivesTheRoomItsMaster)
{
    EXPECT_EQ(m_mng.AddRoom(nullptr), E_FAIL);
    CKVRoom* room = AddRoom(12, 0);
    ASSERT_NE(room->GetRoomMonsterMaster(), nullptr);
    EXPECT_EQ(room->GetRoomMonsterMaster()->GetRoom(), room);
    EXPECT_EQ(m_mng.GetRoomCount(), 1);
    m_mng.SetCursor(4);
    m_mng.Clear();
    EXPECT_EQ(m_mng.GetRoomCount(), 0);
    EXPECT_EQ(m_mng.GetCursor(), 0);
    EXPECT_EQ(room->GetRoomMonsterMaster(), nullptr);
}

TEST_F(RoomFramesTest, BudgetRotatesFromTheCursor)
{
    const struct
    {
        int cursor;
        std::vector<int> firstLap;  // scenes that recruit, in order
        int cursorAfter;
    } cases[] = {{1, {21, 22}, 0}, {0, {20, 21, 22}, 2}, {2, {22, 20}, 1}};
    for (const auto& c : cases)
    {
        m_mng.Clear();
        AddRoom(20, 1);
        AddRoom(21, 1);
        AddRoom(22, 1);
        BornScenes();
        m_mng.SetCursor(c.cursor);
        m_mng.LogicFrame(1);
        EXPECT_EQ(BornScenes(), c.firstLap) << c.cursor;
        EXPECT_EQ(m_mng.GetCursor(), c.cursorAfter) << c.cursor;
    }
}

TEST_F(RoomFramesTest, UsedUpBudgetLeavesTheOthersForTheNextSecond)
{
    gFormulaParaSet.BirthNPCSpeed = 2;
    AddRoom(30, 5);
    AddRoom(31, 5);
    AddRoom(32, 5);
    m_mng.LogicFrame(1);
    EXPECT_EQ(BornScenes(), (std::vector<int>{30, 30}));
    EXPECT_EQ(m_mng.GetCursor(), 1);
    m_mng.LogicFrame(1);
    EXPECT_EQ(BornScenes(), (std::vector<int>{31, 31}));
    EXPECT_EQ(m_mng.GetCursor(), 2);
    m_mng.LogicFrame(3);  // other classes do nothing here
    EXPECT_TRUE(BornScenes().empty());
}

TEST_F(RoomFramesTest, IdleRoomsGoOnlyWhenOldAndEmptyLongEnough)
{
    gFormulaParaSet.Optimize.DelSceneSwitch = 1;
    gFormulaParaSet.Optimize.ActivationMap[0] = 41;
    CKVRoom* idle = AddRoom(40, 0);
    AddRoom(41, 0);  // an activation scene stays
    m_world.Person(idle);
    m_mng.LogicFrame(1);  // the rooms note when they became empty
    EXPECT_EQ(idle->GetEmptyTime(), kFrameT0);

    m_clock.SetTime(kFrameT0 + 299);
    m_mng.LogicFrame(1);
    EXPECT_EQ(m_mng.GetRoomCount(), 2);
    m_clock.SetTime(kFrameT0 + 300);
    const int objects = m_world.Objects().Count();
    m_mng.LogicFrame(1);
    EXPECT_EQ(m_mng.GetRoomCount(), 1);
    EXPECT_EQ(m_world.Objects().Count(), objects - 2);  // the room and its person
    EXPECT_EQ(m_host.SentWords(1120), (std::vector<std::vector<int>>{{40, 0}}));
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre("Error：  开始删除场景,SceneID =  40",
                                                    "Error： 删除场景结束,SceneID =  40, 删除时间=0"));

    // With the switch at 2 nothing is deleted.
    gFormulaParaSet.Optimize.DelSceneSwitch = 2;
    gFormulaParaSet.Optimize.ActivationMap[0] = 0;
    m_mng.LogicFrame(1);
    EXPECT_EQ(m_mng.GetRoomCount(), 1);
}

TEST_F(RoomFramesTest, RoomWithAPlayerStopsThePass)
{
    gFormulaParaSet.Optimize.DelSceneSwitch = 1;
    CKVRoom* held = AddRoom(50, 0);
    AddRoom(51, 0);
    m_mng.LogicFrame(1);
    m_world.Player(7, 70, held);  // a player child, though the role count says empty
    m_clock.SetTime(kFrameT0 + 400);
    m_mng.LogicFrame(1);
    EXPECT_EQ(m_mng.GetRoomCount(), 2);  // room 51 waits for the next second
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre("Error：  开始删除场景,SceneID =  50",
                                                    "Error： 场景SceneID = 50, 中还有玩家, 不能删除",
                                                    "Error： 删除场景结束,SceneID =  50, 删除时间=0"));
}

TEST_F(RoomFramesTest, YoungRoomIsKeptAndCopyScenesEnd)
{
    gFormulaParaSet.Optimize.DelSceneSwitch = 1;
    gFormulaParaSet.Optimize.FuBenSwitch = 1;
    m_clock.SetTime(kFrameT0 + 370);
    CKVRoom* young = AddRoom(60, 0);
    CKVRoom* copy = AddRoom(10012, 0);
    m_clock.SetTime(kFrameT0 + 400);
    m_mng.LogicFrame(1);
    EXPECT_EQ(young->GetCopySceneEndTime(), 0);
    EXPECT_EQ(copy->GetCopySceneEndTime(), kFrameT0 + 400);  // no row: ends at once
    m_clock.SetTime(kFrameT0 + 459);
    m_mng.LogicFrame(1);
    EXPECT_EQ(m_mng.GetRoomCount(), 2);  // not yet 60 s old, and not empty for 300 s
}

namespace
{
class MinuteRoom : public CKVRoom
{
public:
    void OperationAllPerson() override { ++operations; }
    int operations = 0;
};
}  // namespace

TEST_F(RoomFramesTest, MinutePassRunsEveryRoomsTimersNationLogAndPersons)
{
    auto* a = m_world.List(new MinuteRoom);
    auto* b = m_world.List(new MinuteRoom);
    a->SetInt(1, 70);
    b->SetInt(1, 71);
    m_mng.AddRoom(a);
    m_mng.AddRoom(b);
    a->SetLgcNation(70, 5, 1);
    a->ParseCommand("id00");
    m_mng.LogicFrame(5);
    m_mng.LogicFrame(5);
    EXPECT_EQ(a->operations, 2);
    EXPECT_EQ(b->operations, 2);
    EXPECT_EQ(a->GetNationLog().nCounter, 0);  // period 1: a log at every pass
    m_mng.LogicFrame(1);
    EXPECT_EQ(a->operations, 2);
}
