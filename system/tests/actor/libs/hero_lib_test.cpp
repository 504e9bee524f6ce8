#include "system/actor/libs/HeroLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace
{
TEST(HeroLib, HeroTypeNamesInAnyCase)
{
    struct Case
    {
        const char* name;
        int type;
    };
    for (const Case& c : {Case{"Balanced", 3}, Case{"BALANCED", 3}, Case{"warrior", 0}, Case{"Leader", 1},
                          Case{"solomon", 2}, Case{"Balance", -1}, Case{"", -1}, Case{nullptr, -1}})
        EXPECT_EQ(GetHeroTypeFromHeroTypeName(c.name), c.type) << (c.name ? c.name : "null");
    EXPECT_STREQ(GetHeroTypeName(4), "UNKNOWN");
}

TEST(HeroLib, ProfileKeysAreReadAndWritten)
{
    kvtest::TempDir dir;
    const std::string path = dir.WriteFile("h.ini",
                                           "[Hero]\r\nNameTextID=11\r\nIntroTextID=12\r\nPortraitID=13\r\nSide=2\r\n"
                                           "Type=1\r\nShapeID=14\r\nHaveInnateSkill=0\r\nLeadership=90.5\r\n"
                                           "Force=80\r\nIntelligence=70\r\nFootmanBaseAttribID=15\r\n"
                                           "HorsemanBaseAttribID=16\r\n");
    SHeroAttrib hero;
    hero.LoadFromProfile(path.c_str());
    EXPECT_EQ(hero.m_dwNameTextID, 11u);
    EXPECT_EQ(hero.m_dwIntroTextID, 12u);
    EXPECT_EQ(hero.m_dwPortraitID, 13u);
    EXPECT_EQ(hero.m_nSide, 2);
    EXPECT_EQ(hero.m_nType, 1);
    EXPECT_EQ(hero.m_dwShapeID, 14u);
    EXPECT_EQ(hero.m_bHaveInnateSkill, 0);
    EXPECT_EQ(hero.m_fLeadership, 90.5f);
    EXPECT_EQ(hero.m_fForce, 80.0f);
    EXPECT_EQ(hero.m_fIntelligence, 70.0f);
    EXPECT_EQ(hero.m_dwBaseAttribID[0], 15u);
    EXPECT_EQ(hero.m_dwBaseAttribID[1], 16u);

    // Missing keys give the defaults.
    SHeroAttrib empty;
    empty.m_nType = 0;
    empty.LoadFromProfile(dir.WriteFile("e.ini", "").c_str());
    EXPECT_EQ(empty.m_nType, 3);
    EXPECT_EQ(empty.m_bHaveInnateSkill, 1);
    EXPECT_EQ(empty.m_fLeadership, STANDARD_LEADERSHIP_VALUE);
    EXPECT_EQ(empty.m_dwBaseAttribID[1], 0xFFFFFFFFu);

    const std::string out = dir.File("out.ini");
    ASSERT_EQ(hero.SaveToProfile(out.c_str()), S_OK);
    const std::string text = dir.ReadFile("out.ini");
    const std::vector<std::string> order = {"FootmanBaseAttribID",
                                            "HorsemanBaseAttribID",
                                            "NameTextID",
                                            "IntroTextID",
                                            "PortraitID",
                                            "Side",
                                            "Type",
                                            "ShapeID",
                                            "HaveInnateSkill",
                                            "Leadership",
                                            "Force",
                                            "Intelligence"};
    size_t at = 0;
    for (const std::string& key : order)
    {
        const size_t found = text.find(key + "=", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    SHeroAttrib back;
    back.LoadFromProfile(out.c_str());
    EXPECT_EQ(back.m_fLeadership, 90.5f);
    EXPECT_EQ(back.m_dwBaseAttribID[1], 16u);
}
}  // namespace
