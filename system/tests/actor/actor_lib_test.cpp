#include "system/actor/ActorLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "actor_files.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
using systest::ActorFileV1;
using systest::WriteActorLib;

class ActorLibProbe : public CActorLib
{
public:
    using CActorLib::LockActorLib;
    using CActorLib::TryActorLib;
    using CActorLib::UnlockActorLib;
};
}  // namespace

TEST(ActorLib, ClassesOfActorIds)
{
    kvtest::TempDir dir;
    const std::vector<std::pair<std::string, int>> actors = {
        {"a0.ini", 999},   {"a1.ini", 1000},  {"a2.ini", 1099}, {"a3.ini", 1149}, {"a4.ini", 1150},
        {"a5.ini", 1151},  {"a6.ini", 1200},  {"a7.ini", 1399}, {"a8.ini", 1999}, {"a9.ini", 2100},
        {"a10.ini", 2103}, {"a11.ini", 2400}, {"a12.ini", -5},
    };
    const std::string idx = WriteActorLib(dir, actors);
    CActorLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);

    // Grid, column, static, dynamic, monster, soldier, hero, tank, machine, air, skill bullet.
    const char* const expected[] = {
        "10000000000", "01100000000", "01100000000", "01011000000", "01010100000", "01010010000", "01010001000",
        "01010000100", "01010000000", "00000000010", "00000000011", "00000000000", "00000000000",
    };
    for (DWORD id = 1; id <= actors.size(); ++id)
    {
        const std::string got = {
            char('0' + lib.IsGridObj(id)),    char('0' + lib.IsColumnObj(id)),   char('0' + lib.IsStaticObj(id)),
            char('0' + lib.IsDynamicObj(id)), char('0' + lib.IsMonster(id)),     char('0' + lib.IsSoldier(id)),
            char('0' + lib.IsHero(id)),       char('0' + lib.IsTank(id)),        char('0' + lib.IsMachine(id)),
            char('0' + lib.IsAirObj(id)),     char('0' + lib.IsSkillBullet(id)),
        };
        EXPECT_EQ(got, expected[id - 1]) << actors[id - 1].second;
        EXPECT_EQ(lib.GetObjType(id), actors[id - 1].second);
    }
    for (DWORD id : {0u, 14u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(lib.GetObjType(id), -1);
        EXPECT_EQ(lib.IsGridObj(id) + lib.IsColumnObj(id) + lib.IsAirObj(id), 0);
        EXPECT_EQ(lib.GetActorAttrib(id), CActorLib::GetDefaultAttib());
        EXPECT_EQ(lib.GetSafeActorAttrib(id), CActorLib::GetDefaultAttib());
    }
}

TEST(ActorLib, LookupsReadDescriptionsOnlyWhenSafe)
{
    kvtest::TempDir dir;
    const std::string idx = WriteActorLib(dir, {{"Ogre.ini", 1100}, {"Tree.INI", 1000}});
    CActorLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);

    SActorAttrib* ogre = lib.GetActorAttrib(1);
    ASSERT_NE(ogre, CActorLib::GetDefaultAttib());
    EXPECT_FALSE(ogre->IsLoaded());
    EXPECT_EQ(lib.GetActorAttribByIndex(1), lib.GetActorAttrib(2));
    EXPECT_EQ(lib.GetSafeActorAttrib(1), ogre);
    EXPECT_TRUE(ogre->IsLoaded());
    EXPECT_EQ(ogre->m_nObjType, 1100);
    EXPECT_EQ(lib.GetSafeActorAttribByIndex(1)->m_nObjType, 1000);

    CActorLib unloaded;
    EXPECT_EQ(unloaded.GetActorAttribByIndex(0), CActorLib::GetDefaultAttib());
    EXPECT_EQ(unloaded.GetSafeActorAttribByIndex(0), CActorLib::GetDefaultAttib());
}

TEST(ActorLib, NameLookupsIgnoreLetterCase)
{
    kvtest::TempDir dir;
    const std::string idx = WriteActorLib(dir, {{"Tree.INI", 1000}, {"Ogre.ini", 1100}});
    CActorLib lib;
    EXPECT_EQ(lib.FindActorAttrib("ogre"), nullptr);  // not loaded
    EXPECT_EQ(lib.FindActorID("ogre"), 0xFFFFFFFFu);
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);

    EXPECT_EQ(lib.FindActorIndex("ogre"), 1u);
    EXPECT_EQ(lib.FindActorID("OGRE"), 2u);
    EXPECT_EQ(lib.FindActorAttrib("tree"), lib.GetActorAttrib(1));
    EXPECT_EQ(lib.FindActorIndex("ogre.ini"), 0xFFFFFFFFu);
    EXPECT_EQ(lib.FindActorID("troll"), 0xFFFFFFFFu);
    EXPECT_EQ(lib.FindActorAttrib("troll"), CActorLib::GetDefaultAttib());
    EXPECT_STREQ(lib.GetProfile("troll"), "ERROR: NO FOUND");
    EXPECT_EQ(std::string(lib.GetProfile("Ogre")), dir.File("Data/") + "Actor\\Ogre.ini");
    EXPECT_EQ(lib.FindActorIndex(std::string(600, 'x').c_str()), 0xFFFFFFFFu);
}

TEST(ActorLib, FirstLibraryIsTheSingletonAndLocksOnlyWhenMultiThreaded)
{
    ASSERT_EQ(CActorLib::GetActorLib(), nullptr);
    {
        ActorLibProbe first;
        EXPECT_EQ(CActorLib::GetActorLib(), &first);
        EXPECT_EQ(CActorLib::GetDefaultAttib()->GetAniTypeArrayLen(), 255);
        EXPECT_EQ(CActorLib::GetDefaultAttib()->GetAniType(254), static_cast<ENUM_ANI_TYPE>(-1));
        {
            CActorLib second;
            EXPECT_EQ(CActorLib::GetActorLib(), &first);
        }
        EXPECT_EQ(CActorLib::GetActorLib(), nullptr);  // cleared by any library's destruction

        EXPECT_EQ(first.IsMultiThreaded(), 0);
        EXPECT_EQ(first.TryActorLib(), 1);
        first.LockActorLib();
        first.UnlockActorLib();

        kvtest::TempDir dir;
        const std::string idx = WriteActorLib(dir, {{"Ogre.ini", 1100}}, 0);
        EXPECT_EQ(first.Build(idx.c_str(), 0, 1, 1), S_OK);
        EXPECT_EQ(first.IsMultiThreaded(), 1);
        EXPECT_EQ(first.GetSafeActorAttrib(1)->m_nObjType, 1100);
        ASSERT_EQ(first.TryActorLib(), 1);
        first.UnlockActorLib();
    }
    EXPECT_EQ(CActorLib::GetActorLib(), nullptr);
}

TEST(ActorLib, DefaultPortraits)
{
    struct Case
    {
        int group, index, variant;
        DWORD id;
    };
    const Case cases[] = {
        {2, 15, 1, 16},         {1, 15, 2, 32},          {0, 40, 0, 425}, {6, 0, 0, 0xFFFFFFFFu},
        {0, 0, 3, 0xFFFFFFFFu}, {-1, 0, 0, 0xFFFFFFFFu}, {0, 0, 0, 145},  {3, 16, 2, 111},
        {5, 14, 2, 95},         {4, -3, 1, 209},         {2, 15, 0, 15},  {1, 15, 1, 272},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDefaultPortraitID(c.group, c.index, c.variant), c.id)
            << c.group << " " << c.index << " " << c.variant;
}
