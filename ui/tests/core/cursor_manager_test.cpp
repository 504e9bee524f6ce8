#include "ui/core/CursorManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelix/IndexLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "ui/core/UICore.h"
#include "win32/module.h"
#include "win32ui/cursor.h"
#include "win32ui/window.h"

namespace
{
void PutLE(std::string& s, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A 2 x 2 cursor file of 32-bit pixels, all opaque red, hot spot (1, 0).
std::string RedCursorFile()
{
    std::string dib;
    PutLE(dib, 40, 4), PutLE(dib, 2, 4), PutLE(dib, 4, 4), PutLE(dib, 1, 2), PutLE(dib, 32, 2);
    for (int i = 0; i < 6; ++i) PutLE(dib, 0, 4);
    for (int i = 0; i < 4; ++i) PutLE(dib, 0xFFFF0000u, 4);
    for (int i = 0; i < 2; ++i) PutLE(dib, 0, 4);  // AND rows: all shown
    std::string s;
    PutLE(s, 0, 2), PutLE(s, 2, 2), PutLE(s, 1, 2);
    s.push_back(2), s.push_back(2), s.push_back(0), s.push_back(0);
    PutLE(s, 1, 2), PutLE(s, 0, 2), PutLE(s, uint32_t(dib.size()), 4), PutLE(s, 22, 4);
    return s + dib;
}

// "Cursor.idx" naming a good file for cursor 0 (item 16) and a broken one for cursor 1
// (item 19); no other item.
class CursorManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_PathMng;
        g_PathMng.Init((dir.Path() + "/game/").c_str(), nullptr);
        const std::string gfx = g_PathMng.GetGfxPath();
        CIndexLib lib;
        ASSERT_EQ(lib.Create((gfx + "Cursor.idx").c_str(), "cursor", 0), S_OK);
        DWORD id = 0;
        ASSERT_EQ(lib.Import(dir.WriteFile("src/red.cur", RedCursorFile()).c_str(), &id, 16), S_OK);
        ASSERT_EQ(lib.Import(dir.WriteFile("src/bad.cur", "not a cursor").c_str(), &id, 19), S_OK);
        ASSERT_EQ(lib.Save(), S_OK);
        plat::CursorTest_Reset();
    }
    void TearDown() override
    {
        plat::CursorTest_Refuse(false);
        plat::CursorTest_Reset();
        g_PathMng = saved;
    }

    kvtest::TempDir dir;
    CPathMng saved;
};

TEST_F(CursorManagerTest, BuildLoadsTheSetWithTheArrowForMissingOrBadFiles)
{
    CCursorManager cursors;
    ASSERT_EQ(cursors.Build(nullptr, nullptr), S_OK);
    plat::CursorImage image;
    ASSERT_TRUE(plat::CursorImageOf(cursors.GetCursorHandle(0), &image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.hotX, 1);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_EQ(cursors.GetCursorHandle(1), arrow);
    EXPECT_EQ(cursors.GetCursorHandle(33), arrow);
    EXPECT_EQ(cursors.GetCurrentCursorID(), 0);
    EXPECT_EQ(GetCursor(), cursors.GetCursorHandle(0));
    EXPECT_EQ(CCursorManager::GetCursorItemID(25), 31);
    EXPECT_EQ(CCursorManager::GetCursorItemID(34), 16);

    // Out of range shows cursor 0; an unchanged id is not set again; a reset is.
    cursors.SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(1));
    EXPECT_EQ(cursors.GetCurrentCursorID(), 1);
    cursors.SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(40));
    EXPECT_EQ(cursors.GetCurrentCursorID(), 0);
    EXPECT_EQ(GetCursor(), cursors.GetCursorHandle(0));
    SetCursor(nullptr);
    cursors.SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(0));
    EXPECT_EQ(GetCursor(), nullptr);
    cursors.ResetCurrentCursor(static_cast<ENUM_CURSOR_ID>(0));
    EXPECT_EQ(GetCursor(), cursors.GetCursorHandle(0));

    cursors.Release();
    EXPECT_EQ(cursors.GetCurrentCursorID(), -1);
    EXPECT_EQ(cursors.Render(nullptr), 1);
}

TEST_F(CursorManagerTest, ItemCursorsFromPixels)
{
    CCursorManager cursors;
    ASSERT_EQ(cursors.Build(nullptr, nullptr), S_OK);
    DWORD clear[4] = {0x7FFF0000u, 0, 0x00FFFFFFu, 0x10000000u};
    EXPECT_EQ(cursors.CreateItemCursor(2, 2, 0, 0, clear), nullptr);
    EXPECT_EQ(cursors.CreateItemCursor(0, 2, 0, 0, clear), nullptr);
    DWORD pixels[4] = {0x80123456u, 0x7F00FF00u, 0, 0xFFABCDEFu};
    plat::VersionTest_Use9x(true);
    EXPECT_EQ(cursors.CreateItemCursor(2, 2, 0, 0, pixels), nullptr);
    plat::VersionTest_Use9x(false);
    HICON item = cursors.CreateItemCursor(2, 2, 1, 1, pixels);
    ASSERT_NE(item, nullptr);
    plat::CursorImage image;
    ASSERT_TRUE(plat::CursorImageOf(item, &image));
    ASSERT_EQ(image.pixels.size(), 4u);
    EXPECT_EQ(image.pixels[0] & 0x00FFFFFFu, 0x123456u);
    EXPECT_EQ(image.pixels[1] >> 24, 0u);
    EXPECT_EQ(image.pixels[3] & 0x00FFFFFFu, 0xABCDEFu);
    EXPECT_EQ(image.hotX, 1);

    cursors.SetItemCursor(item);
    EXPECT_EQ(GetCursor(), item);
    cursors.SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(2));  // ignored under an item
    EXPECT_EQ(GetCursor(), item);
    cursors.SetItemCursor(nullptr);
    EXPECT_EQ(GetCursor(), cursors.GetCursorHandle(0));

    // A cursor the system refuses is destroyed; the game cursor stays.
    HICON refused = cursors.CreateItemCursor(2, 2, 0, 0, pixels);
    plat::CursorTest_Refuse(true);
    cursors.SetItemCursor(refused);
    plat::CursorTest_Refuse(false);
    EXPECT_EQ(cursors.GetItemCursor(), nullptr);
    EXPECT_FALSE(plat::CursorImageOf(refused, &image));
}

TEST_F(CursorManagerTest, OneColourCursorsInvertWhereOpaque)
{
    CCursorManager cursors;
    // 17 wide: the second row starts on the next 16-bit boundary.
    std::vector<DWORD> pixels(17 * 2, 0x7FFFFFFFu);
    pixels[0] = 0x80000000u;
    pixels[8] = 0xFF123456u;
    pixels[17 + 16] = 0xC0000000u;
    EXPECT_EQ(cursors.CreateUnicolorCursor(0, 2, 0, 0, pixels.data()), nullptr);
    EXPECT_EQ(cursors.CreateUnicolorCursor(17, 0, 0, 0, pixels.data()), nullptr);
    HICON mono = cursors.CreateUnicolorCursor(17, 2, 16, 1, pixels.data());
    ASSERT_NE(mono, nullptr);
    plat::CursorImage image;
    ASSERT_TRUE(plat::CursorImageOf(mono, &image));
    EXPECT_EQ(image.hotX, 16);
    EXPECT_EQ(image.hotY, 1);
    ASSERT_EQ(image.pixels.size(), pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const bool inverts = i == 0 || i == 8 || i == 17 + 16;
        EXPECT_EQ(image.pixels[i], inverts ? 0xFF000000u : 0u) << i;  // inverted shows black here
    }
    EXPECT_TRUE(DestroyCursor(mono));
}

// A module manager without modules, only its window and UI sizes.
class SizesOnlyModuleMng : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
};

TEST_F(CursorManagerTest, FrameMoveScalesTheClientPositionToTheUi)
{
    const ENUM_VANTOR_RESOLUTION savedRes = g_CfgMirvane.m_VantorCfg.eResolution;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1024X768X32;
    SizesOnlyModuleMng mng;
    ASSERT_EQ(mng.Build(), 0);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "CursorScaleWindow";
    RegisterClassExA(&wc);
    // The client area 300 x 200 at (40, 30) on the screen; the UI 1024 x 768.
    HWND window =
        CreateWindowExA(0, "CursorScaleWindow", "game", WS_POPUP, 40, 30, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    mng.SetMainWnd(window);
    ASSERT_EQ(mng.GetWinCx(), 1024u);
    ASSERT_EQ(mng.GetClientCx(), 300u);
    CCursorManager cursors;
    ASSERT_EQ(cursors.Build(nullptr, nullptr), S_OK);
    struct Case
    {
        int x, y;      // client coordinates
        int uiX, uiY;  // x only from 0 to the width, y up to the height
        int inClient;
    } cases[] = {
        {150, 100, 512, 384, 1}, {1, 1, 3, 3, 1},         {299, 199, 1020, 764, 1},
        {300, 200, 300, 200, 1}, {-7, 0, -7, 0, 1},       {10, -1, 34, -3, 0},
        {10, -50, 34, -192, 0},  {150, 100, 512, 384, 1}, {0, 250, 0, 250, 1},
    };
    for (const Case& c : cases)
    {
        SetCursorPos(40 + c.x, 30 + c.y);
        cursors.FrameMove();
        EXPECT_EQ(cursors.GetMouseX(), c.uiX) << c.x << "," << c.y;
        EXPECT_EQ(cursors.GetMouseY(), c.uiY) << c.x << "," << c.y;
        EXPECT_EQ(cursors.IsInClient(), c.inClient) << c.x << "," << c.y;
        // Above the client area the arrow; inside it the game cursor.
        EXPECT_EQ(GetCursor(), c.inClient ? cursors.GetCursorHandle(0) : LoadCursorA(nullptr, IDC_ARROW));
    }
    cursors.Release();
    mng.SetMainWnd(nullptr);
    DestroyWindow(window);
    UnregisterClassA("CursorScaleWindow", nullptr);
    g_CfgMirvane.m_VantorCfg.eResolution = savedRes;
}

// A mouse message reaches the UI where the cursor is when the core handles it, not where the
// last frame read it: a move that ends between two frames, with no message after it, still
// points at the window under the cursor.
TEST_F(CursorManagerTest, TheUiCoreTakesAMouseMessageWhereTheCursorIsWhenItIsHandled)
{
    const ENUM_VANTOR_RESOLUTION savedRes = g_CfgMirvane.m_VantorCfg.eResolution;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1024X768X32;
    SizesOnlyModuleMng mng;
    ASSERT_EQ(mng.Build(), 0);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "CursorMessageWindow";
    RegisterClassExA(&wc);
    // The client area as large as the UI, at (40, 30) on the screen.
    HWND window = CreateWindowExA(0, "CursorMessageWindow", "game", WS_POPUP, 40, 30, 1024, 768, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    mng.SetMainWnd(window);
    CCursorManager cursors;
    ASSERT_EQ(cursors.Build(nullptr, nullptr), S_OK);
    CUICore core;
    ASSERT_EQ(core.Build(nullptr), 1);
    SetCursorPos(40 + 100, 30 + 120);
    cursors.FrameMove();
    const struct
    {
        UINT message;
        int x, y;
    } moves[] = {{WM_MOUSEMOVE, 130, 120}, {WM_MOUSEMOVE, 600, 401}, {WM_LBUTTONDOWN, 610, 402}, {WM_LBUTTONUP, 5, 6}};
    for (const auto& m : moves)
    {
        SetCursorPos(40 + m.x, 30 + m.y);  // the platform's cursor, as the move event left it
        core.ReceiveMsg(m.message, 0, MAKELPARAM(m.x, m.y));
        EXPECT_EQ(CUICore::s_info.x, m.x) << m.message;
        EXPECT_EQ(CUICore::s_info.y, m.y) << m.message;
    }
    EXPECT_EQ(cursors.GetMouseX(), 5);
    cursors.Release();
    mng.SetMainWnd(nullptr);
    DestroyWindow(window);
    UnregisterClassA("CursorMessageWindow", nullptr);
    g_CfgMirvane.m_VantorCfg.eResolution = savedRes;
}

TEST_F(CursorManagerTest, ShowCounterNestsHideAndShow)
{
    CCursorManager cursors;
    cursors.Show(0);
    cursors.Show(0);
    EXPECT_EQ(cursors.GetShowCount(), 0);
    EXPECT_EQ(cursors.IsShown(), 0);
    cursors.Show(1);
    EXPECT_EQ(cursors.GetShowCount(), 1);
}
}  // namespace
