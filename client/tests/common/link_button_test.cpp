#include "client/common/LinkButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "win32ui/child_window.h"
#include "win32ui/cursor.h"
#include "win32ui/pointer.h"

namespace
{
std::vector<std::pair<WPARAM, LPARAM>> g_linkCommands;

LRESULT LinkParentProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) g_linkCommands.emplace_back(wParam, lParam);
    return DefWindowProcA(window, msg, wParam, lParam);
}

class LinkButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(CLinkButtonClass::Get().GetAtom(), 0);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = LinkParentProc;
        wc.lpszClassName = "LinkParent";
        RegisterClassExA(&wc);
        parent = CreateWindowExA(0, "LinkParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(parent, nullptr);
        button = CreateWindowExA(0, "LinkButton", "Help", WS_CHILD | WS_VISIBLE, 10, 10, 120, 40, parent,
                                 reinterpret_cast<HMENU>(intptr_t(77)), nullptr, nullptr);
        ASSERT_NE(button, nullptr);
        Drain();
        g_linkCommands.clear();
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        ReleaseCapture();
        Drain();
        UnregisterClassA("LinkParent", nullptr);
    }
    static void Drain()
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    // The button's pixels: how many are mostly blue, and the top-left one.
    std::pair<int, uint32_t> Look() const
    {
        POINT at{};
        const plat::BitmapData* bm = plat::BitmapFind(plat::WindowCanvasOf(button, &at));
        int blue = 0;
        for (int y = at.y; y < at.y + 40; ++y)
            for (int x = at.x; x < at.x + 120; ++x)
            {
                const uint32_t p = bm->pixels[size_t(y) * size_t(bm->width) + size_t(x)];
                if ((p & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0x80) ++blue;
            }
        return {blue, bm->pixels[size_t(at.y) * size_t(bm->width) + size_t(at.x)]};
    }
    HWND parent = nullptr;
    HWND button = nullptr;
};
}  // namespace

TEST_F(LinkButton, ClassFontAndIconExistForTheProgram)
{
    EXPECT_NE(CLinkButtonClass::Get().GetLinkFont(), nullptr);
    // The program file holds no icon resources here.
    EXPECT_EQ(CLinkButtonClass::Get().GetIcon(), nullptr);
    WNDCLASSEXA again{};
    again.cbSize = sizeof(again);
    again.lpfnWndProc = LinkButtonProc;
    again.lpszClassName = "linkbutton";
    EXPECT_EQ(RegisterClassExA(&again), 0);  // already registered
}

TEST_F(LinkButton, PaintsBlueTextAndAFocusFrame)
{
    const auto [blue, corner] = Look();
    EXPECT_GT(blue, 5);
    EXPECT_EQ(corner, 0xF0F0F0u);  // the button face
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetCapture(), button);
    Drain();
    EXPECT_EQ(Look().second, 0x0F0F0Fu);  // the focus frame's dotted corner
    SetFocus(nullptr);
    Drain();
    EXPECT_EQ(Look().second, 0xF0F0F0u);
}

TEST_F(LinkButton, ClicksInsideAndTheSpaceBarSendTheCommand)
{
    struct Case
    {
        int x, y;
        bool command;
    } cases[] = {{5, 5, true}, {119, 39, true}, {120, 5, false}, {-1, 5, false}};
    for (const Case& c : cases)
    {
        g_linkCommands.clear();
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(GetCapture(), nullptr);
        ASSERT_EQ(g_linkCommands.size(), c.command ? 1u : 0u) << c.x;
        if (c.command)
        {
            EXPECT_EQ(g_linkCommands[0].first, 77u);
            EXPECT_EQ(g_linkCommands[0].second, reinterpret_cast<LPARAM>(button));
        }
    }
    g_linkCommands.clear();
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));  // not captured
    SendMessageA(button, WM_KEYUP, 'A', 0);
    EXPECT_TRUE(g_linkCommands.empty());
    SendMessageA(button, WM_KEYUP, 0x20, 0);
    EXPECT_EQ(g_linkCommands.size(), 1u);
}

// The mouse moving over the button shows the system's hand; over the rest of its parent the
// cursor is the parent's business.
TEST_F(LinkButton, TheMouseOverTheButtonShowsTheHand)
{
    const auto move = [&](int x, int y)
    {
        ASSERT_TRUE(plat::MouseTest_MoveTo(parent, x, y));
        Drain();
    };
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    move(5, 5);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    move(30, 20);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
    plat::CursorImage hand;
    ASSERT_TRUE(plat::CursorImageOf(GetCursor(), &hand));
    EXPECT_EQ(hand.standardId, 32649);
}
