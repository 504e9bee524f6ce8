#include "client/data/GlbData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ai/GameBrainBuilder.h"
#include "brelix/WordFilter.h"
#include "client/hud/NUIShellDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CheckerEx.h"
#include "objects/playerdata/PlayerData.h"
#include "pym/PymInputDevice.h"
#include "rules/front/WordFilter.h"
#include "system/command/ObjBuilder.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "testing/temp_dir.h"
#include "tress/TrailResLib.h"
#include "tress/TressEffectLib.h"
#include "ui/core/MouseInput.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/FixtureFile.h"
#include "win32/command_line.h"

namespace
{
// Built on a root of the test: its region folder may hold the word lists.
class GlbDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_PathMng.Init((m_root.Path() + "/").c_str(), nullptr);
        m_root.WriteFile("Profile/.keep", "");
        ASSERT_TRUE(vfix::WriteFixtureFile(m_root.File("Profile"), "TressEffect.idx",
                                           vfix::IndexLibFile({{1, "a.fx", vfix::FixtureEffectBytes()}})));
        ASSERT_TRUE(
            vfix::WriteFixtureFile(m_root.File("Profile"), "Trail.idx", vfix::IndexLibFile({{1, "t.trl", {7}}})));
    }
    void TearDown() override
    {
        g_pGlbData = nullptr;
        plat::SetCommandLineForTest(nullptr);
    }

    kvtest::TempDir m_root;
};

TEST_F(GlbDataTest, MissingLibrariesOnlyLogAndTheBuildCompletes)
{
    m_root.WriteFile("Region/CHINESEPRC/WordFilter/Hardcore.txt", "evil\n");
    CPlayerData data;  // the window manager installs the program's callbacks into it
    CGlbData glb;
    EXPECT_EQ(GetGlbMouseInput(), nullptr);
    EXPECT_EQ(GetGlbFont(), nullptr);
    g_pGlbData = &glb;

    ASSERT_EQ(glb.Build(), S_OK);
    EXPECT_EQ(glb.IsBuilt(), 1);
    EXPECT_EQ(GetGlbMouseInput(), glb.m_pMouseInput);
    EXPECT_NE(glb.m_pMouseInput, nullptr);
    EXPECT_EQ(GetGlbFont(), &glb.m_Font);
    ASSERT_NE(glb.m_pWordFilter, nullptr);
    EXPECT_EQ(gpWordFilter, glb.m_pWordFilter);
    EXPECT_EQ(glb.m_pWordFilter->CheckText(u"an evil plan", nullptr, nullptr), 2);
    EXPECT_EQ(CNUIShellDlg::GetShellDlg(), glb.m_pShellDlg);
    EXPECT_NE(glb.m_pWindowMng, nullptr);
    EXPECT_EQ(data.GetMsgCallBackFunc(), &PlayerDataMsgCallBack);
    EXPECT_NE(data.GetUICallBackFunc(), nullptr);
    EXPECT_EQ(g_SysGobals.pWordFilter, glb.m_pWordFilter);
    EXPECT_EQ(g_SysGobals.pSceneLib, glb.m_pSceneLib);
    EXPECT_EQ(g_SysGobals.pMusicLib, glb.m_pMusicLib);
    EXPECT_EQ(g_SysGobals.pLoudSpeakerMng, glb.m_pLoudSpeakerMng);
    ASSERT_NE(glb.m_pTressEffectLib, nullptr);
    EXPECT_EQ(g_SysGobals.pTressEffectLib, glb.m_pTressEffectLib);
    EXPECT_NE(glb.m_pTressEffectLib->QueryEffect(1), nullptr);
    ASSERT_NE(glb.m_pTrailResLib, nullptr);
    EXPECT_NE(glb.m_pTrailResLib->QueryTrailData(1, nullptr), nullptr);
    ASSERT_NE(glb.m_pGlbConsole, nullptr);
    EXPECT_EQ(glb.m_pGlbConsole->ExecuteCommand(u"Test_UI 7"), 1);
    EXPECT_EQ(glb.m_nTestUI, 7);
    // The battle units' brains come from the game's brain builder.
    ASSERT_NE(glb.m_pGameBrainBuilder, nullptr);
    EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), glb.m_pGameBrainBuilder);
    // The object builder and the local player controller are the system library's.
    ASSERT_NE(glb.m_pGameObjBuilder, nullptr);
    EXPECT_EQ(CObjBuilder::GetObjBuilder(), glb.m_pGameObjBuilder);
    ASSERT_NE(glb.m_pChecker, nullptr);
    EXPECT_EQ(CChecker::GetChecker(), glb.m_pChecker);

    ASSERT_NE(glb.m_pInputDevice, nullptr);
    EXPECT_EQ(glb.m_pInputDevice->IsStopInput(), 0);
    EXPECT_EQ(glb.m_pInputDevice->GetInit().bExclusive, 1);

    plat::SetCommandLineForTest("Mirvane.exe x-stopinputy");  // also inside another word
    ASSERT_EQ(glb.Build(), S_OK);                             // a second build releases the first
    EXPECT_EQ(glb.m_pInputDevice->IsStopInput(), 1);
    EXPECT_EQ(glb.IsBuilt(), 1);
    EXPECT_EQ(gpWordFilter, glb.m_pWordFilter);
    EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), glb.m_pGameBrainBuilder);

    glb.Release();
    EXPECT_EQ(glb.IsBuilt(), 0);
    EXPECT_EQ(glb.m_pMouseInput, nullptr);
    EXPECT_EQ(glb.m_pInputDevice, nullptr);
    EXPECT_EQ(glb.m_pGlbConsole, nullptr);
    EXPECT_EQ(glb.m_pGameBrainBuilder, nullptr);
    EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), nullptr);
    EXPECT_EQ(glb.m_pGameObjBuilder, nullptr);
    EXPECT_EQ(CObjBuilder::GetObjBuilder(), nullptr);
    EXPECT_EQ(glb.m_pChecker, nullptr);
    EXPECT_EQ(CChecker::GetChecker(), nullptr);
    EXPECT_EQ(glb.m_pSceneLib, nullptr);
    EXPECT_EQ(glb.m_pTressEffectLib, nullptr);
    EXPECT_EQ(g_SysGobals.pTressEffectLib, nullptr);
    EXPECT_EQ(glb.m_pTrailResLib, nullptr);
    EXPECT_EQ(glb.m_pWordFilter, nullptr);
    EXPECT_EQ(gpWordFilter, nullptr);
    EXPECT_EQ(glb.m_pShellDlg, nullptr);
    EXPECT_EQ(glb.m_pWindowMng, nullptr);
    EXPECT_EQ(CNUIShellDlg::GetShellDlg(), nullptr);
    glb.Release();  // twice is harmless
}
// An effect or trail library whose file is not there stays empty and the build goes on (the
// run's built-in default, logged); one whose file is there but does not load stops the build:
// nothing is published and Release still frees what was made.
TEST_F(GlbDataTest, AMissingEffectOrTrailLibraryIsEmptyABrokenOneStopsTheBuild)
{
    for (const char* file : {"Profile/TressEffect.idx", "Profile/Trail.idx"})
    {
        for (const bool broken : {false, true})
        {
            SetUp();
            std::filesystem::remove(m_root.File(file));
            if (broken) std::ofstream(m_root.File(file), std::ios::binary) << "not an index";
            CPlayerData data;
            CGlbData glb;
            g_pGlbData = &glb;
            if (broken)
            {
                EXPECT_LT(glb.Build(), 0) << file;
                EXPECT_EQ(glb.IsBuilt(), 0) << file;
                EXPECT_EQ(g_SysGobals.pTressEffectLib, nullptr) << file;
                EXPECT_EQ(g_SysGobals.pWordFilter, nullptr) << file;
            }
            else
            {
                EXPECT_EQ(glb.Build(), S_OK) << file;
                EXPECT_EQ(glb.IsBuilt(), 1) << file;
                EXPECT_NE(g_SysGobals.pTressEffectLib, nullptr) << file;
            }
            glb.Release();
            EXPECT_EQ(glb.m_pTressEffectLib, nullptr);
            EXPECT_EQ(glb.m_pTrailResLib, nullptr);
            g_pGlbData = nullptr;
        }
    }
}
}  // namespace
