#include "rules/front/KVPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "base/tables/ExcelTableMng.h"
#include "testing/base/error_log_capture.h"

using ::testing::ElementsAre;

namespace
{
// The resource folder of a test, with its trailing separator.
std::string Folder(const kvtest::TempDir& dir)
{
    return dir.Path() + "/";
}

// Keeps the binary switch of the table base as the test found it.
struct BinSwitch
{
    const int saved = CExcelTableMng::IsReadBinFile();
    ~BinSwitch() { CExcelTableMng::EnableReadBinFile(saved); }
};

const std::string kNames =
    "[LoadExcel]\r\n"
    "OldExcel_1=item_0\r\n"
    "NewExcel_1=item_new\r\n"
    "OldExcel_2=NPC\r\n"
    "NewExcel_2=NPC_2\r\n"
    "OldExcel_3=Skill\r\n"
    "NewExcel_3=Skill_first\r\n"
    "OldExcel_30=Skill\r\n"
    "NewExcel_30=Skill_last\r\n";
}  // namespace

TEST(KVPaths, SettersIgnoreNullAndCutAt1023Characters)
{
    KV_SetResPath("res\\");
    KV_SetResPath(nullptr);
    EXPECT_STREQ(KV_GetResPath(), "res\\");
    EXPECT_STREQ(KV_GetRootPath(), "res\\");  // the resource path sets the root too

    EXPECT_EQ(KV_SetRootPath(nullptr), 0);
    EXPECT_EQ(KV_SetExecPath(nullptr), 0);
    EXPECT_STREQ(KV_GetRootPath(), "res\\");
    EXPECT_EQ(KV_SetRootPath("root\\"), 1);
    EXPECT_EQ(KV_SetExecPath("exec\\"), 1);
    EXPECT_STREQ(KV_GetRootPath(), "root\\");
    EXPECT_STREQ(KV_GetExecPath(), "exec\\");
    EXPECT_STREQ(KV_GetResPath(), "res\\");

    const std::string longPath(2000, 'p');
    KV_SetResPath(longPath.c_str());
    EXPECT_EQ(std::string(KV_GetResPath()), longPath.substr(0, 1023));
    EXPECT_EQ(std::string(KV_GetRootPath()), longPath.substr(0, 1023));
    EXPECT_EQ(KV_SetExecPath(longPath.c_str()), 1);
    EXPECT_EQ(std::string(KV_GetExecPath()).size(), 1023u);
}

TEST(KVPaths, DataFilePathFollowsTheBinarySwitch)
{
    BinSwitch keep;
    KV_SetRootPath("C:\\game\\");
    CExcelTableMng::EnableReadBinFile(1);
    EXPECT_EQ(KV_GetDataFilePath("item_0"), "C:\\game\\data\\item_0.bin");
    EXPECT_EQ(KV_GetDataFilePath("newskill_001", ".Bin"), "C:\\game\\data\\newskill_001.Bin");
    CExcelTableMng::EnableReadBinFile(0);
    EXPECT_EQ(KV_GetDataFilePath("item_0"), "C:\\game\\data\\item_0.txt");
    EXPECT_EQ(KV_GetDataFilePath("newskill_001", ".Bin"), "C:\\game\\data\\newskill_001.txt");
}

TEST(KVPaths, ServerLoadMapsOnlyAtSwitchOneByteExactFirstMatch)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TempDir dir;
    dir.WriteFile("LoadNewExecl.cfg", std::string("[Server]\r\nLoadNewExcel=1\r\n") + kNames);
    KV_SetResPath(Folder(dir).c_str());
    EXPECT_EQ(KV_LoadNewExecl(1), S_OK);
    EXPECT_EQ(KV_GetNewExcelSwitch(), 1);

    struct Case
    {
        const char* name;
        const char* mapped;
    };
    for (const Case& c : {Case{"NPC", "NPC_2"}, Case{"npc", "npc"}, Case{"item_0", "item_new"},
                          Case{"Skill", "Skill_first"}, Case{"NPC ", "NPC "}, Case{"Other", "Other"}})
        EXPECT_STREQ(GetNewExcelTableName(c.name), c.mapped) << c.name;

    // Switch values other than 1 never map.
    dir.WriteFile("LoadNewExecl.cfg", std::string("[Server]\r\nLoadNewExcel=2\r\n") + kNames);
    EXPECT_EQ(KV_LoadNewExecl(1), S_OK);
    EXPECT_EQ(KV_GetNewExcelSwitch(), 2);
    EXPECT_STREQ(GetNewExcelTableName("NPC"), "NPC");
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(KVPaths, ServerLoadWithoutTheKeyLogsAndTurnsMappingOff)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TempDir dir;
    dir.WriteFile("LoadNewExecl.cfg", std::string("[Server]\r\nLoadNewExcel=1\r\n") + kNames);
    KV_SetResPath(Folder(dir).c_str());
    ASSERT_EQ(KV_LoadNewExecl(1), S_OK);

    dir.WriteFile("LoadNewExecl.cfg", kNames);
    EXPECT_EQ(KV_LoadNewExecl(1), S_OK);
    EXPECT_EQ(KV_GetNewExcelSwitch(), 0);
    EXPECT_STREQ(GetNewExcelTableName("NPC"), "NPC");
    EXPECT_THAT(capture.Texts(), ElementsAre("Error： LoadProfileInt配置文件里找不到这一项<Server><LoadNewExcel>!"));
}

TEST(KVPaths, ClientLoadSetsSwitch1020AndReadsTheServerNames)
{
    kvtest::TempDir dir;
    dir.WriteFile("LoadNewExecl.cfg", std::string("[Server]\r\nLoadNewExcel=1\r\n[Client]\r\nServerName_1=East\r\n"
                                                  "ServerName_10=West\r\n") +
                                          kNames);
    KV_SetResPath(Folder(dir).c_str());
    EXPECT_EQ(KV_LoadNewExecl(0), S_OK);
    EXPECT_EQ(KV_GetNewExcelSwitch(), KV_NEW_EXCEL_CLIENT);
    EXPECT_STREQ(KV_GetServerName(0), "East");
    EXPECT_STREQ(KV_GetServerName(1), "");
    EXPECT_STREQ(KV_GetServerName(9), "West");
    EXPECT_STREQ(KV_GetServerName(10), "");
    EXPECT_STREQ(GetNewExcelTableName("NPC"), "NPC");  // whatever the file holds

    // A second client load clears names the file no longer gives.
    dir.WriteFile("LoadNewExecl.cfg", "[Client]\r\nServerName_10=North\r\n");
    EXPECT_EQ(KV_LoadNewExecl(0), S_OK);
    EXPECT_STREQ(KV_GetServerName(0), "");
    EXPECT_STREQ(KV_GetServerName(9), "North");
}

TEST(KVPaths, AMissingFileChangesNothing)
{
    kvtest::TempDir dir;
    dir.WriteFile("LoadNewExecl.cfg", std::string("[Server]\r\nLoadNewExcel=1\r\n") + kNames);
    KV_SetResPath(Folder(dir).c_str());
    ASSERT_EQ(KV_LoadNewExecl(1), S_OK);

    kvtest::TempDir empty;
    KV_SetResPath(Folder(empty).c_str());
    EXPECT_LT(KV_LoadNewExecl(1), 0);
    EXPECT_LT(KV_LoadNewExecl(0), 0);
    EXPECT_EQ(KV_GetNewExcelSwitch(), 1);
    EXPECT_STREQ(GetNewExcelTableName("NPC"), "NPC_2");
}
