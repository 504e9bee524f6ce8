#include "ai/BrainFunctions.h"

#include <gtest/gtest.h>

#include "objects/battle/NPC.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "win32/crt.h"

TEST(BrainFunctions, DicePercentAtTheEdgesAndInBetween)
{
    msvc_srand(7);
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(DicePercent(0), 0);
        EXPECT_EQ(DicePercent(-5), 0);
        EXPECT_EQ(DicePercent(99), 1);
        EXPECT_EQ(DicePercent(100), 1);
        EXPECT_EQ(DicePercent(250), 1);
    }
    // A chance of 30 succeeds with 31 rolls in 100.
    int hits = 0;
    constexpr int kRolls = 20000;
    for (int i = 0; i < kRolls; ++i) hits += DicePercent(30);
    EXPECT_NEAR(static_cast<double>(hits) / kRolls, 0.31, 0.02);
}

TEST(BrainFunctions, LiveCmdReceiverSkipsMissingAndDeadObjects)
{
    const int32_t saved = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    g_CRTable.Release();
    ASSERT_EQ(g_CRTable.BuildInServer(), S_OK);
    {
        CFuncNPC unit;
        const DWORD crid = g_CRTable.AddCmdReceiver_TypeGS_GenID(&unit, 1);
        ASSERT_NE(crid, 0xFFFFFFFFu);
        EXPECT_EQ(GetLiveCmdReceiver(crid), &unit);
        unit.SetLiving(0);
        EXPECT_EQ(GetLiveCmdReceiver(crid), nullptr);
        EXPECT_EQ(GetLiveCmdReceiver(0xFFFFFFFFu), nullptr);
        EXPECT_EQ(GetLiveCmdReceiver(crid + 1), nullptr);
    }
    g_CRTable.Release();
    g_SysGobals.nRunMode = saved;
}
