#include "client/common/ClientAccessors.h"

#include <gtest/gtest.h>

#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "vantor/VantorConfig.h"

namespace
{
TEST(ClientAccessors, ItemCellsWithoutATableAreMinusOne)
{
    // -1, a drop pack (no table of its own) and an id out of every range read no table.
    for (int32_t id : {-1, 1, 9999, 1100000, 950000, 0})
    {
        EXPECT_EQ(GetItemExcelDataInt(id, 3, 77), -1) << id;
        EXPECT_EQ(GetItemExcelDataDWORD(id, 3, 77u), 0xFFFFFFFFu) << id;
    }
}

TEST(ClientAccessors, ItemCellsOfAMissingRowGiveTheDefault)
{
    // An equipment id with no loaded table: the table is chosen, the row is not there.
    EXPECT_EQ(GetItemExcelDataInt(10001, 3, 77), 77);
    EXPECT_EQ(GetExcelTable10DWORD(123, 1, 9u), 9u);
}

TEST(ClientAccessors, WindowSizeFollowsTheConfiguredResolutionWithoutAModuleManager)
{
    ASSERT_EQ(CModuleMng::GetModuleMng(), nullptr);
    const ENUM_VANTOR_RESOLUTION saved = g_CfgMirvane.m_VantorCfg.eResolution;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1024X768X32;
    EXPECT_EQ(GetAppWinCx(), 1024);
    EXPECT_EQ(GetAppWinCy(), 768);
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_800X600X16;
    EXPECT_EQ(GetAppWinCx(), 800);
    EXPECT_EQ(GetAppWinCy(), 600);
    g_CfgMirvane.m_VantorCfg.eResolution = saved;
}

// A controller without a loading screen.
class CAccessorChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return S_OK; }
    HRESULT StopChangeRoomLoading() override { return S_OK; }
    int IsChangeRoomLoading() override { return 0; }
};

TEST(ClientAccessors, LocalPlayerComesFromTheCheckersCrid)
{
    CAccessorChecker checker;
    ASSERT_EQ(CChecker::GetChecker(), &checker);
    EXPECT_EQ(checker.GetCurrentPlayerCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(GetLocalPlayer(), nullptr);
    checker.SetCurrentPlayerCRID(0x12345678u);  // no such receiver
    EXPECT_EQ(GetLocalPlayer(), nullptr);
}

TEST(ClientAccessors, MissingSingletonsGiveNothing)
{
    EXPECT_EQ(GetActiveScene(), nullptr);
    EXPECT_EQ(GetLocalPlayer(), nullptr);
    EXPECT_EQ(GetAppKBMng(), nullptr);
    EXPECT_EQ(ShowMessageBox(u"text"), nullptr);
    EXPECT_EQ(GetCmdReceiverByID(0x12345678u), nullptr);
    EXPECT_EQ(GetLivingCmdReceiverByID(0x12345678u), nullptr);
    EXPECT_EQ(GetLanguageConfig(), &g_CfgMirvane.m_Game);
}
}  // namespace
