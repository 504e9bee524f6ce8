#include "ui/core/UIWndDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "testing/base/error_log_capture.h"
#include "testing/temp_dir.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLabelButton.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/controls/UICtrlSpinBar.h"
#include "ui/core/UIResourceFile.h"
#include "ui/tests/core/ui_test_windows.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/cfile.h"

using testing::ElementsAre;

namespace
{
class UIWndDialogTest : public uitest::UICoreFixture
{
protected:
    void SetUp() override
    {
        UICoreFixture::SetUp();
        for (uint32_t kind = 1; kind <= 16; ++kind) writer.AddClass(kind);
        unknownClass = writer.AddClass(99);
    }
    void Load()
    {
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(layouts.ParseUIResourceFile(file), 1);
    }
    static kvtest::LayoutCtrl Ctrl(uint32_t cls, const std::string& name, int32_t x = 0, int32_t y = 0)
    {
        return {cls, 20, 10, 0, 0, x, y, name};
    }

    kvtest::TempDir dir;
    kvtest::LayoutWriter writer;
    uint32_t unknownClass = 0;
    CUIResourceFile layouts;
};

TEST_F(UIWndDialogTest, InitUIWindowBuildsOneControlPerRecordByKind)
{
    kvtest::LayoutDialog d;
    d.name = "AllKinds";
    d.width = 300;
    d.height = 200;
    d.x = 40;
    d.y = 50;
    for (uint32_t kind = 1; kind <= 16; ++kind)
        d.ctrls.push_back(Ctrl(kind, "k" + std::to_string(kind), kind, 2 * kind));
    d.ctrls.push_back(Ctrl(unknownClass, "odd"));
    d.ctrls.push_back(Ctrl(7, "drop2"));
    d.ctrls[0].keenVoice = 12;
    d.ctrls[0].mouseID = 3;
    d.ctrls[1].keenVoice = -1;
    writer.AddDialog(d);
    Load();

    kvtest::ErrorLogCapture capture;
    CUIWndDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("allkinds"), 1);
    EXPECT_EQ(dlg.InitUIWindow("other"), 1);  // built already
    ASSERT_EQ(dlg.GetChildNumb(), 18);
    const std::type_info* types[] = {
        &typeid(CUICtrlButton),    &typeid(CUICtrlLine),      &typeid(CUICtrlCheckBox),    &typeid(CUICtrlRadioButton),
        &typeid(CUICtrlSpinBar),   &typeid(CUICtrlListBox),   &typeid(CUICtrlDropList),    &typeid(CUICtrlProgressBar),
        &typeid(CUICtrlScrollBar), &typeid(CUICtrlScrollBar), &typeid(CUICtrlLabel),       &typeid(CUICtrlPic),
        &typeid(CUICtrlEditBox),   &typeid(CUICtrlGrid),      &typeid(CUICtrlLabelButton), &typeid(CUICtrlFrame),
        &typeid(CUICtrlPic),       &typeid(CUICtrlDropList)};
    for (int i = 0; i < 18; ++i)
    {
        CUIWndBase* c = dlg.GetChild(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(typeid(*c), *types[i]) << i;
        EXPECT_EQ(c->GetFatherWnd(), &dlg);
        EXPECT_EQ(c->GetIndexInFather(), i);
        EXPECT_EQ(dlg.IsChildOwned(i), 1);
    }
    EXPECT_EQ(dlg.GetChild(3)->GetX(), 4);
    EXPECT_EQ(dlg.GetChild(3)->GetY(), 8);
    EXPECT_EQ(dlg.GetChild(3)->GetWindowWidth(), 20u);
    EXPECT_EQ(dlg.GetChild(16)->GetWndStyle(), 99u);
    EXPECT_STREQ(dlg.GetChild(16)->GetWindowName(), "odd");
    EXPECT_EQ(dlg.GetChild(0)->GetKeenVoiceID(), 12);
    EXPECT_EQ(dlg.GetChild(0)->GetMouseID(), 3);
    EXPECT_EQ(dlg.GetChild(1)->GetKeenVoiceID(), -1);
    EXPECT_EQ(dlg.GetActiveDropList(), dlg.GetChild(17));  // the last drop list
    int fx = 0, fy = 0;
    DWORD fw = 0, fh = 0;
    dlg.GetFillOffset(fx, fy);
    dlg.GetFillSize(fw, fh);
    EXPECT_EQ(fx, 3);
    EXPECT_EQ(fy, 3);
    EXPECT_EQ(fw, 294u);
    EXPECT_EQ(fh, 194u);
    EXPECT_EQ(dlg.GetWndStyle(), 17u);
    EXPECT_EQ(dlg.GetX(), 40);
    EXPECT_EQ(dlg.GetY(), 50);
    EXPECT_NE(dlg.GetWindowHandle(), 0u);
    EXPECT_STREQ(dlg.GetWindowName(), "allkinds");
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto cols = kvtest::SplitColumns(lines[0]);
    EXPECT_EQ(cols[0], "Info： 不认识的控件类型");
    EXPECT_NE(lines[0].find("UIWndDialog"), std::string::npos);
    EXPECT_NE(lines[0].find("237"), std::string::npos);
}

TEST_F(UIWndDialogTest, AMissingLayoutBuildsAnEmptyDialog)
{
    Load();
    CUIWndDialog dlg;
    EXPECT_EQ(dlg.InitUIWindow("Nowhere"), 1);
    EXPECT_EQ(dlg.GetChildNumb(), 0);
    EXPECT_EQ(dlg.GetWindowWidth(), 0u);
    EXPECT_EQ(dlg.IsInitSucceed(), 1);
}

// A dialog whose second control cannot be made.
class CFailingDialog : public CUIWndDialog
{
public:
    CUIWndBase* NewWndBase(DWORD kind, int number) override
    {
        return number == failAt ? nullptr : CUIWndDialog::NewWndBase(kind, number);
    }
    int failAt = 1;
};

TEST_F(UIWndDialogTest, ANullControlCutsTheChildrenAndIsLogged)
{
    kvtest::LayoutDialog d;
    d.name = "Three";
    d.ctrls = {Ctrl(1, "a"), Ctrl(1, "b"), Ctrl(1, "c")};
    writer.AddDialog(d);
    d.name = "Four";
    d.ctrls[2].name = "d";
    writer.AddDialog(d);
    Load();
    kvtest::ErrorLogCapture capture;
    CFailingDialog dlg;
    EXPECT_EQ(dlg.InitUIWindow("Three"), 0);
    EXPECT_EQ(dlg.GetChildNumb(), 1);
    EXPECT_EQ(dlg.IsInitSucceed(), 0);
    dlg.ShowWindow(1);  // refused
    EXPECT_EQ(dlg.GetWindowLayer(), 0u);
    EXPECT_EQ(dlg.InitUIWindow("Three"), 1);  // built stays set

    CFailingDialog other;
    other.failAt = 99;
    ASSERT_EQ(other.InitUIWindow("Three"), 1);
    other.failAt = 2;
    EXPECT_EQ(other.ReloadUI("Four"), 0);  // a and b are kept; d cannot be made
    EXPECT_EQ(other.GetChildNumb(), 2);
    EXPECT_EQ(other.IsInitSucceed(), 0);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(kvtest::SplitColumns(lines[0])[0], "Info： 错误的控件类型 或 内存分配失败");
    EXPECT_NE(lines[0].find("287"), std::string::npos);
    EXPECT_NE(lines[1].find("459"), std::string::npos);
}

TEST_F(UIWndDialogTest, TypedGettersNeverReturnNull)
{
    kvtest::LayoutDialog d;
    d.name = "Getters";
    d.ctrls = {Ctrl(12, "pic"), Ctrl(11, "label"), Ctrl(10, "vbar"), Ctrl(1, "button")};
    writer.AddDialog(d);
    Load();
    CUIWndDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("Getters"), 1);
    CUIWndBase* pic = dlg.GetChild(0);
    CUIWndBase* label = dlg.GetChild(1);
    CUIWndBase* bar = dlg.GetChild(2);
    EXPECT_EQ(static_cast<CUIWndBase*>(&dlg.GetLabel(0)), pic);  // a picture is a label
    EXPECT_EQ(static_cast<CUIWndBase*>(&dlg.GetLabel(1)), label);
    EXPECT_EQ(static_cast<CUIWndBase*>(&dlg.GetStaticPic(0)), pic);
    EXPECT_NE(static_cast<CUIWndBase*>(&dlg.GetStaticPic(1)), label);  // the dummy picture
    EXPECT_EQ(static_cast<CUIWndBase*>(&dlg.GetScrollBar(2)), bar);
    EXPECT_NE(dlg.GetSafeChildWnd(2, 9), bar);  // exact kind only
    EXPECT_EQ(dlg.GetSafeChildWnd(2, 10), bar);
    EXPECT_NE(dlg.GetSafeChildWnd(99, 10), nullptr);
    EXPECT_EQ(dlg.GetSafeChildWnd(99, 10), dlg.GetSafeChildWnd(98, 9));  // one dummy per class
    EXPECT_NE(static_cast<CUIWndBase*>(&dlg.GetButton(0)), pic);
    EXPECT_EQ(dlg.GetButton(0).GetWndStyle(), 0xFFFFFFFFu);
    dlg.GetEditBox(55).SetWindowPosition(1, 1);  // safe on the dummy
    EXPECT_EQ(dlg.FindWnd(-3, 10), bar);
    EXPECT_EQ(dlg.FindWnd(3, 10), nullptr);
    EXPECT_EQ(dlg.GetChildWndStyle(3), 1u);
    EXPECT_EQ(dlg.GetChildWndStyle(4), 0u);
    dlg.SwapChildIndex(0, 3);
    EXPECT_EQ(dlg.GetChild(0)->GetIndexInFather(), 0);
    EXPECT_EQ(dlg.GetChild(3), pic);
    EXPECT_EQ(pic->GetIndexInFather(), 3);
}

TEST_F(UIWndDialogTest, ReloadUIKeepsControlsByNameAndKind)
{
    kvtest::LayoutDialog one;
    one.name = "One";
    one.width = 50;
    one.ctrls = {Ctrl(1, "ok", 1, 1), Ctrl(11, "title", 2, 2), Ctrl(1, "ChildWin1"), Ctrl(3, "check")};
    kvtest::LayoutDialog two;
    two.name = "Two";
    two.width = 60;
    two.ctrls = {Ctrl(1, "ok", 5, 5), Ctrl(1, "title"), Ctrl(2, "line")};
    writer.AddDialog(one);
    writer.AddDialog(two);
    Load();
    CUIWndDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("One"), 1);
    CUIWndBase* ok = dlg.GetChild(0);
    CUIWndBase* title = dlg.GetChild(1);
    CUIWndBase* check = dlg.GetChild(3);
    ok->SetKeenVoiceID(44);

    ASSERT_EQ(dlg.ReloadUI("One"), 1);  // the same layout keeps every control but the discarded one
    EXPECT_EQ(dlg.GetChild(0), ok);
    EXPECT_EQ(dlg.GetChild(1), title);
    EXPECT_EQ(dlg.GetChild(3), check);
    EXPECT_STREQ(dlg.GetChild(2)->GetWindowName(), "ChildWin1");

    ASSERT_EQ(dlg.ReloadUI("Two"), 1);
    EXPECT_EQ(dlg.GetChildNumb(), 3);
    EXPECT_EQ(dlg.GetChild(0), ok);  // same name and kind: kept, only moved
    EXPECT_EQ(ok->GetX(), 5);
    EXPECT_EQ(ok->GetKeenVoiceID(), 44);
    EXPECT_NE(dlg.GetChild(1), title);  // same name, other kind: a new control
    EXPECT_EQ(dlg.GetWindowWidth(), 60u);
    EXPECT_STREQ(dlg.GetWindowName(), "Two");

    ASSERT_EQ(dlg.ReloadUI("One"), 1);  // the kept controls come back from the pool
    EXPECT_EQ(dlg.GetChild(3), check);
    EXPECT_EQ(dlg.GetChild(0), ok);
}

TEST_F(UIWndDialogTest, ResizingStretchesAboutTheMiddle)
{
    kvtest::LayoutDialog d;
    d.name = "Sized";
    d.width = 100;
    d.height = 80;
    d.ctrls = {Ctrl(1, "left", 10, 10), Ctrl(1, "right", 70, 50)};
    writer.AddDialog(d);
    Load();
    CUIWndDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("Sized"), 1);
    dlg.ReSetWindowSize(100, 80);  // its own size: nothing moves
    EXPECT_EQ(dlg.GetChild(1)->GetX(), 70);
    EXPECT_EQ(dlg.GetChild(1)->GetY(), 50);
    dlg.ReSetWindowSize(150, 100);
    EXPECT_EQ(dlg.GetChild(0)->GetX(), 10);
    EXPECT_EQ(dlg.GetChild(0)->GetY(), 10);
    EXPECT_EQ(dlg.GetChild(1)->GetX(), 120);  // keeps its distance to the right edge
    EXPECT_EQ(dlg.GetChild(1)->GetY(), 70);
    DWORD fw = 0, fh = 0;
    dlg.GetFillSize(fw, fh);
    EXPECT_EQ(fw, 144u);
    EXPECT_EQ(fh, 94u);
    EXPECT_EQ(dlg.GetWindowWidth(), 150u);
    dlg.ReSetWindowSize(0, 10);  // ignored
    EXPECT_EQ(dlg.GetWindowWidth(), 150u);
}

TEST_F(UIWndDialogTest, TheScreenMoveRangeKeepsTwentyPixelsOnScreen)
{
    VANTOR_CONFIG* cfg = Vantor_GetCfg();
    const ENUM_VANTOR_RESOLUTION saved = cfg->eResolution;
    cfg->eResolution = VANTOR_RES_800X600X32;
    kvtest::LayoutDialog d;
    d.name = "Mover";
    d.width = 100;
    d.height = 50;
    d.ctrls = {Ctrl(1, "x")};
    writer.AddDialog(d);
    Load();
    CUIWndDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("Mover"), 1);
    dlg.SetScreenMoveRange();
    dlg.MoveWindow(-1000, -1000);
    EXPECT_EQ(dlg.GetX(), 20 - 100);
    EXPECT_EQ(dlg.GetY(), 20 - 50);
    dlg.MoveWindow(5000, 5000);
    EXPECT_EQ(dlg.GetX(), 780);
    EXPECT_EQ(dlg.GetY(), 580);
    cfg->eResolution = saved;
}

TEST_F(UIWndDialogTest, ShowingTakesALayerAndTheKeyFocus)
{
    kvtest::LayoutDialog d;
    d.name = "Shown";
    d.ctrls = {Ctrl(1, "x")};
    writer.AddDialog(d);
    Load();
    CUIWndDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("Shown"), 1);
    EXPECT_EQ(dlg.IsRender(), 0);
    dlg.ShowWindow(1);
    EXPECT_NE(dlg.GetWindowLayer(), 0u);
    EXPECT_EQ(CUIWndBase::s_pKeyFocusWnd, &dlg);
    const DWORD layer = dlg.GetWindowLayer();
    dlg.ShowWindow(1);  // shown already: the same layer
    EXPECT_EQ(dlg.GetWindowLayer(), layer);
    CUIWndBase::s_pKeyFocusWnd = dlg.GetChild(0);
    dlg.ShowWindow(0);
    EXPECT_EQ(dlg.GetWindowLayer(), 0u);
    EXPECT_EQ(CUIWndBase::s_pKeyFocusWnd, nullptr);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.GetChildNumb(), 0);
    EXPECT_EQ(dlg.IsBuild(), 0);
    EXPECT_EQ(dlg.InitUIWindow("Shown"), 1);  // built again
    EXPECT_EQ(dlg.GetChildNumb(), 1);
}
}  // namespace

namespace
{
// A dialog whose controls are test windows that note their events.
class CTestWndDialog : public CUIWndDialog
{
public:
    explicit CTestWndDialog(uitest::EventLog* log) : m_pLog(log) {}
    CUIWndBase* NewWndBase(DWORD, int number) override
    {
        m_Made.push_back(std::make_unique<uitest::CTestWnd>(m_pLog, "c" + std::to_string(number), 0, 0, 20, 10));
        return m_Made.back().get();
    }

private:
    uitest::EventLog* m_pLog;
    std::vector<std::unique_ptr<uitest::CTestWnd>> m_Made;
};

TEST_F(UIWndDialogTest, ChildrenAreDrawnInOrderWithTheSelectedRadioAndTheDropListLast)
{
    kvtest::LayoutDialog d;
    d.name = "Order";
    d.x = 100;
    d.y = 50;
    d.ctrls = {Ctrl(1, "a", 1, 1), Ctrl(4, "radio", 2, 2), Ctrl(1, "b", 3, 3), Ctrl(7, "drop", 4, 4),
               Ctrl(1, "hidden", 5, 5)};
    writer.AddDialog(d);
    Load();
    CTestWndDialog dlg(&log);
    ASSERT_EQ(dlg.InitUIWindow("Order"), 1);
    dlg.SetSelRadioButton(dlg.GetChild(1));
    dlg.SetChildWndRenderState(4, 0);
    log.clear();
    dlg.Render(10, 20);
    EXPECT_THAT(log, ElementsAre("c0:Render(110,70)", "c2:Render(110,70)", "c1:Render(110,70)", "c3:Render(110,70)"));
    EXPECT_EQ(dlg.GetChild(3)->IsRender(), 1);  // the drop list's flag is given back
    log.clear();
    EXPECT_EQ(dlg.ForceRenderChild(10, 20, 2), 1);
    EXPECT_EQ(dlg.ForceRenderChild(10, 20, 4), 0);
    EXPECT_EQ(dlg.ForceRenderChild(10, 20, 9), 0);
    EXPECT_THAT(log, ElementsAre("c2:Render(110,70)"));
}

TEST_F(UIWndDialogTest, AnInactiveChildLetsTheMouseThroughToTheOneBelow)
{
    kvtest::LayoutDialog d;
    d.name = "Stack";
    d.width = 100;
    d.height = 100;
    d.ctrls = {Ctrl(1, "below", 10, 10), Ctrl(1, "above", 10, 10)};
    writer.AddDialog(d);
    Load();
    CTestWndDialog dlg(&log);
    ASSERT_EQ(dlg.InitUIWindow("Stack"), 1);
    dlg.SetChildWndActiveState(1, 0);
    SMOUSEINFO m;
    m.x = 15;
    m.y = 15;
    m.eMouseType = UI_MOUSE_LBUTTON_DOWN;
    log.clear();
    dlg.LogicChild(m);
    EXPECT_THAT(log, ElementsAre("c0:MouseIn(5,5)", "c0:MouseDown(1,5,5)"));
    EXPECT_EQ(dlg.GetActiveChildWndIndex(), 0);
    EXPECT_EQ(dlg.GetActiveHandle(), dlg.GetChild(0)->GetWindowHandle());
    EXPECT_EQ(CUIWndBase::s_pKeyFocusWnd, dlg.GetChild(0));
    EXPECT_EQ(dlg.GetFirstActiveChild(15, 15), 1);  // the highest-numbered child there
    EXPECT_EQ(dlg.GetFirstActiveChild(50, 50), -1);
    log.clear();
    EXPECT_EQ(dlg.ForceLogicChild(m, 1), 1);
    EXPECT_EQ(dlg.GetActiveChildWndIndex(), 1);
    EXPECT_EQ(dlg.ForceLogicChild(m, 7), 0);
    CUIWndBase::s_pKeyFocusWnd = nullptr;
}
}  // namespace

namespace
{
// A dialog whose radio buttons are tab buttons with pages.
class CTabsDialog : public CUIWndDialog
{
public:
    CUIWndBase* NewWndBase(DWORD kind, int number) override
    {
        if (kind == 4 && number < 2) return &tabs[number];
        return CUIWndDialog::NewWndBase(kind, number);
    }
    CUICtrlRadioButtonEx tabs[2];
};
}  // namespace

// The mouse on no control of the chosen tab's page gives the mouse to the tabs' dialog; a tab
// whose page the mouse left so keeps its own press once another tab is chosen, so that a click
// on it reaches it and its dialog.
TEST_F(UIWndDialogTest, ATabKeepsThePressOnItWhateverItsPageLastSaw)
{
    kvtest::LayoutDialog tabs;
    tabs.name = "Tabs";
    tabs.width = 200;
    tabs.height = 200;
    tabs.ctrls = {Ctrl(4, "t0", 0, 0), Ctrl(4, "t1", 30, 0)};
    writer.AddDialog(tabs);
    kvtest::LayoutDialog page;
    page.name = "Page";
    page.width = 100;
    page.height = 100;
    page.ctrls = {Ctrl(1, "b0", 50, 50)};
    writer.AddDialog(page);
    Load();
    CTabsDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("Tabs"), 1);
    ASSERT_EQ(dlg.GetChild(0), &dlg.tabs[0]);
    for (CUICtrlRadioButtonEx& tab : dlg.tabs) tab.AttachDialog("Page", 0, 20);
    dlg.tabs[0].AddChild(&dlg.tabs[1]);
    dlg.tabs[0].SetCurState(1);
    SMOUSEINFO m;
    m.eMouseType = UI_MOUSE_MOVE;
    m.x = 5;
    m.y = 40;  // on the first page, on no control
    dlg.tabs[0].mouse_on(m);
    EXPECT_EQ(CUIWndBase::s_pCurScreenFocus, &dlg);
    dlg.tabs[1].SetCurState(1);
    m.eMouseType = UI_MOUSE_LBUTTON_DOWN;
    m.y = 5;  // on the first tab itself
    dlg.tabs[0].mouse_on(m);
    EXPECT_EQ(CUIWndBase::s_pCurScreenFocus, &dlg.tabs[0]);
    CUIWndBase::s_pCurScreenFocus = nullptr;
}
