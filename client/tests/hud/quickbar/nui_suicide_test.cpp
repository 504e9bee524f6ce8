#include "client/hud/quickbar/NUISuicide.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/time/GameClock.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "objects/playerdata/PlayerData.h"
#include "system/config/SystemConfig.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/core/UICore.h"
#include "vantor/VantorConfig.h"
#include "win32/cfile.h"
#include "win32/clock.h"

namespace
{
class SuicideTest : public hudtest::HudPlayerWorld
{
protected:
    SuicideTest()
    {
        EXPECT_EQ(1, m_core.Build(nullptr));
        kvtest::LayoutWriter writer;
        const uint32_t bar = writer.AddClass(8);
        const uint32_t label = writer.AddClass(11);
        kvtest::LayoutDialog d;
        d.name = "SuicideDlg";
        d.width = 120;
        d.height = 60;
        d.ctrls = {{bar, 100, 10, 0, 0, 10, 40, "bar"}, {label, 100, 16, 0, 0, 10, 10, "time"}};
        writer.AddDialog(d);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        EXPECT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        EXPECT_EQ(1, m_layouts->ParseUIResourceFile(file));
        m_game.StartAppClock(1);
        m_game.Run();
    }
    // The player actions sent since the last call: (action, value) of command 32.
    static std::vector<std::pair<uint32_t, uint32_t>> Actions()
    {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const auto& s : playertest::DrainSent())
            if (s.words.size() > 3 && s.words[0] == 32) out.emplace_back(s.words[2], s.words[3]);
        return out;
    }

    hudtest::AudioGuard m_audio;
    plat::TestClock m_clock;
    CGameClock m_local;
    CGameClock& m_game = *CGameClock::GetClock();
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CPlayerData m_data;
    CNUISuicide m_dlg;
};
}  // namespace

// Built once, centred in the game window; nothing shows before it is built.
TEST_F(SuicideTest, BuildsOnceCentred)
{
    m_dlg.ShowWindow(1);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    ASSERT_EQ(m_dlg.Create(), 1);
    const int w = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    const int h = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    EXPECT_EQ(m_dlg.GetX(), (w - 120) / 2);
    EXPECT_EQ(m_dlg.GetY(), (h - 60) / 2);
    m_dlg.SetWindowPosition(3, 4);
    EXPECT_EQ(m_dlg.Create(), 1);
    EXPECT_EQ(m_dlg.GetX(), 3);
}

// Showing takes the clock's time and clears the countdown; the first frame sends action 209
// (0xFFFFFFFF) once and hides; a key hides without sending.
TEST_F(SuicideTest, FirstFrameSendsTheActionOnceAndHides)
{
    ASSERT_EQ(m_dlg.Create(), 1);
    m_dlg.GetLabel(CNUISuicide::kTimeLabel).SetCaption(u"9");
    m_clock.Advance(2500);
    m_game.Run();
    m_dlg.ShowWindow(1);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    EXPECT_FLOAT_EQ(m_dlg.GetStartTime(), m_game.GetAppTime());
    EXPECT_GT(m_dlg.GetStartTime(), 0.0f);
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(CNUISuicide::kTimeLabel).GetCaption()), u"");
    EXPECT_EQ(m_dlg.GetProgressBar(CNUISuicide::kProgress).GetPos(), 0);
    m_dlg.Render(0, 0);
    EXPECT_EQ(Actions(), (std::vector<std::pair<uint32_t, uint32_t>>{{209u, 0xFFFFFFFFu}}));
    EXPECT_EQ(m_dlg.IsShown(), 0);
    m_dlg.Render(0, 0);
    EXPECT_TRUE(Actions().empty());

    m_dlg.ShowWindow(1);
    m_dlg.KeyDown(27);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_TRUE(Actions().empty());
}
