#include "client/console/ConsoleDiagnostics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <string>
#include <vector>

#include "client/tests/console/console_fixture.h"
#include "datakit/client/ClientKit.h"
#include "ddraw/DDraw.h"
#include "quillet/Convert.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorLib.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/temp_dir.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/TextureMng.h"
#include "win32/host_path.h"
#include "win32/memory.h"

namespace
{
class ConsoleDebugCmd : public consoletest::ConsoleFixture
{
};

TEST_F(ConsoleDebugCmd, ListMapCountsOnlyMapFiles)
{
    kvtest::TempDir root;
    root.WriteFile("Map/alpha.map", "x");
    root.WriteFile("Map/beta.MAP", "x");
    root.WriteFile("Map/gamma.txt", "x");
    g_PathMng.Init((root.Path() + "/").c_str(), nullptr);
    std::vector<std::u16string> lines = Run(u"d_ListMap");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front(), u"Map List:");
    EXPECT_EQ(lines.back(), u"Number of Maps = 2");
    std::vector<std::u16string> titles(lines.begin() + 1, lines.end() - 1);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::u16string>{u"alpha", u"beta"}));

    kvtest::TempDir empty;
    g_PathMng.Init((empty.Path() + "/").c_str(), nullptr);
    EXPECT_EQ(Run(u"d_ListMap"), (std::vector<std::u16string>{u"Map List:", u"Number of Maps = 0"}));
}

TEST_F(ConsoleDebugCmd, ListActorTakesExactUpperCasedCategories)
{
    // Without an actor library the command is silent.
    EXPECT_TRUE(Run(u"d_ListActor hero").empty());

    CActorLib lib;
    ASSERT_EQ(lib.Load((datakit::ClientFixtureFolder() + "/Data/Actor.idx").c_str(), 0, 1, 1, 0), S_OK);
    m_glb.m_pActorAttribLib = &lib;
    std::vector<std::u16string> heroes;
    std::vector<std::u16string> everyone;
    for (DWORD i = 0; i < lib.GetNumItems(); ++i)
    {
        const std::u16string name = quillet::GbkToUtf16(lib.GetItemNameByIndex(i));
        everyone.push_back(name);
        if (lib.GetSafeActorAttribByIndex(i)->m_nObjType == 1151) heroes.push_back(name);
    }
    ASSERT_FALSE(heroes.empty());
    EXPECT_EQ(Run(u"d_ListActor hero"), heroes);
    EXPECT_EQ(Run(u"d_ListActor"), everyone);
    EXPECT_EQ(Run(u"d_ListActor heroes"), std::vector<std::u16string>{u"Unknown Type:heroes"});
    m_glb.m_pActorAttribLib = nullptr;
}

TEST_F(ConsoleDebugCmd, CategoryTestsFollowTheTypeRanges)
{
    struct Case
    {
        int32_t type;
        bool building, grid, stat, dynamic, column, vehicle;
    };
    const Case cases[] = {
        {-1, false, false, false, false, false, false}, {0, true, true, false, false, false, false},
        {399, true, true, false, false, false, false},  {400, false, true, false, false, false, false},
        {1000, false, false, true, false, true, false}, {1099, false, false, true, false, true, false},
        {1100, false, false, false, true, true, false}, {1200, false, false, false, true, true, true},
        {1399, false, false, false, true, true, true},  {2000, false, false, false, false, false, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsBuildingType(c.type), c.building) << c.type;
        EXPECT_EQ(IsGridObjType(c.type), c.grid) << c.type;
        EXPECT_EQ(IsStaticObjType(c.type), c.stat) << c.type;
        EXPECT_EQ(IsDynamicObjType(c.type), c.dynamic) << c.type;
        EXPECT_EQ(IsColumnObjType(c.type), c.column) << c.type;
        EXPECT_EQ(IsVehicleType(c.type), c.vehicle) << c.type;
    }
}

TEST_F(ConsoleDebugCmd, MemoryReportsComeFromThePlatform)
{
    kvtest::TempDir sys;
    sys.WriteFile("class/drm/card0/device/mem_info_vram_total", "134217728\n");
    plat::DDrawTest_SetSysRoot(sys.Path().c_str());
    EXPECT_EQ(Run(u"d_VideoMemory"),
              (std::vector<std::u16string>{u"Video Memory Used:0, Free:134217728, Total:134217728  ( in Bytes)"}));
    plat::SetTotalPhysicalMemoryForTest(8ull << 30);
    const std::vector<std::u16string> both = Run(u"Memory");
    plat::SetTotalPhysicalMemoryForTest(0);
    plat::DDrawTest_SetSysRoot(nullptr);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], u"Memory Avail: physical=4194304, virtual=4294967295  K Bytes");
    EXPECT_EQ(both[1], u"Video Memory Used:0, Free:134217728, Total:134217728  ( in Bytes)");
}

TEST_F(ConsoleDebugCmd, TextAndTerrainTextureCachesAreReportedWhenTheirOwnersExist)
{
    CGfxTextDevice3D* savedText = g_SysGobals.pTextDevice;
    CTextureMng* savedTerrain = g_SysGobals.pTerrainTexMng;
    g_SysGobals.pTextDevice = nullptr;
    g_SysGobals.pTerrainTexMng = nullptr;
    EXPECT_EQ(Run(u"d_TextMemory"), (std::vector<std::u16string>{u"文字输出占用的内存：0.00 M"}));
    EXPECT_TRUE(Run(u"d_TerrainTexCache").empty());
    CTextureMng terrain;
    g_SysGobals.pTerrainTexMng = &terrain;
    EXPECT_EQ(Run(u"d_TerrainTexCache"), (std::vector<std::u16string>{u"Current Terrain Cached Textures is 0"}));
    g_SysGobals.pTextDevice = savedText;
    g_SysGobals.pTerrainTexMng = savedTerrain;
}

TEST_F(ConsoleDebugCmd, MemoryFilesGoToTheDriveFolder)
{
    kvtest::TempDir work;
    const std::string host = plat::HostPath(MEMORY_USE_FILE);
    EXPECT_NE(host.find("drive_c/MemoryUse.txt"), std::string::npos);
    EXPECT_EQ(Run(u"d_MemoryUseInfo").size(), 1u);
    char saved[4096];
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(::chdir(work.Path().c_str()), 0);
    const std::vector<std::u16string> written = Run(u"d_MemoryUseInfo 1");
    const bool exists = plat::PathExists(MEMORY_USE_FILE);
    ASSERT_EQ(::chdir(saved), 0);
    EXPECT_EQ(written, (std::vector<std::u16string>{u"内存信息输出到了c:\\MemoryUse.txt文件中"}));
    EXPECT_TRUE(exists);
    EXPECT_EQ(Run(u"d_MemoryTrace del"), Run(u"d_MemoryTrace"));
    const int before = GetMemoryCheckPointCount();
    EXPECT_EQ(Run(u"d_MemoryTrace ADD"), (std::vector<std::u16string>{u"设置内存检查点成功"}));
    EXPECT_EQ(GetMemoryCheckPointCount(), before + 1);
}

TEST_F(ConsoleDebugCmd, VersionTakesOnlyTheFirstCharacter)
{
    EXPECT_EQ(Run(u"d_version x"), (std::vector<std::u16string>{u"Client version is "}));
    EXPECT_EQ(Run(u"d_version help").size(), 6u);
    EXPECT_EQ(Run(u"d_version server"), (std::vector<std::u16string>{u"Query gameserver version ......"}));
    const std::vector<consoletest::SentMsg> sent = consoletest::DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 2107);
    EXPECT_TRUE(sent[0].body.empty());
}

TEST_F(ConsoleDebugCmd, ObjInfoAndCountsWithoutAChecker)
{
    EXPECT_EQ(Run(u"d_GetObjInfo").size(), 4u);
    EXPECT_TRUE(Run(u"d_GetObjInfo 2").empty());
    EXPECT_TRUE(Run(u"d_GetObjInfo 0").empty());  // no checker
    EXPECT_EQ(Run(u"d_NumSceneObjs"),
              (std::vector<std::u16string>{u"Total SceneObjs = " + []
                                           {
                                               std::u16string n;
                                               for (char c : std::to_string(CSceneObj::GetAllNumSceneObjs()))
                                                   n.push_back(static_cast<char16_t>(c));
                                               return n;
                                           }()}));
}
}  // namespace
