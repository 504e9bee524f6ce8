#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/map/NUIRadar.h"
#include "client/player/CheckerEx.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/radar_layouts.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SectionItem.h"
#include "system/tests/core/test_module_mng.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"
#include "win32/keyboard.h"

namespace
{
// The radar's view on a 1024 x 1024 section at zoom level 0; the large map's area is the
// layout's 512 x 512 picture 2 at (20, 40) of the centred dialog, scrolled to (100, 100).
class BigMapTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
        m_savedUI = g_CfgMirvane.m_UI;
        m_savedBalls = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
        CUIMessageBallMng::s_pMsgBallDlg = m_balls.get();
        m_radar.SetZoomLevel(0);
        SRadarMapView& v = m_radar.GetMapView();
        v.worldWidth = v.worldHeight = 1024.0f;
        v.sectionId = 6;
        v.sceneKey = 30;
        v.sceneOffsetX = 24.0f;
        m_layouts = hudtest::LoadRadarLayouts(m_dir.File("UIResource.dat"));
        ASSERT_EQ(m_map.InitDialog(), 1);
        m_left = m_map.GetX() + 20;
        m_top = m_map.GetY() + 40;
        m_map.SetScroll(100.0f, 100.0f);
        m_clock.SetTickCount(100000);
        g_dwLastAutoPathClick = 0;
    }
    void TearDown() override
    {
        plat::SetKeyDown(18, false);
        m_mng.GetKBMng()->Refresh();
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        g_CfgMirvane.m_UI = m_savedUI;
        systest::DrainSysMsgQueue();
        g_SysGobals.nRunMode = m_savedMode;
        HudFixture::TearDown();
    }
    // The checker was last asked to move at this tick (0: never).
    DWORD LastMove() const { return g_dwLastAutoPathClick; }
    void ClickArea(int x, int y, DWORD button = 1) { hudtest::ClickAt(m_map, m_left + x, m_top + y, button); }

    systest::TestModuleMng m_mng;
    const int m_savedMode = g_SysGobals.nRunMode;
    plat::TestClock m_clock;
    SConfigUI m_savedUI;
    CUIMessageBallMng* m_savedBalls = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    std::unique_ptr<CUIResourceFile> m_layouts;
    playertest::TestCheckerEx m_checker;
    CNUIRadar m_radar;
    CNUIBigRaderMap m_map;
    int m_left = 0;
    int m_top = 0;
};
}  // namespace

TEST(BigMapZoom, RightClickSteps)
{
    const struct
    {
        float height;
        int from, to;
    } cases[] = {{512.0f, 0, 1},   {512.0f, 1, -1},  {512.0f, -1, 1}, {1024.0f, 0, 1},
                 {1024.0f, 1, -1}, {1024.0f, -1, 0}, {1024.0f, 5, 0}};
    for (const auto& c : cases) EXPECT_EQ(CNUIBigRaderMap::NextZoomStep(c.from, c.height), c.to) << c.height << c.from;
}

TEST_F(BigMapTest, ZoomAtKeepsTheClickedPointCentred)
{
    SRadarMapView& v = m_radar.GetMapView();
    ClickArea(300, 200, 3);
    EXPECT_EQ(m_map.GetZoomStep(), 1);
    EXPECT_EQ(m_radar.GetZoomLevel(), 1);
    EXPECT_EQ(LastMove(), 0u);  // a right click does not move
    // The world point under the click, (400, 724), is at the centre of the area at zoom 2.
    EXPECT_FLOAT_EQ(m_map.GetScrollX(), 272.0f);
    EXPECT_FLOAT_EQ(m_map.GetScrollY(), 172.0f);
    v.SetViewRect(m_left, m_top, 512, 512);
    v.SetZoom(2.0f);
    v.originX = m_map.GetScrollX();
    v.originY = m_map.GetScrollY();
    float x = 0.0f, z = 0.0f;
    v.MapToWorld(x, z, m_left + 256, m_top + 256);
    EXPECT_FLOAT_EQ(x, 400.0f);
    EXPECT_FLOAT_EQ(z, 724.0f);
}

TEST_F(BigMapTest, DragMovesTheOriginByPixels)
{
    m_radar.SetZoomLevel(1);
    m_radar.GetMapView().SetZoom(2.0f);
    hudtest::MouseOver(m_map, m_left + 10, m_top + 10);
    m_map.MoveWindowEvent(1, 10, -5);
    EXPECT_FLOAT_EQ(m_map.GetScrollX(), 90.0f);
    EXPECT_FLOAT_EQ(m_map.GetScrollY(), 105.0f);
    EXPECT_EQ(m_map.IsDragged(), 1);
    ClickArea(10, 10);  // ends the drag: no move
    EXPECT_EQ(LastMove(), 0u);
    EXPECT_EQ(m_map.IsDragged(), 0);
    hudtest::MouseOver(m_map, m_map.GetX() + 30, m_map.GetY() + 15);  // tab 12, not the map area
    m_map.MoveWindowEvent(1, 10, 10);
    EXPECT_FLOAT_EQ(m_map.GetScrollX(), 90.0f);
}

TEST_F(BigMapTest, MapClicksAreGatedAndSignalWithAlt)
{
    SRadarMapView& v = m_radar.GetMapView();
    ClickArea(50, 60);
    EXPECT_EQ(LastMove(), 100000u);
    EXPECT_EQ(v.flash[3].kind, 3);
    EXPECT_FLOAT_EQ(v.flash[3].x, 150.0f);  // the scene point is 150 - 24 = 126
    EXPECT_FLOAT_EQ(v.flash[3].y, 1024.0f - 160.0f);
    EXPECT_EQ(v.flash[3].expiry, 103000u);
    m_clock.Advance(199);
    v.flash[3].kind = 0;
    ClickArea(50, 60);
    EXPECT_EQ(LastMove(), 100000u);
    EXPECT_EQ(v.flash[3].kind, 0);
    m_clock.Advance(1);
    plat::SetKeyDown(18, true);
    m_mng.GetKBMng()->Refresh();
    ClickArea(50, 60);
    EXPECT_EQ(LastMove(), 100000u);
    const auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4537);
    EXPECT_EQ(packs[0].param1, 150);
    EXPECT_EQ(packs[0].param2, 864);
    EXPECT_EQ(packs[0].body.size(), 4u);
    EXPECT_EQ(v.flash[4].kind, 4);
    EXPECT_EQ(v.flash[4].expiry, 110200u);
}

TEST_F(BigMapTest, PlacingAMarkerOpensTheEditorOrRefuses)
{
    LoadTexts({35474});
    hudtest::ClickChild(m_map, CNUIBigRaderMap::ID_PLACE_MARKER);
    EXPECT_EQ(m_map.IsPlacingMarker(), 1);
    ClickArea(50, 60);
    EXPECT_EQ(m_map.IsPlacingMarker(), 0);
    CNUIPushpinEdit& edit = m_map.GetPushpinEdit();
    EXPECT_EQ(edit.IsShown(), 1);
    EXPECT_EQ(edit.GetMarker().dwSection, 6u);
    EXPECT_EQ(edit.GetMarker().wX, 150);
    EXPECT_EQ(edit.GetMarker().wY, 864);
    EXPECT_EQ(LastMove(), 0u);
    edit.GetEditBox(CNUIPushpinEdit::ID_NAME).SetText(u"Here", -1);
    hudtest::ClickChild(edit, CNUIPushpinEdit::ID_CONFIRM);
    EXPECT_EQ(systest::DrainSysMsgQueue().size(), 1u);
    hudtest::ClickChild(m_map, CNUIBigRaderMap::ID_PLACE_MARKER);
    m_clock.Advance(500);
    ClickArea(50, 60);
    EXPECT_EQ(m_map.IsPlacingMarker(), 1);
    ASSERT_NE(m_balls->GetWaitBall(0), nullptr);
    EXPECT_EQ(std::u16string(m_balls->GetWaitBall(0)->m_strText.GetString()), hudtest::TextOf(35474));
}

TEST_F(BigMapTest, ShowFoldsTheRadarAndTicksFollowTheFlags)
{
    LoadTexts({10975});
    m_radar.SetFold(0);
    m_map.ShowWindow(1);
    EXPECT_EQ(m_radar.GetFold(), 1);
    EXPECT_EQ(m_map.CanShowSection(), 0);                              // no section picture
    hudtest::MouseOver(m_map, m_map.GetX() + 100, m_map.GetY() + 15);  // tab 13
    m_map.MouseDown(1, 100, 15);
    EXPECT_EQ(m_map.GetMode(), 0);
    m_map.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_map.GetMode(), 0);
    EXPECT_EQ(m_map.GetTabState(1), 3);
    EXPECT_EQ(m_map.GetTabState(2), 3);
    m_map.ShowWindow(0);
    EXPECT_EQ(m_radar.GetFold(), 0);

    // The seven option rows toggle their flags and the ticks follow.
    const SConfigUI before = g_CfgMirvane.m_UI;
    const int rows[] = {28, 31, 34, 37, 43, 24, 23};
    const int ticks[] = {29, 32, 35, 38, 44, 26, 25};
    for (int i = 0; i < CNUIBigRaderMap::kTickCount; ++i)
    {
        const int before = m_map.IsTickShown(i);
        hudtest::ClickChild(m_map, rows[i]);
        EXPECT_NE(m_map.IsTickShown(i), before) << rows[i];
        EXPECT_EQ(m_map.GetChild(ticks[i])->IsRender(), m_map.IsTickShown(i)) << ticks[i];
    }
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_HideRadarMark, before.ui_HideRadarMark ? 0 : 1);
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_ShowMapFuncNPC, before.ui_ShowMapFuncNPC ? 0 : 1);
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_ShowMapTaskNPC, before.ui_ShowMapTaskNPC ? 0 : 1);

    m_radar.GetMapView().SetPlayer(100.0f, 40.0f);
    m_map.RenderLive();
    EXPECT_EQ(m_map.GetPositionText(), hudtest::TextOf(10975) + u" 124,40");
    EXPECT_EQ(m_radar.GetMapView().folded, 1);
}

// A map built after the options were read shows each switch as read and changes none of them.
TEST_F(BigMapTest, TheRowsShowTheSwitchesAsTheOptionsHoldThem)
{
    for (const BOOL func : {0, 1})
    {
        SConfigUI& ui = g_CfgMirvane.m_UI;
        ui.ui_ShowMapFuncNPC = func;
        ui.ui_ShowMapTaskNPC = func ? 0 : 1;
        ui.ui_HideRadarMark = 1;
        CNUIBigRaderMap map;
        ASSERT_EQ(map.InitDialog(), 1);
        EXPECT_EQ(ui.ui_ShowMapFuncNPC, func);
        EXPECT_EQ(ui.ui_ShowMapTaskNPC, func ? 0 : 1);
        EXPECT_EQ(ui.ui_HideRadarMark, 1);
        EXPECT_EQ(map.IsTickShown(6), func) << "service NPCs, row 23";
        EXPECT_EQ(map.IsTickShown(5), func ? 0 : 1) << "task NPCs, row 24";
        EXPECT_EQ(map.IsTickShown(0), 0) << "radar marks hidden";
    }
}

TEST_F(BigMapTest, CaptionNamesTheGroup)
{
    {
        std::vector<quillet::TextEntry> entries = {{35612, u"&001 land of &001"}, {15575, u"Red"}, {15573, u"Blue"}};
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(m_dir.File("cap.bin").c_str(), entries, error)) << error;
        ASSERT_GT(Quillet_LoadRes(m_dir.File("cap.bin").c_str()), 0);
    }
    m_map.SetCaptionGroup(2);
    EXPECT_EQ(m_map.GetGroupCaption(), u"Red land of Red");
    m_map.SetCaptionGroup(3);
    EXPECT_TRUE(m_map.GetGroupCaption().empty());
    m_map.RenderLive();  // no player: group 0
    EXPECT_EQ(m_map.GetGroupCaption(), u"Blue land of Blue");
}

// With a section picture the section tab opens by its tab button and by Tab; Shift+Tab goes
// back; rendering keeps the tabs' states.
TEST_F(BigMapTest, SectionTabWithAPicture)
{
    m_radar.GetMapView().bigMapPictureId = 5;
    m_map.ShowWindow(1);
    EXPECT_EQ(m_map.CanShowSection(), 1);
    hudtest::MouseOver(m_map, m_map.GetX() + 100, m_map.GetY() + 15);  // tab 13
    m_map.MouseDown(1, 100, 15);
    EXPECT_EQ(m_map.GetMode(), 1);
    EXPECT_EQ(m_map.GetTabState(0), 1);
    EXPECT_EQ(m_map.GetTabState(1), 0);
    m_map.Render(0, 0);
    EXPECT_EQ(m_map.GetMode(), 1);
    m_map.KeyDown(0, 0, 1, 0);  // Shift+Tab: back to the live map
    EXPECT_EQ(m_map.GetMode(), 0);
    m_map.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_map.GetMode(), 1);
    m_radar.GetMapView().bigMapPictureId = -1;  // the picture went: the live map again
    m_map.Render(0, 0);
    EXPECT_EQ(m_map.GetMode(), 0);
    EXPECT_EQ(m_map.GetTabState(1), 3);
    m_map.ShowWindow(0);
}

// On the section tab an icon label of the top section under the mouse fills the label tooltip.
TEST_F(BigMapTest, SectionIconLabelTooltip)
{
    SSectionItem top;
    SSectionLabelInfo label;
    const float lx = 100.0f, ly = 50.0f;
    std::memcpy(&label.dwValue[1], &lx, 4);
    std::memcpy(&label.dwValue[2], &ly, 4);
    label.dwValue[3] = 11;
    label.dwValue[4] = 1;
    top.GetLabels().push_back(label);
    SRadarMapView& v = m_radar.GetMapView();
    v.topItem = &top;
    v.bigMapPictureId = 5;
    m_map.ShowWindow(1);
    m_map.SetMode(1);
    CUICore::s_info.x = m_left + 100;
    CUICore::s_info.y = m_top + 50;
    m_map.Render(0, 0);
    EXPECT_EQ(m_map.IsLabelTooltipPending(), 1);
    CUICore::s_info.x = m_left + 300;
    m_map.Render(0, 0);
    EXPECT_EQ(m_map.IsLabelTooltipPending(), 0);
    v.topItem = nullptr;
    m_map.ShowWindow(0);
}

// A text label's frame is centred on its point, pulled back inside the area's right edge with
// room for an arrow, and its arrow follows the direction.
TEST_F(BigMapTest, SectionTextLabelFrameAndArrow)
{
    SSectionItem top;
    const struct
    {
        float x, y;
        uint32_t dir;
        int frameId, frameX, arrowId, arrowX, arrowY;
    } cases[] = {
        {100.0f, 50.0f, 1, 17, 90, 21, 110, 50},   // frame 20 x 10 at (90, 45); arrow on its right
        {100.0f, 50.0f, 0, 17, 90, 19, 95, 35},    // arrow centred above
        {510.0f, 50.0f, 3, 17, 479, 22, 469, 50},  // pulled left: 479 + 20 + 10 + 3 = 512
        {100.0f, 50.0f, 7, 18, 90, 0, 0, 0},       // no direction: the plain frame, no arrow
    };
    SRadarMapView& v = m_radar.GetMapView();
    v.topItem = &top;
    v.bigMapPictureId = 5;
    m_map.ShowWindow(1);
    m_map.SetMode(1);
    for (const auto& c : cases)
    {
        top.GetLabels().clear();
        SSectionLabelInfo label;
        std::memcpy(&label.dwValue[1], &c.x, 4);
        std::memcpy(&label.dwValue[2], &c.y, 4);
        label.dwValue[0] = c.dir;
        label.dwValue[3] = 0xFFFFFFF0u;  // no text: the frame is 20 wide
        label.dwValue[4] = 0;
        top.GetLabels().push_back(label);
        m_map.Render(0, 0);
        CUIWndBase* frame = m_map.GetChild(c.frameId);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetX() + m_map.GetX(), m_left + c.frameX) << c.dir;
        EXPECT_EQ(frame->GetY() + m_map.GetY(), m_top + 45) << c.dir;
        if (!c.arrowId) continue;
        CUIWndBase* arrow = m_map.GetChild(c.arrowId);
        EXPECT_EQ(arrow->GetX() + m_map.GetX(), m_left + c.arrowX) << c.dir;
        EXPECT_EQ(arrow->GetY() + m_map.GetY(), m_top + c.arrowY - (c.dir == 0 ? 0 : 5)) << c.dir;
    }
    v.topItem = nullptr;
    m_map.ShowWindow(0);
}
