// Server start-up over the data kit's folder, its formula-parameter failures, and the
// restart that does nothing at net type 2.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../recording_host.h"
#include "base/log/ProcessFlags.h"
#include "base/tables/ExcelTableMng.h"
#include "datakit/DataKit.h"
#include "rules/data/GameDataLoad.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVPaths.h"
#include "rules/front/KVStartup.h"
#include "rules/front/MsgItemPool.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/CompoundRecipeTable.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/KVGhostPicMng.h"
#include "rules/services/UserList.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/temp_dir.h"
#include "testing/tga_bytes.h"

namespace
{
namespace fs = std::filesystem;

void SetFolder(const std::string& folder)
{
    KV_SetResPath((folder + "\\data\\").c_str());
    KV_SetRootPath((folder + "\\").c_str());
}

int CountLines(kvtest::ErrorLogCapture& capture, const std::string& part)
{
    int n = 0;
    for (const std::string& line : capture.Lines())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}
}  // namespace

TEST(ServerStartUpTest, InitLoadsTheKitAndFiniReleasesIt)
{
    const int savedBinary = CExcelTableMng::m_bReadBinFile;
    CExcelTableMng::m_bReadBinFile = 1;
    kvtest::ErrorLogCapture capture;
    InitExitMainProcess();
    SetFolder(datakit::FixtureFolder());

    KV_Init(0, 0);
    ASSERT_NE(gpKVObjList, nullptr);
    EXPECT_EQ(gpKVObjList->GetMaxMaxKvObjs(), KV_SERVER_OBJECT_SLOTS);
    EXPECT_NE(g_UserList, nullptr);
    EXPECT_EQ(KV_GetNetType(), 2);
    EXPECT_EQ(KV_GetStartType(), 2);
    EXPECT_STREQ(KV_LogDirectory, "netuser\\");
    EXPECT_STREQ(KV_SavDirectory, "netgame\\");
    EXPECT_EQ(IsExitMainProcess(), 0);
    EXPECT_EQ(CountLines(capture, "Read Excel table failed"), 0);
    EXPECT_GE(g_MsgItemPool.GetFreeCount(), KV_MESSAGE_ITEM_COUNT);

    EXPECT_GT(g_SummonIndexTable.GetMaxLn(), 0u);
    EXPECT_GT(g_HCCompound.GetMaxLn(), 0u);
    EXPECT_EQ(g_ChatGfxIconTable.GetMaxLn(), 0u);                           // client-only
    EXPECT_EQ(CCompoundRecipeTable::Instance().GetResult(12186), 293380u);  // the optional recipe table
    for (CExcelTableMng* handedOver :
         std::vector<CExcelTableMng*>{&g_ForgeSpecialTable, &g_CheckItemsTable, &g_StilettoTable, &g_CompoundBookTable})
        EXPECT_EQ(handedOver->GetMaxLn(), 0u);

    // The operator manager's services stand behind the logon's and the auto-kill tests' steps.
    EXPECT_NE(USER_Steps().pfnSceneOfRoom, nullptr);
    EXPECT_NE(USER_Steps().pfnRoomOfScene, nullptr);
    EXPECT_NE(USER_Steps().pfnGetSceneState, nullptr);
    EXPECT_NE(USER_Steps().pfnCreateScene, nullptr);
    EXPECT_NE(USER_Steps().pfnLoadPlayerFile, nullptr);
    EXPECT_NE(USER_Steps().pfnSaveRun, nullptr);
    EXPECT_EQ(CAutoKillLogicMng::GetHooks().pfnGetPlayerByGlobalID, &CKVOperatorMng::GetPlayerByGlobalID);
    EXPECT_NE(CAutoKillLogicMng::GetHooks().pfnGetPersonPos, nullptr);
    gRoomList.AddTail(7);

    KV_Restart();  // net type 2: nothing
    EXPECT_NE(g_UserList, nullptr);
    EXPECT_GT(g_SummonIndexTable.GetMaxLn(), 0u);

    KV_Fini();
    EXPECT_EQ(gRoomList.GetCount(), 0);  // the typed ID lists are emptied
    EXPECT_EQ(gpKVObjList, nullptr);
    EXPECT_EQ(g_UserList, nullptr);
    EXPECT_EQ(KV_GetNetType(), 0);
    EXPECT_EQ(g_SummonIndexTable.GetMaxLn(), 0u);
    EXPECT_EQ(CCompoundRecipeTable::Instance().GetResult(12186), 0xFFFFFFFFu);
    CExcelTableMng::m_bReadBinFile = savedBinary;
    InitExitMainProcess();
}

// The server load hands the compound tables to the operator manager's lists, then empties the
// four tables whose rows live only there.
TEST(ServerStartUpTest, CompoundListsAreFilledForTheOperatorManager)
{
    const int savedBinary = CExcelTableMng::m_bReadBinFile;
    CExcelTableMng::m_bReadBinFile = 1;
    kvtest::ErrorLogCapture capture;
    InitExitMainProcess();
    SetFolder(datakit::FixtureFolder());
    {
        CKVOperatorMng own;
        KV_Init(0, 0);
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        ASSERT_NE(mng, nullptr);
        EXPECT_GT(g_HCCompound.GetMaxLn(), 0u);
        EXPECT_EQ(mng->m_HCCompoundList.size(), g_HCCompound.GetMaxLn());
        EXPECT_FALSE(mng->m_CheckItemsList.empty());
        EXPECT_FALSE(mng->m_SpecialItemStilettoList.empty());
        EXPECT_TRUE(mng->m_SpecialItemCombineList.empty()) << "the kit's recipes name no ingredient";
        EXPECT_TRUE(mng->m_BookCompoundList.empty()) << "the kit's book rows name no book";
        for (CExcelTableMng* handedOver : std::vector<CExcelTableMng*>{&g_ForgeSpecialTable, &g_CheckItemsTable,
                                                                       &g_StilettoTable, &g_CompoundBookTable})
            EXPECT_EQ(handedOver->GetMaxLn(), 0u);
        KV_Fini();
    }
    CExcelTableMng::m_bReadBinFile = savedBinary;
    InitExitMainProcess();
}

// The start-up reads the picture questions under the root it was given; a failed read is
// logged and the start-up goes on.
TEST(ServerStartUpTest, PictureQuestionsAreReadAndAFailureGoesOn)
{
    const int savedBinary = CExcelTableMng::m_bReadBinFile;
    CExcelTableMng::m_bReadBinFile = 1;
    kvtest::ErrorLogCapture capture;
    kvtest::TempDir res;
    res.WriteFile("GhostPic/GhostPic.ini",
                  "[FileName]\r\nNumber=1\r\nPic1=a.tga\r\n[GhostSys]\r\nWidth=2\r\n"
                  "Height=2\r\nTopicNum=2\r\nKindNum=2\r\n");
    res.WriteFile("GhostPic/a.tga", kvtest::TgaBytes({8, 4}));
    InitExitMainProcess();
    SetFolder(datakit::FixtureFolder());
    ASSERT_EQ(CKVGhostPicMng::m_pKVGhostPicMng, &g_KVGhostPicMng);

    KV_SetGhostResPath((res.Path() + "/").c_str());
    KV_Init(0, 0);
    EXPECT_EQ(g_KVGhostPicMng.IsHaveInit(), 1);
    EXPECT_EQ(g_KVGhostPicMng.GetQuestionCount(), 2);
    KV_Fini();

    KV_SetGhostResPath((res.Path() + "/missing/").c_str());
    KV_Init(0, 0);
    EXPECT_EQ(g_KVGhostPicMng.IsHaveInit(), 0);
    EXPECT_EQ(CountLines(capture, "读取灵魂系统配置文件GhostPic.ini错误！错误号：<-2>"), 1);
    EXPECT_EQ(IsExitMainProcess(), 0);
    EXPECT_EQ(KV_GetStartType(), 2);
    EXPECT_GE(g_MsgItemPool.GetFreeCount(), KV_MESSAGE_ITEM_COUNT);
    KV_Fini();
    CExcelTableMng::m_bReadBinFile = savedBinary;
    InitExitMainProcess();
}

// Each start-up builds the effects of the sub-effect table once; the shutdown releases them.
TEST(ServerStartUpTest, SubEffectTableIsBuiltOncePerStartUp)
{
    const int savedBinary = CExcelTableMng::m_bReadBinFile;
    CExcelTableMng::m_bReadBinFile = 1;
    InitExitMainProcess();
    SetFolder(datakit::FixtureFolder());
    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    ASSERT_NE(mng, nullptr);
    for (int round = 0; round < 2; ++round)
    {
        KV_Init(0, 0);
        const int rows = static_cast<int>(g_SubEffectTable.GetMaxLn());
        ASSERT_GT(rows, 0);
        ASSERT_EQ(mng->GetNumber(), static_cast<DWORD>(rows)) << round;
        for (int id = 1; id <= rows; ++id)
        {
            const SKVSubEffect* effect = mng->GetEffectByID(id);
            ASSERT_NE(effect, nullptr) << id;
            EXPECT_EQ(+effect->nValueKind, (id - 1) % 3) << id;
            EXPECT_EQ(+effect->nEffectType, 1) << id;
        }
        int found = 0;
        for (DWORD i = 0; i < mng->GetNumber(); ++i) found += mng->GetEffectByIndex(i)->nEffectID == rows ? 1 : 0;
        EXPECT_EQ(found, 1) << round;
        KV_Fini();
        EXPECT_EQ(mng->GetNumber(), 0u) << round;
        EXPECT_EQ(mng->GetEffectByID(1), nullptr) << round;
    }
    CExcelTableMng::m_bReadBinFile = savedBinary;
    InitExitMainProcess();
}

TEST(ServerStartUpTest, MissingFormulaFileRequestsTheExit)
{
    const int savedBinary = CExcelTableMng::m_bReadBinFile;
    CExcelTableMng::m_bReadBinFile = 1;
    kvtest::TempDir dir;
    const std::string folder = dir.File("kit");
    fs::copy(datakit::FixtureFolder(), folder, fs::copy_options::recursive);
    fs::remove(folder + "/data/FormulaParameter.cfg");
    SetFolder(folder);
    kvtest::ErrorLogCapture capture;

    InitExitMainProcess();
    KV_Init(0, 0);
    EXPECT_EQ(IsExitMainProcess(), 1);
    EXPECT_EQ(GetExitMainProcessCode(), KV_EXIT_FORMULA_FAILED);
    EXPECT_EQ(CountLines(capture, "读取KV_LoadFormulaPara文件失败！服务器退出！"), 1);
    EXPECT_EQ(CountLines(capture, "Read Excel table failed"), 0);
    EXPECT_NE(g_MsgItemPool.GetFreeCount(), 0);  // the start-up went to its end
    KV_Fini();

    {
        kvtest::RecordingHost central;
        InitExitMainProcess();
        EXPECT_LT(KV_LoadFormulaPara(1, 0, 1), 0);
        EXPECT_EQ(GetExitMainProcessCode(), KV_EXIT_FORMULA_SAVE);
        ASSERT_EQ(central.messages.size(), 1u);
        EXPECT_EQ(central.messages[0].id, KV_MSG_FORMULA_FAILED);
        EXPECT_EQ(central.messages[0].scope, 4);
        EXPECT_THAT(central.messages[0].words, testing::ElementsAre(1, 1));
        EXPECT_EQ(CountLines(capture, "读取KV_LoadFormulaPara文件失败！服务器存盘退出！"), 1);
    }
    InitExitMainProcess();
    EXPECT_LT(KV_LoadFormulaPara(0, 1, 1), 0);  // no exit asked: nothing requested
    EXPECT_EQ(IsExitMainProcess(), 0);
    CExcelTableMng::m_bReadBinFile = savedBinary;
}

TEST(ServerStartUpTest, FailedReadsRequestTheExitAfterTheLastStep)
{
    const int savedBinary = CExcelTableMng::m_bReadBinFile;
    CExcelTableMng::m_bReadBinFile = 1;
    kvtest::TempDir dir;
    const std::string folder = dir.File("kit");
    fs::copy(datakit::FixtureFolder(), folder, fs::copy_options::recursive);
    fs::remove(folder + "/data/CheckItems.bin");
    SetFolder(folder);
    kvtest::ErrorLogCapture capture;

    InitExitMainProcess();
    KV_Init(0, 0);
    EXPECT_EQ(GetExitMainProcessCode(), KV_EXIT_FORMULA_FAILED);
    EXPECT_EQ(CountLines(capture, "Read Excel table failed <" + folder + "\\data\\CheckItems.bin>!"), 1);
    EXPECT_GT(g_FaBaoExpTable.GetMaxLn() + g_ScrollCPTable.GetMaxLn(), 0u);
    EXPECT_GE(g_MsgItemPool.GetFreeCount(), KV_MESSAGE_ITEM_COUNT);
    KV_Fini();
    InitExitMainProcess();
    CExcelTableMng::m_bReadBinFile = savedBinary;
}

TEST(ServerStartUpTest, MappedNamesAreReadExceptTheFixedOnes)
{
    const int savedBinary = CExcelTableMng::m_bReadBinFile;
    CExcelTableMng::m_bReadBinFile = 1;
    kvtest::TempDir dir;
    const std::string folder = dir.File("kit");
    fs::copy(datakit::FixtureFolder(), folder, fs::copy_options::recursive);
    fs::rename(folder + "/data/StoreBox.bin", folder + "/data/StoreBoxNew.bin");
    dir.WriteFile("kit/data/LoadNewExecl.cfg",
                  "[Server]\r\nLoadNewExcel=1\r\n\r\n[LoadExcel]\r\nOldExcel_1=StoreBox\r\nNewExcel_1=StoreBoxNew\r\n"
                  "OldExcel_2=UniteItem\r\nNewExcel_2=NoSuchTable\r\n");
    SetFolder(folder);
    kvtest::ErrorLogCapture capture;

    InitExitMainProcess();
    KV_Init(0, 0);
    EXPECT_EQ(CountLines(capture, "Read Excel table failed"), 0);
    EXPECT_EQ(IsExitMainProcess(), 0);
    EXPECT_GT(g_StoreBoxExc.GetMaxLn(), 0u);
    EXPECT_GT(g_UniteItemDataTable.GetMaxLn(), 0u);
    KV_Fini();
    InitExitMainProcess();
    CExcelTableMng::m_bReadBinFile = savedBinary;
}
