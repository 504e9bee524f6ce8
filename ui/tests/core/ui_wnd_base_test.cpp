#include "ui/core/UIWndBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "system/config/SystemConfig.h"
#include "ui/core/UICore.h"
#include "ui/tests/core/ui_test_windows.h"
#include "ui/text/UICtrlItemTootips.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"
#include "win32ui/messages.h"

using testing::ElementsAre;
using uitest::CTestWnd;

namespace
{
class UIWndBaseTest : public uitest::UICoreFixture
{
};

TEST_F(UIWndBaseTest, DefaultsAndKindTests)
{
    CTestWnd w(&log, "w", 0, 0, 10, 10);
    CTestWnd bare(&log, "", 0, 0, 0, 0);
    EXPECT_EQ(bare.IsRender(), 1);
    EXPECT_EQ(bare.IsActive(), 1);
    EXPECT_EQ(bare.GetWndStyle(), 0xFFFFFFFFu);
    EXPECT_EQ(bare.GetKeenVoiceID(), -1);
    EXPECT_EQ(bare.GetMouseID(), -1);
    EXPECT_EQ(bare.GetIndexInFather(), -1);
    EXPECT_EQ(bare.GetUICoreLayerType(), UI_LAYER_NORMAL);
    EXPECT_EQ(bare.GetBasePlusData(), 0xFFFFFFFFu);
    for (int t = 0; t < UI_MSG_TYPE_COUNT; ++t) EXPECT_EQ(bare.GetMessageState(static_cast<ENUM_MESSAGE_TYPE>(t)), 1);

    // style: button, check, radio, label button, spin, list, drop, progress, scroll, label, pic,
    // edit, grid, frame, dialog, message box
    struct Row
    {
        DWORD style;
        const char* kinds;
    };
    const Row rows[] = {
        {1, "B"},  {2, ""},    {3, "BC"}, {4, "BR"}, {5, "S"},   {6, "L"},  {7, "D"},  {8, "P"},  {9, "O"}, {10, "O"},
        {11, "A"}, {12, "AI"}, {13, "E"}, {14, "G"}, {15, "BN"}, {16, "F"}, {17, "Y"}, {18, "M"}, {0, ""},
    };
    for (const Row& r : rows)
    {
        w.SetWndStyle(r.style);
        std::string kinds;
        if (w.IsButton()) kinds += 'B';
        if (w.IsCheckBox()) kinds += 'C';
        if (w.IsRadioButton()) kinds += 'R';
        if (w.IsLabelButton()) kinds += 'N';
        if (w.IsSpinBar()) kinds += 'S';
        if (w.IsListBox()) kinds += 'L';
        if (w.IsDropList()) kinds += 'D';
        if (w.IsProgress()) kinds += 'P';
        if (w.IsScrollBar()) kinds += 'O';
        if (w.IsLabel()) kinds += 'A';
        if (w.IsPic()) kinds += 'I';
        if (w.IsEditBox()) kinds += 'E';
        if (w.IsGrid()) kinds += 'G';
        if (w.IsFrame()) kinds += 'F';
        if (w.IsDialog()) kinds += 'Y';
        if (w.IsMessageBox()) kinds += 'M';
        EXPECT_EQ(kinds, r.kinds) << r.style;
    }
}

TEST_F(UIWndBaseTest, HitTestsTreatTheEdgesStrictly)
{
    CTestWnd w(&log, "w", 10, 20, 30, 40);
    // IsOnWindow: every edge is outside.
    EXPECT_FALSE(w.IsOnWindow(10, 30));
    EXPECT_FALSE(w.IsOnWindow(20, 20));
    EXPECT_FALSE(w.IsOnWindow(40, 30));
    EXPECT_FALSE(w.IsOnWindow(20, 60));
    EXPECT_TRUE(w.IsOnWindow(11, 21));
    EXPECT_TRUE(w.IsOnWindow(39, 59));

    // IsOutWindow: the left and top edge are inside, the right and bottom edge outside.
    const struct
    {
        LONG x, y;
        int out;
    } cases[] = {{10, 20, 0}, {9, 30, 1}, {20, 19, 1}, {39, 59, 0}, {40, 30, 1}, {20, 60, 1}};
    for (const auto& c : cases)
    {
        CUICore::s_info.x = c.x;
        CUICore::s_info.y = c.y;
        EXPECT_EQ(w.IsOutWindow(), c.out) << c.x << "," << c.y;
    }

    // mouse_out: the left edge is outside, one pixel in is inside.
    CUICore::s_info.x = 10;
    CUICore::s_info.y = 30;
    w.mouse_out();
    EXPECT_THAT(log, ElementsAre("w:MouseOut()"));
    log.clear();
    CUICore::s_info.x = 11;
    w.mouse_out();
    EXPECT_TRUE(log.empty());
}

TEST_F(UIWndBaseTest, NamesKeepThirtyOneCharacters)
{
    CTestWnd w(&log, "w", 0, 0, 1, 1);
    const std::string longName(40, 'x');
    w.SetWindowName(longName.c_str());
    EXPECT_EQ(std::string(w.GetWindowName()), std::string(31, 'x'));
    EXPECT_TRUE(w.IsWindowName(std::string(31, 'x').c_str()));
    EXPECT_FALSE(w.IsWindowName(longName.c_str()));
    w.SetWindowName("Abc");
    EXPECT_TRUE(w.IsWindowName("Abc"));
    EXPECT_FALSE(w.IsWindowName("abc"));
    w.SetWindowName(nullptr);
    EXPECT_STREQ(w.GetWindowName(), "");
}

TEST_F(UIWndBaseTest, SetWindowPositionPlacesOverTheConfiguredResolution)
{
    VANTOR_CONFIG* cfg = Vantor_GetCfg();
    const ENUM_VANTOR_RESOLUTION saved = cfg->eResolution;
    cfg->eResolution = VANTOR_RES_800X600X32;
    CTestWnd w(&log, "w", 5, 7, 101, 51);
    const struct
    {
        int type;
        LONG x, y;
    } cases[] = {{0, 400 - 50, 300 - 25}, {1, 0, 0}, {2, 800 - 101, 0}, {3, 800 - 101, 0}, {-1, 800 - 101, 0}};
    for (const auto& c : cases)
    {
        w.SetWindowPosition(static_cast<ENUM_WINDOW_POS_TYPE>(c.type));
        EXPECT_EQ(w.GetX(), c.x) << c.type;
        EXPECT_EQ(w.GetY(), c.y) << c.type;
    }
    cfg->eResolution = saved;
}

TEST_F(UIWndBaseTest, MoveWindowClampsToTheLocksAndAlwaysFiresBothEvents)
{
    CTestWnd father(&log, "f", 0, 0, 100, 100);
    CTestWnd w(&log, "w", 10, 10, 5, 5);
    w.SetFatherWnd(&father);
    w.SetIndexInFather(3);

    w.MoveWindow(4, 6);  // no lock: stays
    EXPECT_EQ(w.GetX(), 10);
    EXPECT_EQ(w.GetY(), 10);
    EXPECT_THAT(log, ElementsAre("w:Move(-1,4,6)", "f:Move(3,4,6)"));

    w.LockX(0, 12);
    w.LockY(8, 50);
    w.MoveWindow(5, -5);
    EXPECT_EQ(w.GetX(), 12);
    EXPECT_EQ(w.GetY(), 8);
    w.MoveWindow(-20, 10);
    EXPECT_EQ(w.GetX(), 0);
    EXPECT_EQ(w.GetY(), 18);
    w.UnLockX();
    w.MoveWindow(7, 0);
    EXPECT_EQ(w.GetX(), 0);
}

TEST_F(UIWndBaseTest, TopAndBottomWindows)
{
    CTestWnd a(&log, "a", 0, 0, 10, 10), b(&log, "b", 0, 0, 10, 10);
    a.ShowWindow(1);  // in a layer
    ASSERT_NE(a.GetWindowLayer(), 0u);
    a.SetWindowToTop();
    EXPECT_EQ(CUIWndBase::GetTopWindow(), &a);
    EXPECT_EQ(a.GetWindowLayer(), 0u);  // hidden: left its layer
    a.SetWindowToTop();                 // the same top window: nothing
    EXPECT_EQ(a.IsRender(), 0);
    b.SetTopWindow(&b);  // the old top window is shown again
    EXPECT_EQ(a.IsRender(), 1);
    EXPECT_EQ(CUIWndBase::GetTopWindow(), &b);

    // The bottom window is shown again before it is hidden, also when it is set again.
    b.SetTopWindow(nullptr);
    b.ShowWindow(1);
    b.SetWindowToBotton();
    EXPECT_EQ(b.IsRender(), 0);
    b.ShowWindow(1);  // a bottom window takes no layer
    EXPECT_EQ(b.GetWindowLayer(), 0u);
    b.SetWindowToBotton();
    EXPECT_EQ(b.IsRender(), 1);
    EXPECT_EQ(CUIWndBase::GetBottomWindow(), &b);
}

TEST_F(UIWndBaseTest, StaticsAreClearedUnlessTheGameExits)
{
    CUIWndBase** statics[] = {
        &CUIWndBase::s_pCurScreenFocus, &CUIWndBase::s_pOldScreenFocus, &CUIWndBase::s_pLockWnd,
        &CUIWndBase::s_pDragWnd,        &CUIWndBase::s_pEditBox,        &CUIWndBase::s_pKeyFocusWnd,
        &CUIWndBase::s_pTopWnd,         &CUIWndBase::s_pBottomWnd,      &CUIWndBase::s_pMessageBox,
        &CUIWndBase::s_pCurMouseWnd,    &CUIWndBase::s_pModelWnd,       &CUIWndBase::s_pMenu,
        &CUIWndBase::s_pInlayWnd,       &CUIWndBase::s_pTooltipsWnd};
    {
        CTestWnd w(&log, "w", 0, 0, 1, 1);
        for (CUIWndBase** p : statics) *p = &w;
        CUIWndBase::ClearGloblePointer();
        for (CUIWndBase** p : statics) EXPECT_EQ(*p, nullptr);
        for (CUIWndBase** p : statics) *p = &w;
    }
    for (CUIWndBase** p : statics) EXPECT_EQ(*p, nullptr);

    auto* w = new CTestWnd(&log, "w", 0, 0, 1, 1);
    CUIWndBase::s_pMessageBox = w;
    CUIWndBase::SetGameExit(1);
    delete w;
    EXPECT_EQ(CUIWndBase::s_pMessageBox, w);  // left as it was while the game exits
    CUIWndBase::s_pMessageBox = nullptr;
    CUIWndBase::SetGameExit(0);
}

TEST_F(UIWndBaseTest, ItemTipsFromTextSplitAtLineFeeds)
{
    CTestWnd w(&log, "w", 0, 0, 30, 20);
    w.SetItemTips(u"A\r\nB\n");
    UI_ITEM_TOOTIPS_DESC* tips = w.GetItemTips();
    ASSERT_NE(tips, nullptr);
    // The empty text after the last line feed adds no line.
    ASSERT_EQ(tips->m_nLineNumb, 2u);
    EXPECT_EQ(std::u16string(tips->m_Lines[0].strText.GetString()), u"A");
    EXPECT_EQ(std::u16string(tips->m_Lines[1].strText.GetString()), u"B");
    EXPECT_EQ(tips->m_Lines[0].dwColor, 0xFFE7CD7Eu);
    EXPECT_EQ(tips->m_rcAnchor[2], 30);
    EXPECT_EQ(tips->m_rcAnchor[3], 20);
    EXPECT_EQ(w.GetTootipsType(), UI_TIPSPOS_5);
    w.SetItemTips(static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(w.GetItemTips(), nullptr);
}

// The mouse path: a window and its father under the core's dispatch.
class UIWndBaseMouse : public uitest::UICoreFixture
{
protected:
    void SetUp() override
    {
        UICoreFixture::SetUp();
        father = std::make_unique<CTestWnd>(&log, "f", 100, 100, 200, 200);
        child = std::make_unique<CTestWnd>(&log, "c", 10, 10, 50, 50);
        child->SetFatherWnd(father.get());
        father->AddMouseChild(child.get());
        father->ShowWindow(1);
        log.clear();
    }
    void TearDown() override
    {
        child.reset();
        father.reset();
        UICoreFixture::TearDown();
    }
    // Dispatches an event to the child at (x, y) relative to the child.
    void Event(int code, LONG x = 5, LONG y = 6)
    {
        SMOUSEINFO m;
        m.x = x;
        m.y = y;
        m.eMouseType = code;
        child->mouse_on(m);
    }

    std::unique_ptr<CTestWnd> father, child;
};

TEST_F(UIWndBaseMouse, EventsReachTheWindowAndThenItsFather)
{
    Event(UI_MOUSE_LBUTTON_DOWN);
    EXPECT_THAT(log, ElementsAre("c:MouseIn(5,6)", "c:MouseDown(1,5,6)", "f:MouseDown(1,15,16)"));
    EXPECT_EQ(CUIWndBase::s_pCurScreenFocus, child.get());
    EXPECT_EQ(CUIWndBase::s_pTooltipsWnd, child.get());
    EXPECT_EQ(father->GetWindowFocus(), child->GetWindowHandle());
    log.clear();
    Event(UI_MOUSE_RBUTTON_UP);
    EXPECT_THAT(log, ElementsAre("c:MouseIn(5,6)", "c:MouseUp(3,5,6)", "f:MouseUp(3,15,16)"));
    log.clear();
    child->SetMessageState(UI_MSG_MOUSEUP, 0);
    CUIWndBase::s_pOldScreenFocus = child.get();
    Event(UI_MOUSE_LBUTTON_UP);
    EXPECT_TRUE(log.empty());
    // A capture window elsewhere takes the mouse from every other window.
    CUIWndBase::SetCapture(father.get());
    Event(UI_MOUSE_LBUTTON_DOWN);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(CUIWndBase::s_pCurScreenFocus, nullptr);
    CUIWndBase::SetCapture(nullptr);
}

TEST_F(UIWndBaseMouse, ClicksReachOnlyTheWindowThatHadThePress)
{
    plat::TestClock clock;
    CTestWnd other(&log, "o", 300, 300, 20, 20);
    other.ShowWindow(1);
    core->m_dwCurFrameTick = GetTickCount();
    // Press on the other window, release on the child: no click for the child.
    // Without a cursor manager the positions come with the messages.
    Send(WM_LBUTTONDOWN, 1, Pos(305, 305));
    Send(WM_LBUTTONUP, 0, Pos(116, 116));
    clock.Advance(200);
    core->m_dwCurFrameTick = GetTickCount();
    log.clear();
    core->AnalyseMouse();
    EXPECT_THAT(log, testing::Not(testing::Contains(testing::HasSubstr("Click"))));
    // Press and release on the child: its click and then the father's.
    Send(WM_LBUTTONDOWN, 1, Pos(116, 116));
    Send(WM_LBUTTONUP, 0, Pos(117, 118));
    clock.Advance(200);
    core->m_dwCurFrameTick = GetTickCount();
    log.clear();
    core->AnalyseMouse();
    EXPECT_THAT(log, testing::Contains("c:Click(1,7,8)"));
    EXPECT_THAT(log, testing::Contains("f:Click(1,17,18)"));
    EXPECT_EQ(CUIWndBase::IsClickWnd(), 1);
}

TEST_F(UIWndBaseMouse, ButtonModesSwapDoubleClicksAndRightClicks)
{
    CUICore& c = *core;
    // The press of the right button went to the child.
    Send(WM_RBUTTONDOWN, 0, Pos(116, 116));
    ASSERT_EQ(c.GetOldStateWnd(UI_MOUSE_RBUTTON_DOWN), child.get());
    Send(WM_LBUTTONDOWN, 1, Pos(116, 116));
    ASSERT_EQ(c.GetOldStateWnd(UI_MOUSE_LBUTTON_DOWN), child.get());
    struct Case
    {
        int mode;
        int code;
        const char* expect;
    };
    const Case cases[] = {
        {1, UI_MOUSE_LBUTTON_DBCLICK, "c:DbClick(1,5,6)"}, {0, UI_MOUSE_LBUTTON_DBCLICK, "c:Click(3,5,6)"},
        {1, UI_MOUSE_RBUTTON_DBCLICK, "c:DbClick(3,5,6)"}, {0, UI_MOUSE_RBUTTON_CLICK, "c:DbClick(1,5,6)"},
        {1, UI_MOUSE_RBUTTON_CLICK, "c:Click(3,5,6)"},     {0, UI_MOUSE_LBUTTON_CLICK, "c:Click(1,5,6)"},
    };
    for (const Case& k : cases)
    {
        g_CfgMirvane.m_UI.ui_MouseButtonMode = k.mode;
        CUIWndBase::s_pOldScreenFocus = child.get();
        log.clear();
        Event(k.code);
        ASSERT_FALSE(log.empty()) << k.mode << " " << k.code;
        EXPECT_EQ(log.front(), k.expect) << k.mode << " " << k.code;
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(UIWndBaseMouse, KeenVoicesComeAtMostOncePer200Milliseconds)
{
    plat::TestClock clock;
    clock.SetTickCount(10000);
    CTestWnd a(&log, "a", 0, 0, 10, 10), b(&log, "b", 0, 0, 10, 10);
    a.SetKeenVoiceID(7);
    b.SetKeenVoiceID(8);
    SMOUSEINFO m;
    m.eMouseType = UI_MOUSE_MOVE;
    a.mouse_on(m);
    EXPECT_EQ(CUIWndBase::s_dwLastKeenVoiceTick, 10000u);
    clock.Advance(150);
    b.mouse_on(m);  // within 200 ms: no voice
    EXPECT_EQ(CUIWndBase::s_dwLastKeenVoiceTick, 10000u);
    clock.Advance(60);
    CUIWndBase::s_pOldScreenFocus = &b;
    b.mouse_on(m);  // still on the same window: no voice
    EXPECT_EQ(CUIWndBase::s_dwLastKeenVoiceTick, 10000u);
    CUIWndBase::s_pOldScreenFocus = nullptr;
    b.mouse_on(m);
    EXPECT_EQ(CUIWndBase::s_dwLastKeenVoiceTick, 10210u);
}
}  // namespace
