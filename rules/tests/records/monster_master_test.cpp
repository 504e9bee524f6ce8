// Monster masters: settings by count and by macro, the due test, recruiting with a budget,
// the radar step, point masters and the failures they log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "base/records/TeamRecords.h"
#include "base/time/GameClock.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/PrototypeTree.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/rooms/RadarVipInfoList.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
int g_masterModel = 77;

class MasterProbe : public CKVPerson
{
public:
    void Create(const StructCreatePara*) override
    {
        SetInt(31, g_masterModel);
        SetActorCRID(700 + ID());
    }
};

CKVObject* MakeMasterProbe()
{
    return new MasterProbe;
}

class MonsterMasterTest : public testing::Test
{
protected:
    MonsterMasterTest()
    {
        g_masterModel = 77;
        PT_Begin();
        KV_createPrepareObject(MakeMasterProbe, nullptr, "kv/wolf", 0, 0);
        m_room->SetIndex("kv/field");
        CORE_Init();
        m_game.StartAppClock(1);
        m_clock.Advance(100000);
        m_game.Run();
    }
    ~MonsterMasterTest() override { PT_End(); }
    float Now() const { return m_game.GetAppTime(); }
    int Spawned() const { return static_cast<int>(m_host.Sent(1005).size()); }

    plat::TestClock m_clock;
    CGameClock m_game;
    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_room = m_world.Room(12);
    CKvRoomMonsterMaster m_master{m_room};
};
}  // namespace

TEST_F(MonsterMasterTest, SettingsByCountAddUpPerTypeAndArea)
{
    const CKVString wolf("kv/wolf");
    EXPECT_EQ(m_master.AddMonsterMasterSettings(wolf, 5, 2, 4.0f, 1, 0, -1, -1, 0, 0), 1);
    EXPECT_EQ(m_master.AddMonsterMasterSettings(wolf, 5, 3, 6.0f, 1, 0, -1, -1, 0, 0), 0);
    EXPECT_EQ(m_master.AddMonsterMasterSettings(wolf, 6, 1, 4.0f, 1, 0, -1, -1, 0, 0), 1);
    EXPECT_EQ(m_master.GetMonsterMaster(5)->GetNumMaster(), 1);
    EXPECT_EQ(m_master.GetMaxNum(5, "kv/wolf"), 5);
    EXPECT_FLOAT_EQ(m_master.GetMonsterMaster(5)->FindMaster("kv/wolf")->GetDelay(), 6.0f);
    EXPECT_EQ(m_master.GetMaxNum(6, "kv/wolf"), 1);
    const struct
    {
        int area, count;
        HRESULT result;
    } refused[] = {{5, 0, E_FAIL}, {-1, 1, E_FAIL}, {2048, 1, E_FAIL}};
    for (const auto& r : refused)
        EXPECT_EQ(m_master.AddMonsterMasterSettings(wolf, r.area, r.count, 4.0f, 1, 0, -1, -1, 0, 0), r.result);
    EXPECT_EQ(m_master.GetMaxNum(2048, "kv/wolf"), 0);
    EXPECT_EQ(m_master.SetMaxNum(5, "kv/bear", 3), E_FAIL);
    EXPECT_EQ(m_master.SetMaxNum(5, "kv/wolf", 0), E_FAIL);
    EXPECT_EQ(m_master.SetMaxNum(5, "kv/wolf", 7), S_OK);
    EXPECT_EQ(m_master.GetMaxNum(5, "kv/wolf"), 7);

    // Macros: a new type answers 1, a known one 0 and adds its count.
    EXPECT_EQ(m_master.IsHaveMacro(), 0);
    EXPECT_EQ(m_master.DefineMonsterMasterSettingMacro(3, "kv/wolf", 2, 4.0f, 1, 0, -1, -1, 0, 0), 1);
    EXPECT_EQ(m_master.DefineMonsterMasterSettingMacro(3, "kv/wolf", 4, 4.0f, 1, 0, -1, -1, 0, 0), 0);
    EXPECT_EQ(m_master.FindMacro(3)->GetSubSet("kv/wolf")->nCount, 6);
    EXPECT_EQ(m_master.AddMonsterMasterSettingsByMacro(9, 4), E_FAIL);
    EXPECT_EQ(m_master.AddMonsterMasterSettingsByMacro(9, 3), 1);
    EXPECT_EQ(m_master.GetMaxNum(9, "kv/wolf"), 6);
}

TEST_F(MonsterMasterTest, DueAfterTheIntervalSinceTheLastLoss)
{
    CKVMonsterMaster master;
    master.Init(nullptr, "kv/wolf", 0, 3, 4.0f, 1, 0, -1, -1, 0, 0);
    master.SetAskTime(100.0f);
    EXPECT_FALSE(master.IsDue(103.9f));
    EXPECT_TRUE(master.IsDue(104.0f));
    master.Init(nullptr, "kv/wolf", 0, 3, 0.0f, 1, 0, -1, -1, 0, 0);
    master.SetAskTime(100.0f);
    EXPECT_TRUE(master.IsDue(100.0f));

    // Without an owner the setters answer 1 and queue nothing.
    EXPECT_EQ(master.SetMaxNum(0), E_FAIL);
    EXPECT_EQ(master.SetMaxNum(4), 1);
    EXPECT_EQ(master.Enable(1, 1), 1);
    EXPECT_EQ(master.ReduceMonsterNumber(), E_FAIL);
    EXPECT_EQ(master.Enable(0, 0), S_OK);
    EXPECT_EQ(master.IsEnable(), 0);
}

TEST_F(MonsterMasterTest, BudgetBringsWhatItAllowsAndTheQueueKeepsTheShort)
{
    const CKVString wolf("kv/wolf");
    ASSERT_EQ(m_master.AddMonsterMasterSettings(wolf, 1, 3, 0.0f, 1, 0, -1, -1, 0, 0), 1);
    CKVMonsterMaster* master = m_master.GetMonsterMaster(1)->FindMaster("kv/wolf");
    master->SetCurNum(1);
    EXPECT_EQ(m_master.CheckAndRecruitMonster(1, 1), 1);
    EXPECT_EQ(master->GetCurNum(), 2);
    EXPECT_EQ(m_master.GetNeedRecruitList().size(), 1u);  // still short: stays
    master->SetCurNum(1);
    EXPECT_EQ(m_master.CheckAndRecruitMonster(5, 1), 2);
    EXPECT_TRUE(m_master.GetNeedRecruitList().empty());  // full: leaves
    EXPECT_EQ(Spawned(), 3);

    // Each monster carries attribute 27 = 2, no radar mark and its master.
    for (const auto& words : m_host.SentWords(1005))
    {
        CKVPerson* wolfPerson = CKVOperatorMng::GetPersonByCRID(words[0] - 700);
        ASSERT_NE(wolfPerson, nullptr);
        EXPECT_EQ(wolfPerson->GetInt(27), 2);
        EXPECT_EQ(wolfPerson->GetInt(104), 0);
        EXPECT_EQ(wolfPerson->GetRecruitMaster(), master);
    }
    // A lost monster queues the master again with the loss time.
    EXPECT_EQ(master->ReduceMonsterNumber(), S_OK);
    EXPECT_FLOAT_EQ(master->GetAskTime(), Now());
    EXPECT_EQ(m_master.GetNeedRecruitList().size(), 1u);
}

TEST_F(MonsterMasterTest, UnlimitedPassFillsEveryQueuedMasterWhateverItsInterval)
{
    const CKVString wolf("kv/wolf");
    m_master.AddMonsterMasterSettings(wolf, 1, 2, 50.0f, 1, 0, -1, -1, 0, 0);
    m_master.AddMonsterMasterSettings(wolf, 2, 3, 50.0f, 1, 0, -1, -1, 1, 0);
    m_master.GetMonsterMaster(1)->FindMaster("kv/wolf")->SetAskTime(Now());
    m_master.GetMonsterMaster(2)->FindMaster("kv/wolf")->SetAskTime(Now());
    EXPECT_EQ(m_master.CheckAndRecruitMonster(0, 1), 0);  // intervals respected: none due
    EXPECT_EQ(m_master.GetNeedRecruitList().size(), 2u);
    EXPECT_EQ(m_master.CheckAndRecruitMonster(0, 0), 5);
    EXPECT_TRUE(m_master.GetNeedRecruitList().empty());
    EXPECT_EQ(m_master.IsEnable(2, "kv/wolf"), 0);  // full with auto-disable: off
    EXPECT_EQ(m_master.IsEnable(1, "kv/wolf"), 1);
}

TEST_F(MonsterMasterTest, SetAsideAndRestMergeInCreationOrder)
{
    const CKVString wolf("kv/wolf");
    for (int area = 1; area <= 3; ++area) m_master.AddMonsterMasterSettings(wolf, area, 2, 0.0f, 1, 0, -1, -1, 0, 0);
    std::vector<CKVMonsterMaster*> made;
    for (int area = 1; area <= 3; ++area) made.push_back(m_master.GetMonsterMaster(area)->FindMaster("kv/wolf"));
    made[0]->SetAskTime(Now());
    made[0]->Enable(1, 0);  // queued again behind the others, and not due
    made[0]->SetMaxNum(2);
    made[0]->IncreaseMonsterMasterSettings(0, 30.0f, 1, 0, -1, -1, 0, 0);
    // Queue: 1, 2, 3, 1, 1; budget 3: 1 waits, 2 brings 2, 3 brings 1 and stays.
    EXPECT_EQ(m_master.CheckAndRecruitMonster(3, 1), 3);
    const std::list<CKVMonsterMaster*>& queue = m_master.GetNeedRecruitList();
    EXPECT_EQ(std::vector<CKVMonsterMaster*>(queue.begin(), queue.end()),
              (std::vector<CKVMonsterMaster*>{made[0], made[0], made[0], made[2]}));
}

TEST_F(MonsterMasterTest, FailedPlacementIsLoggedAndLeavesTheQueue)
{
    g_masterModel = -1;  // refused by the placement
    const CKVString wolf("kv/wolf");
    m_master.AddMonsterMasterSettings(wolf, 1, 2, 0.0f, 1, 0, -1, -1, 0, 0);
    EXPECT_EQ(m_master.CheckAndRecruitMonster(5, 1), 0);
    EXPECT_TRUE(m_master.GetNeedRecruitList().empty());
    EXPECT_THAT(m_log.Texts(), testing::Contains("Error： 怪物没有刷出来<1>！Room<kv/field> 怪物<kv/wolf>！"));
}

TEST_F(MonsterMasterTest, RadarMonstersAreFilledByTheHostAndListed)
{
    m_host.answers[1006] = [](const std::vector<int>& w)
    {
        ASSERT_EQ(w.size(), 2u);
        SRadarVipInfo* info = kvtest::RecordingHost::Address<SRadarVipInfo>(w, 0);
        if (info->nID % 2 == 0) info->nID = -1;  // even IDs fail
        info->fX = 3.0f;
    };
    const CKVString wolf("kv/wolf");
    m_master.AddMonsterMasterSettings(wolf, 1, 2, 0.0f, 1, 1, -1, -1, 0, 0);
    EXPECT_EQ(m_master.CheckAndRecruitMonster(0, 0), 2);
    EXPECT_EQ(m_host.Sent(1006).size(), 2u);
    EXPECT_EQ(m_room->GetRadarVipInfoList()->GetCount(), 1);
    EXPECT_THAT(m_log.Texts(), testing::Contains(testing::HasSubstr("Failed to Fill RadarVipInfo for a NPC(kv/wolf)")));
}

TEST_F(MonsterMasterTest, SpecialMastersAndPointMasters)
{
    EXPECT_EQ(m_master.AddSpecialMasterSettings("kv/wolf", 10.0f, 20.0f, -1, 0.0f, 1, 0, -1, 1), S_OK);
    EXPECT_EQ(m_master.CheckAndRecruitMonster(0, 0), 1);
    EXPECT_EQ(m_master.CheckAndRecruitMonster(0, 0), 0);
    EXPECT_EQ(m_master.ResetSpecialMaster("kv/wolf", 10.0f, 21.0f, 0, 0, 1, 0, 0, 0), S_OK);
    EXPECT_TRUE(m_master.GetNeedRecruitList().empty());  // no master at that place
    EXPECT_EQ(m_master.EnableAllThisType("kv/bear", 1, 1), E_FAIL);
    EXPECT_EQ(m_master.EnableAllThisType("kv/wolf", 1, 1), S_OK);

    CKVTAMonsterMaster* area = m_master.MakeTravelAreaMaster(4);
    const struct
    {
        int maxNum;
        HRESULT result;
        const char* log;
    } points[] = {
        {600, S_OK, "Warning： 同种怪物种的太多！超过最大限制！怪物名称<kv/wolf>数量<600>"},
        {1200, E_FAIL, "Error： 同种怪物种的太多！超过最大限制！种怪失败！怪物名称<kv/wolf>数量<1200>"},
    };
    for (const auto& p : points)
    {
        CKVPointMonsterMaster* point = nullptr;
        ASSERT_EQ(area->CreatePointMaster("kv/wolf", &point, 0.0f, 1, 0, -1, -1, 0), S_OK);
        ASSERT_EQ(point->GetMaxNum(), 1);
        point->SetMaxNum(p.maxNum);
        EXPECT_EQ(area->AttachPointMaster(point), p.result);
        if (p.result != S_OK) delete point;
        EXPECT_THAT(m_log.Texts(), testing::Contains(p.log));
    }
    EXPECT_EQ(area->GetNumMaster(), 1);
}

TEST_F(MonsterMasterTest, ClearanceSettingsAskTheHostWithAddresses)
{
    m_host.answers[CKVTAMonsterMaster::MSG_FILL_POINT_MASTERS] = [](const std::vector<int>& w)
    {
        ASSERT_EQ(w.size(), 15u);
        auto* area = kvtest::RecordingHost::Address<CKVTAMonsterMaster>(w, 3);
        const char* type = kvtest::RecordingHost::Address<const char>(w, 5);
        CKVPointMonsterMaster* point = nullptr;
        area->CreatePointMaster(type, &point, 4.0f, 1, 0, -1, -1, 0);
        point->SetTravelIndex(7);
        *kvtest::RecordingHost::Address<HRESULT>(w, 7) = area->AttachPointMaster(point);
    };
    EXPECT_EQ(m_master.AddMonsterMasterSettingsByClearance("kv/wolf", 3, 5.0f, 4.0f, 1, 0, -1, -1, 0), S_OK);
    const auto words = m_host.SentWords(CKVTAMonsterMaster::MSG_FILL_POINT_MASTERS);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0][0], 12);
    EXPECT_EQ(words[0][1], 3);
    EXPECT_EQ(m_master.GetMonsterMaster(3)->GetNumMaster(), 1);

    EXPECT_EQ(m_master.AddMonsterMasterSettingsByClearance("kv/wolf", 2048, 5.0f, 4.0f, 1, 0, -1, -1, 0), E_FAIL);
    EXPECT_EQ(m_master.AddMonsterMasterSettingsByClearance("kv/wolf", 3, 0.0f, 4.0f, 1, 0, -1, -1, 0), E_FAIL);
    EXPECT_THAT(m_log.Texts(), testing::IsSupersetOf({"Error： 种怪物失败[0]！nTravelAreaID<2048>",
                                                      "Error： 种怪物失败[3]！fClearance<0>"}));
}
