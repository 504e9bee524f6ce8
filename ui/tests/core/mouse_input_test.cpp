#include "ui/core/MouseInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleUI.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "testing/temp_dir.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/core/CursorManager.h"
#include "ui/core/UIResourceFile.h"
#include "ui/core/UIWndDialog.h"
#include "ui/tests/core/ui_test_windows.h"
#include "win32/cfile.h"
#include "win32/clock.h"
#include "win32/keyboard.h"
#include "win32ui/messages.h"
#include "win32ui/window.h"

using testing::ElementsAre;
using uitest::CTestWnd;

namespace
{
// A window that keeps every mouse record handed to its hook.
class CHookWnd : public CTestWnd
{
public:
    using CTestWnd::CTestWnd;
    void MouseHook(SMOUSEINFO m) override { records.push_back(m); }
    std::vector<SMOUSEINFO> records;
};

class CRecordingInput : public CMsgHooker
{
public:
    int ReceiveMsg(UINT msg, int, int) override
    {
        got.push_back(msg);
        return 1;
    }
    std::vector<UINT> got;
};

class CPendingChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return S_OK; }
    HRESULT StopChangeRoomLoading() override { return S_OK; }
    int IsChangeRoomLoading() override { return 0; }
    CPendingChecker() { m_bAbsCmd = 1; }
    void CancelABSCommand() override
    {
        ++cancels;
        m_bAbsCmd = 0;
    }
    int cancels = 0;
};

class MouseRecords : public uitest::UICoreFixture
{
protected:
    void SetUp() override
    {
        UICoreFixture::SetUp();
        hook = std::make_unique<CHookWnd>(&log, "hook", 0, 0, 1, 1);
        core->AddMouseHook(hook.get(), UI_MSG_CLICK);
        cursors.SetMousePos(30, 40);
    }
    void TearDown() override
    {
        hook.reset();
        UICoreFixture::TearDown();
    }
    SMOUSEINFO Last() const { return hook->records.empty() ? SMOUSEINFO() : hook->records.back(); }

    CCursorManager cursors;
    std::unique_ptr<CHookWnd> hook;
};

TEST_F(MouseRecords, EachMessageMakesItsRecord)
{
    struct Case
    {
        UINT msg;
        int wParam;
        LONG wheel, left, second, third, move, code;
    };
    const Case cases[] = {
        {WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, 0, 1, 1, 0, 1, 1},
        {WM_MOUSEMOVE, MK_RBUTTON, 0, 0, 1, 0, 1, 5},
        {WM_MOUSEMOVE, MK_MBUTTON, 0, 0, 0, 1, 1, 9},
        {WM_MOUSEMOVE, 0, 0, 0, 0, 0, 1, 12},
        {WM_LBUTTONDOWN, 0, 0, 1, 0, 0, 0, 1},
        {WM_LBUTTONUP, 0, 0, 0, 0, 0, 0, 0},
        {WM_RBUTTONDOWN, 0, 0, 0, 0, 1, 0, 9},
        {WM_RBUTTONUP, 0, 0, 0, 0, 1, 0, 8},  // a release keeps the button fields
        {WM_MBUTTONDOWN, 0, 0, 0, 1, 1, 0, 5},
        {WM_MBUTTONUP, 0, 0, 0, 1, 1, 0, 4},
        {WM_MBUTTONDBLCLK, 0, 0, 0, 1, 1, 0, 7},
        {WM_MOUSEWHEEL, 240 << 16, 4, 0, 1, 1, 0, 0},
        {WM_MOUSEWHEEL, static_cast<int>(0xFF88u << 16), -2, 0, 1, 1, 0, 0},  // -120
        {WM_MOUSEWHEEL, 119 << 16, 0, 0, 1, 1, 0, 0},
        {WM_MOUSEWHEEL, static_cast<int>(0xFE99u << 16), -4, 0, 1, 1, 0, 0},  // -359
        {WM_LBUTTONDBLCLK, 0, 0, 0, 1, 1, 0, 3},
        {WM_RBUTTONDBLCLK, 0, 0, 0, 1, 1, 0, 11},
    };
    for (const Case& c : cases)
    {
        // A move or a button carries its client point; the wheel's screen point is not taken.
        Send(c.msg, c.wParam, c.msg == WM_MOUSEWHEEL ? Pos(700, 500) : Pos(30, 40));
        const SMOUSEINFO r = Last();
        EXPECT_EQ(r.x, 30);
        EXPECT_EQ(r.y, 40);
        EXPECT_EQ(r.nWheel, c.wheel) << std::hex << c.msg << " " << c.wParam;
        EXPECT_EQ(r.bLButton, c.left) << std::hex << c.msg << " " << c.wParam;
        EXPECT_EQ(r.bMButton, c.second) << std::hex << c.msg << " " << c.wParam;
        EXPECT_EQ(r.bRButton, c.third) << std::hex << c.msg << " " << c.wParam;
        EXPECT_EQ(r.bMove, c.move) << std::hex << c.msg << " " << c.wParam;
        EXPECT_EQ(r.eMouseType, c.code) << std::hex << c.msg << " " << c.wParam;
    }
}

TEST_F(MouseRecords, TheProgramMessageIsOnlyForwarded)
{
    CRecordingInput input;
    core->SetMouseInput(&input);
    Send(0x467, 0, 0);
    EXPECT_TRUE(hook->records.empty());
    EXPECT_THAT(input.got, ElementsAre(0x467u));
    // The wheel goes to the mouse input before its dispatch, the left button not at all.
    Send(WM_MOUSEWHEEL, 120 << 16, 0);
    Send(WM_LBUTTONDOWN, 0, 0);
    Send(WM_RBUTTONDOWN, 0, 0);
    EXPECT_THAT(input.got, ElementsAre(0x467u, WM_MOUSEWHEEL, WM_RBUTTONDOWN));
    core->SetMouseInput(nullptr);
}

TEST_F(MouseRecords, ARightReleaseCancelsAPendingTargetedCommand)
{
    CPendingChecker checker;
    CRecordingInput sink;
    core->SetChecker(&sink);
    Send(WM_RBUTTONDOWN, 0, 0);
    const size_t before = hook->records.size();
    Send(WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(checker.cancels, 1);
    EXPECT_EQ(hook->records.size(), before);  // not dispatched
    Send(WM_RBUTTONUP, 0, 0);                 // nothing pending: dispatched
    EXPECT_EQ(checker.cancels, 1);
    EXPECT_EQ(hook->records.size(), before + 1);
    core->SetChecker(nullptr);
}

// The dialog of the typical click: its button is a member control it hands to the layout.
class CLoggingButton : public CUICtrlButton
{
public:
    explicit CLoggingButton(uitest::EventLog* log) : m_pLog(log) {}
    void MouseDown(DWORD b, LONG x, LONG y) override { Note("MouseDown", b, x, y); }
    void MouseUp(DWORD b, LONG x, LONG y) override { Note("MouseUp", b, x, y); }
    void Click(DWORD b, LONG x, LONG y) override { Note("Click", b, x, y); }
    void DbClick(DWORD b, LONG x, LONG y) override { Note("DbClick", b, x, y); }

private:
    void Note(const char* what, DWORD b, LONG x, LONG y)
    {
        uitest::LogEvent(m_pLog, "button", what, {static_cast<long>(b), x, y});
    }
    uitest::EventLog* m_pLog;
};

class CClickDialog : public CUIWndDialog, public ctrlWndDialogEvent
{
public:
    explicit CClickDialog(uitest::EventLog* log) : m_Button(log), m_pLog(log) { AttachDialogEvent(this); }
    CUIWndBase* NewWndBase(DWORD kind, int number) override
    {
        return kind == 1 ? &m_Button : CUIWndDialog::NewWndBase(kind, number);
    }
    void Click_Ex(DWORD, int child, DWORD button) override { Note("Click", child, button); }
    void DBClick_Ex(DWORD, int child, DWORD button) override { Note("DbClick", child, button); }
    void MouseDown_Ex(DWORD, int child) override { Note("MouseDown", child, 0); }
    void MouseUp_Ex(DWORD, int child) override { Note("MouseUp", child, 0); }

    CLoggingButton m_Button;

private:
    void Note(const char* what, int child, DWORD button)
    {
        uitest::LogEvent(m_pLog, "dialog", what, {child, static_cast<long>(button)});
    }
    uitest::EventLog* m_pLog;
};

class ClickAnalysis : public uitest::UICoreFixture
{
protected:
    void SetUp() override
    {
        UICoreFixture::SetUp();
        clock.SetTickCount(50000);
        kvtest::LayoutWriter writer;
        const uint32_t buttonClass = writer.AddClass(1, {0, 0, 0, 0});
        kvtest::LayoutDialog d;
        d.name = "ClickDlg";
        d.width = 200;
        d.height = 100;
        d.x = 100;
        d.y = 100;
        d.ctrls.push_back({buttonClass, 40, 20, 0, 0, 10, 10, "OK"});
        writer.AddDialog(d);
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(layouts.ParseUIResourceFile(file), 1);
        dialog = std::make_unique<CClickDialog>(&log);
        ASSERT_EQ(dialog->InitUIWindow("ClickDlg"), 1);
        ASSERT_EQ(dialog->GetChild(0), &dialog->m_Button);
        dialog->ShowWindow(1);
        log.clear();
    }
    void TearDown() override
    {
        dialog->ShowWindow(0);
        dialog.reset();
        UICoreFixture::TearDown();
    }
    // The UI frame: the server stamps the frame clock, then the core's logic runs.
    void Frame()
    {
        core->m_dwCurFrameTick = GetTickCount();
        core->AnalyseMouse();
    }

    kvtest::TempDir dir;
    CUIResourceFile layouts;
    plat::TestClock clock;
    CCursorManager cursors;
    std::unique_ptr<CClickDialog> dialog;
};

TEST_F(ClickAnalysis, TheTypicalClickReachesTheButtonAndThenItsDialog)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pos(115, 116));
    Send(WM_LBUTTONUP, 0, Pos(115, 116));
    EXPECT_THAT(log, ElementsAre("button:MouseDown(1,5,6)", "dialog:MouseDown(0,0)", "button:MouseUp(1,5,6)",
                                 "dialog:MouseUp(0,0)"));
    log.clear();
    clock.Advance(100);
    Frame();
    EXPECT_TRUE(log.empty());
    clock.Advance(61);
    Frame();
    EXPECT_THAT(log, ElementsAre("button:Click(1,5,6)", "dialog:Click(0,1)"));
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(ClickAnalysis, APressHeldOverHalfTheDoubleClickTimeClicksAtTheNextFrame)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pos(115, 116));
    clock.Advance(core->GetDoubleClickTime() / 2 + 1);
    Send(WM_LBUTTONUP, 0, Pos(120, 118));  // released elsewhere on the button
    log.clear();
    Frame();
    EXPECT_THAT(log, ElementsAre("button:Click(1,10,8)", "dialog:Click(0,1)"));
}

TEST_F(ClickAnalysis, ADoubleClickMessageDropsThePendingClick)
{
    g_CfgMirvane.m_UI.ui_MouseButtonMode = 1;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pos(115, 116));
    Send(WM_LBUTTONUP, 0, Pos(115, 116));
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, Pos(115, 116));
    Send(WM_LBUTTONUP, 0, Pos(115, 116));
    clock.Advance(500);
    Frame();
    EXPECT_THAT(log, ElementsAre("button:MouseDown(1,5,6)", "dialog:MouseDown(0,0)", "button:MouseUp(1,5,6)",
                                 "dialog:MouseUp(0,0)", "button:DbClick(1,5,6)", "dialog:DbClick(0,1)",
                                 "button:MouseUp(1,5,6)", "dialog:MouseUp(0,0)"));
}

// A click given while a frame ran long: the frame read the mouse elsewhere, and the move onto
// the button, the press and the release wait in the queue. Each lands where it was given,
// and the next frames click the button.
TEST_F(ClickAnalysis, AClickQueuedDuringALongFrameLandsWhereItWasGiven)
{
    cursors.SetMousePos(5, 5);  // where the last frame read the mouse
    Send(WM_MOUSEMOVE, 0, Pos(115, 116));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Pos(115, 116));
    Send(WM_LBUTTONUP, 0, Pos(115, 116));
    EXPECT_EQ(cursors.GetMouseX(), 115);
    EXPECT_EQ(cursors.GetMouseY(), 116);
    clock.Advance(core->GetDoubleClickTime());
    Frame();
    EXPECT_THAT(log, testing::Contains("button:Click(1,5,6)"));
}

// A camera that notes what the mouse input asks of it.
class CRecordingEye : public CGameEye
{
public:
    void YawEx(float d) override { Note("Yaw", d); }
    void PitchEx(float d) override { Note("Pitch", d); }
    void ZoomEx(float d) override { Note("Zoom", d); }
    void MoveRightEx(float d) override { Note("Right", d); }
    void MoveForwardEx(float d) override { Note("Forward", d); }
    std::vector<std::pair<std::string, float>> calls;

private:
    void Note(const char* what, float d) { calls.push_back({what, d}); }
};

class MouseInputTest : public uitest::UICoreFixture
{
protected:
    void SetUp() override
    {
        UICoreFixture::SetUp();
        core->SetMouseInput(&input);
        saved = g_CfgMirvane.m_UI;
    }
    void TearDown() override
    {
        g_CfgMirvane.m_UI = saved;
        g_bDemo = 0;
        plat::ClearKeyboardState();
        core->SetMouseInput(nullptr);
        UICoreFixture::TearDown();
    }

    CCursorManager cursors;
    CRecordingEye eye;
    CMouseInput input;
    SConfigUI saved;
};

TEST_F(MouseInputTest, TheCameraTurnsOnceTheHeldButtonMovesMoreThanTenPixels)
{
    CRecordingInput checkerSink;
    core->SetChecker(&checkerSink);
    const float yawM = g_CfgMirvane.m_UI.ui_TurnSpeedYawM;
    const float pitchM = g_CfgMirvane.m_UI.ui_TurnSpeedPitchM;
    Send(WM_RBUTTONDOWN, 0, Pos(300, 300));
    EXPECT_EQ(input.IsMiddleButtonDown(), 1);
    Send(WM_MOUSEMOVE, MK_RBUTTON, Pos(310, 290));  // 10 pixels: not yet
    EXPECT_EQ(input.IsDraging(), 0);
    Send(WM_MOUSEMOVE, MK_RBUTTON, Pos(311, 300));  // starts turning without a turn
    EXPECT_EQ(input.IsDraging(), 1);
    EXPECT_TRUE(eye.calls.empty());
    const size_t checkerBefore = checkerSink.got.size();
    Send(WM_MOUSEMOVE, MK_RBUTTON, Pos(321, 305));
    ASSERT_EQ(eye.calls.size(), 2u);
    EXPECT_EQ(eye.calls[0].first, "Yaw");
    EXPECT_FLOAT_EQ(eye.calls[0].second, 10 * yawM);
    EXPECT_EQ(eye.calls[1].first, "Pitch");
    EXPECT_FLOAT_EQ(eye.calls[1].second, 5 * pitchM);
    EXPECT_EQ(cursors.IsShown(), 0);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 311);  // pinned to where turning started
    EXPECT_EQ(p.y, 300);
    EXPECT_EQ(checkerSink.got.size(), checkerBefore);  // the checker hears nothing while turning
    Send(WM_RBUTTONUP, 0, Pos(321, 305));
    EXPECT_EQ(input.IsMiddleButtonDown(), 0);
    EXPECT_EQ(input.IsDraging(), 0);
    EXPECT_EQ(cursors.IsShown(), 1);
    core->SetChecker(nullptr);

    // Over a window the right button turns nothing.
    CTestWnd w(&log, "w", 0, 0, 100, 100);
    w.ShowWindow(1);
    cursors.SetMousePos(50, 50);
    Send(WM_RBUTTONDOWN, 0, Pos(50, 50));
    EXPECT_EQ(input.IsMiddleButtonDown(), 0);
    w.ShowWindow(0);
}

TEST_F(MouseInputTest, TheWheelZoomsByTheRawDeltaWhereViewsMayChange)
{
    Send(WM_MOUSEMOVE, 0, Pos(5, 5));  // a dispatch over no window allows view changes
    Send(WM_MOUSEWHEEL, 240 << 16, 0);
    ASSERT_EQ(eye.calls.size(), 1u);
    EXPECT_EQ(eye.calls[0].first, "Zoom");
    EXPECT_FLOAT_EQ(eye.calls[0].second, -240 * g_CfgMirvane.m_UI.ui_ZoomSpeedM);
    CUIWndBase::s_bCanTransformView = 0;
    input.ReceiveMsg(WM_MOUSEWHEEL, 240 << 16, 0);
    EXPECT_EQ(eye.calls.size(), 1u);
}

TEST_F(MouseInputTest, TheScreenEdgesTurnOrPanByTheViewLimit)
{
    SetCursorPos(0, 300);
    g_CfgMirvane.m_UI.ui_LimitView = 1;
    input.FrameMove();
    ASSERT_EQ(eye.calls.size(), 1u);
    EXPECT_EQ(eye.calls[0].first, "Yaw");
    EXPECT_LT(eye.calls[0].second, 0.0f);
    eye.calls.clear();
    g_CfgMirvane.m_UI.ui_LimitView = 0;
    input.FrameMove();
    ASSERT_FALSE(eye.calls.empty());
    EXPECT_EQ(eye.calls[0].first, "Right");
    EXPECT_LT(eye.calls[0].second, 0.0f);

    eye.calls.clear();
    g_bDemo = 1;
    input.FrameMove();
    input.ReceiveMsg(WM_MOUSEWHEEL, 240 << 16, 0);
    EXPECT_TRUE(eye.calls.empty());
    g_bDemo = 0;
    CConsoleUI console;
    console.m_bActive = 1;
    input.FrameMove();
    input.RollLeft();
    EXPECT_TRUE(eye.calls.empty());
}

TEST_F(MouseInputTest, TheTwelveCameraShortcutsAreBound)
{
    const char* names[] = {"VIDICON_TURN_LEFT1", "VIDICON_TURN_LEFT2", "VIDICON_TURN_RIGHT1", "VIDICON_TURN_RIGHT2",
                           "VIDICON_TURN_UP1",   "VIDICON_TURN_UP2",   "VIDICON_TURN_DOWN1",  "VIDICON_TURN_DOWN2",
                           "CUT_VIDICON1",       "CUT_VIDICON2",       "EXTEND_VIDICON1",     "EXTEND_VIDICON2"};
    const char* expect[][2] = {{"Yaw", "Right"},    {"Yaw", "Right"},    {"Yaw", "Right"},    {"Yaw", "Right"},
                               {"Zoom", "Forward"}, {"Zoom", "Forward"}, {"Zoom", "Forward"}, {"Zoom", "Forward"},
                               {"Pitch", ""},       {"Pitch", ""},       {"Pitch", ""},       {"Pitch", ""}};
    for (int limit = 1; limit >= 0; --limit)
    {
        g_CfgMirvane.m_UI.ui_LimitView = limit;
        for (int i = 0; i < 12; ++i)
        {
            CMirvaneShortCut::ShortCutFunc f = input.GetShortCut().GetFunction(names[i]);
            ASSERT_NE(f, nullptr) << names[i];
            eye.calls.clear();
            f();
            const std::string want = expect[i][limit ? 0 : 1];
            if (want.empty())
                EXPECT_TRUE(eye.calls.empty()) << names[i];
            else
            {
                ASSERT_EQ(eye.calls.size(), 1u) << names[i];
                EXPECT_EQ(eye.calls[0].first, want) << names[i];
            }
        }
    }
}

TEST_F(MouseInputTest, TheImeKeyBecomesTheLowestHeldKey)
{
    static int fired = 0;
    CMirvaneShortCut& table = input.GetShortCut();
    table.SetFucntionList([] { ++fired; }, 70);
    table.SetShortcutListKey(70, 0x42, 0);
    table.SetFucntionList([] { fired += 100; }, 9);
    table.SetShortcutListKey(9, 112, 0);
    fired = 0;
    plat::SetKeyDown(0x51, true);
    plat::SetKeyDown(0x42, true);
    input.ReceiveMsg(WM_KEYDOWN, 229, 0);
    EXPECT_EQ(fired, 1);
    plat::ClearKeyboardState();
    input.ReceiveMsg(WM_KEYDOWN, 229, 0);  // key 256: nothing
    EXPECT_EQ(fired, 1);
    // With an edit box the key stays 229: the held F1 does not fire.
    plat::SetKeyDown(112, true);
    CTestWnd edit(&log, "edit", 0, 0, 1, 1);
    CUIWndBase::s_pEditBox = &edit;
    input.ReceiveMsg(WM_KEYDOWN, 229, 0);
    EXPECT_EQ(fired, 1);
    CUIWndBase::s_pEditBox = nullptr;
    plat::ClearKeyboardState();

    // In key-capture mode the keys go to the callback instead.
    static int captured = 0;
    input.SetControlOptCallBack([](int key, int) { captured = key; });
    input.SetIsOptSetting(1);
    input.ReceiveMsg(WM_SYSKEYDOWN, 0x42, 0);
    EXPECT_EQ(captured, 0x42);
    EXPECT_EQ(fired, 1);
}
}  // namespace
