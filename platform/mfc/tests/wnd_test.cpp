#include "mfc/Wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "mfc/Dc.h"
#include "mfc/Menu.h"
#include "testing/graphics_libraries.h"

namespace
{
[[maybe_unused]] const bool g_mfcPinned = (kvtest::PinGraphicsLibraries(), true);

// Paints itself red and keeps the commands and clicks it gets.
class RedWnd : public CWnd
{
public:
    std::vector<UINT> commands;
    std::vector<POINT> clicks;
    bool destroyed = false;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        RECT r{};
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(255, 0, 0));
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(static_cast<UINT>(wParam));
        return TRUE;
    }
    void OnLButtonDown(UINT, POINT p) override { clicks.push_back(p); }
    void OnDestroy() override { destroyed = true; }
};

void MfcDrain()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}
}  // namespace

TEST(MfcWnd, ObjectsGetTheirWindowsMessagesAndPaintIntoThem)
{
    CFrameWnd frame;
    LPCSTR cls = AfxRegisterWndClass(0x43, LoadCursorA(nullptr, IDC_ARROW), GetStockObject(WHITE_BRUSH));
    EXPECT_STREQ(AfxRegisterWndClass(0x43, LoadCursorA(nullptr, IDC_ARROW), GetStockObject(WHITE_BRUSH)), cls);
    ASSERT_TRUE(frame.Create(cls, "frame", WS_POPUP, RECT{0, 0, 100, 80}));
    EXPECT_EQ(CWnd::FromHandle(frame.m_hWnd), &frame);
    RedWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, RECT{10, 20, 30, 40}, &frame, 5));
    EXPECT_EQ(GetDlgCtrlID(child.m_hWnd), 5);
    EXPECT_EQ(child.GetParent(), &frame);
    frame.ShowWindow(SW_SHOW);
    frame.Invalidate();
    child.Invalidate();
    MfcDrain();
    POINT at{};
    const plat::BitmapData* bm = plat::BitmapFind(plat::WindowCanvasOf(child.m_hWnd, &at));
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(at.x, 10);
    EXPECT_EQ(bm->pixels[size_t(25) * size_t(bm->width) + 15], 0xFF0000u);
    EXPECT_EQ(bm->pixels[size_t(5) * size_t(bm->width) + 5], 0xFFFFFFu);  // the frame's white class brush

    child.SendMessage(WM_COMMAND, 32772, 0);
    child.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(child.commands, std::vector<UINT>{32772});
    ASSERT_EQ(child.clicks.size(), 1u);
    EXPECT_EQ(child.clicks[0].y, 4);

    // Centred over another window.
    CFrameWnd over;
    ASSERT_TRUE(over.Create(cls, "over", WS_POPUP, RECT{200, 100, 600, 500}));
    frame.CenterWindow(&over);
    RECT r{};
    frame.GetWindowRect(&r);
    EXPECT_EQ(r.left, 200 + (400 - 100) / 2);
    EXPECT_EQ(r.top, 100 + (400 - 80) / 2);

    // The frame's end takes the child along; the objects let go of their handles.
    frame.DestroyWindow();
    EXPECT_TRUE(child.destroyed);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(frame.m_hWnd, nullptr);
}

namespace
{
// A plain window procedure that keeps the titles it is given.
std::vector<UINT> g_plainSeen;
LRESULT PlainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_LBUTTONDOWN || msg == WM_COMMAND) g_plainSeen.push_back(msg);
    return DefWindowProcA(window, msg, wParam, lParam);
}

class KindWnd : public RedWnd
{
public:
    static const CRuntimeClass* GetThisClass()
    {
        static const CRuntimeClass cls{"KindWnd", CWnd::GetThisClass()};
        return &cls;
    }
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
};
}  // namespace

TEST(MfcWnd, AnObjectTakesOverAWindowThatExistsAndHandsOnWhatItLeaves)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "MfcPlainTest";
    RegisterClassExA(&wc);
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_POPUP, RECT{0, 0, 100, 80}));
    HWND plain = CreateWindowExA(0, "MfcPlainTest", "old", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, frame.m_hWnd,
                                 reinterpret_cast<HMENU>(intptr_t(7)), nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(frame.GetDlgItem(7), nullptr);  // no object yet

    RedWnd first;
    ASSERT_TRUE(first.SubclassWindow(plain));
    EXPECT_FALSE(first.SubclassWindow(plain));  // it has a window
    EXPECT_EQ(frame.GetDlgItem(7), &first);
    first.SendMessage(WM_LBUTTONDOWN, 0, 0);  // handled by the object
    first.SendMessage(WM_COMMAND, 9, 0);
    EXPECT_EQ(first.clicks.size(), 1u);
    EXPECT_TRUE(g_plainSeen.empty());

    // A second object takes the window and its procedure chain over from the first.
    KindWnd second;
    ASSERT_TRUE(second.SubclassWindow(plain));
    EXPECT_EQ(first.m_hWnd, nullptr);
    EXPECT_EQ(frame.GetDlgItem(7), &second);
    EXPECT_TRUE(second.IsKindOf(CWnd::GetThisClass()));
    EXPECT_FALSE(first.IsKindOf(KindWnd::GetThisClass()));
    second.SetWindowText("new");
    CString text;
    second.GetWindowText(text);
    EXPECT_EQ(text, "new");
    EXPECT_EQ(second.GetWindowTextLength(), 3);

    // The system menu and icons live with the window.
    CMenu* menu = second.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuItemID(2), static_cast<UINT>(SC_CLOSE));
    menu->AppendMenu(MF_STRING, 16, "x");
    EXPECT_EQ(second.GetSystemMenu(FALSE)->GetMenuItemCount(), 4);
    EXPECT_EQ(second.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(second.GetSystemMenu(FALSE)->GetMenuItemCount(), 3);  // made anew
    HICON icon = reinterpret_cast<HICON>(uintptr_t(0x10));
    EXPECT_EQ(second.SetIcon(icon, TRUE), nullptr);
    EXPECT_EQ(second.GetIcon(TRUE), icon);
    EXPECT_EQ(second.GetIcon(FALSE), nullptr);

    second.DestroyWindow();
    EXPECT_EQ(second.m_hWnd, nullptr);
    EXPECT_EQ(second.GetSystemMenu(FALSE), nullptr);
    UnregisterClassA("MfcPlainTest", nullptr);
}

TEST(MfcWnd, TheCloseCommandClosesAndTheWaitCursorCounts)
{
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_POPUP, RECT{0, 0, 50, 50}));
    frame.BeginWaitCursor();
    frame.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    frame.EndWaitCursor();
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    frame.EndWaitCursor();
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    frame.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);  // WM_CLOSE at once: the plain answer destroys
    EXPECT_EQ(frame.m_hWnd, nullptr);
}

TEST(MfcWnd, AClientDcDrawsOnThePaintedPixelsOutsidePaint)
{
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_POPUP, RECT{0, 0, 40, 30}));
    RedWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, RECT{10, 10, 30, 20}, &frame, 5));
    {
        CClientDC early(&child);  // nothing painted yet: it draws nowhere
        const RECT all{0, 0, 20, 10};
        early.FillSolidRect(&all, RGB(0, 0, 255));
    }
    child.SendMessage(WM_PAINT);
    CClientDC dc(&child);
    const RECT r{-5, -5, 100, 100};  // clipped to the child
    dc.FillSolidRect(&r, RGB(0, 255, 0));
    const plat::BitmapData* bm = plat::BitmapFind(plat::WindowCanvasOf(frame.m_hWnd, nullptr));
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->pixels[size_t(15) * size_t(bm->width) + 15], 0x00FF00u);
    EXPECT_EQ(bm->pixels[size_t(5) * size_t(bm->width) + 5], 0u);  // outside the child
}
