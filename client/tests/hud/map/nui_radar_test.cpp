#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/system/NUIIndivTab.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/player/CheckerEx.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/radar_layouts.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SceneZone.h"
#include "system/tests/core/test_module_mng.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"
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
        m_layouts = hudtest::LoadRadarLayouts(m_dir.File("UIResource.dat"));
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
    // The radar built from its layout (236 wide, its map area at (10, 20) of it, 200 x 200)
    // on a 1024 x 1024 section at zoom 1.0 with the origin at (100, 200).
    void InitRadar(CNUIRadar& radar)
    {
        ASSERT_EQ(radar.InitDialog(), 1);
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
    std::unique_ptr<CUIResourceFile> m_layouts;
};

int ChildY(CUIWndDialog& dlg, int id)
{
    return dlg.GetChild(id)->GetY();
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
    // Button 31, left or right, cycles the same way.
    ASSERT_EQ(radar.InitDialog(), 1);
    hudtest::ClickChild(radar, CNUIRadar::ID_ZOOM, 3);
    EXPECT_EQ(radar.GetZoomLevel(), 1);
    hudtest::ClickChild(radar, CNUIRadar::ID_ZOOM, 1);
    EXPECT_EQ(radar.GetZoomLevel(), -1);
}

// The radar sits at the top-right corner with its eye-mode dialogs beside it; folding lifts
// the button row, the pictures and the eye dialogs by the map frame's height (220).
TEST_F(NUIRadarTest, PlacementFoldAndCameraButtons)
{
    CNUIRadar radar;
    EXPECT_EQ(radar.SetFoldLayout(1), 0);  // before InitDialog: no layout
    radar.SetFold(0);
    InitRadar(radar);
    const int screenW = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    EXPECT_EQ(radar.GetX(), screenW - 236);
    EXPECT_EQ(radar.GetY(), 0);
    EXPECT_EQ(radar.GetMapView().viewLeft, radar.GetX() + 10);
    EXPECT_EQ(radar.GetMapView().viewTop, 20);
    EXPECT_EQ(radar.IsShown(), 1);
    EXPECT_EQ(radar.GetChild(28)->IsRender(), 0);
    EXPECT_EQ(radar.GetChild(15)->GetX(), 108);  // centred on (118, 170)
    EXPECT_EQ(radar.GetChild(15)->GetY(), 165);
    EXPECT_EQ(radar.GetChild(22)->GetX(), 0);
    EXPECT_EQ(radar.GetChild(22)->GetY(), 150);
    // The eye-mode dialog: button 3 in button 2's place, 2 in 1's, 1 hidden; sized to button 3.
    CNUIEyeModeDlg& eye = radar.GetEyeModeDlg();
    EXPECT_EQ(eye.GetChild(3)->GetX(), 40);
    EXPECT_EQ(eye.GetChild(2)->GetX(), 20);
    EXPECT_EQ(eye.GetChild(1)->IsRender(), 0);
    EXPECT_EQ(eye.GetWindowWidth(), 60u);
    EXPECT_EQ(eye.GetWindowHeight(), 20u);
    EXPECT_EQ(eye.GetX(), radar.GetX() + 42);
    EXPECT_EQ(eye.GetY(), 260);
    EXPECT_EQ(eye.GetSaveDlg().GetX(), radar.GetX() - 60);
    EXPECT_EQ(eye.GetSaveDlg().GetY(), 230);

    hudtest::ClickChild(radar, CNUIRadar::ID_FOLD);
    EXPECT_EQ(radar.GetFold(), 1);
    EXPECT_EQ(radar.GetChild(CNUIRadar::ID_FOLD)->IsRender(), 0);
    EXPECT_EQ(radar.GetChild(CNUIRadar::ID_UNFOLD)->IsRender(), 1);
    EXPECT_EQ(ChildY(radar, 29), 5);
    EXPECT_EQ(ChildY(radar, CNUIRadar::ID_BIG_MAP), 8);
    for (int id : {31, 35, 36, 37, 38, 40, 41}) EXPECT_EQ(ChildY(radar, id), 10) << id;
    EXPECT_EQ(ChildY(radar, 15), 165 - 220);
    EXPECT_EQ(eye.GetY(), 40);
    EXPECT_EQ(eye.GetSaveDlg().GetY(), 10);
    EXPECT_EQ(radar.GetWindowHeight(), 25u);
    hudtest::ClickChild(radar, CNUIRadar::ID_UNFOLD, 3);
    EXPECT_EQ(radar.GetFold(), 0);
    EXPECT_EQ(ChildY(radar, 31), 230);
    EXPECT_EQ(eye.GetY(), 260);
    EXPECT_EQ(radar.GetWindowHeight(), 260u);
    {
        CNUIBigRaderMap map;
        radar.SyncFoldWithBigMap();
        EXPECT_EQ(radar.GetFold(), 1);
    }
    for (int type = -1; type <= 4; ++type)
        EXPECT_EQ(CNUIRadar::EyeTypeButton(type), type >= 0 && type <= 3 ? 35 + type : -1);
    hudtest::ClickChild(radar, CNUIRadar::ID_LOCATION);
    EXPECT_EQ(radar.GetLocationMode(), 1);
}

TEST_F(NUIRadarTest, OptionMenuFlipsItsFiveFlags)
{
    LoadTexts({32988});
    CNUIRadar radar;
    CNUIOptionWnd options;
    CNUIIndivTab& tab = *static_cast<CNUIIndivTab*>(options.GetPage(2));
    CNUIBigRaderMap map;
    ASSERT_EQ(map.InitDialog(), 1);
    ASSERT_EQ(radar.InitDialog(), 1);
    g_CfgMirvane.m_UI.ui_HideRadarMark = 1;
    g_CfgMirvane.m_UI.ui_HidePlayerRadarMark = 0;
    g_CfgMirvane.m_UI.ui_HideMonsterRadarMark = 1;
    g_CfgMirvane.m_UI.ui_HideNPCRadarMark = 0;
    g_CfgMirvane.m_UI.ui_HidePushpinMark = 0;
    hudtest::ClickChild(radar, CNUIRadar::ID_LOCATION, 3);  // the option menu
    EXPECT_EQ(radar.GetOptionMenu().IsRender(), 1);
    EXPECT_EQ(std::u16string(radar.GetOptionMenu().GetItem(0).strMenuName.GetString()), hudtest::TextOf(32988));
    auto ids = [&radar]
    {
        std::string out;
        for (const CNUIRadar::SMenuItem& item : radar.GetMenuItems())
            out += std::to_string(item.textId) + ":" + std::to_string(item.id) + " ";
        return out;
    };
    EXPECT_EQ(ids(), "32988:1 32990:4 32970:3 32992:6 35466:13 ");
    // Clicks on the menu's rows (20 pixels each).
    const struct
    {
        int row;
        BOOL SConfigUI::*flag;
        int value;
    } clicks[] = {
        {0, &SConfigUI::ui_HideRadarMark, 0},        {1, &SConfigUI::ui_HidePlayerRadarMark, 1},
        {2, &SConfigUI::ui_HideMonsterRadarMark, 0}, {3, &SConfigUI::ui_HideNPCRadarMark, 1},
        {4, &SConfigUI::ui_HidePushpinMark, 1},      {4, &SConfigUI::ui_HidePushpinMark, 0},
    };
    for (const auto& c : clicks)
    {
        radar.GetOptionMenu().Click(1, 5, c.row * 20 + 5);
        EXPECT_EQ(g_CfgMirvane.m_UI.*c.flag, c.value) << c.row;
    }
    EXPECT_EQ(ids(), "32989:0 32969:5 32991:2 32971:7 35466:13 ");
    hudtest::ClickChild(radar, CNUIRadar::ID_LOCATION, 3);  // rebuilt on each opening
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
    playertest::TestCheckerEx checker;
    SRadarMapView& v = radar.GetMapView();
    const LONG wx = radar.GetX();
    m_clock.SetTickCount(50000);
    g_dwLastAutoPathClick = 0;
    radar.MoveWindowEvent(1, 3, 0);
    hudtest::ClickAt(radar, wx + 60, 50);
    EXPECT_EQ(g_dwLastAutoPathClick, 0u);  // no move
    EXPECT_EQ(v.flash[3].kind, 0);
    EXPECT_EQ(radar.IsDragged(), 0);
    hudtest::ClickAt(radar, wx + 60, 50);
    // mapX = (x - (x + 10) + 60) + 100 = 150, mapY = 1024 - ((0 - 20 + 50) + 200) = 794.
    EXPECT_EQ(g_dwLastAutoPathClick, 50000u);  // the checker was asked to move
    EXPECT_EQ(v.flash[3].kind, 3);
    EXPECT_FLOAT_EQ(v.flash[3].x, 150.0f);
    EXPECT_FLOAT_EQ(v.flash[3].y, 794.0f);
    EXPECT_EQ(v.flash[3].expiry, 53000u);
    EXPECT_TRUE(systest::DrainSysMsgQueue().empty());

    m_clock.SetTickCount(51000);
    SetAlt(true);
    hudtest::ClickAt(radar, wx + 11, 50);  // mapX = 1 + 100 = 101
    v.originX = -20.0f;
    hudtest::ClickAt(radar, wx + 11, 50);  // mapX = -19: 16 bits of -19
    const auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].id, 4537);
    EXPECT_EQ(packs[0].param1, 101);
    EXPECT_EQ(packs[0].param2, 794);
    EXPECT_EQ(packs[0].param3, 0);
    ASSERT_EQ(packs[0].body.size(), 4u);
    uint32_t scene = 0;
    std::memcpy(&scene, packs[0].body.data(), 4);
    EXPECT_EQ(scene, 21u);
    EXPECT_EQ(packs[1].param1, 0xFFED);
    EXPECT_EQ(v.flash[4].kind, 4);
    EXPECT_EQ(v.flash[4].expiry, 61000u);
    EXPECT_EQ(g_dwLastAutoPathClick, 50000u);  // Alt does not move
    SetAlt(false);

    v.hoveredUnit = 7;
    v.flash[3].kind = 0;
    m_clock.SetTickCount(52000);
    hudtest::ClickAt(radar, wx + 60, 50);
    EXPECT_EQ(g_dwLastAutoPathClick, 50000u);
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
    ASSERT_EQ(radar.InitDialog(), 1);
    hudtest::ClickChild(radar, CNUIRadar::ID_LOCATION);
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

// A camera of type 1 shows button 36 (the others disabled); its click switches to custom-fix,
// shown by button 37; the eye-mode dialog's buttons and the save question's OK reach the camera.
TEST_F(NUIRadarTest, CameraButtonFollowsTheEyeType)
{
    CNUIRadar radar;
    EXPECT_EQ(radar.RefreshEyeButton(), -1);  // no camera
    ASSERT_EQ(radar.InitDialog(), 1);
    CGameEye eye;
    eye.SetEyeTypeFix();
    EXPECT_EQ(radar.RefreshEyeButton(), 36);
    EXPECT_EQ(radar.GetButton(35).IsDisableWindow(), 1);
    EXPECT_EQ(radar.GetButton(36).IsDisableWindow(), 0);
    hudtest::ClickChild(radar, 36);
    EXPECT_EQ(eye.GetEyeType(), 2);
    EXPECT_EQ(radar.RefreshEyeButton(), 37);
    hudtest::ClickChild(radar, 37);
    EXPECT_EQ(radar.RefreshEyeButton(), 38);
    hudtest::ClickChild(radar, 38);
    EXPECT_EQ(radar.RefreshEyeButton(), 35);
    hudtest::ClickChild(radar, 35);
    EXPECT_EQ(radar.RefreshEyeButton(), 37);

    // A right click on the camera button shows the eye-mode dialog; its button 0 sets free
    // and hides it, button 3 follow.
    CNUIEyeModeDlg& modes = radar.GetEyeModeDlg();
    hudtest::ClickChild(radar, 37, 3);
    EXPECT_EQ(modes.IsShown(), 1);
    hudtest::ClickChild(modes, 0);
    EXPECT_EQ(eye.GetEyeType(), 0);
    EXPECT_EQ(modes.IsShown(), 0);
    hudtest::ClickChild(modes, 3);
    EXPECT_EQ(eye.GetEyeType(), 3);

    // Save: the question (text 9324); OK catches the pose, Cancel does nothing.
    LoadTexts({9324});
    CUIMessageBoxDlg boxes;
    boxes.Build();
    eye.SetEyeTypeCustomFix();
    radar.RefreshEyeButton();
    hudtest::ClickChild(radar, CNUIRadar::ID_SAVE_EYE);
    CUICtrlMessageBox* box = boxes.GetLogicMessageBox();
    ASSERT_EQ(boxes.GetMessageBoxNumb(), 1);
    EXPECT_EQ(box->GetMessageBoxEvent(), &modes.GetSaveDlg());
    EXPECT_EQ(std::u16string(box->GetLabel()->GetCaption()), hudtest::TextOf(9324));
    eye.SetCustomFixFarDist(99.0f);
    box->KeyDown(13);
    EXPECT_FLOAT_EQ(g_CfgMirvane.m_UI.ui_EyeCustomZoom, eye.GetFarDist());
    EXPECT_NE(eye.GetFarDist(), 99.0f);
    hudtest::ClickChild(radar, CNUIRadar::ID_SAVE_EYE);
    g_CfgMirvane.m_UI.ui_EyeCustomZoom = 99.0f;
    boxes.GetLogicMessageBox()->KeyDown(27);  // cancel: nothing
    EXPECT_FLOAT_EQ(g_CfgMirvane.m_UI.ui_EyeCustomZoom, 99.0f);
}

// The drawing places the player's arrow and cone at its point and a marker's icon (slot 34 +
// its icon) at its point; the mouse on the marker fills the hover tooltip with its name; the
// pushpin flag hides it.
TEST_F(NUIRadarTest, DrawPlacesMarksAndFillsTheHoverTooltip)
{
    objtest::World world{32};
    playertest::TestSoldier me;
    world.Place(&me, 50.0f, 50.0f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    SRadarMapView v;
    v.Update();  // the player's scene
    v.SetViewRect(0, 0, 200, 200);
    v.SetZoom(1.0f);
    v.SetOrigin(0.0f, 0.0f);
    SPushpinRecord pin;
    pin.wX = 70;
    pin.wY = 70;
    pin.byIcon = 2;
    pin.szName[0] = u'P';
    v.pushpins.push_back(pin);
    auto slotAt = [&v](int slot)
    {
        for (const SRadarDrawnMark& m : v.drawn)
            if (m.slot == slot) return std::pair{m.x, m.y};
        return std::pair{-1000, -1000};
    };
    CUICore::s_info.x = -50;
    v.Draw();
    int mx = 0, my = 0;
    v.WorldToMap(v.sceneOffsetX + 50.0f, v.sceneOffsetZ + 50.0f, mx, my);
    EXPECT_EQ(slotAt(30), (std::pair{mx, my}));  // the arrow, rotated about its centre
    EXPECT_EQ(slotAt(31), (std::pair{mx, my}));
    EXPECT_EQ(v.tooltipPending, 0);
    int px = 0, py = 0;
    v.WorldToMap(70.0f, 70.0f, px, py);
    EXPECT_EQ(slotAt(36), (std::pair{px, py}));
    CUICore::s_info.x = px + 1;
    CUICore::s_info.y = py + 1;
    v.Draw();
    EXPECT_EQ(v.tooltipPending, 1);
    EXPECT_EQ(v.tooltip.m_nLineNumb, 1u);
    EXPECT_EQ(v.tooltipX, px + 1);
    v.hoverTooltip = 0;  // the radar's option menu under the mouse
    v.Draw();
    EXPECT_EQ(v.tooltipPending, 0);
    const SConfigUI saved = g_CfgMirvane.m_UI;
    g_CfgMirvane.m_UI.ui_HidePushpinMark = 1;
    v.Draw();
    EXPECT_EQ(slotAt(36).first, -1000);
    g_CfgMirvane.m_UI = saved;
}

// The zone flag comes from the zone the player stands in (bit 8 of its flags): the first frame
// with a zone shows its text, a change shows the other, a frame without a zone keeps the flag.
TEST_F(NUIRadarTest, RenderReadsTheZoneFlagOfThePlayersScene)
{
    LoadTexts({26730, 26731});
    auto balls = std::make_unique<CUIMessageBallMng>();
    CUIMessageBallMng* saved = CUIMessageBallMng::s_pMsgBallDlg;
    CUIMessageBallMng::s_pMsgBallDlg = balls.get();
    objtest::World world{32};
    playertest::TestSoldier me;
    world.Place(&me, 10.0f, 10.0f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    auto zones = std::make_unique<CSceneZoneMng>();
    SSceneZoneEx* zone = zones->CreateZone(1);
    zone->m_nLeft = 0;
    zone->m_nBottom = 0;
    zone->m_nRight = 5;
    zone->m_nTop = 5;
    zone->m_dwAttrib = 0x100;
    CSceneZoneMng* mng = zones.get();
    world.Scene().SetZoneMng(std::move(zones));
    CNUIRadar radar;
    ASSERT_EQ(radar.InitDialog(), 1);
    EXPECT_EQ(CNUIRadar::ReadZoneFlag(), 1);
    radar.Render(0, 0);
    radar.Render(0, 0);
    zone->m_dwAttrib = 0;
    radar.Render(0, 0);
    mng->DestoryAllZone();
    EXPECT_EQ(CNUIRadar::ReadZoneFlag(), -1);
    radar.Render(0, 0);
    std::vector<std::u16string> texts;
    for (int i = 0; const CUICtrlMessageBallDesc* b = balls->GetWaitBall(i); ++i)
        texts.push_back(b->m_strText.GetString());
    EXPECT_EQ(texts, (std::vector<std::u16string>{hudtest::TextOf(26730), hudtest::TextOf(26731)}));
    // The location line reaches button 1.
    EXPECT_EQ(std::u16string(radar.GetButton(CNUIRadar::ID_LOCATION).GetCaption()), radar.GetLocationCaption());
    CUIMessageBallMng::s_pMsgBallDlg = saved;
}
