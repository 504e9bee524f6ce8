#include "ui/core/UICore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "system/core/ConsoleUI.h"
#include "system/core/SysIme.h"
#include "system/input/Checker.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/CursorManager.h"
#include "ui/core/UICoreTask.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/tests/core/ui_test_windows.h"
#include "ui/tests/render/ui_textures.h"
#include "ui/text/UICtrlItemTootips.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"
#include "win32/module.h"
#include "win32/system.h"
#include "win32ui/messages.h"

using testing::ElementsAre;
using uitest::CTestWnd;
using uitest::EventLog;

namespace
{
using WndPtr = std::unique_ptr<CTestWnd>;

class UICoreTest : public uitest::UICoreFixture
{
protected:
    void SetUp() override
    {
        UICoreFixture::SetUp();
        plat::ResetMessageBoxes();
    }
    void TearDown() override
    {
        windows.clear();
        plat::ResetMessageBoxes();
        UICoreFixture::TearDown();
    }
    CTestWnd* Open(const std::string& name, LONG x, LONG y, DWORD w, DWORD h,
                   ENUM_WINDOW_LAYER_TYPE type = UI_LAYER_NORMAL)
    {
        windows.push_back(std::make_unique<CTestWnd>(&log, name, x, y, w, h));
        CTestWnd* wnd = windows.back().get();
        wnd->SetUICoreLayerType(type);
        wnd->ShowWindow(1);
        return wnd;
    }
    // The window names of the layers' roots, bottom first.
    std::vector<std::string> RootOrder() const
    {
        std::vector<std::string> names;
        for (DWORD l = 1; l < core->GetLayerCount(); ++l)
        {
            EXPECT_EQ(core->GetLayerRoot(l)->GetWindowLayer(), l);
            names.push_back(core->GetLayerRoot(l)->GetWindowName());
        }
        return names;
    }
    void Press(int x, int y) { Send(WM_LBUTTONDOWN, MK_LBUTTON, Pos(x, y)); }
    void Release(int x, int y) { Send(WM_LBUTTONUP, 0, Pos(x, y)); }

    std::vector<WndPtr> windows;
};

TEST_F(UICoreTest, LayerAndAttachLimitsShowAMessageAndLeaveTheWindowOutside)
{
    for (int i = 0; i < 126; ++i) Open("w" + std::to_string(i), 0, 0, 1, 1);
    EXPECT_EQ(core->GetLayerCount(), 127u);
    EXPECT_TRUE(plat::MessageBoxCalls().empty());
    CTestWnd* extra = Open("extra", 0, 0, 1, 1);
    EXPECT_EQ(extra->GetWindowLayer(), 0u);
    EXPECT_EQ(extra->IsRender(), 1);
    EXPECT_EQ(extra->IsActive(), 1);
    ASSERT_EQ(plat::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(plat::MessageBoxCalls()[0].text, "UI内核显示层不够， 需扩大最大上限");
    EXPECT_EQ(core->GetLayerCount(), 127u);

    core->CloseAllWindow();
    EXPECT_EQ(core->GetLayerCount(), 1u);
    windows.clear();
    plat::ResetMessageBoxes();

    CTestWnd* root = Open("root", 0, 0, 100, 100);
    for (int i = 0; i < 16; ++i)
    {
        windows.push_back(std::make_unique<CTestWnd>(&log, "a" + std::to_string(i), 0, 0, 1, 1));
        CTestWnd* a = windows.back().get();
        a->m_bLayered = 0;
        a->SetFatherWnd(root);
        a->AttachFatherLayer();
        EXPECT_EQ(a->GetWindowLayer(), i < 15 ? root->GetWindowLayer() : 0u) << i;
    }
    EXPECT_EQ(core->GetLayerAttachCount(root->GetWindowLayer()), 15u);
    ASSERT_EQ(plat::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(plat::MessageBoxCalls()[0].text, "子窗口太多, 需扩大最大上限");
}

TEST_F(UICoreTest, TablesOfTasksHooksLocksAndHotKeysKeepTheirLastSlotEmpty)
{
    std::vector<CUICoreTask> tasks(130);
    for (CUICoreTask& t : tasks) core->AddTask(&t);
    EXPECT_EQ(core->GetTaskCount(), 127u);
    EXPECT_EQ(tasks[127].m_bAdded, 0);
    core->AddTask(&tasks[0]);  // already added: one entry
    EXPECT_EQ(core->GetTaskCount(), 127u);
    core->DelTask(&tasks[5]);
    EXPECT_EQ(core->GetTaskCount(), 126u);
    EXPECT_EQ(core->GetTask(5), &tasks[6]);
    core->DelTask(&tasks[128]);  // absent: only its flag
    EXPECT_EQ(core->GetTaskCount(), 126u);

    std::vector<WndPtr> hooks;
    for (int i = 0; i < 128; ++i)
    {
        hooks.push_back(std::make_unique<CTestWnd>(&log, "h", 0, 0, 1, 1));
        EXPECT_EQ(core->AddMouseHook(hooks.back().get(), UI_MSG_CLICK), i < 127 ? 1 : 0) << i;
    }
    EXPECT_EQ(core->AddMouseHook(hooks[3].get(), UI_MSG_CLICK), 1);  // already hooked
    EXPECT_EQ(core->AddMouseHook(nullptr, UI_MSG_CLICK), 0);

    CTestWnd w(&log, "w", 0, 0, 1, 1), v(&log, "v", 0, 0, 1, 1);
    EXPECT_EQ(w.AddHodKey(1, 2, 3, 255), 1);
    EXPECT_EQ(w.GetHodKey(), 255u);
    EXPECT_EQ(v.AddHodKey(1, 2, 3, 255), 0);  // taken
    EXPECT_EQ(v.AddHodKey(1, 2, 3, 256), 0);  // no such key
    v.DelHodKey();
    EXPECT_EQ(core->GetHodKeyWnd(255), &w);  // only the owner frees it
    w.DelHodKey();
    EXPECT_EQ(core->GetHodKeyWnd(255), nullptr);

    for (int i = 0; i < 9; ++i) core->BeginLockWnd();
    EXPECT_EQ(core->GetLockLevel(), 7u);
    for (int i = 0; i < 16; ++i) core->AddLockWnd(hooks[i].get());
    EXPECT_EQ(core->IsHaveLockWnd(), 1);
    for (int i = 0; i < 8; ++i) core->EndLockWnd();
    EXPECT_EQ(core->GetLockLevel(), 0u);
    EXPECT_EQ(core->IsHaveLockWnd(), 0);
}

TEST_F(UICoreTest, LayerTypesOrderTheLayers)
{
    Open("a", 0, 0, 10, 10);
    CTestWnd* top = Open("top", 0, 0, 10, 10, UI_LAYER_TOP);
    Open("b", 0, 0, 10, 10);  // opened while a top-type layer is on top: below it
    EXPECT_THAT(RootOrder(), ElementsAre("a", "b", "top"));
    Open("ground", 50, 50, 10, 10, UI_LAYER_BOTTOM);  // the top-type layer goes back on top
    EXPECT_THAT(RootOrder(), ElementsAre("a", "b", "ground", "top"));
    core->SetLayerToTop(3);  // a bottom-type layer goes to the bottom instead
    EXPECT_THAT(RootOrder(), ElementsAre("ground", "a", "b", "top"));
    core->SetLayerToTop(2);  // up to the top-type layer
    EXPECT_THAT(RootOrder(), ElementsAre("ground", "b", "a", "top"));
    // Clicking a layer's root sorts it: the bottom type stays at the bottom.
    Press(55, 55);
    Release(55, 55);
    EXPECT_THAT(RootOrder(), ElementsAre("ground", "b", "a", "top"));
    top->ShowWindow(0);
    EXPECT_THAT(RootOrder(), ElementsAre("ground", "b", "a"));
    core->SetSortWindowState(0);
    core->SetLayerToTop(2);
    EXPECT_THAT(RootOrder(), ElementsAre("ground", "b", "a"));
    core->SetSortWindowState(1);
    core->SetLayerToTop(2);
    EXPECT_THAT(RootOrder(), ElementsAre("ground", "a", "b"));
}

TEST_F(UICoreTest, AModalDialogOnTopCannotBeCoveredAndHidesLowerLayers)
{
    CTestWnd* low = Open("low", 0, 0, 100, 100);
    windows.push_back(std::make_unique<CTestWnd>(&log, "modal", 200, 200, 50, 50));
    CTestWnd* modal = windows.back().get();
    modal->m_bModal = 1;
    modal->ShowWindow(1);
    EXPECT_EQ(CUIWndBase::s_nModelWndNumb, 1);
    core->SetLayerToTop(low->GetWindowLayer());
    EXPECT_THAT(RootOrder(), ElementsAre("low", "modal"));
    log.clear();
    Press(10, 10);  // over the lower layer: nothing reaches it
    EXPECT_THAT(log, testing::Not(testing::Contains(testing::HasSubstr("low:"))));
    EXPECT_EQ(CUIWndBase::s_bIsMouseOnWnd, 1);
    EXPECT_EQ(core->GetCurVesselWnd(), modal);
    Release(10, 10);
    modal->ShowWindow(0);
    EXPECT_EQ(CUIWndBase::s_nModelWndNumb, 0);
}

TEST_F(UICoreTest, DispatchTakesTheFirstCaseThatApplies)
{
    CTestWnd* layer = Open("layer", 0, 0, 100, 100);
    windows.push_back(std::make_unique<CTestWnd>(&log, "box", 40, 40, 20, 20));
    CTestWnd* box = windows.back().get();
    windows.push_back(std::make_unique<CTestWnd>(&log, "menu", 10, 10, 20, 20));
    CTestWnd* menu = windows.back().get();
    windows.push_back(std::make_unique<CTestWnd>(&log, "top", 60, 60, 20, 20));
    CTestWnd* top = windows.back().get();
    // Each case begins with the click of the one before analysed.
    plat::TestClock clock;
    auto settle = [&]
    {
        clock.Advance(200);
        core->m_dwCurFrameTick = GetTickCount();
        core->AnalyseMouse();
        log.clear();
    };

    // A message box takes the mouse wherever it is; nothing else gets it.
    CUIWndBase::s_pMessageBox = box;
    settle();
    Press(50, 50);
    Release(50, 50);
    EXPECT_THAT(log, ElementsAre("box:MouseIn(10,10)", "box:MouseDown(1,10,10)", "box:MouseUp(1,10,10)"));
    settle();
    Press(5, 5);
    Release(5, 5);
    EXPECT_THAT(log, ElementsAre("box:MouseOut()"));  // only the box had the mouse
    EXPECT_EQ(CUIWndBase::s_bIsMouseOnWnd, 1);
    CUIWndBase::s_pMessageBox = nullptr;

    // An open menu under the mouse comes next; a press outside it closes it.
    CUIWndBase::s_pMenu = menu;
    settle();
    Press(15, 15);
    Release(15, 15);
    EXPECT_EQ(log.front(), "menu:MouseIn(5,5)");
    EXPECT_EQ(menu->IsRender(), 1);
    Press(90, 90);
    EXPECT_EQ(menu->IsRender(), 0);
    Release(90, 90);
    CUIWndBase::s_pMenu = nullptr;

    // Lock windows before the top window, the top window before the layers.
    top->SetWindowToTop();
    settle();
    Press(65, 65);
    Release(65, 65);
    EXPECT_EQ(log.front(), "top:MouseIn(5,5)");
    settle();
    core->BeginLockWnd();
    core->AddLockWnd(layer);
    Press(65, 65);
    Release(65, 65);
    EXPECT_EQ(log.front(), "layer:MouseIn(65,65)");
    core->EndLockWnd();
    top->SetTopWindow(nullptr);

    // Where no layer takes the mouse, the bottom window gets it.
    windows.push_back(std::make_unique<CTestWnd>(&log, "ground", 0, 0, 1000, 1000));
    CTestWnd* ground = windows.back().get();
    ground->SetWindowToBotton();
    settle();
    Press(500, 500);
    EXPECT_EQ(log.front(), "ground:MouseIn(500,500)");
    EXPECT_EQ(core->GetCurVesselWnd(), ground);
    Release(500, 500);
    settle();
    Press(50, 50);  // the layer takes it
    EXPECT_EQ(log.front(), "layer:MouseIn(50,50)");
    Release(50, 50);
    ground->SetBottomWindow(nullptr);
}

TEST_F(UICoreTest, AHeldLeftButtonKeepsTheMouseOnThePressedWindowAndDragsIt)
{
    CTestWnd* a = Open("a", 0, 0, 50, 50);
    Open("b", 100, 0, 50, 50);
    a->LockX(0, 500);
    a->LockY(0, 500);
    Press(10, 10);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Pos(120, 20));  // over b, the left button still held
    EXPECT_EQ(CUIWndBase::s_pCurScreenFocus, a);
    EXPECT_EQ(CUIWndBase::s_pDragWnd, a);
    EXPECT_EQ(a->GetX(), 110);
    EXPECT_EQ(a->GetY(), 10);
    Release(120, 20);
    EXPECT_EQ(CUIWndBase::s_pDragWnd, nullptr);
}

TEST_F(UICoreTest, ADestroyedWindowLeavesNothingBehindInTheCore)
{
    CTestWnd* root = Open("root", 0, 0, 50, 50);
    auto* doomed = new CTestWnd(&log, "doomed", 5, 5, 10, 10);
    doomed->m_bLayered = 0;
    doomed->SetFatherWnd(root);
    doomed->AttachFatherLayer();
    doomed->AddMouseHook(UI_MSG_CLICK);
    doomed->AddHodKey(0, 0, 0, 7);
    core->BeginLockWnd();
    core->AddLockWnd(doomed);
    core->SetPickItemWnd(doomed);
    Press(10, 10);
    Release(10, 10);
    const auto gone = reinterpret_cast<uintptr_t>(doomed);
    delete doomed;
    EXPECT_EQ(core->GetLayerAttachCount(root->GetWindowLayer()), 0u);
    EXPECT_EQ(core->IsHaveLockWnd(), 0);
    EXPECT_EQ(core->GetHodKeyWnd(7), nullptr);
    for (int code = 0; code < UI_MOUSE_TYPE_COUNT; ++code)
        EXPECT_NE(reinterpret_cast<uintptr_t>(core->GetOldStateWnd(static_cast<ENUM_UI_MOUSE_TYPE>(code))), gone);
    Press(10, 10);  // dispatches, hooks and drawing go on without it
    Release(10, 10);
    core->uicoreUICoreRenderTask();
    core->EndLockWnd();
}

TEST_F(UICoreTest, OpenWindowsAreListedLayerByLayer)
{
    CTestWnd* a = Open("a", 0, 0, 50, 50);
    windows.push_back(std::make_unique<CTestWnd>(&log, "a1", 5, 5, 10, 10));
    CTestWnd* a1 = windows.back().get();
    a1->m_bLayered = 0;
    a1->SetFatherWnd(a);
    a1->AttachFatherLayer();
    CTestWnd* b = Open("b", 100, 100, 50, 50);
    CUIWndBase* open[8] = {};
    ASSERT_EQ(core->BackCurOpenWnd(open, 8), 3);
    EXPECT_EQ(open[0], a);
    EXPECT_EQ(open[1], a1);
    EXPECT_EQ(open[2], b);
    // A smaller array gets only what fits; the rest of it stays untouched.
    CUIWndBase* two[3] = {nullptr, nullptr, a};
    ASSERT_EQ(core->BackCurOpenWnd(two, 2), 2);
    EXPECT_EQ(two[0], a);
    EXPECT_EQ(two[1], a1);
    EXPECT_EQ(two[2], a);
    EXPECT_EQ(core->BackCurOpenWnd(two, 0), 0);
    EXPECT_EQ(core->GetLayerTopWindow(), b);
    EXPECT_EQ(core->IsMouseOnWindow("b"), 1);
    EXPECT_EQ(core->IsMouseOnWindow("a1"), 0);  // roots only
    CUICore::s_info.x = 100;
    CUICore::s_info.y = 120;
    EXPECT_EQ(core->IsMouseOnWindow(b), 0);  // on the left edge
    CUICore::s_info.x = 101;
    EXPECT_EQ(core->IsMouseOnWindow(b), 1);
    EXPECT_EQ(core->IsMouseOnWindow(static_cast<CUIWndBase*>(nullptr)), 0);
    core->DisableAllWindow();
    EXPECT_EQ(a->IsActive() + a1->IsActive() + b->IsActive(), 0);
    core->EnbleAllWindow();
    EXPECT_EQ(a->IsActive() + a1->IsActive() + b->IsActive(), 3);
}

// A window whose press starts another dispatch.
class CNestingWnd : public CTestWnd
{
public:
    using CTestWnd::CTestWnd;
    void MouseDown(DWORD b, LONG x, LONG y) override
    {
        CTestWnd::MouseDown(b, x, y);
        SMOUSEINFO m;
        m.eMouseType = UI_MOUSE_LBUTTON_DOWN;
        CUICore::GetUICore()->Logic(m);
        nested = CUIWndBase::s_pCurScreenFocus == this;
    }
    bool nested = false;
};

TEST_F(UICoreTest, ADispatchInsideADispatchDoesNothing)
{
    CNestingWnd w(&log, "w", 0, 0, 50, 50);
    w.ShowWindow(1);
    Press(10, 10);
    EXPECT_TRUE(w.nested);  // the inner call changed nothing
    EXPECT_EQ(core->IsLogic(), 0);
    w.ShowWindow(0);
}

// A window that closes itself when clicked, as a close button closes its dialog.
class CClickClosingWnd : public CTestWnd
{
public:
    using CTestWnd::CTestWnd;
    void Click(DWORD b, LONG x, LONG y) override
    {
        CTestWnd::Click(b, x, y);
        ShowWindow(0);
    }
};

// A click is analysed a while after its release, when the mouse may have gone on already. A
// window it closes leaves the mouse where it is then: over what lies under it (here another
// window), or over nothing, so the world behind takes the next click.
TEST_F(UICoreTest, AWindowClosedByAClickLeavesTheMouseWhereItIsNow)
{
    plat::TestClock clock;
    // The program's cursor: each mouse message puts it where the message was given.
    CCursorManager cursors;
    CTestWnd* below = Open("below", 100, 0, 50, 50);
    for (const bool overBelow : {true, false})
    {
        SCOPED_TRACE(overBelow ? "the mouse went on to another window" : "the mouse went on to nothing");
        CClickClosingWnd closing(&log, "closing", 0, 0, 50, 50);
        closing.ShowWindow(1);
        core->m_dwCurFrameTick = GetTickCount();
        Press(10, 10);
        Release(10, 10);
        EXPECT_EQ(CUIWndBase::IsMouseOnWindow(), 1);
        // The mouse moves on before the click is analysed.
        Send(WM_MOUSEMOVE, 0, overBelow ? Pos(120, 10) : Pos(300, 300));
        EXPECT_EQ(CUIWndBase::IsMouseOnWindow(), overBelow ? 1 : 0);
        clock.Advance(200);
        core->m_dwCurFrameTick = GetTickCount();
        log.clear();
        core->AnalyseMouse();
        ASSERT_THAT(log, testing::Contains("closing:Click(1,10,10)"));
        EXPECT_EQ(closing.IsRender(), 0);
        EXPECT_EQ(CUIWndBase::IsMouseOnWindow(), overBelow ? 1 : 0);
        EXPECT_EQ(CUIWndBase::s_pCurScreenFocus, overBelow ? below : nullptr);
        EXPECT_EQ(core->IsLogic(), 0);
    }
}

// Two clicks among one frame's messages (a long frame, a quick hand): when the second press lies
// away from the first click, or is of another button, each click reaches its own window, in
// order; a second press where the first click was, which the system did not report as a double
// click, still makes one double click.
TEST_F(UICoreTest, AQuickSecondClickElsewhereKeepsTheFirst)
{
    plat::TestClock clock;
    Open("apply", 0, 0, 50, 50);
    Open("close", 100, 0, 50, 50);
    auto clicks = [&]
    {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.find("Click") != std::string::npos) out.push_back(line);
        return out;
    };
    auto analysed = [&]
    {
        clock.Advance(200);
        core->m_dwCurFrameTick = GetTickCount();
        core->AnalyseMouse();
        return clicks();
    };
    core->m_dwCurFrameTick = GetTickCount();
    log.clear();
    Press(10, 10);
    Release(10, 10);
    Press(120, 10);
    Release(120, 10);
    EXPECT_THAT(analysed(), ElementsAre("apply:Click(1,10,10)", "close:Click(1,20,10)"));

    log.clear();
    Press(10, 10);
    Release(10, 10);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, Pos(12, 10));
    Send(WM_RBUTTONUP, 0, Pos(12, 10));
    const std::vector<std::string> buttons = analysed();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], "apply:Click(1,10,10)");

    log.clear();
    Press(10, 10);
    Release(10, 10);
    Press(12, 11);
    Release(12, 11);
    const std::vector<std::string> same = analysed();
    ASSERT_EQ(same.size(), 1u);
    EXPECT_NE(same[0], "apply:Click(1,10,10)");
    EXPECT_NE(same[0], "apply:Click(1,12,11)");
}

// Renders with an unbuilt driver: windows draw, the driver draws nothing.
class UICoreRenderTest : public UICoreTest
{
protected:
    void SetUp() override
    {
        UICoreTest::SetUp();
        core->Build(&driver);
    }
    CUIDriver driver;
};

class CThrowingWnd : public CTestWnd
{
public:
    using CTestWnd::CTestWnd;
    void Render(LONG, LONG) override { throw std::runtime_error("draw"); }
};

TEST_F(UICoreRenderTest, WindowsAreDrawnInLayerOrderThenTheOverlays)
{
    CTestWnd* root = Open("root", 30, 40, 100, 100);
    windows.push_back(std::make_unique<CTestWnd>(&log, "att", 5, 5, 10, 10));
    CTestWnd* att = windows.back().get();
    att->m_bLayered = 0;
    att->SetFatherWnd(root);
    att->AttachFatherLayer();
    Open("second", 0, 0, 10, 10);
    windows.push_back(std::make_unique<CTestWnd>(&log, "bottom", 0, 0, 10, 10));
    windows.back()->SetWindowToBotton();
    windows.push_back(std::make_unique<CTestWnd>(&log, "top", 0, 0, 10, 10));
    windows.back()->SetWindowToTop();
    windows.push_back(std::make_unique<CTestWnd>(&log, "menu", 0, 0, 10, 10));
    CUIWndBase::s_pMenu = windows.back().get();
    windows.push_back(std::make_unique<CTestWnd>(&log, "box", 0, 0, 10, 10));
    CUIWndBase::s_pMessageBox = windows.back().get();
    log.clear();
    core->uicoreUICoreRenderTask();
    EXPECT_THAT(log, ElementsAre("bottom:Render(0,0)", "root:Render(0,0)", "att:Render(30,40)", "second:Render(0,0)",
                                 "top:Render(0,0)", "menu:Render(0,0)", "box:Render(0,0)"));
    CUIWndBase::s_pMenu = nullptr;
    CUIWndBase::s_pMessageBox = nullptr;
}

TEST_F(UICoreRenderTest, FaultsInLayersAndTasksAreLoggedAndTheRestGoesOn)
{
    kvtest::ErrorLogCapture capture;
    windows.push_back(std::make_unique<CThrowingWnd>(&log, "bad", 0, 0, 10, 10));
    windows.back()->ShowWindow(1);
    Open("good", 0, 0, 10, 10);
    log.clear();
    core->Render();
    EXPECT_THAT(log, ElementsAre("good:Render(0,0)"));

    struct CountingTask : CUICoreTask
    {
        int* runs;
        bool fail;
        CountingTask(int* r, bool f) : runs(r), fail(f) {}
        void uicore_task() override
        {
            ++*runs;
            if (fail) throw 1;
        }
        void task_after_render_window() override
        {
            ++*runs;
            if (fail) throw 2;
        }
    };
    int runs = 0;
    CountingTask first(&runs, true), second(&runs, false);
    core->AddTask(&first);
    core->AddTask(&second);
    core->RenderTask();
    core->RenderTaskAfterWnd();
    EXPECT_EQ(runs, 2);  // the second task waits for the next frame
    EXPECT_THAT(capture.Texts(),
                ElementsAre("BadlyError： CUICore::Render()： 渲染界面时发生致命的错误(i = 1, name = bad)",
                            "BadlyError： CUICore::RenderTask()： 处理界面逻辑时发生致命的错误(i = 0)",
                            "BadlyError： CUICore::task_after_render_window()： 处理界面逻辑时发生致命的错误(i = 0)"));
    core->DelTask(&first);
    core->DelTask(&second);
}

TEST_F(UICoreRenderTest, TheTooltipWindowFillsTheCallbackRecordThroughItsDialog)
{
    CUIWndDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("none"), 1);
    CTestWnd child(&log, "child", 0, 0, 30, 20);
    child.SetFatherWnd(&dlg);
    child.SetTootips(u"hint");
    CUIWndBase::s_pTooltipsWnd = &child;
    core->Render();
    SCallBackTips* tips = core->GetCallBackTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->m_pRefreshWnd, &child);
    ASSERT_EQ(tips->m_nLineNumb, 1u);
    EXPECT_EQ(std::u16string(tips->m_Lines[0].strText.GetString()), u"hint");
    EXPECT_EQ(tips->m_rcAnchor[2], 30);
    child.SetTootips(u"changed");  // the same window: filled once until it changes
    core->Render();
    EXPECT_EQ(std::u16string(tips->m_Lines[0].strText.GetString()), u"hint");
    CUIWndBase::s_pTooltipsWnd = nullptr;
    core->Render();
    EXPECT_EQ(tips->m_pRefreshWnd, nullptr);
    EXPECT_EQ(tips->m_nLineNumb, 0u);
}

TEST_F(UICoreRenderTest, TextTooltipsStayOnTheScreen)
{
    VANTOR_CONFIG* cfg = Vantor_GetCfg();
    const ENUM_VANTOR_RESOLUTION saved = cfg->eResolution;
    cfg->eResolution = VANTOR_RES_800X600X32;
    // Without driver text the tooltip measures 0 x 0: the box is 4 x 0.
    struct Case
    {
        LONG x, y;
        DWORD w, h;
        int type;
        int boxX, boxY;
    };
    const Case cases[] = {
        {-20, 100, 10, 10, 2, 0, 100},             // left of the screen: x = 0
        {798, 100, 10, 10, 2, 800 - 10 - 4, 100},  // past the right edge: 10 pixels before it
        {100, 5, 20, 10, 0, 108, 5 + 10 + 0 + 4},  // near the top: below the window, centred
        {100, 100, 20, 10, 1, 120, 100},           // type 1: right of the window
    };
    for (const Case& c : cases)
    {
        CTestWnd w(&log, "w", c.x, c.y, c.w, c.h);
        w.SetTootips(u"tip");
        w.SetTootipsType(static_cast<ENUM_TOOTIPS_POS_TYPE>(c.type));
        CUIWndBase::s_pTooltipsWnd = &w;
        core->Render();
        EXPECT_EQ(core->GetTooltipBox()[0], c.boxX) << c.x << "," << c.y;
        EXPECT_EQ(core->GetTooltipBox()[1], c.boxY) << c.x << "," << c.y;
        CUIWndBase::s_pTooltipsWnd = nullptr;
    }
    cfg->eResolution = saved;
}

// A mouse-input hook that notes what it receives.
class CRecordingHook : public CMsgHooker
{
public:
    int ReceiveMsg(UINT msg, int w, int) override
    {
        got.push_back({msg, w});
        return 1;
    }
    std::vector<std::pair<UINT, int>> got;
};

class CMovingChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return S_OK; }
    HRESULT StopChangeRoomLoading() override { return S_OK; }
    int IsChangeRoomLoading() override { return 0; }
    int IsMoveKeyDown() override { return 1; }
    void MoveByKeys() override { ++moves; }
    int moves = 0;
};

TEST_F(UICoreTest, KeysGoToTheEditBoxTheMessageBoxTheModalOrTheKeyFocus)
{
    CRecordingHook input;
    core->SetMouseInput(&input);
    CTestWnd father(&log, "father", 0, 0, 10, 10), edit(&log, "edit", 0, 0, 10, 10);
    edit.SetFatherWnd(&father);
    CTestWnd box(&log, "box", 0, 0, 10, 10), focus(&log, "focus", 0, 0, 10, 10);
    CUIWndBase::s_pEditBox = &edit;
    CUIWndBase::s_pMessageBox = &box;
    CUIWndBase::s_pKeyFocusWnd = &focus;
    Send(WM_KEYDOWN, 0x41);
    EXPECT_EQ(CUIWndBase::s_pCurMouseWnd, &father);
    CUIWndBase::s_pEditBox = nullptr;
    Send(WM_KEYDOWN, 0x42);
    EXPECT_EQ(CUIWndBase::s_pCurMouseWnd, &box);
    CUIWndBase::s_pMessageBox = nullptr;
    Send(WM_KEYDOWN, 0x43);
    Send(WM_SYSKEYDOWN, 0x12);
    EXPECT_THAT(log, ElementsAre("edit:KeyDown(65)", "box:KeyDown(66)", "focus:KeyDown(67)"));
    // The edit box and the key focus forward to the mouse input; the message box does not.
    ASSERT_EQ(input.got.size(), 3u);
    EXPECT_EQ(input.got[0].second, 0x41);
    EXPECT_EQ(input.got[1].second, 0x43);
    EXPECT_EQ(input.got[2].first, WM_SYSKEYDOWN);
    // Nothing goes to the mouse input while a loading window shows.
    CTestWnd loading(&log, "loading", 0, 0, 10, 10);
    core->SetLoadingWindow(&loading);
    Send(WM_SYSKEYDOWN, 0x12);
    EXPECT_EQ(input.got.size(), 3u);
    core->SetLoadingWindow(nullptr);

    // The checker moves the player by the held keys when no edit box has the keyboard.
    CMovingChecker checker;
    Send(WM_KEYUP, 0x57);
    EXPECT_EQ(checker.moves, 1);
    CUIWndBase::s_pEditBox = &edit;
    Send(WM_KEYUP, 0x57);
    EXPECT_EQ(checker.moves, 1);

    // A shown message box takes the keys before the edit box behind it, and answers them: Esc
    // its Cancel, Enter its OK; nothing typed reaches the edit box meanwhile.
    for (const int over : {0, 1})
    {
        CUICtrlMessageBox question;
        question.SetOverEveryWindow(over);
        question.MessageBoxA(nullptr, u"lost", nullptr, 1);
        ASSERT_EQ(CUIWndBase::s_pMessageBox, &question);
        log.clear();
        Send(WM_CHAR, 'e');
        Send(WM_KEYDOWN, over ? 13 : 27);
        EXPECT_TRUE(log.empty()) << over;
        EXPECT_EQ(question.IsRender(), 0) << over;
        EXPECT_EQ(CUIWndBase::s_pMessageBox, nullptr) << over;
        EXPECT_EQ(CUIWndBase::s_pEditBox, &edit) << over;
    }
    Send(WM_KEYDOWN, 0x45);
    EXPECT_EQ(log.back(), "edit:KeyDown(69)");  // the box closed, the edit box has the keys again

    // An open console takes every message from the interface.
    CConsoleUI console;
    console.m_bActive = 1;
    log.clear();
    Send(WM_KEYDOWN, 0x44);
    EXPECT_TRUE(log.empty());
    core->SetMouseInput(nullptr);
}

// A window that closes itself on Escape, as a roll or a countdown does.
class CClosingWnd : public CTestWnd
{
public:
    using CTestWnd::CTestWnd;
    void KeyDown(DWORD key) override
    {
        CTestWnd::KeyDown(key);
        if (key != 27) return;
        ShowWindow(0);
        if (CUIWndBase::s_pMessageBox == this) CUIWndBase::s_pMessageBox = nullptr;  // as a message box leaves
    }
};

TEST_F(UICoreTest, AKeyForAModalWindowNeverReachesTheShortcutsBehindIt)
{
    CRecordingHook input;
    core->SetMouseInput(&input);
    // An always-on-top layer keeps the modal window from the top, so the key reaches it as the
    // key focus; a plain window in its place passes its keys on.
    const struct
    {
        int modal;
        DWORD key;
        bool forwarded;
    } cases[] = {{1, 27, false}, {1, 0x20, false}, {0, 27, true}, {0, 0x20, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "modal " << c.modal << ", key " << c.key);
        CClosingWnd roll(&log, "roll", 0, 0, 100, 100);
        roll.m_bModal = c.modal;
        roll.ShowWindow(1);
        CTestWnd* top = Open("top", 0, 0, 10, 10, UI_LAYER_TOP);
        ASSERT_THAT(RootOrder(), ElementsAre("roll", "top"));
        CUIWndBase::s_pKeyFocusWnd = &roll;
        input.got.clear();
        log.clear();
        Send(WM_KEYDOWN, static_cast<int>(c.key));
        EXPECT_THAT(log, ElementsAre("roll:KeyDown(" + std::to_string(c.key) + ")"));
        EXPECT_EQ(roll.IsRender(), c.key == 27 ? 0 : 1);
        EXPECT_EQ(input.got.size(), c.forwarded ? 1u : 0u);
        EXPECT_EQ(core->IsKeyTakenByWindow(), c.forwarded ? 0 : 1);
        // The next key, with the modal window closed, goes on as usual.
        roll.ShowWindow(0);
        CUIWndBase::s_pKeyFocusWnd = nullptr;
        input.got.clear();
        Send(WM_KEYDOWN, 27);
        EXPECT_EQ(input.got.size(), 1u);
        EXPECT_EQ(core->IsKeyTakenByWindow(), 0);
        top->ShowWindow(0);
        windows.clear();
    }
    core->SetMouseInput(nullptr);
}

// A key that closes the message box or modal window it went to leaves nothing of it behind: the
// next key, with no mouse message between, reaches the shortcuts.
TEST_F(UICoreTest, AKeyThatClosesItsWindowLeavesTheNextKeyToTheShortcuts)
{
    CRecordingHook input;
    core->SetMouseInput(&input);
    for (const bool messageBox : {false, true})
    {
        SCOPED_TRACE(messageBox ? "a message box" : "a modal window");
        CClosingWnd wnd(&log, "closing", 0, 0, 100, 100);
        wnd.m_bModal = 1;
        wnd.ShowWindow(1);
        if (messageBox) CUIWndBase::s_pMessageBox = &wnd;
        Send(WM_MOUSEMOVE, 0, Pos(300, 300));
        ASSERT_EQ(messageBox ? CUIWndBase::s_pMessageBox : CUIWndBase::s_pModelWnd, &wnd);
        input.got.clear();
        Send(WM_KEYDOWN, 27);
        EXPECT_EQ(wnd.IsRender(), 0);
        EXPECT_TRUE(input.got.empty());
        EXPECT_EQ(core->IsKeyTakenByWindow(), 1);
        Send(WM_KEYDOWN, 'C');
        EXPECT_EQ(CUIWndBase::IsHaveModelWnd(), 0);
        EXPECT_THAT(input.got, ElementsAre(std::pair<UINT, int>(WM_KEYDOWN, 'C')));
        EXPECT_EQ(core->IsKeyTakenByWindow(), 0);
    }
    core->SetMouseInput(nullptr);
}

TEST_F(UICoreTest, CharactersReachTheEditBoxWholeAndDoubleBytePairsAsOneCharacter)
{
    CTestWnd edit(&log, "edit", 0, 0, 10, 10);
    CUIWndBase::s_pEditBox = &edit;
    Send(WM_CHAR, 'a');
    Send(WM_CHAR, 0x1F);  // a control character is no character
    Send(WM_CHAR, 0xD6);  // "中" in GBK: the lead byte waits
    EXPECT_EQ(edit.m_Typed, u"a");
    Send(WM_CHAR, 0xD0);
    Send(WM_CHAR, 'b');
    EXPECT_EQ(edit.m_Typed, u"a中b");
    EXPECT_THAT(edit.m_Chars, ElementsAre(WM_CHAR, WM_IME_COMPOSITION, WM_CHAR));
}

// A click takes the keyboard from the edit box; it goes back to the box when the click lay in
// the box's own window, in a side window sharing it or in a question box, and stays away after
// a click elsewhere, on nothing, or one that hid the box's window.
TEST_F(UICoreTest, AClickInTheWindowOfTheEditBoxLeavesItTheKeyboard)
{
    CTestWnd* chat = Open("chat", 0, 0, 100, 50);
    CTestWnd* menu = Open("menu", 0, 60, 50, 50);
    Open("bag", 200, 0, 50, 50);
    CTestWnd* question = Open("question", 300, 200, 50, 50);
    CTestWnd line(&log, "line", 0, 30, 100, 20);
    line.SetFatherWnd(chat);
    core->ShareKeyboard(menu, chat);
    struct Case
    {
        POINT at;
        bool hide;
        bool kept;
    } cases[] = {
        {{10, 10}, false, true},    {{20, 70}, false, true}, {{210, 10}, false, false},
        {{400, 300}, false, false}, {{10, 10}, true, false}, {{310, 210}, false, true},
    };
    for (const Case& c : cases)
    {
        chat->SetRenderState(1);
        // The question box of the last case is open at the press.
        CUIWndBase::s_pMessageBox = c.at.x == 310 ? question : nullptr;
        CUIWndBase::s_pEditBox = &line;
        Press(c.at.x, c.at.y);
        EXPECT_EQ(CUIWndBase::s_pEditBox, nullptr);
        if (c.hide) chat->SetRenderState(0);
        Release(c.at.x, c.at.y);
        EXPECT_EQ(CUIWndBase::s_pEditBox, c.kept ? &line : nullptr) << c.at.x << "," << c.at.y;
    }
    CUIWndBase::s_pEditBox = nullptr;
    CUIWndBase::s_pMessageBox = nullptr;
}

// An edit box in a window switched off (a question took its place) leaves the keys to the key
// focus, the question, and has them again once its window is back on; a key typed into a box
// of a modal window is that window's alone and never reaches the shortcuts.
TEST_F(UICoreTest, AnEditBoxInAWindowSwitchedOffOrModalKeepsTheKeysFromOthers)
{
    CRecordingHook input;
    core->SetMouseInput(&input);
    CTestWnd dialog(&log, "dialog", 0, 0, 50, 50), question(&log, "question", 0, 0, 50, 50);
    CTestWnd edit(&log, "edit", 0, 0, 10, 10);
    edit.SetFatherWnd(&dialog);
    CUIWndBase::s_pEditBox = &edit;
    CUIWndBase::s_pKeyFocusWnd = &question;
    dialog.SetWindowActive(0);
    Send(WM_KEYDOWN, 27);
    Send(WM_CHAR, 'x');
    dialog.SetWindowActive(1);
    Send(WM_KEYDOWN, 'A');
    EXPECT_THAT(log, ElementsAre("question:KeyDown(27)", "edit:KeyDown(65)"));
    EXPECT_EQ(edit.m_Typed, u"");
    const size_t forwarded = input.got.size();
    dialog.m_bModal = 1;
    Send(WM_KEYDOWN, 27);
    EXPECT_EQ(log.back(), "edit:KeyDown(27)");
    EXPECT_EQ(input.got.size(), forwarded);
    EXPECT_EQ(core->IsKeyTakenByWindow(), 1);
    CUIWndBase::s_pEditBox = nullptr;
    CUIWndBase::s_pKeyFocusWnd = nullptr;
    core->SetMouseInput(nullptr);
}

// A dialog hidden with its edit box still holding the keyboard (a screen left for another):
// the keys typed afterwards are not the box's, and go on to the shortcuts.
TEST_F(UICoreTest, AnEditBoxInAHiddenWindowTakesNoKeys)
{
    CRecordingHook input;
    core->SetMouseInput(&input);
    CTestWnd screen(&log, "screen", 0, 0, 100, 100), dialog(&log, "dialog", 0, 0, 50, 50);
    CTestWnd edit(&log, "edit", 0, 0, 10, 10);
    dialog.SetFatherWnd(&screen);
    edit.SetFatherWnd(&dialog);
    CUIWndBase::s_pEditBox = &edit;
    Send(WM_CHAR, 'a');
    EXPECT_EQ(edit.m_Typed, u"a");
    screen.SetRenderState(0);
    Send(WM_KEYDOWN, 'C');
    Send(WM_CHAR, 'c');
    Send(WM_CHAR, 'c');
    EXPECT_EQ(edit.m_Typed, u"a");
    EXPECT_EQ(CUIWndBase::s_pEditBox, nullptr);
    EXPECT_THAT(log, testing::Not(testing::Contains("edit:KeyDown(67)")));
    EXPECT_THAT(input.got, testing::Contains(std::pair<UINT, int>(WM_KEYDOWN, 'C')));
    core->SetMouseInput(nullptr);
}

// A key that opens a screen whose name box takes the keyboard at once (C at character select
// opens creation): that key's characters, repeats included, are not typed into the box; the
// keys pressed once the box has the keyboard are.
TEST_F(UICoreTest, TheCharacterOfAKeyPressedBeforeTheBoxHadTheKeyboardIsNotTyped)
{
    constexpr int kRepeat = 1 << 30;  // the key was down already
    CTestWnd edit(&log, "edit", 0, 0, 10, 10);
    Send(WM_KEYDOWN, 'C', 1);
    CUIWndBase::s_pEditBox = &edit;  // the screen it opened focuses its box
    Send(WM_CHAR, 'c');
    for (int i = 0; i < 7; ++i)
    {
        Send(WM_KEYDOWN, 'C', kRepeat | 1);
        Send(WM_CHAR, 'c');
    }
    EXPECT_EQ(edit.m_Typed, u"");
    Send(WM_KEYUP, 'C');
    // Released and pressed again, and other keys: typed. Characters with no key of their own
    // (an input method's) are typed too.
    Send(WM_KEYDOWN, 'C', 1);
    Send(WM_CHAR, 'c');
    Send(WM_KEYDOWN, 'D', 1);
    Send(WM_CHAR, 'D');
    Send(WM_CHAR, 0xD6);
    Send(WM_CHAR, 0xD0);
    EXPECT_EQ(edit.m_Typed, u"cD中");
    CUIWndBase::s_pEditBox = nullptr;
    Send(WM_KEYDOWN, VK_RETURN, 1);  // opens a line that takes the keyboard
    CUIWndBase::s_pEditBox = &edit;
    Send(WM_CHAR, 'x');
    EXPECT_EQ(edit.m_Typed, u"cD中x");
    CUIWndBase::s_pEditBox = nullptr;
}

TEST_F(UICoreTest, TypedCharactersAndDoubleBytePairsFillARealEditBox)
{
    CSysIme ime;
    CUICtrlEditBox edit;
    edit.InitCtrl(nullptr, 200, 20);
    edit.ActiveEditBox();
    Send(WM_CHAR, 'a');
    Send(WM_CHAR, 0xD6);
    Send(WM_CHAR, 0xD0);
    Send(WM_CHAR, '&');  // never typed
    Send(WM_CHAR, 'b');
    EXPECT_EQ(std::u16string(edit.GetText().GetString()), u"a中b");
    Send(WM_KEYDOWN, 8);
    EXPECT_EQ(std::u16string(edit.GetText().GetString()), u"a中");
    CUIWndBase::s_pEditBox = nullptr;
}
}  // namespace

namespace
{
class UICoreCarriedItem : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        uitest::ResetWindowStatics();
        SBUILDUIDRIVER build{vantor.Device(), nullptr, nullptr};
        ASSERT_EQ(driver.uidrvBuildUIDriver(&build), 1);
        core = std::make_unique<CUICore>();
        ASSERT_EQ(core->Build(&driver), 1);
    }
    void TearDown() override
    {
        core.reset();
        uitest::ResetWindowStatics();
        UITextures::TearDown();
    }
    CUIDriver driver;
    std::unique_ptr<CUICore> core;
};

TEST_F(UICoreCarriedItem, TheHotPictureCoversOnlyItsOwnPixels)
{
    // A hot picture 2 wide and 6 high laid over a 10 x 10 block: rows and columns stay inside both.
    const DWORD hot = driver.BuildPic(uitest::kTex8, &mng, 1, 0, 2, 6, 8, 8);
    ASSERT_NE(hot, 0u);
    core->InitItemMouseHotPic(hot);
    std::vector<DWORD> block(100, 0);
    core->AddHotPicToItemMouse(10, 10, block.data());
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
        {
            const DWORD want = r < 6 && c < 2 ? uitest::UITexel(uitest::kTex8, 1 + c, r) : 0u;
            EXPECT_EQ(block[size_t(r) * 10 + c], want) << r << "," << c;
        }
    // A block narrower than the hot picture's rows keeps to its own pitch.
    std::vector<DWORD> narrow(6, 0);
    core->AddHotPicToItemMouse(1, 6, narrow.data());
    for (int r = 0; r < 6; ++r) EXPECT_EQ(narrow[r], uitest::UITexel(uitest::kTex8, 1, r));
}

TEST_F(UICoreCarriedItem, TheMessageBoxDimsTheScreenAndTheCarriedItemFollowsTheMouse)
{
    IDirect3DDevice8* dev = vantor.Device();
    driver.SetRenderPicState();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFFu, 1.0f, 0);
    // On a 9x system no item cursor is made: the core draws the item.
    plat::VersionTest_Use9x(true);
    CCursorManager cursors;
    core->SetMousePic(uitest::kTex256A, &mng, 0, 0, 20, 10, 256, 256);
    plat::VersionTest_Use9x(false);
    ASSERT_EQ(cursors.GetItemCursor(), nullptr);
    CUICore::s_info.x = 300;
    CUICore::s_info.y = 200;
    EventLog log;
    CTestWnd box(&log, "box", 0, 0, 10, 10);
    CUIWndBase::s_pMessageBox = &box;
    core->Render();
    driver.EndBatch();
    CUIWndBase::s_pMessageBox = nullptr;
    const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(dev);
    auto at = [&](int x, int y) { return pixels[size_t(y) * 640 + x]; };
    // White under 0x4E000000: 255 x (255 - 0x4E) / 255 in each channel.
    EXPECT_TRUE(kvtest::ColorNear(at(10, 10), 0xFFB1B1B1u, 2)) << std::hex << at(10, 10);
    // The item's top-left texel sits half its size up and left of the mouse.
    EXPECT_EQ(at(290, 195), uitest::UITexel(uitest::kTex256A, 0, 0));
    EXPECT_EQ(at(309, 204), uitest::UITexel(uitest::kTex256A, 19, 9));
    EXPECT_TRUE(kvtest::ColorNear(at(289, 195), 0xFFB1B1B1u, 2));
    EXPECT_EQ(log.back(), "box:Render(0,0)");
}

TEST_F(UICoreCarriedItem, ACarriedItemIsMeasuredAndDroppedWhenEverythingCloses)
{
    CCursorManager cursors;
    core->SetMousePic(uitest::kTex128, &mng, 0, 0, 12, 10, 128, 128);
    ASSERT_EQ(core->IsPicOnMouse(), 1);
    EXPECT_EQ(core->GetMouseIconWidth(), 12u);
    EXPECT_EQ(core->GetMouseIconHeight(), 10u);
    EXPECT_EQ(core->GetSpotsHotX(), 0);
    core->Render();  // drawn by the core: the cursor manager shows no item cursor
    core->CloseAllWindow();
    EXPECT_EQ(core->IsPicOnMouse(), 0);
    EXPECT_EQ(core->GetMouseIconWidth(), 0u);
    EXPECT_EQ(core->GetLayerCount(), 1u);
}
}  // namespace

namespace
{
TEST(UICoreHook, MessagesArriveThroughThePoolOnceTheCoreIsBuilt)
{
    uitest::ResetWindowStatics();
    ASSERT_EQ(BX_InitGlbMsgPool(), S_OK);
    {
        EventLog log;
        CUICore core;
        CTestWnd edit(&log, "edit", 0, 0, 1, 1);
        CUIWndBase::s_pEditBox = &edit;
        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 0x41, 0);
        EXPECT_TRUE(log.empty());
        ASSERT_EQ(core.Build(nullptr), 1);
        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 0x41, 0);
        EXPECT_THAT(log, ElementsAre("edit:KeyDown(65)"));
        CUIWndBase::s_pEditBox = nullptr;
    }
    BX_ReleaseGlbMsgPool();
    uitest::ResetWindowStatics();
}
}  // namespace

namespace
{
// A core over a driver with a font object and its text device.
class UICoreTestInfo : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        uitest::ResetWindowStatics();
        ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
        ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
        SBUILDUIDRIVER build{vantor.Device(), &text, &font};
        ASSERT_EQ(driver.uidrvBuildUIDriver(&build), 1);
        core = std::make_unique<CUICore>();
    }
    void TearDown() override
    {
        core.reset();
        text.Release();
        font.Release();
        CUICore::s_textInfo = SUITestInfo();
        uitest::ResetWindowStatics();
        UITextures::TearDown();
    }
    CGfxFont font;
    CGfxTextDevice3D text;
    CUIDriver driver;
    std::unique_ptr<CUICore> core;
};

// Build empties the debug text list; RenderTestInfo draws a black box 200 x 100 at (100, 200)
// and the list's texts in green from its top-left corner.
TEST_F(UICoreTestInfo, TheDebugTextListIsDrawnInGreenOnBlack)
{
    CUICore::s_textInfo.nCount = 3;
    ASSERT_EQ(core->Build(&driver), 1);
    EXPECT_EQ(CUICore::s_textInfo.nCount, 0);

    CUICore::s_textInfo.nCount = 2;
    std::u16string(u"HHHH").copy(CUICore::s_textInfo.szText[0], 4);
    std::fill_n(CUICore::s_textInfo.szText[1], SUITestInfo::kTextUnits, u'H');  // no terminator
    IDirect3DDevice8* dev = vantor.Device();
    driver.SetRenderPicState();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFFu, 1.0f, 0);
    core->RenderTestInfo();
    driver.EndBatch();
    const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(dev);
    auto at = [&](int x, int y) { return pixels[size_t(y) * 640 + x] & 0xFFFFFFu; };
    auto greens = [&](int top)
    {
        int n = 0;
        for (int y = top; y < top + 18; ++y)
            for (int x = 100; x < 300; ++x)
            {
                const uint32_t c = at(x, y);
                n += (c >> 8 & 0xFF) > 150 && (c >> 16 & 0xFF) < 80 && (c & 0xFF) < 80;
            }
        return n;
    };
    EXPECT_EQ(at(299, 299), 0u);
    EXPECT_EQ(at(299, 250), 0u);
    EXPECT_EQ(at(300, 250), 0xFFFFFFu);
    EXPECT_EQ(at(200, 300), 0xFFFFFFu);
    EXPECT_EQ(at(99, 250), 0xFFFFFFu);
    EXPECT_GT(greens(200), 0);
    EXPECT_GT(greens(218), 0);
    EXPECT_EQ(greens(236), 0);
}
}  // namespace
