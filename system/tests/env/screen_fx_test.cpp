#include "system/env/ScreenFX.h"

#include <gtest/gtest.h>

#include "base/time/GameClock.h"
#include "system/config/SystemConfig.h"
#include "system/env/FadeEffect.h"
#include "system/env/WideScreen.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
// Without a game clock every fade ends on its first frame.
class ScreenFXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CGameClock::m_pClock, nullptr);
        m_Saved = g_CfgMirvane;
        g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1024X768X32;
        g_CfgMirvane.m_UI.ui_HideControlPanel = 0;
    }
    void TearDown() override { g_CfgMirvane = m_Saved; }
    SSystemConfig m_Saved;
};

TEST_F(ScreenFXTest, BarsAreTheRestOfASixteenByNinePicture)
{
    EXPECT_FLOAT_EQ(CScreenFX::BarHeightOf(1024.0f, 768.0f), 96.0f);
    EXPECT_FLOAT_EQ(CScreenFX::BarHeightOf(800.0f, 600.0f), 75.0f);
}

TEST_F(ScreenFXTest, BarsHideTheControlPanelUntilTheyHaveClosed)
{
    kvtest::PixelDevice dev(8, 8);
    CScreenFX fx(nullptr, dev.Device());
    EXPECT_EQ(fx.IsWideScreenStatus(), 0);
    EXPECT_EQ(fx.Create_WideScreen(0xFF000000u, 123.0f, 1.0f), S_OK);
    EXPECT_EQ(fx.IsWideScreenStatus(), 1);
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_HideControlPanel, 1);
    EXPECT_EQ(fx.FrameMove(1.0f), 0);
    EXPECT_EQ(fx.FrameMove(3.0f), 0);  // open, 96 high
    {
        BYTE* p = nullptr;
        ASSERT_EQ(fx.GetWideScreen()->GetVB()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
        const auto* v = reinterpret_cast<const CWideScreen::SBarVertex*>(p);
        EXPECT_FLOAT_EQ(v[0].y, 96.0f);
        EXPECT_FLOAT_EQ(v[5].y, 672.0f);
        EXPECT_FLOAT_EQ(v[2].x, 1024.0f);
        fx.GetWideScreen()->GetVB()->Unlock();
    }
    fx.CancelWideScreen();
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_HideControlPanel, 1);
    EXPECT_EQ(fx.FrameMove(3.5f), 0);
    EXPECT_EQ(fx.FrameMove(5.0f), 1);
    EXPECT_EQ(fx.IsWideScreenStatus(), 0);
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_HideControlPanel, 0);
    EXPECT_EQ(fx.IsActive(), 0);
    EXPECT_EQ(fx.FrameMove(6.0f), 0);
}

TEST_F(ScreenFXTest, EndedFadeOutStaysOpaque)
{
    CScreenFX fx;
    fx.Create_FadeOutScreen(0x00102030u, 2.0f);
    EXPECT_EQ(fx.IsActive(), 1);
    EXPECT_EQ(fx.FrameMove(0.0f), 1);
    ASSERT_NE(fx.GetFade(), nullptr);
    EXPECT_EQ(fx.GetFade()->GetCurrentColor(), 0xFF102030u);
    EXPECT_EQ(fx.IsActive(), 0);
    // A fade in ends and is gone.
    CScreenFX in;
    in.Create_FadeInScreen(0xFF102030u, 2.0f);
    EXPECT_EQ(in.FrameMove(0.0f), 1);
    EXPECT_EQ(in.GetFade(), nullptr);
}

TEST_F(ScreenFXTest, OppositeRequestIsServedWithTheEndedFadesColourAndDuration)
{
    for (const bool endedFirst : {false, true})
    {
        CScreenFX fx;
        fx.Create_FadeOutScreen(0x00102030u, 2.5f);
        if (endedFirst) fx.FrameMove(0.0f);
        EXPECT_EQ(fx.Create_FadeInScreen(0xFFAABBCCu, 9.0f), S_OK);
        EXPECT_EQ(fx.IsPending(), 1);
        ASSERT_EQ(fx.GetFade()->IsFadeIn(), 0);
        fx.FrameMove(0.0f);
        ASSERT_NE(fx.GetFade(), nullptr);
        EXPECT_EQ(fx.GetFade()->IsFadeIn(), 1);
        EXPECT_EQ(fx.GetFade()->GetCurrentColor(), 0xFF102030u);
        EXPECT_EQ(fx.GetFade()->GetDuration(), 2.5f);
        EXPECT_EQ(fx.IsPending(), 0);
        EXPECT_EQ(fx.IsActive(), 1);
        // The same direction restarts the fade.
        fx.Create_FadeInScreen(0x80000000u, 1.0f);
        EXPECT_EQ(fx.GetFade()->GetCurrentColor(), 0x80000000u);
    }
}
}  // namespace
