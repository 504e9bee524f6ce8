// The person's frame: regeneration, special states, HP/MP unit notices and the monster's
// skill indices.
#include <gtest/gtest.h>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/PersonAttribs.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "test_world.h"
#include "testing/rules/type_tables.h"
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
}  // namespace
