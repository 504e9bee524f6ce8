#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "brelix/PointerArray.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/battle/Hero.h"
#include "objects/battle/Monster.h"
#include "rules/front/person/KVPerson.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/BaseBrain.h"
#include "system/command/CommandCache.h"
#include "system/input/Checker.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

// A copy would share the owned brain, arrays and records: nothing may copy a unit.
static_assert(!std::is_copy_constructible_v<CBattleUnit> && !std::is_copy_assignable_v<CBattleUnit>);
static_assert(!std::is_copy_constructible_v<CSoldier> && !std::is_copy_assignable_v<CHero>);
static_assert(!std::is_copy_constructible_v<CMonster> && !std::is_copy_assignable_v<CHuman>);

namespace
{
using kvtest::Bytes;
using objtest::RunModeScope;

// Keeps the deleted plate slots; every other operation does nothing.
class CRecordingPlates : public C2DBillboardMngBase
{
public:
    CRecordingPlates() { SetInstance(this); }
    ~CRecordingPlates() { SetInstance(nullptr); }
    int AddBillboard(DWORD, const char16_t*, int, int, DWORD) override { return 0; }
    int SetBillboardContent(int, const char16_t*) override { return 0; }
    int SetBillboardPos(int, D3DXVECTOR3&, DWORD) override { return 0; }
    int SetBilloard(int, const char16_t*, const char16_t*, int, int) override { return 0; }
    void SetBillboardExitFlag(int, int) override {}
    int DeleteBillboard(int slot) override
    {
        deleted.push_back(slot);
        return 0;
    }
    void SetBillboardRenderState(int, int) override {}
    void SetBillboardColor(int, int, DWORD, DWORD) override {}
    void SetBillboardDesignationType(int, ENUM_BB_DES_TYPE) override {}
    void SetOwnBillboard(int) override {}
    void ChangeBillboardType(int, int) override {}
    int GetBillboardType(int) override { return 0; }
    void SetBillboardStallName(int, const char16_t*) override {}
    void SetBillboardTeamName(int, const char16_t*) override {}
    void SetBillboardDesignation(int, const char16_t*, ENUM_BB_DES_TYPE) override {}
    void SetBillboardPraiseIcon(int, DWORD, ENUM_BB_DES_TYPE) override {}
    void DeleteBillboardPraiseIcon(int) override {}
    void SetBillboardGlobleID(int, DWORD) override {}
    void SetBillboardCRID(int, DWORD) override {}
    void SetBillboardCountry(int, DWORD) override {}
    void SetBillboardBlood(int, int, int) override {}
    void SetMouseCallBackFunc(int, C2DBillboardMsg*) override {}
    SBillboardTextPic& NewBillboardTextPic() override { return pic; }
    void SetBillbarodTxtPicRender(DWORD, int) override {}
    int IsNeedRenderBillboard(int, int) override { return 0; }
    int FindBillboardByGlobleID(DWORD) override { return -1; }

    std::vector<int> deleted;
    SBillboardTextPic pic;
};

// Makes plain brains and counts what it was asked.
class CCountingBuilder : public CBrainBuilder
{
public:
    HRESULT NewBrain(CBaseBrain*& brain, CCommandReceiver* body, int kind, float iq) override
    {
        brain = new CBaseBrain(body, 1, iq);
        lastKind = kind;
        lastIQ = iq;
        ++made;
        return S_OK;
    }
    void DeleteBrain(CBaseBrain* brain) override
    {
        delete brain;
        ++deleted;
    }
    int made = 0;
    int deleted = 0;
    int lastKind = -1;
    float lastIQ = 0.0f;
};

// A battle unit that opens what the tests look at and counts logic changes and logic steps.
class TestUnit : public CBattleUnit
{
public:
    explicit TestUnit(int16_t type = 1100) { m_nObjType = type; }
    ~TestUnit() override { m_pAttrib = nullptr; }
    using CBattleUnit::CreateBrain;
    using CBattleUnit::m_dwGarrisonBuildingCRID;
    using CBattleUnit::m_eOldLogic;
    using CBattleUnit::m_nBillboardIndex;
    using CBattleUnit::m_nGameSide;
    void SetAttribForTest(SActorAttrib* a) { m_pAttrib = a; }
    void StopCurrentLogic() override { stops.push_back(m_eOldLogic * 10 + m_eBattleUnitLogic); }
    HRESULT Logic_Idle() override { return Step(0); }
    HRESULT Logic_Move() override { return Step(1); }
    HRESULT Logic_Death() override { return Step(8); }
    HRESULT Logic_Bullet() override
    {
        ++bullets;
        return 0;
    }
    HRESULT Step(int logic)
    {
        steps.push_back(logic);
        return 40 + logic;
    }
    std::vector<int> stops;
    std::vector<int> steps;
    int bullets = 0;
};

TEST(BattleUnit, EachRunModeBuildsItsOwnContainers)
{
    struct SCase
    {
        ENUM_CODE_WORKMODE mode;
        bool effects, damage, morale;
    };
    const SCase cases[] = {
        {CODE_WORKMODE_SERVER, false, true, true},
        {CODE_WORKMODE_CLIENT, true, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        RunModeScope mode(c.mode);
        TestUnit unit;
        ASSERT_EQ(unit.GetTressEffectArray() != nullptr, c.effects);
        if (c.effects)
        {
            EXPECT_EQ(unit.GetTressEffectArray()->GetLength(), 128u);
        }
        ASSERT_TRUE(unit.GetBulletArray() && unit.GetCurrentAttackBulletArray());
        EXPECT_EQ(unit.GetBulletArray()->GetLength(), 128u);
        EXPECT_EQ(unit.GetCurrentAttackBulletArray()->GetLength(), 20u);
        EXPECT_EQ(unit.GetBulletArray()->GetGrowStep(), 128u);
        ASSERT_EQ(unit.GetDamageDataInfo() != nullptr, c.damage);
        if (c.damage)
        {
            EXPECT_EQ(unit.GetDamageDataInfo()->m_nValue[0], -1);
            EXPECT_EQ(unit.GetDamageDataInfo()->m_nValue[1], -1);
            EXPECT_EQ(unit.GetDamageDataInfo()->m_nValue[2], 0);
            EXPECT_EQ(unit.GetDamageDataInfo()->m_nValue[3], -1);
        }
        ASSERT_EQ(unit.GetActiveMoraleSkillArray() != nullptr, c.morale);
        if (c.morale)
        {
            EXPECT_EQ(unit.GetActiveMoraleSkillArray()->GetLength(), 8u);
        }
        EXPECT_EQ(unit.GetNpcEffectProID(), 0xFFFFFFFFu);
        EXPECT_EQ(unit.GetGameSide(), -1);
        EXPECT_EQ(unit.GetInfoBillboardIndex(), -1);
        // Without a rules object: the defaults.
        EXPECT_EQ(unit.GetFireMode(), 2);
        EXPECT_EQ(unit.GetFactionID(), 0xFFFFFFFFu);
        EXPECT_EQ(unit.GetHirerCRID(), 0xFFFFFFFFu);
        EXPECT_EQ(unit.GetHirerGlobalID(), 0xFFFFFFFFu);
        unit.SetHirerCRID(5);
        EXPECT_EQ(unit.GetHirerCRID(), c.mode == CODE_WORKMODE_CLIENT ? 5u : 0xFFFFFFFFu);

        // Records left in the arrays go with the unit (the sanitizers watch).
        unit.GetBulletArray()->InsertPointer(new SBulletInfo);
        unit.GetCurrentAttackBulletArray()->InsertPointer(new SBulletInfo);
        if (c.morale) unit.GetActiveMoraleSkillArray()->InsertPointer(new SMoraleSkillInfo);
        unit.Build();
        unit.Release();
    }
}

TEST(BattleUnit, BrainComesFromTheBuilderAndGoesBackOnce)
{
    RunModeScope mode(CODE_WORKMODE_SERVER);
    {
        TestUnit unit;
        EXPECT_EQ(unit.CreateBrain(), 1);  // no builder
        EXPECT_EQ(unit.GetBrain(), nullptr);
        EXPECT_EQ(unit.IsCanBeInactivedNow(), 1);
        EXPECT_EQ(static_cast<float>(unit.OnAIEvent(3)), -2.0f);
    }
    CCountingBuilder builder;
    SActorAttrib attrib;
    {
        TestUnit unit;
        EXPECT_EQ(unit.CreateBrain(), S_OK);
        ASSERT_NE(unit.GetBrain(), nullptr);
        EXPECT_EQ(unit.GetBrain()->GetBody(), &unit);
        EXPECT_EQ(builder.lastKind, 1);
        EXPECT_EQ(builder.lastIQ, 100.0f);
        // A second brain replaces the first; actor flag 0x20 leaves the unit without one.
        EXPECT_EQ(unit.CreateBrain(), S_OK);
        EXPECT_EQ(builder.deleted, 1);
        attrib.m_dwFlags = 0x20;
        unit.SetAttribForTest(&attrib);
        EXPECT_EQ(unit.CreateBrain(), 1);
        EXPECT_EQ(unit.GetBrain(), nullptr);
        EXPECT_EQ(builder.deleted, 2);
        unit.SetAttribForTest(nullptr);
        unit.CreateBrain();
        unit.Release();
        EXPECT_EQ(unit.GetBrain(), nullptr);
        EXPECT_EQ(builder.deleted, 3);
    }
    EXPECT_EQ(builder.made, 3);
    EXPECT_EQ(builder.deleted, 3);
    {
        TestUnit unit;  // destroyed without a release: its brain still goes back
        unit.CreateBrain();
    }
    EXPECT_EQ(builder.deleted, 4);
}

TEST(BattleUnit, NamePlateIsDeletedOnceAndOnlyWithAManager)
{
    for (auto runMode : {CODE_WORKMODE_SERVER, CODE_WORKMODE_CLIENT})
    {
        RunModeScope mode(runMode);
        {
            TestUnit unit;  // no manager: nothing to tell
            unit.m_nBillboardIndex = 3;
            unit.Release();
            EXPECT_EQ(unit.GetInfoBillboardIndex(), -1);
        }
        CRecordingPlates plates;
        {
            TestUnit unit;
            unit.m_nBillboardIndex = 4;
            unit.Release();
            EXPECT_EQ(unit.GetInfoBillboardIndex(), -1);
        }
        {
            TestUnit unit;
            unit.m_nBillboardIndex = 0;
        }
        EXPECT_EQ(plates.deleted, (std::vector<int>{4, 0}));
    }
}

TEST(BattleUnit, NameTextKeepsNineteenCharacters)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestUnit unit;
    const std::u16string longName = u"abcdefghijklmnopqrstuvwxy";
    unit.SetNameText(longName.c_str());
    EXPECT_EQ(std::u16string(unit.GetNameText()), longName.substr(0, 19));
    unit.SetNameText(u"short");
    EXPECT_EQ(std::u16string(unit.GetNameText()), u"short");
    unit.SetNameText(u"");
    EXPECT_EQ(unit.GetNameText(), unit.CDynamicObj::GetNameText());
}

TEST(BattleUnit, LogicChangesStopTheOldLogicOnlyOnAChange)
{
    objtest::World world(4, CODE_WORKMODE_SERVER);
    TestUnit unit;
    unit.SetLogicTimer(5.0f);
    unit.SetBattleUnitLogic(BUL_IDLE);
    EXPECT_TRUE(unit.stops.empty());
    EXPECT_EQ(unit.GetLogicTimer(), 0.0f);
    unit.SetLogicTimer(5.0f);
    unit.SetBattleUnitLogic(BUL_MOVE);
    unit.SetBattleUnitLogic(BUL_DEATH);
    EXPECT_EQ(unit.stops, (std::vector<int>{1, 18}));
    EXPECT_EQ(unit.GetOldBattleUnitLogic(), BUL_MOVE);
    EXPECT_EQ(unit.GetLogicTimer(), 0.0f);
    EXPECT_EQ(unit.IsInDeadLogic(), 1);
}

TEST(BattleUnit, EventTimeHoldsTheLogicUntilAFramePassesIt)
{
    objtest::World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CKVPerson* person = rules.Player(1, 1);
    TestUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    unit.SetKVObject(person);
    const float now = GetClockAppTime();
    unit.SetEventEndTime(now + 1.0f);
    EXPECT_EQ(unit.GetCanStopCurrentLogic(), 0);
    EXPECT_EQ(unit.IsInEventTime(), 1);
    EXPECT_EQ(person->GetInt(167), 1);
    unit.SetCanStopCurrentLogic(1);  // refused during the event
    EXPECT_EQ(unit.GetCanStopCurrentLogic(), 0);
    world.Step(500);
    unit.ServerLogic();
    EXPECT_EQ(unit.GetCanStopCurrentLogic(), 0);
    world.Step(600);
    unit.ServerLogic();
    EXPECT_EQ(unit.GetCanStopCurrentLogic(), 1);
    EXPECT_EQ(unit.IsInEventTime(), 0);
    EXPECT_EQ(person->GetInt(167), 0);
    // An end time already past holds nothing.
    unit.SetEventEndTime(GetClockAppTime() - 1.0f);
    EXPECT_EQ(unit.GetCanStopCurrentLogic(), 1);
    unit.SetKVObject(nullptr);
}

TEST(BattleUnit, ClientStateTwelveRunsNoLogicButFiresBullets)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    TestUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    unit.SetBattleUnitLogic(BUL_MOVE);
    world.Step(100);
    EXPECT_EQ(unit.ClientLogic(), 41);
    EXPECT_NEAR(unit.GetLogicTimer(), 0.1f, 1e-4f);
    EXPECT_EQ(unit.bullets, 1);
    unit.SetBattleUnitState(BUS_SUSPENDED);
    world.Step(100);
    EXPECT_GE(unit.ClientLogic(), 0);
    EXPECT_EQ(unit.steps, (std::vector<int>{1}));
    EXPECT_EQ(unit.bullets, 2);
}

TEST(BattleUnit, FrameMoveChoosesTheStateFromTheLogic)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    TestUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    struct SCase
    {
        ENUM_BATTLEUNIT_LOGIC logic;
        int state;
    };
    const SCase cases[] = {
        {BUL_MOVE, 1},      {BUL_PICKITEM, 13}, {BUL_STALL, 14}, {BUL_TOUCHOFFEVENT, 15}, {BUL_RUNEVENT, 16},
        {BUL_DOACTION, 10}, {BUL_IDLE, 0},      {BUL_BEHIT, 0},  {BUL_DEATH, 9},
    };
    for (const SCase& c : cases)
    {
        unit.SetBattleUnitLogic(c.logic);
        world.StepDisplay(50);
        unit.FrameMove();
        EXPECT_EQ(unit.GetBattleUnitState(), c.state) << c.logic;
    }
    // The state time runs with the display frames and restarts with a new state.
    world.StepDisplay(50);
    unit.FrameMove();
    EXPECT_NEAR(unit.GetStateTime(), 0.1f, 1e-4f);
}

TEST(BattleUnit, RecordWritesVersionElevenAndReadsEveryOlderOne)
{
    RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestUnit source;
    source.GetAttackPara().m_dwTargetCRID = 77;
    source.m_dwGarrisonBuildingCRID = 0x55u;
    const std::vector<uint8_t> stored = kvtest::Store(
        [&](CBXArchive& ar)
        {
            source.Serialize(ar);
            return 0;
        });
    SAttackPara para;
    para.m_dwTargetCRID = 77;
    const std::vector<uint8_t> paraBytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            para.Serialize(ar);
            return 0;
        });
    const std::vector<uint8_t> cacheBytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            SCmdStack(32).Serialize(ar);
            return 0;
        });
    const size_t own = 4 + 4 + 4 + paraBytes.size() + 4 + cacheBytes.size() + 4 + 4;
    ASSERT_GT(stored.size(), own);
    const std::vector<uint8_t> base(stored.begin(), stored.end() - static_cast<long>(own));
    Bytes tail = Bytes().u32(11).i32(0).i32(1);
    tail.raw(paraBytes.data(), paraBytes.size()).f32(0.0f);
    tail.raw(cacheBytes.data(), cacheBytes.size()).u32(0x55u).u32(0);
    EXPECT_EQ(kvtest::Hex(stored.data() + base.size(), own), kvtest::Hex(tail));

    for (uint32_t v = 0; v <= 11; ++v)
    {
        SCOPED_TRACE(v);
        Bytes rec;
        rec.raw(base.data(), base.size()).u32(v);
        if (v < 11) rec.i32(90);
        if (v < 8) rec.i32(91);
        if (v >= 6 && v < 9) rec.i32(92);
        if (v >= 6 && v < 8) rec.i32(93);
        if (v == 8) rec.i32(4);
        rec.i32(0);
        if (v >= 7) rec.i32(1);
        rec.raw(paraBytes.data(), paraBytes.size());
        if (v < 9) rec.i32(94).u32(95);
        rec.f32(0.0f);
        if (v >= 2) rec.raw(cacheBytes.data(), cacheBytes.size());
        if (v >= 2 && v < 8) rec.u16(96);
        if (v >= 3) rec.u32(0x66u);
        if (v >= 4) rec.u32(0);

        TestUnit unit;
        unit.m_nGameSide = 2;
        unit.m_dwGarrisonBuildingCRID = 0x44u;
        const kvtest::SLoadResult r = kvtest::Load(rec.vec(),
                                                   [&](CBXArchive& ar)
                                                   {
                                                       unit.Serialize(ar);
                                                       return 0;
                                                   });
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.consumed, static_cast<int64_t>(rec.size()));
        EXPECT_EQ(unit.GetGameSide(), v == 8 ? 4 : 2);
        EXPECT_EQ(unit.GetGarrisoningBuildingCRID(), v >= 3 ? 0x66u : 0x44u);
        EXPECT_EQ(unit.GetAttackPara().m_dwTargetCRID, 77u);

        // Cut inside the unit's own part: the archive's error, the unit's fields untouched.
        for (size_t cut = base.size(); cut < rec.size(); ++cut)
        {
            TestUnit other;
            other.m_nGameSide = 2;
            other.m_dwGarrisonBuildingCRID = 0x44u;
            const std::vector<uint8_t> part(rec.vec().begin(), rec.vec().begin() + static_cast<long>(cut));
            EXPECT_EQ(kvtest::Load(part,
                                   [&](CBXArchive& ar)
                                   {
                                       other.Serialize(ar);
                                       return 0;
                                   })
                          .result,
                      -2);
            EXPECT_EQ(other.GetGameSide(), 2);
            EXPECT_EQ(other.GetGarrisoningBuildingCRID(), 0x44u);
            EXPECT_EQ(other.GetAttackPara().m_dwTargetCRID, 0xFFFFFFFFu);
        }
    }
}

TEST(BattleUnit, MonsterResendsItsStateOnlyInRuleStateSeven)
{
    objtest::World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CKVPerson* person = rules.Person();
    for (int16_t type : {int16_t(1100), int16_t(1102)})
    {
        for (int ruleState : {7, 3})
        {
            SCOPED_TRACE(type * 10 + ruleState);
            TestUnit unit(type);
            world.Place(&unit, 5.5f, 5.5f);
            unit.SetKVObject(person);
            person->SetInt(59, ruleState);
            world.Step(100);
            unit.ServerLogic();
            const bool resends = type != 1102 && ruleState == 7;
            // The timer restarts between 0.5 and 1.0 seconds after each resend.
            if (resends)
            {
                EXPECT_GE(unit.GetResendTimer(), 0.5f);
                EXPECT_LE(unit.GetResendTimer(), 1.0f);
            }
            else
            {
                EXPECT_EQ(unit.GetResendTimer(), 0.0f);
            }
            unit.SetKVObject(nullptr);
        }
    }
}
}  // namespace

namespace
{
TEST(BattleUnit, AClientMonsterDiesOutOfSightOfTheChecker)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    CRecordingPlates plates;
    class PickingChecker : public CChecker
    {
    public:
        HRESULT StartChangeRoomLoading() override { return 0; }
        HRESULT StopChangeRoomLoading() override { return 0; }
        int IsChangeRoomLoading() override { return 0; }
        void Pick(DWORD selected, DWORD lost)
        {
            m_dwBeSelectUnitCRID = selected;
            m_dwBeLostUnitCRID = lost;
        }
    } checker;
    class DyingMonster : public CMonster
    {
    public:
        using CBattleUnit::m_nBillboardIndex;
    } monster, other;
    world.Place(&monster, 5.5f, 5.5f);
    world.Place(&other, 8.5f, 5.5f);
    monster.m_nBillboardIndex = 5;
    checker.Pick(monster.GetCRID(), other.GetCRID());
    ASSERT_EQ(monster.StartDeath(0.0f, 0), 0);
    EXPECT_EQ(monster.GetBattleUnitLogic(), BUL_DEATH);
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(checker.GetBeLostUnitCRID(), other.GetCRID());
    EXPECT_EQ(plates.deleted, (std::vector<int>{5}));
    EXPECT_EQ(monster.GetInfoBillboardIndex(), -1);
    // The dead stay out of the bound tree until they live again.
    EXPECT_EQ(monster.AttachToBoundTree(), 1);
    EXPECT_EQ(monster.StartDeath(0.0f, 0), 0);  // dead already
    EXPECT_EQ(plates.deleted.size(), 1u);
}
}  // namespace
