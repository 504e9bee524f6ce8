// The person's frame: regeneration, special states, HP/MP unit notices and the monster's
// skill indices.
#include <gtest/gtest.h>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"

namespace
{
// A person that remembers its HP and MP unit calls.
class UnitPerson : public CKVPerson
{
public:
    void OnHPChange(int scale, int units) override { hpCalls.push_back({scale, units}); }
    void OnMPChange(int scale, int units) override { mpCalls.push_back({scale, units}); }
    std::vector<std::pair<int, int>> hpCalls;
    std::vector<std::pair<int, int>> mpCalls;
};

class PersonFrameTest : public testing::Test
{
protected:
    PersonFrameTest()
    {
        CORE_Init();
        gFormulaParaSet.KVF_Attrib_Calc_HPRecoverSpeed = {1.0f, 0.0f};  // percent of max per second
        gFormulaParaSet.KVF_Attrib_Calc_MPRecoverSpeed = {1.0f, 0.0f};
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_clock.SetTickCount(1000);
    }
    ~PersonFrameTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    // HP and MP of 50 out of 100 and the regeneration percents.
    template <class T>
    T* Prepare(T* person, float hpPercent, float mpPercent)
    {
        person->SetFloat(PA_HP_MAX, 100.0f);
        person->SetFloat(PA_HP, 50.0f);
        person->SetFloat(8, hpPercent);
        person->SetFloat(7, 100.0f);
        person->SetFloat(PA_MP, 50.0f);
        person->SetFloat(9, mpPercent);
        person->SetFloat(PA_STAMINA_MAX, 100.0f);
        person->SetFloat(PA_STAMINA, 100.0f);
        return person;
    }
    std::vector<int> Notices() const
    {
        std::vector<int> out;
        for (const auto& m : m_host.Sent(1011)) out.push_back(m.words.at(0));
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    kvtest::TestWorld m_world;
};

TEST_F(PersonFrameTest, RegenerationIsBoundedAndNoticed)
{
    CKVPerson* person = Prepare(m_world.Person(), 10.0f, 60.0f);
    person->LogicFrame(1);
    EXPECT_FLOAT_EQ(person->GetFloat(PA_HP), 60.0f);
    EXPECT_FLOAT_EQ(person->GetFloat(PA_MP), 100.0f);  // held to the maximum
    EXPECT_EQ(Notices(), (std::vector<int>{PN_HP, PN_MP}));
    person->LogicFrame(0);
    person->LogicFrame(3);
    EXPECT_FLOAT_EQ(person->GetFloat(PA_HP), 60.0f);

    // Below 1.01 the HP stays and the death is queued, every frame.
    person->SetFloat(PA_HP, 0.5f);
    person->SetFloat(8, 0.0f);
    person->LogicFrame(1);
    EXPECT_FLOAT_EQ(person->GetFloat(PA_HP), 0.5f);
    ASSERT_EQ(m_mng.GetNeedKillPersonList().size(), 1u);
    EXPECT_EQ(m_mng.GetNeedKillPersonList().front().nVictim, person->ID());
    EXPECT_EQ(m_mng.GetNeedKillPersonList().front().nKillType, 1);
}

TEST_F(PersonFrameTest, KilledPersonsAndSwitchedOffPlayersDoNotRegenerate)
{
    UnitPerson* killed = Prepare(m_world.List(new UnitPerson), 10.0f, 10.0f);
    killed->SetHaveKill(1);
    killed->SetHPMPTransfer(1);
    killed->LogicFrame(1);
    EXPECT_FLOAT_EQ(killed->GetFloat(PA_HP), 50.0f);
    EXPECT_TRUE(killed->hpCalls.empty());  // stops before the unit notices

    CKVPlayer* player = Prepare(m_world.Player(1, 10), 10.0f, 10.0f);
    player->SetLogic(1);  // a player's frame runs once its logic is open
    player->SetTestSwitch(CKVPlayer::SWITCH_RECOVER, 0);
    player->LogicFrame(1);
    EXPECT_FLOAT_EQ(player->GetFloat(PA_HP), 50.0f);
    player->SetTestSwitch(CKVPlayer::SWITCH_RECOVER, 1);
    player->LogicFrame(1);
    EXPECT_GT(player->GetFloat(PA_HP), 50.0f);  // less than 10 while hungry
}

TEST_F(PersonFrameTest, UnitNoticesFollowTheScales)
{
    gFormulaParaSet.HPChangeScale = 7;
    gFormulaParaSet.MPChangeScale = 9;
    UnitPerson* person = Prepare(m_world.List(new UnitPerson), 0.0f, 0.0f);
    person->SetHPMPTransfer(1);
    person->SetHPScaleValue(100);  // about 7 HP per unit
    const int scale = person->GetHPScaleValue();
    ASSERT_GT(scale, 1);
    person->SetFloat(PA_HP, 50.0f);
    person->LogicFrame(1);
    ASSERT_EQ(person->hpCalls.size(), 1u);
    EXPECT_EQ(person->hpCalls[0], std::make_pair(7, 50 / scale));
    person->LogicFrame(1);
    EXPECT_EQ(person->hpCalls.size(), 1u);  // unchanged units
    EXPECT_TRUE(person->mpCalls.empty());   // 50 / 10000 stays at the initial 0 units
}

TEST_F(PersonFrameTest, SpecialStateEndsOnTheFourthCall)
{
    SPoisonTab* poison = g_KVSkillNewMng.GetPoisonTab(POISON_TYPE_0);
    const SPoisonTab saved = *poison;
    poison->fCol1 = 2.0f;  // 2 MP per second
    poison->nCol5 = 1;
    CKVPlayer* player = Prepare(m_world.Player(1, 10), 0.0f, 0.0f);
    player->SetLogic(1);
    player->SetTestSwitch(CKVPlayer::SWITCH_RECOVER, 0);
    player->SetSpecialStateTime(2, 3);
    player->GetSubEffectStatusInfo().SetFlag(0, 1, 0, 1, 0.0f, 0, 0);

    const int times[4] = {2, 1, 0, -1};
    for (int call = 0; call < 4; ++call)
    {
        player->LogicFrame(1);
        EXPECT_EQ(player->GetSpecialStateTime(2), times[call]) << call;
        EXPECT_EQ(player->GetSubEffectStatusInfo().IsHaveFlag(0), call < 3 ? 1 : 0) << call;
    }
    EXPECT_FLOAT_EQ(player->GetFloat(PA_MP), 44.0f);  // three calls of 2
    std::vector<std::vector<int>> ended;
    for (const auto& m : m_host.Sent(1011))
        if (m.words.at(0) == 117) ended.push_back(m.words);
    EXPECT_EQ(ended, (std::vector<std::vector<int>>{{117, player->ID()}}));
    *poison = saved;
}

TEST_F(PersonFrameTest, MonsterCurrentSkillReturnsToTheDefault)
{
    CKVPerson* monster = m_world.Person();
    for (DWORD slot = 0; slot < 4; ++slot) monster->GetSkillData().SetSkillID(slot, 700 + static_cast<int>(slot));
    monster->GetSkillData().SetSkillID(3, -1);

    EXPECT_EQ(monster->SetMonsterCurrentSkillIndex(3, 0, 1, 0), 0);   // an unusable slot
    EXPECT_EQ(monster->SetMonsterCurrentSkillIndex(16, 0, 1, 0), 0);  // outside 0-15
    EXPECT_EQ(monster->SetMonsterCurrentSkillIndex(2, 5, 1, 0), 0);   // no such mode
    ASSERT_EQ(monster->SetMonsterCurrentSkillIndex(2, 0, 3, 0), 1);
    EXPECT_EQ(monster->GetCurrentSkillID(0), 700);  // the default slot's skill
    for (int use = 1; use <= 3; ++use)
    {
        EXPECT_EQ(monster->GetMonsterCurrentSkillIndex(), 2) << use;
        monster->ResetMonsterCurrentSkill();
    }
    EXPECT_EQ(monster->GetMonsterCurrentSkillIndex(), 0);

    ASSERT_EQ(monster->SetMonsterCurrentSkillIndex(2, 0, 2, 0), 1);
    monster->ResetMonsterCurrentSkill();  // 1 left
    ASSERT_EQ(monster->SetMonsterCurrentSkillIndex(1, 0, 2, 0), 1);
    EXPECT_EQ(monster->GetMonsterSkillState().nUsesLeft, 3);

    ASSERT_EQ(monster->SetMonsterCurrentSkillIndex(2, 1, 0, 5), 1);
    m_clock.Advance(5000);
    monster->ResetMonsterCurrentSkill();
    EXPECT_EQ(monster->GetMonsterCurrentSkillIndex(), 2);
    m_clock.Advance(1);
    monster->ResetMonsterCurrentSkill();
    EXPECT_EQ(monster->GetMonsterCurrentSkillIndex(), 0);

    ASSERT_EQ(monster->SetMonsterDefaultSkillIndex(1), 1);
    EXPECT_EQ(monster->GetDefaultSkillID(), 701);
    CKVPlayer* player = m_world.Player(1, 10);
    player->GetSkillData().SetSkillID(0, 700);
    EXPECT_EQ(player->SetMonsterDefaultSkillIndex(0), 0);
    EXPECT_EQ(player->GetDefaultSkillID(), 1);
    player->SetCurrentSkillID(1, 705);
    EXPECT_EQ(player->GetCurrentSkillID(0), 705);  // the second takes the first
}

TEST_F(PersonFrameTest, MoraleSkillsCloseTogether)
{
    CKVPerson* monster = m_world.Person();
    monster->SetActorCRID(4321);
    monster->GetSkillData().SetSkillID(0, 700);
    monster->GetSkillData().SetSkillID(5, 705);
    monster->CloseMonsterMoraleSkill();
    EXPECT_TRUE(m_host.Sent(1087).empty());
    monster->SetMonsterMoraleSkillOpen(5, 1);
    monster->SetMonsterMoraleSkillOpen(32 + 20, 1);  // slot 20: outside the vector
    EXPECT_EQ(monster->IsMonsterMoraleSkillOpen(5), 1);
    monster->CloseMonsterMoraleSkill();
    const auto sent = m_host.Sent(1087);
    ASSERT_EQ(sent.size(), 1u);  // slots 0 to 15 only
    EXPECT_EQ(sent[0].words, (std::vector<int>{4321, 705, -1, 2}));
    EXPECT_EQ(monster->IsMonsterMoraleSkillOpen(5), 0);

    monster->GetMonsterSkillState().dwActiveMask = 0x21;
    monster->GetMonsterSkillState().dwOnceMask = 0x20;
    EXPECT_EQ(monster->IsMonsterSkillActive(5, 3), 0);  // a once skill
    EXPECT_EQ(monster->IsMonsterSkillActive(5, 2), 1);
    EXPECT_EQ(monster->IsMonsterSkillActive(0, 3), 1);
    EXPECT_EQ(monster->IsMonsterSkillActive(1, 1), 0);  // unusable

    EXPECT_EQ(monster->SetMonsterAttackerPlayer(nullptr), 0);
    EXPECT_EQ(monster->SetMonsterAttackerPlayer(m_world.Player(1, 10)), 1);
    EXPECT_NE(monster->GetMonsterAttackPersonCRID(), 0xFFFFFFFFu);
}
TEST_F(PersonFrameTest, MonsterChoosesItsSkillsByTarget)
{
    // Units 700-703 each lead to attack 800, whose cost is payable, except unit 703 (attack
    // 801, a cost above any HP).
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    ASSERT_NE(mng, nullptr);
    kvtest::TempDir dir;
    auto rows = [&dir](CExcelTableMng& table, const std::string& text)
    { kvtest::ReadRowsThroughBinary(table, dir, text); };
    rows(mng->GetSkillUnitTable(),
         kvtest::TableRow(20, {{0, "700"}, {9, "800"}}) + kvtest::TableRow(20, {{0, "703"}, {9, "801"}}));
    rows(mng->GetSkillAttackTable(),
         kvtest::TableRow(97, {{0, "800"}, {16, "0"}}) + kvtest::TableRow(97, {{0, "801"}, {16, "5000"}}));

    CKVPerson* monster = Prepare(m_world.Person(), 0.0f, 0.0f);
    monster->SetActorCRID(4321);
    CKVPerson* target = m_world.Person();
    target->SetActorCRID(target->ID());
    // Slot: unit, self-target value, once flag.
    const struct
    {
        DWORD unit;
        int self;
        uint8_t once;
    } slots[] = {{700, 0, 0}, {700, 0, 1}, {700, 1, 0}, {700, 0, 0}, {703, 0, 0}};
    std::vector<int> ids;
    for (int slot = 0; slot < 5; ++slot)
    {
        auto* skill = m_world.List(new CKVNewSkill);
        skill->GetData().nID = 7000 + slot;
        skill->GetData().Levels[1].dwUnitID = slots[slot].unit;
        skill->SetSelfTarget(slots[slot].self);
        skill->SetOnceFlag(slots[slot].once);
        monster->GetSkillData().SetSkillID(static_cast<DWORD>(slot), skill->ID());
        monster->GetSkillData().SetSkillLv(static_cast<DWORD>(slot), 1);
        ids.push_back(skill->ID());
    }
    monster->GetSkillData().SetSkillID(6, m_world.Room(1001)->ID());  // not a skill object
    for (int slot : {1, 2, 4}) EXPECT_EQ(monster->SetMonsterSkillActive(slot, 1), 1);
    EXPECT_EQ(monster->SetMonsterSkillActive(6, 1), 0);
    EXPECT_EQ(monster->SetMonsterSkillActive(5, 1), 0);  // unusable
    EXPECT_EQ(monster->IsMonsterSkillActive(1, 2), 1);   // a morale skill is a once skill
    EXPECT_EQ(monster->IsMonsterSkillActive(2, 3), 1);
    EXPECT_EQ(m_world.Player(1, 10)->SetMonsterSkillActive(0, 1), 0);

    float distance = 2500.0f;
    m_host.answers[KV_MSG_P2P_DIST_SQ] = [&](const std::vector<int>& w)
    {
        *kvtest::RecordingHost::Address<int>(w, 2) = 1;
        *kvtest::RecordingHost::Address<float>(w, 4) = distance;
    };
    auto uses = [this]
    {
        std::vector<std::vector<int>> out;
        for (const auto& m : m_host.Sent(1087)) out.push_back(m.words);
        m_host.messages.clear();
        return out;
    };

    // Without a target nothing is used.
    monster->LogicFrame(1);
    EXPECT_TRUE(uses().empty());

    // In reach: the morale skill opens on the monster, then the first active skill that
    // may be used goes; a self-target skill targets the monster.
    monster->SetMonsterAttackPersonCRID(static_cast<DWORD>(target->ID()));
    monster->LogicFrame(1);
    EXPECT_EQ(uses(), (std::vector<std::vector<int>>{{4321, ids[1], 4321, 1}, {4321, ids[2], 4321, 1}}));
    EXPECT_EQ(monster->IsMonsterMoraleSkillOpen(1), 1);
    monster->LogicFrame(1);
    EXPECT_EQ(uses(), (std::vector<std::vector<int>>{{4321, ids[2], 4321, 1}}));

    // A current skill goes first and returns to the default after its one use.
    ASSERT_EQ(monster->SetMonsterCurrentSkillIndex(3, 0, 1, 0), 1);
    monster->LogicFrame(1);
    EXPECT_EQ(uses(), (std::vector<std::vector<int>>{{4321, ids[3], target->ID(), 1}}));
    EXPECT_EQ(monster->GetMonsterCurrentSkillIndex(), 0);

    // Out of reach the target is forgotten; the next frame closes the morale skills.
    distance = 2501.0f;
    monster->LogicFrame(1);
    EXPECT_TRUE(uses().empty());
    EXPECT_EQ(monster->GetMonsterAttackPersonCRID(), 0xFFFFFFFFu);
    monster->LogicFrame(1);
    EXPECT_EQ(uses(), (std::vector<std::vector<int>>{{4321, ids[1], -1, 2}}));

    // Back in reach with only the costly skill active: the morale skill opens again, the
    // costly one is never used.
    EXPECT_EQ(monster->SetMonsterSkillActive(2, 0), 1);
    EXPECT_EQ(monster->IsMonsterSkillActive(2, 1), 0);
    distance = 100.0f;
    monster->SetMonsterAttackPersonCRID(static_cast<DWORD>(target->ID()));
    monster->LogicFrame(1);
    EXPECT_EQ(uses(), (std::vector<std::vector<int>>{{4321, ids[1], 4321, 1}}));

    // Levels outside 0-24 or without a unit, and missing skills, cannot be used.
    CKVNewSkill* plain = CKVOperatorMng::GetNewSkillByID(ids[0]);
    EXPECT_EQ(monster->IsCanMonsterUseSkill(plain, 1, target), 1);
    EXPECT_EQ(monster->IsCanMonsterUseSkill(plain, 0, target), 0);
    EXPECT_EQ(monster->IsCanMonsterUseSkill(plain, 25, target), 0);
    EXPECT_EQ(monster->IsCanMonsterUseSkill(plain, -1, target), 0);
    EXPECT_EQ(monster->IsCanMonsterUseSkill(nullptr, 1, target), 0);
    mng->ReleaseTables();
}

}  // namespace
