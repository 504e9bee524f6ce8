#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "client/hud/NUIBigRaderMap.h"
#include "client/hud/NUIControl.h"
#include "client/hud/NUIIndivTab.h"
#include "client/hud/NUIOptionWnd.h"
#include "client/hud/NUIRadar.h"
#include "client/hud/NUIShellDlg.h"
#include "client/tests/hud/hud_fixture.h"
#include "client/tests/player/player_world.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/tests/core/test_module_mng.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"
#include "win32/keyboard.h"

namespace
{
class NUIRadarTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
        m_savedUI = g_CfgMirvane.m_UI;
    }
    void TearDown() override
    {
        SetAlt(false);
        g_CfgMirvane.m_UI = m_savedUI;
        systest::DrainSysMsgQueue();
        g_SysGobals.nRunMode = m_savedMode;
        HudFixture::TearDown();
    }
    void SetAlt(bool down)
    {
        plat::SetKeyDown(18, down);
        m_mng.GetKBMng()->Refresh();
    }
    // A radar 236 wide on a 1024-wide screen (window x 788), its map area at (10, 20) of it,
    // 200 x 200, on a 1024 x 1024 section at zoom 1.0 with the origin at (100, 200).
    void InitRadar(CNUIRadar& radar)
    {
        ASSERT_EQ(radar.InitDialog(1024, 236, 250, 10, 20, 200, 200), 1);
        radar.SetZoomLevel(0);
        SRadarMapView& v = radar.GetMapView();
        v.worldWidth = v.worldHeight = 1024.0f;
        v.SetZoom(1.0f);
        v.originX = 100.0f;
        v.originY = 200.0f;
        v.sceneOffsetX = 64.0f;
        v.sceneKey = 21;
        v.AddSceneEntry(21, 64.0f, 0.0f);
    }

    systest::TestModuleMng m_mng;
    const int m_savedMode = g_SysGobals.nRunMode;
    SConfigUI m_savedUI;
    plat::TestClock m_clock;
};

std::string RadarCallsOf(const CDlgCallLog& dlg, const char* op)
{
    std::string out;
    for (const SDlgCall& c : dlg.GetCalls())
    {
        if (c.op != op) continue;
        for (int64_t v : c.args) out += std::to_string(v) + " ";
        for (float v : c.reals) out += std::to_string(static_cast<int>(v)) + " ";
        out += ";";
    }
    return out;
}
}  // namespace

TEST_F(NUIRadarTest, ZoomLevelsCycleSaveAndRestore)
{
    CNUIRadar radar;
    EXPECT_EQ(radar.GetZoomLevel(), 1);
    const struct
    {
        int level;
        float factor;
        int saved;
    } steps[] = {{-1, 0.5f, 0}, {0, 1.0f, 1}, {1, 2.0f, 2}, {-1, 0.5f, 0}};
    for (const auto& s : steps)
    {
        radar.CycleZoom();
        EXPECT_EQ(radar.GetZoomLevel(), s.level);
        EXPECT_FLOAT_EQ(radar.GetMapView().drawZoom, s.factor);
        EXPECT_EQ(radar.GetSavedZoom(), s.saved);
    }
    EXPECT_FLOAT_EQ(CNUIRadar::ZoomFactor(7), 1.0f);
    const struct
    {
        int saved, level;
        float factor;
    } restores[] = {{2, 1, 2.0f}, {0, 0, 1.0f}, {1, 0, 1.0f}, {-3, 0, 1.0f}};
    for (const auto& r : restores)
    {
        radar.RestoreZoom(r.saved);
        EXPECT_EQ(radar.GetZoomLevel(), r.level) << r.saved;
        EXPECT_FLOAT_EQ(radar.GetMapView().drawZoom, r.factor) << r.saved;
    }
    // Keys 82/83 and button 31 cycle the same way.
    radar.Click(3, CNUIRadar::ID_ZOOM, 0, 0);
    EXPECT_EQ(radar.GetZoomLevel(), 1);
    radar.Click(1, CNUIRadar::ID_ZOOM, 0, 0);
    EXPECT_EQ(radar.GetZoomLevel(), -1);
}

TEST_F(NUIRadarTest, PlacementFoldAndCameraButtons)
{
    CNUIRadar radar;
    radar.SetFold(1);
    EXPECT_EQ(radar.FindLast("SetFoldLayout"), nullptr);  // before InitDialog: no layout
    radar.SetFold(0);
    InitRadar(radar);
    EXPECT_EQ(radar.GetWindowX(), 788);
    EXPECT_EQ(radar.GetWindowY(), 0);
    EXPECT_EQ(radar.GetMapView().viewLeft, 798);
    EXPECT_EQ(radar.IsShown(), 1);
    radar.Click(1, CNUIRadar::ID_FOLD, 0, 0);
    EXPECT_EQ(radar.GetFold(), 1);
    radar.Click(3, CNUIRadar::ID_UNFOLD, 0, 0);
    EXPECT_EQ(radar.GetFold(), 0);
    {
        CNUIBigRaderMap map;
        radar.SyncFoldWithBigMap();
        EXPECT_EQ(radar.GetFold(), 1);
    }
    for (int type = -1; type <= 4; ++type)
        EXPECT_EQ(CNUIRadar::EyeTypeButton(type), type >= 0 && type <= 3 ? 35 + type : -1);
    radar.Click(1, CNUIRadar::ID_LOCATION, 0, 0);
    EXPECT_EQ(radar.GetLocationMode(), 1);
}

TEST_F(NUIRadarTest, OptionMenuFlipsItsFiveFlags)
{
    LoadTexts({32988});
    CNUIRadar radar;
    CNUIOptionWnd options;
    CNUIIndivTab& tab = *static_cast<CNUIIndivTab*>(options.GetPage(2));
    CNUIBigRaderMap map;
    map.InitDialog(0, 0, 512, 512);
    g_CfgMirvane.m_UI.ui_HideRadarMark = 1;
    g_CfgMirvane.m_UI.ui_HidePlayerRadarMark = 0;
    g_CfgMirvane.m_UI.ui_HideMonsterRadarMark = 1;
    g_CfgMirvane.m_UI.ui_HideNPCRadarMark = 0;
    g_CfgMirvane.m_UI.ui_HidePushpinMark = 0;
    radar.ShowOptionMenu();
    auto ids = [&radar]
    {
        std::string out;
        for (const CNUIRadar::SMenuItem& item : radar.GetMenuItems())
            out += std::to_string(item.textId) + ":" + std::to_string(item.id) + " ";
        return out;
    };
    EXPECT_EQ(ids(), "32988:1 32990:4 32970:3 32992:6 35466:13 ");
    const struct
    {
        int id;
        BOOL SConfigUI::*flag;
        int value;
    } clicks[] = {
        {1, &SConfigUI::ui_HideRadarMark, 0},        {4, &SConfigUI::ui_HidePlayerRadarMark, 1},
        {3, &SConfigUI::ui_HideMonsterRadarMark, 0}, {6, &SConfigUI::ui_HideNPCRadarMark, 1},
        {13, &SConfigUI::ui_HidePushpinMark, 1},     {12, &SConfigUI::ui_HidePushpinMark, 0},
    };
    for (const auto& c : clicks)
    {
        radar.ClickMenu(c.id);
        EXPECT_EQ(g_CfgMirvane.m_UI.*c.flag, c.value) << c.id;
    }
    EXPECT_EQ(ids(), "32989:0 32969:5 32991:2 32971:7 35466:13 ");
    EXPECT_EQ(radar.GetMenuItems().size(), 5u);
    EXPECT_EQ(tab.GetRefreshCount(), 0);  // the option page is not shown
    CNUIControl::ShowPanel(1);
    map.ShowWindow(1);
    radar.ClickMenu(99);  // any id refreshes
    EXPECT_EQ(tab.GetRefreshCount(), 1);
    EXPECT_EQ(map.IsTickShown(1), 0);  // players hidden
    EXPECT_EQ(map.IsTickShown(0), 1);
}

// A left click on the map: a click that ends a drag does nothing; the next sets the move mark
// and moves; with Alt it signals the point instead; a hovered unit mark takes the click.
TEST_F(NUIRadarTest, MapClicksMoveOrSignal)
{
    CNUIRadar radar;
    InitRadar(radar);
    SRadarMapView& v = radar.GetMapView();
    m_clock.SetTickCount(50000);
    radar.MoveWindowEvent(3, 0);
    radar.Click(1, CNUIRadar::ID_MAP_AREA, 60, 50);
    EXPECT_EQ(radar.FindLast("AutoMoveTo"), nullptr);
    EXPECT_EQ(radar.IsDragged(), 0);
    radar.Click(1, CNUIRadar::ID_MAP_AREA, 60, 50);
    // mapX = (788 - 798 + 60) + 100 = 150, mapY = 1024 - ((0 - 20 + 50) + 200) = 794.
    EXPECT_EQ(RadarCallsOf(radar, "AutoMoveTo"), "86 794 ;");
    EXPECT_EQ(v.flash[3].kind, 3);
    EXPECT_FLOAT_EQ(v.flash[3].x, 150.0f);
    EXPECT_EQ(v.flash[3].expiry, 53000u);
    EXPECT_TRUE(systest::DrainSysMsgQueue().empty());

    SetAlt(true);
    radar.Click(1, CNUIRadar::ID_MAP_AREA, 0, 50);  // mapX = -10 + 100 ... = 90
    v.originX = -20.0f;
    radar.Click(1, CNUIRadar::ID_MAP_AREA, 0, 50);  // mapX = -30: 16 bits of -30
    const auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].id, 4537);
    EXPECT_EQ(packs[0].param1, 90);
    EXPECT_EQ(packs[0].param2, 794);
    EXPECT_EQ(packs[0].param3, 0);
    ASSERT_EQ(packs[0].body.size(), 4u);
    uint32_t scene = 0;
    std::memcpy(&scene, packs[0].body.data(), 4);
    EXPECT_EQ(scene, 21u);
    EXPECT_EQ(packs[1].param1, 0xFFE2);
    EXPECT_EQ(v.flash[4].kind, 4);
    EXPECT_EQ(v.flash[4].expiry, 60000u);
    EXPECT_EQ(RadarCallsOf(radar, "AutoMoveTo"), "86 794 ;");  // Alt does not move
    SetAlt(false);

    v.hoveredUnit = 7;
    v.flash[3].kind = 0;
    radar.Click(1, CNUIRadar::ID_MAP_AREA, 60, 50);
    EXPECT_EQ(RadarCallsOf(radar, "AutoMoveTo"), "86 794 ;");
    EXPECT_EQ(v.flash[3].kind, 0);
}

TEST_F(NUIRadarTest, SignalsOnlyForSceneOfTheSection)
{
    CNUIRadar radar;
    InitRadar(radar);
    m_clock.SetTickCount(1000);
    radar.SetFlashMark(22, 5, 6);
    EXPECT_EQ(radar.GetMapView().flash[4].kind, 0);
    radar.SetFlashMark(21, 5, 6);
    EXPECT_EQ(radar.GetMapView().flash[4].kind, 4);
    EXPECT_EQ(radar.GetMapView().flash[4].expiry, 11000u);
    float x = 1.0f, y = 2.0f;
    EXPECT_EQ(radar.GetSceneOffset(21, x, y), 1);
    EXPECT_FLOAT_EQ(x, 65.0f);
    EXPECT_EQ(radar.GetSceneOffset(22, x, y), 0);
}

TEST_F(NUIRadarTest, LocationLineAndZoneMessages)
{
    LoadTexts({26730, 26731, 15574});
    auto balls = std::make_unique<CUIMessageBallMng>();
    CUIMessageBallMng* saved = CUIMessageBallMng::s_pMsgBallDlg;
    CUIMessageBallMng::s_pMsgBallDlg = balls.get();
    CNUIRadar radar;
    SRadarMapView& v = radar.GetMapView();
    v.SetPlayer(12.6f, 30.2f);
    v.sceneOffsetX = 100.0f;
    radar.UpdateLocationLabel();
    EXPECT_EQ(radar.GetLocationCaption(), u"112,30");
    radar.SetLocationName(u"Town");
    radar.Click(1, CNUIRadar::ID_LOCATION, 0, 0);
    EXPECT_EQ(radar.GetLocationCaption(), u"Town");
    EXPECT_EQ(radar.GetLocationTooltip(), u"112,30");
    EXPECT_EQ(CNUIRadar::NameWithGroupTag(u"Town", u"A"), u"Town[A]");
    EXPECT_EQ(CNUIRadar::NameWithGroupTag(u"Town[A]", u"A"), u"Town[A]");
    EXPECT_EQ(CNUIRadar::NameWithGroupTag(u"Town［A］", u"A"), u"Town［A］");
    EXPECT_EQ(CNUIRadar::NameWithGroupTag(u"Town[B]", u"A"), u"Town[B][A]");
    radar.UpdateLocationName(u"Port", 1);
    EXPECT_EQ(radar.GetLocationCaption(), u"Port[" + hudtest::TextOf(15574) + u"]");

    radar.OnZoneFlag(0);  // the first zone seen shows a message
    radar.OnZoneFlag(0);
    radar.OnZoneFlag(1);
    std::vector<std::u16string> texts;
    for (int i = 0; const CUICtrlMessageBallDesc* b = balls->GetWaitBall(i); ++i)
        texts.push_back(b->m_strText.GetString());
    EXPECT_EQ(texts, (std::vector<std::u16string>{hudtest::TextOf(26731), hudtest::TextOf(26730)}));
    CUIMessageBallMng::s_pMsgBallDlg = saved;
}

// The shell saves the truncated zoom factor on leaving and restores it on the next entry: a
// saved 2 gives level 1, a saved 0 (from 0.5) gives level 0.
TEST_F(NUIRadarTest, ShellSavesAndRestoresTheZoom)
{
    UseBaseFolder();
    CNUIRadar radar;
    const struct
    {
        int level, restored;
    } cases[] = {{1, 1}, {-1, 0}, {0, 0}};
    for (const auto& c : cases)
    {
        {
            CNUIShellDlg shell;
            shell.SetAccountName(u"bob");
            ASSERT_EQ(shell.LoadUILayout(), 1);
            radar.SetZoomLevel(c.level);
            shell.SaveUILayoutAndClose();
        }
        radar.SetZoomLevel(-1);
        CNUIShellDlg shell;
        shell.SetAccountName(u"bob");
        ASSERT_EQ(shell.LoadUILayout(), 1);
        EXPECT_EQ(radar.GetZoomLevel(), c.restored) << c.level;
        shell.SaveUILayoutAndClose();
    }
}

// The scene manager's hook runs the view's update: the player's position, truncated, and its
// scene, which asks for the section's markers once.
TEST_F(NUIRadarTest, SceneHookReadsThePlayerAndItsScene)
{
    CNUIRadar radar;
    EXPECT_EQ(CSystemRadar::m_pSystemRadar, &radar);
    EXPECT_EQ(radar.OnCurrentSceneChanged(nullptr), 1);  // no player: nothing
    EXPECT_EQ(radar.GetMapView().hasPlayer, 0);
    objtest::World world{2};
    playertest::TestSoldier me;
    world.Place(&me, 10.5f, 20.7f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    systest::DrainSysMsgQueue();
    radar.GetMapView().pushpins.resize(1);
    EXPECT_EQ(radar.OnCurrentSceneChanged(me.GetScene()), 1);
    const SRadarMapView& v = radar.GetMapView();
    EXPECT_FLOAT_EQ(v.playerX, 10.0f);
    EXPECT_FLOAT_EQ(v.playerZ, 20.0f);
    EXPECT_EQ(v.sceneKey, static_cast<int32_t>(me.GetScene()->GetSceneID()));
    EXPECT_TRUE(v.pushpins.empty());
    radar.OnCurrentSceneChanged(me.GetScene());
    const auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4532);
    EXPECT_EQ(packs[0].param1, 3);
}

// A camera of type 1 shows button 36; its click switches to custom-fix, shown by button 37.
TEST_F(NUIRadarTest, CameraButtonFollowsTheEyeType)
{
    CNUIRadar radar;
    EXPECT_EQ(radar.RefreshEyeButton(), -1);  // no camera
    CGameEye eye;
    eye.SetEyeTypeFix();
    EXPECT_EQ(radar.RefreshEyeButton(), 36);
    radar.Click(1, radar.RefreshEyeButton(), 0, 0);
    EXPECT_EQ(eye.GetEyeType(), 2);
    EXPECT_EQ(radar.RefreshEyeButton(), 37);
    radar.Click(1, 37, 0, 0);
    EXPECT_EQ(radar.RefreshEyeButton(), 38);
    radar.Click(1, 38, 0, 0);
    EXPECT_EQ(radar.RefreshEyeButton(), 35);
    radar.Click(1, 35, 0, 0);
    EXPECT_EQ(radar.RefreshEyeButton(), 37);
}
