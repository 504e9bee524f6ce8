// Status flags set from outside the effect manager, the skill notice and the weighted pick
// among five values.
#include <gtest/gtest.h>

#include <vector>

#include "recording_host.h"
#include "rules/functions/player/KVFunc_PlayerEffect.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
class PlayerEffectTest : public testing::Test
{
protected:
    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVPlayer* m_player = m_world.Player(3, 1003);
};

TEST_F(PlayerEffectTest, StatusFlagsAreMarkedAndNoticed)
{
    SetPlayerEffectStatus(m_player, 40, 1);
    const SSubeffectStatus& status = m_player->GetSubEffectStatusInfo();
    EXPECT_EQ(status.IsHaveFlag(40), 1);
    EXPECT_EQ(status.m_Bits[2] & (uint64_t{1} << 40), uint64_t{1} << 40);  // marked
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>{{117, m_player->ID()}}));
    SetPlayerEffectStatus(m_player, 40, 0);
    EXPECT_EQ(status.IsHaveFlag(40), 0);

    m_host.messages.clear();
    CKVPerson* person = m_world.Person();
    SetPersonEffectStatus(person, 200, 1, 0);  // no notice without notify
    EXPECT_EQ(person->GetSubEffectStatusInfo().IsHaveFlag(200), 1);
    EXPECT_TRUE(m_host.Sent(1011).empty());
    SetPersonEffectStatus(m_player, 7, 1, 1);
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>{{117, m_player->ID()}}));

    SetPersonEffectStatus(nullptr, 7, 1, 1);
    SetPlayerEffectStatus(nullptr, 7, 1);
    UpdatePersonSkill(nullptr);
    EXPECT_EQ(m_host.Sent(1011).size(), 1u);
    UpdatePersonSkill(person);
    EXPECT_EQ(m_host.SentWords(1011).back(), (std::vector<int>{117, person->ID()}));
}

TEST(PlayerEffectRandNum, WeightsPickTheirValues)
{
    plat::TestClock clock;
    const int values[5] = {11, 22, 33, 44, 55};
    const int spread[5] = {30, 30, 20, 10, 10};
    const int thin[5] = {10, 0, 0, 0, 0};
    const int third[5] = {0, 0, 100, 0, 0};
    int none = 0;
    for (int second = 0; second < 1000; ++second)
    {
        clock.SetTime(1700000000 + second);
        const int picked = GetRandNum(values, spread);
        ASSERT_NE(picked, -1) << second;
        EXPECT_EQ(GetRandNum(values, spread), picked);  // the same second draws alike
        EXPECT_EQ(GetRandNum(values, third), 33);
        const int thinPick = GetRandNum(values, thin);
        EXPECT_TRUE(thinPick == -1 || thinPick == 11);
        if (thinPick == -1) ++none;
    }
    EXPECT_GT(none, 850);  // nine draws in ten
    EXPECT_LT(none, 950);
}
}  // namespace
