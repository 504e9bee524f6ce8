// Nation values: per-nation tables, assistance and joinable nations, population order,
// battle weights and the city information of another server.
#include <gtest/gtest.h>

#include "formula_para_guard.h"
#include "rules/functions/KVFunc_Nation.h"
#include "testing/rules/test_world.h"

namespace
{
class NationValuesTest : public testing::Test
{
protected:
    ~NationValuesTest() override
    {
        GetNationConfig() = {};
        SetCountryPlayerCount({});
        for (int i = 0; i < 3; ++i)
        {
            SetNationalPowerValue(i, 0);
            SetNationalKillValue(i, 0);
        }
    }
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
};

TEST_F(NationValuesTest, IndexesOutsideTheNationsAreIgnored)
{
    gFormulaParaSet.m_fNationPricePara[1] = 0.8f;
    EXPECT_EQ(GetNationPricePara(1), 0.8f);
    for (int outside : {-1, 3})
    {
        SCOPED_TRACE(outside);
        EXPECT_EQ(GetNationPricePara(outside), 1.0f);
        SetNationalPowerValue(outside, 9);
        SetNationalKillValue(outside, 9);
        EXPECT_EQ(GetNationalPowerValue(outside), 0);
        EXPECT_EQ(GetNationKillValue(outside), 0);
    }
    SetNationalPowerValue(2, -7);
    SetNationalKillValue(0, 11);
    EXPECT_EQ(GetNationalPowerValue(2), -7);
    EXPECT_EQ(GetNationKillValue(0), 11);
    EXPECT_EQ(GetNationalPowerValue(0), 0);
}

TEST_F(NationValuesTest, AssistanceAndJoinableNations)
{
    SetCountryListConfig("012");
    for (DWORD n : {0u, 1u, 2u}) EXPECT_NE(IsCanChangeCountryTo(n), 0u) << n;
    EXPECT_EQ(IsCanChangeCountryTo(3), 0u);
    EXPECT_NE(IsCanChangeCountryTo(32), 0u);  // modulo 32
    SetCountryListConfig("2");
    EXPECT_EQ(IsCanChangeCountryTo(0), 0u);

    GetNationConfig().nAssist[1] = 5;
    CKVPlayer* player = m_world.Player(1, 100);
    player->SetInt(135, 1);
    EXPECT_EQ(IsNeedCountryAssist(player), 5);
    player->SetInt(135, 3);
    EXPECT_EQ(IsNeedCountryAssist(player), 0);
    EXPECT_EQ(IsNeedCountryAssist(nullptr), 0);
}

TEST_F(NationValuesTest, PopulationOrder)
{
    const struct
    {
        int counts[3];
        int most, middle, least;
    } cases[] = {{{5, 9, 7}, 1, 2, 0}, {{4, 4, 1}, 0, 1, 2}, {{3, 3, 3}, 0, 3, 0}};
    for (const auto& c : cases)
    {
        SCountryPlayerCount counts;
        for (int i = 0; i < 3; ++i) counts.nCount[i] = c.counts[i];
        SetCountryPlayerCount(counts);
        int most = -1, middle = -1, least = -1;
        GetPopulationCompare(&most, &middle, &least);
        EXPECT_EQ(most, c.most);
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(least, c.least);
    }
    SCountryPlayerCount copy;
    GetCountryPlayerCount(&copy);
    EXPECT_EQ(copy.nCount[2], 3);
}

TEST_F(NationValuesTest, BattleWeightAndCityInformation)
{
    CKVPerson* person = m_world.Person();
    const struct
    {
        int level;
        float weight;
    } cases[] = {{60, 60.0f}, {100, 100.0f}, {110, 220.0f}};
    for (const auto& c : cases)
    {
        person->SetInt(3, c.level);
        EXPECT_FLOAT_EQ(GetPlayerBattlePre(person), c.weight) << c.level;
    }
    EXPECT_EQ(GetPlayerBattlePre(nullptr), 1.0f);
    EXPECT_EQ(GetPlayerBattlePre(m_world.Item(3)), 1.0f);

    const DWORD info[4] = {7, 0xFFFFFFFEu, 9, 0x1FF};
    ApplyOtherServerGlobals(info, 12);  // not 16 bytes: nothing stored
    int a = -1;
    LONG b = -1;
    LONG c = -1;
    unsigned char d = 1;
    KVFUNC_GetCityInfo(&a, &b, &c, &d);
    EXPECT_EQ(a, 0);
    ApplyOtherServerGlobals(info, 16);
    KVFUNC_GetCityInfo(&a, &b, &c, &d);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(d, 0xFF);
    const DWORD zero[4] = {};
    ApplyOtherServerGlobals(zero, 16);
}
}  // namespace
