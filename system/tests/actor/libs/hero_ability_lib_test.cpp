#include "system/actor/libs/HeroAbilityLib.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace
{
TEST(HeroAbility, ARankOfThreeNeverQualifies)
{
    SHeroAbility ability;
    ability.m_dwID = 40;
    ability.m_Requirement.m_dwRank[1] = 3;  // leaders never
    ability.m_Requirement.m_dwRank[0] = 2;
    ability.m_Requirement.m_dwLevel[0] = 10;
    struct Case
    {
        int type;
        DWORD rank, level;
        bool have, canHave;
    };
    for (const Case& c : {Case{1, 5, 99, false, false}, Case{1, 3, 0, false, false}, Case{0, 2, 10, true, true},
                          Case{0, 1, 10, false, true}, Case{0, 2, 9, false, true}, Case{3, 0, 0, true, true},
                          Case{4, 9, 9, false, false}, Case{-1, 9, 9, false, false}})
    {
        EXPECT_EQ(ability.TestRequirement_Have(c.type, c.rank, c.level, 0xFFFFFFFFu), c.have) << c.type << c.rank;
        EXPECT_EQ(ability.TestRequirement_CanHave(c.type, 0xFFFFFFFFu), c.canHave) << c.type;
    }
    ability.m_Requirement.m_bInnateOnly = 1;
    EXPECT_FALSE(ability.TestRequirement_CanHave(3, 41));
    EXPECT_FALSE(ability.TestRequirement_Have(3, 0, 0, 41));
    EXPECT_TRUE(ability.TestRequirement_CanHave(3, 40));
    EXPECT_FALSE(ability.TestRequirement_CanHave(1, 40));
    EXPECT_TRUE(ability.IsExpendMana());
    ability.m_nLevel = 0;
    EXPECT_FALSE(ability.IsExpendMana());
}

TEST(HeroAbility, ProfileOfTheAbilityAndItsRequirement)
{
    kvtest::TempDir dir;
    const std::string path =
        dir.WriteFile("a.ini",
                      "[Ability]\r\nType=2\r\nNameID=5\r\nIntroID=6\r\nLevel=0\r\n"
                      "[Requirement]\r\nLEADER_Rank=3\r\nWARRIOR_Level=12\r\nBalanced_Rank=1\r\nInnateOnly=1\r\n");
    SHeroAbility ability;
    ability.LoadFromProfile(path.c_str());
    EXPECT_EQ(ability.m_nType, 2);
    EXPECT_EQ(ability.m_dwNameID, 5u);
    EXPECT_EQ(ability.m_dwIntroID, 6u);
    EXPECT_EQ(ability.m_nLevel, 0);
    EXPECT_EQ(ability.m_Requirement.m_dwRank[1], 3u);
    EXPECT_EQ(ability.m_Requirement.m_dwLevel[0], 12u);
    EXPECT_EQ(ability.m_Requirement.m_bInnateOnly, 1);
    const std::string out = dir.File("b.ini");
    ASSERT_EQ(ability.SaveToProfile(out.c_str()), S_OK);
    SHeroAbility back;
    back.LoadFromProfile(out.c_str());
    EXPECT_EQ(back.m_Requirement.m_dwRank[1], 3u);
    EXPECT_EQ(back.m_Requirement.m_dwLevel[0], 12u);
    EXPECT_NE(dir.ReadFile("b.ini").find("SOLOMON_Rank=0"), std::string::npos);

    SHeroAbility defaults;
    defaults.LoadFromProfile(dir.WriteFile("c.ini", "").c_str());
    EXPECT_EQ(defaults.m_nLevel, 1);
    EXPECT_EQ(defaults.m_dwNameID, 0xFFFFFFFFu);
}

TEST(HeroAbilityLib, AnUnknownAbilityNeverQualifies)
{
    CHeroAbilityLib lib;
    EXPECT_EQ(CHeroAbilityLib::GetHeroAbilityLib(), &lib);
    EXPECT_FALSE(lib.TestRequirement_CanHave(1, 3, 0xFFFFFFFFu));
    EXPECT_FALSE(lib.TestRequirement_Have(1, 3, 9, 9, 0xFFFFFFFFu));
    EXPECT_FALSE(lib.TestRequirement_CanHave_ByIndex(0, 3, 0xFFFFFFFFu));
    EXPECT_FALSE(lib.TestRequirement_Have_ByIndex(0, 3, 9, 9, 0xFFFFFFFFu));
}
}  // namespace
