// Static skills: the states a person holds per source and the player's hooks.
#include <gtest/gtest.h>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
SStaticSkillState State(int skill, int source)
{
    SStaticSkillState state;
    state.nSkillID = skill;
    state.nSource = source;
    return state;
}

class PersonStaticSkillTest : public testing::Test
{
protected:
    PersonStaticSkillTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
};

TEST_F(PersonStaticSkillTest, RefusedStatesAreNotHeld)
{
    kvtest::RecordingHost host;
    CKVPerson* person = m_world.Person();
    EXPECT_EQ(person->AddStaticSkill(State(900, 1), nullptr), 0);  // a person always refuses
    EXPECT_EQ(person->IsHaveStaticSkill(900, 1), 0);

    CKVPlayer* player = m_world.Player(1, 10);
    EXPECT_EQ(player->AddStaticSkill(State(900, 1), nullptr), 0);  // no data
    EXPECT_EQ(player->IsHaveStaticSkill(900, 0), 0);
    EXPECT_TRUE(host.Sent(1084).empty());

    CKVItem* horse = m_world.Item(440001);
    ASSERT_EQ(player->AddStaticSkill(State(900, 24), horse), 1);
    ASSERT_EQ(host.Sent(1084).size(), 1u);
    const int crid = player->GetActorCRID();
    EXPECT_EQ(host.Sent(1084)[0].words, (std::vector<int>{horse->ID(), 0, crid, crid, -1, -1}));
    EXPECT_EQ(player->IsHaveStaticSkill(900, 24), 1);
    EXPECT_EQ(player->IsHaveStaticSkill(900, 0), 1);  // found under source 24
    EXPECT_EQ(player->IsHaveStaticSkill(900, 23), 0);

    // A refused add erases a state held before.
    EXPECT_EQ(player->AddStaticSkill(State(900, 24), nullptr), 0);
    EXPECT_EQ(player->IsHaveStaticSkill(900, 24), 0);
}

TEST_F(PersonStaticSkillTest, OnlyStimulationAndRidingSkillsCanBeRemoved)
{
    kvtest::RecordingHost host;
    gFormulaParaSet.KVF_Attrib_Stimulation.StimulationSkill_0 = 801;
    gFormulaParaSet.KVF_Attrib_Stimulation.StimulationSkill_1 = 40;
    gFormulaParaSet.KVF_Attrib_Stimulation.StimulationSkill_3 = 803;
    CKVPlayer* player = m_world.Player(1, 10);
    CKVItem* data = m_world.Item(440001);
    player->GetSubEffectStatusInfo().SetFlag(40, 1, 0, 1, 5.0f, 0, 0);
    for (int skill : {801, 803, 805}) ASSERT_EQ(player->AddStaticSkill(State(skill, 2), data), 1);

    EXPECT_EQ(player->RemoveStaticSkill(State(805, 2), nullptr), 0);
    EXPECT_EQ(player->IsHaveStaticSkill(805, 2), 1);
    EXPECT_EQ(player->RemoveStaticSkill(State(803, 2), nullptr), 1);
    EXPECT_EQ(player->IsHaveStaticSkill(803, 2), 0);
    EXPECT_TRUE(host.Sent(1011).empty());
    EXPECT_EQ(player->RemoveStaticSkill(State(801, 2), nullptr), 1);
    EXPECT_EQ(player->GetSubEffectStatusInfo().IsHaveFlag(40), 0);
    ASSERT_EQ(host.Sent(1011).size(), 1u);
    EXPECT_EQ(host.Sent(1011)[0].words.at(0), 117);
    EXPECT_EQ(player->RemoveStaticSkill(State(801, 2), nullptr), 1);  // not held
}

TEST_F(PersonStaticSkillTest, EnumerationCountsEverySource)
{
    CKVPlayer* player = m_world.Player(1, 10);
    CKVItem* data = m_world.Item(440001);
    for (int source : {1, 5, 9}) ASSERT_EQ(player->AddStaticSkill(State(700, source), data), 1);
    ASSERT_EQ(player->AddStaticSkill(State(701, 3), data), 1);

    int sources[4] = {-7, -7, -7, -7};
    EXPECT_EQ(player->EnumStaticSkillByExcelID(700, sources, 2), 3);
    EXPECT_EQ(sources[0], 1);
    EXPECT_EQ(sources[1], 5);
    EXPECT_EQ(sources[2], -7);
    EXPECT_EQ(player->EnumStaticSkillByExcelID(700, sources, 0), -1);
    EXPECT_EQ(player->EnumStaticSkillByExcelID(700, nullptr, 4), -1);
    EXPECT_EQ(player->EnumStaticSkillByExcelID(702, sources, 4), 0);
}

TEST_F(PersonStaticSkillTest, UnknownSkillIsReportedOnConstruction)
{
    kvtest::ErrorLogCapture capture;
    const SStaticSkillState state(123456, 2);
    EXPECT_EQ(state.nSkillObjectID, -1);
    EXPECT_EQ(state.nSource, 2);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_NE(capture.Texts()[0].find("通过 ExcelID (123456), 试图得到技能指针 CKVNewSkill 的时候失败"),
              std::string::npos);
}
}  // namespace
