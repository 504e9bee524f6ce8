#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/records/SkillRows.h"
#include "system/tests/core/test_module_mng.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"

namespace
{
// The checker's skill uses and stops, recorded.
class UseChecker : public systest::TestChecker
{
public:
    using systest::TestChecker::OnPlayerAttackOther;
    HRESULT OnPlayerAttackOther(int32_t kvid, const SPDItem* item) override
    {
        uses.push_back(kvid);
        lastItem = item;
        return useResult;
    }
    HRESULT OnPlayerStopAttackOther(int32_t kvid) override
    {
        stops.push_back(kvid);
        return S_OK;
    }
    std::vector<int32_t> uses;
    std::vector<int32_t> stops;
    const SPDItem* lastItem = nullptr;
    HRESULT useResult = S_OK;
};

// A unit that may be selected.
class UseTarget : public objtest::TestDynamicObj
{
public:
    explicit UseTarget(int16_t type) : objtest::TestDynamicObj(type) {}
    int IsCanBeSelected() const override { return 1; }
};

class UseSoldier : public CSoldier
{
public:
    void SetLogicForTest(ENUM_BATTLEUNIT_LOGIC logic) { m_eBattleUnitLogic = logic; }
};

struct UseNotice
{
    int kind, a, b, c;
    bool operator==(const UseNotice& o) const { return kind == o.kind && a == o.a && b == o.b && c == o.c; }
};

std::vector<UseNotice>& UseNotices()
{
    static std::vector<UseNotice> notices;
    return notices;
}

void RecordUseNotice(int kind, int a, int b, int c, const char*, const char16_t*, int)
{
    UseNotices().push_back({kind, a, b, c});
}

// A local player on a blank map, the game module's queue, and the skill debug switches and
// cool-down formula put back after each test.
class PlayerDataUseTest : public ::testing::Test
{
protected:
    PlayerDataUseTest() : m_savedParams(gFormulaParaSet), m_savedDebug(CKVSkillNewMng::m_DebugFlag)
    {
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_me.SetLevel(30);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
        UseNotices().clear();
        m_data.SetUICallBackFunc(&RecordUseNotice);
        CKVSkillNewMng::m_DebugFlag.byCooldown = 0;
        gFormulaParaSet.KVF_Fight_Calc_MAttackIntervalEx = {1.0f, 0.0f, 1.0f};
        gFormulaParaSet.Optimize.SkillCoolingLimit = 0.0f;
    }
    ~PlayerDataUseTest() override
    {
        systest::DrainSysMsgQueue();
        gFormulaParaSet = m_savedParams;
        CKVSkillNewMng::m_DebugFlag = m_savedDebug;
    }

    SPDItem* Put(int kind, DWORD excelID, int panel, int x, int trueType = 0)
    {
        SPDItem item;
        item.m_nType = kind;
        item.m_nTrueItemType = trueType;
        item.m_dwExcelID = excelID;
        item.m_nKVID = ++m_kvid;
        item.m_nContain = 3;
        item.m_CurPos.nPanel = panel;
        item.m_CurPos.byX = static_cast<uint8_t>(x);
        item.m_ServerPos = item.m_CurPos;
        EXPECT_EQ(m_data.InsertItem(&item), S_OK);
        return m_data.GetPDItem(panel, x, 0);
    }
    SPDItem* Skill(int x, DWORD excelID, int skillType, int coolDown = 0)
    {
        SPDItem* skill = Put(41, excelID, 4, x);
        skill->m_nSkillType = skillType;
        skill->m_nSkillCoolDownTime = coolDown;
        skill->m_nSkillLevel = 1;
        skill->m_nState = 0;
        return skill;
    }
    static std::vector<systest::QueuedPack> Sent() { return systest::DrainSysMsgQueue(); }

    SFormulaParameter m_savedParams;
    SSkillDebugFlag m_savedDebug;
    // Drugs and a revive item of level 1 with no other need.
    kvtest::ScopedTableLoad<CItemAttribTable> m_medic{
        g_MedicTable, kvtest::TableRow(40, {{1, "410040"}, {5, "1"}, {10, "0"}, {12, "-1"}}) +
                          kvtest::TableRow(40, {{1, "410041"}, {5, "1"}, {10, "0"}, {12, "-1"}})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_items{
        g_ItemTable, kvtest::TableRow(40, {{1, "480001"}, {5, "1"}, {10, "0"}, {12, "-1"}})};
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    UseSoldier m_me;
    UseChecker m_checker;
    systest::TestModuleMng m_mng;
    CPlayerData m_data;
    int m_kvid = 300;
};
}  // namespace

TEST_F(PlayerDataUseTest, ADrugIsAskedForUnlessItCoolsOrThePlayerIsDead)
{
    SPDItem* drug = Put(1, 410040, 1, 2, 1);
    ASSERT_EQ(m_data.UsePDItem(drug), S_OK);
    std::vector<systest::QueuedPack> packs = Sent();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4218);
    EXPECT_EQ(packs[0].param1, 1);
    EXPECT_EQ(packs[0].param2, 2);
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(packs[0].body.begin(), packs[0].body.end())),
              kvtest::Hex(kvtest::Bytes().u32(0xFFFFFFFFu).f32(-1.0f).f32(-1.0f).u32(410040)));

    // A running use state of its id: code 41473.
    SPDItemSingleUseState state;
    state.nState = 1;
    state.fBeginTime = 0.0f;
    state.fDuration = 100.0f;
    state.dwExcelID = 410040;
    m_data.PDItemAddState(&state);
    EXPECT_EQ(m_data.UsePDItem(drug), E_FAIL);
    EXPECT_EQ(m_data.GetLastRollCode(), 41473);
    EXPECT_TRUE(Sent().empty());

    // Dead: only kind 6 may be used.
    m_me.SetLogicForTest(BUL_DEATH);
    SPDItem* food = Put(1, 410041, 1, 3, 1);
    EXPECT_EQ(m_data.UsePDItem(food), E_FAIL);
    SPDItem* scroll = Put(6, 480001, 1, 4, 6);
    EXPECT_EQ(m_data.UsePDItem(scroll), S_OK);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(m_data.UsePDItem(nullptr), E_FAIL);
}

TEST_F(PlayerDataUseTest, UseStatesExtendOnlyByALaterEndAndLeaveOneAStep)
{
    SPDItemSingleUseState a;
    a.nState = 1;
    a.fBeginTime = 0.0f;
    a.fDuration = 10.0f;
    a.nByGroup = 1;
    a.dwGroupID = 7;
    ASSERT_EQ(m_data.PDItemAddState(&a), S_OK);
    SPDItemSingleUseState earlier = a;
    earlier.fBeginTime = 1.0f;
    earlier.fDuration = 5.0f;
    earlier.nState = 2;
    m_data.PDItemAddState(&earlier);
    ASSERT_EQ(m_data.GetDrugUseStateList().size(), 1u);
    EXPECT_FLOAT_EQ(m_data.GetDrugUseStateList()[0].fDuration, 10.0f);
    SPDItemSingleUseState later = earlier;
    later.fDuration = 20.0f;
    m_data.PDItemAddState(&later);
    ASSERT_EQ(m_data.GetDrugUseStateList().size(), 1u);
    EXPECT_FLOAT_EQ(m_data.GetDrugUseStateList()[0].fBeginTime, 1.0f);
    EXPECT_EQ(m_data.GetDrugUseStateList()[0].nState, 1);  // the state stays
    EXPECT_EQ(m_data.PDItemAddState(nullptr), 1);

    // A state-3 entry and an ended one: one goes per step.
    SPDItemSingleUseState done;
    done.nState = 3;
    done.fBeginTime = 0.0f;
    done.fDuration = 1000.0f;
    done.dwExcelID = 410050;
    m_data.PDItemAddState(&done);
    SPDItemSingleUseState ended = done;
    ended.nState = 1;
    ended.dwExcelID = 410051;
    ended.fDuration = 0.0f;
    m_data.PDItemAddState(&ended);
    m_world.Step(500);
    m_data.PDItemStateLogic();
    ASSERT_EQ(m_data.GetDrugUseStateList().size(), 2u);
    EXPECT_EQ(m_data.GetDrugUseStateList()[1].dwExcelID, 410051u);
    m_data.PDItemStateLogic();
    EXPECT_EQ(m_data.GetDrugUseStateList().size(), 1u);
}

TEST_F(PlayerDataUseTest, SkillsUseStatesCoolDownsAndSwitches)
{
    SPDItem* strike = Skill(0, 1300, 2, 5000);
    ASSERT_EQ(m_data.UsePDItem(strike), S_OK);
    EXPECT_EQ(m_checker.uses, std::vector<int32_t>{strike->GetKVID()});
    EXPECT_EQ(strike->GetState(), 4);
    // In use it may be used again; cooling it is refused with 41218.
    EXPECT_EQ(m_data.UsePDItem(strike), S_OK);
    strike->m_nState = 2;
    EXPECT_EQ(m_data.UsePDItem(strike), E_FAIL);
    EXPECT_EQ(m_data.GetLastRollCode(), 41218);

    // Without cool-downs a finished skill is ready at once; with them the time is held to
    // 0 .. 3000 s.
    m_data.SetSkillState(1300, 2);
    EXPECT_EQ(strike->GetState(), 0);
    CKVSkillNewMng::m_DebugFlag.byCooldown = 1;
    m_data.SetSkillState(1300, 2);
    EXPECT_EQ(strike->GetState(), 2);
    EXPECT_FLOAT_EQ(strike->GetMaxStateTime(), 3000.0f);
    strike->m_nSkillCoolDownTime = 4;
    m_data.SetSkillState(1300, 2);
    EXPECT_FLOAT_EQ(strike->GetMaxStateTime(), 4.0f);
    m_world.Step(5000);
    m_data.PDItemStateLogic();
    EXPECT_EQ(strike->GetState(), 0);

    // An aura: on, then off again through the checker's stop.
    SPDItem* aura = Skill(1, 1301, 1);
    Sent();
    ASSERT_EQ(m_data.UsePDItem(aura), S_OK);
    EXPECT_EQ(aura->GetState(), 1);
    EXPECT_EQ(Sent().back().id, 4385);
    ASSERT_EQ(m_data.UsePDItem(aura), S_OK);
    EXPECT_EQ(m_checker.stops, std::vector<int32_t>{aura->GetKVID()});
    EXPECT_EQ(aura->GetState(), 0);

    // A refused use leaves the state alone.
    m_checker.useResult = E_FAIL;
    EXPECT_EQ(m_data.UsePDItem(aura), E_FAIL);
    EXPECT_EQ(aura->GetState(), 0);
}

TEST_F(PlayerDataUseTest, AutoKillSelectsTheNearestMonsterFirst)
{
    UseTarget far(1100);
    UseTarget nearer(1101);
    UseTarget npc(1152);
    UseTarget* all[] = {&far, &nearer, &npc};
    m_world.Place(&far, 12.5f, 12.5f);
    m_world.Place(&nearer, 8.5f, 5.5f);
    m_world.Place(&npc, 5.5f, 6.5f);
    for (UseTarget* obj : all) m_world.Scene().AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2));
    m_world.Scene().ApplyInsertAndRemoveInMng();
    SPDItem* strike = Skill(0, 1300, 2);
    m_data.SetAutoKIll(1);
    ASSERT_EQ(m_data.UsePDItem(strike), S_OK);
    EXPECT_EQ(m_checker.GetBeSelectUnitCRID(), nearer.GetCRID());
    // A selection is kept.
    m_checker.SelectUnit(far.GetCRID());
    ASSERT_EQ(m_data.UsePDItem(strike), S_OK);
    EXPECT_EQ(m_checker.GetBeSelectUnitCRID(), far.GetCRID());
    for (UseTarget* obj : all) m_world.Scene().DetachObj(obj->GetCRID());
    m_world.Scene().ApplyInsertAndRemoveInMng();
}

TEST_F(PlayerDataUseTest, EatenDrugsSpreadOverTheirSeconds)
{
    SPDItem* drug = Put(1, 410060, 1, 0, 1);
    drug->m_nDrug[0] = 1;
    drug->m_nDrug[1] = 100;
    drug->m_nDrug[2] = 1;
    drug->m_nDrug[3] = -9;  // a negative amount adds nothing
    drug->m_nPoisonAddSumTime = 3;
    m_data.EatPoison(drug);
    drug->m_nPoisonAddSumTime = 4;
    drug->m_nDrug[1] = 8;
    m_data.EatPoison(drug);
    const std::vector<SEatPoisonUnit>& schedule = m_data.GetPoisonEatEffect();
    ASSERT_EQ(schedule.size(), 4u);
    EXPECT_EQ(schedule[0].nAddHP, 35);
    EXPECT_EQ(schedule[2].nAddHP, 35);
    EXPECT_EQ(schedule[3].nAddHP, 2);
    EXPECT_EQ(schedule[0].nAddMP, 0);
    EXPECT_EQ(UseNotices().back(), (UseNotice{2, 68, 0, 0}));

    const size_t notices = UseNotices().size();
    drug->m_dwExcelID = 480105;  // never scheduled
    m_data.EatPoison(drug);
    drug->m_dwExcelID = 410060;
    drug->m_nPoisonAddSumTime = 0;
    m_data.EatPoison(drug);
    EXPECT_EQ(UseNotices().size(), notices);
}

TEST_F(PlayerDataUseTest, ActiveSkillsAreClearedWithTheirNoticesInOrder)
{
    SPDItem* plain = Skill(0, 1300, 3, 5);
    SPDItem* aura = Skill(1, 1301, 7, 5);
    plain->SetActiveState(1);
    aura->SetActiveState(1);
    UseNotices().clear();
    m_data.TestClearActiveSkill();
    EXPECT_EQ(plain->IsActive(), 0);
    EXPECT_EQ(aura->IsActive(), 1);
    EXPECT_EQ(UseNotices(),
              (std::vector<UseNotice>{{3, 5, 0, 0}, {3, 6, 0, 0}, {3, 7, 0, 0}, {3, 8, 0, 0}, {3, 4, 0, 0}}));
    EXPECT_EQ(Sent().back().id, 4385);
}

TEST_F(PlayerDataUseTest, QuickBarShortcutsFollowTheStacks)
{
    Put(1, 410070, 16, 0, 1)->m_nContain = 4;
    Put(1, 410070, 1, 6, 1)->m_nContain = 2;
    SPDItem* cut = Put(42, 410070, 6, 3, 1);
    cut->m_ServerPos.nPanel = 18;
    m_data.RefreshShortCutDrugPos(410070);
    EXPECT_EQ(cut->GetConstServerPos().nPanel, 1);
    EXPECT_EQ(cut->GetConstServerPos().byX, 6);
    EXPECT_EQ(cut->GetCurNum(), 6u);
    EXPECT_EQ(UseNotices().back(), (UseNotice{2, 6, 3, 0}));

    // Another stack of the same panel takes over; with none left the shortcut goes.
    Put(1, 410070, 1, 8, 1);
    m_data.DeleteItem(m_data.GetPDItem(1, 6, 0));
    m_data.RefreshAllShortCutDrug();
    EXPECT_EQ(cut->GetConstServerPos().byX, 8);
    m_data.DeleteItem(m_data.GetPDItem(1, 8, 0));
    m_data.RefreshAllShortCutDrug();
    EXPECT_EQ(m_data.GetPDItem(6, 3, 0), nullptr);
}

TEST_F(PlayerDataUseTest, MiningRidingAndTheFirstAttackSkill)
{
    EXPECT_EQ(m_data.IsCanMining(), 0);  // no pickaxe
    SPDItem* pick = Put(13, 580001, 3, 5);
    pick->m_nWear = 0;
    const int rolls = m_data.GetRollMessageCount();
    EXPECT_EQ(m_data.IsCanMining(), 0);
    pick->m_nWear = 3;
    EXPECT_EQ(m_data.IsCanMining(), 1);
    EXPECT_EQ(m_data.GetRollMessageCount(), rolls + 1);

    m_data.GetSkillRecord(20)->m_nKVID = 20;
    m_data.GetSkillRecord(22)->m_nKVID = 22;
    objtest::TestDynamicObj target(1100);
    const D3DXVECTOR3 me = *m_me.GetPos();
    target.SetPos(me.x + 30.0f, me.y, me.z, 0);
    EXPECT_EQ(m_data.GetFirstAttackSkillKVID(&m_me, &target), 20);  // on foot
    m_me.SetRideState(1, 0);
    m_me.SetUseWeaponState(3);
    EXPECT_EQ(m_data.GetRideState(), 1);
    EXPECT_EQ(m_data.GetFirstAttackSkillKVID(&m_me, &target), 22);
    target.SetPos(me.x + 20.0f, me.y, me.z, 0);
    EXPECT_EQ(m_data.GetFirstAttackSkillKVID(&m_me, &target), 20);
    EXPECT_EQ(m_data.IsCanMining(), 0);
}

TEST_F(PlayerDataUseTest, StudyAbility)
{
    m_me.SetLevel(23);
    m_me.SetProLevel(1);
    m_data.SetSkillPoint(10);
    EXPECT_EQ(m_data.GetStudyAbility(), 21);
    m_me.SetProLevel(0);
    EXPECT_EQ(m_data.GetStudyAbility(), 13);
    m_checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    EXPECT_EQ(m_data.GetStudyAbility(), -1);
}
