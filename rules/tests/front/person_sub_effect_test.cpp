// The person's statuses counting down and its burning effects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "test_world.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
class PersonSubEffectTest : public testing::Test
{
protected:
    PersonSubEffectTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
};

TEST_F(PersonSubEffectTest, StatusesEndWhenTheirTimeRunsOut)
{
    CKVPlayer* player = m_world.Player(3, 30);
    SSubeffectStatus& status = player->GetSubEffectStatusInfo();

    // Only statuses above 127: nothing counts down.
    status.SetFlag(200, 1, 0, 1, 0.5f, 0, 0);
    status.LogicFlag(1.0f, player);
    EXPECT_FLOAT_EQ(status.GetFlagTime(200), 0.5f);

    status.SetFlag(20, 1, 0, 1, 0.5f, 0, 0);
    status.SetFlag(21, 1, 0, 1, 3.0f, 0, 0);
    status.SetFlag(22, 1, 0, 1, 0.0f, 0, 0);  // no time: stays until switched off
    status.LogicFlag(1.0f, player);
    EXPECT_EQ(status.IsHaveFlag(20), 0);
    EXPECT_EQ(status.IsHaveFlag(200), 0);
    EXPECT_EQ(status.IsHaveFlag(22), 1);
    EXPECT_FLOAT_EQ(status.GetFlagTime(21), 2.0f);

    std::vector<int> ended;
    for (const auto& pack : m_host.clientPacks)
    {
        ASSERT_EQ(pack.bytes[2] | pack.bytes[3] << 8, 13391);
        EXPECT_EQ(pack.netID, 3);
        ended.push_back(pack.bytes[4] | pack.bytes[5] << 8);
    }
    EXPECT_EQ(ended, (std::vector<int>{20, 200}));
    ASSERT_EQ(m_host.Sent(1011).size(), 1u);
    EXPECT_EQ(m_host.Sent(1011)[0].words, (std::vector<int>{117, player->GetActorCRID()}));

    // A person's statuses end without packs; the frame counts them down.
    CKVPerson* person = m_world.Person();
    person->GetSubEffectStatusInfo().SetFlag(5, 1, 0, 1, 1.0f, 0, 0);
    person->SetHaveKill(1);
    person->LogicFrame(1);
    EXPECT_EQ(person->GetSubEffectStatusInfo().IsHaveFlag(5), 0);
    EXPECT_EQ(m_host.clientPacks.size(), 2u);
}

TEST_F(PersonSubEffectTest, BurningEffectsAreCappedAtEleven)
{
    kvtest::ErrorLogCapture capture;
    gFormulaParaSet.FireballSkillTime = 1000;
    CKVPerson* person = m_world.Person();
    EXPECT_EQ(person->IsCanFireballHit(), 0);
    EXPECT_EQ(person->SetFireballEffect(-1), 0);
    for (int id = 1; id <= 11; ++id) ASSERT_EQ(person->SetFireballEffect(id), 1);
    ASSERT_EQ(person->GetFireballEffectList().size(), 11u);
    EXPECT_EQ(person->SetFireballEffect(12), 0);
    EXPECT_EQ(person->SetFireballEffect(1), 0);  // refused too while 11 are held
    EXPECT_THAT(
        capture.Texts(),
        testing::Each(testing::HasSubstr("SetFireballEffect,角色身上的燃烧技能个数超过最大限<10>，这是不正常的！")));
    EXPECT_EQ(capture.Texts().size(), 2u);

    CKVPerson* other = m_world.Person();
    ASSERT_EQ(other->SetFireballEffect(7), 1);
    ASSERT_EQ(other->SetFireballEffect(7), 1);
    ASSERT_EQ(other->GetFireballEffectList().size(), 1u);
    EXPECT_EQ(other->GetFireballEffectList().front().byCount, 2);

    m_clock.SetTickCount(5000);
    other->SetFireballLastHitTime(4500);
    EXPECT_EQ(other->IsCanFireballHit(), 0);
    m_clock.Advance(500);
    EXPECT_EQ(other->IsCanFireballHit(), 1);
}
}  // namespace
