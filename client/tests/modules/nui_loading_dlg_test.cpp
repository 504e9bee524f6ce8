#include <gtest/gtest.h>

#include <filesystem>

#include "client/common/NUIGuide.h"
#include "client/common/NUIHelp.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/modules/GameLoading.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sys_msg_drain.h"
#include "sorrel/SorrelSound.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"

namespace
{
class LoadingScreen : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        UseBaseFolder();
        std::filesystem::create_directories(m_dir.Path() + "/Data");
        m_dir.WriteFile("Data/System.cfg",
                        "[LoadingTips]\r\nAge15PicNumb=0\r\nAge18PicNumb=1\r\nAge18PicID0=30\r\n"
                        "Age18TextID0=31\r\nFirstEnterGameTextID=40\r\nFirstEnterGamePicID=41\r\n");
        m_savedAudio = g_CfgMirvane.m_Audio;
        m_savedActive = g_bGameActive;
        hudtest::DrainSysMessages();
    }
    void TearDown() override
    {
        g_CfgMirvane.m_Audio = m_savedAudio;
        g_bGameActive = m_savedActive;
        CGameLoading::SetEnterInfo(18, 1);
        hudtest::DrainSysMessages();
        HudFixture::TearDown();
    }

    CNUILoadingDlg m_dlg;
    SConfigAudio m_savedAudio;
    int m_savedActive = 0;
};

// Begin runs once until End: it builds the in-game dialogs, mutes the stream and picks the
// tip; End restores the stream to the effect volume.
TEST_F(LoadingScreen, BeginOnceUntilEnd)
{
    CNUIShellDlg shell;
    CNUIReLive relive;
    CNUIHelp help;
    CGameLoading::SetEnterInfo(12, 1);  // aged 12 with no age-15 tips: nothing chosen
    g_CfgMirvane.m_Audio.a_EffectVolume = 64.0f;
    g_bGameActive = 1;
    EXPECT_EQ(1, m_dlg.Begin());
    EXPECT_EQ(1, m_dlg.IsActive());
    EXPECT_EQ(1, m_dlg.GetLoadCount());
    EXPECT_EQ(1, relive.IsInit());
    EXPECT_EQ(1, help.IsOpened());
    EXPECT_EQ(0, Sorrel_STREAMSND_GetVolume());
    EXPECT_EQ(-1, m_dlg.GetBackPic());
    EXPECT_EQ(-1, m_dlg.GetTipText());
    EXPECT_EQ(1, m_dlg.Begin());
    EXPECT_EQ(1, m_dlg.GetLoadCount());
    m_dlg.End();
    EXPECT_EQ(0, m_dlg.IsActive());
    EXPECT_EQ(64, Sorrel_STREAMSND_GetVolume());

    CGameLoading::SetEnterInfo(30, 1);
    m_dlg.Begin();
    EXPECT_EQ(30, m_dlg.GetBackPic());
    EXPECT_EQ(31, m_dlg.GetTipText());
    m_dlg.End();
    CGameLoading::SetEnterInfo(30, 0);  // the first entry overrides
    m_dlg.Begin();
    EXPECT_EQ(41, m_dlg.GetBackPic());
    EXPECT_EQ(40, m_dlg.GetTipText());
    m_dlg.End();
}

// Only the first load after an entry reports the scene; leaving resets the count.
TEST_F(LoadingScreen, FirstLoadAfterEntryReportsTheScene)
{
    clienttest::RoomStates states;
    states.Enter(MODULE_GAME);
    const auto savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    for (int round = 0; round < 2; ++round)
    {
        m_dlg.Begin();
        m_dlg.End();
        EXPECT_EQ(1, m_dlg.OnLoadFinished());
        m_dlg.Begin();
        m_dlg.End();
        m_dlg.OnLoadFinished();
        const auto sent = hudtest::DrainSysMessages();
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(4315, sent[0].id);
        EXPECT_EQ(0xFFFF, sent[0].p1);  // no player
        EXPECT_EQ(0, sent[0].p2);
        EXPECT_EQ(0, sent[0].p3);
        EXPECT_TRUE(sent[0].body.empty());
        m_dlg.ResetCount();
        EXPECT_EQ(0, m_dlg.GetLoadCount());
    }
    g_SysGobals.nRunMode = savedMode;
}

// A loaded scene shows the guide's first-entry notice once per set of the new-player flag.
TEST_F(LoadingScreen, LoadedSceneShowsTheFirstEntryNoticeOnce)
{
    CNUIGuide guide;
    m_dlg.OnLoadFinished();
    EXPECT_EQ(0, guide.IsFirstNoticeShown());  // not a new player
    guide.SetNewPlayerFlag(1);
    m_dlg.OnLoadFinished();
    EXPECT_EQ(1, guide.IsFirstNoticeShown());
    guide.ResetCounters();
    EXPECT_EQ(0, guide.IsFirstNoticeShown());
    m_dlg.OnLoadFinished();
    EXPECT_EQ(1, guide.IsFirstNoticeShown());
    hudtest::DrainSysMessages();
}

TEST(LoadingLayout, ScalesTheBarAndCentresTheTip)
{
    const SLoadingLayout l = LayOutLoadingScreen(1024, 768, 100, 600, 20, 100, 570, 600, 300, 40);
    EXPECT_EQ(129, l.backX);
    EXPECT_EQ(748, l.backY);
    EXPECT_EQ(767, l.backLength);  // 600 x 1024 div 800 - 1
    EXPECT_EQ(129, l.frontX);
    EXPECT_EQ(738, l.frontY);
    EXPECT_EQ(362, l.frameX);
    EXPECT_EQ(668 - 20, l.frameY);  // centred on y 668
    const SLoadingLayout wide = LayOutLoadingScreen(1600, 1200, 0, 1200, 20, 0, 570, 1030, 300, 40);
    EXPECT_EQ(0, wide.backLength);   // 2398: too long for a line
    EXPECT_EQ(0, wide.frontLength);  // 2058
}
}  // namespace
