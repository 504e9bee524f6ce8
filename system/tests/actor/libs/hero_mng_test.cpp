#include "system/actor/libs/HeroMng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_dir.h"

namespace
{
// "Data/Hero.idx" and "Data/CustomHero.idx", their items profile files of folder "Hero".
void WriteHeroLibs(const kvtest::TempDir& dir)
{
    std::filesystem::create_directories(dir.File("Data"));
    for (const char* name : {"Hero.idx", "CustomHero.idx"})
    {
        CHeroLib writer;
        ASSERT_EQ(writer.Create(dir.File(std::string("Data/") + name).c_str(), "Hero", 0), S_OK);
        const std::string item = dir.WriteFile(std::string("in/") + (name[0] == 'H' ? "Warrior01.ini" : "Custom1.ini"),
                                               "[Hero]\r\nType=0\r\nShapeID=77\r\n");
        DWORD id = 0;
        ASSERT_EQ(writer.Import(item.c_str(), &id), S_OK);
    }
}

TEST(HeroMng, BuildLoadsTheMainAndTheCustomLibrary)
{
    kvtest::TempDir dir;
    WriteHeroLibs(dir);
    CHeroMng mng;
    EXPECT_EQ(CHeroMng::GetHeroMng(), &mng);
    EXPECT_EQ(CHeroLib::GetHeroLib(), mng.GetOriginalLib());
    const std::string folder = dir.File("Data") + "\\";
    ASSERT_EQ(mng.Build(folder.c_str()), S_OK);
    EXPECT_TRUE(mng.IsBuilt());
    EXPECT_EQ(mng.GetNumHerosInOriginalLib(), 1u);
    EXPECT_EQ(mng.GetNumHerosInCustomLib(), 1u);
    CHeroLib* lib = mng.GetOriginalLib();
    EXPECT_EQ(lib->FindHeroIndex("warrior01"), 0u);
    EXPECT_EQ(lib->FindHeroIndex("warrior02"), 0xFFFFFFFFu);
    EXPECT_STREQ(lib->GetHeroName(0), "WARRIOR01");
    EXPECT_STREQ(lib->GetHeroName(3), "ERROR: UNKNOWN");
    const DWORD id = lib->FindHeroID("WARRIOR01");
    ASSERT_NE(id, 0xFFFFFFFFu);
    SHeroAttrib* hero = mng.GetHeroAttrib(id);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero, lib->FindHeroAttrib("Warrior01"));
    EXPECT_EQ(hero->m_dwShapeID, 77u);
    EXPECT_EQ(hero->m_nType, 0);
    EXPECT_NE(std::string(lib->GetProfile("warrior01")).find("Warrior01.ini"), std::string::npos);
    EXPECT_STREQ(lib->GetProfile("nobody"), "ERROR: NO FOUND");
    EXPECT_NE(mng.GetHeroAttribByIndexInCustomLib(0), nullptr);
    EXPECT_EQ(mng.GetHeroAttribByIndexInCustomLib(1), nullptr);
    mng.Release();
    EXPECT_FALSE(mng.IsBuilt());
    EXPECT_EQ(mng.GetNumHerosInOriginalLib(), 0u);
    EXPECT_EQ(mng.Build(dir.File("missing/").c_str()) < 0, true);
}

TEST(HeroMng, RuntimeCustomHeros)
{
    CHeroMng mng;
    EXPECT_EQ(mng.GetHeroAttrib(0x80000001u), nullptr);  // before the list is built
    EXPECT_EQ(mng.GetHeroAttrib(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(mng.GetHeroAttrib(5), nullptr);
    ASSERT_EQ(mng.BuildRuntimeCustomLib(), S_OK);
    EXPECT_TRUE(mng.IsRuntimeCustomLibAvailable());
    SHeroAttrib attrib;
    attrib.m_dwShapeID = 9;
    DWORD id = 0;
    ASSERT_EQ(mng.PrepareCustomHero(0x80000001u, &attrib, &id), S_OK);
    EXPECT_EQ(id, 0x80000001u);
    ASSERT_EQ(mng.PrepareCustomHero(0xFFFFFFFFu, &attrib, &id), S_OK);
    EXPECT_EQ(id, 1u);  // its slot
    ASSERT_NE(mng.GetHeroAttrib(0x80000001u), nullptr);
    EXPECT_EQ(mng.GetHeroAttrib(0x80000001u)->m_dwShapeID, 9u);
    EXPECT_EQ(mng.GetHeroAttrib(0x80000002u), nullptr);
    mng.ReleaseRuntimeCustomLib();
    EXPECT_EQ(mng.GetHeroAttrib(0x80000001u), nullptr);
}

TEST(HeroGrowingInfo, DefaultsByHeroTypeAndTheRecord)
{
    struct Case
    {
        int type;
        float hp, strength;
    };
    for (const Case& c :
         {Case{0, 1600.0f, 130.0f}, Case{1, 1100.0f, 90.0f}, Case{2, 700.0f, 70.0f}, Case{3, 1000.0f, 100.0f}})
    {
        SHeroAttrib attrib;
        attrib.m_nType = c.type;
        attrib.m_fForce = 55.0f;
        SHeroGrowingInfo info;
        info.m_dwHeroID = 4;
        info.m_dwInventoryID[1] = 8;
        info.m_dwGrowValue[2] = 3;
        EXPECT_TRUE(info.IsHaveAnyInventory());
        info.RestoreToDefault(attrib);
        EXPECT_FLOAT_EQ(info.m_fMaxHP, c.hp) << c.type;
        EXPECT_FLOAT_EQ(info.m_fMaxStrength, c.strength) << c.type;
        EXPECT_EQ(info.m_fForce, 55.0f);
        EXPECT_EQ(info.m_fDefenceRef, 1.0f);
        EXPECT_EQ(info.m_dwHeroID, 4u);
        EXPECT_FALSE(info.IsHaveAnyInventory());
        EXPECT_FALSE(info.IsHaveInventory(3));
        EXPECT_EQ(info.m_dwGrowValue[2], 0u);
    }
}
}  // namespace
